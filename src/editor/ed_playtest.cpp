// The playtest: a game of the scenario as it stands in the editor, set up as a new game of
// the scenario screen would set it up, played in the main window until the player leaves
// it for the scenario screen (File > New Game); then the editor is back as it was.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "editor/ed_screen.h"
#include "game/eord_map.h"
#include "game/phase.h"
#include "game/saves.h"
#include "game/scnscr.h"
#include "state/bvf.h"
#include "state/setup.h"

namespace {

// Writes the scenario to a temporary file of its own; "" when that fails.
std::string write_temp(const EdScreen* s)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && dir[0] ? dir : "/tmp") + "/vestmark-playtest-XXXXXX";
    int fd = mkstemp(path.data());
    if (fd < 0)
        return "";
    std::string text = ed_text(&s->doc->scn);
    bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (close(fd) != 0 || !ok) {
        unlink(path.c_str());
        return "";
    }
    return path;
}

}  // namespace

void ed_playtest(EdScreen* s)
{
    char msg[ED_TEXT_MSG];
    if (ed_check(s->doc, msg, sizeof msg) != 0) {
        ed_set_status(s, "No playtest: %s", msg);
        app_message_box(s->app, "Cannot playtest", msg);
        ed_show(s);
        return;
    }
    std::string file = write_temp(s);
    if (file.empty()) {
        app_message_box(s->app, "Error", "The scenario cannot be written for the playtest");
        return;
    }
    app_message_box(s->app, "Playtest",
                    "The playtest starts. File > New Game in the game brings you back to the "
                    "editor.");
    BVF* bvf = s->bvf;
    Window* main = s->main;
    auto* view = static_cast<GameData*>(app_alloc(sizeof(GameData)));
    std::memcpy(view, &bvf->g, sizeof(GameData));
    const int kept_st = bvf->st;
    const int lastsign = bvf->lastsign, vicmode = bvf->vicmode;
    // The screen under the editor gives the main window to the game.
    if (kept_st == ST_SCNSCR)
        scnscr_remove_controls(main);
    window_hide(s->w);
    window_enable(main, 1);
    window_activate(main);
    eord_forget_map();

    // A playtest is no game of the player's: it writes no autosave and no exit save.
    saves_enable(0);
    int rc = scnscr_setup_game(bvf, file.c_str());
    unlink(file.c_str());
    if (rc == 0) {
        bvf->lastsign = 0;
        bvf->vicmode = 0;
        bvf->g.compside = bvf->g.scn.parms.comp;
        scnscr_rein_draw(&bvf->g.scn.reinl);
        bvf->st = ST_STURN;
        strt_hndlr(main);
        while (bvf->st != ST_SCNSCR && bvf->st != ST_INTRO)
            if (!app_do_event(s->app))
                break;
    } else {
        app_message_box(s->app, "Error", "The scenario cannot be set up for the playtest");
    }

    saves_enable(1);
    // Back to the screen the editor was opened over, and to the editor's view.
    if (kept_st == ST_SCNSCR) {
        if (bvf->st != ST_SCNSCR) {
            bvf->st = ST_SCNSCR;
            scnscr_create(main);
        }
    } else if (bvf->st == ST_SCNSCR) {
        scnscr_remove_controls(main);
    }
    bvf->st = kept_st;
    std::memcpy(&bvf->g, view, sizeof(GameData));
    app_free(view);
    bvf->lastsign = lastsign;
    bvf->vicmode = vicmode;
    eord_forget_map();
    window_show(s->w);
    window_enable(main, 0);
    window_set_topmost(s->w);
    window_redraw(main);
    ed_set_status(s, "Back from the playtest");
    ed_show(s);
}
