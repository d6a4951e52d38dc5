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

// A generator state from which the dice drawn show dice[0..n-1] in order. The dice are
// bits 16 and 17 of successive states, which run through every pattern of a few dice
// within the first few thousand states.
uint32_t dice_state(const int* dice, int n)
{
    for (uint32_t s = 0; s < (1u << 24); s++) {
        rnd_set_state(s);
        int k = 0;
        while (k < n && rnd_draw() % 4 == dice[k])
            k++;
        if (k == n)
            return s;
    }
    return 0;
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

void read_bombardment(AtkPreview* out)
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
            b.checked = 1;
        }
        b.outcome[die] = fate(bvf, i, b.r, b.c, &b.moved[die]);
    }
    if (die == 0)
        out->nbattle = n;
    const Unit& a = scratch.g.unl.u[attacker];
    out->atk_destroyed[die] = a.id < 1 || a.sp < 1;
}

// Plays the assault on a fresh copy, its battles drawing dice[0..PREVIEW_BATTLES-1].
void run(BVF* bvf, int r, int c, const int* dice)
{
    copy_game(bvf);
    rnd_set_state(dice_state(dice, PREVIEW_BATTLES));
    play(1, r, c);
}

// Copies played to see whether a later battle's rows hold whatever the earlier battles
// drew: 52 cover every way three battles can go.
constexpr int RUN_BUDGET = 64;

struct Explore {
    BVF* bvf;
    int r, c;
    AtkPreview* out;
    int runs;
};

void descend(Explore* x, int* dice, int j, const int key[4]);

// Battle j of the last run against its row for the die it drew; the key of what it left
// behind: -1 destroyed, else its retreat (dice of one key leave the same board).
int check_battle(Explore* x, int j, int die)
{
    PreviewBattle& b = x->out->battle[j];
    int n = 0;
    for (int k = 0; k < caught.n; k++) {
        if (caught.mode[k] == ATK_FINAL)
            continue;
        if (n++ != j)
            continue;
        const CombatRec& cr = caught.rec[k];
        const CombatRec& row = b.rec[die];
        const int i = unit_index(cr.d_unit);
        int32_t moved = 0;
        const int outcome = i < 0 ? -1 : fate(x->bvf, i, b.r, b.c, &moved);
        if (i < 0 || x->bvf->g.unl.u[i].id != b.id || cr.shift != row.shift ||
            cr.atkfac != row.atkfac || cr.deffac != row.deffac || cr.defstr != row.defstr ||
            cr.defeff != row.defeff || cr.rethex != row.rethex || outcome != b.outcome[die] ||
            moved != b.moved[die])
            b.depends = 1;
        return outcome == PVW_DESTROYED ? -1 : cr.rethex;
    }
    b.depends = 1;
    return -2;
}

// Battles 0..j-1 draw dice[0..j-1]: battle j is played with each die value.
void explore(Explore* x, int* dice, int j)
{
    if (j >= x->out->nbattle)
        return;
    if (x->runs + 4 > RUN_BUDGET) {
        for (int k = j; k < x->out->nbattle; k++)
            x->out->battle[k].checked = 0;
        return;
    }
    int key[4];
    for (int d = 0; d < 4; d++) {
        for (int k = j; k < PREVIEW_BATTLES; k++)
            dice[k] = d;
        run(x->bvf, x->r, x->c, dice);
        x->runs++;
        key[d] = check_battle(x, j, d);
    }
    descend(x, dice, j + 1, key);
}

// One die value of battle j-1 for each different board it leaves, then battle j.
void descend(Explore* x, int* dice, int j, const int key[4])
{
    for (int d = 0; d < 4; d++) {
        bool seen = false;
        for (int e = 0; e < d; e++)
            seen = seen || key[e] == key[d];
        if (seen)
            continue;
        dice[j - 1] = d;
        explore(x, dice, j);
    }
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
        read_bombardment(out);
    } else {
        int dice[PREVIEW_BATTLES];
        for (int die = 0; die < 4; die++) {
            for (int& d : dice)
                d = die;
            run(bvf, r, c, dice);
            read_assault(bvf, die, attacker, out);
        }
        // The rows of a later battle were played with the earlier battles drawing its die;
        // they are played again with every way the earlier ones can go.
        if (out->nbattle > 1) {
            Explore x{bvf, r, c, out, 4};
            int key[4];
            for (int d = 0; d < 4; d++)
                key[d] = out->battle[0].outcome[d] == PVW_DESTROYED ? -1
                                                                    : out->battle[0].rec[d].rethex;
            descend(&x, dice, 1, key);
        }
        if (out->nbattle == 0)
            out->kind = 0;
    }
    debuglog_on = trace;
    rnd_set_state(state);
    return out->kind;
}
