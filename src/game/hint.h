// "Hint": the computer's own plan, at high intelligence, is asked what it would do next for
// the side on the move, without doing it. The summary panel tells the unit, the hex it
// would go to and the attack it would make; the map marks both.
#pragma once

#include <cstdint>

#include "toolkit/toolkit.h"

struct BVF;

constexpr int HINT_ENEMY_MAX = 6;  // the neighbours an assault can strike

struct Hint {
    int32_t found;    // 1 when the plan gives an order; 0 when it has none left
    int32_t id;       // the unit that acts
    int32_t fr, fc;   // where it stands
    int32_t tr, tc;   // where it would go: (fr, fc) when it acts where it stands
    int32_t attack;   // 0 none, ORDER_BOMBARD or ORDER_ASSAULT (rules/watch.h)
    int32_t er, ec;   // the unit it would bombard, or -1
    int32_t enemies;  // an assault: the enemies next to (tr, tc) it strikes
    int32_t enemy[HINT_ENEMY_MAX][2];
};

// The plan's next order for `curside`, run on a copy of the game with every order after the
// first move refused: no battle is fought, and the generator, which the plan's estimates
// draw from, is put back, so nothing of the game changes. 1 when the plan gives an order.
int hint_find(BVF* bvf, Hint* h);
// The "Hint" menu item and the hint key: finds the order, tells it and marks it.
void hint_show(Window* w);
// The hint's mark on board hex (r, c): MARK_FROM (the unit), MARK_GO (where it goes),
// MARK_ATTACK (game/marks.h), or -1.
int hint_mark(int r, int c);
// Takes the marks away (an order given, a new phase); 1 when there were any.
int hint_clear();
