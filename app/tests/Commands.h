// The menu commands and message box answers the road tests' scripts send, and the step that
// sends a command.
#pragma once

#include <string>

namespace e2e {

inline constexpr int kNew = 57600, kOpen = 57601, kClose = 57602, kSave = 57603, kSaveAs = 57604;
inline constexpr int kPrintSetup = 57606, kPrint = 57607, kCopy = 57634;
inline constexpr int kProperties = 60416, kGroup = 60565, kOptions = 32804, kCustomize = 35001;
inline constexpr int kRecord = 34048, kStop = 34055, kInkLayer = 33982;
// Help > Info.
inline constexpr int kInfo = 57664;
// Edit Icon of a catalogue entry and of a project.
inline constexpr int kEditEntryIcon = 60684, kEditProjectIcon = 34033;

// The buttons of a message box, as the script's answer step takes them.
inline constexpr int kCancel = 2, kYes = 6, kNo = 7;

// Some commands need the program to settle before the next step: a wait of that many ms.
inline std::string Menu(int id, int waitMs = 0)
{
    std::string step = "menu " + std::to_string(id) + "\n";
    return waitMs ? step + "wait " + std::to_string(waitMs) + "\n" : step;
}

} // namespace e2e
