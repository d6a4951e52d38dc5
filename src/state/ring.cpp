#include "state/ring.h"

#include <cstring>

#include "state/fields.h"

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
        if (split_fields(line, ':', fld, 2) != 2) {
            rg->dmax = n;
            return -2;
        }
        if (n >= RING_MAX) {
            rg->dmax = n;
            return -5;
        }
        rg->off[n].dr = fields_atoi(fld[0]);
        rg->off[n].dc = fields_atoi(fld[1]);
        n++;
    }
    rg->dmax = n;
    return -4;
}

int ring_read_table(FILE* f, RingTable* t)
{
    char line[LINE_BUF];
    if (!fields_next_line(f, line) || !fields_keyword(line, "STARTRINGL", 10))
        return -3;
    int n = 0;
    while (fields_next_line(f, line)) {
        if (fields_keyword(line, "ENDRINGL", 8)) {
            t->dmax = n;
            return 0;
        }
        if (!fields_keyword(line, "STARTRINGI", 10)) {
            t->dmax = n;
            return -10;
        }
        if (n >= MAX_RING) {
            t->dmax = n;
            return -5;
        }
        int rc = ring_read_ring(f, &t->ring[n]);
        if (rc < 0) {
            t->dmax = n;
            return rc;
        }
        n++;
    }
    t->dmax = n;
    return -4;
}

int ring_load_file(const char* path, RingTable* even, RingTable* odd)
{
    std::memset(even, 0, sizeof *even);
    std::memset(odd, 0, sizeof *odd);
    FILE* f = std::fopen(path, "r");
    if (!f)
        return -1;
    int rc = ring_read_table(f, even);
    if (rc < 0) {
        std::fclose(f);
        return rc - 10;
    }
    rc = ring_read_table(f, odd);
    std::fclose(f);
    if (rc < 0)
        return rc - 20;
    return 0;
}

int ring_load(RingTable* even, RingTable* odd) { return ring_load_file("ring", even, odd); }
