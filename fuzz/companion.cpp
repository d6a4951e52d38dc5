// Companions of saved games from arbitrary bytes: the reader must never write past a
// capacity, and whatever it accepts must hold only values in range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "../tests/support/fuzz_input.h"
#include "state/companion.h"

static Companion* comp = ts_fuzz_record<Companion>();

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = ts_fuzz_file(data, size);
    if (!f)
        return 0;
    int rc = companion_read_fp(f, comp, nullptr, 0);
    std::fclose(f);
    if (rc != 0)
        return 0;
    for (const TlogSide& s : comp->log.s)
        if (s.n < 0 || s.n > TLOG_MAX || s.norders < 0 || s.norders > TLOG_ORDERS)
            std::abort();
    for (const CompanionStart& st : comp->start)
        if (st.unl.dmax < 0 || st.unl.dmax > MAX_UN)
            std::abort();
    if (comp->nunits < 0 || comp->nunits > MAX_UN)
        std::abort();
    return 0;
}
