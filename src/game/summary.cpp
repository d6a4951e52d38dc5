// Hex and unit summaries: the two lines under the order entry map that describe the hex
// under the pointer, made only when the pointer reaches another cell.
#include "game/summary.h"

#include <cstdio>
#include <cstring>

#include "game/grid.h"
#include "game/init.h"
#include "state/bvf.h"
#include "state/debuglog.h"

namespace {

constexpr int ARIAL_18 = SUM_FONT;
constexpr int PANEL_Y = 665;
constexpr int PANEL_W = 600;
constexpr int PANEL_H = 45;

// Indexed directly by terrain code, so the order must match the TER_ constants and TER_FARM must
// be the last entry.
const char* const terrain_names[] = {"Clear",  "City",      "Water",    "Desert",
                                     "Forest", "Mountain",  "Village",  "Swamp",
                                     "Hill",   "Oil field", "Airfield", "Farm"};

}  // namespace

const char* ter_name(int terrain)
{
    if (terrain < 0 || terrain > TER_FARM)
        return "Unknown";
    return terrain_names[terrain];
}

// Writes without a size check, so line needs at least 21 bytes: 20 characters and the terminator.
// A side other than SIDE_US reads as "Sov".
void eord_unit_name(char side, int type, char* line)
{
    const bool us = side == SIDE_US;
    const char* word;
    switch (type) {
    case UT_TANK: word = " Tank"; break;
    case UT_APC: word = us ? " APC" : " BMP"; break;
    case UT_HQ: word = " HQ"; break;
    case UT_ARTILLERY: word = " Artillery"; break;
    case UT_GARRISON: word = " Garrison"; break;
    case UT_FOOTINF: word = " Foot Inf"; break;
    case UT_PARA: word = " Paratroopers"; break;
    case UT_SIGN: word = " Information Sign"; break;
    default: word = " Unkn"; break;
    }
    // The longest result is "Sov Information Sign": well inside every line buffer.
    strcpy(line, us ? "US" : "Sov");
    strcat(line, word);
}

// The caller must pass a hex on the board, since br and bc index it unchecked, and two buffers of
// SUM_LINE_LEN + 1 bytes. Without a unit line2 comes back empty.
void eord_hex_sum(Window* w, char* line1, char* line2, int br, int bc, int, int)
{
    BVF* bvf = bvf_of(w);
    const BoardHex* hx = &bvf->g.brd.hex[br][bc];

    char terrain[64];
    // A road over water is worded as a bridge.
    if (hx->rd)
        snprintf(terrain, sizeof terrain, hx->terrain == TER_WATER ? "%s - bridge" : "%s - road",
                 ter_name(hx->terrain));
    else
        snprintf(terrain, sizeof terrain, "%s", ter_name(hx->terrain));
    char cost[32] = "";
    // A hex without path data simply shows no move cost.
    if (hx->path)
        snprintf(cost, sizeof cost, " - Move cost %d", hx->path->mvcost);

    char base[SUM_BASE_LEN];
    snprintf(base, sizeof base, "Hex %d,%d [%s] %s S-by %d", br, bc, terrain, cost, hx->sgt);
    sum_objective_line(hx->obj, base, line1);

    line2[0] = '\0';
    const Unit* u = sum_unit(bvf, hx->unid, "eord_hex_sum");
    if (!u)
        return;
    // Signposts are numbered from SIGN_ID_BASE, so the sign with id SIGN_ID_BASE + 3 is shown as
    // #3; other units show their id as it is.
    const int shown = (u->type == UT_SIGN && u->id > SIGN_ID_BASE) ? u->id - SIGN_ID_BASE : u->id;
    if (u->type == UT_SIGN) {
        sum_sign_line(shown, line2);
        return;
    }
    // Having fired outranks the range: a fired unit of range 5 reads "Fired", an unfired one of
    // range 1 "Assault" and of range 2 "Can Fire".
    const char* fire = u->mode == MODE_FIRED ? "Fired" : u->range < 2 ? "Assault" : "Can Fire";
    eord_unit_name(u->side, u->type, line2);
    const size_t n = strlen(line2);
    // The figures go after the name and may use only what remains of the buffer; longer text is
    // cut.
    snprintf(line2 + n, SUM_LINE_LEN + 1 - n, " (#%d) Str=%d Eff=%d Move=%d %s Range=%d Bar=%d",
             shown, u->sp, u->ef, u->cmove, fire, u->range, u->barrage);
}

void sum_sign_line(int number, char* line2)
{
    snprintf(line2, SUM_LINE_LEN + 1, "Information Sign (#%d)", number);
}

void sum_objective_line(char obj, const char* base, char* line1)
{
    if (obj == OBJ_NONE) {
        snprintf(line1, SUM_LINE_LEN + 1, "%s", base);
        return;
    }
    const char* who = obj == SIDE_US ? "US" : obj == SIDE_SOV ? "Sv" : "??";
    // The prefix takes 7 characters and the base is held to 159, so the line needs at most 166 of
    // its 199.
    snprintf(line1, SUM_LINE_LEN + 1, "%s OBJ %.*s", who, SUM_BASE_LEN, base);
}

const Unit* sum_unit(BVF* bvf, int unid, const char* who)
{
    // Ids below 1 stand for no unit and leave no trace line; only an id missing from the list is
    // logged.
    if (unid < 1)
        return nullptr;
    const int i = unl_find(&bvf->g.unl, unid);
    if (i < 0) {
        DebugLog("%s: can't find uid %d. Skipping.\n", who, unid);
        return nullptr;
    }
    // This points into the unit list itself, so it must not be kept across changes to that list.
    return &bvf->g.unl.u[i];
}

int sum_hover(BVF* bvf, int r, int c, char* line1, char* line2)
{
    // Empty lines mean "same cell, leave the panel alone", while the four blanks below mean "new
    // cell, nothing found yet". eord_sum_panel tells them apart by the first character of line1.
    if (r == bvf->hovr && c == bvf->hovc) {
        line1[0] = '\0';
        line2[0] = '\0';
        return 1;
    }
    bvf->hovr = r;
    bvf->hovc = c;
    // Until a hex is found the panel shows four blanks on both lines.
    strcpy(line1, "    ");
    strcpy(line2, "    ");
    return 0;
}

void eord_sum_hex(Window* w, char* line1, char* line2, int r, int c)
{
    BVF* bvf = bvf_of(w);
    if (sum_hover(bvf, r, c, line1, line2))
        return;
    int br = -1, bc = -1;
    // Only the pair (-1, -1) means no cell. If the lookup leaves br negative, the blanks from
    // sum_hover remain and the panel is drawn without text.
    if (r != -1 || c != -1)
        eord_grid_to_brd(w, r, c, &br, &bc);
    if (br >= 0)
        eord_hex_sum(w, line1, line2, br, bc, r, c);
}

void sum_draw_panel(Graphics* g, Font* font, Rect panel, const char* line1, const char* line2)
{
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_set_line_width(g, 2);
    gfx_draw_rect(g, panel);
    Rect in = make_rect(panel.x + 2, panel.y + 2, panel.width - 4, panel.height - 4);
    // A light grey under dark lines, each at least 4.5:1 against it: black 12.6:1, the US
    // line's dark blue 8.3:1 and the Soviet line's dark red 6.5:1.
    gfx_set_color(g, make_rgb(200, 200, 200));
    gfx_fill_rect(g, in);
    in = make_rect(in.x + 2, in.y + 2, in.width - 4, in.height - 4);
    gfx_set_font(g, font);
    // A 600 by 45 panel leaves 592 by 37 for text after both insets. Half is 18 and the line
    // height 19, so the second line starts on the last pixel row of the first and an odd height is
    // fully used.
    const int half = in.height / 2;
    const int lh = in.height - half;
    gfx_set_color(g, make_rgb(0, 0, 0));
    gfx_draw_text(g, make_rect(in.x, in.y, in.width, lh), TEXT_CENTRE, line1, int(strlen(line1)));
    // The side is read from the text itself: a second line containing "US" is blue and other text,
    // a refusal included, is red.
    gfx_set_color(g, strstr(line2, "US") ? make_rgb(0, 0, 160) : make_rgb(128, 0, 0));
    gfx_draw_text(g, make_rect(in.x, in.y + half, in.width, lh), TEXT_CENTRE, line2,
                  int(strlen(line2)));
    gfx_set_color(g, make_rgb(0, 0, 0));
}

namespace {

// Holds a reason not yet shown; empty means none. Longer reasons are cut to 63 characters.
char refusal[64];
// The lines stay between calls, as the panel's text does on the screen.
char panel1[SUM_LINE_LEN + 1];
char panel2[SUM_LINE_LEN + 1];

}  // namespace

void sum_refusal(const char* why) { snprintf(refusal, sizeof refusal, "%s", why ? why : ""); }

// Draws at once on a graphics of its own, which it must delete. The hover memory is set to -2
// because -1 is the value for no cell, and leaving the map must also count as a change.
void sum_note(Window* w, const char* line)
{
    BVF* bvf = bvf_of(w);
    snprintf(panel1, sizeof panel1, "%s", line);
    panel2[0] = '\0';
    // The next pointer move summarises its hex again, whichever it is.
    bvf->hovr = bvf->hovc = -2;
    Graphics* g = gfx_on_window(w);
    sum_draw_panel(g, bvf->fonts[ARIAL_18],
                   make_rect(bvf->cty_grid->orgx, PANEL_Y, PANEL_W, PANEL_H), panel1, panel2);
    gfx_delete(g);
}

const char* sum_panel_line(int n) { return n == 1 ? panel1 : panel2; }

void eord_sum_panel(Window* w, Graphics* g, int r, int c)
{
    char* line1 = panel1;
    char* line2 = panel2;
    BVF* bvf = bvf_of(w);
    eord_sum_hex(w, line1, line2, r, c);
    // Nothing is drawn while the pointer stays in one cell, and a waiting refusal is kept for the
    // next cell it enters.
    if (line1[0] == '\0')
        return;
    // An order refused says why in place of the unit's line, until the pointer moves on.
    if (refusal[0] != '\0') {
        snprintf(line2, SUM_LINE_LEN + 1, "%s", refusal);
        // Cleared once used, so the reason appears in one panel only.
        refusal[0] = '\0';
    }
    sum_draw_panel(g, bvf->fonts[ARIAL_18],
                   make_rect(bvf->cty_grid->orgx, PANEL_Y, PANEL_W, PANEL_H), line1, line2);
}
