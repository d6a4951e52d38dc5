/*
 * Snapshots an order in a TlogOrder and later feeds it back to the rule functions that carry
 * orders out. move_to_pos keeps its order after its own checks but before the unit moves or spends
 * movement, so the snapshot holds the values the rules start from. A replayed move runs through
 * move_to_pos again and meets the same checks.
 */
#include "rules/orders_log.h"

#include <cstring>

#include "rules/atk.h"
#include "rules/move.h"
#include "state/random.h"

void tlog_keep_order(BVF* bvf, int kind, int r1, int c1, int r2, int c2, const PathRec* path)
{
    if (!brd_on_map(bvf, r1, c1) || !brd_on_map(bvf, r2, c2))
        return;
    TlogOrder o;
    // Without a path, npos and mvcost stay 0.
    std::memset(&o, 0, sizeof o);
    o.kind = int8_t(kind);
    o.r1 = int16_t(r1);
    o.c1 = int16_t(c1);
    o.r2 = int16_t(r2);
    o.c2 = int16_t(c2);
    o.rnd = rnd_get_state();
    o.sgt1 = bvf->g.brd.hex[r1][c1].sgt;
    o.sgt2 = bvf->g.brd.hex[r2][c2].sgt;
    const Unit* u = move_get_uni(bvf, r1, c1);
    o.cmove = u ? u->cmove : 0;
    if (path) {
        int n = path->dmax < 0 ? 0 : path->dmax > TLOG_PATH ? TLOG_PATH : path->dmax;
        o.npos = int16_t(n);
        o.mvcost = path->mvcost;
        for (int i = 0; i < n; i++) {
            o.pos[i][0] = int8_t(path->pos[i].r);
            o.pos[i][1] = int8_t(path->pos[i].c);
        }
    }
    tlog_order(&bvf->g.tlog, o);
}

int tlog_replay_order(BVF* bvf, const TlogOrder& o)
{
    if (!brd_on_map(bvf, o.r1, o.c1) || !brd_on_map(bvf, o.r2, o.c2))
        return 0;
    rnd_set_state(o.rnd);
    bvf->g.brd.hex[o.r1][o.c1].sgt = o.sgt1;
    bvf->g.brd.hex[o.r2][o.c2].sgt = o.sgt2;
    Unit* u = move_get_uni(bvf, o.r1, o.c1);
    if (!u)
        return 0;
    u->cmove = o.cmove;
    switch (o.kind) {
    case TO_MOVE: {
        PathRec p;
        // This record lies outside the pool, so the eord_clr_path that ends move_to_pos leaves it
        // alone.
        std::memset(&p, 0xFF, sizeof p);
        int n = o.npos < 0 ? 0 : o.npos > TLOG_PATH - 1 ? TLOG_PATH - 1 : o.npos;
        for (int i = 0; i < n; i++) {
            p.pos[i].r = o.pos[i][0];
            p.pos[i].c = o.pos[i][1];
        }
        p.dmax = n;
        p.mvcost = o.mvcost;
        return move_to_pos(bvf, o.r1, o.c1, o.r2, o.c2, &p);
    }
    case TO_BOMBARD: return atk_chk_bombard(bvf, o.r1, o.c1, o.r2, o.c2, 1);
    // The assault takes only the attacker's hex; r2 and c2 serve just to restore the sighting
    // count.
    case TO_ASSAULT: return attack_unit(bvf, o.r1, o.c1);
    default: return 0;
    }
}
