// Putting an order to the BVF's watch.
#include "rules/watch.h"

#include "state/bvf.h"

int watch_order(BVF* bvf, int kind, int fr, int fc, int tr, int tc)
{
    if (!bvf->watch || !bvf->watch->order)
        return 1;
    return bvf->watch->order(bvf->watch, bvf, Order{kind, fr, fc, tr, tc});
}
