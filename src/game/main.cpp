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

int vm_game_main(int argc, char** argv, const GameOptions& opts)
{
    debuglog_init_from_env();
    init_seed_given = opts.seed_given;
    init_seed = opts.seed;
    const AutoplayOpts autoplay{opts.autoplay, opts.ai, opts.games, opts.seed_given, opts.seed};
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
