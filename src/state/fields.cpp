#include "state/fields.h"

#include <cstring>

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
    return 1;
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
    uint32_t v = 0;
    while (*s >= '0' && *s <= '9') {
        v = v * 10u + uint32_t(*s - '0');
        s++;
    }
    if (neg)
        v = 0u - v;
    return int32_t(v);
}

int fields_keyword(const char* line, const char* keyword, int n)
{
    return std::strncmp(line, keyword, size_t(n)) == 0;
}
