// The reader of scenario files and saved games: strict about the order and wording of
// the section lines and the number of fields in a data line, lenient about comments,
// and never writes past a capacity of the scenario record.
#include <cstring>

#include "state/debuglog.h"
#include "state/fields.h"
#include "state/scnfile.h"

// A text line without its line feed, cut to its slot.
static void take_text(char* dst, int size, const char* line)
{
    size_t len = std::strlen(line);
    if (len > 0 && line[len - 1] == '\n')
        len--;
    if (len > size_t(size - 1))
        len = size_t(size - 1);
    std::memcpy(dst, line, len);
    dst[len] = '\0';
}

static void make_title_line(char* dst, const char* title)
{
    std::snprintf(dst, DESC_LEN, "<C><L><g>%s", title);
}

int read_string(FILE* f, const char* keyword, int n, char* text, int size)
{
    char line[LINE_BUF];
    if (!fields_next_line(f, line) || !fields_keyword(line, keyword, n))
        return -3;
    if (!fields_next_line(f, line))
        return -4;
    take_text(text, size, line);
    return 0;
}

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
    std::memcpy(desc->line[0], title_line, DESC_LEN);
    desc->line[1][0] = '\0';
    desc->dmax = 2;
    if (!fields_next_line(f, line) || !fields_keyword(line, "DESC", 4))
        return -3;
    // Files written before the writer left out the two generated lines still hold them
    // first: they are not taken a second time.
    int k = 0;
    bool held = false;
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDDESC", 7)) {
            if (held)
                desc_store(desc, title_line);
            return 0;
        }
        take_text(text, DESC_LEN, line);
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
    if (held)
        desc_store(desc, title_line);
    return -5;
}

int read_parms(FILE* f, Parms* parms)
{
    char line[LINE_BUF];
    if (!fields_next_line(f, line) || !fields_keyword(line, "PARMS", 5))
        return -3;
    if (!fields_next_line(f, line))
        return -4;
    char* fld[8];
    if (split_fields(line, ':', fld, 8) != 8)
        return -2;
    parms->rows = fields_atoi(fld[0]);
    parms->cols = fields_atoi(fld[1]);
    parms->turn = fields_atoi(fld[2]);
    parms->end = fields_atoi(fld[3]);
    parms->comp = fld[4][0];
    parms->baseter = fields_atoi(fld[5]);
    std::snprintf(parms->name, PNAME_LEN, "%s", fld[6]);
    parms->ai = fld[7][0];
    // The board holds 80 by 80 hexes and a map list 2000 entries.
    if (parms->rows < 0 || parms->cols < 0 || parms->rows > MAX_ROWS || parms->cols > MAX_COLS ||
        parms->rows * parms->cols > MAX_MAPHEX)
        return -2;
    if (!fields_next_line(f, line))
        return -4;
    if (!fields_keyword(line, "ENDPARMS", 8))
        return -5;
    return 0;
}

int read_maplist(FILE* f, MapList* mpl, const Parms* parms)
{
    char line[LINE_BUF];
    mpl->dmax = 0;
    if (!fields_next_line(f, line) || !fields_keyword(line, "MAP", 3))
        return -3;
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDMAP", 6))
            return 0;
        char* fld[6];
        if (split_fields(line, ':', fld, 6) != 6 || mpl->dmax >= MAX_MAPHEX)
            return -2;
        MapEntry e{};
        e.down = fields_atoi(fld[0]);
        e.over = fields_atoi(fld[1]);
        e.terrain = int8_t(fields_atoi(fld[2]));
        e.rd = int8_t(fields_atoi(fld[3]));
        e.unid = fields_atoi(fld[4]);
        e.obj = fld[5][0];
        if (e.down < 0 || e.down >= parms->rows || e.over < 0 || e.over >= parms->cols)
            return -2;
        mpl->e[mpl->dmax++] = e;
    }
    return -4;
}

int read_unitlist(FILE* f, Unit* units, int16_t* count, int capacity)
{
    char line[LINE_BUF];
    *count = 0;
    if (!fields_next_line(f, line) || !fields_keyword(line, "UNIT", 4))
        return -3;
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDUNIT", 7))
            return 0;
        char* fld[10];
        if (split_fields(line, ':', fld, 10) != 10 || *count >= capacity)
            return -2;
        Unit u{};
        u.id = fields_atoi(fld[0]);
        u.side = fld[1][0];
        u.sp = fields_atoi(fld[2]);
        u.ef = fields_atoi(fld[3]);
        u.facing = fields_atoi(fld[4]);
        u.type = fields_atoi(fld[5]);
        u.cmove = fields_atoi(fld[6]);
        u.mmove = fields_atoi(fld[7]);
        u.mode = fld[8][0];
        u.range = fields_atoi(fld[9]);
        u.fire = FIRE_NORMAL;
        units[(*count)++] = u;
    }
    return -4;
}

int read_signitem(FILE* f, SignItem* si)
{
    char line[LINE_BUF];
    si->cmax = 0;
    if (!fields_next_line(f, line))
        return -4;
    si->number = fields_atoi(line);
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDONE", 6))
            return 0;
        if (si->cmax >= MAX_SIGNLINE) {
            DebugLog("read_signitem:2: Overflowed MAX_SIGNLINE!\n");
            return -2;
        }
        take_text(si->line[si->cmax], SIGNLINE_LEN, line);
        si->cmax++;
    }
    return -5;
}

int read_signlist(FILE* f, SignList* signl)
{
    char line[LINE_BUF];
    signl->dmax = 0;
    if (!fields_next_line(f, line) || !fields_keyword(line, "SIGN", 4))
        return -3;
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDSIGN", 7))
            return 0;
        if (!fields_keyword(line, "ONE", 3) || signl->dmax >= MAX_SIGN)
            return -2;
        if (read_signitem(f, &signl->s[signl->dmax]) != 0)
            return -2;
        signl->dmax++;
    }
    return -4;
}

int read_rgroup(FILE* f, RGroup* rg)
{
    char line[LINE_BUF];
    if (!fields_next_line(f, line))
        return -4;
    char* fld[6];
    if (split_fields(line, ':', fld, 6) != 6)
        return -2;
    rg->side = fld[0][0];
    rg->startturn = fields_atoi(fld[1]);
    rg->endturn = fields_atoi(fld[2]);
    rg->probarriv = fields_atoi(fld[3]);
    rg->down = fields_atoi(fld[4]);
    rg->over = fields_atoi(fld[5]);
    if (read_unitlist(f, rg->sunl.u, &rg->sunl.dmax, MAX_GRPUN) != 0)
        return -2;
    if (!fields_next_line(f, line))
        return -4;
    // Only "ENDRGROU" is compared.
    if (!fields_keyword(line, "ENDRGROUP", 8))
        return -5;
    return 0;
}

int read_reinlist(FILE* f, RGroupList* reinl)
{
    char line[LINE_BUF];
    reinl->dmax = 0;
    if (!fields_next_line(f, line) || !fields_keyword(line, "REIN", 4))
        return -3;
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDREIN", 7))
            return 0;
        if (!fields_keyword(line, "RGROUP", 6) || reinl->dmax >= MAX_RGROUP)
            return -2;
        if (read_rgroup(f, &reinl->g[reinl->dmax]) != 0)
            return -2;
        reinl->dmax++;
    }
    return -4;
}

int read_scnfile_fp(FILE* f, Scn* scn)
{
    std::memset(scn, 0, sizeof *scn);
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
    r = read_signlist(f, &scn->signl);
    if (r)
        return r - 40;
    r = read_reinlist(f, &scn->reinl);
    if (r)
        return r - 50;
    return 0;
}

int read_scnfile(const char* path, Scn* scn)
{
    std::memset(scn, 0, sizeof *scn);
    FILE* f = std::fopen(path, "r");
    if (!f)
        return -1;
    int r = read_scnfile_fp(f, scn);
    std::fclose(f);
    if (r == 0)
        log_scn_file(scn);
    return r;
}
