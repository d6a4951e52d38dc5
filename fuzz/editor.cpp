// The editor's document from arbitrary bytes: whatever the reader accepts opens with a
// whole map, and whatever then passes the checks writes a file that reads back the same;
// a few operations driven by the bytes keep both true, and undo gives back the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/support/fuzz_input.h"
#include "editor/edit.h"
#include "state/scnfile.h"

static EdDoc* doc = ed_doc_new();
static Scn* back = ts_fuzz_record<Scn>();

// The file the document writes, read back: it must read, and write the same again.
static void reads_back(const std::string& text)
{
    FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!f)
        return;
    int rc = read_scnfile_fp(f, back);
    std::fclose(f);
    if (rc != 0 || ed_text(back) != text)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = ts_fuzz_file(data, size);
    if (!f)
        return 0;
    char msg[ED_TEXT_MSG];
    int rc = ed_open_fp(doc, f, "fuzz.map", msg, sizeof msg);
    std::fclose(f);
    if (rc != 0)
        return 0;
    const Parms& p = doc->scn.parms;
    if (doc->scn.mpl.dmax != p.rows * p.cols)
        std::abort();
    const std::string opened = ed_text(&doc->scn);
    if (ed_check(doc, msg, sizeof msg) == 0)
        reads_back(opened);
    // The last bytes drive a few changes, each a step.
    int steps = 0;
    for (size_t i = size > 12 ? size - 12 : 0; i + 3 < size; i += 4) {
        int r = p.rows ? data[i + 1] % p.rows : 0, c = p.cols ? data[i + 2] % p.cols : 0;
        switch (data[i] % 5) {
        case 0: ed_paint(doc, r, c, data[i + 3] % 12, msg, sizeof msg); break;
        case 1: ed_road(doc, r, c, msg, sizeof msg); break;
        case 2:
            ed_unit_place(doc, r, c, data[i + 3] & 1 ? 'u' : 's', 1 + data[i + 3] % 8, msg,
                          sizeof msg);
            break;
        case 3: ed_unit_delete(doc, r, c, msg, sizeof msg); break;
        default: ed_objective(doc, r, c, "0usn"[data[i + 3] % 4], msg, sizeof msg); break;
        }
        steps += ed_commit(doc);
    }
    if (ed_check(doc, msg, sizeof msg) == 0)
        reads_back(ed_text(&doc->scn));
    while (steps-- > 0)
        if (ed_undo(doc) != 0)
            std::abort();
    if (ed_text(&doc->scn) != opened)
        std::abort();
    return 0;
}
