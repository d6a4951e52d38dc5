// The reader of scenario files and saved games: strict about the order and wording of
// the section lines, the number of fields in a data line and the range of every number
// the game computes with, lenient about comments, and never writes past a capacity of the
// scenario record.
#include <cstdarg>
#include <cstring>

#include "state/debuglog.h"
#include "state/fields.h"
#include "state/scnfile.h"

namespace {

// Written by each refusal and left alone by a good read, so it has a meaning only after a read
// that failed. The section is kept as a pointer, not a copy, so the text passed in must outlive
// the read; the readers here pass string literals.
ScnFault fault{"", 0, {}};
// The lines of the map entries and units read, to name them when the board does not fit.
int map_line[MAX_MAPHEX];
// Runs parallel to the unit list: index i is the line of unl.u[i]. check_units needs it because
// the line counter has moved on by the time it runs.
int unit_line[MAX_UN];
// Index i is the line of reinl.g[i], for check_groups. read_reinlist copies it from rgroup_line,
// since read_rgroup is given the group but not its index.
int group_line[MAX_RGROUP];
int rgroup_line;  // the line of the group read last

// The common end of refuse_at and refuse: a va_list can be handed on, the "..." itself cannot. A
// text too long for fault.what is cut and still terminated.
int vrefuse(int code, int line, const char* section, const char* fmt, va_list ap)
{
    fault.section = section;
    fault.line = line;
    std::vsnprintf(fault.what, sizeof fault.what, fmt, ap);
    return code;
}

// Records why the file is refused, at the given line, and gives back code.
[[gnu::format(printf, 4, 5)]] int refuse_at(int code, int line, const char* section,
                                            const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vrefuse(code, line, section, fmt, ap);
    va_end(ap);
    return code;
}

// As refuse_at, at the line just read.
[[gnu::format(printf, 3, 4)]] int refuse(int code, const char* section, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vrefuse(code, fields_line(), section, fmt, ap);
    va_end(ap);
    return code;
}

// As refuse_at, for the end of the file.
int refuse_at_end(int code, const char* section, const char* awaited)
{
    return refuse_at(code, 0, section, "the file ends before \"%s\"", awaited);
}

// A number field within lo..hi into *out; false (the fault recorded) when it is outside.
bool take_number(const char* field, int lo, int hi, int32_t* out, const char* section,
                 const char* name)
{
    // Compared in 64 bits: a strength of 4294967300 would wrap to 4 in 32 bits and pass. When the
    // number is refused, *out is not written and keeps whatever the caller stored there before.
    int64_t v = fields_number(field);
    if (v < lo || v > hi) {
        refuse(-2, section, "%s %lld is outside %d..%d", name, static_cast<long long>(v), lo, hi);
        return false;
    }
    *out = int32_t(v);
    return true;
}

}  // namespace

const ScnFault* read_scnfile_fault() { return &fault; }

void read_scnfile_why(const char* file, char* buf, int size)
{
    // Tested first, because an empty section means the file was never opened, and then there is
    // neither a section nor a line to name.
    if (fault.section[0] == '\0')
        std::snprintf(buf, size_t(size), "'%s': %s", file, fault.what);
    else if (fault.line > 0)
        std::snprintf(buf, size_t(size), "'%s', %s section, line %d: %s", file, fault.section,
                      fault.line, fault.what);
    else
        std::snprintf(buf, size_t(size), "'%s', %s section: %s", file, fault.section, fault.what);
}

// A text line without its line feed, cut to its slot.
static void take_text(char* dst, int size, const char* line)
{
    // The line feed goes first, then the cut to size - 1 characters, which leaves room for the
    // terminator: with size 5, "abcdefg" and its line feed become "abcd".
    size_t len = std::strlen(line);
    if (len > 0 && line[len - 1] == '\n')
        len--;
    if (len > size_t(size - 1))
        len = size_t(size - 1);
    std::memcpy(dst, line, len);
    dst[len] = '\0';
}

// Cuts at DESC_LEN - 1 characters just as take_text does for a line of the file, so that read_desc
// can compare the two with strcmp.
static void make_title_line(char* dst, const char* title)
{
    std::snprintf(dst, DESC_LEN, "<C><L><g>%s", title);
}

// The keyword also serves as the section name of a refusal. Only its first n characters are
// compared, so more text may follow on the header line. The title is fetched with
// fields_next_line, so a line that starts with '#' is passed over and cannot be a title.
int read_string(FILE* f, const char* keyword, int n, char* text, int size)
{
    char line[LINE_BUF];
    if (!fields_next_line(f, line))
        return refuse_at_end(-3, keyword, keyword);
    if (!fields_keyword(line, keyword, n))
        return refuse(-3, keyword, "\"%s\" is due here", keyword);
    if (!fields_next_line(f, line))
        return refuse_at_end(-4, keyword, "its title");
    take_text(text, size, line);
    return 0;
}

// A description that is too long does not refuse the file: the surplus lines are dropped with a
// note in the trace, and read_desc goes on to its "ENDDESC".
static void desc_store(Desc* desc, const char* text)
{
    if (desc->dmax < MAX_DESC) {
        size_t n = strnlen(text, DESC_LEN - 1);
        std::memcpy(desc->line[desc->dmax], text, n);
        desc->line[desc->dmax][n] = '\0';
        desc->dmax++;
    } else {
        DebugLog("read_desc: overflowed MAX_DESC, skipping\n");
    }
}

int read_desc(FILE* f, Desc* desc, const char* title)
{
    char line[LINE_BUF];
    char text[DESC_LEN];
    char title_line[DESC_LEN] = {};
    make_title_line(title_line, title);
    // Copies the whole slot; title_line was zeroed when declared, so the bytes after its
    // terminator are zero too.
    std::memcpy(desc->line[0], title_line, DESC_LEN);
    desc->line[1][0] = '\0';
    desc->dmax = 2;
    if (!fields_next_line(f, line))
        return refuse_at_end(-3, "DESC", "DESC");
    if (!fields_keyword(line, "DESC", 4))
        return refuse(-3, "DESC", "\"DESC\" is due here");
    // Files written before the writer left out the two generated lines still hold them
    // first: they are not taken a second time.
    int k = 0;
    bool held = false;
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDDESC", 7)) {
            // The section ended right after the held line, so no empty line followed to mark it as
            // generated.
            if (held)
                desc_store(desc, title_line);
            return 0;
        }
        take_text(text, DESC_LEN, line);
        // Only the very first line can be the generated one; the same text further down is stored
        // like any other.
        if (k == 0 && std::strcmp(text, title_line) == 0) {
            held = true;
            k++;
            continue;
        }
        if (held) {
            held = false;
            k++;
            if (text[0] == '\0')
                continue;
            desc_store(desc, title_line);
        }
        k++;
        desc_store(desc, text);
    }
    // Keeps the held line in the record even though the read fails, since a failed read leaves
    // what was read so far.
    if (held)
        desc_store(desc, title_line);
    return refuse_at_end(-5, "DESC", "ENDDESC");
}

int read_parms(FILE* f, Parms* parms)
{
    char line[LINE_BUF];
    if (!fields_next_line(f, line))
        return refuse_at_end(-3, "PARMS", "PARMS");
    if (!fields_keyword(line, "PARMS", 5))
        return refuse(-3, "PARMS", "\"PARMS\" is due here");
    if (!fields_next_line(f, line))
        return refuse_at_end(-4, "PARMS", "its line");
    char* fld[8];
    int n = split_fields(line, ':', fld, 8);
    // The count covers the whole line, so a ninth field is refused too. With fewer than 8, the
    // last entries of fld are never set, so nothing may use them before this test.
    if (n != 8)
        return refuse(-2, "PARMS", "%d fields where 8 are due", n);
    // The fields are stored unchecked first, so a refused line still shows in the record;
    // take_number below then checks the numbers that have a range and stores them again.
    parms->rows = fields_atoi(fld[0]);
    parms->cols = fields_atoi(fld[1]);
    parms->turn = fields_atoi(fld[2]);
    parms->end = fields_atoi(fld[3]);
    parms->comp = fld[4][0];
    parms->baseter = fields_atoi(fld[5]);
    std::snprintf(parms->name, PNAME_LEN, "%s", fld[6]);
    parms->ai = fld[7][0];
    // The board holds 80 by 80 hexes and a map list 2000 entries.
    if (!take_number(fld[0], 0, MAX_ROWS, &parms->rows, "PARMS", "rows") ||
        !take_number(fld[1], 0, MAX_COLS, &parms->cols, "PARMS", "columns"))
        return -2;
    // Each side alone may be in range while the map is too large: 40 by 50 gives 2000 and passes,
    // 60 by 40 gives 2400 and does not. The sides are checked first, so the product cannot
    // overflow.
    if (parms->rows * parms->cols > MAX_MAPHEX)
        return refuse(-2, "PARMS", "%d by %d hexes, more than %d", parms->rows, parms->cols,
                      MAX_MAPHEX);
    if (!take_number(fld[2], 1, TURN_MAX, &parms->turn, "PARMS", "turn") ||
        !take_number(fld[3], 1, TURN_MAX, &parms->end, "PARMS", "last turn"))
        return -2;
    if (!fields_next_line(f, line))
        return refuse_at_end(-4, "PARMS", "ENDPARMS");
    if (!fields_keyword(line, "ENDPARMS", 8))
        return refuse(-5, "PARMS", "\"ENDPARMS\" is due here");
    return 0;
}

// Must run after read_parms, whose rows and columns bound each entry. A map of 0 rows makes the
// range 0..-1, which no entry can meet. Two entries for one hex are both kept here; check_units
// sorts out which one counts.
int read_maplist(FILE* f, MapList* mpl, const Parms* parms)
{
    char line[LINE_BUF];
    mpl->dmax = 0;
    if (!fields_next_line(f, line))
        return refuse_at_end(-3, "MAP", "MAP");
    if (!fields_keyword(line, "MAP", 3))
        return refuse(-3, "MAP", "\"MAP\" is due here");
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDMAP", 6))
            return 0;
        char* fld[6];
        int n = split_fields(line, ':', fld, 6);
        if (n != 6)
            return refuse(-2, "MAP", "%d fields where 6 are due", n);
        // Comes after the "ENDMAP" test, so a list of exactly MAX_MAPHEX entries is accepted.
        if (mpl->dmax >= MAX_MAPHEX)
            return refuse(-2, "MAP", "more than %d hexes", MAX_MAPHEX);
        MapEntry e{};
        e.down = fields_atoi(fld[0]);
        e.over = fields_atoi(fld[1]);
        e.terrain = int8_t(fields_atoi(fld[2]));
        e.rd = int8_t(fields_atoi(fld[3]));
        e.unid = fields_atoi(fld[4]);
        e.obj = fld[5][0];
        // The entry is still a local copy, so a refused one never reaches the list. Unit 0 is
        // allowed and means that the hex holds none.
        if (!take_number(fld[0], 0, parms->rows - 1, &e.down, "MAP", "row") ||
            !take_number(fld[1], 0, parms->cols - 1, &e.over, "MAP", "column") ||
            !take_number(fld[4], 0, UNIT_ID_MAX, &e.unid, "MAP", "unit"))
            return -2;
        // Stored under the index the entry is about to get, so both arrays stay in step.
        map_line[mpl->dmax] = fields_line();
        mpl->e[mpl->dmax++] = e;
    }
    return refuse_at_end(-4, "MAP", "ENDMAP");
}

namespace {

bool mode_known(char m)
{
    // The zero character comes from an empty field and counts as no mode.
    return m == MODE_READY || m == MODE_FIRED || m == MODE_TRANSPORT || m == '\0';
}

// One unit line into u. Units of the map have an id of 1 and up, or -1 once destroyed; the
// units of a group still to arrive get theirs when they arrive (0 or any other).
bool take_unit(char** fld, Unit* u, const char* section, bool arriving)
{
    u->id = fields_atoi(fld[0]);
    u->side = fld[1][0];
    u->sp = fields_atoi(fld[2]);
    u->ef = fields_atoi(fld[3]);
    u->facing = fields_atoi(fld[4]);
    u->type = fields_atoi(fld[5]);
    u->cmove = fields_atoi(fld[6]);
    u->mmove = fields_atoi(fld[7]);
    u->mode = fld[8][0];
    u->range = fields_atoi(fld[9]);
    u->fire = FIRE_NORMAL;
    // Units of the map may have -1 here, units of a group start at 0. The same test stores the
    // checked id in place of the one that may have wrapped.
    if (!take_number(fld[0], arriving ? 0 : -1, UNIT_ID_MAX, &u->id, section, "id"))
        return false;
    // A map entry uses 0 for an empty hex, so a map unit with that id could never be placed. The
    // range above lets it through because it lies between -1 and 1.
    if (!arriving && u->id == 0) {
        refuse(-2, section, "id 0 names no unit");
        return false;
    }
    if (!take_number(fld[2], 0, UNIT_SP_MAX, &u->sp, section, "strength") ||
        !take_number(fld[3], 0, UNIT_EF_MAX, &u->ef, section, "efficiency") ||
        !take_number(fld[4], 1, 6, &u->facing, section, "facing") ||
        !take_number(fld[6], 0, UNIT_MOVE_MAX, &u->cmove, section, "movement left") ||
        !take_number(fld[7], 0, UNIT_MOVE_MAX, &u->mmove, section, "movement") ||
        !take_number(fld[9], 0, UNIT_RANGE_MAX, &u->range, section, "range"))
        return false;
    if (!mode_known(u->mode)) {
        refuse(-2, section, "mode '%c' is none of n, f and t", u->mode);
        return false;
    }
    return true;
}

// A UNIT section into up to capacity units; the lines of the map's units are kept.
int read_units(FILE* f, Unit* units, int16_t* count, int capacity, const char* section,
               bool arriving)
{
    char line[LINE_BUF];
    *count = 0;
    if (!fields_next_line(f, line))
        return refuse_at_end(-3, section, "UNIT");
    if (!fields_keyword(line, "UNIT", 4))
        return refuse(-3, section, "\"UNIT\" is due here");
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDUNIT", 7))
            return 0;
        char* fld[10];
        int n = split_fields(line, ':', fld, 10);
        if (n != 10)
            return refuse(-2, section, "%d fields where 10 are due", n);
        if (*count >= capacity)
            return refuse(-2, section, "more than %d units", capacity);
        // Filled apart from the array, so a line that is refused leaves neither a half-read unit
        // nor a raised count; fields that the line does not give start at zero.
        Unit u{};
        if (!take_unit(fld, &u, section, arriving))
            return -2;
        // The units of a group are left out, as their indexes start at 0 again and would overwrite
        // the lines of the map's units. The second test holds the index inside unit_line whatever
        // capacity the caller gives.
        if (!arriving && *count < MAX_UN)
            unit_line[*count] = fields_line();
        units[(*count)++] = u;
    }
    return refuse_at_end(-4, section, "ENDUNIT");
}

}  // namespace

// Fixes the section name and the rules for units of the map; read_rgroup calls read_units itself,
// with "REIN" and the looser rule for ids.
int read_unitlist(FILE* f, Unit* units, int16_t* count, int capacity)
{
    return read_units(f, units, count, capacity, "UNIT", false);
}

// Starts at the line after "ONE", which read_signlist has already consumed, and takes "ENDONE"
// with it. A sign without text lines is valid and leaves cmax at 0.
int read_signitem(FILE* f, SignItem* si)
{
    char line[LINE_BUF];
    si->cmax = 0;
    if (!fields_next_line(f, line))
        return refuse_at_end(-4, "SIGN", "the sign's number");
    si->number = fields_atoi(line);
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDONE", 6))
            return 0;
        // Reached only when the line is not "ENDONE", so a sign may fill all MAX_SIGNLINE lines
        // and is refused at the next one.
        if (si->cmax >= MAX_SIGNLINE) {
            DebugLog("read_signitem:2: Overflowed MAX_SIGNLINE!\n");
            return refuse(-2, "SIGN", "sign %d has more than %d lines", si->number, MAX_SIGNLINE);
        }
        take_text(si->line[si->cmax], SIGNLINE_LEN, line);
        si->cmax++;
    }
    return refuse_at_end(-5, "SIGN", "ENDONE");
}

int read_signlist(FILE* f, SignList* signl)
{
    char line[LINE_BUF];
    signl->dmax = 0;
    if (!fields_next_line(f, line))
        return refuse_at_end(-3, "SIGN", "SIGN");
    if (!fields_keyword(line, "SIGN", 4))
        return refuse(-3, "SIGN", "\"SIGN\" is due here");
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDSIGN", 7))
            return 0;
        if (!fields_keyword(line, "ONE", 3))
            return refuse(-2, "SIGN", "\"ONE\" or \"ENDSIGN\" is due here");
        if (signl->dmax >= MAX_SIGN)
            return refuse(-2, "SIGN", "more than %d signs", MAX_SIGN);
        // Whatever code the item gave, the section reports -2; the fault already holds the exact
        // reason. dmax is raised only afterwards, so a sign that failed is not counted.
        if (read_signitem(f, &signl->s[signl->dmax]) != 0)
            return -2;
        signl->dmax++;
    }
    return refuse_at_end(-4, "SIGN", "ENDSIGN");
}

// Reads what follows an "RGROUP" line: one line of six fields, a complete UNIT section, then the
// end line. The group is filled in place, so a failure leaves it partly written, but read_reinlist
// has not counted it yet.
int read_rgroup(FILE* f, RGroup* rg)
{
    char line[LINE_BUF];
    if (!fields_next_line(f, line))
        return refuse_at_end(-4, "REIN", "the group's line");
    char* fld[6];
    int n = split_fields(line, ':', fld, 6);
    if (n != 6)
        return refuse(-2, "REIN", "%d fields where 6 are due", n);
    rg->side = fld[0][0];
    rg->startturn = fields_atoi(fld[1]);
    rg->endturn = fields_atoi(fld[2]);
    rg->probarriv = fields_atoi(fld[3]);
    rg->down = fields_atoi(fld[4]);
    rg->over = fields_atoi(fld[5]);
    // The entry hex is held to the board here and to the map once the file is read.
    if (!take_number(fld[1], -1, TURN_MAX, &rg->startturn, "REIN", "first turn") ||
        !take_number(fld[2], -1, TURN_MAX, &rg->endturn, "REIN", "last turn") ||
        !take_number(fld[3], 0, 100, &rg->probarriv, "REIN", "chance") ||
        !take_number(fld[4], 0, MAX_ROWS - 1, &rg->down, "REIN", "row") ||
        !take_number(fld[5], 0, MAX_COLS - 1, &rg->over, "REIN", "column"))
        return -2;
    // Taken before read_units moves the line counter on, so a later refusal of the entry hex names
    // the group's own line and not its end.
    rgroup_line = fields_line();
    if (read_units(f, rg->sunl.u, &rg->sunl.dmax, MAX_GRPUN, "REIN", true) != 0)
        return -2;
    if (!fields_next_line(f, line))
        return refuse_at_end(-4, "REIN", "ENDRGROUP");
    // Only "ENDRGROU" is compared.
    if (!fields_keyword(line, "ENDRGROUP", 8))
        return refuse(-5, "REIN", "\"ENDRGROUP\" is due here");
    return 0;
}

int read_reinlist(FILE* f, RGroupList* reinl)
{
    char line[LINE_BUF];
    reinl->dmax = 0;
    if (!fields_next_line(f, line))
        return refuse_at_end(-3, "REIN", "REIN");
    if (!fields_keyword(line, "REIN", 4))
        return refuse(-3, "REIN", "\"REIN\" is due here");
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDREIN", 7))
            return 0;
        if (!fields_keyword(line, "RGROUP", 6))
            return refuse(-2, "REIN", "\"RGROUP\" or \"ENDREIN\" is due here");
        if (reinl->dmax >= MAX_RGROUP)
            return refuse(-2, "REIN", "more than %d groups", MAX_RGROUP);
        if (read_rgroup(f, &reinl->g[reinl->dmax]) != 0)
            return -2;
        // The group is counted only once it is complete, and its line goes in under the same
        // index.
        group_line[reinl->dmax] = rgroup_line;
        reinl->dmax++;
    }
    return refuse_at_end(-4, "REIN", "ENDREIN");
}
namespace {

// The board the map list makes (a later entry for a hex wins, as in the set-up) must name
// only units of the UNIT section, each on one hex, and the ids of the map must be unique.
int check_units(const Scn* scn)
{
    // Static to keep the tables off the stack, so they hold the last call's values and must be
    // cleared each time. The 0xFF bytes make every entry -1, no entry; in placed_at 0 can mean not
    // placed, because lines count from 1.
    static int16_t entry_of[MAX_ROWS][MAX_COLS];
    static int placed_at[MAX_UN];
    std::memset(entry_of, 0xFF, sizeof entry_of);
    std::memset(placed_at, 0, sizeof placed_at);
    UnitList* ul = const_cast<UnitList*>(&scn->unl);
    // Later entries overwrite earlier ones. The indexes are in bounds because read_maplist held
    // each hex to the map, and read_parms the map to the board.
    for (int i = 0; i < scn->mpl.dmax; i++)
        entry_of[scn->mpl.e[i].down][scn->mpl.e[i].over] = int16_t(i);
    for (int i = 0; i < scn->mpl.dmax; i++) {
        const MapEntry& e = scn->mpl.e[i];
        // Passes over empty hexes and entries that a later one replaced. If entries 5 and 9 name
        // the same hex, entry_of holds 9, so the unit of entry 5 is not placed there and may stand
        // on another hex.
        if (e.unid == 0 || entry_of[e.down][e.over] != i)
            continue;
        int k = unl_find(ul, e.unid);
        if (k < 0)
            return refuse_at(-22, map_line[i], "MAP",
                             "hex %d,%d holds unit %d, which the UNIT section lacks", e.down,
                             e.over, e.unid);
        if (placed_at[k])
            return refuse_at(-22, map_line[i], "MAP",
                             "unit %d stands on two hexes, also on line %d", e.unid, placed_at[k]);
        placed_at[k] = map_line[i];
    }
    for (int i = 0; i < scn->unl.dmax; i++) {
        int id = scn->unl.u[i].id;
        // Compares each unit with those before it, at most 19900 pairs for 200 units. Ids of -1
        // are left out, since several destroyed units may share it.
        for (int k = 0; k < i && id > 0; k++)
            if (scn->unl.u[k].id == id)
                return refuse_at(-32, unit_line[i], "UNIT", "id %d is used twice, also on line %d",
                                 id, unit_line[k]);
    }
    return 0;
}

// Each group enters the map at its entry hex.
int check_groups(const Scn* scn)
{
    // Waits for the full record because read_rgroup does not get the map's size: on a map of 40
    // rows, an entry row of 45 passes its test against the board and is refused here.
    for (int i = 0; i < scn->reinl.dmax; i++) {
        const RGroup& g = scn->reinl.g[i];
        if (g.down >= scn->parms.rows || g.over >= scn->parms.cols)
            return refuse_at(-52, group_line[i], "REIN",
                             "entry hex %d,%d lies off the map of %d by %d", g.down, g.over,
                             scn->parms.rows, scn->parms.cols);
    }
    return 0;
}

}  // namespace

// The order of the calls is the order of the sections, and some need an earlier result: the
// description its title, the map its size. Each reader's own code is shifted by its section's
// offset. Two sections can end up with the same code, as a missing header gives -23 for both NAME
// and MAP; the fault's section tells them apart.
int read_scnfile_fp(FILE* f, Scn* scn)
{
    // Sets every count to 0, so after a failure the sections not reached are empty lists.
    std::memset(scn, 0, sizeof *scn);
    fields_line_reset();
    int r = read_string(f, "NAME", 4, scn->name, TITLE_LEN);
    if (r)
        return r - 20;
    r = read_desc(f, &scn->desc, scn->name);
    if (r)
        return r - 40;
    r = read_parms(f, &scn->parms);
    if (r)
        return r - 10;
    r = read_maplist(f, &scn->mpl, &scn->parms);
    if (r)
        return r - 20;
    r = read_unitlist(f, scn->unl.u, &scn->unl.dmax, MAX_UN);
    if (r)
        return r - 30;
    // Runs as soon as both the map and the units are there, so its refusals come before those of
    // SIGN and REIN. Its codes, -22 and -32, already include the offset and are returned as they
    // are.
    r = check_units(scn);
    if (r)
        return r;
    r = read_signlist(f, &scn->signl);
    if (r)
        return r - 40;
    r = read_reinlist(f, &scn->reinl);
    if (r)
        return r - 50;
    return check_groups(scn);
}

int read_scnfile(const char* path, Scn* scn)
{
    // Needed here as well, because read_scnfile_fp does not run when the file cannot be opened.
    std::memset(scn, 0, sizeof *scn);
    const char* why = nullptr;
    FILE* f = fields_open(path, &why);
    if (!f) {
        fault.section = "";
        fault.line = 0;
        std::snprintf(fault.what, sizeof fault.what, "%s", why);
        return -1;
    }
    int r = read_scnfile_fp(f, scn);
    std::fclose(f);
    if (r == 0)
        log_scn_file(scn);
    return r;
}
