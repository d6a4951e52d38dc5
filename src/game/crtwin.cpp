// The combat results window and its pages.
#include "game/crtwin.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/eord.h"
#include "game/frames.h"
#include "game/grid.h"
#include "game/init.h"
#include "game/menus.h"
#include "game/summary.h"
#include "state/debuglog.h"

namespace {

// A light green, so that the black text and the dark red headings stand at least 4.5:1
// against it (9.2:1 and 4.8:1).
const Colour GREEN = make_rgb(110, 190, 110);
const Colour DARK_RED = make_rgb(128, 0, 0);
const Colour BLACK = make_rgb(0, 0, 0);

// Each callback gets its record back from the window's data pointer, which crt_open sets straight
// after making the window.
CRTF* crtf_of(Window* w) { return static_cast<CRTF*>(window_get_data(w)); }

enum { LARGE = 48, MEDIUM = 32, SMALL = 24 };

// Font and colour stay set in g afterwards. crt_dsp_row draws with whatever was set last, so the
// order of calls in a page matters.
void text(Graphics* g, CRTF* cf, int size, Colour colour, Rect r, int flags, const char* s)
{
    gfx_set_font(g, init_font(cf->bvf, FONT_ARIAL, size));
    gfx_set_color(g, colour);
    gfx_draw_text(g, r, flags, s, int(std::strlen(s)));
}

void centred(Graphics* g, CRTF* cf, int size, Colour colour, int x, int y, int wid, int hgt,
             const char* s)
{
    text(g, cf, size, colour, make_rect(x, y, wid, hgt), TEXT_CENTRE, s);
}

// A small left-aligned line of the loss columns.
void loss_line(Graphics* g, CRTF* cf, int x, int y, int wid, const char* fmt, int value)
{
    // fmt must hold exactly one %d; a line longer than 47 characters is cut.
    char line[48];
    std::snprintf(line, sizeof line, fmt, value);
    text(g, cf, SMALL, BLACK, make_rect(x, y, wid, 24), TEXT_LEFT, line);
}

// One shift value picks both the table's two-part name and its printed number. The name buffer has
// room for two 31-character parts and the space between them.
void table_name(Graphics* g, CRTF* cf, int shift)
{
    char first[32], second[32], name[72], tab[32];
    atk_table_string(shift, first, second);
    std::snprintf(name, sizeof name, "%s %s", first, second);
    centred(g, cf, LARGE, DARK_RED, 0, 170, 500, 48, name);
    std::snprintf(tab, sizeof tab, "(Table %d)", shift);
    centred(g, cf, SMALL, BLACK, 0, 228, 500, 24, tab);
}

// The defender's losses from y on, one line each; "Nothing" when there are none.
void defender_column(Graphics* g, CRTF* cf, int y, bool with_retreat)
{
    const CombatRec& cr = cf->cr;
    const struct {
        const char* fmt;
        int value;
    } lines[] = {{"%d strength", cr.defstr},
                 {"%d efficiency", cr.defeff},
                 {"%d points defense", cr.defpts},
                 {"%d hex retreat", with_retreat ? cr.rethex : 0}};
    // The row advances only for lines that are written, so zero losses leave no gap. With 0
    // strength, 12 efficiency, 0 points and a retreat of 2, the efficiency stands at y and the
    // retreat at y + 24.
    int written = 0;
    for (const auto& l : lines) {
        if (l.value > 0) {
            loss_line(g, cf, 300, y + 24 * written, 450, l.fmt, l.value);
            written++;
        }
    }
    if (written == 0)
        text(g, cf, SMALL, BLACK, make_rect(300, y, 450, 24), TEXT_LEFT, "Nothing");
}

// The attacker's losses from (x, y): "Wait" stands in for a strength loss still to come
// (the battles of a multi-unit assault carry none: those come at the end).
void attacker_column(Graphics* g, CRTF* cf, int x, int y)
{
    const CombatRec& cr = cf->cr;
    if (cr.atkstr >= 1)
        loss_line(g, cf, x, y, 250, "%d strength", cr.atkstr);
    else
        text(g, cf, SMALL, BLACK, make_rect(x, y, 250, 24), TEXT_LEFT, "Wait");
    // The efficiency loss keeps the second row in either case, because the first row is taken by
    // the strength loss or by "Wait".
    if (cr.atkeff > 0)
        loss_line(g, cf, x, y + 24, 250, "%d efficiency", cr.atkeff);
}

void number(Graphics* g, CRTF* cf, int size, Rect r, int value)
{
    char s[16];
    std::snprintf(s, sizeof s, "%d", value);
    text(g, cf, size, BLACK, r, TEXT_CENTRE, s);
}

// The battle's first line, "US Tank (#3) against Sov Foot Inf (#7) at hex 5,6": the
// two units and the defender's hex. 0 for a record without its units (the final page).
int battle_line(CRTF* cf, char* line, size_t size)
{
    const CombatRec& cr = cf->cr;
    if (!cr.a_unit || !cr.d_unit)
        return 0;
    char a[64], d[64];
    eord_unit_name(cr.a_unit->side, cr.a_unit->type, a);
    eord_unit_name(cr.d_unit->side, cr.d_unit->type, d);
    int r, c;
    // r and c are read only when eord_unit_hex has found the defender; otherwise the line is
    // written without a hex.
    if (eord_unit_hex(cf->bvf, cr.d_unit->id, &r, &c))
        std::snprintf(line, size, "%s (#%d) against %s (#%d) at hex %d,%d", a, cr.a_unit->id, d,
                      cr.d_unit->id, r, c);
    else
        std::snprintf(line, size, "%s (#%d) against %s (#%d)", a, cr.a_unit->id, d, cr.d_unit->id);
    return 1;
}

// The title of a page, below the battle's line when the record names its units.
void title(Graphics* g, CRTF* cf, const char* name)
{
    char line[160];
    // Without a battle line the page name stands alone at y 15. With one it moves down to 26 and
    // ends at 58, just above the column headings that crt_dsp_sum puts at 60.
    if (!battle_line(cf, line, sizeof line)) {
        centred(g, cf, MEDIUM, DARK_RED, 0, 15, 500, 32, name);
        return;
    }
    // This line bypasses text() because its font is chosen for the line's own content and not from
    // the three fixed sizes.
    gfx_set_font(g, eord_fit_font(cf->bvf, line, 490, 18));
    gfx_set_color(g, BLACK);
    gfx_draw_text(g, make_rect(0, 5, 500, 20), TEXT_CENTRE, line, int(std::strlen(line)));
    centred(g, cf, MEDIUM, DARK_RED, 0, 26, 500, 32, name);
}

// Takes the pointer by reference so that the record's own field becomes null. A repeated call then
// does nothing, and crt_key can tell that the OK button is gone.
void delete_control(Control*& c)
{
    if (c) {
        control_delete(c);
        c = nullptr;
    }
}

}  // namespace

// Sets neither font nor colour: the caller must have done so. The value columns start at x 250 and
// 360, in line with the headings that crt_fac_det draws.
void crt_dsp_row(Graphics* g, const char* label, int height, int y, int aval, int dval)
{
    char a[16], d[16];
    std::snprintf(a, sizeof a, "%d", aval);
    std::snprintf(d, sizeof d, "%d", dval);
    gfx_draw_text(g, make_rect(5, y, 240, height), TEXT_LEFT, label, int(std::strlen(label)));
    gfx_draw_text(g, make_rect(250, y, 100, height), TEXT_CENTRE, a, int(std::strlen(a)));
    gfx_draw_text(g, make_rect(360, y, 100, height), TEXT_CENTRE, d, int(std::strlen(d)));
}

// The page is split at x 250, attacker on the left and defender on the right, with the name of the
// combat table across both halves between the factors and the losses.
void crt_dsp_sum(Window* w, Graphics* g)
{
    CRTF* cf = crtf_of(w);
    const CombatRec& cr = cf->cr;
    title(g, cf, "Combat Results");
    centred(g, cf, MEDIUM, BLACK, 0, 60, 250, 32, "Attacker");
    centred(g, cf, MEDIUM, BLACK, 250, 60, 250, 32, "Defender");
    number(g, cf, LARGE, make_rect(0, 90, 250, 48), cr.atkfac);
    number(g, cf, LARGE, make_rect(250, 90, 250, 48), cr.deffac);
    table_name(g, cf, cr.shift);
    centred(g, cf, MEDIUM, BLACK, 0, 308, 250, 32, "Attacker Loses");
    centred(g, cf, MEDIUM, BLACK, 250, 308, 250, 32, "Defender Loses");
    attacker_column(g, cf, 50, 356);
    defender_column(g, cf, 356, true);
}

void crt_dsp_bombard(Window* w, Graphics* g)
{
    CRTF* cf = crtf_of(w);
    title(g, cf, "Bombardment Results");
    centred(g, cf, MEDIUM, BLACK, 0, 242, 250, 32, "Attacker Loses");
    centred(g, cf, MEDIUM, BLACK, 250, 242, 250, 32, "Defender Loses");
    // The false keeps a retreat out of the list, even if the record holds one.
    defender_column(g, cf, 290, false);
}

// Goes without title(), since this page sums up a whole assault and not one pair of units. Only
// attacker losses are listed, under a heading centred over the full width.
void crt_dsp_fin(Window* w, Graphics* g)
{
    CRTF* cf = crtf_of(w);
    const CombatRec& cr = cf->cr;
    centred(g, cf, MEDIUM, DARK_RED, 0, 15, 500, 32, "Attacker Results");
    centred(g, cf, SMALL, BLACK, 0, 80, 500, 24, "In a multi-unit battle, attacker losses");
    centred(g, cf, SMALL, BLACK, 0, 104, 500, 24, "are based on the worst combat table.");
    table_name(g, cf, cr.shift);
    centred(g, cf, MEDIUM, BLACK, 0, 308, 500, 32, "Attacker Loses");
    attacker_column(g, cf, 180, 348);
}

// Rows are 24 pixels apart: the eight modifiers run from y 75 to 243, the underscores take the
// slot at 267 and the total stands at 291. The total is read from the record and not added up from
// the rows, so a modifier added here does not change it.
void crt_fac_det(Window* w, Graphics* g)
{
    CRTF* cf = crtf_of(w);
    const CombatRec& cr = cf->cr;
    centred(g, cf, MEDIUM, DARK_RED, 0, 15, 500, 32, "Combat Factor Details");
    centred(g, cf, SMALL, BLACK, 250, 50, 100, 24, "Attacker");
    centred(g, cf, SMALL, BLACK, 360, 50, 100, 24, "Defender");
    gfx_set_font(g, init_font(cf->bvf, FONT_ARIAL, SMALL));
    gfx_set_color(g, BLACK);
    crt_dsp_row(g, "Strength Bonus", 24, 75, cr.aspbonus, cr.dspbonus);
    crt_dsp_row(g, "Efficiency Bonus", 24, 99, cr.aefbonus, cr.defbonus);
    crt_dsp_row(g, "Artillery Support", 24, 123, cr.a_asupt, cr.d_asupt);
    crt_dsp_row(g, "Non-artillery Support", 24, 147, cr.a_nsupt, cr.d_nsupt);
    crt_dsp_row(g, "HQ Proximity", 24, 171, cr.ahqmod, cr.dhqmod);
    crt_dsp_row(g, "Sighting", 24, 195, cr.asight, cr.dsight);
    // The attacker's side of this row is a fixed 0; the record's barrage value is the defender's.
    crt_dsp_row(g, "Barrage", 24, 219, 0, cr.dbarrage);
    crt_dsp_row(g, "Type & Terrain Bonus", 24, 243, cr.atvtshift, cr.dtershift);
    const char* rule = "_______";
    gfx_draw_text(g, make_rect(250, 267, 100, 24), TEXT_CENTRE, rule, int(std::strlen(rule)));
    gfx_draw_text(g, make_rect(360, 267, 100, 24), TEXT_CENTRE, rule, int(std::strlen(rule)));
    crt_dsp_row(g, "Final Combat factor", 24, 291, cr.atkfac, cr.deffac);
}

// Picks one page per redraw. Mode 2 is tested first, then the details flag, then the bombardment.
// The first and last of these have no Details button, so detflg stays 0 for them.
void crt_draw_s(Window* w, Graphics* g)
{
    CRTF* cf = crtf_of(w);
    if (!cf)
        return;
    gfx_set_color(g, GREEN);
    // cf->r is in screen coordinates, so only its size is used here. Filling the whole client area
    // wipes the previous page when Details switches over.
    gfx_fill_rect(g, make_rect(0, 0, cf->r.width, cf->r.height));
    if (cf->mode == 2)
        crt_dsp_fin(w, g);
    else if (cf->detflg == 1)
        crt_fac_det(w, g);
    else if (cf->cr.bombard == 1)
        crt_dsp_bombard(w, g);
    else
        crt_dsp_sum(w, g);
    gfx_set_color(g, BLACK);
}

// Hiding the window is what ends the loop in crt_create. The window and its record live on until
// crt_close, because that loop still asks whether the window is shown.
void crt_ok(Control* c)
{
    // The window must be fetched before the deletions below, since c can be the OK button that
    // they delete.
    Window* w = control_window(c);
    CRTF* cf = crtf_of(w);
    delete_control(cf->details);
    delete_control(cf->resoff);
    delete_control(cf->ok);
    window_hide(w);
}

void crt_details(Control* c)
{
    Window* w = control_window(c);
    CRTF* cf = crtf_of(w);
    cf->detflg = !cf->detflg;
    // The button names the page it leads to.
    control_set_text(c, cf->detflg ? "Summary" : "Details");
    window_redraw(w);
}

// Turns the results off through the menus, but leaves this window open until OK; only the button
// disappears.
void crt_res_off(Control* c)
{
    Window* w = control_window(c);
    CRTF* cf = crtf_of(w);
    menus_hide_combat_results();
    if (cf->resoff) {
        // The field is cleared before the control is deleted, so that crt_ok does not delete the
        // same button again.
        cf->resoff = nullptr;
        control_delete(c);
        window_redraw(w);
    }
}

// The window stands in the middle of the screen, unless that would hide the battle it
// tells of: with the defender's hex in the map view it stands beside it, on the other
// half of the screen, so that the battle's framed hexes stay in sight.
static Rect crt_place(Window* main, App* app, const CombatRec* cr)
{
    const int sw = app_screen_width(app), sh = app_screen_height(app);
    // On a 1280 by 800 screen the centred window stands at 390,125. Only x changes below; the
    // window stays centred vertically.
    Rect r = make_rect((sw - CRT_WIDTH) / 2, (sh - CRT_HEIGHT) / 2, CRT_WIDTH, CRT_HEIGHT);
    BVF* bvf = bvf_of(main);
    int br, bc;
    if (!cr->d_unit || !eord_unit_hex(bvf, cr->d_unit->id, &br, &bc))
        return r;
    const GRID* grid = eord_grid(bvf);
    // Turns the board hex into a cell of the view's grid: the hex at curr, curc falls on the
    // anchor cell, and one two rows further down falls two cells below it.
    const int gr = br - bvf->g.curr + EORD_ANCHOR_ROW, gc = bc - bvf->g.curc + EORD_ANCHOR_COL;
    // The range tests must come before the cell is read, as a battle outside the view gives
    // indices beyond the grid. The window then stays in the middle.
    if (gr < 0 || gc < 0 || gr >= grid->nrow || gc >= grid->ncol || !grid->cell[gr][gc].visible)
        return r;
    // Cell positions count from the main window, so its screen position is added before comparing
    // with the screen's middle. At a width of 1280, a hex at x 700 puts the results at 8 and a hex
    // at x 300 puts them at 772.
    const int x = window_get_rect(main).x + grid->cell[gr][gc].x;
    r.x = x >= sw / 2 ? 8 : sw - CRT_WIDTH - 8;
    return r;
}

// Enter and Escape press OK, so that a game played from the keyboard goes on.
static int crt_key(Window* w, int key, int mods)
{
    CRTF* cf = static_cast<CRTF*>(window_get_data(w));
    // A key pressed with a modifier, or after OK has removed its button, is reported as not
    // handled.
    if (mods != 0 || (key != KEY_ENTER && key != KEY_ESCAPE) || !cf || !cf->ok)
        return 0;
    crt_ok(cf->ok);
    return 1;
}

CRTF* crt_open(Window* main, App* app, const CombatRec* cr, int mode)
{
    // The zeroed memory matters: a page without a Details button keeps a null pointer there, which
    // delete_control skips.
    CRTF* cf = static_cast<CRTF*>(app_zalloc(sizeof(CRTF)));
    DebugLog("crt_create:1: crt= 0x%lx, CRT_WIDTH=%d, CRT_HEIGHT=%d\n",
             (unsigned long)(uintptr_t)cf, CRT_WIDTH, CRT_HEIGHT);
    if (!cf)
        app_error_box(app, "Unable to allocate CRTF!");
    cf->app = app;
    cf->bvf = bvf_of(main);
    cf->r = crt_place(main, app, cr);
    cf->mode = mode;
    // The record is copied, so the caller's own may change or go away while the window is open.
    cf->cr = *cr;
    cf->detflg = 0;

    Window* w = window_new(app, cf->r, "Combat Results", 0);
    cf->w = w;
    window_set_color(w, GREEN);
    window_set_data(w, cf);
    window_on_redraw(w, crt_draw_s);
    // The buttons start at y 480. Four defender rows from 356 end at 452, so one more row would
    // still fit above them, but not two.
    const int y = CRT_HEIGHT - 70;
    cf->ok = button_new(w, make_rect(CRT_WIDTH - 70, y, 50, 25), "OK", crt_ok);
    // Bombardments and the final losses have no factor details to show.
    if (mode != 2 && cr->bombard != 1)
        cf->details = button_new(w, make_rect(10, y, 100, 25), "Details", crt_details);
    cf->resoff = button_new(w, make_rect(230, y, 100, 25), "Results Off", crt_res_off);
    window_on_key_press(w, crt_key);
    return cf;
}

// The window goes first because its data pointer refers to the record. cf must not be used after
// this call.
void crt_close(CRTF* cf)
{
    window_delete(cf->w);
    app_free(cf);
}

void crt_create(Window* main, App* app, const CombatRec* cr, int mode)
{
    CRTF* cf = crt_open(main, app, cr, mode);
    Window* w = cf->w;
    window_show(w);
    // The main window takes no input while the nested loop runs, so no orders can be given behind
    // the results.
    window_enable(main, 0);
    window_set_topmost(w);
    // Ends when crt_ok hides the window, or when app_do_event returns 0. The clean-up below runs
    // in both cases.
    while (window_is_shown(w)) {
        if (!app_do_event(app))
            break;
    }
    window_enable(main, 1);
    window_activate(main);
    crt_close(cf);
}
