#include "res_fixture.h"

#include <gif_lib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

std::string archive_bytes(const Members& members)
{
    std::string body;
    std::string dir;
    for (const auto& [name, data] : members) {
        body += data;
        body.push_back(0);
        dir += name;
        dir.push_back(0);
        dir += std::to_string(data.size());
        dir.push_back(0);
    }
    return body + dir + std::string(1, '\0') + std::to_string(dir.size()) + std::string(1, '\0') +
           "\nApp Resource File Type 1\n";
}

void LzwBits::put(int code, int size)
{
    acc |= uint32_t(code) << count;
    count += size;
    while (count >= 8) {
        bytes.push_back(uint8_t(acc & 0xFF));
        acc >>= 8;
        count -= 8;
    }
}

std::vector<uint8_t> LzwBits::finish()
{
    if (count > 0)
        bytes.push_back(uint8_t(acc & 0xFF));
    acc = 0;
    count = 0;
    return bytes;
}

std::vector<uint8_t> lzw_literals(const std::vector<uint8_t>& pixels, int min_code_size,
                                  bool lead_clear, int clear_every, bool end_code)
{
    const int clear = 1 << min_code_size;
    int size = min_code_size + 1;
    int avail = clear + 2;
    bool have_prev = false;
    LzwBits bits;
    if (lead_clear)
        bits.put(clear, size);
    int since_clear = 0;
    for (uint8_t p : pixels) {
        if (clear_every > 0 && since_clear == clear_every) {
            bits.put(clear, size);
            size = min_code_size + 1;
            avail = clear + 2;
            have_prev = false;
            since_clear = 0;
        }
        bits.put(p, size);
        since_clear++;
        if (have_prev && avail < 4096) {
            avail++;
            if (avail == (1 << size) && size < 12)
                size++;
        }
        have_prev = true;
    }
    if (end_code)
        bits.put(clear + 1, size);
    return bits.finish();
}

namespace {

void put16(std::string* s, int v)
{
    s->push_back(char(v & 0xFF));
    s->push_back(char((v >> 8) & 0xFF));
}

void put_table(std::string* s, int bits)
{
    for (int i = 0; i < (1 << bits); i++) {
        s->push_back(char(gif_test_red(i)));
        s->push_back(char(gif_test_green(i)));
        s->push_back(char(gif_test_blue(i)));
    }
}

int write_to_string(GifFileType* gif, const GifByteType* data, int n)
{
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), size_t(n));
    return n;
}

struct ReadCursor {
    const std::string* file;
    size_t pos;
};

int read_from_string(GifFileType* gif, GifByteType* out, int n)
{
    ReadCursor* c = static_cast<ReadCursor*>(gif->UserData);
    size_t take = std::min(size_t(n), c->file->size() - c->pos);
    std::memcpy(out, c->file->data() + c->pos, take);
    c->pos += take;
    return int(take);
}

}  // namespace

std::string gif_build(const GifPlan& g)
{
    std::string s = "GIF89a";
    put16(&s, g.width);
    put16(&s, g.height);
    s.push_back(char(g.global_bits > 0 ? 0x80 | (g.global_bits - 1) : 0));
    s.push_back(0);
    s.push_back(0);
    if (g.global_bits > 0)
        put_table(&s, g.global_bits);
    if (g.transparent >= 0) {
        s += std::string("\x21\xF9\x04\x01\x00\x00", 6);
        s.push_back(char(g.transparent));
        s.push_back(0);
    }
    s.push_back(0x2C);
    put16(&s, 0);
    put16(&s, 0);
    put16(&s, g.width);
    put16(&s, g.height);
    s.push_back(
        char((g.local_bits > 0 ? 0x80 | (g.local_bits - 1) : 0) | (g.interlaced ? 0x40 : 0)));
    if (g.local_bits > 0)
        put_table(&s, g.local_bits);
    s.push_back(char(g.min_code_size));
    for (size_t i = 0; i < g.lzw.size(); i += 255) {
        size_t n = std::min<size_t>(255, g.lzw.size() - i);
        s.push_back(char(n));
        s.append(reinterpret_cast<const char*>(g.lzw.data() + i), n);
    }
    s.push_back(0);
    s.push_back(0x3B);
    return s;
}

std::string gif_encode(int width, int height, int bits, const std::vector<uint8_t>& pixels,
                       bool interlaced, int transparent)
{
    std::string out;
    int err = 0;
    GifFileType* gif = EGifOpen(&out, write_to_string, &err);
    if (gif == nullptr)
        return {};
    std::vector<GifColorType> colours(size_t(1) << bits);
    for (int i = 0; i < (1 << bits); i++)
        colours[size_t(i)] = GifColorType{gif_test_red(i), gif_test_green(i), gif_test_blue(i)};
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, bits, 0, map);
    if (transparent >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transparent;
        GifByteType ext[4];
        size_t n = EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
    }
    EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr);
    std::vector<GifPixelType> row(static_cast<size_t>(width));
    auto put_row = [&](int y) {
        std::memcpy(row.data(), pixels.data() + size_t(y) * size_t(width), size_t(width));
        EGifPutLine(gif, row.data(), width);
    };
    if (interlaced) {
        const int start[4] = {0, 4, 2, 1};
        const int step[4] = {8, 8, 4, 2};
        for (int p = 0; p < 4; p++)
            for (int y = start[p]; y < height; y += step[p])
                put_row(y);
    } else {
        for (int y = 0; y < height; y++)
            put_row(y);
    }
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    return out;
}

std::vector<uint8_t> gif_decode_reference(const std::string& file, int* width, int* height)
{
    ReadCursor cur{&file, 0};
    int err = 0;
    GifFileType* gif = DGifOpen(&cur, read_from_string, &err);
    if (gif == nullptr)
        return {};
    std::vector<uint8_t> out;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& im = gif->SavedImages[0];
        *width = im.ImageDesc.Width;
        *height = im.ImageDesc.Height;
        out.assign(im.RasterBits, im.RasterBits + size_t(*width) * size_t(*height));
    }
    DGifCloseFile(gif, &err);
    return out;
}

TempFile::TempFile(const std::string& name, const std::string& bytes)
    : path("/tmp/vm_archive_test." + std::to_string(getpid()) + "." + name)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

TempFile::~TempFile() { std::remove(path.c_str()); }
