// Line and field helpers shared by the readers of outside text files (scenario files,
// saved games, the ring file).
#pragma once

#include <cstdint>
#include <cstdio>

// A line is read with a limit of this many characters; a longer one comes in pieces.
constexpr int LINE_MAX_CHARS = 698;
// Room for a line, its line feed and the terminator.
constexpr int LINE_BUF = LINE_MAX_CHARS + 2;

// Cuts the line in place at every delim: each delimiter becomes a string end and the line
// ends at its line feed, which is removed when present. The first max_fields field starts
// are stored in fields; fields beyond max_fields are cut but not stored. The result is the
// number of fields in the whole line (so a caller expecting n fields sees n + 1 for one
// too many), at least 1: an empty line is one empty field.
int split_fields(char* line, char delim, char** fields, int max_fields);

// Reads one line of at most LINE_MAX_CHARS characters into buf (LINE_BUF bytes), keeping
// its line feed, as text mode on the system the files come from: a carriage return just
// before a line feed is dropped. A longer line is delivered in pieces of LINE_MAX_CHARS
// characters, each a line of its own; a zero byte in the file ends the text at that point
// but the line is still consumed up to its line feed or the piece limit.
// Returns 0 at end of file with nothing read, else 1.
int fields_read_line(FILE* f, char* buf);

// The number, from 1, of the line that fields_read_line delivered last, counted since
// fields_line_reset; the pieces of a long line share its number. The readers read one file
// at a time, so one count serves them all and names the line of a refusal.
int fields_line();
void fields_line_reset();

// As fields_read_line, but skips every line whose first character is '#'.
int fields_next_line(FILE* f, char* buf);

// A decimal integer the usual way: leading blanks skipped, an optional sign, digits up to
// the first other character; no digits gives 0. Too many digits wrap modulo 2^32.
int32_t fields_atoi(const char* s);

// As fields_atoi, but a number too long for 32 bits is held at the 64-bit limit of its sign
// instead of wrapping, so that a range check sees how far out it is.
int64_t fields_number(const char* s);

// 1 when line begins with the first n characters of keyword.
int fields_keyword(const char* line, const char* keyword, int n);

// Opens path for reading when it is a regular file. A pipe, a device or a folder is refused
// at once, without waiting for a writer, so a pipe named like a scenario cannot hang the
// game. On failure the result is null and *why (when why is not null) tells the reason.
FILE* fields_open(const char* path, const char** why);
