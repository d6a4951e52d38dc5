// The panel beside the map: rows of the palette (terrain, roads, objectives, base terrain,
// units), of the selected unit, of the reinforcement groups and of the parameters. A row
// is pressed as a whole, or, when it holds a value, on its "-" and "+" to change it.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "editor/ed_screen.h"
#include "game/init.h"
#include "state/bvf.h"

namespace {

// Builds the editor's side panel as a short list of text rows, draws it, and turns a press on it
// into a change of the document or of the screen's tool state. Nothing is kept between calls:
// drawing and pressing each build the list anew through rows_of, so the row found under the
// pointer is the one the same state would draw. A press gives a row and a step of -1, 0 or 1, and
// the row's id picks the handler for its page. Handlers share one message buffer and one return
// code, which go to ed_after at the end.
constexpr int PANEL_X = 10;
constexpr int PANEL_W = 240;
constexpr int PANEL_Y = 32;
constexpr int ROW_H = 19;
constexpr int MINUS_X = 196;  // the "-" and "+" of a value row, 22 pixels each
constexpr int PLUS_X = 220;
// The map page is the longest fixed page: with the twelve terrains and eight unit types named
// below it takes 31 of these 32 rows. A new palette row beyond that needs a larger limit, or add
// drops it.
constexpr int MAX_ROWS_SHOWN = 32;

enum RowKind { ROW_HEAD, ROW_ITEM, ROW_VALUE };

// The id says what a press does and is 0 for headings, which are never dispatched. A row with
// active set is drawn highlighted.
struct Row {
    int kind;
    int id;
    int active;
    // Longer text is cut to 63 characters by vsnprintf.
    char text[64];
};

// Lives on the caller's stack uninitialised, so n has to be zeroed, as rows_of does, before the
// first add.
struct Rows {
    Row row[MAX_ROWS_SHOWN];
    int n;
};

// Declared apart from its body because GCC does not take an attribute after the declarator of a
// definition. The format is argument 5 and its values start at 6, which lets the compiler check
// the calls.
void add(Rows* rs, int kind, int id, int active, const char* fmt, ...)
    __attribute__((format(printf, 5, 6)));

void add(Rows* rs, int kind, int id, int active, const char* fmt, ...)
{
    // A full list ignores further rows, so a group with many units is cut off at the bottom of the
    // page instead of writing past the array.
    if (rs->n >= MAX_ROWS_SHOWN)
        return;
    Row& r = rs->row[rs->n++];
    r.kind = kind;
    r.id = id;
    r.active = active;
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(r.text, sizeof r.text, fmt, ap);
    va_end(ap);
}

// Indexed by the terrain code, so the order must follow the codes. The palette loop reads it up to
// TER_FARM without a range check.
const char* const terrain_names[] = {"Clear",  "City",      "Water",    "Desert",
                                     "Forest", "Mountain",  "Village",  "Swamp",
                                     "Hill",   "Oil field", "Airfield", "Farm"};
// Unit types start at 1, so entry 0 only fills the place.
const char* const type_names[] = {"",         "Tank",         "APC",
                                  "HQ",       "Artillery",    "Garrison",
                                  "Foot Inf", "Paratroopers", "Information Sign"};

// The document may hold a value outside the table; it is shown as "?" and never used as an index.
const char* terrain_name(int t) { return t >= 0 && t <= TER_FARM ? terrain_names[t] : "?"; }
const char* type_name(int t) { return t >= 1 && t <= UT_SIGN ? type_names[t] : "?"; }
const char* side_name(char c) { return c == SIDE_SOV ? "Sov" : "US"; }
const char* comp_name(char c)
{
    return c == SIDE_US ? "US" : c == SIDE_SOV ? "Sov" : c == COMP_BOTH ? "Both" : "None";
}

// Row ids: the palette's, then the unit's, the groups' and the parameters'.
enum {
    // ed_panel_press picks the handler by range alone: 500 and up parameters, 400 and up groups,
    // 300 and up the unit, the rest the palette. A new id must stay inside its page's range, and
    // the ids marked with + need free numbers after them.
    ID_TERRAIN = 100,  // + terrain
    ID_ROAD = 200,
    ID_OBJ = 210,  // + 0 none, 1 US, 2 Sov, 3 nobody
    ID_BASE = 220,
    ID_SIDE,
    ID_TYPE = 230,  // + type
    ID_SELECT = 240,
    ID_DELETE,
    ID_U_SIDE = 300,
    ID_U_TYPE,
    ID_U_SP,
    ID_U_EF,
    ID_U_FACING,
    ID_U_MMOVE,
    ID_U_CMOVE,
    ID_U_RANGE,
    ID_U_MODE,
    ID_U_DEFAULTS,
    ID_U_SIGN,
    ID_U_SIGN_PREVIEW,
    ID_U_DELETE,
    ID_G_WHICH = 400,
    ID_G_NEW,
    ID_G_DELETE,
    ID_G_SIDE,
    ID_G_FIRST,
    ID_G_LAST,
    ID_G_CHANCE,
    ID_G_TYPE,
    ID_G_UNDO_UNIT,
    // Unit rows must stay below ID_P_TITLE, which leaves room for 50. The row limit keeps them
    // well under that: ten rows come before them, so the last one shown is 450 + 21 = 471.
    ID_G_UNIT = 450,  // + unit index
    ID_P_TITLE = 500,
    ID_P_DESC,
    ID_P_DESC_PREVIEW,
    ID_P_FIRST,
    ID_P_LAST,
    ID_P_COMP,
    ID_P_AI,
    ID_P_KIND,
    ID_P_BASE,
};

// Runs parallel to obj_names: row ID_OBJ + k shows name k and selects code k, so the two tables
// must keep the same order.
const char obj_codes[4] = {OBJ_NONE, SIDE_US, SIDE_SOV, ED_OBJ_NOBODY};
const char* const obj_names[4] = {"none", "US", "Sov", "held by nobody"};

void map_rows(EdScreen* s, Rows* rs)
{
    add(rs, ROW_HEAD, 0, 0, "Terrain");
    for (int t = 0; t <= TER_FARM; t++)
        add(rs, ROW_ITEM, ID_TERRAIN + t, s->tool == TOOL_TERRAIN && s->terrain == t, "%s",
            terrain_names[t]);
    add(rs, ROW_ITEM, ID_ROAD, s->tool == TOOL_ROAD, "Road (adds or removes)");
    for (int k = 0; k < 4; k++)
        add(rs, ROW_ITEM, ID_OBJ + k, s->tool == TOOL_OBJ && s->obj == obj_codes[k],
            "Objective: %s", obj_names[k]);
    add(rs, ROW_VALUE, ID_BASE, 0, "Base terrain: %s", terrain_name(s->doc->scn.parms.baseter));
    add(rs, ROW_HEAD, 0, 0, "Units");
    add(rs, ROW_VALUE, ID_SIDE, 0, "Side: %s", side_name(s->side));
    for (int t = UT_TANK; t <= UT_SIGN; t++)
        add(rs, ROW_ITEM, ID_TYPE + t, s->tool == TOOL_UNIT && s->type == t, "Place %s",
            type_names[t]);
    add(rs, ROW_ITEM, ID_SELECT, s->tool == TOOL_SELECT, "Select or move a unit");
    add(rs, ROW_ITEM, ID_DELETE, s->tool == TOOL_DELETE, "Delete unit");
}

// The unit the Unit page edits: one of the group shown, or the one on the selected hex.
Unit* edited_unit(EdScreen* s)
{
    // A chosen group unit goes before the selected hex. If its group or index is no longer in the
    // lists, gunit is cleared and the map unit is used instead. The result points into the
    // document's record, so it should not be held across a change to the unit lists.
    RGroupList& rl = s->doc->scn.reinl;
    if (s->gunit >= 0) {
        if (s->group < rl.dmax && s->gunit < rl.g[s->group].sunl.dmax)
            return &rl.g[s->group].sunl.u[s->gunit];
        s->gunit = -1;
    }
    return s->selr >= 0 ? ed_unit_at(s->doc, s->selr, s->selc) : nullptr;
}

void unit_rows(EdScreen* s, Rows* rs)
{
    Unit* u = edited_unit(s);
    if (!u) {
        // With no unit the page offers only the select tool. Its id is a palette id, so the press
        // goes to press_map although another page is showing.
        add(rs, ROW_HEAD, 0, 0, "No unit selected");
        add(rs, ROW_ITEM, ID_SELECT, s->tool == TOOL_SELECT, "Select a unit on the map");
        return;
    }
    if (s->gunit >= 0) {
        add(rs, ROW_HEAD, 0, 0, "Unit %d of group %d (%s)", s->gunit + 1, s->group + 1,
            side_name(u->side));
    } else {
        add(rs, ROW_HEAD, 0, 0, "Unit %d at %d,%d", u->id, s->selr, s->selc);
        add(rs, ROW_VALUE, ID_U_SIDE, 0, "Side: %s", side_name(u->side));
    }
    add(rs, ROW_VALUE, ID_U_TYPE, 0, "Type: %s", type_name(u->type));
    add(rs, ROW_VALUE, ID_U_SP, 0, "Strength: %d", u->sp);
    add(rs, ROW_VALUE, ID_U_EF, 0, "Efficiency: %d", u->ef);
    add(rs, ROW_VALUE, ID_U_FACING, 0, "Facing: %d", u->facing);
    add(rs, ROW_VALUE, ID_U_MMOVE, 0, "Movement: %d", u->mmove);
    add(rs, ROW_VALUE, ID_U_CMOVE, 0, "Movement left: %d", u->cmove);
    add(rs, ROW_VALUE, ID_U_RANGE, 0, "Range: %d", u->range);
    add(rs, ROW_VALUE, ID_U_MODE, 0, "Mode: %s",
        u->mode == MODE_TRANSPORT ? "transport"
        : u->mode == MODE_FIRED   ? "fired"
                                  : "ready");
    add(rs, ROW_ITEM, ID_U_DEFAULTS, 0, "The game's values of the type");
    // Only for units on the map, since the sign's text is reached through the selected hex.
    if (u->type == UT_SIGN && s->gunit < 0) {
        add(rs, ROW_ITEM, ID_U_SIGN, 0, "Edit the sign's text...");
        add(rs, ROW_ITEM, ID_U_SIGN_PREVIEW, 0, "Preview the sign");
    }
    add(rs, ROW_ITEM, ID_U_DELETE, 0, "Delete this unit");
}

void group_rows(EdScreen* s, Rows* rs)
{
    const RGroupList& rl = s->doc->scn.reinl;
    add(rs, ROW_ITEM, ID_G_NEW, 0, "New group");
    if (rl.dmax == 0) {
        add(rs, ROW_HEAD, 0, 0, "No reinforcement groups");
        return;
    }
    // s->group must be below dmax here; the empty list has already returned above.
    const RGroup& g = rl.g[s->group];
    add(rs, ROW_VALUE, ID_G_WHICH, 0, "Group %d of %d", s->group + 1, rl.dmax);
    add(rs, ROW_VALUE, ID_G_SIDE, 0, "Side: %s", side_name(g.side));
    add(rs, ROW_VALUE, ID_G_FIRST, 0, "First turn: %d", g.startturn);
    add(rs, ROW_VALUE, ID_G_LAST, 0, "Last turn: %d", g.endturn);
    add(rs, ROW_VALUE, ID_G_CHANCE, 0, "Chance: %d%%", g.probarriv);
    add(rs, ROW_HEAD, 0, 0, "Arrives at %d,%d: press a hex", g.down, g.over);
    add(rs, ROW_VALUE, ID_G_TYPE, 0, "Add unit: %s", type_name(s->group_type));
    add(rs, ROW_ITEM, ID_G_DELETE, 0, "Delete this group");
    add(rs, ROW_HEAD, 0, 0, "Its units (press one to edit it)");
    for (int k = 0; k < g.sunl.dmax; k++)
        add(rs, ROW_ITEM, ID_G_UNIT + k, 0, "%d. %s %s %d/%d", k + 1, side_name(g.sunl.u[k].side),
            type_name(g.sunl.u[k].type), g.sunl.u[k].sp, g.sunl.u[k].ef);
}

void parm_rows(EdScreen* s, Rows* rs)
{
    const Scn& scn = s->doc->scn;
    add(rs, ROW_ITEM, ID_P_TITLE, 0, "Title: %.40s", scn.name);
    // The stored count includes two lines that are not description: a blank document has dmax 2
    // and shows 0 lines.
    add(rs, ROW_ITEM, ID_P_DESC, 0, "Description: %d lines...", scn.desc.dmax - 2);
    add(rs, ROW_ITEM, ID_P_DESC_PREVIEW, 0, "Preview the description");
    add(rs, ROW_VALUE, ID_P_FIRST, 0, "First turn: %d", scn.parms.turn);
    add(rs, ROW_VALUE, ID_P_LAST, 0, "Game ends at turn: %d", scn.parms.end);
    add(rs, ROW_VALUE, ID_P_COMP, 0, "Computer plays: %s", comp_name(scn.parms.comp));
    add(rs, ROW_VALUE, ID_P_AI, 0, "Intelligence: %s",
        scn.parms.ai == AI_MEDIUM   ? "Medium"
        : scn.parms.ai == AI_EXPERT ? "Expert"
                                    : "High");
    add(rs, ROW_ITEM, ID_P_KIND, 0, "Kind: %.30s...", scn.parms.name);
    add(rs, ROW_VALUE, ID_P_BASE, 0, "Base terrain: %s", terrain_name(scn.parms.baseter));
    add(rs, ROW_HEAD, 0, 0, "%d by %d hexes, %d units", scn.parms.rows, scn.parms.cols,
        scn.unl.dmax);
    // Compares places in the history, so undoing back to the saved step shows "Saved" again.
    add(rs, ROW_HEAD, 0, 0, "%s", ed_dirty(s->doc) ? "Unsaved changes" : "Saved");
}

void rows_of(EdScreen* s, Rows* rs)
{
    rs->n = 0;
    switch (s->panel) {
    case PANEL_UNIT: unit_rows(s, rs); break;
    case PANEL_GROUPS: group_rows(s, rs); break;
    case PANEL_PARMS: parm_rows(s, rs); break;
    default: map_rows(s, rs); break;
    }
}

// Goes round at the ends for steps of one: facing 6 + 1 gives 1, and 1 - 1 gives 6. A value
// further out also lands on the opposite end, not on a remainder.
int wrap(int v, int lo, int hi) { return v < lo ? hi : v > hi ? lo : v; }

char next_code(const char* codes, char c, int step)
{
    int n = int(std::strlen(codes));
    const char* at = std::strchr(codes, c);
    int i = at ? int(at - codes) : 0;
    // Adding n keeps the index from going negative: in "ntf", a step of -1 from 'n' gives (0 - 1 +
    // 3) % 3 = 2, which is 'f'. A code not in the list counts as the first, and so does a zero
    // char, for which strchr finds the terminator at n.
    return codes[(i + step + n) % n];
}

// The text is a copy that the dialog edits. When the dialog is cancelled, apply is not called and
// rc stays as it was, so the document is untouched.
void edit_text(EdScreen* s, const char* title, std::string text, int lines, EdPreview preview,
               int (*apply)(EdDoc*, const char*, char*, int), char* msg, int* rc)
{
    if (ed_ask_text(s, title, &text, lines, preview))
        *rc = apply(s->doc, text.c_str(), msg, ED_TEXT_MSG);
}

// Setting a sign's text needs the selected hex, which the apply pointer of edit_text has no way to
// carry.
int apply_sign(EdScreen* s, const char* text, char* msg, int size)
{
    return ed_sign_text(s->doc, s->selr, s->selc, text, msg, size);
}

std::string sign_text_of(EdScreen* s, int id)
{
    // Lines are joined with a newline between them and none after the last. A unit with no sign
    // entry gives an empty text.
    std::string text;
    if (SignItem* si = ed_sign_of(s->doc, id))
        for (int i = 0; i < si->cmax; i++) {
            text += si->line[i];
            if (i + 1 < si->cmax)
                text += '\n';
        }
    return text;
}

void press_unit(EdScreen* s, int id, int step, char* msg, int* rc)
{
    Unit* u = edited_unit(s);
    if (!u)
        return;
    const bool grouped = s->gunit >= 0;
    // A group unit is deleted through its group, not through the hex. The index is then cleared,
    // as it would point at another unit or past the end, and the page returns to the groups.
    if (grouped && id == ID_U_DELETE) {
        *rc = ed_group_unit_delete(s->doc, s->group, s->gunit, msg, ED_TEXT_MSG);
        s->gunit = -1;
        s->panel = PANEL_GROUPS;
        return;
    }
    // A press on the row's body counts as "+".
    int n = step == 0 ? 1 : step;
    switch (id) {
    case ID_U_SIDE:
        if (!grouped)
            *rc = ed_unit_set(u, "side", bvf_other_side(u->side), msg, ED_TEXT_MSG);
        break;
    case ID_U_TYPE:
        // The cycle runs over UT_TANK to UT_PARA, so a press never makes a unit a sign, and a sign
        // keeps its type.
        if (u->type != UT_SIGN)
            *rc = ed_unit_set(u, "type", wrap(u->type + n, UT_TANK, UT_PARA), msg, ED_TEXT_MSG);
        break;
    case ID_U_SP: *rc = ed_unit_set(u, "sp", u->sp + n, msg, ED_TEXT_MSG); break;
    case ID_U_EF: *rc = ed_unit_set(u, "ef", u->ef + n, msg, ED_TEXT_MSG); break;
    case ID_U_FACING:
        *rc = ed_unit_set(u, "facing", wrap(u->facing + n, 1, 6), msg, ED_TEXT_MSG);
        break;
    case ID_U_MMOVE: *rc = ed_unit_set(u, "mmove", u->mmove + n, msg, ED_TEXT_MSG); break;
    case ID_U_CMOVE: *rc = ed_unit_set(u, "cmove", u->cmove + n, msg, ED_TEXT_MSG); break;
    case ID_U_RANGE: *rc = ed_unit_set(u, "range", u->range + n, msg, ED_TEXT_MSG); break;
    case ID_U_MODE:
        *rc = ed_unit_set(u, "mode", next_code("ntf", u->mode, n), msg, ED_TEXT_MSG);
        break;
    case ID_U_DEFAULTS: {
        // Side and type go into the defaults; id and facing are carried over. The id must survive
        // because a sign's text is looked up by it. Writing straight into the record is enough for
        // undo, since ed_commit finds changes by comparing bytes.
        Unit d = ed_unit_default(u->side, u->type);
        d.id = u->id;
        d.facing = u->facing;
        *u = d;
        break;
    }
    case ID_U_DELETE: *rc = ed_unit_delete(s->doc, s->selr, s->selc, msg, ED_TEXT_MSG); break;
    default: break;
    }
}

void press_group(EdScreen* s, int id, int step, char* msg, int* rc)
{
    EdDoc* d = s->doc;
    RGroupList& rl = d->scn.reinl;
    int n = step == 0 ? 1 : step;
    // Comes before the test for an empty list, or the first group could never be made.
    if (id == ID_G_NEW) {
        // At the selected hex, else at the centre of the view.
        int r = s->selr >= 0 ? s->selr : s->bvf->g.curr;
        int c = s->selr >= 0 ? s->selc : s->bvf->g.curc;
        // The new group may arrive on the next turn only, with a chance of 100: at first turn 1
        // both its turns are 2.
        int first = d->scn.parms.turn + 1;
        *rc = ed_group_add(d, s->side, first, first, 100, r, c, msg, ED_TEXT_MSG);
        // rl refers to the live record, so dmax already counts the new group.
        if (*rc == 0)
            s->group = rl.dmax - 1;
        return;
    }
    if (rl.dmax == 0)
        return;
    RGroup& g = rl.g[s->group];
    // ed_group_set takes all of a group's values at once, so each case below passes the present
    // ones with a single change.
    auto set = [&](char side, int first, int last, int chance, int r, int c) {
        *rc = ed_group_set(d, s->group, side, first, last, chance, r, c, msg, ED_TEXT_MSG);
    };
    switch (id) {
    case ID_G_WHICH:
        s->group = wrap(s->group + n, 0, rl.dmax - 1);
        // The unit index belonged to the group shown before.
        s->gunit = -1;
        break;
    case ID_G_SIDE:
        set(bvf_other_side(g.side), g.startturn, g.endturn, g.probarriv, g.down, g.over);
        break;
    case ID_G_FIRST: set(g.side, g.startturn + n, g.endturn, g.probarriv, g.down, g.over); break;
    case ID_G_LAST: set(g.side, g.startturn, g.endturn + n, g.probarriv, g.down, g.over); break;
    // Moves in tens and is not limited here: "+" at 100 hands 110 to ed_group_set, and the outcome
    // comes back in rc.
    case ID_G_CHANCE:
        set(g.side, g.startturn, g.endturn, g.probarriv + 10 * n, g.down, g.over);
        break;
    case ID_G_TYPE:
        // The one value row whose body differs from "+": the body adds a unit of the type shown,
        // while "-" and "+" only choose the type. It therefore tests step, not n.
        if (step == 0)
            *rc = ed_group_unit(d, s->group, s->group_type, msg, ED_TEXT_MSG);
        else
            s->group_type = wrap(s->group_type + n, UT_TANK, UT_PARA);
        break;
    case ID_G_DELETE:
        *rc = ed_group_delete(d, s->group, msg, ED_TEXT_MSG);
        s->gunit = -1;
        break;
    default:
        if (id >= ID_G_UNIT) {
            // From here edited_unit returns this group unit until gunit is cleared.
            s->gunit = id - ID_G_UNIT;
            s->panel = PANEL_UNIT;
        }
        break;
    }
}

void press_parm(EdScreen* s, int id, int step, char* msg, int* rc)
{
    EdDoc* d = s->doc;
    Parms& p = d->scn.parms;
    int n = step == 0 ? 1 : step;
    switch (id) {
    case ID_P_TITLE: edit_text(s, "Title", d->scn.name, 1, nullptr, ed_title, msg, rc); break;
    case ID_P_DESC:
        edit_text(s, "Description", ed_desc_text(d), ED_DESC_LINES, ed_preview_desc, ed_desc, msg,
                  rc);
        break;
    case ID_P_DESC_PREVIEW: ed_preview_desc(s, ed_desc_text(d)); break;
    // Both turns go to ed_turns together, so it can judge the pair and not one end alone.
    case ID_P_FIRST: *rc = ed_turns(d, p.turn + n, p.end, msg, ED_TEXT_MSG); break;
    case ID_P_LAST: *rc = ed_turns(d, p.turn, p.end + n, msg, ED_TEXT_MSG); break;
    case ID_P_COMP: *rc = ed_comp(d, next_code("0usb", p.comp, n), msg, ED_TEXT_MSG); break;
    case ID_P_AI: *rc = ed_ai(d, next_code("mhe", p.ai, n), msg, ED_TEXT_MSG); break;
    case ID_P_KIND:
        edit_text(s, "Kind (\"tutorial\" shows the tutorial prompt)", p.name, 1, nullptr, ed_kind,
                  msg, rc);
        break;
    case ID_P_BASE: *rc = ed_base(d, wrap(p.baseter + n, 0, TER_FARM), msg, ED_TEXT_MSG); break;
    default: break;
    }
}

void press_map(EdScreen* s, int id, int step, char* msg, int* rc)
{
    // Only the base terrain uses the step. A press on the side row swaps the two sides whichever
    // part is hit, and the other rows choose a tool.
    int n = step == 0 ? 1 : step;
    if (id >= ID_TERRAIN && id <= int(ID_TERRAIN) + int(TER_FARM)) {
        s->tool = TOOL_TERRAIN;
        s->terrain = id - ID_TERRAIN;
    } else if (id == ID_ROAD) {
        s->tool = TOOL_ROAD;
    } else if (id >= ID_OBJ && id < ID_OBJ + 4) {
        s->tool = TOOL_OBJ;
        s->obj = obj_codes[id - ID_OBJ];
    } else if (id == ID_BASE) {
        *rc = ed_base(s->doc, wrap(s->doc->scn.parms.baseter + n, 0, TER_FARM), msg, ED_TEXT_MSG);
    } else if (id == ID_SIDE) {
        s->side = bvf_other_side(s->side);
    } else if (id >= int(ID_TYPE) + int(UT_TANK) && id <= int(ID_TYPE) + int(UT_SIGN)) {
        s->tool = TOOL_UNIT;
        s->type = id - ID_TYPE;
    } else if (id == ID_SELECT) {
        s->tool = TOOL_SELECT;
    } else if (id == ID_DELETE) {
        s->tool = TOOL_DELETE;
    }
}

}  // namespace

void ed_panel_draw(EdScreen* s, Graphics* g)
{
    Rows rs;
    rows_of(s, &rs);
    gfx_set_color(g, make_rgb(236, 236, 228));
    // Clears the height of all 32 rows, whatever the page holds, so a short page leaves nothing of
    // a longer one behind.
    gfx_fill_rect(g, make_rect(PANEL_X - 2, PANEL_Y - 2, PANEL_W + 4, ROW_H * MAX_ROWS_SHOWN + 4));
    gfx_set_font(g, init_font(s->bvf, FONT_ARIAL, 14));
    for (int i = 0; i < rs.n; i++) {
        const Row& r = rs.row[i];
        Rect box = make_rect(PANEL_X, PANEL_Y + i * ROW_H, PANEL_W, ROW_H - 1);
        if (r.active) {
            gfx_set_color(g, make_rgb(0, 0, 160));
            gfx_fill_rect(g, box);
        }
        gfx_set_color(g, r.active             ? make_rgb(255, 255, 255)
                         : r.kind == ROW_HEAD ? make_rgb(0, 128, 0)
                                              : make_rgb(0, 0, 0));
        // The width of 184 ends the text of a value row at x 202, just before the "-" box at 206.
        Rect text = make_rect(PANEL_X + (r.kind == ROW_HEAD ? 2 : 8), box.y, MINUS_X - 12, ROW_H);
        gfx_draw_text(g, text, TEXT_LEFT, r.text, int(std::strlen(r.text)));
        if (r.kind == ROW_VALUE) {
            for (int k = 0; k < 2; k++) {
                Rect b = make_rect(PANEL_X + (k ? PLUS_X : MINUS_X), box.y, 20, ROW_H - 2);
                gfx_set_color(g, make_rgb(200, 200, 200));
                gfx_fill_rect(g, b);
                gfx_set_color(g, make_rgb(0, 0, 0));
                gfx_draw_rect(g, b);
                gfx_draw_text(g, b, TEXT_CENTRE, k ? "+" : "-", 1);
            }
        }
    }
}

void ed_panel_press(EdScreen* s, Point p)
{
    Rows rs;
    rows_of(s, &rs);
    int i = (p.y - PANEL_Y) / ROW_H;
    // The test on p.y is needed besides the index: division rounds toward zero, so y 20 gives -12
    // / 19 = 0 and would hit the first row. Inside the panel, y 70 gives 38 / 19 = 2, the third
    // row.
    if (p.y < PANEL_Y || i >= rs.n || p.x < PANEL_X || p.x >= PANEL_X + PANEL_W)
        return;
    const Row& r = rs.row[i];
    if (r.kind == ROW_HEAD)
        return;
    int step = 0;
    if (r.kind == ROW_VALUE) {
        int x = p.x - PANEL_X;
        // Measured from the panel's left edge: 220 and up is "+", 196 to 219 is "-", the gap
        // between the boxes included, and anything less is the row's body.
        step = x >= PLUS_X ? 1 : x >= MINUS_X ? -1 : 0;
    }
    // Starts empty because many presses reach ed_after without any operation writing to it.
    char msg[ED_TEXT_MSG] = "";
    int rc = 0;
    // The two sign rows have ids in the unit range but are handled first, as press_unit has no
    // case for them and would do nothing.
    if (r.id == ID_U_SIGN) {
        Unit* u = ed_unit_at(s->doc, s->selr, s->selc);
        if (!u)
            return;
        std::string text = sign_text_of(s, u->id);
        // Cancelling leaves at once, without ed_after.
        if (!ed_ask_text(s, "Sign text", &text, MAX_SIGNLINE, ed_preview_sign))
            return;
        rc = apply_sign(s, text.c_str(), msg, sizeof msg);
    } else if (r.id == ID_U_SIGN_PREVIEW) {
        Unit* u = ed_unit_at(s->doc, s->selr, s->selc);
        if (u)
            ed_preview_sign(s, sign_text_of(s, u->id));
        return;
    } else if (r.id >= ID_P_TITLE) {
        // The ranges are tested from the highest down; in another order a lower bound would also
        // catch the ids of the pages above it.
        press_parm(s, r.id, step, msg, &rc);
    } else if (r.id >= ID_G_WHICH) {
        press_group(s, r.id, step, msg, &rc);
    } else if (r.id >= ID_U_SIDE) {
        press_unit(s, r.id, step, msg, &rc);
    } else {
        press_map(s, r.id, step, msg, &rc);
    }
    ed_after(s, rc, msg);
}
