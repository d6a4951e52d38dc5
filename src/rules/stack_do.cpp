// Carrying out a planned attack stack: from the last item back to the lead, so the
// sighting units move first, then the bombard units move and fire, and the lead moves
// and assaults last.
#include "rules/atk.h"
#include "rules/driver.h"
#include "rules/move.h"
#include "rules/stack.h"
#include "state/debuglog.h"

void stk_do(BVF* bvf, StkList* stk)
{
    DebugLog("stk_do: carrying out the stack\n");
    co_logcosal(stk);
    int fired = 0;
    int n = stk->dmax < 0 ? 0 : stk->dmax > STK_MAX ? STK_MAX : stk->dmax;
    for (int i = n - 1; i >= 0; i--) {
        cosai* it = &stk->item[i];
        if ((co_as_level ? co_as_level : co_level(bvf)) != AI_HIGH && it->order == 'f' &&
            fired >= 1) {
            DebugLog("stk_do: skipping bombard due to med intelligence\n");
            continue;
        }
        if (it->fr != it->tr || it->fc != it->tc) {
            // A move that cannot be made leaves the unit where it is; its order is not
            // given from a hex it never reached, nor by whoever stands there.
            if (!move_to_pos(bvf, it->fr, it->fc, it->tr, it->tc, &it->cl)) {
                DebugLog("stk_do: move of item %d refused, skipping its order\n", i);
                continue;
            }
        }
        if (it->order == 'f') {
            atk_chk_bombard(bvf, it->tr, it->tc, it->er, it->ec, 1);
            fired++;
        } else if (it->order == 'a') {
            attack_unit(bvf, it->tr, it->tc);
        }
    }
}
