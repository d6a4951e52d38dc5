// Undo Move. Each entry keeps what its move changed (the unit, the hexes of its path) and
// what the reach marks of the selection before it showed, so that taking it back leaves
// the game exactly as it stood when the move was clicked. An entry also keeps a
// fingerprint of the units and the board the move left: anything else that changed them
// since (a battle, the computer's play, a new turn, a loaded game) makes the history void.
#include "game/undo.h"

#include <cstring>
#include <initializer_list>

#include "game/co_timer.h"
#include "game/grid.h"
#include "game/init.h"
#include "game/move_click.h"
#include "game/summary.h"
#include "rules/move.h"
#include "rules/paths.h"
#include "state/bvf.h"

namespace {

struct PathHex {
    int32_t r, c;
    int32_t unid;
    char obj;
};

struct UndoEntry {
    int32_t unit;  // place of the mover in unl
    Unit before;
    int32_t npos;
    PathHex pos[PATH_LEN];
    // The selection's marks and the sighting counts of every hex of the map.
    int32_t sgt[MAX_MAPHEX];
    int8_t canfire[MAX_MAPHEX];
    int8_t zoc[MAX_MAPHEX];
    int32_t curr, curc, selr, selc;
    int32_t move_vehicle_turn, move_foot_turn;
    // The turn log as it stood: a move taken back leaves no trace in it.
    int16_t log_n, log_orders;
    int32_t log_lost;
    uint64_t before_print, after_print;
};

// A ring of entries: `count` of them end at `top`; the noted move waits in the next slot.
struct History {
    UndoEntry e[UNDO_MAX];
    int32_t top;    // slot of the newest entry
    int32_t count;  // entries in use: 0..UNDO_MAX
    bool noted;     // the next slot holds a noted move
};

History hist;

int rows_of(const BVF* bvf) { return bvf->g.brd.dmax < MAX_ROWS ? bvf->g.brd.dmax : MAX_ROWS; }
int cols_of(const BVF* bvf) { return bvf->g.brd.omax < MAX_COLS ? bvf->g.brd.omax : MAX_COLS; }

// The map's hexes fit the arrays of an entry: the reader keeps rows x cols within
// MAX_MAPHEX.
bool map_fits(const BVF* bvf) { return rows_of(bvf) * cols_of(bvf) <= MAX_MAPHEX; }

void mix(uint64_t* h, int64_t v)
{
    *h ^= uint64_t(v);
    *h *= 1099511628211ull;
}

// The units, what stands on every hex and who holds it, the side and the turn.
uint64_t fingerprint(const BVF* bvf)
{
    const GameData& gd = bvf->g;
    uint64_t h = 14695981039346656037ull;
    mix(&h, bvf->st);
    mix(&h, gd.curside);
    mix(&h, gd.scn.parms.turn);
    mix(&h, gd.unl.dmax);
    const int n = gd.unl.dmax < MAX_UN ? gd.unl.dmax : MAX_UN;
    for (int i = 0; i < n; i++) {
        const Unit& u = gd.unl.u[i];
        for (int64_t v :
             {int64_t(u.id), int64_t(u.type), int64_t(u.side), int64_t(u.sp), int64_t(u.ef),
              int64_t(u.cmove), int64_t(u.smove), int64_t(u.mmove), int64_t(u.barrage),
              int64_t(u.facing), int64_t(u.mode), int64_t(u.fire), int64_t(u.range)})
            mix(&h, v);
    }
    for (int r = 0; r < rows_of(bvf); r++)
        for (int c = 0; c < cols_of(bvf); c++) {
            mix(&h, gd.brd.hex[r][c].unid);
            mix(&h, gd.brd.hex[r][c].obj);
        }
    return h;
}

UndoEntry& slot(int k) { return hist.e[((k % UNDO_MAX) + UNDO_MAX) % UNDO_MAX]; }

// A person enters the orders of the side on the move.
bool persons_orders(const BVF* bvf)
{
    const GameData& gd = bvf->g;
    if (bvf->st != ST_US_ORDERS && bvf->st != ST_SOV_ORDERS)
        return false;
    // Nothing is taken back behind the hand-over screen, before the orders began.
    if (gd.gameover || bvf->handover)
        return false;
    return gd.compside != COMP_BOTH && gd.compside != gd.curside && !co_finishing();
}

void say_nothing_to_undo(Window* w, BVF* bvf)
{
    Graphics* g = gfx_on_window(w);
    sum_draw_panel(g, bvf->fonts[SUM_FONT], make_rect(bvf->cty_grid->orgx, 665, 600, 45),
                   "Nothing to undo", "");
    gfx_delete(g);
    // The next pointer movement describes its hex again.
    bvf->hovr = bvf->hovc = -2;
}

void restore(BVF* bvf, const UndoEntry& e)
{
    GameData& gd = bvf->g;
    gd.unl.u[e.unit] = e.before;
    for (int i = e.npos - 1; i >= 0; i--) {
        BoardHex& h = gd.brd.hex[e.pos[i].r][e.pos[i].c];
        h.unid = e.pos[i].unid;
        h.obj = e.pos[i].obj;
    }
    gd.curr = e.curr;
    gd.curc = e.curc;
    gd.selr = e.selr;
    gd.selc = e.selc;
    bvf->move_vehicle_turn = e.move_vehicle_turn;
    bvf->move_foot_turn = e.move_foot_turn;
    if (gd.tlog.cur == 1 || gd.tlog.cur == 2) {
        TlogSide& s = gd.tlog.s[gd.tlog.cur - 1];
        s.n = e.log_n;
        s.norders = e.log_orders;
        s.lost = e.log_lost;
    }
    // The reach of the selection is marked again as the selection marked it.
    eord_clr_path(bvf);
    eord_clr_flags(bvf, CLR_CANFIRE);
    const Unit* u = move_get_uni(bvf, gd.selr, gd.selc);
    if (u) {
        const bool fixed = u->type == UT_GARRISON || u->type == UT_SIGN;
        eord_set_path(bvf, gd.selr, gd.selc, fixed ? 0 : u->cmove, u->range);
    }
    const int cols = cols_of(bvf);
    for (int r = 0; r < rows_of(bvf); r++)
        for (int c = 0; c < cols; c++) {
            BoardHex& h = gd.brd.hex[r][c];
            h.sgt = e.sgt[r * cols + c];
            h.canfire = e.canfire[r * cols + c];
            h.zoc = e.zoc[r * cols + c];
        }
}

}  // namespace

void undo_note_move(BVF* bvf, const PathRec* path)
{
    hist.noted = false;
    const GameData& gd = bvf->g;
    const Unit* u = move_get_uni(bvf, gd.selr, gd.selc);
    if (!u || !path || path->dmax < 1 || path->dmax >= PATH_LEN || !map_fits(bvf))
        return;
    // A full history lets its oldest move go to make room.
    if (hist.count == UNDO_MAX)
        hist.count--;
    UndoEntry& e = slot(hist.top + 1);
    e.unit = int32_t(u - gd.unl.u);
    e.before = *u;
    e.npos = 0;
    for (int i = 0; i < path->dmax; i++) {
        const PathPos p = path->pos[i];
        if (!brd_on_map(bvf, p.r, p.c))
            return;
        const BoardHex& h = gd.brd.hex[p.r][p.c];
        e.pos[e.npos++] = PathHex{p.r, p.c, h.unid, h.obj};
    }
    const int cols = cols_of(bvf);
    for (int r = 0; r < rows_of(bvf); r++)
        for (int c = 0; c < cols; c++) {
            const BoardHex& h = gd.brd.hex[r][c];
            e.sgt[r * cols + c] = h.sgt;
            e.canfire[r * cols + c] = int8_t(h.canfire);
            e.zoc[r * cols + c] = int8_t(h.zoc);
        }
    e.curr = gd.curr;
    e.curc = gd.curc;
    e.selr = gd.selr;
    e.selc = gd.selc;
    e.move_vehicle_turn = bvf->move_vehicle_turn;
    e.move_foot_turn = bvf->move_foot_turn;
    const TlogSide& s = gd.tlog.s[gd.tlog.cur == 2 ? 1 : 0];
    e.log_n = s.n;
    e.log_orders = s.norders;
    e.log_lost = s.lost;
    e.before_print = fingerprint(bvf);
    hist.noted = true;
}

void undo_commit(BVF* bvf)
{
    if (!hist.noted)
        return;
    hist.noted = false;
    UndoEntry& e = slot(hist.top + 1);
    // Moves before a change the history did not see cannot be taken back.
    if (hist.count > 0 && slot(hist.top).after_print != e.before_print)
        hist.count = 0;
    e.after_print = fingerprint(bvf);
    hist.top = (hist.top + 1) % UNDO_MAX;
    if (hist.count < UNDO_MAX)
        hist.count++;
}

void undo_clear()
{
    hist.count = 0;
    hist.noted = false;
}

int undo_count(BVF* bvf)
{
    if (hist.count > 0 && slot(hist.top).after_print != fingerprint(bvf))
        hist.count = 0;
    return hist.count;
}

int undo_move(Window* w)
{
    BVF* bvf = bvf_of(w);
    if (!persons_orders(bvf))
        return 0;
    if (undo_count(bvf) == 0) {
        say_nothing_to_undo(w, bvf);
        return 0;
    }
    restore(bvf, slot(hist.top));
    hist.top = (hist.top + UNDO_MAX - 1) % UNDO_MAX;
    hist.count--;
    move_redraw(w);
    bvf->hovr = bvf->hovc = -2;
    return 1;
}

void menu_undo_move(MenuItem* mi) { undo_move(menuitem_window(mi)); }

void undo_key(Window* w, unsigned long key)
{
    if (key == 'u')
        undo_move(w);
}
