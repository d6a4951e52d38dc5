// The victory check and its result.
#include "rules/victory.h"

#include <cstring>

#include "state/bvf.h"
#include "state/debuglog.h"

// Counts the objectives on the map to decide whether the game is over, and grades such counts into
// a result code from the three numbers alone, without needing the board.
int vic_result(int us, int sv, int tot)
{
    // A map without objectives can only end at its last turn, undecided.
    if (tot <= 0)
        return VIC_NO_CLEAR;
    // Integer division rounds down: 2 of 3 gives 66, just enough for a minor win, and 4 of 5 gives
    // 80, a victory.
    int usper = us * 100 / tot;
    int svper = sv * 100 / tot;
    if (usper >= 66)
        return us == tot ? VIC_US_TOTAL : usper >= 80 ? VIC_US_VICTORY : VIC_US_MINOR;
    if (svper >= 66)
        return sv == tot ? VIC_SOV_TOTAL : svper >= 80 ? VIC_SOV_VICTORY : VIC_SOV_MINOR;
    return VIC_NO_CLEAR;
}

int vic_check(BVF* bvf, int* us, int* sv, int* tot)
{
    GameData* g = &bvf->g;
    *us = *sv = *tot = 0;
    for (int r = 0; r < g->brd.dmax && r < MAX_ROWS; r++) {
        for (int c = 0; c < g->brd.omax && c < MAX_COLS; c++) {
            char o = g->brd.hex[r][c].obj;
            if (o == OBJ_NONE)
                continue;
            (*tot)++;
            if (o == SIDE_US)
                (*us)++;
            else if (o == SIDE_SOV)
                (*sv)++;
        }
    }
    int turn = g->scn.parms.turn;
    int end = g->scn.parms.end;
    DebugLog("chk_vic_hndlr:2: us=%d, sv=%d, tot=%d, turn=%d, end=%d\n", *us, *sv, *tot, turn, end);
    // Holding every objective on turn 2 does not end the game, on turn 3 it does. Without the *tot
    // > 0 test, a map with no objectives would end then too, as 0 equals 0.
    int ended = turn >= end || (*tot > 0 && turn >= 3 && (*us == *tot || *sv == *tot));
    TlogEntry e = tlog_entry(TL_VICTORY);
    e.r1 = int16_t(*us);
    e.c1 = int16_t(*sv);
    e.r2 = int16_t(*tot);
    e.c2 = int16_t(ended);
    tlog_add(&g->tlog, e);
    return ended;
}
