/*
 * Writes and loads saved games, rotates the autosaves and leaves a save when the program ends. A
 * save is a game file with a companion that tells where in the turn the game stood. Whole copies
 * are set aside as an order entry and each order begin, and pick chooses between them and the live
 * game, so a save made during an order holds the game before it. A load sets up the game file,
 * lays the companion over it, and then either starts the turn or goes straight into the order
 * entry. saves_order_begin must be followed by saves_order_end, or later saves in the order phases
 * keep taking the old copy.
 */
#include "game/saves.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/co_timer.h"
#include "game/eord.h"
#include "game/init.h"
#include "game/phase.h"
#include "game/replay.h"
#include "game/scnscr.h"
#include "rules/move.h"
#include "rules/paths.h"
#include "state/bvf.h"
#include "state/debuglog.h"
#include "state/scnfile.h"
#include "state/setup.h"

namespace {

const char* const AUTOSAVES[AUTOSAVE_COUNT] = {"autosave1.sav", "autosave2.sav", "autosave3.sav"};

// A game kept aside with where it stood.
struct Kept {
    GameData g;
    Resume res;
    int valid;
};

int enabled = 0;
Kept entry_kept;   // the start of the order entry running now
Kept steady_kept;  // the game before the person's order that runs now
int ordering = 0;  // a person's order is running
// -1 until the first autosave of the run, when first_autosave picks the place in the rotation.
int next_autosave = -1;
int autosave_error_shown = 0;

// With the computer on the Soviet side this is true during the US orders and false during the
// Soviet ones; with COMP_BOTH it is false for both.
bool person_plays(const GameData& g) { return g.compside != COMP_BOTH && g.compside != g.curside; }

// Nanoseconds tell apart files written within the same second.
int64_t mtime_ns(const struct stat& st)
{
    return int64_t(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

int write_kept(const char* file, const GameData* g, const Resume* res)
{
    // The companion is tried only once the game file is written, and its own failure goes to the
    // log while the result stays 0.
    int rc = scnscr_save_data(g, file);
    if (rc != 0)
        return rc;
    // Without its companion the file still loads, from the start of its turn.
    const GameData* starts[2];
    replay_starts_for(g, starts);
    if (companion_write(file, g, res, starts) != 0)
        DebugLog("saves: the companion of '%s' was not written\n", file);
    return 0;
}

// The game a save made now holds: the one before the order or the replay that is running;
// the live one while a person plays; the start of the order entry while the computer gives
// orders; after the end of a turn the turn about to start.
const Kept* pick(BVF* bvf, Kept* live)
{
    const GameData& g = bvf->g;
    // Resuming as ST_STURN makes a load start the next turn through strt_hndlr instead of entering
    // an order phase.
    if (bvf->st == ST_ETURN) {
        live->g = g;
        live->res = companion_resume_of(&g, ST_STURN, 0, bvf->lastsign);
        live->valid = 1;
        return live;
    }
    // The intro, the scenario screen and the start of a turn give nothing to save; saves_write
    // turns the null into SAVES_ERR_NO_GAME.
    if (bvf->st != ST_US_ORDERS && bvf->st != ST_SOV_ORDERS)
        return nullptr;
    // This has to come before the live game is considered: during an order bvf->g may be half
    // changed, and during a replay it holds an earlier board.
    if (ordering && steady_kept.valid)
        return &steady_kept;
    // While the computer gives orders (its own, or a person's it finishes) a step may be
    // half shown: the start of the order entry is what is whole.
    if (person_plays(g) && !co_running()) {
        live->g = g;
        live->res = companion_resume_of(&g, bvf->st, bvf->vicmode, bvf->lastsign);
        live->valid = 1;
        return live;
    }
    return entry_kept.valid ? &entry_kept : nullptr;
}

void error_box(BVF* bvf, const char* file)
{
    char msg[320];
    std::snprintf(msg, sizeof msg, "Failed to write file '%s'!", file);
    app_message_box(bvf->app, "Error", msg);
}

// The autosave after the newest one there is, so the rotation goes on across runs.
int first_autosave()
{
    int newest = -1;
    int64_t best = 0;
    for (int i = 0; i < AUTOSAVE_COUNT; i++) {
        struct stat st;
        if (stat(AUTOSAVES[i], &st) == 0 && (newest < 0 || mtime_ns(st) > best)) {
            newest = i;
            best = mtime_ns(st);
        }
    }
    // With no autosave found newest is -1 and the rotation starts at 0; after the last name it
    // wraps round to 0 as well.
    return (newest + 1) % AUTOSAVE_COUNT;
}

bool ends_with_sav(const char* n)
{
    size_t len = std::strlen(n);
    // A bare ".sav" has no name before its ending and does not count. Case matters, so ".SAV" is
    // no match.
    return len > 4 && std::strcmp(n + len - 4, ".sav") == 0;
}

}  // namespace

const char* saves_autosave_name(int i)
{
    return i >= 0 && i < AUTOSAVE_COUNT ? AUTOSAVES[i] : nullptr;
}

void saves_enable(int on) { enabled = on; }

int saves_name_ok(const char* name)
{
    if (!name)
        return 0;
    size_t n = std::strlen(name);
    if (n < 1 || n > size_t(SAVE_NAME_MAX))
        return 0;
    bool letter = false;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // The test for 128 and above keeps the locale from letting other letters in. With no dot
        // or slash allowed, a name cannot lead into another directory.
        if (c >= 128 || !(std::isalnum(c) || c == ' ' || c == '-' || c == '_'))
            return 0;
        // Digits, '-' and '_' set this too: "-1" passes, while a name of spaces alone does not.
        letter = letter || c != ' ';
    }
    return letter ? 1 : 0;
}

int saves_list(SaveInfo* out, int max)
{
    DIR* d = opendir(".");
    if (!d)
        return 0;
    int n = 0;
    static Scn scn;
    static Companion comp;
    while (const dirent* e = readdir(d)) {
        if (n >= max)
            break;
        const char* nm = e->d_name;
        struct stat st;
        // A name too long for the file field is passed over, since a cut one would no longer open
        // the file.
        if (nm[0] == '.' || !ends_with_sav(nm) || std::strlen(nm) >= sizeof out->file ||
            stat(nm, &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        SaveInfo& s = out[n++];
        std::memset(&s, 0, sizeof s);
        std::snprintf(s.file, sizeof s.file, "%s", nm);
        std::snprintf(s.name, sizeof s.name, "%.*s", int(std::strlen(nm) - 4), nm);
        s.written = st.st_mtime;
        s.written_ns = mtime_ns(st);
        // An unreadable file stays in the list with its name and time; the memset above leaves its
        // title empty and its turn 0.
        if (read_scnfile(nm, &scn) != 0)
            continue;
        std::snprintf(s.title, sizeof s.title, "%s", scn.name);
        s.turn = scn.parms.turn;
        // The US side gives its orders first in a turn, so it is shown unless the companion places
        // the save in a later phase than ST_STURN.
        s.side = SIDE_US;
        if (companion_read(nm, &comp) == 0 && comp.res.st != ST_STURN)
            s.side = comp.res.curside;
    }
    closedir(d);
    // Newest first, and by name for equal times, so the result does not hang on the order in which
    // the directory gives its files.
    std::stable_sort(out, out + n, [](const SaveInfo& a, const SaveInfo& b) {
        if (a.written_ns != b.written_ns)
            return a.written_ns > b.written_ns;
        return std::strcmp(a.name, b.name) < 0;
    });
    return n;
}

int saves_write(BVF* bvf, const char* file)
{
    static Kept live;
    const Kept* k = pick(bvf, &live);
    if (!k)
        return SAVES_ERR_NO_GAME;
    return write_kept(file, &k->g, &k->res);
}

int saves_load(Window* w, const char* file)
{
    BVF* bvf = bvf_of(w);
    const int was = bvf->st;
    int rc = scnscr_setup_game(bvf, file);
    // The old screen has not been taken down yet, so after a failed load it is still up. The file
    // is read again only to put the reason into words.
    if (rc != 0) {
        char why[192];
        read_scnfile_why(file, why, sizeof why);
        char msg[320];
        std::snprintf(msg, sizeof msg, "%s\n%s",
                      rc == -1 ? "No saved game file to load" : "Saved game file is corrupted!",
                      why);
        app_message_box(bvf->app, "Error", msg);
        return 0;
    }
    static Companion comp;
    const int crc = companion_read(file, &comp);
    DebugLog("saves_load: '%s' companion %d\n", file, crc);
    // The log has to be in place before replay_take_starts, which copies it into each start and
    // cuts it back there.
    if (crc == 0)
        bvf->g.tlog = comp.log;
    replay_take_starts(bvf, &comp);
    const bool within = crc == 0 && comp.res.st != ST_STURN;
    // Applied after the starts are made, as those are built over the game as the file gave it.
    if (within)
        companion_apply(&bvf->g, &comp);
    // Leaving the scenario screen this way keeps the loaded game: only its controls go.
    if (was == ST_SCNSCR)
        scnscr_remove_controls(w);
    else
        end_hndlr(w, 0);
    if (!within) {
        bvf->st = ST_STURN;
        strt_hndlr(w);
        return 1;
    }
    GameData& g = bvf->g;
    // The phase is set directly, without strt_hndlr, so eord_create does not run over an order
    // entry that had already begun.
    bvf->st = comp.res.st;
    bvf->vicmode = comp.res.vicmode;
    bvf->lastsign = comp.res.lastsign;
    bvf->hovr = bvf->hovc = -2;
    bvf->scry = g.curr;
    bvf->scrx = g.curc;
    eord_clr_path(bvf);
    // The path is worked out anew for the unit selected on the loaded board, with 0 in place of
    // cmove for a garrison or a sign. A selection with no unit under it is dropped.
    Unit* u = g.selr >= 0 ? move_get_uni(bvf, g.selr, g.selc) : nullptr;
    if (u) {
        bool fixed = u->type == UT_GARRISON || u->type == UT_SIGN;
        eord_set_path(bvf, g.selr, g.selc, fixed ? 0 : u->cmove, u->range);
    } else {
        g.selr = g.selc = -1;
    }
    // The loaded moment stands in for the start of this order entry, so pick has something whole
    // to give while the computer plays on.
    if (enabled) {
        entry_kept.g = g;
        entry_kept.res = comp.res;
        entry_kept.valid = 1;
    }
    // A finished game is only drawn. If the computer has the side, the board is drawn first and
    // then its orders are set going; a person gets the map scrolled into place.
    if (g.gameover)
        window_redraw(w);
    else if (!person_plays(g)) {
        window_redraw(w);
        co_cstart(w);
    } else
        eord_scroll(w, g.brd.omax, g.brd.dmax);
    return 1;
}

void saves_entry_start(Window* w)
{
    BVF* bvf = bvf_of(w);
    if (!enabled)
        return;
    entry_kept.g = bvf->g;
    entry_kept.res = companion_resume_of(&bvf->g, bvf->st, bvf->vicmode, bvf->lastsign);
    entry_kept.valid = 1;
    replay_keep_start(bvf);
    // The copies above are made for the computer's order entries too, as pick falls back on them;
    // only a person's entry goes on to write an autosave.
    if (!person_plays(bvf->g))
        return;
    if (next_autosave < 0)
        next_autosave = first_autosave();
    const char* file = AUTOSAVES[next_autosave];
    // The rotation moves on before the result is known, so after a failure the next order entry
    // tries the next file.
    next_autosave = (next_autosave + 1) % AUTOSAVE_COUNT;
    int rc = write_kept(file, &entry_kept.g, &entry_kept.res);
    DebugLog("saves_entry_start: autosave '%s' returned %d\n", file, rc);
    if (rc == 0) {
        autosave_error_shown = 0;
        return;
    }
    // A run of failures shows one message; the next autosave that succeeds clears the flag and
    // lets a later failure speak again.
    if (!autosave_error_shown) {
        autosave_error_shown = 1;
        error_box(bvf, file);
    }
}

void saves_order_begin(BVF* bvf)
{
    if (!enabled)
        return;
    steady_kept.g = bvf->g;
    steady_kept.res = companion_resume_of(&bvf->g, bvf->st, bvf->vicmode, bvf->lastsign);
    steady_kept.valid = 1;
    // This is a flag and not a count: a second begin takes a newer copy, and a single end finishes
    // both.
    ordering = 1;
}

void saves_order_end(BVF*) { ordering = 0; }

void saves_exit(BVF* bvf)
{
    if (!enabled || !bvf)
        return;
    enabled = 0;  // once, whichever way the program ends
    static Kept live;
    const Kept* k = pick(bvf, &live);
    if (!k)
        return;
    int rc = write_kept(EXIT_SAVE_FILE, &k->g, &k->res);
    DebugLog("saves_exit: '%s' returned %d\n", EXIT_SAVE_FILE, rc);
    if (rc != 0)
        std::fprintf(stderr, "vestmark: failed to write file '%s'\n", EXIT_SAVE_FILE);
}

// The exit save is looked at first and an autosave must be strictly newer to replace it, so the
// exit save wins a tie. Null means that none of these files exists as a regular file.
const char* saves_newest_resume()
{
    const char* best = nullptr;
    int64_t when = 0;
    struct stat st;
    if (stat(EXIT_SAVE_FILE, &st) == 0 && S_ISREG(st.st_mode)) {
        best = EXIT_SAVE_FILE;
        when = mtime_ns(st);
    }
    for (const char* a : AUTOSAVES)
        if (stat(a, &st) == 0 && S_ISREG(st.st_mode) && (!best || mtime_ns(st) > when)) {
            best = a;
            when = mtime_ns(st);
        }
    return best;
}

static void saves_continue_in(Window* w)
{
    const char* file = saves_newest_resume();
    if (!file) {
        app_message_box(bvf_of(w)->app, "Error", "No saved game to continue");
        return;
    }
    std::string name = file;  // the load may write the next autosave
    saves_load(w, name.c_str());
}

void saves_continue(MenuItem* mi) { saves_continue_in(menuitem_window(mi)); }

void saves_continue_button(Control* c) { saves_continue_in(control_window(c)); }
