/*
 * Writes trace lines to a file that is opened by the first call made with the switch on and then
 * kept open; one failed open silences tracing for good.
 */
#include "state/debuglog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int debuglog_on = 0;

static FILE* debuglog_file = nullptr;
static bool debuglog_failed = false;  // "log" could not be created: stop trying

void debuglog_init_from_env()
{
    const char* v = std::getenv("VESTMARK_TRACE");
    if (v && std::strcmp(v, "1") == 0)
        debuglog_on = 1;
}

void DebugLog(const char* fmt, ...)
{
    if (!debuglog_on || debuglog_failed)
        return;
    if (!debuglog_file) {
        debuglog_file = std::fopen("log", "w");
        if (!debuglog_file) {
            debuglog_failed = true;
            return;
        }
    }
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(debuglog_file, fmt, ap);
    va_end(ap);
    // Lines already traced then survive a crash of the program.
    std::fflush(debuglog_file);
}
