// Ordering of the opponent's candidate records and items. The sorts keep the list order
// among equal keys, so a seeded game always makes the same choices. Records are large
// (a path per item), so the keys are sorted as indices and only the used part of each
// record is moved.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "rules/lists.h"

// Copies the header and the used items of a record.
inline void co_copy_rec(col* dst, const col* src)
{
    std::memcpy(dst, src, offsetof(col, item));
    int n = src->dmax < 0 ? 0 : src->dmax > COL_MAX ? COL_MAX : src->dmax;
    std::memcpy(dst->item, src->item, sizeof(col_item) * size_t(n));
    dst->dmax = src->dmax;
}

template <typename Less>
void co_sort_items(col* rec, Less less)
{
    int n = rec->dmax < 0 ? 0 : rec->dmax > COL_MAX ? COL_MAX : rec->dmax;
    int idx[COL_MAX];
    for (int i = 0; i < n; i++)
        idx[i] = i;
    std::stable_sort(idx, idx + n, [&](int a, int b) { return less(rec->item[a], rec->item[b]); });
    static col_item tmp[COL_MAX];
    for (int i = 0; i < n; i++)
        tmp[i] = rec->item[idx[i]];
    std::memcpy(rec->item, tmp, sizeof(col_item) * size_t(n));
}

template <typename Less>
void co_sort_recs(com* cm, Less less)
{
    int n = cm->dmax < 0 ? 0 : cm->dmax > COM_MAX ? COM_MAX : cm->dmax;
    int idx[COM_MAX];
    bool sorted = true;
    for (int i = 0; i < n; i++)
        idx[i] = i;
    std::stable_sort(idx, idx + n, [&](int a, int b) { return less(cm->rec[a], cm->rec[b]); });
    for (int i = 0; i < n; i++)
        sorted = sorted && idx[i] == i;
    if (sorted)
        return;
    static com tmp;
    for (int i = 0; i < n; i++)
        co_copy_rec(&tmp.rec[i], &cm->rec[idx[i]]);
    for (int i = 0; i < n; i++)
        co_copy_rec(&cm->rec[i], &tmp.rec[i]);
}
