// The desktop's icon theme gets the program's icon at each of its usual sizes, as a PNG of
// that size drawn from the window icon's art: scaled to fill the square, transparent
// around the hex, the US half blue and the Soviet half red.
#include <png.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Rgba {
    int width = 0, height = 0;
    std::vector<unsigned char> px;  // four bytes a pixel, rows from the top
    const unsigned char* at(double fx, double fy) const
    {
        const int x = int(fx * width), y = int(fy * height);
        return &px[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
};

bool read_rgba(const std::string& path, Rgba& out, bool& had_alpha)
{
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
        return false;
    had_alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    img.format = PNG_FORMAT_RGBA;
    out.px.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    out.width = int(img.width);
    out.height = int(img.height);
    return true;
}

TEST(Icons, EveryThemeSizeIsDrawnToFillItsSquare)
{
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(n);
        const std::string path = std::string(VM_CONTENT_DIR) + "/icons/hicolor/" + side + "x" +
                                 side + "/apps/vestmark.png";
        SCOPED_TRACE(path);
        Rgba im;
        bool alpha = false;
        ASSERT_TRUE(read_rgba(path, im, alpha));
        EXPECT_EQ(im.width, n);
        EXPECT_EQ(im.height, n);
        EXPECT_TRUE(alpha);
        // The corners lie outside the hex.
        for (double c : {0.0, 0.99})
            for (double d : {0.0, 0.99})
                EXPECT_EQ(im.at(c, d)[3], 0) << c << "," << d;
        // Near the hex's top and bottom tips: opaque only when the art is scaled to n.
        EXPECT_EQ(im.at(0.5, 0.1)[3], 255);
        EXPECT_EQ(im.at(0.5, 0.9)[3], 255);
        // The US half on the left, the Soviet half on the right, above the tank.
        const unsigned char* us = im.at(0.3, 0.3);
        const unsigned char* sv = im.at(0.7, 0.3);
        EXPECT_GT(us[2], us[0] + 60);
        EXPECT_GT(sv[0], sv[2] + 60);
    }
}

}  // namespace
