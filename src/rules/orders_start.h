// The preparation at the start of a side's order entry, before its screen is built.
#pragma once

#include "state/bvf.h"

// For the side `side` ('u' or 's'), in this order: the hover memory becomes -2, `curside`
// becomes the side, the selection is cleared and the scroll positions take the view
// anchor (`scry` = `curr`, `scrx` = `curc`); the side's due reinforcements arrive; its
// units near a headquarters heal; every path mark is freed; `canfire` and `firing` are
// cleared and the side's units may act again (mode 'n'); `sgt` is recounted for the
// enemy's units; every unit of both sides gets barrage 0 and its movement allowance
// (`cmove` = `smove` = mmove * (6 - move_eff_pen(ef)) / 6). The victory check, the screen
// and the hand-over come after it.
void eord_prepare(BVF* bvf, char side);

// The same for the side whose order phase `st` is (3 US, 4 Soviet); in any other phase
// for `curside`.
void eord_prepare(BVF* bvf);
