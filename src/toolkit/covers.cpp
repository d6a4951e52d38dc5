// The program file's table of glyph covers (see covers.h).
#include "toolkit/covers.h"

#include <cstring>

#include "toolkit/res.h"

namespace {

constexpr char COVERS_MAGIC[] = "VMCOVER1";
constexpr long COVERS_HEAD = 12;
constexpr long COVERS_FACE = 64;
constexpr long COVERS_GLYPH = 16;
constexpr long COVERS_SUM_SPAN = 4096;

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

int covers_read_face(const CoverTable& t, const unsigned char* r, CoverFace* f)
{
    if (std::memchr(r, 0, COVERS_NAME_LEN) == nullptr)
        return 0;
    f->record = r;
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
    if (glyphs > 0x10000 || at < COVERS_HEAD || at > uint64_t(t.size) ||
        uint64_t(t.size) - at < uint64_t(glyphs) * COVERS_GLYPH)
        return 0;
    f->glyphs = int(glyphs);
    f->glyphs_at = long(at);
    return 1;
}

}  // namespace

int covers_char_in_set(uint32_t ch)
{
    return (ch >= 0x20 && ch < 0x7f) || (ch >= 0xa0 && ch <= 0xff);
}

uint32_t covers_sum(const unsigned char* bytes, long size)
{
    uint32_t h = 2166136261u;
    long n = size < COVERS_SUM_SPAN ? size : COVERS_SUM_SPAN;
    for (long i = 0; i < n; i++)
        h = (h ^ bytes[i]) * 16777619u;
    return h;
}

int covers_open(const unsigned char* bytes, long size, CoverTable* t, std::string* why)
{
    *t = CoverTable{};
    if (size < COVERS_HEAD || std::memcmp(bytes, COVERS_MAGIC, 8) != 0) {
        *why = "is damaged: not a table of glyphs";
        return 0;
    }
    uint32_t faces = covers_u32(bytes + 8);
    if (faces > uint64_t(size - COVERS_HEAD) / COVERS_FACE) {
        *why = "is damaged: its " + std::to_string(faces) + " faces do not fit in its " +
               std::to_string(size) + " bytes";
        return 0;
    }
    t->bytes = bytes;
    t->size = size;
    t->faces = int(faces);
    return 1;
}

int covers_face_at(const CoverTable& t, int i, CoverFace* out)
{
    if (i < 0 || i >= t.faces)
        return 0;
    return covers_read_face(t, t.bytes + COVERS_HEAD + i * COVERS_FACE, out);
}

int covers_face(const CoverTable& t, const char* pattern, int flags, int pixels, CoverFace* out)
{
    for (int i = 0; i < t.faces; i++) {
        const unsigned char* r = t.bytes + COVERS_HEAD + i * COVERS_FACE;
        const unsigned char* n = r + COVERS_NAME_LEN;
        if (int(covers_u32(n + 12)) != pixels || int(covers_u32(n + 8)) != flags)
            continue;
        if (std::memchr(r, 0, COVERS_NAME_LEN) == nullptr ||
            !res_name_match(pattern, reinterpret_cast<const char*>(r)))
            continue;
        return covers_read_face(t, r, out);
    }
    return 0;
}

int covers_glyph(const CoverTable& t, const CoverFace& f, uint32_t ch, Glyph* g)
{
    const unsigned char* recs = t.bytes + f.glyphs_at;
    int lo = 0;
    int hi = f.glyphs;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        uint32_t c = covers_u32(recs + mid * COVERS_GLYPH);
        if (c < ch) {
            lo = mid + 1;
        } else if (c > ch) {
            hi = mid;
        } else {
            const unsigned char* r = recs + mid * COVERS_GLYPH;
            uint32_t w = covers_u16(r + 8);
            uint32_t h = covers_u16(r + 10);
            uint32_t at = covers_u32(r + 12);
            uint64_t n = uint64_t(w) * h;
            if (at > uint64_t(t.size) || uint64_t(t.size) - at < n)
                return 0;
            *g = Glyph{};
            g->advance = int32_t(covers_u32(r + 4));
            if (n > 0) {
                g->width = int(w);
                g->height = int(h);
                g->cover = t.bytes + at;
            }
            return 1;
        }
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
        long covers_at = at + long(body.size()) + long(f.chars.size()) * COVERS_GLYPH;
        std::string rows;
        for (size_t i = 0; i < f.chars.size(); i++) {
            const Glyph& g = f.glyphs[i];
            covers_put32(&body, f.chars[i]);
            covers_put32(&body, uint32_t(g.advance));
            covers_put16(&body, uint32_t(g.width));
            covers_put16(&body, uint32_t(g.height));
            covers_put32(&body, uint32_t(covers_at + long(rows.size())));
            if (g.cover != nullptr)
                rows.append(reinterpret_cast<const char*>(g.cover), size_t(g.width) * g.height);
        }
        body += rows;
    }
    return out + body;
}
