// The desktop's file dialog as every file prompt of the program shows it: its columns sized to
// what they show once the folder is read, the files the program keeps to itself (its autosave
// copies, see HiddenFiles.h) left out of the listing, and Return in the name box taking what was
// typed there, whether or not the list of matches shows.
#pragma once

#include <QString>
#include <QStringList>

struct DesktopFileRequest {
    bool open = true;
    bool multiple = false;
    QString title; // empty: "Open" or "Save As"
    QString start;
    QString filter;
    QString selectedFilter; // the entry of `filter` shown chosen at first
    QString defaultSuffix; // added to a name typed without a type
};

// The chosen files; empty when the user cancels. `chosenFilter`, when given, receives the entry
// of the filter the dialog showed chosen at the end.
QStringList AskDesktopForFiles(const DesktopFileRequest& request, QString* chosenFilter = nullptr);

// Notes in a playing script's log the dialog's title, the folder it opens at and its filter.
void NoteScriptedFileDialog(const DesktopFileRequest& request);

// While a script plays and a picture of the next file dialog was asked for: the dialog shows,
// reads its folder, is pictured, logs the names it lists, whether each column shows its texts
// whole and the file type it shows chosen, and closes again.
void PictureScriptedFileDialog(const DesktopFileRequest& request);
