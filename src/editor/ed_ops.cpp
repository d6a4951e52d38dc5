// The editor's changes to the map, its units and signposts, the reinforcement groups and
// the parameters. Each keeps every value within what the game reads and says why it
// refuses one.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/edit.h"

namespace {

// The arguments are signed, so -1 is caught here before ed_hex makes an index of it. With 10 rows,
// row 9 passes and row 10 does not.
bool on_map(const EdDoc* d, int r, int c)
{
    return r >= 0 && c >= 0 && r < d->scn.parms.rows && c < d->scn.parms.cols;
}

int off_map(const EdDoc* d, int r, int c, char* msg, int size)
{
    return ed_refuse(msg, size, "Hex %d,%d lies off the map of %d by %d", r, c, d->scn.parms.rows,
                     d->scn.parms.cols);
}

// Strength, efficiency, full movement and range per type 1..8, for each side: the values
// of the shipped scenarios.
struct TypeValues {
    int sp, ef, mm, rng;
};
// Indexed by the type itself, so row 0 is only a filler and the rows must stay in the order of the
// UT_ types. ed_unit_default reads a row without a further check. The first row of real values,
// {12, 6, 8, 1}, is strength 12, efficiency 6, movement 8 and range 1.
constexpr TypeValues us_types[9] = {{0, 0, 0, 0}, {12, 6, 8, 1}, {9, 6, 10, 1},
                                    {6, 6, 6, 1}, {10, 6, 5, 5}, {10, 4, 0, 1},
                                    {8, 5, 4, 1}, {8, 7, 5, 1},  {12, 7, 0, 0}};
constexpr TypeValues sov_types[9] = {{0, 0, 0, 0}, {12, 5, 8, 1}, {9, 5, 10, 1},
                                     {6, 5, 6, 1}, {12, 5, 4, 6}, {10, 4, 0, 1},
                                     {8, 5, 4, 1}, {8, 6, 5, 1},  {12, 7, 0, 0}};

// Looks only at the units on the map. Those waiting in reinforcement groups carry id 0 and so take
// no id away from free_id.
bool used_id(const EdDoc* d, int id)
{
    for (int i = 0; i < d->scn.unl.dmax; i++)
        if (d->scn.unl.u[i].id == id)
            return true;
    return false;
}

// The lowest free id of the kind: units 1..ED_UNIT_ID_MAX, signposts above SIGN_ID_BASE.
int free_id(const EdDoc* d, bool sign)
{
    // The two ranges are kept apart so that an id alone tells a signpost from a unit. Ids given up
    // by deleted units are used again: with 1, 2 and 4 taken, the next unit gets 3.
    int lo = sign ? SIGN_ID_BASE + 1 : 1;
    int hi = sign ? UNIT_ID_MAX : ED_UNIT_ID_MAX;
    for (int id = lo; id <= hi; id++)
        if (!used_id(d, id))
            return id;
    // 0 can stand for "none left" because both ranges begin above it, and a hex with unid 0 is an
    // empty one.
    return 0;
}

// Turns the id a hex holds into a place in the unit list. The index holds only until the next
// deletion, which moves the later units down, so look it up again instead of keeping it.
int unit_index(const EdDoc* d, int id)
{
    for (int i = 0; i < d->scn.unl.dmax; i++)
        if (d->scn.unl.u[i].id == id)
            return i;
    return -1;
}

// Lines split at line feeds into slots of len characters, at most max of them; a line the
// reader would take for a comment or for the end of the section is refused.
template <int LEN>
int split_lines(const char* text, char (*lines)[LEN], int max, const char* end_word, int* count,
                const char* what, char* msg, int size)
{
    // The count reaches the caller only on success, but slots may already be filled when a later
    // line is refused. Callers therefore pass a scratch buffer and copy from it after a return of
    // 0.
    int n = 0;
    const char* p = text;
    // A final line feed adds no empty line: "a\nb\n" gives two lines, as "a\nb" does, while
    // "a\n\nb" gives three with an empty one in the middle. An empty text gives none.
    while (*p) {
        const char* e = std::strchr(p, '\n');
        size_t len = e ? size_t(e - p) : std::strlen(p);
        // Text with carriage return and line feed at its line ends would otherwise keep an unseen
        // character that also counts towards the length.
        if (len > 0 && p[len - 1] == '\r')
            len--;
        // Tested before the copy below, so lines[n] is within the array whenever it is written.
        if (n >= max)
            return ed_refuse(msg, size, "The %s has more than %d lines", what, max);
        // One character of the slot is kept for the closing zero: a slot of 80 takes a line of 79.
        if (len > size_t(LEN - 1))
            return ed_refuse(msg, size, "Line %d of the %s is longer than %d characters", n + 1,
                             what, LEN - 1);
        if (len > 0 && p[0] == '#')
            return ed_refuse(msg, size,
                             "Line %d of the %s begins with '#', which the game skips as a comment",
                             n + 1, what);
        // Compares the start of the line only, so with "ENDDESC" a line such as "ENDDESCRIPTION"
        // is refused too, while the same word further along the line passes. The comparison cannot
        // run into the next line, as the end words hold no line feed.
        if (std::strncmp(p, end_word, std::strlen(end_word)) == 0)
            return ed_refuse(msg, size, "Line %d of the %s begins with \"%s\", which ends it early",
                             n + 1, what, end_word);
        std::memcpy(lines[n], p, len);
        lines[n][len] = '\0';
        n++;
        p = e ? e + 1 : p + len;
    }
    *count = n;
    return 0;
}

}  // namespace

MapEntry* ed_hex(EdDoc* d, int r, int c)
{
    // The hexes lie row after row, with the map's own column count as the step: on a map of 20
    // columns, hex 2,5 is entry 2 * 20 + 5 = 45. The null for a place off the map is what the
    // other functions test before they change anything.
    return on_map(d, r, c) ? &d->scn.mpl.e[r * d->scn.parms.cols + c] : nullptr;
}

const MapEntry* ed_hex(const EdDoc* d, int r, int c)
{
    return on_map(d, r, c) ? &d->scn.mpl.e[r * d->scn.parms.cols + c] : nullptr;
}

int ed_paint(EdDoc* d, int r, int c, int terrain, char* msg, int size)
{
    MapEntry* e = ed_hex(d, r, c);
    if (!e)
        return off_map(d, r, c, msg, size);
    if (terrain < TER_CLEAR || terrain > TER_FARM)
        return ed_refuse(msg, size, "Terrain %d is none of the game's 0 to 11", terrain);
    // The cast loses nothing, since the check above leaves only 0 to 11.
    e->terrain = int8_t(terrain);
    return 0;
}

int ed_road(EdDoc* d, int r, int c, char* msg, int size)
{
    MapEntry* e = ed_hex(d, r, c);
    if (!e)
        return off_map(d, r, c, msg, size);
    // A toggle: any value other than 0 counts as a road and becomes 0, so a second call on the
    // same hex undoes the first.
    e->rd = e->rd ? 0 : 1;
    return 0;
}

int ed_objective(EdDoc* d, int r, int c, char obj, char* msg, int size)
{
    MapEntry* e = ed_hex(d, r, c);
    if (!e)
        return off_map(d, r, c, msg, size);
    if (obj != OBJ_NONE && obj != SIDE_US && obj != SIDE_SOV && obj != ED_OBJ_NOBODY)
        return ed_refuse(msg, size, "An objective is 0 (none), u, s or n (held by nobody)");
    e->obj = obj;
    return 0;
}

int ed_base(EdDoc* d, int terrain, char* msg, int size)
{
    if (terrain < TER_CLEAR || terrain > TER_FARM)
        return ed_refuse(msg, size, "Terrain %d is none of the game's 0 to 11", terrain);
    // Sets the scenario's base terrain alone; the terrain already painted on the hexes stays as it
    // is.
    d->scn.parms.baseter = terrain;
    return 0;
}

// Refuses nothing: a type out of range becomes a tank and a side other than SIDE_SOV becomes US,
// so callers that must refuse these check first. The id stays 0, to be filled in by whoever puts
// the unit on the map. A Soviet unit of type 4 comes out with strength 12, efficiency 5, movement
// 4 and range 6.
Unit ed_unit_default(char side, int type)
{
    Unit u{};
    if (type < UT_TANK || type > UT_SIGN)
        type = UT_TANK;
    const TypeValues& v = side == SIDE_SOV ? sov_types[type] : us_types[type];
    u.type = type;
    u.side = side == SIDE_SOV ? SIDE_SOV : SIDE_US;
    u.sp = v.sp;
    u.ef = v.ef;
    // A new unit starts with its whole movement left.
    u.cmove = u.mmove = v.mm;
    u.range = v.rng;
    u.facing = u.side == SIDE_US ? 3 : 6;
    u.mode = MODE_READY;
    u.fire = FIRE_NORMAL;
    return u;
}

// Returns null both for a hex off the map and for an empty one; callers that want separate
// messages test ed_hex first. The pointer leads into the unit list, so after a deletion it may
// show another unit.
Unit* ed_unit_at(EdDoc* d, int r, int c)
{
    MapEntry* e = ed_hex(d, r, c);
    if (!e || e->unid == 0)
        return nullptr;
    int k = unit_index(d, e->unid);
    return k < 0 ? nullptr : &d->scn.unl.u[k];
}

// The hex and the list are joined only by the id: the unit goes to the end of the list and its id
// into the hex. All refusals come before the first change, so a refused call leaves the map and
// the list as they were.
int ed_unit_place(EdDoc* d, int r, int c, char side, int type, char* msg, int size)
{
    MapEntry* e = ed_hex(d, r, c);
    if (!e)
        return off_map(d, r, c, msg, size);
    if (side != SIDE_US && side != SIDE_SOV)
        return ed_refuse(msg, size, "A unit's side is u or s");
    if (type < UT_TANK || type > UT_SIGN)
        return ed_refuse(msg, size, "A unit's type is 1 to 8");
    if (e->unid != 0)
        return ed_refuse(msg, size, "Hex %d,%d holds unit %d already", r, c, e->unid);
    if (d->scn.unl.dmax >= MAX_UN)
        return ed_refuse(msg, size, "The map holds %d units, as many as the game takes", MAX_UN);
    // Signposts draw their ids from a range of their own, which is why ed_unit_set does not let a
    // unit turn into one later.
    int id = free_id(d, type == UT_SIGN);
    if (id == 0)
        return ed_refuse(msg, size, "No free id is left for the unit");
    Unit u = ed_unit_default(side, type);
    u.id = id;
    d->scn.unl.u[d->scn.unl.dmax++] = u;
    e->unid = id;
    return 0;
}

int ed_unit_move(EdDoc* d, int r, int c, int r2, int c2, char* msg, int size)
{
    MapEntry* from = ed_hex(d, r, c);
    MapEntry* to = ed_hex(d, r2, c2);
    if (!from)
        return off_map(d, r, c, msg, size);
    if (!to)
        return off_map(d, r2, c2, msg, size);
    if (from->unid == 0)
        return ed_refuse(msg, size, "Hex %d,%d holds no unit", r, c);
    // Must come before the test for an occupied target, or a unit dropped on its own hex would be
    // refused as standing in its own way.
    if (from == to)
        return 0;
    if (to->unid != 0)
        return ed_refuse(msg, size, "Hex %d,%d holds unit %d already", r2, c2, to->unid);
    // Only the two hexes change. The unit's record and its place in the list stay, since it is
    // found through the id its hex holds.
    to->unid = from->unid;
    from->unid = 0;
    return 0;
}

int ed_unit_delete(EdDoc* d, int r, int c, char* msg, int size)
{
    MapEntry* e = ed_hex(d, r, c);
    if (!e)
        return off_map(d, r, c, msg, size);
    if (e->unid == 0)
        return ed_refuse(msg, size, "Hex %d,%d holds no unit", r, c);
    // Kept aside because the hex is cleared on the next line and the id is still needed to find
    // the unit and its sign text.
    int id = e->unid;
    e->unid = 0;
    UnitList& ul = d->scn.unl;
    int k = unit_index(d, id);
    if (k >= 0) {
        // Closes the gap and keeps the order of the rest: deleting index 1 of four moves 2 to 1
        // and 3 to 2, and the freed last slot is emptied.
        for (int i = k; i + 1 < ul.dmax; i++)
            ul.u[i] = ul.u[i + 1];
        ul.u[--ul.dmax] = Unit{};
    }
    // A sign text belongs to a signpost by its id. Left behind, it would show up on the next
    // signpost given the same id, as free_id hands freed ids out again.
    SignList& sl = d->scn.signl;
    for (int i = 0; i < sl.dmax; i++)
        if (sl.s[i].number == id) {
            for (int j = i; j + 1 < sl.dmax; j++)
                sl.s[j] = sl.s[j + 1];
            sl.s[--sl.dmax] = SignItem{};
            break;
        }
    return 0;
}

// The one place where a unit's values are checked, for units on the map and in groups alike. A
// side or mode comes as its character code in v. A refused value leaves the unit as it was.
int ed_unit_set(Unit* u, const char* field, int v, char* msg, int size)
{
    struct Range {
        const char* name;
        int lo, hi;
        int32_t Unit::*at;
    };
    // The fields that need no more than a range, each with a pointer to its member, so one loop at
    // the end serves them all. A new field of this sort takes one line here. Strength starts at 1,
    // while efficiency, movement and range may be 0.
    static const Range ranges[] = {
        {"sp", 1, UNIT_SP_MAX, &Unit::sp},         {"ef", 0, UNIT_EF_MAX, &Unit::ef},
        {"facing", 1, 6, &Unit::facing},           {"cmove", 0, UNIT_MOVE_MAX, &Unit::cmove},
        {"mmove", 0, UNIT_MOVE_MAX, &Unit::mmove}, {"range", 0, UNIT_RANGE_MAX, &Unit::range},
    };
    if (std::strcmp(field, "side") == 0) {
        if (v != SIDE_US && v != SIDE_SOV)
            return ed_refuse(msg, size, "A unit's side is u or s");
        u->side = char(v);
        return 0;
    }
    if (std::strcmp(field, "mode") == 0) {
        if (v != MODE_READY && v != MODE_FIRED && v != MODE_TRANSPORT)
            return ed_refuse(msg, size, "A unit's mode is n (ready), f (fired) or t (transport)");
        u->mode = char(v);
        return 0;
    }
    if (std::strcmp(field, "type") == 0) {
        if (v < UT_TANK || v > UT_SIGN)
            return ed_refuse(msg, size, "A unit's type is 1 to 8");
        // True when exactly one of the old and new types is a signpost. Tank to HQ passes; tank to
        // signpost, or back, is refused, as its id would then be of the wrong range.
        if ((v == UT_SIGN) != (u->type == UT_SIGN))
            return ed_refuse(msg, size,
                             "A signpost stays a signpost and a unit a unit: delete it and place "
                             "the other kind");
        // Only the type changes; strength, movement and the rest keep the values of the former
        // type until they are set.
        u->type = v;
        return 0;
    }
    if (std::strcmp(field, "move") == 0) {
        if (v < 0 || v > UNIT_MOVE_MAX)
            return ed_refuse(msg, size, "Movement is 0 to %d", UNIT_MOVE_MAX);
        // Sets full and remaining movement together, while "mmove" and "cmove" in the table set
        // one each and are not compared with each other.
        u->cmove = u->mmove = v;
        return 0;
    }
    for (const Range& r : ranges)
        if (std::strcmp(field, r.name) == 0) {
            if (v < r.lo || v > r.hi)
                return ed_refuse(msg, size, "A unit's %s is %d to %d, not %d", field, r.lo, r.hi,
                                 v);
            u->*r.at = v;
            return 0;
        }
    return ed_refuse(msg, size, "A unit has no field '%s'", field);
}

int ed_unit_set_at(EdDoc* d, int r, int c, const char* field, int value, char* msg, int size)
{
    // ed_unit_at gives null in both cases, so the map is tested first to tell a hex off the map
    // from an empty one.
    if (!ed_hex(d, r, c))
        return off_map(d, r, c, msg, size);
    Unit* u = ed_unit_at(d, r, c);
    if (!u)
        return ed_refuse(msg, size, "Hex %d,%d holds no unit", r, c);
    return ed_unit_set(u, field, value, msg, size);
}

SignItem* ed_sign_of(EdDoc* d, int id)
{
    for (int i = 0; i < d->scn.signl.dmax; i++)
        if (d->scn.signl.s[i].number == id)
            return &d->scn.signl.s[i];
    return nullptr;
}

int ed_sign_text(EdDoc* d, int r, int c, const char* text, char* msg, int size)
{
    if (!ed_hex(d, r, c))
        return off_map(d, r, c, msg, size);
    Unit* u = ed_unit_at(d, r, c);
    if (!u || u->type != UT_SIGN)
        return ed_refuse(msg, size, "Hex %d,%d holds no signpost", r, c);
    // The text is split into a local item, so one that is refused leaves the signpost's earlier
    // text in place.
    SignItem item{};
    item.number = u->id;
    if (split_lines(text, item.line, MAX_SIGNLINE, "ENDONE", &item.cmax, "sign text", msg, size) !=
        0)
        return -1;
    // A signpost has no entry until it is first given a text. Later texts replace that entry, so a
    // full list refuses only a signpost without one.
    SignItem* si = ed_sign_of(d, u->id);
    if (!si) {
        if (d->scn.signl.dmax >= MAX_SIGN)
            return ed_refuse(msg, size, "The scenario has %d sign texts, as many as the game takes",
                             MAX_SIGN);
        si = &d->scn.signl.s[d->scn.signl.dmax++];
    }
    *si = item;
    return 0;
}

// ---- Groups ----------------------------------------------------------------

static int group_values(const EdDoc* d, char side, int first, int last, int chance, int r, int c,
                        char* msg, int size)
{
    if (side != SIDE_US && side != SIDE_SOV)
        return ed_refuse(msg, size, "A group's side is u or s");
    // The turns are both included and may be equal: 5 to 5 is a group that can arrive on turn 5
    // alone. ed_turns differs, as a game needs a later last turn.
    if (first < 1 || first > TURN_MAX || last < first || last > TURN_MAX)
        return ed_refuse(msg, size,
                         "A group arrives from turn 1 to %d, the first turn not after the "
                         "last: %d to %d will not do",
                         TURN_MAX, first, last);
    if (chance < 0 || chance > 100)
        return ed_refuse(msg, size, "A group's chance of arrival is 0 to 100 percent");
    if (!on_map(d, r, c))
        return off_map(d, r, c, msg, size);
    return 0;
}

int ed_group_add(EdDoc* d, char side, int first, int last, int chance, int r, int c, char* msg,
                 int size)
{
    if (d->scn.reinl.dmax >= MAX_RGROUP)
        return ed_refuse(msg, size, "The scenario has %d groups, as many as the game takes",
                         MAX_RGROUP);
    // Checked before a slot is taken, so a refused group does not lengthen the list.
    if (group_values(d, side, first, last, chance, r, c, msg, size) != 0)
        return -1;
    RGroup& g = d->scn.reinl.g[d->scn.reinl.dmax++];
    // Starts the group without units, whatever the slot held before.
    g = RGroup{};
    g.side = side;
    g.startturn = first;
    g.endturn = last;
    g.probarriv = chance;
    g.down = r;
    g.over = c;
    return 0;
}

// Groups count from 0 in the code and from 1 in the messages: with two groups, g = 2 gives "There
// is no group 3 (the scenario has 2)". The message is already written when null comes back, so
// callers just return -1.
static RGroup* group(EdDoc* d, int g, char* msg, int size)
{
    if (g < 0 || g >= d->scn.reinl.dmax) {
        ed_refuse(msg, size, "There is no group %d (the scenario has %d)", g + 1,
                  d->scn.reinl.dmax);
        return nullptr;
    }
    return &d->scn.reinl.g[g];
}

int ed_group_set(EdDoc* d, int g, char side, int first, int last, int chance, int r, int c,
                 char* msg, int size)
{
    RGroup* rg = group(d, g, msg, size);
    // If there is no such group, the values are not looked at and the message about the group
    // stands.
    if (!rg || group_values(d, side, first, last, chance, r, c, msg, size) != 0)
        return -1;
    rg->startturn = first;
    rg->endturn = last;
    rg->probarriv = chance;
    rg->down = r;
    rg->over = c;
    // A group's units must share its side, so they change over with it. Their strength and other
    // values stay, even where the two sides' tables differ.
    if (rg->side != side) {
        rg->side = side;
        for (int k = 0; k < rg->sunl.dmax; k++)
            rg->sunl.u[k].side = side;
    }
    return 0;
}

int ed_group_delete(EdDoc* d, int g, char* msg, int size)
{
    if (!group(d, g, msg, size))
        return -1;
    RGroupList& l = d->scn.reinl;
    // The later groups move down by one, so an index kept elsewhere for one of them now names its
    // neighbour.
    for (int i = g; i + 1 < l.dmax; i++)
        l.g[i] = l.g[i + 1];
    l.g[--l.dmax] = RGroup{};
    return 0;
}

int ed_group_unit(EdDoc* d, int g, int type, char* msg, int size)
{
    RGroup* rg = group(d, g, msg, size);
    if (!rg)
        return -1;
    // Signposts stand on the map only, so the last type is shut out here although ed_unit_place
    // takes it.
    if (type < UT_TANK || type >= UT_SIGN)
        return ed_refuse(msg, size, "A group's unit is of type 1 to 7");
    if (rg->sunl.dmax >= MAX_GRPUN)
        return ed_refuse(msg, size, "Group %d has %d units, as many as a group takes", g + 1,
                         MAX_GRPUN);
    // Its id is given when it arrives.
    rg->sunl.u[rg->sunl.dmax++] = ed_unit_default(rg->side, type);
    return 0;
}

int ed_group_unit_delete(EdDoc* d, int g, int k, char* msg, int size)
{
    RGroup* rg = group(d, g, msg, size);
    if (!rg)
        return -1;
    if (k < 0 || k >= rg->sunl.dmax)
        return ed_refuse(msg, size, "Group %d has no unit %d", g + 1, k + 1);
    for (int i = k; i + 1 < rg->sunl.dmax; i++)
        rg->sunl.u[i] = rg->sunl.u[i + 1];
    rg->sunl.u[--rg->sunl.dmax] = Unit{};
    return 0;
}

int ed_group_unit_set(EdDoc* d, int g, int k, const char* field, int value, char* msg, int size)
{
    RGroup* rg = group(d, g, msg, size);
    if (!rg)
        return -1;
    if (k < 0 || k >= rg->sunl.dmax)
        return ed_refuse(msg, size, "Group %d has no unit %d", g + 1, k + 1);
    // Changing one unit alone would break the rule that a group's units share its side;
    // ed_group_set changes them together.
    if (std::strcmp(field, "side") == 0)
        return ed_refuse(msg, size, "A group's units are of the group's side");
    if (std::strcmp(field, "type") == 0 && value == UT_SIGN)
        return ed_refuse(msg, size, "A group's unit is of type 1 to 7");
    return ed_unit_set(&rg->sunl.u[k], field, value, msg, size);
}

// ---- Parameters ------------------------------------------------------------

int ed_title(EdDoc* d, const char* title, char* msg, int size)
{
    size_t len = std::strlen(title);
    if (len == 0)
        return ed_refuse(msg, size, "A scenario needs a title");
    if (len > size_t(TITLE_LEN - 1))
        return ed_refuse(msg, size, "A title has at most %d characters", TITLE_LEN - 1);
    if (title[0] == '#' || std::strchr(title, '\n'))
        return ed_refuse(msg, size, "A title is one line that does not begin with '#'");
    // Clearing the whole slot first leaves no tail of a longer old title and supplies the closing
    // zero.
    std::memset(d->scn.name, 0, TITLE_LEN);
    std::memcpy(d->scn.name, title, len);
    // The title is held twice, in the name and in the first line of the description, and this
    // keeps the two alike.
    ed_title_line(&d->scn);
    return 0;
}

void ed_title_line(Scn* s)
{
    // As the reader makes it: the mark-up and the title, cut to the slot.
    std::string line = std::string("<C><L><g>") + std::string(s->name, strnlen(s->name, TITLE_LEN));
    // The mark-up takes 9 characters, so a long title can pass the slot's length and lose its end.
    // The smaller of the two sizes is used because resize would otherwise pad a short line.
    line.resize(std::min(line.size(), size_t(DESC_LEN - 1)));
    std::memset(s->desc.line[0], 0, DESC_LEN);
    std::memcpy(s->desc.line[0], line.data(), line.size());
}

int ed_desc(EdDoc* d, const char* text, char* msg, int size)
{
    // Being static, the buffer keeps the last call's lines and is cleared on each call. Splitting
    // into it first leaves the present description whole when a text is refused.
    static char lines[ED_DESC_LINES][DESC_LEN];
    int n = 0;
    std::memset(lines, 0, sizeof lines);
    if (split_lines(text, lines, ED_DESC_LINES, "ENDDESC", &n, "description", msg, size) != 0)
        return -1;
    Desc& desc = d->scn.desc;
    for (int i = 2; i < MAX_DESC; i++)
        std::memset(desc.line[i], 0, DESC_LEN);
    for (int i = 0; i < n; i++)
        std::memcpy(desc.line[2 + i], lines[i], DESC_LEN);
    // The count includes the two leading lines: three lines of text give 5, and an empty text
    // gives 2.
    desc.dmax = int16_t(2 + n);
    return 0;
}

// The reverse of ed_desc: joins the lines from 2 on, with a line feed between them and none after
// the last. A count of 2 or less gives an empty text.
std::string ed_desc_text(const EdDoc* d)
{
    std::string text;
    for (int i = 2; i < d->scn.desc.dmax; i++) {
        text += d->scn.desc.line[i];
        if (i + 1 < d->scn.desc.dmax)
            text += '\n';
    }
    return text;
}

int ed_turns(EdDoc* d, int first, int last, char* msg, int size)
{
    // Both turns are set together because each limits the other. The first turn can be at most
    // TURN_MAX - 1, so there is room for a later one.
    if (first < 1 || first > TURN_MAX || last <= first || last > TURN_MAX)
        return ed_refuse(
            msg, size,
            "A game runs from a first turn of 1 or more to a later last turn of at most "
            "%d: %d to %d will not do",
            TURN_MAX, first, last);
    d->scn.parms.turn = first;
    d->scn.parms.end = last;
    return 0;
}

int ed_comp(EdDoc* d, char comp, char* msg, int size)
{
    if (comp != COMP_NONE && comp != SIDE_US && comp != SIDE_SOV && comp != COMP_BOTH)
        return ed_refuse(msg, size, "The computer plays 0 (no side), u, s or b (both)");
    d->scn.parms.comp = comp;
    return 0;
}

int ed_ai(EdDoc* d, char ai, char* msg, int size)
{
    if (ai != AI_MEDIUM && ai != AI_HIGH && ai != AI_EXPERT)
        return ed_refuse(msg, size, "The intelligence is m (medium), h (high) or e (expert)");
    d->scn.parms.ai = ai;
    return 0;
}

int ed_kind(EdDoc* d, const char* kind, char* msg, int size)
{
    size_t len = std::strlen(kind);
    // An empty kind is accepted, unlike an empty title.
    if (len > size_t(PNAME_LEN - 1) || std::strchr(kind, ':') || std::strchr(kind, '\n'))
        return ed_refuse(msg, size, "A scenario's kind has at most %d characters and no ':'",
                         PNAME_LEN - 1);
    std::memset(d->scn.parms.name, 0, PNAME_LEN);
    std::memcpy(d->scn.parms.name, kind, len);
    return 0;
}
