/*
 * Keeps a text file of one record per line beside a saved game, and puts its values back into the
 * game data later. To write, the saved game must already be on disk, since its size and checksum
 * form the second line; the body then goes to a temporary file that is renamed into place. To
 * read, the lines are loaded into a Lines cursor and a chain of readers consumes them in the order
 * write_body wrote them, range-checking values before storing them. The print and scan formats
 * mirror each other, so a field added, moved or widened on one side must change on the other too.
 */
#include "state/companion.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// First line of the file, compared whole by read_all: changing it makes companions already on disk
// read as damaged (-2).
constexpr const char* MAGIC = "vestmark turns 1";

// A raw zero byte would end the line early when it is read back as a C string, so it travels as
// '-'. In return, a real '-' would come back as zero.
char code_of(char c) { return c == '\0' ? '-' : c; }

// The code written for c: '-' stands for the zero character.
char code_read(char c) { return c == '-' ? '\0' : c; }

// Accepts codes 33 to 126. A space cannot be a value here, because the scan formats skip blanks
// before %c and would take the next field instead.
bool code_ok(char c) { return c > ' ' && c < 127; }

// Writes one side's log as a header, its entries, an order count and its orders. The counts
// printed are the clamped ones, so read_side finds exactly as many lines as it is told to expect.
void write_side(FILE* f, int slot, const TlogSide& s)
{
    int n = s.n < 0 ? 0 : s.n > TLOG_MAX ? TLOG_MAX : s.n;
    std::fprintf(f, "log %d %c %d %d %d\n", slot, code_of(s.side), s.turn, n, s.lost);
    for (int i = 0; i < n; i++) {
        const TlogEntry& e = s.e[i];
        // Twenty fields after the tag; read_entry demands twenty conversions in this same order.
        std::fprintf(f, "e %d %c %c %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d\n", e.kind,
                     code_of(e.side), code_of(e.obj), e.unit, e.other, e.utype, e.otype, e.r1, e.c1,
                     e.r2, e.c2, e.table, e.die, e.rethex, e.atkstr, e.atkeff, e.defstr, e.defeff,
                     e.atksp, e.defsp);
    }
    int k = s.norders < 0 ? 0 : s.norders > TLOG_ORDERS ? TLOG_ORDERS : s.norders;
    std::fprintf(f, "orders %d\n", k);
    for (int i = 0; i < k; i++) {
        const TlogOrder& o = s.o[i];
        int np = o.npos < 0 ? 0 : o.npos > TLOG_PATH ? TLOG_PATH : o.npos;
        // The path length comes last in the fixed part because that many row and column pairs
        // follow on the same line. rnd is printed unsigned, as read_order refuses a negative
        // number.
        std::fprintf(f, "o %d %d %d %d %d %u %d %d %d %d %d", o.kind, o.r1, o.c1, o.r2, o.c2,
                     unsigned(o.rnd), o.sgt1, o.sgt2, o.cmove, o.mvcost, np);
        for (int j = 0; j < np; j++)
            std::fprintf(f, " %d %d", o.pos[j][0], o.pos[j][1]);
        std::fputc('\n', f);
    }
}

// The start of a side's last order entry, as the replay needs it: its units, and the
// units, objectives and sighting counts of the hexes.
void write_start(FILE* f, int slot, const GameData* st)
{
    const TlogSide& s = st->tlog.s[slot];
    int nun = st->unl.dmax < 0 ? 0 : st->unl.dmax > MAX_UN ? MAX_UN : st->unl.dmax;
    // Turn and entry count come from the log inside the snapshot st, not from the game being
    // saved; read_start stores them as turn and n0.
    std::fprintf(f, "start %d %d %d %d\n", slot, s.turn, s.n < 0 ? 0 : s.n, nun);
    for (int i = 0; i < nun; i++) {
        const Unit& u = st->unl.u[i];
        std::fprintf(f, "su %d %d %c %d %d %d %d %d %d %d %c %c %d\n", u.id, u.type,
                     code_of(u.side), u.sp, u.ef, u.cmove, u.smove, u.mmove, u.barrage, u.facing,
                     code_of(u.mode), code_of(u.fire), u.range);
    }
    int rows = st->brd.dmax < 0 ? 0 : st->brd.dmax > MAX_ROWS ? MAX_ROWS : st->brd.dmax;
    int cols = st->brd.omax < 0 ? 0 : st->brd.omax > MAX_COLS ? MAX_COLS : st->brd.omax;
    for (int rr = 0; rr < rows; rr++)
        for (int cc = 0; cc < cols; cc++) {
            const BoardHex& h = st->brd.hex[rr][cc];
            // Hexes with nothing to tell are left out. This works because the reader starts from
            // zeros and OBJ_NONE, so a new field written here needs a matching default there.
            if (h.unid != 0 || h.obj != OBJ_NONE || h.sgt != 0 || h.infl != 0)
                std::fprintf(f, "sh %d %d %d %c %d %d\n", rr, cc, h.unid, code_of(h.obj), h.sgt,
                             h.infl);
        }
}

// Prints the records in the one order read_all accepts. Single print results are not looked at:
// the stream's error flag stays set after a failure, so the one test at the end covers them.
int write_body(FILE* f, const GameData* g, const Resume* r, const GameData* const starts[2],
               uint64_t sum, long size)
{
    std::fprintf(f, "%s\n", MAGIC);
    std::fprintf(f, "sav %ld %016llx\n", size, (unsigned long long)sum);
    std::fprintf(f, "resume %d %c %d %d %d %d %d %d %d %d\n", r->st, code_of(r->curside),
                 r->gameover, r->save_flg, r->vicmode, r->lastsign, r->curr, r->curc, r->selr,
                 r->selc);
    int nun = g->unl.dmax < 0 ? 0 : g->unl.dmax > MAX_UN ? MAX_UN : g->unl.dmax;
    std::fprintf(f, "units %d\n", nun);
    // The index is redundant on purpose: read_all compares it with its own counter and so notices
    // a lost or repeated line.
    for (int i = 0; i < nun; i++)
        std::fprintf(f, "u %d %d %d\n", i, g->unl.u[i].smove, g->unl.u[i].barrage);
    int rows = g->brd.dmax < 0 ? 0 : g->brd.dmax > MAX_ROWS ? MAX_ROWS : g->brd.dmax;
    int cols = g->brd.omax < 0 ? 0 : g->brd.omax > MAX_COLS ? MAX_COLS : g->brd.omax;
    for (int rr = 0; rr < rows; rr++)
        for (int cc = 0; cc < cols; cc++) {
            const BoardHex& h = g->brd.hex[rr][cc];
            if (h.sgt != 0 || h.infl != 0 || h.canfire != 0)
                std::fprintf(f, "h %d %d %d %d %d\n", rr, cc, h.sgt, h.infl, h.canfire);
        }
    for (int slot = 0; slot < 2; slot++)
        write_side(f, slot, g->tlog.s[slot]);
    std::fprintf(f, "cur %d\n", g->tlog.cur);
    // A null starts, or a null slot in it, simply yields no start record. Slot 0 goes before slot
    // 1, an order the reader insists on.
    for (int slot = 0; slot < 2; slot++)
        if (starts && starts[slot])
            write_start(f, slot, starts[slot]);
    // Closing mark: a file cut off exactly between two lines would otherwise look complete.
    std::fprintf(f, "end\n");
    return std::ferror(f) ? -1 : 0;
}

// Both ends are included. The test is made on the long, before the value is narrowed to its field,
// where an excess could wrap into range.
bool in(long v, long lo, long hi) { return v >= lo && v <= hi; }

}  // namespace

// "a.sav" gives "a.turns" and "a.dat" gives "a.dat.turns". The name must be longer than the four
// characters of the extension, so a bare ".sav" becomes ".sav.turns". Null counts as an empty
// name.
std::string companion_path(const char* save_file)
{
    std::string p = save_file ? save_file : "";
    size_t n = p.size();
    if (n > 4 && p.compare(n - 4, 4, ".sav") == 0)
        p.resize(n - 4);
    return p + COMPANION_EXT;
}

// Reads the file in blocks, folding each byte into the sum. The two results are set only on
// success, so a caller must not use them after -1.
int companion_file_sum(const char* path, uint64_t* sum, long* size)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return -1;
    uint64_t h = 1469598103934665603ULL;
    long n = 0;
    unsigned char buf[8192];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        for (size_t i = 0; i < got; i++) {
            h ^= buf[i];
            // Unsigned multiplication wraps at 64 bits, and the sum relies on that.
            h *= 1099511628211ULL;
        }
        n += long(got);
    }
    // fread returns 0 both at the end and on an error; only the error flag tells them apart, and
    // it must be asked for before the stream is closed.
    int bad = std::ferror(f);
    std::fclose(f);
    if (bad)
        return -1;
    *sum = h;
    *size = n;
    return 0;
}

// Until the rename at the end the old companion stays untouched, so a failure at an earlier step
// leaves it readable.
int companion_write(const char* save_file, const GameData* g, const Resume* res,
                    const GameData* const starts[2])
{
    uint64_t sum = 0;
    long size = 0;
    if (companion_file_sum(save_file, &sum, &size) != 0)
        return -1;
    const std::string target = companion_path(save_file);
    // The process id keeps two running games from sharing a temporary file, and
    // companion_clear_stale recognises leftovers by it: process 812 saving "a.sav" writes
    // "a.turns.812.tmp". The same folder keeps the rename within one file system.
    const std::string tmp = target + "." + std::to_string(getpid()) + ".tmp";
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        return -1;
    FILE* f = fdopen(fd, "w");
    // When fdopen fails the descriptor still belongs to this function; once it succeeds, fclose
    // closes both.
    if (!f) {
        close(fd);
        unlink(tmp.c_str());
        return -1;
    }
    int rc = write_body(f, g, res, starts, sum, size);
    // The bytes are forced to disk before the rename, so that a power cut does not leave the final
    // name on an empty or partial file.
    if (std::fflush(f) != 0 || fsync(fileno(f)) != 0)
        rc = -1;
    // Closed whatever rc says, to release the stream; a late write error can still show up here.
    if (std::fclose(f) != 0)
        rc = -1;
    if (rc == 0 && std::rename(tmp.c_str(), target.c_str()) != 0)
        rc = -1;
    if (rc != 0)
        unlink(tmp.c_str());
    return rc;
}

// Takes the side, flags, view and selection from g, while the phase, vicmode and lastsign are the
// caller's to supply. The values must lie within the ranges of read_resume, or the companion
// written from them is refused on reading.
Resume companion_resume_of(const GameData* g, int st, int vicmode, int lastsign)
{
    Resume r;
    std::memset(&r, 0, sizeof r);
    r.st = st;
    r.curside = g->curside;
    r.gameover = g->gameover;
    r.save_flg = g->save_flg;
    r.vicmode = vicmode;
    r.lastsign = lastsign;
    r.curr = g->curr;
    r.curc = g->curc;
    r.selr = g->selr;
    r.selc = g->selc;
    return r;
}

namespace {

// The companion's lines, read one after the other; each reader refuses what is out of range.
struct Lines {
    std::vector<std::string> l;
    size_t at = 0;
    // Returns null at the end without moving on, so readers test the line before scanning it. The
    // pointer leads into the stored string and holds as long as l is not changed.
    const char* next() { return at < l.size() ? l[at++].c_str() : nullptr; }
    // Lets the loops over optional records see whether another one follows without consuming the
    // line that belongs to the next reader.
    const char* peek() const { return at < l.size() ? l[at].c_str() : nullptr; }
};

// A null line matches nothing, which ends the peek loops at the end of the file. Callers include
// the trailing blank in word, so that the whole tag has to match.
bool starts_with(const char* line, const char* word)
{
    return line && std::strncmp(line, word, std::strlen(word)) == 0;
}

bool read_resume(const char* line, Resume* r)
{
    long a[9];
    char ch;
    if (!line || std::sscanf(line, "resume %ld %c %ld %ld %ld %ld %ld %ld %ld %ld", &a[0], &ch,
                             &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8]) != 10)
        return false;
    // '-' for the side passes only with ST_STURN, as an order entry needs a side on the move. The
    // selection may be -1 for none, but the view anchor must be a real hex.
    if (!(a[0] == ST_STURN || a[0] == ST_US_ORDERS || a[0] == ST_SOV_ORDERS) || !in(a[1], 0, 1) ||
        !in(a[2], 0, 2) || !in(a[3], 0, 200) || !in(a[4], 0, UNIT_ID_MAX) ||
        !in(a[5], 0, MAX_ROWS - 1) || !in(a[6], 0, MAX_COLS - 1) || !in(a[7], -1, MAX_ROWS - 1) ||
        !in(a[8], -1, MAX_COLS - 1) ||
        (ch != SIDE_US && ch != SIDE_SOV && !(ch == '-' && a[0] == ST_STURN)))
        return false;
    r->st = int32_t(a[0]);
    r->curside = code_read(ch);
    r->gameover = uint8_t(a[1]);
    r->save_flg = uint8_t(a[2]);
    r->vicmode = int32_t(a[3]);
    r->lastsign = int32_t(a[4]);
    r->curr = int32_t(a[5]);
    r->curc = int32_t(a[6]);
    r->selr = int32_t(a[7]);
    r->selc = int32_t(a[8]);
    return true;
}

bool read_entry(const char* line, TlogEntry* e)
{
    // The two unit types go to t and the other numbers to a, so the indices of a do not follow the
    // printed order straight through.
    long a[16], t[2];
    char ch[2];
    if (!line ||
        std::sscanf(line,
                    "e %ld %c %c %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld "
                    "%ld %ld %ld",
                    &a[0], &ch[0], &ch[1], &a[1], &a[2], &t[0], &t[1], &a[3], &a[4], &a[5], &a[6],
                    &a[7], &a[8], &a[9], &a[10], &a[11], &a[12], &a[13], &a[14], &a[15]) != 20)
        return false;
    bool ok = in(a[0], 1, TL_KIND_MAX) && code_ok(ch[0]) && code_ok(ch[1]) &&
              in(a[1], -1, UNIT_ID_MAX) && in(a[2], -1, UNIT_ID_MAX) && in(t[0], 0, UT_SIGN) &&
              in(t[1], 0, UT_SIGN) && in(a[7], -1, 8) && in(a[8], -1, 3);
    // a[3] to a[6] are the two hexes, where -1 is allowed; a[9] to a[15] are rethex and the
    // strength, effect and sp values, which may be negative.
    for (int k = 3; k <= 6; k++)
        ok = ok && in(a[k], -1, MAX_MAPHEX);
    for (int k = 9; k <= 15; k++)
        ok = ok && in(a[k], -100, 100);
    if (!ok)
        return false;
    e->kind = int8_t(a[0]);
    e->side = code_read(ch[0]);
    e->obj = code_read(ch[1]);
    e->unit = int32_t(a[1]);
    e->other = int32_t(a[2]);
    e->utype = int8_t(t[0]);
    e->otype = int8_t(t[1]);
    e->r1 = int16_t(a[3]);
    e->c1 = int16_t(a[4]);
    e->r2 = int16_t(a[5]);
    e->c2 = int16_t(a[6]);
    e->table = int16_t(a[7]);
    e->die = int16_t(a[8]);
    e->rethex = int16_t(a[9]);
    e->atkstr = int16_t(a[10]);
    e->atkeff = int16_t(a[11]);
    e->defstr = int16_t(a[12]);
    e->defeff = int16_t(a[13]);
    e->atksp = int16_t(a[14]);
    e->defsp = int16_t(a[15]);
    return true;
}

// Scans the fixed part first, then walks the path pairs from where that scan stopped.
bool read_order(const char* line, TlogOrder* o)
{
    long a[11];
    int used = 0;
    if (!line ||
        std::sscanf(line, "o %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld%n", &a[0], &a[1], &a[2],
                    &a[3], &a[4], &a[5], &a[6], &a[7], &a[8], &a[9], &a[10], &used) != 11)
        return false;
    if (!in(a[0], TO_MOVE, TO_ASSAULT) || !in(a[1], 0, MAX_ROWS - 1) ||
        !in(a[2], 0, MAX_COLS - 1) || !in(a[3], 0, MAX_ROWS - 1) || !in(a[4], 0, MAX_COLS - 1) ||
        !in(a[5], 0, 0xFFFFFFFFL) || !in(a[6], 0, 100000) || !in(a[7], 0, 100000) ||
        !in(a[8], 0, UNIT_MOVE_MAX) || !in(a[9], -1, 100000) || !in(a[10], 0, TLOG_PATH))
        return false;
    o->kind = int8_t(a[0]);
    o->r1 = int16_t(a[1]);
    o->c1 = int16_t(a[2]);
    o->r2 = int16_t(a[3]);
    o->c2 = int16_t(a[4]);
    o->rnd = uint32_t(a[5]);
    o->sgt1 = int32_t(a[6]);
    o->sgt2 = int32_t(a[7]);
    o->cmove = int32_t(a[8]);
    o->mvcost = int32_t(a[9]);
    o->npos = int16_t(a[10]);
    const char* p = line + used;
    // With a[10] = 2 and the rest " 4 5 4 6", the first pass stores (4,5) and moves p on by 4
    // characters, the second stores (4,6) and p reaches the end. The limit TLOG_PATH was checked
    // above, so pos cannot overrun.
    for (int j = 0; j < o->npos; j++) {
        long r, cc;
        int n = 0;
        if (std::sscanf(p, " %ld %ld%n", &r, &cc, &n) != 2 || !in(r, 0, MAX_ROWS - 1) ||
            !in(cc, 0, MAX_COLS - 1))
            return false;
        o->pos[j][0] = int8_t(r);
        o->pos[j][1] = int8_t(cc);
        p += n;
    }
    // Leftover text means that the count and the pairs disagree, and the line is refused.
    return *p == '\0';
}

// Expects the header to name the slot asked for, so swapped sides are refused. On false, s may be
// half filled; companion_read_fp clears the whole companion in that case.
bool read_side(Lines* in_, int slot, TlogSide* s)
{
    long a[4];
    char ch;
    const char* line = in_->next();
    if (!line ||
        std::sscanf(line, "log %ld %c %ld %ld %ld", &a[0], &ch, &a[1], &a[2], &a[3]) != 5 ||
        a[0] != slot || !in(a[1], 0, TURN_MAX) || !in(a[2], 0, TLOG_MAX) || !in(a[3], 0, 100000000))
        return false;
    s->side = code_read(ch);
    if (s->side != 0 && s->side != SIDE_US && s->side != SIDE_SOV)
        return false;
    s->turn = int32_t(a[1]);
    s->lost = int32_t(a[3]);
    s->n = int16_t(a[2]);
    for (int i = 0; i < s->n; i++)
        if (!read_entry(in_->next(), &s->e[i]))
            return false;
    long k;
    line = in_->next();
    if (!line || std::sscanf(line, "orders %ld", &k) != 1 || !in(k, 0, TLOG_ORDERS))
        return false;
    s->norders = int16_t(k);
    for (int i = 0; i < s->norders; i++)
        if (!read_order(in_->next(), &s->o[i]))
            return false;
    return true;
}

// st points to the first of the two starts. The record itself names its slot, which is
// range-checked before it moves the pointer and is handed back so that read_all can check the
// order.
bool read_start(Lines* in_, CompanionStart* st, int* slot)
{
    long a[4];
    const char* line = in_->next();
    if (!line || std::sscanf(line, "start %ld %ld %ld %ld", &a[0], &a[1], &a[2], &a[3]) != 4 ||
        !in(a[0], 0, 1) || !in(a[1], 0, TURN_MAX) || !in(a[2], 0, TLOG_MAX) || !in(a[3], 0, MAX_UN))
        return false;
    *slot = int(a[0]);
    st += *slot;
    st->kept = 1;
    st->turn = int32_t(a[1]);
    st->n0 = int32_t(a[2]);
    st->unl.dmax = int16_t(a[3]);
    for (int i = 0; i < st->unl.dmax; i++) {
        long u[11];
        char side, mode, fire;
        line = in_->next();
        if (!line || std::sscanf(line, "su %ld %ld %c %ld %ld %ld %ld %ld %ld %ld %c %c %ld", &u[0],
                                 &u[1], &side, &u[2], &u[3], &u[4], &u[5], &u[6], &u[7], &u[8],
                                 &mode, &fire, &u[9]) != 13)
            return false;
        if (!in(u[0], -1, UNIT_ID_MAX) || !in(u[1], 1, UT_SIGN) || !in(u[2], 0, UNIT_SP_MAX) ||
            !in(u[3], 0, UNIT_EF_MAX) || !in(u[4], 0, UNIT_MOVE_MAX) ||
            !in(u[5], 0, UNIT_MOVE_MAX) || !in(u[6], 0, UNIT_MOVE_MAX) || !in(u[7], 0, 100000) ||
            !in(u[8], 0, 7) || !in(u[9], 0, UNIT_RANGE_MAX) || !code_ok(side) || !code_ok(mode) ||
            !code_ok(fire))
            return false;
        Unit& x = st->unl.u[i];
        x.id = int32_t(u[0]);
        x.type = int32_t(u[1]);
        x.side = side;
        x.sp = int32_t(u[2]);
        x.ef = int32_t(u[3]);
        x.cmove = int32_t(u[4]);
        x.smove = int32_t(u[5]);
        x.mmove = int32_t(u[6]);
        x.barrage = int32_t(u[7]);
        x.facing = int32_t(u[8]);
        x.mode = mode;
        x.fire = fire;
        x.range = int32_t(u[9]);
    }
    // The rest of the start is already zero from companion_read_fp; obj alone gets its default
    // here, for the hexes write_start left out.
    for (int rr = 0; rr < MAX_ROWS; rr++)
        for (int cc = 0; cc < MAX_COLS; cc++)
            st->obj[rr][cc] = OBJ_NONE;
    while (starts_with(in_->peek(), "sh ")) {
        long h[5];
        char obj;
        line = in_->next();
        if (std::sscanf(line, "sh %ld %ld %ld %c %ld %ld", &h[0], &h[1], &h[2], &obj, &h[3],
                        &h[4]) != 6 ||
            !in(h[0], 0, MAX_ROWS - 1) || !in(h[1], 0, MAX_COLS - 1) || !in(h[2], 0, UNIT_ID_MAX) ||
            !code_ok(obj) || !in(h[3], 0, 100000) || !in(h[4], 0, 100000000))
            return false;
        st->unid[h[0]][h[1]] = int32_t(h[2]);
        st->obj[h[0]][h[1]] = code_read(obj);
        st->sgt[h[0]][h[1]] = int32_t(h[3]);
        st->infl[h[0]][h[1]] = int32_t(h[4]);
    }
    return true;
}

// Returns 0, -2 for a damaged file or -3 for one whose saved game has changed. The size and
// checksum are compared before the remaining records, so a companion of a replaced game gives -3
// even if its later lines are damaged.
int read_all(Lines* in_, Companion* c, const uint64_t* sum, long size)
{
    const char* line = in_->next();
    if (!line || std::strcmp(line, MAGIC) != 0)
        return -2;
    unsigned long long s = 0;
    long a[5];
    line = in_->next();
    if (!line || std::sscanf(line, "sav %ld %llx", &a[0], &s) != 2)
        return -2;
    // A null sum skips the comparison, and size is then ignored.
    if (sum && (a[0] != size || s != *sum))
        return -3;
    if (!read_resume(in_->next(), &c->res))
        return -2;
    line = in_->next();
    if (!line || std::sscanf(line, "units %ld", &a[0]) != 1 || !in(a[0], 0, MAX_UN))
        return -2;
    c->nunits = int32_t(a[0]);
    for (int i = 0; i < c->nunits; i++) {
        line = in_->next();
        if (!line || std::sscanf(line, "u %ld %ld %ld", &a[0], &a[1], &a[2]) != 3 || a[0] != i ||
            !in(a[1], 0, UNIT_MOVE_MAX) || !in(a[2], 0, 100000))
            return -2;
        c->smove[i] = int32_t(a[1]);
        c->barrage[i] = int32_t(a[2]);
    }
    while (starts_with(in_->peek(), "h ")) {
        line = in_->next();
        if (std::sscanf(line, "h %ld %ld %ld %ld %ld", &a[0], &a[1], &a[2], &a[3], &a[4]) != 5 ||
            !in(a[0], 0, MAX_ROWS - 1) || !in(a[1], 0, MAX_COLS - 1) || !in(a[2], 0, 100000) ||
            !in(a[3], 0, 100000000) || !in(a[4], 0, 2))
            return -2;
        c->sgt[a[0]][a[1]] = int32_t(a[2]);
        c->infl[a[0]][a[1]] = int32_t(a[3]);
        c->canfire[a[0]][a[1]] = int32_t(a[4]);
    }
    for (int slot = 0; slot < 2; slot++)
        if (!read_side(in_, slot, &c->log.s[slot]))
            return -2;
    line = in_->next();
    if (!line || std::sscanf(line, "cur %ld", &a[0]) != 1 || !in(a[0], 0, 2))
        return -2;
    c->log.cur = int8_t(a[0]);
    int last = -1;
    // Accepts no start record, either one alone, or slot 0 followed by slot 1. As last begins at
    // -1 and only rises, a repeated or reversed slot is refused.
    while (starts_with(in_->peek(), "start ")) {
        int slot = -1;
        if (!read_start(in_, c->start, &slot) || slot <= last)
            return -2;
        last = slot;
    }
    line = in_->next();
    // Nothing may follow "end"; a further line makes the file damaged.
    return line && std::strcmp(line, "end") == 0 && !in_->peek() ? 0 : -2;
}

}  // namespace

// The saved game is summed again on each read, so -1 also stands for a saved game that cannot be
// read. c is cleared first, so it is all zero on those early returns too.
int companion_read(const char* save_file, Companion* c)
{
    std::memset(c, 0, sizeof *c);
    uint64_t sum = 0;
    long size = 0;
    if (companion_file_sum(save_file, &sum, &size) != 0)
        return -1;
    FILE* f = std::fopen(companion_path(save_file).c_str(), "r");
    if (!f)
        return -1;
    int rc = companion_read_fp(f, c, &sum, size);
    std::fclose(f);
    return rc;
}

int companion_read_fp(FILE* f, Companion* c, const uint64_t* sum, long size)
{
    std::memset(c, 0, sizeof *c);
    Lines lines;
    char buf[2048];
    bool whole = true;
    while (std::fgets(buf, sizeof buf, f)) {
        size_t len = std::strlen(buf);
        // The length is tested first, as a line starting with a zero byte has length 0 and buf[len
        // - 1] would lie before the buffer.
        if (len == 0 || buf[len - 1] != '\n') {
            whole = false;  // cut short, or a line longer than any written
            break;
        }
        buf[len - 1] = '\0';
        lines.l.emplace_back(buf);
    }
    int rc = whole ? read_all(&lines, c, sum, size) : -2;
    // Readers store as they go, so a failure may come late; clearing keeps half-read values from
    // the caller.
    if (rc != 0)
        std::memset(c, 0, sizeof *c);
    return rc;
}

// The saved game must already be loaded into g. The phase, vicmode, lastsign, the turn log and the
// starts are not applied here and remain in c for the caller.
void companion_apply(GameData* g, const Companion* c)
{
    const Resume& r = c->res;
    int nun = g->unl.dmax < 0 ? 0 : g->unl.dmax > MAX_UN ? MAX_UN : g->unl.dmax;
    // Stops at the smaller of the two unit counts, so units without a record keep their values.
    for (int i = 0; i < nun && i < c->nunits; i++) {
        g->unl.u[i].smove = c->smove[i];
        g->unl.u[i].barrage = c->barrage[i];
    }
    // Covers the full board: a hex without a record is zero in c, which wipes any value g held
    // there.
    for (int rr = 0; rr < MAX_ROWS; rr++)
        for (int cc = 0; cc < MAX_COLS; cc++) {
            g->brd.hex[rr][cc].sgt = c->sgt[rr][cc];
            g->brd.hex[rr][cc].infl = c->infl[rr][cc];
            g->brd.hex[rr][cc].canfire = c->canfire[rr][cc];
        }
    g->curside = r.curside;
    g->gameover = r.gameover;
    g->save_flg = r.save_flg;
    g->curr = r.curr;
    g->curc = r.curc;
    g->selr = r.selr;
    g->selc = r.selc;
}

namespace {

// The process id of a temporary file's name "<name>.sav.<pid>.tmp" or
// "<name>.turns.<pid>.tmp", or -1 for another name.
long stale_pid(const char* name)
{
    const char* tmp = std::strstr(name, ".tmp");
    if (!tmp || tmp[4] != '\0')
        return -1;
    const char* p = tmp;
    long pid = 0, scale = 1;
    // Digits are gathered from the right: for "a.sav.812.tmp" pid grows 2, 12, 812. At most nine
    // are taken, which keeps the sum in range; with a tenth, the character before p is a digit
    // instead of the dot and the name is refused.
    while (p > name && p[-1] >= '0' && p[-1] <= '9' && scale < 1000000000L) {
        p--;
        pid += (*p - '0') * scale;
        scale *= 10;
    }
    if (p == tmp || p == name || p[-1] != '.')
        return -1;
    // Length of the part before the dot, 5 for "a.sav.812.tmp". It must exceed the extension's own
    // length, so ".sav.812.tmp" does not count, and the comparisons never reach back before name.
    size_t head = size_t(p - 1 - name);
    bool sav = head > 4 && std::strncmp(p - 5, ".sav", 4) == 0;
    bool turns = head > 6 && std::strncmp(p - 7, ".turns", 6) == 0;
    return sav || turns ? pid : -1;
}

}  // namespace

// A folder that cannot be opened counts as nothing to remove. Files bearing this process's own id
// are removed as well, so call it while this process has no save under way.
int companion_clear_stale(const char* dir)
{
    DIR* d = opendir(dir);
    if (!d)
        return 0;
    int removed = 0;
    while (const dirent* e = readdir(d)) {
        long pid = stale_pid(e->d_name);
        if (pid < 0)
            continue;
        // Another game of this folder may be writing right now: its file stays.
        if (pid != getpid() && (kill(pid_t(pid), 0) == 0 || errno == EPERM))
            continue;
        std::string path = std::string(dir) + "/" + e->d_name;
        struct stat st;
        // lstat does not follow links, so a symbolic link with a matching name is left alone.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0)
            removed++;
    }
    closedir(d);
    return removed;
}
