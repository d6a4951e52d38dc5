// The influence ring tables and their file "ring": for each column parity, ring d lists
// the (row, column) offsets of every hex at distance d, d = 0..20.
#pragma once

#include <cassert>
#include <cstdio>

#include "state/bvf.h"

// Clears both tables, reads "ring" from the working directory (the even block, then the
// odd block) and closes it. 0 on success; -1 when the file cannot be opened or is no
// regular file; a block error e of the even block gives e - 10, of the odd block e - 20.
int ring_load(RingTable* even, RingTable* odd);

// As ring_load, from the named file.
int ring_load_file(const char* path, RingTable* even, RingTable* odd);

// Reads one STARTRINGL..ENDRINGL block into t. 0, or a block error: -3 no "STARTRINGL",
// -10 a line that is neither "STARTRINGI" nor "ENDRINGL", -4 end of file before
// "ENDRINGL", -2 a pair line without exactly two fields or an offset beyond the board
// (RING_OFF_MAX), -5 more rings than the table holds (MAX_RING) or more pairs than a ring
// holds (RING_MAX). t->dmax holds the rings read.
int ring_read_table(FILE* f, RingTable* t);

// Why the last load or read failed: "line 12: row offset 100 is outside -79..79", or the
// reason the file could not be opened.
const char* ring_why();

// Ring d around a hex of column c, from the table of the column's parity; nullptr when
// the table is missing or holds no ring d.
inline const Ring* ring_of(const BVF* bvf, int c, int d)
{
    const RingTable* t = (c & 1) ? bvf->odd : bvf->even;
    // ring_load clears the tables and reads no more rings than they hold.
    assert(!t || (t->dmax >= 0 && t->dmax <= MAX_RING));
    if (!t || d < 0 || d >= MAX_RING || d >= t->dmax)
        return nullptr;
    return &t->ring[d];
}

// The offsets of a ring in use, cut to what the ring holds.
inline int ring_count(const Ring* ring)
{
    // Only rings the reader filled are in use, and it reads no more pairs than they hold.
    assert(ring->dmax >= 0 && ring->dmax <= RING_MAX);
    return ring->dmax < 0 ? 0 : ring->dmax > RING_MAX ? RING_MAX : ring->dmax;
}

// Reads the pair lines of one ring up to its "ENDRINGI". 0; -2 a line without exactly
// two fields or an offset beyond the board; -4 end of file first; -5 more than RING_MAX
// pairs. rg->dmax holds the
// pairs read.
int ring_read_ring(FILE* f, Ring* rg);
