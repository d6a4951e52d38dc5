// The ring file from arbitrary bytes: both tables read without writing past them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "../tests/support/fuzz_input.h"
#include "state/ring.h"

// Reads two ring tables one after the other from a single stream and aborts if a table or ring
// count falls outside its array. The two records are allocated once and reused for each input.
static RingTable* even = ts_fuzz_record<RingTable>();
static RingTable* odd = ts_fuzz_record<RingTable>();

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = ts_fuzz_file(data, size);
    if (!f)
        return 0;
    // Without the clearing, a count from an earlier input could reach the checks, since odd is not
    // read at all when even fails.
    std::memset(even, 0, sizeof *even);
    std::memset(odd, 0, sizeof *odd);
    if (ring_read_table(f, even) == 0)
        ring_read_table(f, odd);
    std::fclose(f);
    if (even->dmax < 0 || even->dmax > MAX_RING || odd->dmax < 0 || odd->dmax > MAX_RING)
        std::abort();
    for (const RingTable* t : {even, odd})
        for (int i = 0; i < t->dmax; i++)
            if (t->ring[i].dmax < 0 || t->ring[i].dmax > RING_MAX)
                std::abort();
    return 0;
}
