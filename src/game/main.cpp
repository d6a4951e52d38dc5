// The game's main: display mode, App, main window, game state record, initialisation,
// then the intro screen and the event loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/autoplay.h"
#include "game/dump.h"
#include "game/init.h"
#include "game/intro.h"
#include "game/program.h"
#include "game/show_screen.h"
#include "state/bvf.h"
#include "state/debuglog.h"

// Reads the game's own options; the platform options are app_new's. 0, or 2 for a seed
// that is no number (a typo must not quietly replay the game of seed 0).
static int read_options(int argc, char** argv)
{
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--seed") != 0)
            continue;
        const char* v = i + 1 < argc ? argv[++i] : "";
        char* end = nullptr;
        unsigned long n = std::strtoul(v, &end, 10);
        if (*v < '0' || *v > '9' || *end != '\0') {
            std::fprintf(stderr, "vestmark: --seed wants a number, not '%s'\n", v);
            return 2;
        }
        init_seed_given = 1;
        init_seed = uint32_t(n);
    }
    return 0;
}

int vm_game_main(int argc, char** argv)
{
    debuglog_init_from_env();
    if (read_options(argc, argv) != 0)
        return 2;
    AutoplayOpts autoplay;
    if (autoplay_options(argc, argv, &autoplay) != 0)
        return 2;
    // Autoplay always runs on the headless platform.
    std::vector<char*> args(argv, argv + argc);
    static char headless[] = "--headless";
    if (autoplay.file)
        args.push_back(headless);
    args.push_back(nullptr);
    argc = int(args.size()) - 1;
    argv = args.data();
    if (!init_setfullsize(1024, 768, 16))
        app_error_box(nullptr, "Program requires 1024x768x16 bits screen resolution!");

    App* app = app_new(argc, argv);
    Window* w = window_new(app, make_rect(0, 0, 1010, 665), "Vestmark vs. Kordavia",
                           WIN_TITLEBAR | WIN_CLOSEBOX);
    window_set_color(w, make_rgb(224, 224, 224));

    BVF* bvf = static_cast<BVF*>(app_zalloc(sizeof(BVF)));
    if (!bvf)
        app_error_box(app, "Unable to allocate BVF!");
    globvf = bvf;
    app_on_exit(app, init_on_exit);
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

    window_show_maximised(w);
    if (autoplay.file) {
        int rc = autoplay_run(w, &autoplay, stdout);
        app_delete(app);
        return rc;
    }
    intro_create(w);
    app_main_loop(app);
    app_delete(app);
    return 0;
}
