// The table of glyph covers in the program file (member "fonts/glyphs"): the build draws,
// through the font library, every character of the Latin-1 set in the faces and sizes
// the game uses, so the run reads them from the program file and does not load the
// library for them. All numbers are 32-bit little-endian, offsets from the table's start:
//   "VMCOVER1", the number of faces, then per face a record of 64 bytes:
//     the font member's name (32 bytes, 0-padded), its size in bytes, the sum of its
//     first bytes (covers_sum), its flags (1 bold drawn by the library, 2 italic), its
//     pixel size, point size, line height, number of glyphs and where their records lie;
//   per glyph a record of 16 bytes, by ascending character: the character, its advance,
//   its width and height (16 bits each) and where its coverage rows lie.
// A face of a font member whose size or sum differ from the table's was drawn from other
// bytes: it is not taken from the table. The game reads the table a piece at a time from
// the program file, into its own memory: the file's pages, mapped, would come in large
// blocks around each glyph touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/fontlib.h"

constexpr char COVERS_MEMBER[] = "fonts/glyphs";
constexpr int COVERS_NAME_LEN = 32;
constexpr int COVERS_BOLD = 1;
constexpr int COVERS_ITALIC = 2;
// The bytes of a font member its sum is taken over, at most.
constexpr long COVERS_SUM_SPAN = 4096;

struct CoverTable {
    const unsigned char* bytes = nullptr;  // the table in memory, or
    int fd = -1;                           // the file it lies in
    long at = 0;                           // from this offset
    long size = 0;
    int faces = 0;
    std::vector<unsigned char> head;  // the header and the face records
};

// What a face's record says of the face: the font member it was drawn from (its name,
// size and the sum of its first bytes), the flags and pixel size asked for, and the point
// size and line height that gave.
struct CoverFaceHead {
    std::string member;
    long member_size = 0;
    uint32_t member_sum = 0;
    int flags = 0;
    int pixels = 0;
    int pt = 0;
    int height = 0;
};

// One face of the table, as its record says.
struct CoverFace : CoverFaceHead {
    int index = -1;
    int glyphs = 0;
    long glyphs_at = 0;
    std::vector<unsigned char> records;  // its glyph records, read at its first glyph
    int records_read = 0;                // 1 read, -1 unreadable
};

// The characters every face of the table holds: printable ASCII and Latin-1.
int covers_char_in_set(uint32_t ch);
// The sum of a font member's first bytes (FNV-1a over at most COVERS_SUM_SPAN).
uint32_t covers_sum(const unsigned char* bytes, long size);

// Reads the table's header and face records, from bytes in memory or from size bytes at
// an offset of a file; 0, with why, when they cannot be read or do not fit its bytes.
int covers_open(const unsigned char* bytes, long size, CoverTable* t, std::string* why);
int covers_open_file(int fd, long at, long size, CoverTable* t, std::string* why);
// Reads n bytes of a file at an offset whole; 0 when they cannot be had.
int covers_pread(int fd, long at, long n, void* out);
// The face drawn from a font member of that name pattern, with those flags and pixel
// size; 0 when the table has none or its glyph records do not fit the table.
int covers_face(const CoverTable& t, const char* pattern, int flags, int pixels, CoverFace* out);
// The i-th face of the table, for the checks; 0 past the last or when it does not fit.
int covers_face_at(const CoverTable& t, int i, CoverFace* out);
// The face's glyph of a character, its cover copied out of the table; 0 when the face
// lacks it or its record does not fit the table.
int covers_glyph(const CoverTable& t, CoverFace* f, uint32_t ch, Glyph* g);

// A face for the table as the build draws it.
struct CoverFaceOut : CoverFaceHead {
    std::vector<uint32_t> chars;  // ascending
    std::vector<Glyph> glyphs;
};
// The table of these faces, as its bytes.
std::string covers_write(const std::vector<CoverFaceOut>& faces);
