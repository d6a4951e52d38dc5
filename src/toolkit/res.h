// The resource archive: members appended to the program's own file, with a directory
// and the trailer "\nApp Resource File Type 1\n" at the very end.
#pragma once

#include <cstdio>

#include "toolkit/image.h"
#include "toolkit/toolkit.h"

// The fixed text that closes every archive, and the smallest file that can hold one.
constexpr const char RES_TRAILER[] = "\nApp Resource File Type 1\n";
constexpr long RES_TRAILER_LEN = 26;
constexpr long RES_MIN_FILE = RES_TRAILER_LEN + 2;

// Opens the first member whose name matches the pattern ("*" any run, "?" one character,
// a multi-byte UTF-8 character counting as one), positioned at its first byte. size_out
// (may be nullptr) is set to 0 first and to the member's size when found. nullptr when
// the file has no archive or no such member. The caller closes the stream.
FILE* res_open(const char* path, const char* member, long* size_out);
// The same member's bytes where they lie in the program file, mapped into memory for the
// rest of the run; nullptr, with size_out 0, when res_open would fail.
const unsigned char* res_member(const char* path, const char* member, long* size_out);
// Where the same member lies in the program file: its offset and size; 0 (the reason in
// res_fault) when res_open would fail. For reading it a piece at a time.
int res_where(const char* path, const char* member, long* offset, long* size);
// The whole pages of a member res_member gave out of the program's resident memory: they
// stay in the system's file cache and are read in again when next used. For a picture
// once it is decoded or checked.
void res_let_go(const unsigned char* bytes, long size);
// What went wrong at the last failure to find or load a member (res_open, res_load_image,
// res_load_bitmap, and the toolkit's icons, cursors and fonts), as a line naming it:
// "member 'icon1.gif' is missing from the program file's archive", "member 'title.gif'
// is damaged: not a picture", ... Empty until something fails; a later success leaves it.
const char* res_fault();
// Sets it to "member '<member>' " and the rest, printf-style.
void res_set_fault(const char* member, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Adds to it, printf-style (what else was tried).
void res_add_fault(const char* format, ...) __attribute__((format(printf, 1, 2)));
// 1 when the file ends with the trailer, else 0.
int res_has_archive(const char* path);
// 1 when the member name matches the pattern as res_open compares them.
int res_name_match(const char* pattern, const char* name);

// Loads a member as an Image of depth 8. Returns nullptr on success, else an error text:
// "Error opening Image resource <member>" or "Error reading Image resource <member>".
// The text lives in a static buffer of res_load_image that its next failure overwrites.
const char* res_load_image(const char* path, Image** out, const char* member);
// Starts decoding a member in a child process; the next res_load_image or res_load_bitmap
// of it takes the picture, with what it would have said itself. Any other read of a
// picture waits for the child first, so pictures are decoded one at a time. Called while
// the program has no other thread (the child carries on only the calling one).
void res_prefetch(const char* path, const char* member);
// What res_load_image would say of the member, but for running out of memory, without
// decoding a GIF: nullptr when it reads, else the same error text and fault.
const char* res_check_image(const char* path, const char* member);
// Loads a member as a Bitmap for the window. Returns nullptr on success, else the error
// text of res_load_image or "<member> to bitmap" (in a static buffer of its own that its
// next failure overwrites).
const char* res_load_bitmap(Window* w, const char* path, Bitmap** out, const char* member);
