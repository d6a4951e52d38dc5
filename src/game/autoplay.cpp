// Autoplay: new games of one scenario with the computer on both sides, run through the
// phase machine, the computer's timer and the END TURN button as a game would be played.
#include "game/autoplay.h"

#include <cstdlib>
#include <cstring>

#include "game/co_timer.h"
#include "game/init.h"
#include "game/phase.h"
#include "game/scnscr.h"
#include "game/sign.h"
#include "rules/driver.h"
#include "rules/victory.h"
#include "state/bvf.h"
#include "state/random.h"
#include "state/setup.h"

namespace {

// Event-loop turns one side may take before the run is called stuck: a side's plan
// needs a few hundred ticks of 300 ms at the most, each tick about 60 turns.
constexpr long SIDE_LOOP_MAX = 2000000;

struct VicText {
    int mode;
    const char* text;
};

const VicText vic_texts[] = {
    {VIC_US_TOTAL, "VESTMARK TOTAL VICTORY"},  {VIC_US_VICTORY, "VESTMARK VICTORY"},
    {VIC_US_MINOR, "VESTMARK MINOR VICTORY"},  {VIC_NO_CLEAR, "NO CLEAR VICTORY"},
    {VIC_SOV_TOTAL, "KORDAVIA TOTAL VICTORY"}, {VIC_SOV_VICTORY, "KORDAVIA VICTORY"},
    {VIC_SOV_MINOR, "KORDAVIA MINOR VICTORY"},
};

const char* vic_text(int mode)
{
    for (const VicText& v : vic_texts)
        if (v.mode == mode)
            return v.text;
    return "NO RESULT";
}

struct Tally {
    int us, sv, none, failed;
};

struct Counts {
    int obj_us, obj_sv, obj_tot;
    int units_us, units_sv;
};

Counts count_board(BVF* bvf)
{
    Counts n{};
    const Board& b = bvf->g.brd;
    for (int r = 0; r < b.dmax && r < MAX_ROWS; r++) {
        for (int c = 0; c < b.omax && c < MAX_COLS; c++) {
            const BoardHex& h = b.hex[r][c];
            if (h.obj != OBJ_NONE) {
                n.obj_tot++;
                n.obj_us += h.obj == SIDE_US;
                n.obj_sv += h.obj == SIDE_SOV;
            }
            Unit* u = move_get_uni(bvf, r, c);
            if (!u || u->type == UT_SIGN)
                continue;
            n.units_us += u->side == SIDE_US;
            n.units_sv += u->side == SIDE_SOV;
        }
    }
    return n;
}

// Plays one side's orders: the computer's ticks until it is done. 1 when the side ended
// (END TURN is up, or the game is over), 0 when the run stopped or stuck.
int play_side(App* app, BVF* bvf)
{
    for (long i = 0; co_running(); i++) {
        if (i >= SIDE_LOOP_MAX || !app_do_event(app))
            return 0;
    }
    return 1;
}

// One game from a new set-up; 0 when it ended normally.
int play_game(Window* w, const AutoplayOpts* o, uint32_t seed, FILE* out, Tally* t)
{
    BVF* bvf = bvf_of(w);
    App* app = window_app(w);
    rnd_seed(seed);
    if (bvf->st == ST_US_ORDERS || bvf->st == ST_SOV_ORDERS || bvf->st == ST_SCNSCR)
        end_hndlr(w, 0);
    if (!scnscr_rdscn(w, o->file)) {
        std::fprintf(out, "seed %u: scenario '%s' cannot be set up\n", seed, o->file);
        return 1;
    }
    // What leaving the scenario screen does, with the computer on both sides.
    bvf->lastsign = 0;
    bvf->vicmode = VIC_NONE;
    bvf->g.compside = COMP_BOTH;
    bvf->g.scn.parms.comp = COMP_BOTH;
    bvf->g.scn.parms.ai = o->ai;
    co_levels = CoLevels{o->ai_us, o->ai_sov};
    scnscr_rein_draw(&bvf->g.scn.reinl);
    bvf->st = ST_STURN;
    strt_hndlr(w);

    int sides = 0;
    int limit = 2 * (bvf->g.scn.parms.end - bvf->g.scn.parms.turn + 2);
    char why[160];
    for (;;) {
        if (!play_side(app, bvf)) {
            std::fprintf(out, "seed %u: the computer did not finish turn %d\n", seed,
                         bvf->g.scn.parms.turn);
            return 1;
        }
        if (const char* fault = autoplay_check(bvf, why, sizeof why)) {
            std::fprintf(out, "seed %u: turn %d: %s\n", seed, bvf->g.scn.parms.turn, fault);
            return 1;
        }
        if (bvf->g.gameover)
            break;
        bool orders = bvf->st == ST_US_ORDERS || bvf->st == ST_SOV_ORDERS;
        if (!orders || !bvf->okbutton || ++sides > limit) {
            std::fprintf(out, "seed %u: turn %d: the game stopped in phase %d\n", seed,
                         bvf->g.scn.parms.turn, bvf->st);
            return 1;
        }
        okbutton_hndlr(bvf->okbutton);  // END TURN
    }
    Counts n = count_board(bvf);
    std::fprintf(out,
                 "seed %u: turn %d, %d %s, objectives US %d Sov %d of %d, units US %d Sov %d\n",
                 seed, bvf->g.scn.parms.turn, bvf->vicmode, vic_text(bvf->vicmode), n.obj_us,
                 n.obj_sv, n.obj_tot, n.units_us, n.units_sv);
    if (bvf->vicmode >= VIC_US_TOTAL && bvf->vicmode <= VIC_US_MINOR)
        t->us++;
    else if (bvf->vicmode >= VIC_SOV_TOTAL && bvf->vicmode <= VIC_SOV_MINOR)
        t->sv++;
    else
        t->none++;
    return 0;
}

}  // namespace

const char* autoplay_check(BVF* bvf, char* buf, int len)
{
    static uint8_t seen[MAX_ROWS * MAX_COLS];
    const Board& b = bvf->g.brd;
    const UnitList& ul = bvf->g.unl;
    int n = ul.dmax < 0 ? 0 : ul.dmax > MAX_UN ? MAX_UN : ul.dmax;
    for (int i = 0; i < n; i++) {
        const Unit& u = ul.u[i];
        if (u.id < 1)
            continue;
        for (int k = i + 1; k < n; k++)
            if (ul.u[k].id == u.id) {
                std::snprintf(buf, size_t(len), "id %d is used twice", u.id);
                return buf;
            }
        if (u.sp < 0 || u.sp > 12) {
            std::snprintf(buf, size_t(len), "unit %d has strength %d", u.id, u.sp);
            return buf;
        }
    }
    std::memset(seen, 0, sizeof seen);
    for (int r = 0; r < b.dmax && r < MAX_ROWS; r++) {
        for (int c = 0; c < b.omax && c < MAX_COLS; c++) {
            int id = b.hex[r][c].unid;
            if (id == 0)
                continue;
            int i = unl_find(const_cast<UnitList*>(&ul), id);
            if (i < 0) {
                std::snprintf(buf, size_t(len), "hex %d,%d holds unknown unit %d", r, c, id);
                return buf;
            }
            if (seen[i]) {
                std::snprintf(buf, size_t(len), "unit %d stands on two hexes", id);
                return buf;
            }
            seen[i] = 1;
        }
    }
    // A unit that is neither destroyed (id -1) nor on the map was wiped off the board.
    for (int i = 0; i < n; i++)
        if (ul.u[i].id >= 1 && !seen[i]) {
            std::snprintf(buf, size_t(len), "unit %d is on no hex", ul.u[i].id);
            return buf;
        }
    return nullptr;
}

const char* autoplay_level_name(char ai)
{
    return ai == AI_EXPERT ? "expert" : ai == AI_HIGH ? "high" : "medium";
}

int autoplay_run(Window* w, const AutoplayOpts* o, FILE* out)
{
    uint32_t first = o->seed_given ? o->seed : rnd_clock_seed();
    Tally t{};
    for (int g = 0; g < o->games; g++)
        t.failed += play_game(w, o, first + uint32_t(g), out, &t) != 0;
    co_levels = CoLevels{0, 0};
    char us = o->ai_us ? o->ai_us : o->ai, sov = o->ai_sov ? o->ai_sov : o->ai;
    char levels[40];
    if (us == sov)
        std::snprintf(levels, sizeof levels, "%s", autoplay_level_name(us));
    else
        std::snprintf(levels, sizeof levels, "US %s, Sov %s", autoplay_level_name(us),
                      autoplay_level_name(sov));
    if (o->games > 1)
        std::fprintf(out, "%s at %s: %d games, US %d, Sov %d, no clear victory %d, failed %d\n",
                     o->file, levels, o->games, t.us, t.sv, t.none, t.failed);
    std::fflush(out);
    return t.failed ? 1 : 0;
}
