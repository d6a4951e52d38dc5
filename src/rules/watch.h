// A watch over the orders the rules are about to carry out: a move, a bombardment or an
// assault is put to it first, and goes ahead only when it agrees. The game asks the
// computer's plan for advice this way, on a copy of the game, with no battle fought. A BVF
// without a watch carries out every order.
#pragma once

#include <cstdint>

struct BVF;

enum { ORDER_MOVE = 1, ORDER_BOMBARD = 2, ORDER_ASSAULT = 3 };

// The unit on (fr, fc) moves to (tr, tc), bombards the unit on (tr, tc), or assaults every
// enemy next to it (tr, tc its own hex).
struct Order {
    int32_t kind;
    int32_t fr, fc;
    int32_t tr, tc;
};

struct OrderWatch {
    // 1 lets the order go ahead, 0 refuses it (the order does nothing and fails).
    int (*order)(OrderWatch* watch, BVF* bvf, const Order& o);
};

// 1 when the order may go ahead: always without a watch.
int watch_order(BVF* bvf, int kind, int fr, int fc, int tr, int tc);
