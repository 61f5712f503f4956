/* Calls the options dialog of the spelling library from a C program that has no window of its
 * own, as outside callers do. Without a display the call refuses at once; on a display (an Xvfb
 * of its own) the dialog shows, and Escape pressed at the display closes it with FALSE. Each
 * call runs in a child process that a deadline ends, so a call that never returns fails the test.
 * Argument: the library file. Exits 77 (skipped) when there is no Xvfb. */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

typedef void* (*InitCall)(void);
typedef int (*OptionsCall)(void*, const char*, char*, int, char*, int, const char*, int);

enum { kDeadlineSeconds = 120, kSkipped = 77 };

/* The dialog's result in a child process: 0 or 1, 2 when the library did not bind. */
static pid_t startOptionsDialog(const char* library)
{
    pid_t child = fork();
    if (child != 0)
        return child;
    alarm(kDeadlineSeconds);
    void* handle = dlopen(library, RTLD_NOW);
    if (!handle) {
        fprintf(stderr, "%s\n", dlerror());
        _exit(2);
    }
    InitCall init = (InitCall)dlsym(handle, "LX_Init");
    OptionsCall options = (OptionsCall)dlsym(handle, "LX_OptionsDialog");
    if (!init || !options)
        _exit(2);
    char custom[260] = "custom.dic";
    char main[260] = "English (USA).lex";
    /* The toolkit's exit handlers are not the point here. */
    _exit(options(init(), "", custom, sizeof custom, main, sizeof main, NULL, 0) ? 1 : 0);
}

/* The child's exit code; -1 when it was killed (the deadline) or did not end in time. */
static int finish(pid_t child)
{
    int status = 0;
    for (int waited = 0; waited < 10 * (kDeadlineSeconds + 10); ++waited) {
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        struct timespec tenth = {0, 100000000};
        nanosleep(&tenth, NULL);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

/* Starts Xvfb on a free display and returns its pid; 0 when there is none. */
static pid_t startXvfb(char* display, size_t size)
{
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    pid_t server = fork();
    if (server == 0) {
        close(fds[0]);
        /* The server's notes would only crowd the test's output. */
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        char fd[16];
        snprintf(fd, sizeof fd, "%d", fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp", (char*)NULL);
        _exit(127);
    }
    close(fds[1]);
    /* The server writes the number and its newline apart; a reader that closed the pipe after the
     * number would make the second write fail and the server end. */
    char number[16] = "";
    size_t got = 0;
    char c = 0;
    while (server > 0 && got < sizeof number - 1 && read(fds[0], &c, 1) == 1 && c != '\n')
        number[got++] = c;
    number[got] = 0;
    close(fds[0]);
    if (got == 0) {
        if (server > 0)
            waitpid(server, NULL, 0);
        return 0;
    }
    snprintf(display, size, ":%s", number);
    return server;
}

/* The id of the dialog's window once it shows, or "" when it does not. */
static void waitForDialog(char* window, size_t size)
{
    char command[128];
    snprintf(command, sizeof command, "timeout %d xdotool search --sync --onlyvisible --name 'Spell Checker Options'",
             kDeadlineSeconds);
    window[0] = 0;
    FILE* found = popen(command, "r");
    if (!found)
        return;
    if (!fgets(window, (int)size, found))
        window[0] = 0;
    pclose(found);
    window[strcspn(window, "\n")] = 0;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s library\n", argv[0]);
        return 2;
    }
    int failed = 0;

    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    int result = finish(startOptionsDialog(argv[1]));
    if (result != 0) {
        fprintf(stderr, "failed: without a display the call returns FALSE at once (got %d)\n", result);
        ++failed;
    }

    char display[32];
    pid_t server = startXvfb(display, sizeof display);
    if (!server) {
        fprintf(stderr, "skipped: no Xvfb\n");
        return failed ? 1 : kSkipped;
    }
    setenv("DISPLAY", display, 1);
    unsetenv("QT_QPA_PLATFORM");
    pid_t child = startOptionsDialog(argv[1]);
    char window[32];
    waitForDialog(window, sizeof window);
    if (!window[0]) {
        fprintf(stderr, "failed: the dialog shows on the display\n");
        ++failed;
    } else {
        char command[128];
        snprintf(command, sizeof command, "xdotool windowfocus --sync %s key Escape", window);
        if (system(command) != 0)
            fprintf(stderr, "xdotool could not press Escape\n");
    }
    result = finish(child);
    if (result != 0) {
        fprintf(stderr, "failed: Escape closes the dialog and the call returns FALSE (got %d)\n", result);
        ++failed;
    }
    kill(server, SIGTERM);
    waitpid(server, NULL, 0);
    return failed ? 1 : 0;
}
