#include "state/companion.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* MAGIC = "vestmark turns 1";

char code_of(char c) { return c == '\0' ? '-' : c; }

// The code written for c: '-' stands for the zero character.
char code_read(char c) { return c == '-' ? '\0' : c; }

bool code_ok(char c) { return c > ' ' && c < 127; }

void write_side(FILE* f, int slot, const TlogSide& s)
{
    int n = s.n < 0 ? 0 : s.n > TLOG_MAX ? TLOG_MAX : s.n;
    std::fprintf(f, "log %d %c %d %d %d\n", slot, code_of(s.side), s.turn, n, s.lost);
    for (int i = 0; i < n; i++) {
        const TlogEntry& e = s.e[i];
        std::fprintf(f, "e %d %c %c %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d\n", e.kind,
                     code_of(e.side), code_of(e.obj), e.unit, e.other, e.utype, e.otype, e.r1, e.c1,
                     e.r2, e.c2, e.table, e.die, e.rethex, e.atkstr, e.atkeff, e.defstr, e.defeff,
                     e.atksp, e.defsp);
    }
}

int write_body(FILE* f, const GameData* g, const Resume* r, uint64_t sum, long size)
{
    std::fprintf(f, "%s\n", MAGIC);
    std::fprintf(f, "sav %ld %016llx\n", size, (unsigned long long)sum);
    std::fprintf(f, "resume %d %c %d %d %d %d %d %d %d %d\n", r->st, code_of(r->curside),
                 r->gameover, r->save_flg, r->vicmode, r->lastsign, r->curr, r->curc, r->selr,
                 r->selc);
    int nun = g->unl.dmax < 0 ? 0 : g->unl.dmax > MAX_UN ? MAX_UN : g->unl.dmax;
    std::fprintf(f, "units %d\n", nun);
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
    std::fprintf(f, "cur %d\nend\n", g->tlog.cur);
    return std::ferror(f) ? -1 : 0;
}

bool in(long v, long lo, long hi) { return v >= lo && v <= hi; }

}  // namespace

std::string companion_path(const char* save_file)
{
    std::string p = save_file ? save_file : "";
    size_t n = p.size();
    if (n > 4 && p.compare(n - 4, 4, ".sav") == 0)
        p.resize(n - 4);
    return p + COMPANION_EXT;
}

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
            h *= 1099511628211ULL;
        }
        n += long(got);
    }
    int bad = std::ferror(f);
    std::fclose(f);
    if (bad)
        return -1;
    *sum = h;
    *size = n;
    return 0;
}

int companion_write(const char* save_file, const GameData* g, const Resume* res)
{
    uint64_t sum = 0;
    long size = 0;
    if (companion_file_sum(save_file, &sum, &size) != 0)
        return -1;
    const std::string target = companion_path(save_file);
    const std::string tmp = target + "." + std::to_string(getpid()) + ".tmp";
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
        return -1;
    FILE* f = fdopen(fd, "w");
    if (!f) {
        close(fd);
        unlink(tmp.c_str());
        return -1;
    }
    int rc = write_body(f, g, res, sum, size);
    if (std::fflush(f) != 0 || fsync(fileno(f)) != 0)
        rc = -1;
    if (std::fclose(f) != 0)
        rc = -1;
    if (rc == 0 && std::rename(tmp.c_str(), target.c_str()) != 0)
        rc = -1;
    if (rc != 0)
        unlink(tmp.c_str());
    return rc;
}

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
    char line[256];
    int rc = -2;
    int slot = -1, left = 0, units_left = 0, stage = 0;
    while (std::fgets(line, sizeof line, f)) {
        size_t len = std::strlen(line);
        if (len == 0 || line[len - 1] != '\n')
            break;  // cut short or too long
        line[len - 1] = '\0';
        if (stage == 0) {
            if (std::strcmp(line, MAGIC) != 0)
                break;
            stage = 1;
            continue;
        }
        long a[18];
        char ch[3];
        if (stage == 1) {
            unsigned long long s = 0;
            if (std::sscanf(line, "sav %ld %llx", &a[0], &s) != 2)
                break;
            if (a[0] != size || s != sum) {
                rc = -3;
                break;
            }
            stage = 2;
            continue;
        }
        if (stage == 2) {
            Resume& r = c->res;
            if (std::sscanf(line, "resume %ld %c %ld %ld %ld %ld %ld %ld %ld %ld", &a[0], &ch[0],
                            &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8]) != 10)
                break;
            if (!(a[0] == ST_STURN || a[0] == ST_US_ORDERS || a[0] == ST_SOV_ORDERS) ||
                !in(a[1], 0, 1) || !in(a[2], 0, 2) || !in(a[3], 0, 200) ||
                !in(a[4], 0, UNIT_ID_MAX) || !in(a[5], 0, MAX_ROWS - 1) ||
                !in(a[6], 0, MAX_COLS - 1) || !in(a[7], -1, MAX_ROWS - 1) ||
                !in(a[8], -1, MAX_COLS - 1) ||
                (ch[0] != SIDE_US && ch[0] != SIDE_SOV && !(ch[0] == '-' && a[0] == ST_STURN)))
                break;
            r.st = int32_t(a[0]);
            r.curside = code_read(ch[0]);
            r.gameover = uint8_t(a[1]);
            r.save_flg = uint8_t(a[2]);
            r.vicmode = int32_t(a[3]);
            r.lastsign = int32_t(a[4]);
            r.curr = int32_t(a[5]);
            r.curc = int32_t(a[6]);
            r.selr = int32_t(a[7]);
            r.selc = int32_t(a[8]);
            stage = 3;
            continue;
        }
        if (stage == 3) {
            if (std::sscanf(line, "units %ld", &a[0]) != 1 || !in(a[0], 0, MAX_UN))
                break;
            c->nunits = int32_t(a[0]);
            units_left = c->nunits;
            stage = units_left > 0 ? 4 : 5;
            continue;
        }
        if (stage == 4) {
            int i = c->nunits - units_left;
            if (std::sscanf(line, "u %ld %ld %ld", &a[0], &a[1], &a[2]) != 3 || a[0] != i ||
                !in(a[1], 0, UNIT_MOVE_MAX) || !in(a[2], 0, 100000))
                break;
            c->smove[i] = int32_t(a[1]);
            c->barrage[i] = int32_t(a[2]);
            if (--units_left == 0)
                stage = 5;
            continue;
        }
        if (stage == 5 && line[0] == 'h') {
            if (std::sscanf(line, "h %ld %ld %ld %ld %ld", &a[0], &a[1], &a[2], &a[3], &a[4]) !=
                    5 ||
                !in(a[0], 0, MAX_ROWS - 1) || !in(a[1], 0, MAX_COLS - 1) || !in(a[2], 0, 100000) ||
                !in(a[3], 0, 100000000) || !in(a[4], 0, 2))
                break;
            c->canfire[a[0]][a[1]] = int32_t(a[4]);
            c->sgt[a[0]][a[1]] = int32_t(a[2]);
            c->infl[a[0]][a[1]] = int32_t(a[3]);
            continue;
        }
        if (stage == 5 && left == 0 && std::strncmp(line, "log ", 4) == 0) {
            if (std::sscanf(line, "log %ld %c %ld %ld %ld", &a[0], &ch[0], &a[1], &a[2], &a[3]) !=
                    5 ||
                a[0] != slot + 1 || !in(a[0], 0, 1) || !in(a[1], 0, TURN_MAX) ||
                !in(a[2], 0, TLOG_MAX) || !in(a[3], 0, 100000000))
                break;
            slot = int(a[0]);
            TlogSide& s = c->log.s[slot];
            s.side = code_read(ch[0]);
            if (s.side != 0 && s.side != SIDE_US && s.side != SIDE_SOV)
                break;
            s.turn = int32_t(a[1]);
            s.n = 0;
            s.lost = int32_t(a[3]);
            left = int(a[2]);
            continue;
        }
        if (stage == 5 && left > 0) {
            long t[2];
            if (std::sscanf(line,
                            "e %ld %c %c %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld "
                            "%ld %ld %ld",
                            &a[0], &ch[0], &ch[1], &a[1], &a[2], &t[0], &t[1], &a[3], &a[4], &a[5],
                            &a[6], &a[7], &a[8], &a[9], &a[10], &a[11], &a[12], &a[13], &a[14],
                            &a[15]) != 20 ||
                !in(t[0], 0, UT_SIGN) || !in(t[1], 0, UT_SIGN))
                break;
            bool ok = in(a[0], 1, TL_KIND_MAX) && code_ok(ch[0]) && code_ok(ch[1]) &&
                      in(a[1], -1, UNIT_ID_MAX) && in(a[2], -1, UNIT_ID_MAX) && in(a[7], -1, 8) &&
                      in(a[8], -1, 3);
            for (int k = 3; k <= 6; k++)
                ok = ok && in(a[k], -1, MAX_MAPHEX);
            for (int k = 9; k <= 15; k++)
                ok = ok && in(a[k], -100, 100);
            if (!ok)
                break;
            TlogSide& s = c->log.s[slot];
            TlogEntry& e = s.e[s.n++];
            e.kind = int8_t(a[0]);
            e.side = code_read(ch[0]);
            e.obj = code_read(ch[1]);
            e.unit = int32_t(a[1]);
            e.other = int32_t(a[2]);
            e.utype = int8_t(t[0]);
            e.otype = int8_t(t[1]);
            e.r1 = int16_t(a[3]);
            e.c1 = int16_t(a[4]);
            e.r2 = int16_t(a[5]);
            e.c2 = int16_t(a[6]);
            e.table = int16_t(a[7]);
            e.die = int16_t(a[8]);
            e.rethex = int16_t(a[9]);
            e.atkstr = int16_t(a[10]);
            e.atkeff = int16_t(a[11]);
            e.defstr = int16_t(a[12]);
            e.defeff = int16_t(a[13]);
            e.atksp = int16_t(a[14]);
            e.defsp = int16_t(a[15]);
            left--;
            continue;
        }
        if (stage == 5 && left == 0 && slot == 1 && std::sscanf(line, "cur %ld", &a[0]) == 1 &&
            in(a[0], 0, 2)) {
            c->log.cur = int8_t(a[0]);
            stage = 6;
            continue;
        }
        if (stage == 6 && std::strcmp(line, "end") == 0)
            rc = 0;
        break;
    }
    std::fclose(f);
    if (rc != 0)
        std::memset(c, 0, sizeof *c);
    return rc;
}

void companion_apply(GameData* g, const Companion* c)
{
    const Resume& r = c->res;
    int nun = g->unl.dmax < 0 ? 0 : g->unl.dmax > MAX_UN ? MAX_UN : g->unl.dmax;
    for (int i = 0; i < nun && i < c->nunits; i++) {
        g->unl.u[i].smove = c->smove[i];
        g->unl.u[i].barrage = c->barrage[i];
    }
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
    while (p > name && p[-1] >= '0' && p[-1] <= '9' && scale < 1000000000L) {
        p--;
        pid += (*p - '0') * scale;
        scale *= 10;
    }
    if (p == tmp || p == name || p[-1] != '.')
        return -1;
    size_t head = size_t(p - 1 - name);
    bool sav = head > 4 && std::strncmp(p - 5, ".sav", 4) == 0;
    bool turns = head > 6 && std::strncmp(p - 7, ".turns", 6) == 0;
    return sav || turns ? pid : -1;
}

}  // namespace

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
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0)
            removed++;
    }
    closedir(d);
    return removed;
}
