/*
 * Builds the test pictures and archives as byte strings in memory; they reach the disk only
 * through a TempFile, which removes its file again. GIFs come from two writers: one lays out the
 * blocks by hand around a ready LZW stream, the other drives giflib through a callback that
 * appends to a string. Both take their table colours from the same index formulas, so a test can
 * work out the palette it should find. PNGs and JPEGs come from libpng and libjpeg, and two
 * patchers can then rewrite the size in a finished file's header while leaving the picture data as
 * it was.
 */
#include "res_fixture.h"

#include <gif_lib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

std::string archive_bytes(const Members& members)
{
    // Data and directory grow side by side in member order, because a member's offset is stored
    // nowhere: it is the sum of the sizes before it plus one 0 byte for each. The directory's
    // length counts its own last 0 but not the extra 0 that follows it.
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
    // Fewer than 8 bits are left over between calls, so a 12-bit code brings acc to 19 bits at
    // most and never overflows it. Putting 4, 1, 1 at 3 bits each gives 4 + 8 + 64 = 0x4C as the
    // first byte, with one bit kept for the next.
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
    // The last partial byte goes out with its unused high bits 0. The bytes themselves are kept,
    // so codes put after this would start on a fresh byte behind them.
    if (count > 0)
        bytes.push_back(uint8_t(acc & 0xFF));
    acc = 0;
    count = 0;
    return bytes;
}

std::vector<uint8_t> lzw_literals(const std::vector<uint8_t>& pixels, int min_code_size,
                                  bool lead_clear, int clear_every, bool end_code)
{
    // Pixels must be below this value: it is the clear code itself, the next one is the end code,
    // and table entries start two above it.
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
            // The clear code still goes out at the old width, since a decoder changes width only
            // after reading it. It is sent just before a further pixel, so a stream whose length
            // is an exact multiple of clear_every has no clear at its end.
            bits.put(clear, size);
            size = min_code_size + 1;
            avail = clear + 2;
            have_prev = false;
            since_clear = 0;
        }
        bits.put(p, size);
        since_clear++;
        // The first code after a clear adds no table entry; each later one does until 4096. With
        // min_code_size 2, avail starts at 6 and reaches 8 after the third pixel, so three pixels
        // take 3 bits and the fourth takes 4. Growing a code earlier or later would put every
        // following code out of step.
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

// Low byte first, as GIF stores its numbers: 8192 is written as 0x00 0x20.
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
    // giflib hands back the pointer given to EGifOpen as UserData, and takes a return value other
    // than n as a failed write.
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), size_t(n));
    return n;
}

// Borrows the file's bytes, which must outlive the decoder. pos never passes the end, so the
// subtraction in read_from_string cannot wrap.
struct ReadCursor {
    const std::string* file;
    size_t pos;
};

int read_from_string(GifFileType* gif, GifByteType* out, int n)
{
    ReadCursor* c = static_cast<ReadCursor*>(gif->UserData);
    // At the end of the file this gives fewer bytes than asked, down to 0, which giflib reports as
    // a read error.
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
    // The high bit announces a global table and the low bits hold its size less one: global_bits 2
    // gives 0x81 and 4 entries. put_table must write exactly that many, or a reader would take
    // colours for blocks.
    s.push_back(char(g.global_bits > 0 ? 0x80 | (g.global_bits - 1) : 0));
    s.push_back(0);
    s.push_back(0);
    if (g.global_bits > 0)
        put_table(&s, g.global_bits);
    if (g.transparent >= 0) {
        // The length is spelled out because the literal holds 0 bytes, which would otherwise end
        // it early.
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
    // A sub-block's length is one byte, so 300 bytes of data become blocks of 255 and 45. Empty
    // data writes no sub-block, just the 0 that ends the list.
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
    // This has to come before the screen descriptor, as that call writes the version into the
    // file's header.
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
        // giflib takes a writable row, so each line is copied out of the const pixels first.
        std::memcpy(row.data(), pixels.data() + size_t(y) * size_t(width), size_t(width));
        EGifPutLine(gif, row.data(), width);
    };
    if (interlaced) {
        // giflib sets the interlace flag but writes rows in the order it gets them. For height 10
        // the passes send rows 0 8, then 4, then 2 6, then 1 3 5 7 9.
        const int start[4] = {0, 4, 2, 1};
        const int step[4] = {8, 8, 4, 2};
        for (int p = 0; p < 4; p++)
            for (int y = start[p]; y < height; y += step[p])
                put_row(y);
    } else {
        for (int y = 0; y < height; y++)
            put_row(y);
    }
    // Closing writes the file's end and frees gif, so out is complete only after this. The colour
    // map is still the caller's to free.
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
        // Only the first image is taken. Its raster belongs to giflib and goes with DGifCloseFile,
        // so it is copied out before that; width and height are left alone on failure.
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
    // The process id in the path keeps test programs running side by side apart. Within one
    // process the name has to do that, as two live objects with the same name would share a file.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

TempFile::~TempFile() { std::remove(path.c_str()); }

namespace {

void png_append(png_structp png, png_bytep data, png_size_t n)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

}  // namespace

std::string png_make(int width, int height, int colour_type, int bit_depth,
                     const std::vector<std::vector<uint8_t>>& rows,
                     const std::vector<png_color>& palette, const std::vector<uint8_t>& alphas,
                     bool interlaced)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, and the caller then gets an empty string instead
    // of half a file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, png_append, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bit_depth, colour_type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency have to be set before png_write_info, which writes their chunks
    // ahead of the picture data.
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!alphas.empty())
        png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> ptrs;
    for (const auto& r : rows)
        ptrs.push_back(const_cast<png_bytep>(r.data()));
    // Reads height row pointers, so rows must hold that many. libpng makes the Adam7 passes
    // itself, and the rows are whole and top to bottom either way.
    png_write_image(png, ptrs.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string jpeg_make(int width, int height, int r, int g, int b, bool progressive, bool arithmetic)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buf, &size);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above, and they reset the coding choices,
    // so quality, progression and arithmetic coding come after them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&c);
    c.arith_code = arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * 3);
    for (int x = 0; x < width; x++) {
        row[size_t(x) * 3] = JSAMPLE(r);
        row[size_t(x) * 3 + 1] = JSAMPLE(g);
        row[size_t(x) * 3 + 2] = JSAMPLE(b);
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    // The final buffer address and size are stored only here, as the buffer may move while it
    // grows. It comes from malloc and stays the caller's, hence the copy and the free.
    jpeg_finish_compress(&c);
    std::string out(reinterpret_cast<char*>(buf), size);
    jpeg_destroy_compress(&c);
    std::free(buf);
    return out;
}

std::string png_with_size(const std::string& png, uint32_t width, uint32_t height)
{
    // The signature, then the IHDR chunk: length, type, width, height, ..., its CRC.
    std::string s = png;
    // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes: type at 12, width at 16,
    // height at 20, CRC at 29.
    if (s.size() < 33 || s.compare(12, 4, "IHDR") != 0)
        return {};
    for (int i = 0; i < 4; i++) {
        s[size_t(16 + i)] = char(width >> (24 - 8 * i));
        s[size_t(20 + i)] = char(height >> (24 - 8 * i));
    }
    // The CRC covers the 4 type bytes and 13 data bytes but not the length. Left as it was, it
    // would make a reader reject the chunk before looking at the new size.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(s.data() + 12), 17);
    for (int i = 0; i < 4; i++)
        s[size_t(29 + i)] = char(crc >> (24 - 8 * i));
    return s;
}

std::string jpeg_with_size(const std::string& jpg, int width, int height)
{
    // The frame header: its marker, length, sample precision, height, width.
    std::string s = jpg;
    // Starts past the 2-byte start marker and stops at the first frame header. 0xC4, 0xC8 and 0xCC
    // lie in the same range but are not frame headers. The bound keeps the last width byte, i + 8,
    // inside the string.
    for (size_t i = 2; i + 9 <= s.size(); i++) {
        unsigned char m = static_cast<unsigned char>(s[i + 1]);
        if (static_cast<unsigned char>(s[i]) == 0xFF && m >= 0xC0 && m <= 0xCF && m != 0xC4 &&
            m != 0xC8 && m != 0xCC) {
            s[i + 5] = char(height >> 8);
            s[i + 6] = char(height);
            s[i + 7] = char(width >> 8);
            s[i + 8] = char(width);
            return s;
        }
    }
    return {};
}
