/*
 * Parses the ring file line by line into two tables that follow each other in one stream. The
 * loader clears both tables, then hands the open stream to the table reader twice; that one calls
 * the ring reader for each ring. Each level stops right after its own end line, so the next reader
 * goes on from there. A refusal leaves its text in one shared buffer and passes a negative code
 * up, which the loader shifts by block.
 */
#include "state/ring.h"

#include <cstdarg>
#include <cstring>

#include "state/fields.h"
#include "state/paths.h"

namespace {

char why[128];  // why the last load failed

[[gnu::format(printf, 2, 3)]] int fail(int code, const char* fmt, ...)
{
    // The prefix takes at most 18 characters, so n stays below the buffer size and the room passed
    // on is never negative.
    int n = std::snprintf(why, sizeof why, "line %d: ", fields_line());
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(why + n, sizeof why - size_t(n), fmt, ap);
    va_end(ap);
    return code;
}

int fail_at_end(int code, const char* awaited)
{
    std::snprintf(why, sizeof why, "the file ends before \"%s\"", awaited);
    return code;
}

// An offset within the board's reach; false (the reason kept) when it is outside.
bool take_offset(const char* field, int32_t* out, const char* name)
{
    // Compared in 64 bits: 4294967297 would wrap to 1 in 32 bits and pass for a good offset.
    int64_t v = fields_number(field);
    if (v < -RING_OFF_MAX || v > RING_OFF_MAX) {
        fail(-2, "%s offset %lld is outside %d..%d", name, static_cast<long long>(v), -RING_OFF_MAX,
             RING_OFF_MAX);
        return false;
    }
    *out = int32_t(v);
    return true;
}

}  // namespace

int ring_read_ring(FILE* f, Ring* rg)
{
    char line[LINE_BUF];
    int n = 0;
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDRINGI", 8)) {
            rg->dmax = n;
            return 0;
        }
        char* fld[2];
        int k = split_fields(line, ':', fld, 2);
        if (k != 2) {
            rg->dmax = n;
            return fail(-2, "%d fields where 2 are due", k);
        }
        // Tested after "ENDRINGI", so a ring of exactly RING_MAX pairs is accepted, and before the
        // store, so off[n] stays inside the array.
        if (n >= RING_MAX) {
            rg->dmax = n;
            return fail(-5, "more than %d offsets in a ring", RING_MAX);
        }
        if (!take_offset(fld[0], &rg->off[n].dr, "row") ||
            !take_offset(fld[1], &rg->off[n].dc, "column")) {
            rg->dmax = n;
            return -2;
        }
        n++;
    }
    rg->dmax = n;
    return fail_at_end(-4, "ENDRINGI");
}

int ring_read_table(FILE* f, RingTable* t)
{
    char line[LINE_BUF];
    if (!fields_next_line(f, line))
        return fail_at_end(-3, "STARTRINGL");
    if (!fields_keyword(line, "STARTRINGL", 10))
        return fail(-3, "\"STARTRINGL\" is due here");
    int n = 0;
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDRINGL", 8)) {
            t->dmax = n;
            return 0;
        }
        if (!fields_keyword(line, "STARTRINGI", 10)) {
            t->dmax = n;
            return fail(-10, "\"STARTRINGI\" or \"ENDRINGL\" is due here");
        }
        if (n >= MAX_RING) {
            t->dmax = n;
            return fail(-5, "more than %d rings", MAX_RING);
        }
        int rc = ring_read_ring(f, &t->ring[n]);
        if (rc < 0) {
            // The ring that failed may be partly filled, but it is not counted.
            t->dmax = n;
            return rc;
        }
        n++;
    }
    t->dmax = n;
    return fail_at_end(-4, "ENDRINGL");
}

int ring_load_file(const char* path, RingTable* even, RingTable* odd)
{
    std::memset(even, 0, sizeof *even);
    std::memset(odd, 0, sizeof *odd);
    const char* reason = nullptr;
    FILE* f = fields_open(path, &reason);
    if (!f) {
        std::snprintf(why, sizeof why, "%s", reason);
        return -1;
    }
    fields_line_reset();
    int rc = ring_read_table(f, even);
    if (rc < 0) {
        std::fclose(f);
        // The shift keeps the blocks apart: a missing end line, -4, becomes -14 in the even block
        // and -24 in the odd one.
        return rc - 10;
    }
    rc = ring_read_table(f, odd);
    std::fclose(f);
    if (rc < 0)
        return rc - 20;
    return 0;
}

int ring_load(RingTable* even, RingTable* odd)
{
    return ring_load_file(path_data("ring").c_str(), even, odd);
}

const char* ring_why() { return why; }
