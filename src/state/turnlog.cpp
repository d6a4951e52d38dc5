/*
 * Records one side's order entry at a time: tlog_begin picks and clears the side's slot, and later
 * tlog_order and tlog_add calls append to it until the next tlog_begin.
 */
#include "state/turnlog.h"

#include <cstring>

int tlog_slot(char side) { return side == 'u' ? 0 : side == 's' ? 1 : -1; }

void tlog_begin(TurnLog* tl, char side, int turn)
{
    int i = tlog_slot(side);
    // An unknown side has slot -1 and so sets cur to 0, which turns the appending calls into
    // no-ops.
    tl->cur = int8_t(i + 1);
    if (i < 0)
        return;
    TlogSide& s = tl->s[i];
    s.side = side;
    s.turn = turn;
    // Resetting the counts is enough; old entries beyond them are overwritten later.
    s.n = 0;
    s.lost = 0;
    s.norders = 0;
}

void tlog_order(TurnLog* tl, const TlogOrder& o)
{
    if (tl->cur != 1 && tl->cur != 2)
        return;
    TlogSide& s = tl->s[tl->cur - 1];
    if (s.norders >= 0 && s.norders < TLOG_ORDERS)
        s.o[s.norders++] = o;
}

char tlog_side(const TurnLog* tl)
{
    return tl->cur == 1 || tl->cur == 2 ? tl->s[tl->cur - 1].side : 0;
}

void tlog_add(TurnLog* tl, const TlogEntry& e)
{
    if (tl->cur != 1 && tl->cur != 2)
        return;
    TlogSide& s = tl->s[tl->cur - 1];
    if (s.n < 0 || s.n >= TLOG_MAX) {
        s.lost++;
        return;
    }
    s.e[s.n++] = e;
}

TlogEntry tlog_entry(int kind)
{
    TlogEntry e;
    std::memset(&e, 0, sizeof e);
    e.kind = int8_t(kind);
    e.obj = '0';
    e.table = -1;
    e.die = -1;
    return e;
}
