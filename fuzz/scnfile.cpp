// Scenario files and saved games from arbitrary bytes: the reader must never write past
// a capacity, and whatever it accepts must write out and read back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../tests/support/fuzz_input.h"
#include "state/scnfile.h"

static Scn* scn_a = ts_fuzz_record<Scn>();
static Scn* scn_b = ts_fuzz_record<Scn>();

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = ts_fuzz_file(data, size);
    if (!f)
        return 0;
    int rc = read_scnfile_fp(f, scn_a);
    std::fclose(f);
    if (rc != 0)
        return 0;

    char* buf = nullptr;
    size_t len = 0;
    FILE* out = open_memstream(&buf, &len);
    if (!out)
        return 0;
    if (write_scnfile_fp(out, scn_a) != 0)
        std::abort();
    std::fclose(out);
    FILE* back = fmemopen(buf, len, "r");
    if (!back)
        std::abort();
    int rc2 = read_scnfile_fp(back, scn_b);
    std::fclose(back);
    std::free(buf);
    if (rc2 != 0 || std::strcmp(scn_a->name, scn_b->name) != 0 ||
        std::memcmp(&scn_a->parms, &scn_b->parms, sizeof(Parms)) != 0 ||
        scn_a->mpl.dmax != scn_b->mpl.dmax || scn_a->unl.dmax != scn_b->unl.dmax ||
        scn_a->signl.dmax != scn_b->signl.dmax || scn_a->reinl.dmax != scn_b->reinl.dmax)
        std::abort();
    return 0;
}
