// Starts the real program on a virtual display with a script of user steps, and hands back
// what it left: its exit code and the step log.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// A new picture opens the Edit Bitmap dialog: Load... takes the file the script queued, Link is
// unticked so the picture is kept in the document, and OK inserts it.
inline const std::string kLoadPicture =
    "wait 300\nclick dialog 334 140\nwait 300\nclick dialog 298 245\nclick dialog 334 21\nwait 300\n";

struct Run {
    int exitCode = -1;   // -1: did not start, was killed at the time limit or as asked
    std::string log;     // one line per step, and "box: <text>" for every message box
    bool killed = false; // killed as asked, once the log held the asked text
};

// What a start gets besides its script: the arguments after the program's name, and the
// runtime folder (sockets) when it is to be another start's, not the one below its own home.
struct Start {
    std::vector<std::string> arguments;
    std::string runtime;
};

// How long a start may run before it is killed: a script that takes ten seconds on an idle machine
// took a minute at a load of 45 on 8 cores; only a program that hangs should meet the limit.
inline constexpr int kRunLimitSeconds = 240;

// A fresh folder for one test: settings, documents and screenshots go there.
std::string TempFolder();

// Plays `script` (lines of steps) in Vantrel on the test process's virtual display with its settings
// and data in `home`.
Run RunVantrel(const std::string& script, const std::string& home, int timeoutSeconds = kRunLimitSeconds);

// A program folder of the test's own below `home`: a copy of Vantrel beside links to what it
// ships, with a Help folder of its own whose pages are links, so the test may add pages. Returns
// the copy's path.
std::string OwnProgramFolder(const std::string& home);

// The same as RunVantrel, with that copy of the program.
Run RunVantrelCopy(const std::string& program, const std::string& script, const std::string& home,
                   int timeoutSeconds = kRunLimitSeconds);

// The same with the start's arguments and runtime folder.
Run RunVantrelWith(const std::string& script, const std::string& home, const Start& start, int timeoutSeconds = kRunLimitSeconds);

// The same, but the program is killed with SIGKILL, as a crash would end it, as soon as its
// log holds `logText` (a step line such as "step: wait 60000").
Run RunVantrelKilledAt(const std::string& script, const std::string& home, const std::string& logText,
                       int timeoutSeconds = kRunLimitSeconds);

// The same, killed as soon as `killNow` answers true; it is asked every 50 ms.
Run RunVantrelKilledWhen(const std::string& script, const std::string& home, const std::function<bool()>& killNow,
                         int timeoutSeconds = kRunLimitSeconds);

// The same with the start's arguments; `watch` is handed the log every 50 ms while the program
// runs, to look at the display meanwhile.
Run RunVantrelWatched(const std::string& script, const std::string& home, const Start& start,
                      const std::function<void(const std::string&)>& watch, int timeoutSeconds = kRunLimitSeconds);

// The same for another program of the tree, started from `home` with its settings there.
Run RunProgram(const std::string& program, const std::string& script, const std::string& home,
               int timeoutSeconds = kRunLimitSeconds);

// The same, handing `watch` the log every 50 ms.
Run RunProgramWatched(const std::string& program, const std::string& script, const std::string& home,
                      const std::function<void(const std::string&)>& watch, int timeoutSeconds = kRunLimitSeconds);

// A script's "sync" step holds the program until the watch has been handed a log that shows it,
// and has returned: the watch sends its input and waits for what it checks meanwhile.

// How long a test waits for what it checks: a machine at a load of 20 is many times slower than
// an idle one, and only a program that never gets there should meet the deadline.
inline constexpr int kPatienceSeconds = 60;

// Asks `done` every 100 ms until it answers true; after `seconds` the test fails, naming `what` it
// waited for. Returns what `done` answered last.
bool WaitUntil(const std::function<bool()>& done, const std::string& what, int seconds = kPatienceSeconds);

// Moves the real pointer to the screen point and waits until the X server has it there: xdotool's
// own --sync waits for the pointer to leave where it was, for ever when it is there already.
void MovePointer(int x, int y);

// Moves the real pointer from one screen point to the other in `steps` even steps, each reached,
// as a hand moves: trackers follow the motion, not only its end.
void MovePointerInSteps(int fromX, int fromY, int toX, int toY, int steps);

// True when the machine can run the program on a virtual display.
bool CanRun();

// True when a window manager runs on that display (VANTREL_E2E_WINDOW_MANAGER names it).
bool WindowManagerRuns();

// The display's name (":N").
std::string DisplayName();

// What the shell command writes to its standard output.
std::string Output(const std::string& command);

} // namespace e2e
