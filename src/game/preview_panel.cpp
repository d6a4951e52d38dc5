// The attack preview drawn with the summary panel.
#include "game/preview_panel.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/eord_map.h"
#include "game/eord_mouse.h"
#include "game/grid.h"
#include "game/init.h"
#include "game/phase.h"
#include "game/summary.h"
#include "rules/preview.h"
#include "state/bvf.h"

namespace {

constexpr int ARIAL_14 = FONT_ARIAL + 10;
constexpr int LINE_H = 16;

// Whether a preview covers part of the map view.
bool shown = false;

// The separate declaration carries the format attribute, which GCC does not take after the
// parameter list of a definition; with it the compiler checks each call's arguments against its
// format.
void add(PreviewText* t, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void add(PreviewText* t, const char* fmt, ...)
{
    // Once PREVIEW_LINES lines are in use, further ones are dropped without a message.
    if (t->n >= PREVIEW_LINES)
        return;
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(t->line[t->n++], PREVIEW_LINE_LEN, fmt, ap);
    va_end(ap);
}

// "Sov Foot Inf (#3)": the longest name is "Sov Information Sign".
void unit_words(char side, int type, int id, char* out, size_t size)
{
    char name[32];
    eord_unit_name(side, type, name);
    snprintf(out, size, "%.31s (#%d)", name, id);
}

// Each of the four die values counts for 25%. The outcomes index n, so they must be PVW_ values;
// destroyed, retreats, retreats, holds gives 25%, 50% and 25%.
void chance_line(PreviewText* t, const int32_t outcome[4])
{
    int n[3] = {0, 0, 0};
    for (int d = 0; d < 4; d++)
        n[outcome[d]]++;
    add(t, "Defender destroyed %d%%, retreats %d%%, holds %d%%", n[PVW_DESTROYED] * 25,
        n[PVW_RETREATS] * 25, n[PVW_HOLDS] * 25);
}

// Adds six lines: a heading, four die rows and the chances. Seven battles and the attacker's
// closing line thus take 7 * 6 + 1 = 43 of the 48 lines.
void battle_lines(const AtkPreview* pv, const PreviewBattle& b, bool single, PreviewText* t)
{
    char who[64], w1[16], w2[16];
    unit_words(b.side, b.type, b.id, who, sizeof who);
    // The heading takes the table and both factors from die 0's record alone; the rows read the
    // losses and the retreat from each die's own.
    const CombatRec& cr = b.rec[0];
    atk_table_string(cr.shift, w1, w2);
    // A later battle's rows take the earlier battles drawing the same die; said when the
    // earlier battles can change them, or were not all tried.
    const char* note = b.depends    ? " - changes with the earlier battles"
                       : !b.checked ? " - if the earlier battles draw the same"
                                    : "";
    add(t, "Assault on %s: (Table %d) %s %s, %d against %d%s", who, cr.shift, w1, w2, cr.atkfac,
        cr.deffac, note);
    for (int d = 0; d < 4; d++) {
        const CombatRec& r = b.rec[d];
        char atk[48];
        // The attacker's losses belong to the whole attack, so they fit in a row only when there
        // is one battle; otherwise sum_preview_text gives them at the end.
        if (single)
            snprintf(atk, sizeof atk, "attacker -%d Str -%d Eff%s", pv->atkstr[d], pv->atkeff[d],
                     pv->atk_destroyed[d] ? " (destroyed)" : "");
        else
            snprintf(atk, sizeof atk, "attacker (after the battles)");
        const char* fate = b.outcome[d] == PVW_DESTROYED               ? ", destroyed"
                           : b.outcome[d] == PVW_HOLDS && r.rethex > 0 ? ", but no way back"
                                                                       : "";
        add(t, "Die %d: %s, defender -%d Str -%d Eff, retreat %d%s", d, atk, r.defstr, r.defeff,
            r.rethex, fate);
    }
    chance_line(t, b.outcome);
}

}  // namespace

void sum_preview_text(Window*, const AtkPreview* pv, PreviewText* t)
{
    t->n = 0;
    if (pv->kind == 2) {
        const CombatRec& cr = pv->bomb;
        add(t, "Bombardment: %d against %d, no die", cr.atkfac, cr.deffac);
        add(t, "Defender -%d Str -%d Eff%s", cr.defstr, cr.defeff,
            pv->bomb_outcome == PVW_DESTROYED ? ", destroyed" : "");
        // A bombardment has no die, so its one outcome is entered four times and chance_line shows
        // it as 4 * 25 = 100%.
        const int32_t outcome[4] = {pv->bomb_outcome, pv->bomb_outcome, pv->bomb_outcome,
                                    pv->bomb_outcome};
        chance_line(t, outcome);
        return;
    }
    if (pv->kind != 1)
        return;
    const bool single = pv->nbattle == 1;
    for (int k = 0; k < pv->nbattle; k++)
        battle_lines(pv, pv->battle[k], single, t);
    if (!single) {
        bool same = true;
        // Die 0 is the measure: when the other three lose the same, its figures and its destroyed
        // flag speak for all four.
        for (int d = 1; d < 4; d++)
            same = same && pv->atkstr[d] == pv->atkstr[0] && pv->atkeff[d] == pv->atkeff[0];
        if (same)
            add(t, "The attacker loses %d Str %d Eff after the battles%s", pv->atkstr[0],
                pv->atkeff[0], pv->atk_destroyed[0] ? ", destroyed" : "");
        else
            add(t, "The attacker loses after the battles: -%d/-%d, -%d/-%d, -%d/-%d, -%d/-%d",
                pv->atkstr[0], pv->atkeff[0], pv->atkstr[1], pv->atkeff[1], pv->atkstr[2],
                pv->atkeff[2], pv->atkstr[3], pv->atkeff[3]);
    }
}

void sum_preview_off(Window* w, Graphics* g)
{
    // Redrawing the map is what erases the box, so the flag spares that work when no box is up.
    if (!shown)
        return;
    shown = false;
    eord_draw_map(w, g);
}

void sum_preview(Window* w, Graphics* g, int r, int c, int py)
{
    BVF* bvf = bvf_of(w);
    const GameData& gd = bvf->g;
    int br = -1, bc = -1;
    // (-1, -1) stands for no cell; it is not passed to eord_cursor_code and ends by taking the
    // preview off.
    const int code = r == -1 && c == -1 ? CUR_NOACTION : eord_cursor_code(w, r, c);
    const bool person = !gd.gameover && gd.compside != COMP_BOTH && gd.compside != gd.curside;
    if ((code != CUR_ASSAULT && code != CUR_BOMB) || !person) {
        sum_preview_off(w, g);
        return;
    }
    eord_grid_to_brd(w, r, c, &br, &bc);
    // Static storage keeps these off the stack, the text alone having 48 * 120 = 5760 bytes of
    // lines.
    static AtkPreview pv;
    static PreviewText text;
    atk_preview(bvf, br, bc, &pv);
    sum_preview_text(w, &pv, &text);
    // The old box goes even when a new one follows, as the new one may be shorter or at the other
    // end of the view and would leave parts of it standing.
    sum_preview_off(w, g);
    if (text.n == 0)
        return;

    const GRID* grid = eord_grid(bvf);
    const int h = text.n * LINE_H + 8;
    const int foot = grid->orgy + grid->leny - h;
    // A box of six lines is 6 * 16 + 8 = 104 high. From 10 pixels above its top downwards the
    // pointer sends it to the head of the view, so that it does not cover the hex pointed at.
    const int y = py >= foot - 10 ? grid->orgy : foot;
    const Rect box = make_rect(grid->orgx, y, 600, h);
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_line_width(g, 2);
    gfx_draw_rect(g, box);
    // The summary panel's light grey, its heads dark blue (8.3:1) and its rows black.
    gfx_set_color(g, make_rgb(200, 200, 200));
    gfx_fill_rect(g, make_rect(box.x + 2, box.y + 2, box.width - 4, box.height - 4));
    gfx_set_font(g, bvf->fonts[ARIAL_14]);
    for (int i = 0; i < text.n; i++) {
        // Rows are told from heads by their text, so a change to the "Die " wording in
        // battle_lines also changes the colours. The chance lines count as heads.
        const bool head = std::strncmp(text.line[i], "Die ", 4) != 0;
        gfx_set_color(g, head ? make_rgb(0, 0, 160) : make_rgb(0, 0, 0));
        gfx_draw_text(g, make_rect(box.x + 8, box.y + 4 + i * LINE_H, box.width - 16, LINE_H),
                      TEXT_LEFT, text.line[i], int(std::strlen(text.line[i])));
    }
    gfx_set_color(g, make_rgb(0, 0, 0));
    shown = true;
}
