// The checks before saving. Each names what to fix; the last one reads the file as it would
// be written with the game's own reader, so that the editor never writes a file the game
// refuses, nor one that reads back different.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/edit.h"
#include "state/scnfile.h"

// The result is always -1, so a check can return this call directly and its caller sees a refusal.
// A message longer than size is cut short and still terminated.
int ed_refuse(char* msg, int size, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(msg, size_t(size), fmt, ap);
    va_end(ap);
    return -1;
}

namespace {

// Only SIDE_SOV gives "Sov"; any other value reads as "US", so the result is for messages and is
// no test of the side.
const char* side_name(char side) { return side == SIDE_SOV ? "Sov" : "US"; }

// Types outside 1 to 8 give "Unknown" rather than an index beyond the table. That matters because
// check_units names a unit's type in its messages without having checked it.
const char* type_name(int type)
{
    static const char* const names[] = {"Unknown",  "Tank",         "APC",
                                        "HQ",       "Artillery",    "Garrison",
                                        "Foot Inf", "Paratroopers", "Signpost"};
    return type >= 1 && type <= 8 ? names[type] : names[0];
}

// The end word counts as a prefix: with "ENDDESC", a line such as "ENDDESCENT" is bad as well. The
// match is case-sensitive and looks only at the very start, so a leading space makes the line
// acceptable.
bool text_line_bad(const char* line, const char* end_word)
{
    return line[0] == '#' || std::strncmp(line, end_word, std::strlen(end_word)) == 0;
}

// These checks come first because check_map and check_groups index their arrays by the rows and
// columns that are bounded here.
int check_parms(const Scn* s, char* msg, int size)
{
    const Parms& p = s->parms;
    if (s->name[0] == '\0')
        return ed_refuse(msg, size, "The scenario has no title: give it one under Parameters");
    if (s->name[0] == '#')
        return ed_refuse(msg, size, "The title begins with '#', which the game skips as a comment");
    // Rows and columns are limited one by one before they are multiplied, so the product is taken
    // of small positive numbers only. A map can pass both single limits and still fail on its
    // number of hexes.
    if (p.rows < 1 || p.rows > MAX_ROWS || p.cols < 1 || p.cols > MAX_COLS ||
        p.rows * p.cols > MAX_MAPHEX)
        return ed_refuse(msg, size,
                         "The map of %d by %d is outside the game's %d by %d and %d hexes", p.rows,
                         p.cols, MAX_ROWS, MAX_COLS, MAX_MAPHEX);
    // With the first turn at least 1 and strictly before the last, the shortest game allowed runs
    // from turn 1 to turn 2.
    if (p.turn < 1 || p.end > TURN_MAX || p.turn >= p.end)
        return ed_refuse(msg, size,
                         "The game runs from turn %d to turn %d: the first turn must be 1 or more "
                         "and come before the last (at most %d)",
                         p.turn, p.end, TURN_MAX);
    if (p.comp != COMP_NONE && p.comp != SIDE_US && p.comp != SIDE_SOV && p.comp != COMP_BOTH)
        return ed_refuse(msg, size, "Choose the side the computer plays: none, US, Sov or both");
    if (p.ai != AI_MEDIUM && p.ai != AI_HIGH && p.ai != AI_EXPERT)
        return ed_refuse(msg, size, "Choose the intelligence: medium, high or expert");
    if (p.baseter < TER_CLEAR || p.baseter > TER_FARM)
        return ed_refuse(msg, size, "Base terrain %d is none of the game's 0 to 11", p.baseter);
    if (std::memchr(p.name, ':', PNAME_LEN))
        return ed_refuse(msg, size, "The scenario's kind \"%s\" holds a ':': take it out", p.name);
    return 0;
}

int check_desc(const Scn* s, char* msg, int size)
{
    const Desc& d = s->desc;
    if (d.dmax > MAX_DESC)
        return ed_refuse(msg, size,
                         "The description has %d lines, more than the %d the scenario "
                         "screen takes: shorten it",
                         d.dmax - 2, ED_DESC_LINES);
    for (int i = 2; i < d.dmax; i++) {
        // strnlen stops at DESC_LEN, so a line that fills its field without a terminator is caught
        // here, before text_line_bad reads it as a string.
        if (strnlen(d.line[i], DESC_LEN) >= size_t(DESC_LEN))
            return ed_refuse(msg, size, "Line %d of the description is longer than %d characters",
                             i - 1, DESC_LEN - 1);
        if (text_line_bad(d.line[i], "ENDDESC"))
            return ed_refuse(msg, size,
                             "Line %d of the description begins with '#' or \"ENDDESC\", which the "
                             "game would not read as text: reword it",
                             i - 1);
    }
    return 0;
}

// The hex of each unit of the map, and every map entry within the map.
int check_map(const Scn* s, char* msg, int size)
{
    const Parms& p = s->parms;
    static int on_hex[MAX_ROWS][MAX_COLS];
    // The table is static and keeps the units of the previous check, so it has to be cleared on
    // each call, or an old unit would look like a second one on its hex.
    std::memset(on_hex, 0, sizeof on_hex);
    if (s->mpl.dmax != p.rows * p.cols)
        return ed_refuse(msg, size, "The map lists %d hexes where %d by %d are due", s->mpl.dmax,
                         p.rows, p.cols);
    bool objective = false;
    for (int i = 0; i < s->mpl.dmax; i++) {
        const MapEntry& e = s->mpl.e[i];
        // This test has to precede any use of on_hex, which is indexed by down and over.
        if (e.down < 0 || e.down >= p.rows || e.over < 0 || e.over >= p.cols)
            return ed_refuse(msg, size, "Hex %d,%d lies off the map", e.down, e.over);
        if (e.terrain < TER_CLEAR || e.terrain > TER_FARM)
            return ed_refuse(msg, size, "Hex %d,%d has terrain %d, none of the game's: paint it",
                             e.down, e.over, int(e.terrain));
        if (e.obj != OBJ_NONE)
            objective = true;
        if (e.unid == 0)
            continue;
        // The table holds the id of the first unit found on a hex, so the message can name both
        // units.
        if (on_hex[e.down][e.over] != 0)
            return ed_refuse(msg, size,
                             "Hex %d,%d holds two units, %d and %d: move one of them elsewhere",
                             e.down, e.over, on_hex[e.down][e.over], e.unid);
        on_hex[e.down][e.over] = e.unid;
    }
    if (!objective)
        return ed_refuse(msg, size,
                         "The map has no objective: make at least one hex an objective, or the "
                         "game can only end undecided at its last turn");
    return 0;
}

// Units and hexes are matched in both directions: each unit must stand on exactly one hex, and
// each hex that names a unit must name one in the list. Reinforcements count towards the total
// only, as they have no hex yet.
int check_units(const Scn* s, char* msg, int size)
{
    const UnitList& ul = s->unl;
    int total = ul.dmax;
    for (int g = 0; g < s->reinl.dmax; g++)
        total += s->reinl.g[g].sunl.dmax;
    if (total > MAX_UN)
        return ed_refuse(msg, size,
                         "The map and its reinforcements hold %d units, more than the %d the game "
                         "takes: delete some",
                         total, MAX_UN);
    for (int i = 0; i < ul.dmax; i++) {
        const Unit& u = ul.u[i];
        bool sign = u.type == UT_SIGN;
        // Signposts have their own range of ids above SIGN_ID_BASE, while all other units take 1
        // to ED_UNIT_ID_MAX. The message repeats the same choice to show the range that applies.
        if (sign ? (u.id <= SIGN_ID_BASE || u.id > UNIT_ID_MAX)
                 : (u.id < 1 || u.id > ED_UNIT_ID_MAX))
            return ed_refuse(msg, size, "%s %d has an id outside %d..%d: give it another",
                             type_name(u.type), u.id, sign ? SIGN_ID_BASE + 1 : 1,
                             sign ? UNIT_ID_MAX : ED_UNIT_ID_MAX);
        // Comparing with earlier units only is enough, since each pair is met once: the unit at
        // index 3 is compared with 0, 1 and 2.
        for (int k = 0; k < i; k++)
            if (ul.u[k].id == u.id)
                return ed_refuse(msg, size, "Two units have the id %d: give one of them another",
                                 u.id);
        // The index of the unit's hex, -1 until one is found. The search runs on after the first
        // match, because a second match is the error it looks for.
        int at = -1;
        for (int h = 0; h < s->mpl.dmax; h++)
            if (s->mpl.e[h].unid == u.id) {
                if (at >= 0)
                    return ed_refuse(msg, size, "Unit %d stands on two hexes: delete one", u.id);
                at = h;
            }
        if (at < 0)
            return ed_refuse(msg, size, "%s %s %d stands on no hex: place it or delete it",
                             side_name(u.side), type_name(u.type), u.id);
        const MapEntry& e = s->mpl.e[at];
        if (e.terrain == TER_WATER)
            return ed_refuse(msg, size,
                             "%s %s %d stands on water at %d,%d: move it or paint the hex",
                             side_name(u.side), type_name(u.type), u.id, e.down, e.over);
    }
    for (int h = 0; h < s->mpl.dmax; h++) {
        int id = s->mpl.e[h].unid;
        // Id 0 means an empty hex and counts as known from the start, which also skips the search.
        bool known = id == 0;
        for (int i = 0; i < ul.dmax && !known; i++)
            known = ul.u[i].id == id;
        if (!known)
            return ed_refuse(msg, size, "Hex %d,%d names unit %d, which does not exist: delete it",
                             s->mpl.e[h].down, s->mpl.e[h].over, id);
    }
    return 0;
}

// Each text must belong to a signpost on the map, and no signpost may have two. A signpost without
// any text passes, since the loop goes over the texts and not over the posts.
int check_signs(const Scn* s, char* msg, int size)
{
    const SignList& sl = s->signl;
    if (sl.dmax > MAX_SIGN)
        return ed_refuse(msg, size,
                         "The scenario has %d sign texts, more than the %d the game takes", sl.dmax,
                         MAX_SIGN);
    for (int i = 0; i < sl.dmax; i++) {
        const SignItem& si = sl.s[i];
        bool post = false;
        // The id alone is not enough: the unit found must also be of type UT_SIGN, or a text could
        // hang on a fighting unit.
        for (int k = 0; k < s->unl.dmax && !post; k++)
            post = s->unl.u[k].id == si.number && s->unl.u[k].type == UT_SIGN;
        if (!post)
            return ed_refuse(msg, size, "Sign text %d belongs to no signpost: delete it",
                             si.number);
        for (int k = 0; k < i; k++)
            if (sl.s[k].number == si.number)
                return ed_refuse(msg, size, "Signpost %d has two texts: delete one", si.number);
        // The line count is checked before the loop below reads that many lines.
        if (si.cmax > MAX_SIGNLINE)
            return ed_refuse(msg, size, "Signpost %d's text has %d lines, more than %d: shorten it",
                             si.number, si.cmax, MAX_SIGNLINE);
        for (int k = 0; k < si.cmax; k++)
            if (text_line_bad(si.line[k], "ENDONE"))
                return ed_refuse(msg, size,
                                 "Line %d of signpost %d begins with '#' or \"ENDONE\", which the "
                                 "game would not read as text: reword it",
                                 k + 1, si.number);
    }
    return 0;
}

// This relies on check_map having passed, because it looks up the arrival hex in the map list.
// Groups are numbered from 1 in the messages, as in the editor's commands.
int check_groups(const Scn* s, char* msg, int size)
{
    const RGroupList& rl = s->reinl;
    if (rl.dmax > MAX_RGROUP)
        return ed_refuse(msg, size, "The scenario has %d groups, more than the %d the game takes",
                         rl.dmax, MAX_RGROUP);
    for (int i = 0; i < rl.dmax; i++) {
        const RGroup& g = rl.g[i];
        if (g.side != SIDE_US && g.side != SIDE_SOV)
            return ed_refuse(msg, size, "Group %d has no side: make it US or Sov", i + 1);
        // Equal turns are allowed, so a group may arrive from turn 5 to turn 5.
        if (g.startturn < 1 || g.endturn < g.startturn || g.endturn > TURN_MAX)
            return ed_refuse(
                msg, size,
                "Group %d arrives from turn %d to turn %d: the first turn must be 1 or "
                "more and not after the last",
                i + 1, g.startturn, g.endturn);
        if (g.probarriv < 0 || g.probarriv > 100)
            return ed_refuse(msg, size, "Group %d has a chance of %d percent, outside 0..100",
                             i + 1, g.probarriv);
        if (g.down < 0 || g.down >= s->parms.rows || g.over < 0 || g.over >= s->parms.cols)
            return ed_refuse(msg, size,
                             "Group %d arrives at %d,%d, off the map of %d by %d: choose a hex on "
                             "the map",
                             i + 1, g.down, g.over, s->parms.rows, s->parms.cols);
        // The map is listed row by row, so a hex is found by its position: with 20 columns, hex
        // 3,4 is entry 3 * 20 + 4 = 64. The bounds test above keeps this index within the list.
        if (s->mpl.e[g.down * s->parms.cols + g.over].terrain == TER_WATER)
            return ed_refuse(msg, size, "Group %d arrives on water at %d,%d: choose a land hex",
                             i + 1, g.down, g.over);
        if (g.sunl.dmax > MAX_GRPUN)
            return ed_refuse(msg, size, "Group %d has %d units, more than the %d a group takes",
                             i + 1, g.sunl.dmax, MAX_GRPUN);
        // Signposts are left out on purpose: a group may hold only types from UT_TANK up to the
        // one before UT_SIGN.
        for (int k = 0; k < g.sunl.dmax; k++)
            if (g.sunl.u[k].type < UT_TANK || g.sunl.u[k].type >= UT_SIGN)
                return ed_refuse(msg, size, "Unit %d of group %d is of no unit type", k + 1, i + 1);
    }
    return 0;
}

// The file as it would be written, read by the game's reader, and written again.
int check_reads_back(const Scn* s, char* msg, int size)
{
    std::string text = ed_text(s);
    // The stream reads straight from the string's buffer, so text must stay alive and unchanged
    // until fclose.
    FILE* f = fmemopen(text.data(), text.size(), "r");
    if (!f)
        return ed_refuse(msg, size, "The file cannot be checked: out of memory");
    // Static storage, like on_hex in check_map, is shared by all calls, so two checks must not run
    // at the same time.
    static Scn back;
    int rc = read_scnfile_fp(f, &back);
    std::fclose(f);
    if (rc != 0) {
        char why[ED_TEXT_MSG];
        read_scnfile_why("the file", why, sizeof why);
        return ed_refuse(msg, size, "The game would refuse %s (code %d)", why, rc);
    }
    // Comparing the two texts, not the two records, means that only differences that would reach
    // the file count.
    if (ed_text(&back) != text)
        return ed_refuse(msg, size, "The file would not read back as it stands");
    return 0;
}

}  // namespace

// The first check that fails ends the run, so msg holds one complaint at a time, and it is left
// untouched when all pass. ed_save calls this before it writes, so a refused scenario never
// reaches the disk.
int ed_check(const EdDoc* d, char* msg, int size)
{
    const Scn* s = &d->scn;
    // The order matters: the parameters bound the map, the map's entries are then used for units
    // and groups, and the read-back comes last, on a record that has passed all the rest.
    if (check_parms(s, msg, size) || check_desc(s, msg, size) || check_map(s, msg, size) ||
        check_units(s, msg, size) || check_signs(s, msg, size) || check_groups(s, msg, size) ||
        check_reads_back(s, msg, size))
        return -1;
    return 0;
}
