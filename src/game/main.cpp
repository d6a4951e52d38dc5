// The game's main: display mode, App, main window, game state record, initialisation,
// then the intro screen and the event loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/autoplay.h"
#include "game/dump.h"
#include "game/editor_hook.h"
#include "game/init.h"
#include "game/intro.h"
#include "game/keys.h"
#include "game/menus.h"
#include "game/program.h"
#include "game/saves.h"
#include "game/scnother.h"
#include "game/scnscr.h"
#include "game/settings.h"
#include "game/show_screen.h"
#include "state/bvf.h"
#include "state/debuglog.h"
#include "state/paths.h"

namespace {

App* settings_app = nullptr;
Settings settings_kept;

// At the end of a run in a window, once, on whichever way the program ends and while its
// window is still there: the window as the player left it, the hand-over screen as the
// menu has it, sound and speed as the file had them (the command line only speaks for its
// own run).
void settings_save()
{
    int w = 0, h = 0, full = 0;
    App* app = settings_app;
    settings_app = nullptr;
    if (app == nullptr || !app_window_state(app, &w, &h, &full))
        return;
    Settings s = settings_kept;
    s.window_width = w;
    s.window_height = h;
    s.fullscreen = full;
    s.hand_over = menus_hand_over();
    settings_write(settings_path(), s);
}

// Headless runs (tests, scripts, autoplay) neither read nor write the player's settings.
void settings_start(const GameOptions& opts)
{
    if (opts.headless || opts.autoplay)
        return;
    settings_read(settings_path(), &settings_kept, stderr);
    const Settings& s = settings_kept;
    menus_start_hand_over(s.hand_over);
    settings_apply_keys(s, keys_map());
    app_set_start(AppStart{s.window_width, s.window_height, s.fullscreen, !s.sound, s.speed});
}

// libX11 compiles the compose sequences of the locale (half a megabyte of text) at every
// start of a window, unless it may keep the compiled table in a cache: about 10 ms of
// the first frame. A window of the game gives it a folder of the game's own.
void compose_cache_start(const GameOptions& opts)
{
    if (opts.headless || opts.autoplay)
        return;
    const std::string dir = path_compose_cache(unsigned(geteuid()));
    if (!dir.empty())
        setenv("XCOMPOSECACHE", dir.c_str(), 0);
}

// Before the App goes: the settings, then what the game made.
void game_on_exit(App* app)
{
    settings_save();
    saves_exit(globvf);
    init_on_exit(app);
}

// --edit: the editor on the file, and the program ends with it; --scenario: the scenario
// screen with the file chosen.
void start_own(Window* w, const GameOptions& opts)
{
    BVF* bvf = bvf_of(w);
    if (opts.edit) {
        const std::string file = path_from_start(opts.edit);
        if (game_editor)
            game_editor(w, file.c_str(), nullptr);
        game_exit(0);
    }
    bvf->st = ST_SCNSCR;
    scnscr_create(w);
    scnscr_choose_other(w, path_from_start(opts.scenario).c_str());
}

}  // namespace

int vm_game_main(int argc, char** argv, const GameOptions& opts)
{
    // Where the data is, and the player's own directory when the game is installed; the
    // paths of the command line stay where the command was typed.
    if (paths_init(path_program(argc > 0 ? argv[0] : nullptr)) != 0)
        std::fprintf(stderr, "vestmark: cannot make or enter the player's directory; the saved "
                             "game and the trace go to the working directory\n");
    debuglog_init_from_env();
    init_seed_given = opts.seed_given;
    init_seed = opts.seed;
    // The scenario to autoplay where the command was typed, else by its name in the data.
    std::string autoplay_file = opts.autoplay ? path_from_start(opts.autoplay) : "";
    if (opts.autoplay && access(autoplay_file.c_str(), F_OK) != 0)
        autoplay_file = opts.autoplay;
    const AutoplayOpts autoplay{opts.autoplay ? autoplay_file.c_str() : nullptr,
                                opts.ai,
                                opts.games,
                                opts.seed_given,
                                opts.seed,
                                opts.ai_us,
                                opts.ai_sov};
    std::vector<char*> args(argv, argv + argc);
    std::string script;
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--script") == 0) {
            script = path_from_start(argv[i + 1]);
            args[size_t(i) + 1] = script.data();
        }
    // Autoplay always runs on the headless platform.
    static char headless[] = "--headless";
    if (autoplay.file)
        args.push_back(headless);
    args.push_back(nullptr);
    argc = int(args.size()) - 1;
    argv = args.data();
    if (!init_setfullsize(1024, 768, 16))
        app_error_box(nullptr, "Program requires 1024x768x16 bits screen resolution!");

    settings_start(opts);
    compose_cache_start(opts);
    // Every start shows the title first (init reads it before anything else).
    app_set_first_picture(image_files[IMG_TITLE]);
    App* app = app_new(argc, argv);
    if (!opts.headless && !opts.autoplay)
        settings_app = app;
    Window* w = window_new(app, make_rect(0, 0, 1010, 665), "Vestmark vs. Kordavia",
                           WIN_TITLEBAR | WIN_CLOSEBOX);
    window_set_color(w, make_rgb(224, 224, 224));

    BVF* bvf = static_cast<BVF*>(app_zalloc(sizeof(BVF)));
    if (!bvf)
        app_error_box(app, "Unable to allocate BVF!");
    globvf = bvf;
    app_on_exit(app, game_on_exit);
    saves_enable(!autoplay.file);
    window_set_data(w, bvf);
    bvf->window = w;
    bvf->app = app;
    bvf->show = show_screen_record();
    bvf->st = ST_INTRO;

    bvf->scrw = app_screen_width(app);
    bvf->scrh = app_screen_height(app);
    if (bvf->scrw < 790 || bvf->scrh < 590)
        app_error_box(app, "Screen resolution must be at least 800x600!");
    int x, y;
    init_place(bvf->scrw, bvf->scrh, &x, &y);
    window_move(w, make_rect(x, y, 1010, 665));
    window_resize(w, make_rect(x, y, 1010, 665));

    init(app, w);
    bvf->st = ST_INTRO;
    app_on_dump(app, dump_state);

    if (autoplay.file) {
        window_show_maximised(w);
        init_after_title(bvf);
        int rc = autoplay_run(w, &autoplay, stdout);
        app_delete(app);
        return rc;
    }
    if (opts.edit || opts.scenario) {
        window_show_maximised(w);
        init_after_title(bvf);
        start_own(w, opts);
        app_main_loop(app);
        app_delete(app);
        return 0;
    }
    // The title's colour and picture are set before the window is shown, so that it is
    // painted once rather than three times before the first frame.
    intro_create(w);
    window_show_maximised(w);
    // The title is on the display before the rest is made; the wait takes no input, so
    // nothing can ask for it first.
    app_delay(app, 0);
    init_after_title(bvf);
    app_main_loop(app);
    app_delete(app);
    return 0;
}
