// The program's identity: the name before the toolkit's messages and the desktop window's
// title come from app_set_identity, with neutral ones until the program names itself.
// Each case runs in a child process, so the identity it sets ends with it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "toolkit/script.h"
#include "toolkit/toolkit.h"

namespace {

// An App on the real platform, as the player gets it without --headless.
App* open_windowed()
{
    static char arg0[] = "test_toolkit";
    char* argv[] = {arg0, nullptr};
    return app_new(1, argv);
}

void open_and_close_windowed()
{
    app_delete(open_windowed());
    std::exit(0);
}

void read_missing_script() { script_open("/nonexistent/s.txt"); }

void no_display()
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    open_windowed();
}

void no_audio_driver()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    open_and_close_windowed();
}

TEST(AppIdentity, MessagesNameTheProgram)
{
    struct Case {
        const char* program;  // given to app_set_identity, after "first" when that is set
        const char* first;
        void (*run)();
        int status;
        const char* says;  // the whole error stream
    };
    const Case cases[] = {
        {nullptr, nullptr, read_missing_script, 3,
         "^app: cannot read the script /nonexistent/s\\.txt\n$"},
        {"tool", nullptr, read_missing_script, 3,
         "^tool: cannot read the script /nonexistent/s\\.txt\n$"},
        {nullptr, "tool", read_missing_script, 3,
         "^tool: cannot read the script /nonexistent/s\\.txt\n$"},
        {"other", "tool", read_missing_script, 3,
         "^other: cannot read the script /nonexistent/s\\.txt\n$"},
        {"tool", nullptr, no_display, 2,
         "^tool: cannot open a window on the display: no display is set \\(DISPLAY and "
         "WAYLAND_DISPLAY are "
         "empty\\)\ntool: set DISPLAY to a running X server, or play with --headless\n$"},
        {"tool", nullptr, no_audio_driver, 0,
         "^tool: no audio device \\([^\n]+\\); playing without sound\n$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_EXIT(
            {
                if (c.first != nullptr)
                    app_set_identity(c.first, "Title");
                app_set_identity(c.program, nullptr);
                c.run();
            },
            ::testing::ExitedWithCode(c.status), c.says);
    }
}

// The desktop window's title as SDL holds it (the App's window is the process's first).
void report_title(const char* when)
{
    SDL_Window* w = SDL_GetWindowFromID(1);
    std::fprintf(stderr, "%s: %s\n", when, w != nullptr ? SDL_GetWindowTitle(w) : "(no window)");
}

TEST(AppIdentity, TheTitleNamesTheDesktopWindowUntilTheFirstWindow)
{
    struct Case {
        const char* title;
        const char* says;
    };
    const Case cases[] = {
        {nullptr, "^open: App\nwindow: Main\n$"},
        {"Border War", "^open: Border War\nwindow: Main\n$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_EXIT(
            {
                setenv("SDL_VIDEODRIVER", "dummy", 1);
                setenv("SDL_AUDIODRIVER", "dummy", 1);
                app_set_identity(nullptr, c.title);
                App* app = open_windowed();
                report_title("open");
                window_new(app, make_rect(0, 0, 200, 100), "Main", WIN_TITLEBAR);
                report_title("window");
                app_delete(app);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), c.says);
    }
}

}  // namespace
