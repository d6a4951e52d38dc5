/*
 * Reads the header first, to size the buffer, and then the pixels; width and height are set last,
 * so a failure at either step leaves them 0.
 */
#include "support/png_read.h"

#include <png.h>

PngImage png_read(const std::string& path)
{
    PngImage out;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
        return out;
    img.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgb.data(), 0, nullptr)) {
        png_image_free(&img);
        return PngImage{};
    }
    out.width = int(img.width);
    out.height = int(img.height);
    return out;
}
