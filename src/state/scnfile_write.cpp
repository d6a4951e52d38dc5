// The writer of scenario files and saved games. Lines end in a carriage return and a
// line feed, as the reader's text mode expects.
#include <cstdarg>
#include <cstring>

#include "state/scnfile.h"

static void wline(FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

static void wline(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(f, fmt, ap);
    va_end(ap);
    std::fputs("\r\n", f);
}

// A character code as a field: the zero character is written as an empty field, which
// reads back as the zero character (a zero byte would end the line for the reader).
struct CodeText {
    char s[2];
};
static CodeText code(char c) { return CodeText{{c, '\0'}}; }

// A text slot, never read past its size even when unterminated.
static int text_len(const char* s, int size) { return int(strnlen(s, size_t(size))); }

static int clamp_count(int n, int capacity) { return n < 0 ? 0 : (n > capacity ? capacity : n); }

void write_desc(FILE* f, const Desc* desc)
{
    wline(f, "DESC");
    // Lines 0 and 1 are made by the reader from the title; writing them would add two
    // more at every save and load.
    int n = clamp_count(desc->dmax, MAX_DESC);
    for (int i = 2; i < n; i++)
        wline(f, "%.*s", text_len(desc->line[i], DESC_LEN), desc->line[i]);
    wline(f, "ENDDESC");
}

void write_parms(FILE* f, const Parms* p)
{
    wline(f, "PARMS");
    wline(f, "# rows:cols:turn:end:comp:baseter:name:ai");
    wline(f, "%d:%d:%d:%d:%s:%d:%.*s:%s", p->rows, p->cols, p->turn, p->end, code(p->comp).s,
          p->baseter, text_len(p->name, PNAME_LEN), p->name, code(p->ai).s);
    wline(f, "ENDPARMS");
}

void write_maplist(FILE* f, const MapList* mpl)
{
    wline(f, "MAP");
    wline(f, "# down:over:terrain:rd:unid:obj");
    int n = clamp_count(mpl->dmax, MAX_MAPHEX);
    for (int i = 0; i < n; i++) {
        const MapEntry& e = mpl->e[i];
        wline(f, "%d:%d:%d:%d:%d:%s", e.down, e.over, int(e.terrain), int(e.rd), e.unid,
              code(e.obj).s);
    }
    wline(f, "ENDMAP");
}

void write_unitlist(FILE* f, const Unit* units, int count)
{
    wline(f, "UNITS");
    wline(f, "# id:side:sp:ef:face:type:cmove:mmove:mode:range");
    for (int i = 0; i < count; i++) {
        const Unit& u = units[i];
        wline(f, "%d:%s:%d:%d:%d:%d:%d:%d:%s:%d", u.id, code(u.side).s, u.sp, u.ef, u.facing,
              u.type, u.cmove, u.mmove, code(u.mode).s, u.range);
    }
    wline(f, "ENDUNIT");
}

void write_signitem(FILE* f, const SignItem* si)
{
    wline(f, "ONE");
    wline(f, "# Sign (unit) num, followed by sign text");
    wline(f, "%d", si->number);
    int n = clamp_count(si->cmax, MAX_SIGNLINE);
    for (int i = 0; i < n; i++)
        wline(f, "%.*s", text_len(si->line[i], SIGNLINE_LEN), si->line[i]);
    wline(f, "ENDONE");
}

void write_signlist(FILE* f, const SignList* signl)
{
    wline(f, "#");
    wline(f, "# Signpost contents");
    wline(f, "SIGN");
    int n = clamp_count(signl->dmax, MAX_SIGN);
    for (int i = 0; i < n; i++)
        write_signitem(f, &signl->s[i]);
    wline(f, "ENDSIGN");
}

void write_rgroup(FILE* f, const RGroup* rg)
{
    wline(f, "RGROUP");
    wline(f, "# side:startturn:endturn:probarriv:d:o");
    wline(f, "%s:%d:%d:%d:%d:%d", code(rg->side).s, rg->startturn, rg->endturn, rg->probarriv,
          rg->down, rg->over);
    write_unitlist(f, rg->sunl.u, clamp_count(rg->sunl.dmax, MAX_GRPUN));
    wline(f, "ENDRGROUP");
}

void write_reinlist(FILE* f, const RGroupList* reinl)
{
    wline(f, "#");
    wline(f, "# Reinforcement groups to arrive later");
    wline(f, "REIN");
    int n = clamp_count(reinl->dmax, MAX_RGROUP);
    for (int i = 0; i < n; i++)
        write_rgroup(f, &reinl->g[i]);
    wline(f, "ENDREIN");
}

int write_scnfile_fp(FILE* f, const Scn* scn)
{
    wline(f, "NAME");
    wline(f, "%.*s", text_len(scn->name, TITLE_LEN), scn->name);
    write_desc(f, &scn->desc);
    write_parms(f, &scn->parms);
    write_maplist(f, &scn->mpl);
    write_unitlist(f, scn->unl.u, clamp_count(scn->unl.dmax, MAX_UN));
    write_signlist(f, &scn->signl);
    write_reinlist(f, &scn->reinl);
    if (std::fflush(f) != 0 || std::ferror(f))
        return -2;
    return 0;
}

int write_scnfile(const char* path, const Scn* scn)
{
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return -1;
    int r = write_scnfile_fp(f, scn);
    if (std::fclose(f) != 0 && r == 0)
        r = -2;
    return r;
}
