/*
 * Forwards the rules' display and sound requests through optional function pointers, testing both
 * the record and the one pointer a call needs, so a Show that fills in just some of them is valid:
 * a request whose pointer is null returns at once and the caller carries on.
 */
#include "rules/show.h"

#include "state/bvf.h"

void show_map(BVF* bvf)
{
    if (bvf->show && bvf->show->map)
        bvf->show->map(bvf);
}

void show_frame(BVF* bvf, int ms)
{
    if (bvf->show && bvf->show->frame)
        bvf->show->frame(bvf, ms);
}

void show_screen(BVF* bvf)
{
    if (bvf->show && bvf->show->screen)
        bvf->show->screen(bvf);
}

void show_hold(BVF* bvf, int ms)
{
    if (bvf->show && bvf->show->hold)
        bvf->show->hold(bvf, ms);
}

void show_sound(BVF* bvf, const char* name)
{
    if (bvf->show && bvf->show->sound)
        bvf->show->sound(bvf, name);
}

void show_sound_stop(BVF* bvf)
{
    if (bvf->show && bvf->show->sound_stop)
        bvf->show->sound_stop(bvf);
}

void show_battle(BVF* bvf, int table, const CombatRec* cr)
{
    if (bvf->show && bvf->show->battle)
        bvf->show->battle(bvf, table, cr);
}

void show_results(BVF* bvf, const CombatRec* cr, int mode)
{
    if (bvf->show && bvf->show->results)
        bvf->show->results(bvf, cr, mode);
}
