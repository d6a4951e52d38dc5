// The display mark-up and the help file: texts from scenario descriptions, sign items and
// "help.hlp" reach the parser and the topic reader unchecked.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/dispf.h"
#include "game/help.h"
#include "game/txt.h"

// Feeds the same bytes to the mark-up parser and then, through a temporary file, to the help
// reader, and traps when a count, a length or a scroll position leaves its bounds. Both result
// records are static and reused from one input to the next.
static TXTLINES lines;
static HelpFile help;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    // The parser sees the text only up to its first 0 byte, while the file written below gets all
    // the bytes.
    txt_parse(&lines, text.c_str());
    if (lines.dmax < 1 || lines.dmax > TXT_MAX_LINES)
        __builtin_trap();
    for (int i = 0; i < lines.dmax; i++)
        if (std::strlen(lines.line[i].text) > size_t(TXT_LINE_LEN))
            __builtin_trap();
    for (int v = 0; v < lines.dmax; v += 7) {
        int f = dispf_scroll_first(&lines, lines.dmax / 2, v, 12);
        if (f < 0 || f > lines.dmax + 12)
            __builtin_trap();
    }

    // One file per process, overwritten by each input, so fuzzers running side by side do not
    // clash.
    static std::string path = "/tmp/fuzz_help_" + std::to_string(getpid()) + ".hlp";
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp)
        return 0;
    std::fwrite(data, 1, size, fp);
    std::fclose(fp);
    if (help_index(path.c_str(), &help) == 0) {
        static char buf[DISPF_TEXT_MAX + 1];
        for (int i = 0; i < help.dmax; i++) {
            // The string may be shorter than n, as when a 0 byte sits inside it, but not longer.
            int n = help_topic_text(path.c_str(), &help.topic[i], buf, sizeof buf);
            if (n < 0 || n > DISPF_TEXT_MAX || std::strlen(buf) > size_t(n))
                __builtin_trap();
            char key[HELP_KEY_LEN];
            help_link(buf, key, sizeof key);
        }
    }
    return 0;
}
