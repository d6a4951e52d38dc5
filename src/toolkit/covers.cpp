// The program file's table of glyph covers (see covers.h).
#include "toolkit/covers.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "toolkit/res.h"

namespace {

// A table is a 12-byte head (these 8 bytes, then the face count), one 64-byte record per face, and
// then for each face its 16-byte glyph records followed by their coverage bytes. Numbers are
// little-endian and offsets count from the table's start. covers_write and the readers both spell
// this layout out by hand, so a change to one needs the same change in the other.
constexpr char COVERS_MAGIC[] = "VMCOVER1";
constexpr long COVERS_HEAD = 12;
// The name comes first and eight 4-byte numbers follow it, so COVERS_NAME_LEN has to be 64 - 32 =
// 32.
constexpr long COVERS_FACE = 64;
// Character code at 0, advance at 4, width at 8, height at 10, offset of the coverage bytes at 12.
constexpr long COVERS_GLYPH = 16;

uint32_t covers_u32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t covers_u16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

void covers_put32(std::string* out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out->push_back(char((v >> (8 * i)) & 0xff));
}

void covers_put16(std::string* out, uint32_t v)
{
    out->push_back(char(v & 0xff));
    out->push_back(char((v >> 8) & 0xff));
}

// n bytes of the table at an offset in it, when they lie inside it.
int covers_read(const CoverTable& t, long at, long n, void* out)
{
    // Compares n with the room left instead of adding at and n, which could overflow. In a table
    // of 100 bytes, 20 bytes at 90 are refused because only 10 remain.
    if (at < 0 || n < 0 || at > t.size || t.size - at < n)
        return 0;
    if (t.bytes != nullptr) {
        std::memcpy(out, t.bytes + at, size_t(n));
        return 1;
    }
    // t.at is where the table starts in the file, so an offset in the table becomes one in the
    // file.
    return covers_pread(t.fd, t.at + at, n, out);
}

int covers_read_face(const CoverTable& t, int i, CoverFace* f)
{
    const unsigned char* r = t.head.data() + COVERS_HEAD + i * COVERS_FACE;
    // The name is used as a C string, so a record without a zero inside its name field is refused.
    if (std::memchr(r, 0, COVERS_NAME_LEN) == nullptr)
        return 0;
    *f = CoverFace{};
    f->index = i;
    f->member = reinterpret_cast<const char*>(r);
    const unsigned char* n = r + COVERS_NAME_LEN;
    f->member_size = long(covers_u32(n));
    f->member_sum = covers_u32(n + 4);
    f->flags = int(covers_u32(n + 8));
    f->pixels = int(covers_u32(n + 12));
    f->pt = int(covers_u32(n + 16));
    f->height = int(covers_u32(n + 20));
    uint32_t glyphs = covers_u32(n + 24);
    uint32_t at = covers_u32(n + 28);
    // Worked in 64 bits so that the product cannot wrap. With 100 bytes left after at, 6 glyphs
    // (96 bytes) pass and 7 (112) fail. By now *f is partly filled, so a caller must not use it
    // after a 0.
    if (glyphs > 0x10000 || at < COVERS_HEAD || at > uint64_t(t.size) ||
        uint64_t(t.size) - at < uint64_t(glyphs) * COVERS_GLYPH)
        return 0;
    f->glyphs = int(glyphs);
    f->glyphs_at = long(at);
    return 1;
}

int covers_open_head(CoverTable* t, std::string* why)
{
    unsigned char head[COVERS_HEAD];
    if (t->size < COVERS_HEAD || !covers_read(*t, 0, COVERS_HEAD, head) ||
        std::memcmp(head, COVERS_MAGIC, 8) != 0) {
        *why = "is damaged: not a table of glyphs";
        return 0;
    }
    uint32_t faces = covers_u32(head + 8);
    // Dividing avoids overflow from a damaged count: 200 bytes leave room for (200 - 12) / 64 = 2
    // faces, so a count of 3 is refused.
    if (faces > uint64_t(t->size - COVERS_HEAD) / COVERS_FACE) {
        *why = "is damaged: its " + std::to_string(faces) + " faces do not fit in its " +
               std::to_string(t->size) + " bytes";
        return 0;
    }
    // The head and all face records stay in memory, so finding a face later needs no read of the
    // file.
    t->head.resize(size_t(COVERS_HEAD + faces * COVERS_FACE));
    if (!covers_read(*t, 0, long(t->head.size()), t->head.data())) {
        *why = "cannot be read";
        return 0;
    }
    t->faces = int(faces);
    return 1;
}

}  // namespace

int covers_char_in_set(uint32_t ch)
{
    // The printable characters of Latin-1: 0x41 is in, while the control codes 0x7f to 0x9f are
    // out.
    return (ch >= 0x20 && ch < 0x7f) || (ch >= 0xa0 && ch <= 0xff);
}

uint32_t covers_sum(const unsigned char* bytes, long size)
{
    // 32-bit FNV-1a over at most the first COVERS_SUM_SPAN bytes, so a large file costs no more
    // than a small one.
    uint32_t h = 2166136261u;
    long n = size < COVERS_SUM_SPAN ? size : COVERS_SUM_SPAN;
    for (long i = 0; i < n; i++)
        h = (h ^ bytes[i]) * 16777619u;
    return h;
}

int covers_pread(int fd, long at, long n, void* out)
{
    auto* p = static_cast<unsigned char*>(out);
    while (n > 0) {
        // pread may return fewer bytes than asked, so the loop goes on from where it stopped. An
        // interrupted call is repeated, while the end of the file before n bytes counts as
        // failure. The descriptor's own position does not move.
        ssize_t got = pread(fd, p, size_t(n), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return 0;
        p += got;
        at += long(got);
        n -= long(got);
    }
    return 1;
}

int covers_open(const unsigned char* bytes, long size, CoverTable* t, std::string* why)
{
    *t = CoverTable{};
    // The bytes are not copied, so they must outlive the table.
    t->bytes = bytes;
    t->size = size;
    if (covers_open_head(t, why))
        return 1;
    *t = CoverTable{};
    return 0;
}

int covers_open_file(int fd, long at, long size, CoverTable* t, std::string* why)
{
    *t = CoverTable{};
    // The descriptor is borrowed: it must stay open as long as the table is read, and closing it
    // is left to the caller.
    t->fd = fd;
    t->at = at;
    t->size = size;
    if (covers_open_head(t, why))
        return 1;
    *t = CoverTable{};
    return 0;
}

int covers_face_at(const CoverTable& t, int i, CoverFace* out)
{
    if (i < 0 || i >= t.faces)
        return 0;
    return covers_read_face(t, i, out);
}

int covers_face(const CoverTable& t, const char* pattern, int flags, int pixels, CoverFace* out)
{
    for (int i = 0; i < t.faces; i++) {
        const unsigned char* r = t.head.data() + COVERS_HEAD + i * COVERS_FACE;
        const unsigned char* n = r + COVERS_NAME_LEN;
        // The two cheap number tests come before the name match. The first record to pass
        // everything decides the result, even if covers_read_face then refuses it.
        if (int(covers_u32(n + 12)) != pixels || int(covers_u32(n + 8)) != flags)
            continue;
        if (std::memchr(r, 0, COVERS_NAME_LEN) == nullptr ||
            !res_name_match(pattern, reinterpret_cast<const char*>(r)))
            continue;
        return covers_read_face(t, i, out);
    }
    return 0;
}

int covers_glyph(const CoverTable& t, CoverFace* f, uint32_t ch, Glyph* g)
{
    // The glyph records are read on the first lookup and kept in f, so f must come from this same
    // table. A failed read is remembered as -1 and not tried again.
    if (f->records_read == 0) {
        f->records.resize(size_t(f->glyphs) * COVERS_GLYPH);
        f->records_read = covers_read(t, f->glyphs_at, long(f->records.size()), f->records.data())
                              ? 1
                              : -1;
    }
    if (f->records_read < 0)
        return 0;
    const unsigned char* recs = f->records.data();
    int lo = 0;
    int hi = f->glyphs;
    // A binary search, which needs the records in ascending order of character code. Among 0x20,
    // 0x41 and 0x61, a search for 0x61 tries index 1, moves lo to 2 and finds it there.
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        uint32_t c = covers_u32(recs + mid * COVERS_GLYPH);
        if (c < ch) {
            lo = mid + 1;
            continue;
        }
        if (c > ch) {
            hi = mid;
            continue;
        }
        const unsigned char* r = recs + mid * COVERS_GLYPH;
        const long n = long(covers_u16(r + 8)) * long(covers_u16(r + 10));
        Glyph out;
        out.advance = int32_t(covers_u32(r + 4));
        // A glyph with no area, such as a space, keeps its advance and gets no cover.
        if (n > 0) {
            out.own.resize(size_t(n));
            if (!covers_read(t, long(covers_u32(r + 12)), n, out.own.data()))
                return 0;
            out.width = int(covers_u16(r + 8));
            out.height = int(covers_u16(r + 10));
            // cover points into own's bytes, so the two must stay together. *g is assigned only
            // after the read has succeeded, and a failed lookup leaves it untouched.
            out.cover = out.own.data();
        }
        *g = std::move(out);
        return 1;
    }
    return 0;
}

std::string covers_write(const std::vector<CoverFaceOut>& faces)
{
    std::string out(COVERS_MAGIC, 8);
    covers_put32(&out, uint32_t(faces.size()));
    // Each face's glyph records, then their covers, face after face: a face's glyphs lie
    // together, so drawing with a few faces touches few pages of the file.
    long at = COVERS_HEAD + long(faces.size()) * COVERS_FACE;
    std::string body;
    for (const CoverFaceOut& f : faces) {
        // Cut one short of the field and then padded with zeros, so the terminating zero that the
        // reader insists on is there.
        std::string name = f.member.substr(0, COVERS_NAME_LEN - 1);
        name.resize(COVERS_NAME_LEN, '\0');
        out += name;
        covers_put32(&out, uint32_t(f.member_size));
        covers_put32(&out, f.member_sum);
        covers_put32(&out, uint32_t(f.flags));
        covers_put32(&out, uint32_t(f.pixels));
        covers_put32(&out, uint32_t(f.pt));
        covers_put32(&out, uint32_t(f.height));
        covers_put32(&out, uint32_t(f.chars.size()));
        covers_put32(&out, uint32_t(at + long(body.size())));
        // The covers start right after this face's glyph records. With 2 faces the body begins at
        // 12 + 128 = 140, so 3 glyphs in the first face put its covers at 140 + 48 = 188. If the
        // first glyph is 5 by 7, the second one's cover is at 223.
        long covers_at = at + long(body.size()) + long(f.chars.size()) * COVERS_GLYPH;
        std::string rows;
        for (size_t i = 0; i < f.chars.size(); i++) {
            const Glyph& g = f.glyphs[i];
            // Written in the order given, with no sorting, so chars must already ascend for
            // covers_glyph to find them, and glyphs must run parallel to it.
            covers_put32(&body, f.chars[i]);
            covers_put32(&body, uint32_t(g.advance));
            covers_put16(&body, uint32_t(g.width));
            covers_put16(&body, uint32_t(g.height));
            covers_put32(&body, uint32_t(covers_at + long(rows.size())));
            // Nothing is stored for a glyph without a cover, so its width or height must be 0, or
            // a reader would take the bytes that follow as its own.
            if (g.cover != nullptr)
                rows.append(reinterpret_cast<const char*>(g.cover), size_t(g.width) * g.height);
        }
        body += rows;
    }
    return out + body;
}
