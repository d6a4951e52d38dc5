/*
 * Reads text files line by line, splits lines into fields and turns fields into numbers.
 * fields_open yields the stream, fields_read_line delivers it in pieces of bounded length with
 * line ends made uniform, and fields_next_line skips comments on top of that. The line counter is
 * shared by the whole program, so call fields_line_reset before starting on another file.
 */
#include "state/fields.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int line_no = 0;         // the line fields_read_line delivered last
bool line_open = false;  // and its last piece did not end it

}  // namespace

// Cuts the line in place and returns the number of fields found, which may exceed max_fields:
// "a,b,c" with room for 2 stores "a" and "b" and returns 3. An empty line counts as one empty
// field.
int split_fields(char* line, char delim, char** fields, int max_fields)
{
    int n = 0;
    char* p = line;
    if (max_fields > 0)
        fields[0] = p;
    n = 1;
    for (; *p; p++) {
        if (*p == '\n') {
            *p = '\0';
            break;
        }
        if (*p == delim) {
            *p = '\0';
            if (n < max_fields)
                fields[n] = p + 1;
            n++;
        }
    }
    return n;
}

// buf needs LINE_MAX_CHARS + 2 bytes, for a full piece, its line feed and the closing zero.
// Returns 0 only when nothing is left to read.
int fields_read_line(FILE* f, char* buf)
{
    int len = 0;
    int ch = std::getc(f);
    if (ch == EOF) {
        buf[0] = '\0';
        return 0;
    }
    while (ch != EOF) {
        if (ch == '\r') {
            int next = std::getc(f);
            if (next == '\n') {
                ch = '\n';
            } else if (next != EOF) {
                std::ungetc(next, f);
            }
        }
        if (ch == '\n') {
            buf[len++] = '\n';
            break;
        }
        buf[len++] = char(ch);
        if (len == LINE_MAX_CHARS) {
            // A line of exactly the limit keeps its line feed; a longer one goes on in
            // the next piece. A lone carriage return right at the cut is dropped.
            int next = std::getc(f);
            if (next == '\r') {
                next = std::getc(f);
                if (next != '\n' && next != EOF) {
                    std::ungetc(next, f);
                    next = EOF;
                }
            }
            if (next == '\n')
                buf[len++] = '\n';
            else if (next != EOF)
                std::ungetc(next, f);
            break;
        }
        ch = std::getc(f);
    }
    buf[len] = '\0';
    // Only the first piece of a long line advances the count, so its later pieces report the same
    // number.
    if (!line_open)
        line_no++;
    line_open = len == 0 || buf[len - 1] != '\n';
    return 1;
}

int fields_line() { return line_no; }

void fields_line_reset()
{
    line_no = 0;
    line_open = false;
}

int fields_next_line(FILE* f, char* buf)
{
    for (;;) {
        if (!fields_read_line(f, buf))
            return 0;
        if (buf[0] != '#')
            return 1;
    }
}

int32_t fields_atoi(const char* s)
{
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\v' || *s == '\f' || *s == '\r')
        s++;
    bool neg = false;
    if (*s == '+' || *s == '-') {
        neg = *s == '-';
        s++;
    }
    // Unsigned arithmetic wraps on overflow where signed would be undefined: "4294967295" gives
    // -1.
    uint32_t v = 0;
    while (*s >= '0' && *s <= '9') {
        v = v * 10u + uint32_t(*s - '0');
        s++;
    }
    if (neg)
        v = 0u - v;
    return int32_t(v);
}

int64_t fields_number(const char* s)
{
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\v' || *s == '\f' || *s == '\r')
        s++;
    bool neg = false;
    if (*s == '+' || *s == '-') {
        neg = *s == '-';
        s++;
    }
    // Below this bound another digit cannot overflow; from it on the value sticks at INT64_MAX,
    // whose negative also fits.
    constexpr int64_t held = INT64_MAX / 10 - 1;
    int64_t v = 0;
    while (*s >= '0' && *s <= '9') {
        v = v < held ? v * 10 + (*s - '0') : INT64_MAX;
        s++;
    }
    return neg ? -v : v;
}

int fields_keyword(const char* line, const char* keyword, int n)
{
    return std::strncmp(line, keyword, size_t(n)) == 0;
}

FILE* fields_open(const char* path, const char** why)
{
    const char* reason = "not a regular file";
    FILE* f = nullptr;
    struct stat st;
    // The name is looked at before it is opened, so that a device is never opened; the
    // open file is looked at again, in case the name changed in between.
    if (stat(path, &st) != 0) {
        reason = std::strerror(errno);
    } else if (S_ISREG(st.st_mode)) {
        // O_NONBLOCK keeps the open from hanging should the name have become a pipe meanwhile; it
        // is cleared again below for normal reading.
        int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            reason = std::strerror(errno);
        else if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
            close(fd);
        else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
                 !(f = fdopen(fd, "r"))) {
            // The text is fetched before close, which may change errno.
            reason = std::strerror(errno);
            close(fd);
        }
    }
    if (!f && why)
        *why = reason;
    return f;
}
