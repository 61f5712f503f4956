// The main view's own behaviour: alarms that go off on the view's timer, links on objects and
// files dropped on the page, the context menu for the selection, the spelling check of a page
// through the in-place editor, and catalogue and project files that open in their panes.
#include "EditViewFixture.h"

#include "View/HyperTextEdit.h"
#include "View/MainViewHost.h"
#include "objects/GenFrameOb.h"
#include "objects/GroupInfo.h"
#include "objects/HyperDrawOb.h"
#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"
#include "objects/PropCombo.h"
#include "objects/ShellServices.h"
#include "objects/kinds/BitmapOb.h"
#include "objects/kinds/TextGen.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "res/ResourceParts.h"
#include "platform/core/Time.h"
#include "platform/media/Sound.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/tests/BmpBytes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class TestSettings : public CShellServices {
public:
    // Returns the value stored for the key, or the caller's default when the test has set none.
    int GetSettingInt(LPCTSTR key, int defaultValue) const override
    {
        const auto found = values.find(key);
        return found == values.end() ? defaultValue : found->second;
    }
    std::map<std::string, int> values;
};

class RecordingHost : public CMainViewHost {
public:
    // The comma operator records the open as "cat path" and then returns TRUE.
    BOOL OpenCatalogue(LPCTSTR path) override { return opened.push_back("cat " + std::string(path)), TRUE; }
    BOOL OpenProject(LPCTSTR path) override { return opened.push_back("prj " + std::string(path)), TRUE; }
    // Settings written by the view are collected here, so tests can check which keys changed.
    void SetSetting(LPCTSTR key, int value) override { written[key] = value; }
    std::vector<std::string> opened;
    std::map<std::string, int> written;
};

time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    // CTime turns the local date and time into a time_t for SetTestClock.
    return CTime(year, month, day, hour, minute, second).GetTime();
}

class MainViewTest : public EditViewTest {
protected:
    void SetUp() override
    {
        EditViewTest::SetUp();
        RegisterMainViewResources();
        SetShellServices(&settings);
        SetMainViewHost(&host);
        // Sounds are not played. Each request's name is recorded, with "" when it has none, and
        // true is returned. The previous player is restored in TearDown.
        previousPlayer = SetSoundPlayer([this](const SoundRequest& request) {
            sounds.push_back(request.name ? request.name : "");
            return true;
        });
    }
    void TearDown() override
    {
        // TearDown undoes the hooks of SetUp in reverse order and also calls SetTestClock(0).
        COleDateTime::SetTestClock(0);
        SetSoundPlayer(previousPlayer);
        SetMainViewHost(nullptr);
        SetShellServices(nullptr);
        EditViewTest::TearDown();
    }

    CHyperOb* AddText(const CRect& rect, const char* text)
    {
        auto* object = new CTextGen;
        object->Init(view, &rect, TRUE);
        object->Text = text;
        // Font height -12 and face Sans are set through snprintf, which stays within lfFaceName
        // and ends it with a terminator.
        LOGFONT font = object->Font.GetLogFont();
        font.lfHeight = -12;
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Sans");
        object->SetFont(&font);
        EXPECT_TRUE(view->AddObject(object, FALSE, TRUE));
        return object;
    }

    // A border with an alarm that is on.
    CHyperOb* AddAlarm(const char* alarmTime, const char* created, const char* sound = "bell.wav")
    {
        CHyperOb* object = AddBorder(CRect(100, 100, 200, 160));
        object->SetAlarmTime(alarmTime);
        object->CreationDate = created;
        object->SetAlarmSound(sound);
        // Alarm state 1 is on. The tests below read 2 as over after going off and 0 as switched
        // off.
        object->SetAlarmActive(1);
        return object;
    }

    void DropFile(const std::string& name, POINT at)
    {
        // MakeDrop builds a drop of one file name at the given point, which the view handles as
        // WM_DROPFILES.
        view->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(UiTestHook::MakeDrop({name}, at)));
    }

    TestSettings settings;
    RecordingHost host;
    SoundPlayer previousPlayer;
    std::vector<std::string> sounds;
};

TEST_F(MainViewTest, ThePagesFrameKeepsAFrameObjectWithoutTheWindowEditors)
{
    ASSERT_NE(frame->GetFrameObject(), nullptr);
    EXPECT_TRUE(frame->GetFrameObject()->IsKindOf(RUNTIME_CLASS(CGenFrameOb)));
    EXPECT_EQ(frame->GetFrameObject()->CreateProperty(CHyperFrameOb::WidthId, FALSE), nullptr);
}

// When an alarm goes off: a duration counts from the object's creation, anything else is the
// moment itself.
TEST_F(MainViewTest, TheAlarmMomentComesFromTheDurationOrTheDate)
{
    struct Case {
        const char* alarmTime;
        const char* created;
        bool found;
        COleDateTime moment;
    } cases[] = {
        {"1d", "24.12.2026 10:00:00", true, COleDateTime(2026, 12, 25, 10, 0, 0)},
        {"+2h 30m", "24.12.2026 10:00:00", true, COleDateTime(2026, 12, 24, 12, 30, 0)},
        {"24.12.2026 10:00", "01.01.2020 08:00:00", true, COleDateTime(2026, 12, 24, 10, 0, 0)},
        {"24.12.2026 10:00", "", true, COleDateTime(2026, 12, 24, 10, 0, 0)},
        {"1d", "", false, {}},
        {"1d", "yesterday", false, {}},
        {"31.02.2026 10:00", "", false, {}},
        {"soon", "24.12.2026 10:00:00", false, {}},
    };
    for (const Case& c : cases) {
        CHyperOb* object = AddAlarm(c.alarmTime, c.created);
        COleDateTime moment;
        EXPECT_EQ(CMyView::GetAlarmMoment(object, moment) != FALSE, c.found) << c.alarmTime << " / " << c.created;
        if (c.found) {
            // Moments are compared to within one second, not for exact equality.
            EXPECT_LT(std::abs((moment - c.moment).GetTotalSeconds()), 1.0) << c.alarmTime << " / " << c.created;
        }
    }
}

TEST_F(MainViewTest, AnAlarmGoesOffOnceAtItsMomentWithSignalFlashAndSound)
{
    CHyperOb* object = AddAlarm("1d", "24.12.2026 10:00:00");
    auto* drawn = static_cast<CHyperDrawOb*>(object);
    // The clock stands one second before the moment, so nothing sounds and the state stays 1.
    COleDateTime::SetTestClock(LocalTime(2026, 12, 25, 9, 59, 59));
    view->OnAlarmCheck();
    EXPECT_TRUE(sounds.empty()) << "not yet due";
    EXPECT_EQ(object->GetAlarmActive(), 1);

    COleDateTime::SetTestClock(LocalTime(2026, 12, 25, 10, 0, 0));
    // The flag is cleared so the check afterwards shows the alarm itself marks the document
    // modified.
    doc->SetModifiedFlag(FALSE);
    view->OnAlarmCheck();
    EXPECT_EQ(sounds, std::vector<std::string>{"bell.wav"});
    EXPECT_TRUE(drawn->GetAlarmSignal());
    EXPECT_EQ(view->m_flashCount, 6) << "three flashes, each on and off";
    EXPECT_EQ(object->GetAlarmActive(), 2) << "over";
    EXPECT_TRUE(doc->IsModified());

    // A third check with the clock unchanged must not sound again, because state 2 is skipped.
    view->OnAlarmCheck();
    EXPECT_EQ(sounds.size(), 1u) << "an alarm that is over stays quiet";
}

TEST_F(MainViewTest, WithoutAutoDeactivationAnAlarmGoesOffAtEveryCheck)
{
    // With all three settings at 0 the alarm sounds at each check and stays on, with no signal and
    // no flash.
    settings.values["Alarm.Autodeactivate"] = 0;
    settings.values["Alarm.Flashwindow"] = 0;
    settings.values["Alarm.Showbitmap"] = 0;
    CHyperOb* object = AddAlarm("24.12.2026 10:00", "", "");
    COleDateTime::SetTestClock(LocalTime(2026, 12, 24, 11, 0, 0));
    view->OnAlarmCheck();
    view->OnAlarmCheck();
    ASSERT_EQ(sounds.size(), 2u);
    // The last 10 characters are exactly "/Alarm.wav", the sound used when the object names none.
    EXPECT_EQ(sounds[0].substr(sounds[0].size() - 10), "/Alarm.wav") << "the program's sound without one of its own";
    EXPECT_EQ(object->GetAlarmActive(), 1);
    EXPECT_FALSE(static_cast<CHyperDrawOb*>(object)->GetAlarmSignal());
    EXPECT_EQ(view->m_flashCount, 0);
}

TEST_F(MainViewTest, AlarmsThatAreOffOverOrUnreadableStayQuiet)
{
    // The clock is past every moment below. Each alarm is still quiet: one is off, one is over,
    // one has an unreadable creation date, and one has no alarm time.
    COleDateTime::SetTestClock(LocalTime(2027, 1, 1, 0, 0, 0));
    AddAlarm("1d", "24.12.2026 10:00:00")->SetAlarmActive(0);
    AddAlarm("1d", "24.12.2026 10:00:00")->SetAlarmActive(2);
    AddAlarm("1d", "not a date");
    AddAlarm("", "24.12.2026 10:00:00");
    view->OnAlarmCheck();
    EXPECT_TRUE(sounds.empty());
    settings.values["Alarm.Enabled"] = 0;
    AddAlarm("1d", "24.12.2026 10:00:00");
    // With Alarm.Enabled at 0, the check goes through the alarm timer rather than OnAlarmCheck
    // directly.
    view->OnTimer(CMyView::AlarmTimer);
    EXPECT_TRUE(sounds.empty()) << "alarms switched off in the settings";
}

// A flash of n shows n times (at least once), each time on and off, then stops.
TEST_F(MainViewTest, AFlashRunsItsTogglesAndStops)
{
    for (int count : {0, 1, 3}) {
        view->StartFlash(count);
        int ticks = 0;
        // The cap of 20 ticks ends the loop even if a flash never stops. Worked: counts 0, 1 and 3
        // expect 2, 2 and 6 ticks.
        while (view->m_flashCount > 0 && ticks < 20) {
            view->OnTimer(CMyView::FlashTimer);
            ++ticks;
        }
        EXPECT_EQ(ticks, std::max(count, 1) * 2) << count;
    }
}

TEST_F(MainViewTest, AlarmsOffActsOnTheSelectionOrTheWholePage)
{
    CHyperOb* first = AddAlarm("1d", "24.12.2026 10:00:00");
    CHyperOb* second = AddAlarm("1d", "24.12.2026 10:00:00");
    view->SelectOnly(view->FindObjectIndex(first));
    // With one object selected, only that alarm goes to 0. With the selection cleared, the next
    // call reaches the rest of the page.
    view->OnAlarmsOff();
    EXPECT_EQ(first->GetAlarmActive(), 0);
    EXPECT_EQ(second->GetAlarmActive(), 1);
    view->ClearSelection(FALSE);
    view->OnAlarmsOff();
    EXPECT_EQ(second->GetAlarmActive(), 0);
}

TEST_F(MainViewTest, ADroppedFileNameBecomesALink)
{
    const struct {
        const char* name;
        const char* link;
    } cases[] = {
        {"C:\\notes\\a.txt", "file://C:/notes/a.txt"},
        {"d:/plans/b.trn", "file://d:/plans/b.trn"},
        {"/home/ann/notes.txt", "file:///home/ann/notes.txt"},
        {"notes.txt", "notes.txt"},
        {"\\\\server\\share\\a.txt", ""},
        {"1st.txt", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMyView::LinkForDroppedFile(c.name), CString(c.link)) << c.name;
}

TEST_F(MainViewTest, AFileDroppedOnAnObjectBecomesItsLinkAndOnEmptySpaceChangesNothing)
{
    CHyperOb* border = AddBorder(CRect(100, 100, 200, 160));
    DropFile("/home/ann/plan.txt", {150, 130});
    EXPECT_EQ(border->GetURL(), CString("file:///home/ann/plan.txt"));
    EXPECT_EQ(view->GetCurrentObject(), border) << "the drop selects the object";
    EXPECT_TRUE(doc->IsModified());
    DropFile("\\\\server\\x.txt", {150, 130});
    EXPECT_EQ(border->GetURL(), CString("file:///home/ann/plan.txt")) << "a network name is no link";
    // A directory name of 400 characters checks that long paths are not cut short.
    const std::string deep = "/home/ann/" + std::string(400, 'd') + "/plan.txt";
    DropFile(deep, {150, 130});
    EXPECT_EQ(border->GetURL(), CString(("file://" + deep).c_str())) << "a long path comes whole";
    // The drop at (400,400) misses the border and names a file that does not exist, so the page
    // keeps its single object.
    DropFile(folder + "/nothing.txt", {400, 400});
    EXPECT_EQ(ObjectCount(), 1);
}

TEST_F(MainViewTest, APictureDroppedOnEmptySpaceBecomesAPictureObjectThere)
{
    const std::vector<BYTE> picture = SolidBmp(20, 10, RGB(0, 0, 255));
    const std::string path = folder + "/blue.bmp";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(picture.data()), picture.size());
    DropFile(path, {300, 200});
    ASSERT_EQ(ObjectCount(), 1);
    auto* bitmap = dynamic_cast<CBitmapOb*>(Object(0));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetPicture().GetDimensions(), CSize(20, 10));
    CRect placed = RectOf(0);
    // PtInRect leaves out the right and bottom edges, so the rectangle is widened by one before
    // checking the drop point.
    placed.InflateRect(1, 1);
    EXPECT_TRUE(placed.PtInRect(CPoint(300, 200))) << "placed where it was dropped";
}

TEST_F(MainViewTest, AGroupMemberTakesTheLinkOfTheMemberHoldingTheGroup)
{
    CHyperOb* holder = AddBorder(CRect(0, 0, 50, 50));
    CHyperOb* member = AddBorder(CRect(60, 0, 110, 50));
    CHyperOb* alone = AddBorder(CRect(200, 0, 250, 50));
    holder->SetURL("https://example.org/");
    member->SetURL("https://member.example/");
    alone->SetURL("mailto:ann@example.org");
    CObArray both;
    both.Add(holder);
    both.Add(member);
    view->GroupObjects(both);
    // Which member holds the group info is not assumed. Whichever does, its link is reported for
    // both members.
    CHyperOb* owner = holder->GetOwnGroupInfo() ? holder : member;
    EXPECT_EQ(view->GetLinkOf(member), owner->GetURL());
    EXPECT_EQ(view->GetLinkOf(holder), owner->GetURL());
    EXPECT_EQ(view->GetLinkAt(CPoint(225, 25)), CString("mailto:ann@example.org"));
    // A point on empty page gives an empty link.
    EXPECT_EQ(view->GetLinkAt(CPoint(400, 400)), CString());
}

TEST_F(MainViewTest, TheContextMenuFollowsTheSelectionAndItsLayer)
{
    EXPECT_EQ(view->ChooseContextMenu(), CMyView::ViewMenu);
    CHyperOb* border = AddBorder(CRect(100, 100, 200, 160));
    view->SelectOnly(view->FindObjectIndex(border));
    EXPECT_EQ(view->ChooseContextMenu(), CMyView::ObjectMenu);
    const CLayerFmt* layers = view->GetPageObject()->GetLayerList();
    ASSERT_NE(layers, nullptr);
    int notice = -1;
    // This loop keeps the id of the last notice layer found.
    for (INT_PTR i = 0; i < layers->GetSize(); ++i)
        if (layers->GetLayerItem(i)->IsNoticeLayer())
            notice = layers->GetLayerItem(i)->GetId();
    ASSERT_GE(notice, CMyView::NoticeLayers);
    border->LayerID = notice;
    EXPECT_EQ(view->ChooseContextMenu(), CMyView::NoticeObjectMenu);
    // An id the page has no layer for is read as an ordinary layer.
    border->LayerID = notice + 500;
    EXPECT_EQ(view->ChooseContextMenu(), CMyView::ObjectMenu) << "a layer the page does not have is ordinary";
}

TEST_F(MainViewTest, CatalogueAndProjectFilesOpenInTheirPanes)
{
    const struct {
        const char* name;
        const char* opened;
    } cases[] = {
        {"/data/Parts.cat", "cat /data/Parts.cat"},
        {"/data/Plan.PRJ", "prj /data/Plan.PRJ"},
        {"/data/plan.prj.bak", nullptr},
        {"/data/cat", nullptr},
    };
    // Only the last extension counts, and case does not matter: .PRJ opens as a project, but
    // .prj.bak and a bare "cat" do not. OnOpenDocument returns FALSE for all four names here.
    for (const auto& c : cases) {
        host.opened.clear();
        // A file that is no catalogue or project is read as a document: here it is missing.
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(doc->OnOpenDocument(c.name)) << c.name;
        UiTestHook::Reset();
        const std::vector<std::string> expected = c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{};
        EXPECT_EQ(host.opened, expected) << c.name;
    }
}

#ifdef LEXIGARD_ENGLISH
// Answers the session for the test: notes the unknown word the dictionary found in each text,
// then goes on as Ignore would, or cancels at the named text.
class WalkingServices : public CTextServices {
public:
    CString GetMainDictionary() const override { return LEXIGARD_ENGLISH; }
    // Optionally restarts the in-place edit at the centre of the text. It then looks for the first
    // unknown word between start and end, with found holding that word's start and end offsets,
    // and records the text plus the word in brackets. Returning FALSE at cancelAt ends the walk.
    BOOL RunSpellSession(CWnd* editor, LXHANDLE* checker, CHyperOb* object, int start, int end) const override
    {
        // As the in-place session does before it reads the text.
        if (restartEdit) {
            const CPoint centre = object->m_textRect1.CenterPoint();
            static_cast<CHyperTextEdit*>(editor)->BeginEdit(centre.x, centre.y, object, 0);
        }
        CString text;
        editor->GetWindowText(text);
        int found[2] = {0, 0};
        const BOOL unknown = FindMisspelledWord(*checker, text, start, end, found);
        walked.push_back(std::string(text) + (unknown ? " [" + std::string(text.Mid(found[0], found[1] - found[0])) + "]" : ""));
        // The user's change in the session's options dialog.
        if (stopIgnoringNumbers)
            LX_SetIgnoreWordsWithNumbers(*checker, FALSE);
        return text != cancelAt;
    }
    // This is mutable because RunSpellSession is const and still records each text.
    mutable std::vector<std::string> walked;
    CString cancelAt;
    bool stopIgnoringNumbers = false;
    bool restartEdit = false;
};

class PageSpellingTest : public MainViewTest {
protected:
    void SetUp() override
    {
        MainViewTest::SetUp();
        SetTextServices(&services);
        // The three texts are added from the bottom up; the walk is expected to run from the top
        // text down.
        AddText(CRect(100, 300, 300, 340), "third one");
        AddText(CRect(100, 200, 300, 240), "a seccond text");
        AddText(CRect(100, 100, 300, 140), "Hello world");
        view->UpdateWindow();
        Pump();
        // One OK is queued for the box that ends the check.
        UiTestHook::QueueMessageBoxAnswer(IDOK);
    }
    void TearDown() override
    {
        UiTestHook::Reset();
        SetTextServices(nullptr);
        MainViewTest::TearDown();
    }
    WalkingServices services;
};

TEST_F(PageSpellingTest, EveryTextOfThePageIsCheckedInPageOrderWithTheEnglishDictionary)
{
    // With nothing selected, every text on the page is checked.
    view->ClearSelection(FALSE);
    const int boxes = UiTestHook::MessageBoxCount();
    view->OnSpellCheck();
    const std::vector<std::string> expected = {"Hello world", "a seccond text [seccond]", "third one"};
    EXPECT_EQ(services.walked, expected);
    EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes + 1);
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Spelling check is complete.");
    EXPECT_FALSE(view->GetTextEdit().IsEditing());
    // Options that were left unchanged must not be written back through the host.
    EXPECT_TRUE(host.written.empty()) << "unchanged options are not written";
}

TEST_F(PageSpellingTest, AnOptionChangedDuringTheCheckGoesBackToTheSettings)
{
    services.stopIgnoringNumbers = true;
    view->OnSpellCheck();
    // The key is spelled as the view writes it; turning off the ignoring of numbers stores 0.
    const std::map<std::string, int> expected = {{"Dictionary.IgnorNumbers", 0}};
    EXPECT_EQ(host.written, expected);
}

TEST_F(PageSpellingTest, ACancelEndsTheWalkAndStillSaysTheCheckIsComplete)
{
    services.cancelAt = "a seccond text";
    view->OnSpellCheck();
    // The walk stops after the cancelled second text, and the completion box still shows.
    EXPECT_EQ(services.walked.size(), 2u);
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Spelling check is complete.");
}

TEST_F(PageSpellingTest, OneSelectedTextIsCheckedAloneAndTheWholePageWhenAsked)
{
    // Index 1 holds "a seccond text", the only text checked while it is selected.
    view->SelectOnly(1);
    view->OnSpellCheck();
    EXPECT_EQ(services.walked, std::vector<std::string>{"a seccond text [seccond]"});
    services.walked.clear();
    // A second OK is needed for the whole-page check that follows.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    view->SpellCheckWholePage();
    EXPECT_EQ(services.walked.size(), 3u);
}

TEST_F(PageSpellingTest, AnInPlaceEditThatChangedTheTextIsCheckedWhenTheSettingAsks)
{
    // With the setting at 1, the edited text "Hello wrld" is checked on EndEdit. With 0, a changed
    // text is not checked.
    for (int checkAfterUpdate : {1, 0}) {
        settings.values["Dictionary.CheckAfterUpdate"] = checkAfterUpdate;
        services.walked.clear();
        CHyperOb* object = Object(0);
        const CPoint centre = object->m_textRect1.CenterPoint();
        ASSERT_TRUE(view->GetTextEdit().BeginEdit(centre.x, centre.y, object, 0));
        view->GetTextEdit().SetWindowText(checkAfterUpdate ? "Hello wrld" : "Hello again");
        view->GetTextEdit().EndEdit(TRUE, 0, TRUE);
        const std::vector<std::string> expected =
            checkAfterUpdate ? std::vector<std::string>{"Hello wrld [wrld]"} : std::vector<std::string>{};
        EXPECT_EQ(services.walked, expected);
        EXPECT_FALSE(view->GetTextEdit().IsEditing());
    }
}

// F7 in a text being typed: the check commits the text as it restarts the edit, which must not
// start the check that follows an edit inside it; the user is left editing the checked text.
TEST_F(PageSpellingTest, TheCheckOfATextBeingEditedRunsOnceAndLeavesItInEdit)
{
    settings.values["Dictionary.CheckAfterUpdate"] = 1;
    services.restartEdit = true;
    CHyperOb* object = Object(0);
    const CPoint centre = object->m_textRect1.CenterPoint();
    CHyperTextEdit& edit = view->GetTextEdit();
    // The dictionary is opened by hand, because SpellCheck is called on the editor directly rather
    // than through the view.
    ASSERT_TRUE(edit.OpenDictionary(services.GetMainDictionary(), services.GetCustomDictionary()));
    ASSERT_TRUE(edit.BeginEdit(centre.x, centre.y, object, 0));
    edit.SetWindowText("Hello wrld");
    const int boxes = UiTestHook::MessageBoxCount();
    edit.SpellCheck(TRUE);
    EXPECT_EQ(services.walked, std::vector<std::string>{"Hello wrld [wrld]"});
    EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes + 1);
    // After one walk and one box, the editor is still editing and m_spellRunning is back to false.
    EXPECT_TRUE(edit.IsEditing());
    EXPECT_FALSE(edit.m_spellRunning);
    edit.EndEdit(TRUE, 0, TRUE);
}

TEST_F(PageSpellingTest, SavingChecksThePageOnlyWhenAskedAndNeverForAnAutosaveCopy)
{
    const struct {
        int checkBeforeSave;
        const char* name;
        size_t walked;
    } cases[] = {{0, "plain.trn", 0}, {1, "checked.trn", 3}, {1, "~checked.trn", 0}};
    for (const auto& c : cases) {
        settings.values["Dictionary.CheckBeforSave"] = c.checkBeforeSave;
        services.walked.clear();
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        CFile file;
        // Serialize is called through a CArchive on a CFile, with no DoSave in between.
        ASSERT_TRUE(file.Open((folder + "/" + c.name).c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive archive(&file, CArchive::store);
        doc->Serialize(archive);
        archive.Close();
        EXPECT_EQ(services.walked.size(), c.walked) << c.name;
    }
    UiTestHook::Reset();
}
#endif

} // namespace

// A resized frame brings the rectangle of a selected group round its members again.
TEST_F(MainViewTest, ResizingTheFrameFitsTheSelectedGroupsRectangleToItsMembers)
{
    CHyperOb* first = AddBorder(CRect(0, 0, 50, 50));
    CHyperOb* second = AddBorder(CRect(60, 0, 110, 50));
    CObArray both;
    both.Add(first);
    both.Add(second);
    view->GroupObjects(both);
    view->SelectAll();
    CHyperOb* holder = first->GetOwnGroupInfo() ? first : second;
    ASSERT_NE(holder->GetOwnGroupInfo(), nullptr);
    second->SetRect(CRect(60, 0, 180, 90));
    CRect before;
    holder->GetOwnGroupInfo()->GetRect(&before);
    // Worked: the union of (0,0,50,50) and (60,0,110,50) is (0,0,110,50), which a member's SetRect
    // alone leaves as it was. After WM_SIZE the group rectangle is the union with (60,0,180,90),
    // which is (0,0,180,90).
    EXPECT_EQ(before, CRect(0, 0, 110, 50)) << "moving a member alone leaves the group's rectangle";
    CRect placed;
    frame->GetWindowRect(&placed);
    // The frame is sent its current size with SIZE_MAXIMIZED.
    frame->SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(placed.Width(), placed.Height()));
    CRect after;
    holder->GetOwnGroupInfo()->GetRect(&after);
    EXPECT_EQ(after, CRect(0, 0, 180, 90));
}

// Showing the tool palette again marks the current object as selected once more.
TEST_F(MainViewTest, ShowingTheToolPaletteMarksTheSelectionAgain)
{
    CHyperOb* border = AddBorder(CRect(100, 100, 200, 160));
    view->SelectOnly(view->FindObjectIndex(border));
    frame->ShowToolPalette(FALSE);
    // The border is deselected while the palette is hidden; showing the palette must select it
    // again and keep the current index.
    border->Deselect(FALSE);
    ASSERT_FALSE(border->IsSelected());
    frame->ShowToolPalette(TRUE);
    EXPECT_TRUE(border->IsSelected());
    EXPECT_EQ(view->GetCurrentIndex(), view->FindObjectIndex(border));
}

namespace {

// An alarm that is due, on an object that carries it: the box at page (100, 100).
void SetDueAlarm(CHyperOb* object)
{
    // The alarm is not turned on here; each route below turns it on in its own way. "1d" from
    // 24.12.2026 is due long before the clock set later.
    object->SetAlarmTime("1d");
    object->CreationDate = "24.12.2026 10:00:00";
    object->SetAlarmSound("bell.wav");
}

} // namespace

// However an alarm was turned on, the check finds it and it goes off, and once over it is no
// longer looked at.
TEST_F(MainViewTest, AnAlarmTurnedOnOnAnyRoadGoesOff)
{
    const struct Road {
        const char* name;
        std::function<CHyperOb*()> arm;
    } roads[] = {
        {"property editor",
         [this] {
             CHyperOb* object = AddBorder(CRect(100, 100, 200, 160));
             SetDueAlarm(object);
             // unique_ptr owns the property editor. Setting m_edited to 1 and calling Apply turns
             // the alarm on the same way the editor does.
             std::unique_ptr<CPropOb> editor(object->CreateProperty(CHyperDrawOb::AlarmActiveId, FALSE));
             auto* alarmSwitch = dynamic_cast<CPropAlarmActive*>(editor.get());
             alarmSwitch->m_edited = 1;
             alarmSwitch->Apply();
             return object;
         }},
        {"load",
         [this] {
             CHyperOb* object = AddBorder(CRect(100, 100, 200, 160));
             SetDueAlarm(object);
             object->SetAlarmActive(1);
             LoadPage(PageBytes());
             // Object(0) is the object rebuilt by the load, not the one armed before it.
             return Object(0);
         }},
        {"copy",
         [this] {
             CHyperOb* object = AddBorder(CRect(100, 100, 200, 160));
             SetDueAlarm(object);
             object->SetAlarmActive(1);
             // The clone replaces the original on the page, so only the copy can go off.
             CHyperOb* copy = object->Clone();
             view->DeleteObject(0);
             view->AddObject(copy, FALSE, TRUE);
             return copy;
         }},
        {"undo of a delete",
         [this] {
             CHyperOb* object = AddBorder(CRect(100, 100, 200, 160));
             SetDueAlarm(object);
             object->SetAlarmActive(1);
             view->SelectOnly(0);
             view->OnEditDelete();
             EXPECT_EQ(ObjectCount(), 0);
             view->Undo();
             return Object(0);
         }},
    };
    COleDateTime::SetTestClock(LocalTime(2027, 1, 1, 0, 0, 0));
    for (const Road& road : roads) {
        // The page is emptied before each route, so the alarm list holds only that route's object.
        while (ObjectCount() > 0)
            view->DeleteObject(0);
        sounds.clear();
        CHyperOb* object = road.arm();
        ASSERT_NE(object, nullptr) << road.name;
        // However it was turned on, the object must be on the view's alarm list before the check.
        EXPECT_EQ(view->GetAlarmObjects().size(), 1u) << road.name;
        view->OnAlarmCheck();
        EXPECT_EQ(sounds, std::vector<std::string>{"bell.wav"}) << road.name;
        EXPECT_EQ(object->GetAlarmActive(), 2) << road.name;
        EXPECT_TRUE(view->GetAlarmObjects().empty()) << road.name << ": an alarm that is over";
    }
}

// Alarms off and deleting the object take an alarm off the list; on a page without alarms the
// check does not even run.
TEST_F(MainViewTest, AlarmsOffAndDeleteTakeAnAlarmOffTheList)
{
    for (int i = 0; i < 3; ++i)
        AddBorder(CRect(10 + 30 * i, 10, 30 + 30 * i, 30));
    EXPECT_TRUE(view->GetAlarmObjects().empty());
    // KillTimer returns FALSE when no such timer is set, showing the alarm timer does not run on a
    // page without alarms.
    EXPECT_FALSE(view->KillTimer(CMyView::AlarmTimer)) << "no alarm timer without alarms";

    CHyperOb* object = AddAlarm("1d", "24.12.2026 10:00:00");
    EXPECT_EQ(view->GetAlarmObjects().count(object), 1u);
    view->ClearSelection(FALSE);
    view->OnAlarmsOff();
    EXPECT_TRUE(view->GetAlarmObjects().empty()) << "Alarms off";

    AddAlarm("1d", "24.12.2026 10:00:00");
    ASSERT_EQ(view->GetAlarmObjects().size(), 1u);
    // The object to delete is found through the alarm list, since it is that list's only entry.
    view->DeleteObject(view->FindObjectIndex(*view->GetAlarmObjects().begin()));
    EXPECT_TRUE(view->GetAlarmObjects().empty()) << "deleted";
    COleDateTime::SetTestClock(LocalTime(2027, 1, 1, 0, 0, 0));
    view->OnAlarmCheck();
    EXPECT_TRUE(sounds.empty());

    AddAlarm("1d", "24.12.2026 10:00:00");
    // TRUE here means the timer was started when the alarm was turned on.
    EXPECT_TRUE(view->KillTimer(CMyView::AlarmTimer)) << "the timer runs while an alarm is on";
}
