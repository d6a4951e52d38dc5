// The state dump of the script driver: st, turn, sides, flags, view, board, every hex,
// every unit and every reinforcement group.
#include "game/dump.h"

#include "game/sign.h"
#include "rules/victory.h"
#include "state/bvf.h"

// A character code that is the zero character is written as '-'.
static char ch(char c) { return c == '\0' ? '-' : c; }

// Counts are printed as stored, but the loops use clamped copies, so a bad count shows in the dump
// without reading outside the arrays.
void dump_write(BVF* bvf, FILE* f)
{
    GameData* g = &bvf->g;
    const Parms* p = &g->scn.parms;
    const Board* b = &g->brd;
    int rows = b->dmax < 0 ? 0 : b->dmax > MAX_ROWS ? MAX_ROWS : b->dmax;
    int cols = b->omax < 0 ? 0 : b->omax > MAX_COLS ? MAX_COLS : b->omax;
    std::fprintf(f, "st %d\n", bvf->st);
    std::fprintf(f, "turn %d %d\n", p->turn, p->end);
    std::fprintf(f, "side %c %c %c\n", ch(g->curside), ch(g->compside), ch(p->ai));
    std::fprintf(f, "flags %d %d %d %d\n", g->gameover, g->save_flg, bvf->vicmode, bvf->lastsign);
    std::fprintf(f, "view %d %d %d %d\n", g->curr, g->curc, g->selr, g->selc);
    std::fprintf(f, "board %d %d %d\n", b->dmax, b->omax, p->baseter);
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            const BoardHex* h = &b->hex[r][c];
            // A hex without a path record gets -1 as its movement cost.
            std::fprintf(f, "hex %d %d %d %d %d %c %d %d %d %d\n", r, c, h->terrain, h->rd, h->unid,
                         ch(h->obj), h->sgt, h->infl, h->canfire, h->path ? h->path->mvcost : -1);
        }
    }
    int nun = g->unl.dmax < 0 ? 0 : g->unl.dmax > MAX_UN ? MAX_UN : g->unl.dmax;
    for (int i = 0; i < nun; i++) {
        const Unit* u = &g->unl.u[i];
        // Units do not carry their position here, so the board is searched for the id. The first
        // match row by row counts, and a unit that stands on no hex keeps -1 -1.
        int ur = -1, uc = -1;
        // The id test keeps an entry with id 0 or below from matching a hex; ur ends the outer
        // loop once the inner one has found the unit.
        for (int r = 0; r < rows && ur < 0 && u->id > 0; r++)
            for (int c = 0; c < cols; c++)
                if (b->hex[r][c].unid == u->id) {
                    ur = r;
                    uc = c;
                    break;
                }
        std::fprintf(f, "unit %d %c %d %d %d %d %d %d %d %d %d %d %c %d\n", u->id, ch(u->side),
                     u->type, ur, uc, u->sp, u->ef, u->cmove, u->smove, u->mmove, u->barrage,
                     u->facing, ch(u->mode), u->range);
    }
    const RGroupList* rl = &g->scn.reinl;
    int ng = rl->dmax < 0 ? 0 : rl->dmax > MAX_RGROUP ? MAX_RGROUP : rl->dmax;
    for (int i = 0; i < ng; i++) {
        const RGroup* gr = &rl->g[i];
        // The last number is the count of units in the group; the units themselves are not listed.
        std::fprintf(f, "rein %c %d %d %d %d %d %d\n", ch(gr->side), gr->startturn, gr->endturn,
                     gr->probarriv, gr->down, gr->over, gr->sunl.dmax);
    }
}

int dump_state(App* app, const char* file)
{
    if (!globvf)
        return -1;
    FILE* f = std::fopen(file, "w");
    if (!f)
        return -1;
    dump_write(globvf, f);
    // Buffered text may reach the disk only on closing, so a failed fclose counts as a failed
    // dump.
    return std::fclose(f) == 0 ? 0 : -1;
}
