// The hint: the computer's plan runs on a copy of the game record under a watch that lets
// the first move go ahead and refuses every order after it, noting the first unit's move
// and the attack it makes from there; no battle is fought, so no die is drawn for one. The
// plan's own work lists and the generator (its estimates work battles out, each drawing)
// are kept aside meanwhile and put back, so nothing the game goes on with has changed.
#include "game/hint.h"

#include <cstdio>
#include <memory>

#include "game/co_timer.h"
#include "game/dispf.h"
#include "game/eord_map.h"
#include "game/eord_mouse.h"
#include "game/grid.h"
#include "game/init.h"
#include "game/kbd.h"
#include "game/marks.h"
#include "game/preview_panel.h"
#include "game/summary.h"
#include "rules/driver.h"
#include "rules/lists.h"
#include "rules/neighbour.h"
#include "rules/paths.h"
#include "rules/stack.h"
#include "rules/watch.h"
#include "state/bvf.h"
#include "state/debuglog.h"
#include "state/random.h"

namespace {

// Ticks of the plan before it gives up: far more than any plan has orders.
constexpr int HINT_STEPS_MAX = 5000;

struct HintWatch {
    OrderWatch base;
    Hint* h;
    int done;
};

void note_enemies(BVF* bvf, Hint* h)
{
    h->enemies = 0;
    for (int d = 1; d <= 6 && h->enemies < HINT_ENEMY_MAX; d++) {
        int nr, nc;
        if (!as_get_square(bvf, d, h->tr, h->tc, &nr, &nc))
            continue;
        const Unit* e = move_get_uni(bvf, nr, nc);
        if (!e || e->side == bvf->g.curside)
            continue;
        h->enemy[h->enemies][0] = nr;
        h->enemy[h->enemies][1] = nc;
        h->enemies++;
    }
}

void note_attack(BVF* bvf, Hint* h, const Order& o)
{
    h->attack = o.kind;
    if (o.kind == ORDER_BOMBARD) {
        h->er = o.tr;
        h->ec = o.tc;
    } else {
        note_enemies(bvf, h);
    }
}

int hint_watch(OrderWatch* ow, BVF* bvf, const Order& o)
{
    HintWatch* hw = reinterpret_cast<HintWatch*>(ow);
    Hint* h = hw->h;
    if (hw->done)
        return 0;
    if (!h->found) {
        const Unit* u = move_get_uni(bvf, o.fr, o.fc);
        h->found = 1;
        h->id = u ? u->id : 0;
        h->fr = h->tr = o.fr;
        h->fc = h->tc = o.fc;
        if (o.kind == ORDER_MOVE) {
            // The move is made on the copy, so that the attack that follows it is seen.
            h->tr = o.tr;
            h->tc = o.tc;
            return 1;
        }
        note_attack(bvf, h, o);
        hw->done = 1;
        return 0;
    }
    // The unit that moved attacks from where it went, or the plan turns to another order.
    if (o.kind != ORDER_MOVE && o.fr == h->tr && o.fc == h->tc)
        note_attack(bvf, h, o);
    hw->done = 1;
    return 0;
}

// The opponent's program-wide storage, kept aside while the hint's plan runs.
struct Kept {
    CoPlan plan;
    CoWork work;
    StkWork stk;
    int trace;
    uint32_t random;
};

// What the map marks: the hint of this order entry, until an order or a new phase.
struct Marks {
    int on;
    Hint h;
};

Marks marks;

}  // namespace

int hint_find(BVF* bvf, Hint* h)
{
    *h = Hint{};
    h->er = h->ec = -1;
    auto probe = std::make_unique<BVF>(*bvf);
    auto pool = std::make_unique<PathRec[]>(CDMAT_MAX);
    auto kept = std::make_unique<Kept>();
    // The copy has a pool of its own, and no selection or marks, as the computer's own
    // orders start.
    probe->cdmat = pool.get();
    eord_clr_path(probe.get());
    eord_clr_flags(probe.get(), CLR_CANFIRE);
    probe->g.selr = probe->g.selc = -1;
    HintWatch hw{{hint_watch}, h, 0};
    probe->show = nullptr;
    probe->watch = &hw.base;
    probe->g.scn.parms.ai = AI_HIGH;

    kept->plan = co_plan;
    kept->work = co_work;
    kept->stk = stk_work;
    kept->trace = debuglog_on;
    // The plan's estimates work battles out, each drawing from the generator.
    kept->random = rnd_get_state();
    // The plan's trace lines would read as orders given.
    debuglog_on = 0;
    co_plan_start();
    for (int i = 0; i < HINT_STEPS_MAX && !hw.done && co_plan.cotimer != COT_FINISHED; i++)
        co_entry(probe.get());
    debuglog_on = kept->trace;
    rnd_set_state(kept->random);
    co_plan = kept->plan;
    co_work = kept->work;
    stk_work = kept->stk;
    return h->found;
}

int hint_mark(int r, int c)
{
    if (!marks.on)
        return -1;
    const Hint& h = marks.h;
    if (h.attack == ORDER_BOMBARD && r == h.er && c == h.ec)
        return MARK_ATTACK;
    if (h.attack == ORDER_ASSAULT)
        for (int i = 0; i < h.enemies && i < HINT_ENEMY_MAX; i++)
            if (h.enemy[i][0] == r && h.enemy[i][1] == c)
                return MARK_ATTACK;
    if (r == h.tr && c == h.tc)
        return MARK_GO;
    if (r == h.fr && c == h.fc)
        return MARK_FROM;
    return -1;
}

int hint_clear()
{
    const int was = marks.on;
    marks.on = 0;
    return was;
}

static void unit_words(BVF* bvf, int id, char* out, size_t size)
{
    const int i = unl_find(&bvf->g.unl, id);
    if (i < 0) {
        std::snprintf(out, size, "unit #%d", id);
        return;
    }
    const Unit* u = &bvf->g.unl.u[i];
    char name[SUM_LINE_LEN + 1] = "";
    eord_unit_name(u->side, u->type, name);
    std::snprintf(out, size, "%s (#%d)", name, u->id);
}

void hint_show(Window* w)
{
    BVF* bvf = bvf_of(w);
    if (bvf->st != ST_US_ORDERS && bvf->st != ST_SOV_ORDERS) {
        dispf_msg(w, "Warning", "\n<C>Only allowed on Order Entry Phase!");
        return;
    }
    char line1[SUM_LINE_LEN + 1], line2[SUM_LINE_LEN + 1] = "";
    Hint h{};
    const int had_marks = hint_clear();
    if (bvf->g.gameover) {
        std::snprintf(line1, sizeof line1, "Hint: the game is over");
    } else if (eord_computer_moves(bvf)) {
        std::snprintf(line1, sizeof line1, "Hint: the computer gives this side's orders");
    } else if (!hint_find(bvf, &h)) {
        std::snprintf(line1, sizeof line1, "Hint: the computer would give no more orders");
        std::snprintf(line2, sizeof line2, "END TURN");
    } else {
        char who[64];
        unit_words(bvf, h.id, who, sizeof who);
        if (h.tr != h.fr || h.tc != h.fc)
            std::snprintf(line1, sizeof line1, "Hint: %s at %d,%d moves to %d,%d", who, h.fr, h.fc,
                          h.tr, h.tc);
        else
            std::snprintf(line1, sizeof line1, "Hint: %s at %d,%d stays", who, h.fr, h.fc);
        if (h.attack == ORDER_BOMBARD) {
            const Unit* e = move_get_uni(bvf, h.er, h.ec);
            unit_words(bvf, e ? e->id : 0, who, sizeof who);
            std::snprintf(line2, sizeof line2, "and bombards %s at %d,%d", who, h.er, h.ec);
        } else if (h.attack == ORDER_ASSAULT) {
            std::snprintf(line2, sizeof line2, "and assaults %d enemy unit%s next to it", h.enemies,
                          h.enemies == 1 ? "" : "s");
        } else {
            std::snprintf(line2, sizeof line2, "and makes no attack");
        }
        marks.on = 1;
        marks.h = h;
        // Enter then selects the unit; the view stays where it is until a key moves it.
        kbd_put_frame(h.fr, h.fc);
    }
    Graphics* g = gfx_on_window(w);
    // The map view is drawn again, with the marks, in place of an attack preview over it.
    sum_preview_off(w, g);
    if (had_marks || marks.on)
        eord_draw_map(w, g);
    sum_draw_panel(g, bvf->fonts[SUM_FONT], make_rect(bvf->cty_grid->orgx, 665, 600, 45), line1,
                   line2);
    gfx_delete(g);
}
