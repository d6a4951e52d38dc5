// Our GIF decoder: palettes and transparency, interlacing, real LZW data against
// giflib's decoding, and damaged or hostile files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "res_fixture.h"
#include "toolkit/image.h"

namespace {

Image* read_gif(const std::string& file, int depth = 8)
{
    return image_read_memory(reinterpret_cast<const uint8_t*>(file.data()), file.size(), depth);
}

std::vector<uint8_t> indices(const Image* img)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < img->height; y++)
        out.insert(out.end(), img->index_rows[y], img->index_rows[y] + img->width);
    return out;
}

// Pixels 1..n-1 in a pattern, never 0, so an untouched (zero) pixel shows.
std::vector<uint8_t> pattern(int width, int height, int colours, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> px(size_t(width) * size_t(height));
    for (auto& p : px)
        p = uint8_t(1 + rng() % unsigned(colours - 1));
    return px;
}

}  // namespace

TEST(Gif, TransparentIndexMarksItsPaletteEntry)
{
    GifPlan g;
    g.global_bits = 3;
    g.transparent = 5;
    g.min_code_size = 3;
    g.lzw = lzw_literals(std::vector<uint8_t>(16, 5), 3);
    ImagePtr img(read_gif(gif_build(g)));
    ASSERT_TRUE(img);
    ASSERT_EQ(img->palette_count, 8);
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(colour_alpha(img->palette[i]), i == 5 ? 255 : 0) << i;
        EXPECT_EQ(colour_red(img->palette[i]), gif_test_red(i));
        EXPECT_EQ(colour_green(img->palette[i]), gif_test_green(i));
        EXPECT_EQ(colour_blue(img->palette[i]), gif_test_blue(i));
    }
    // At depth 32 the rows carry the marked colour itself.
    ImagePtr deep(read_gif(gif_build(g), 32));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->depth, 32);
    EXPECT_EQ(deep->index_rows, nullptr);
    EXPECT_EQ(colour_alpha(deep->colour_rows[3][3]), 255);
    EXPECT_EQ(colour_red(deep->colour_rows[3][3]), gif_test_red(5));

    // The same from giflib's writer.
    ImagePtr real(read_gif(gif_encode(4, 4, 3, std::vector<uint8_t>(16, 2), false, 5)));
    ASSERT_TRUE(real);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(colour_alpha(real->palette[i]), i == 5 ? 255 : 0) << i;
}

TEST(Gif, LocalTableWinsAndTakesTheTransparency)
{
    GifPlan g;
    g.global_bits = 1;
    g.local_bits = 3;
    g.transparent = 6;  // beyond the global table: only the local one can hold it
    g.min_code_size = 3;
    g.lzw = lzw_literals(std::vector<uint8_t>(16, 6), 3);
    ImagePtr img(read_gif(gif_build(g)));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->palette_count, 8);
    EXPECT_EQ(colour_alpha(img->palette[6]), 255);

    g.local_bits = 0;
    g.global_bits = 0;  // no table at all: indices only
    ImagePtr bare(read_gif(gif_build(g)));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->palette_count, 0);
    EXPECT_EQ(bare->index_rows[0][0], 6);
}

TEST(Gif, InterlacedEqualsItsTwin)
{
    for (int height : {1, 2, 3, 5, 8, 13, 29}) {
        auto px = pattern(7, height, 16, unsigned(height));
        ImagePtr flat(read_gif(gif_encode(7, height, 4, px, false)));
        ImagePtr laced(read_gif(gif_encode(7, height, 4, px, true)));
        ASSERT_TRUE(flat && laced) << height;
        EXPECT_EQ(indices(flat.get()), px) << height;
        EXPECT_EQ(indices(laced.get()), px) << height;
    }
}

TEST(Gif, MatchesGiflibOnCompressedPictures)
{
    struct Case {
        int width, height, bits, colours;
    };
    // Small palettes compress well and fill the string table; 1-bit pictures use the
    // smallest code size; a big noisy picture makes the encoder clear its full table.
    const Case cases[] = {{1, 1, 1, 2},      {17, 9, 1, 2},    {64, 64, 2, 4},
                          {100, 50, 8, 200}, {300, 200, 5, 3}, {333, 257, 8, 256}};
    unsigned seed = 1;
    for (const Case& c : cases) {
        auto px = pattern(c.width, c.height, c.colours, seed++);
        std::string file = gif_encode(c.width, c.height, c.bits, px);
        int w = 0;
        int h = 0;
        ASSERT_EQ(gif_decode_reference(file, &w, &h), px);
        ImagePtr img(read_gif(file));
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, c.width);
        EXPECT_EQ(img->height, c.height);
        EXPECT_EQ(indices(img.get()), px) << c.width << "x" << c.height;
    }
}

TEST(Gif, FullTableKeepsTwelveBitCodesWithoutClear)
{
    // 5000 single-index codes with no clear: the table fills at 4096 and the codes stay
    // 12 bits wide from there on.
    auto px = pattern(100, 50, 256, 7);
    GifPlan g;
    g.width = 100;
    g.height = 50;
    g.global_bits = 8;
    g.min_code_size = 8;
    g.lzw = lzw_literals(px, 8);
    ImagePtr img(read_gif(gif_build(g)));
    ASSERT_TRUE(img);
    EXPECT_EQ(indices(img.get()), px);
    // The same with a clear now and then.
    g.lzw = lzw_literals(px, 8, true, 1000);
    img.reset(read_gif(gif_build(g)));
    ASSERT_TRUE(img);
    EXPECT_EQ(indices(img.get()), px);
}

TEST(Gif, BlocksBeforeTheImage)
{
    GifPlan g;
    g.lzw = lzw_literals(std::vector<uint8_t>(16, 3), 2);
    std::string good = gif_build(g);
    const size_t after_screen = 13 + 12;  // header, screen descriptor, 4-entry table
    ASSERT_EQ(good[after_screen], 0x2C);
    // The trailer first, or any byte that starts no block: no image.
    for (char lead : {'\x3B', '\x00', '\x2B'}) {
        std::string bad = good;
        bad.insert(after_screen, 1, lead);
        EXPECT_EQ(read_gif(bad), nullptr) << int(lead);
    }
    // Extensions are skipped, a comment and an application block included.
    std::string ext = good;
    ext.insert(after_screen,
               std::string("\x21\xFE\x05hello\x00\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 28));
    ImagePtr img(read_gif(ext));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->index_rows[3][3], 3);
    // The version is not checked; the signature is.
    std::string v = good;
    v[3] = 'x';
    img.reset(read_gif(v));
    EXPECT_TRUE(img);
    v[0] = 'g';
    EXPECT_EQ(read_gif(v), nullptr);
    // A later graphic control extension overrides an earlier one.
    GifPlan t = g;
    t.transparent = 1;
    std::string two = gif_build(t);
    two.insert(after_screen, std::string("\x21\xF9\x04\x01\x00\x00\x02\x00", 8));
    img.reset(read_gif(two));
    ASSERT_TRUE(img);
    EXPECT_EQ(colour_alpha(img->palette[1]), 255);
    EXPECT_EQ(colour_alpha(img->palette[2]), 0);
}

TEST(Gif, DamagedDataLeavesTheRestZero)
{
    const auto px = pattern(4, 4, 4, 3);
    std::vector<uint8_t> head(px.begin(), px.begin() + 6);  // one row and a half
    GifPlan g;

    // An undefined code right after the sixth pixel: codes are 3 bits until the table
    // reaches 8 entries, then 4 bits.
    LzwBits bits;
    bits.put(4, 3);
    int size = 3;
    int avail = 6;
    for (size_t i = 0; i < head.size(); i++) {
        bits.put(head[i], size);
        if (i > 0 && ++avail == (1 << size))
            size++;
    }
    bits.put(15, size);  // far beyond the table
    bits.put(1, size);
    g.lzw = bits.finish();
    ImagePtr img(read_gif(gif_build(g)));
    ASSERT_TRUE(img);
    auto got = indices(img.get());
    for (size_t i = 0; i < 16; i++)
        EXPECT_EQ(got[i], i < 6 ? px[i] : 0) << i;

    // The data ending early: the end code, the block terminator, or the file itself.
    GifPlan early;
    early.lzw = lzw_literals(head, 2);
    img.reset(read_gif(gif_build(early)));
    ASSERT_TRUE(img);
    got = indices(img.get());
    for (size_t i = 0; i < 16; i++)
        EXPECT_EQ(got[i], i < 6 ? px[i] : 0) << i;

    auto big = pattern(40, 30, 16, 9);
    std::string file = gif_encode(40, 30, 4, big);
    for (size_t cut : {file.size() - 1, file.size() - 2, file.size() / 2, size_t(13 + 48 + 11)}) {
        img.reset(read_gif(file.substr(0, cut)));
        ASSERT_TRUE(img) << cut;
        got = indices(img.get());
        // A run of good pixels, then zeros to the end.
        size_t good = 0;
        while (good < got.size() && got[good] == big[good])
            good++;
        for (size_t i = good; i < got.size(); i++)
            ASSERT_EQ(got[i], 0) << "cut " << cut << " pixel " << i;
        if (cut >= file.size() - 2) {
            EXPECT_EQ(good, got.size());
        }
    }
    // Cut inside the header, the tables or the image descriptor: no image.
    for (size_t cut :
         {size_t(3), size_t(12), size_t(13 + 20), size_t(13 + 48 + 5), size_t(13 + 48 + 10)})
        EXPECT_EQ(read_gif(file.substr(0, cut)), nullptr) << cut;
}

TEST(Gif, HeaderClaimingMoreThanItsDataCanFillIsRefused)
{
    // A code of 12 bits stands for at most 4096 pixels: n bytes of data fill at most
    // n * 8 * 4096 / 12 of them. Pictures of up to 256 x 256 pass whatever their data.
    struct Case {
        int width, height;
        size_t data_bytes;
        bool image;
    };
    const Case cases[] = {
        {8192, 8192, 8, false},  // the 35-byte file of the finding
        {1024, 1024, 383, false}, {1024, 1024, 384, true}, {300, 300, 32, false},
        {300, 300, 33, true},     {256, 256, 0, true},     {257, 256, 0, false},
    };
    for (const Case& c : cases) {
        GifPlan g;
        g.width = c.width;
        g.height = c.height;
        g.global_bits = 0;
        g.lzw.assign(c.data_bytes, 0);  // code 0 over and over: every pixel index 0
        std::string file = gif_build(g);
        if (c.data_bytes == 8) {
            ASSERT_EQ(file.size(), 35u);
        }
        for (int depth : {8, 32}) {
            ImagePtr img(read_gif(file, depth));
            EXPECT_EQ(bool(img), c.image) << c.width << "x" << c.height << " " << c.data_bytes;
            if (!c.image) {
                char want[120];
                std::snprintf(want, sizeof want,
                              "is damaged: its %d x %d pixels are more than its %zu bytes of "
                              "data can fill",
                              c.width, c.height, c.data_bytes);
                EXPECT_STREQ(image_fault(), want);
            }
        }
    }
    // The best that a real encoder makes of a picture of one colour still passes.
    const std::vector<uint8_t> flat(size_t(2048) * 2048, 1);
    std::string file = gif_encode(2048, 2048, 1, flat);
    ImagePtr img(read_gif(file));
    ASSERT_TRUE(img) << file.size() << " bytes";
    EXPECT_EQ(indices(img.get()), flat);
}

TEST(Gif, HostileCodeSizesAndFirstCodes)
{
    const auto px = pattern(4, 4, 4, 5);
    GifPlan g;
    // The first code need not be a clear code: the table starts as after one.
    g.lzw = lzw_literals(px, 2, false);
    ImagePtr img(read_gif(gif_build(g)));
    ASSERT_TRUE(img);
    EXPECT_EQ(indices(img.get()), px);

    // A first code that names no string yet (the first free code): nothing decodes.
    LzwBits bits;
    bits.put(6, 3);
    bits.put(1, 3);
    g.lzw = bits.finish();
    img.reset(read_gif(gif_build(g)));
    ASSERT_TRUE(img);
    EXPECT_EQ(indices(img.get()), std::vector<uint8_t>(16, 0));

    // Minimum code sizes whose codes would exceed 12 bits, or none at all: the rows
    // stay zero.
    for (int min : {0, 9, 12, 13, 255}) {
        g.min_code_size = min;
        g.lzw = lzw_literals(px, 2);
        img.reset(read_gif(gif_build(g)));
        ASSERT_TRUE(img) << min;
        EXPECT_EQ(indices(img.get()), std::vector<uint8_t>(16, 0)) << min;
    }
}

TEST(Gif, DimensionsAreCapped)
{
    struct Case {
        int width, height;
        bool image;
    };
    const Case cases[] = {{8192, 1, true},  {1, 8192, true},       {8193, 1, false},
                          {1, 8193, false}, {65535, 65535, false}, {0, 4, false},
                          {4, 0, false}};
    for (const Case& c : cases) {
        GifPlan g;
        g.width = c.width;
        g.height = c.height;
        g.lzw = lzw_literals({1, 2, 3}, 2);
        ImagePtr img(read_gif(gif_build(g)));
        EXPECT_EQ(bool(img), c.image) << c.width << "x" << c.height;
        if (img) {
            EXPECT_EQ(img->index_rows[0][0], 1);
            EXPECT_EQ(img->index_rows[img->height - 1][img->width - 1], 0);
        }
    }
}

TEST(ImageRead, PicksTheDecoderByItsFirstBytes)
{
    const char* not_pictures[] = {
        "", "G", "GI", "BM..........", "\x89PNG but broken", "\xFF\xD8\xFF broken"};
    for (const char* s : not_pictures)
        EXPECT_EQ(image_read_memory(reinterpret_cast<const uint8_t*>(s), std::strlen(s), 8),
                  nullptr)
            << s;
    EXPECT_EQ(image_read(nullptr, 8), nullptr);
    // The stream is read from where it stands, and the decoder sees the first bytes again.
    GifPlan g;
    g.lzw = lzw_literals(std::vector<uint8_t>(16, 2), 2);
    std::string file = "junk" + gif_build(g);
    FILE* f = fmemopen(file.data(), file.size(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 4, SEEK_SET);
    ImagePtr img(image_read(f, 1));
    std::fclose(f);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->depth, 8);
    EXPECT_EQ(img->index_rows[2][2], 2);
}

TEST(Gif, TheStartCheckSaysWhatTheDecodingSays)
{
    // Every cut of files with a local table and a transparent index, with a picture too
    // large or larger than its data fills, and damaged data: the check without decoding
    // passes exactly what decodes, with the same fault.
    std::vector<std::string> files;
    GifPlan g;
    g.local_bits = 3;
    g.transparent = 2;
    g.lzw = lzw_literals(pattern(4, 4, 4, 9), 2);
    const std::string whole = gif_build(g);
    for (size_t n = 0; n <= whole.size(); n++)
        files.push_back(whole.substr(0, n));
    GifPlan big;
    big.width = 1024;
    big.height = 1024;
    big.lzw.assign(383, 0);
    files.push_back(gif_build(big));
    big.width = 8193;
    files.push_back(gif_build(big));
    GifPlan damaged = g;
    damaged.lzw.assign(5, 0xFF);
    files.push_back(gif_build(damaged));
    for (const std::string& file : files) {
        ImagePtr img(read_gif(file));
        const std::string read_fault = image_fault();
        const int ok = image_check_memory(reinterpret_cast<const uint8_t*>(file.data()),
                                          file.size());
        EXPECT_EQ(ok, img != nullptr) << file.size() << " bytes: " << read_fault;
        EXPECT_EQ(image_fault(), read_fault) << file.size() << " bytes";
    }
}
