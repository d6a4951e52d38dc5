// The attack preview: the click's own attack played on a copy of the game for every die
// value, its battles' records caught as the rules hand them to the results window.
#include "rules/preview.h"

#include <cstring>

#include "rules/astar.h"
#include "rules/move.h"
#include "rules/show.h"
#include "state/debuglog.h"
#include "state/random.h"

namespace {

// The copy the attacks are played on, with its own path pool: nothing of the game's own
// record is written.
BVF scratch;
PathRec scratch_pool[CDMAT_MAX];

// The records the copy's attack hands to the results window, in the order it fought.
struct Caught {
    CombatRec rec[PREVIEW_BATTLES + 1];
    int32_t mode[PREVIEW_BATTLES + 1];
    int32_t n;
};
Caught caught;

void catch_results(BVF*, const CombatRec* cr, int mode)
{
    if (caught.n >= PREVIEW_BATTLES + 1)
        return;
    caught.rec[caught.n] = *cr;
    caught.mode[caught.n] = mode;
    caught.n++;
}

const Show catch_show = {nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, catch_results};

void copy_game(BVF* bvf)
{
    scratch = *bvf;
    scratch.show = &catch_show;
    scratch.cdmat = scratch_pool;
    if (bvf->cdmat)
        std::memcpy(scratch_pool, bvf->cdmat, sizeof scratch_pool);
    else
        std::memset(scratch_pool, 0xFF, sizeof scratch_pool);
    for (int r = 0; r < MAX_ROWS; r++) {
        for (int c = 0; c < MAX_COLS; c++) {
            PathRec*& p = scratch.g.brd.hex[r][c].path;
            if (!p)
                continue;
            const long i = bvf->cdmat ? long(p - bvf->cdmat) : -1;
            p = i >= 0 && i < CDMAT_MAX ? &scratch_pool[i] : nullptr;
        }
    }
    caught.n = 0;
}

// A generator state from which the next PREVIEW_BATTLES dice all show `die`: every battle
// of the copy's assault then draws it. Found once for each value.
uint32_t die_state(int die)
{
    static uint32_t state[4];
    static bool found[4];
    if (!found[die]) {
        for (uint32_t s = 0;; s++) {
            rnd_set_state(s);
            int k = 0;
            while (k < PREVIEW_BATTLES && rnd_draw() % 4 == die)
                k++;
            if (k == PREVIEW_BATTLES) {
                state[die] = s;
                break;
            }
        }
        found[die] = true;
    }
    return state[die];
}

// The attack a left click on (r, c) orders, as move_unit reads the marks.
int click_kind(BVF* bvf, int r, int c)
{
    const GameData& gd = bvf->g;
    if (!brd_on_map(bvf, r, c) || gd.selr < 0 || !move_get_uni(bvf, gd.selr, gd.selc))
        return 0;
    const BoardHex& hx = gd.brd.hex[r][c];
    const Unit* t = move_get_uni(bvf, r, c);
    if (t && t->side == gd.curside)
        return 0;
    if (!t && hx.unid != 0)
        return 0;
    if (hx.canfire == 2 && (t || hx.path))
        return 1;
    if (hx.canfire == 1 && t)
        return 2;
    return 0;
}

// Plays the click's attack on the copy.
void play(int kind, int r, int c)
{
    GameData& gd = scratch.g;
    const int sr = gd.selr, sc = gd.selc;
    if (kind == 2) {
        atk_chk_bombard(&scratch, sr, sc, r, c, 0);
        return;
    }
    if (move_get_uni(&scratch, r, c)) {
        attack_unit(&scratch, sr, sc);
        return;
    }
    if (move_to_pos(&scratch, sr, sc, r, c, gd.brd.hex[r][c].path))
        attack_unit(&scratch, r, c);
}

// The hex of the unit with this id on the copy's board, false when it is on none.
bool find_unit(const Board& b, int id, int* r, int* c)
{
    for (int i = 0; i < b.dmax && i < MAX_ROWS; i++)
        for (int j = 0; j < b.omax && j < MAX_COLS; j++)
            if (b.hex[i][j].unid == id) {
                *r = i;
                *c = j;
                return true;
            }
    return false;
}

// The place in the list of a unit of the copy.
int unit_index(const Unit* u)
{
    const Unit* first = scratch.g.unl.u;
    if (!u || u < first || u >= first + MAX_UN)
        return -1;
    return int(u - first);
}

// What became of the unit of index i of the list, standing on (r, c) before the attack.
int fate(BVF* bvf, int i, int r, int c, int32_t* moved)
{
    const Unit& u = scratch.g.unl.u[i];
    *moved = 0;
    if (u.id < 1 || u.sp < 1)
        return PVW_DESTROYED;
    int nr, nc;
    if (find_unit(scratch.g.brd, bvf->g.unl.u[i].id, &nr, &nc) && (nr != r || nc != c)) {
        *moved = as_hex_dist(r, c, nr, nc);
        return PVW_RETREATS;
    }
    return PVW_HOLDS;
}

void read_bombardment(BVF* bvf, AtkPreview* out)
{
    for (int k = 0; k < caught.n; k++) {
        if (!caught.rec[k].bombard)
            continue;
        out->bomb = caught.rec[k];
        const int i = unit_index(caught.rec[k].d_unit);
        out->bomb_outcome = i >= 0 && (scratch.g.unl.u[i].id < 1 || scratch.g.unl.u[i].sp < 1)
                                ? PVW_DESTROYED
                                : PVW_HOLDS;
        return;
    }
    out->kind = 0;
}

void read_assault(BVF* bvf, int die, int attacker, AtkPreview* out)
{
    int n = 0;
    for (int k = 0; k < caught.n; k++) {
        const CombatRec& cr = caught.rec[k];
        if (caught.mode[k] == ATK_FINAL) {
            out->atkstr[die] = cr.atkstr;
            out->atkeff[die] = cr.atkeff;
            continue;
        }
        if (n >= PREVIEW_BATTLES)
            break;
        PreviewBattle& b = out->battle[n++];
        b.rec[die] = cr;
        if (caught.mode[k] == ATK_SINGLE) {
            out->atkstr[die] = cr.atkstr;
            out->atkeff[die] = cr.atkeff;
        }
        const int i = unit_index(cr.d_unit);
        if (i < 0)
            continue;
        const Unit& real = bvf->g.unl.u[i];
        if (die == 0) {
            b.id = real.id;
            b.type = real.type;
            b.side = real.side;
            b.r = b.c = -1;
            find_unit(bvf->g.brd, real.id, &b.r, &b.c);
        }
        b.outcome[die] = fate(bvf, i, b.r, b.c, &b.moved[die]);
    }
    if (die == 0)
        out->nbattle = n;
    const Unit& a = scratch.g.unl.u[attacker];
    out->atk_destroyed[die] = a.id < 1 || a.sp < 1;
}

}  // namespace

int atk_preview(BVF* bvf, int r, int c, AtkPreview* out)
{
    std::memset(out, 0, sizeof *out);
    out->kind = click_kind(bvf, r, c);
    if (out->kind == 0)
        return 0;
    const GameData& gd = bvf->g;
    const bool moves = out->kind == 1 && !move_get_uni(bvf, r, c);
    out->ar = moves ? r : gd.selr;
    out->ac = moves ? c : gd.selc;
    const Unit* a = move_get_uni(bvf, gd.selr, gd.selc);
    const int attacker = int(a - gd.unl.u);

    // The copies draw their dice and write their trace lines into nothing the game keeps.
    const uint32_t state = rnd_get_state();
    const int trace = debuglog_on;
    debuglog_on = 0;
    if (out->kind == 2) {
        copy_game(bvf);
        play(2, r, c);
        read_bombardment(bvf, out);
    } else {
        for (int die = 0; die < 4; die++) {
            const uint32_t s = die_state(die);
            copy_game(bvf);
            rnd_set_state(s);
            play(1, r, c);
            read_assault(bvf, die, attacker, out);
        }
        if (out->nbattle == 0)
            out->kind = 0;
    }
    debuglog_on = trace;
    rnd_set_state(state);
    return out->kind;
}
