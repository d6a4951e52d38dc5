// The App: reads the platform options, opens the platform, and owns the screen, the
// windows, fonts, cursors and timers until app_delete.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "toolkit/cursors.h"
#include "toolkit/fontlib.h"
#include "toolkit/fonts.h"
#include "toolkit/identity.h"
#include "toolkit/records.h"
#include "toolkit/res.h"
#include "toolkit/screen.h"
#include "toolkit/script.h"

namespace {

// The one live App, which app_current returns. app_new sets it only once the platform, the screen
// and the arrow cursor exist, and app_delete clears it near its end, so it stays readable while
// windows and fonts are being torn down.
App* g_app = nullptr;
std::string g_program = "app";
std::string g_title = "App";

std::string app_find_program(const char* argv0)
{
    char buf[4096];
    // readlink writes no terminating zero, so one byte of the buffer is held back for it. When the
    // link cannot be read, argv[0] stands in, and failing that an empty path.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        buf[n] = 0;
        return buf;
    }
    return argv0 ? argv0 : "";
}

}  // namespace

App* app_current() { return g_app; }

// A null argument leaves that name as it was. app_new hands the title to the platform as it opens,
// so the title has to be set before then.
void app_set_identity(const char* program, const char* title)
{
    if (program != nullptr)
        g_program = program;
    if (title != nullptr)
        g_title = title;
}

const char* app_program_name() { return g_program.c_str(); }

namespace {
AppStart g_start = {0, 0, 0, 0, 1};
}

// Only app_new reads these settings, so a call after it changes nothing for the App already made.
void app_set_start(const AppStart& start) { g_start = start; }

namespace {
std::string g_first_picture;
}

// Null clears the name, and app_new then prefetches nothing.
void app_set_first_picture(const char* member) { g_first_picture = member ? member : ""; }

int app_window_state(App* app, int* width, int* height, int* fullscreen)
{
    *width = *height = *fullscreen = 0;
    // The three results are already zero here, so the caller reads defined values even when there
    // is no window to ask about.
    if (app == nullptr || app->headless || app->plat->window_state == nullptr)
        return 0;
    return app->plat->window_state(app->plat, width, height, fullscreen);
}

App* app_new(int argc, char** argv)
{
    App* app = new App;
    const char* script = nullptr;
    // The start settings go in first and the command line is read over them, so an option given
    // there wins.
    int width = g_start.width, height = g_start.height;
    app->fullscreen = g_start.fullscreen ? 1 : 0;
    app->sound_off = g_start.sound_off ? 1 : 0;
    app->speed = g_start.speed < 1 ? 1 : g_start.speed > 8 ? 8 : g_start.speed;
    // Unknown arguments are passed over without an error, and so is an option that needs a value
    // but comes last.
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            app->headless = 1;
        } else if (std::strcmp(argv[i], "--fullscreen") == 0) {
            app->fullscreen = 1;
        } else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            script = argv[++i];
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            int s = std::atoi(argv[++i]);
            // Kept to 1..8: "--scale 12" gives 8, and text that is no number reads as 0 and gives
            // 1.
            app->scale = s < 1 ? 1 : s > 8 ? 8 : s;
            width = height = 0;  // the size asked for wins over the one remembered
        } else if (std::strcmp(argv[i], "--no-sound") == 0) {
            app->sound_off = 1;
        } else if (std::strcmp(argv[i], "--speed") == 0 && i + 1 < argc) {
            int s = std::atoi(argv[++i]);
            app->speed = s < 1 ? 1 : s > 8 ? 8 : s;
        }
    }
    app->program_path = app_find_program(argc > 0 ? argv[0] : nullptr);
    app->has_archive = res_has_archive(app->program_path.c_str());
    if (app->has_archive && !g_first_picture.empty())
        res_prefetch(app->program_path.c_str(), g_first_picture.c_str());
    if (script != nullptr)
        app->script = script_open(script);
    app->plat = app->headless
                    ? plat_headless_open()
                    : plat_sdl_open(app->scale, app->fullscreen, g_title.c_str(), width, height);
    // Holds SCREEN_BAND rows, not the whole screen, and starts zeroed. app_delete frees it with
    // delete[].
    app->screen = new Colour[size_t(SCREEN_W) * SCREEN_BAND]();
    app->arrow = cursor_make_arrow(0);
    // Set before font_init, so that anything run from there can already call app_current.
    g_app = app;
    font_init(app);
    return app;
}

void app_on_exit(App* app, ReleaseFunc f)
{
    if (app)
        app->on_exit = f;
}

void app_delete(App* app)
{
    if (app == nullptr)
        return;
    // Taken off first, so that a release that ends the program does not run it again.
    ReleaseFunc release = app->on_exit;
    app->on_exit = nullptr;
    if (release)
        release(app);
    // Raised after the release callback has run and before the first window goes, so code reached
    // from the window calls below can tell that the App is closing.
    app->closing = 1;
    // Every window is hidden, last to first, before the first one is deleted. The test decrements
    // i before the body uses it, so three windows are visited as 2, 1, 0.
    for (size_t i = app->windows.size(); i-- > 0;)
        window_hide(app->windows[i]);
    // Ends only because window_delete takes the window off the list. Reading back() afresh each
    // time also holds if a deletion removes more than one.
    while (!app->windows.empty())
        window_delete(app->windows.back());
    app->timers.clear();
    font_release_all(app);
    cursor_release_all(app);
    script_close(app->script);
    // The platform closes after the windows, fonts, cursors and script, so their release can still
    // use it.
    app->plat->close(app->plat);
    delete[] app->screen;
    if (g_app == app)
        g_app = nullptr;
    delete app;
    fontlib_quit();
}

void app_exit(App* app, int code)
{
    // An error box that is up decides the status, however the program then ends (its Quit,
    // the end of the input, or the main window closed under it).
    if (app != nullptr && app->end_code != 0)
        code = app->end_code;
    // Frees the App, which is why end_code is read above. With end_code 3, a call with code 0
    // still exits with 3.
    app_delete(app);
    std::fflush(nullptr);
    std::exit(code);
}

void* app_instance(App* app) { return app; }

int app_screen_width(App*) { return SCREEN_W; }

int app_screen_height(App*) { return SCREEN_H; }

const char* app_program_path(App* app) { return app ? app->program_path.c_str() : ""; }

uint32_t app_ticks(App* app) { return app ? app->plat->ticks(app->plat) : 0; }

int app_is_headless(App* app) { return app ? app->headless : 0; }

Point app_pointer(App* app) { return app ? app->mouse : make_point(-1, -1); }

int app_double_click_ms(App* app)
{
    // A headless run never asks SDL, which it has not opened, and gets the fixed interval.
    return app && !app->headless ? plat_sdl_double_click_ms() : PLAT_DOUBLE_CLICK_MS;
}

int app_space_held(App* app) { return app && !app->headless ? plat_sdl_space_held() : 0; }

void app_on_dump(App* app, DumpFunc f)
{
    if (app)
        app->on_dump = f;
}

void app_on_command(App* app, CommandFunc f)
{
    if (app)
        app->on_command = f;
}

void sound_play(App* app, const char* wav_name)
{
    if (app == nullptr || app->sound_off || wav_name == nullptr || wav_name[0] == 0)
        return;
    app->plat->sound_play(app->plat, wav_name);
}

void sound_stop_all(App* app)
{
    if (app)
        app->plat->sound_stop_all(app->plat);
}
