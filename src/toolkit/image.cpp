// The image reader: picks the decoder from the first three bytes of the stream.
#include "toolkit/image.h"

#include <cstdlib>
#include <cstring>

namespace {

ImageErrorFunc image_error_func = nullptr;

}  // namespace

void image_set_error_func(ImageErrorFunc f) { image_error_func = f; }

void image_report_error(const char* message)
{
    if (image_error_func != nullptr)
        image_error_func(message);
}

Image* image_new(int depth, int width, int height, int palette_count)
{
    if (width < 1 || height < 1 || width > IMAGE_MAX_DIM || height > IMAGE_MAX_DIM ||
        palette_count < 0 || palette_count > 256)
        return nullptr;
    Image* img = static_cast<Image*>(std::calloc(1, sizeof(Image)));
    if (img == nullptr)
        return nullptr;
    img->depth = depth <= 8 ? 8 : 32;
    img->width = width;
    img->height = height;
    img->palette_count = palette_count;
    int ok = 1;
    if (palette_count > 0) {
        img->palette = static_cast<Colour*>(std::calloc(size_t(palette_count), sizeof(Colour)));
        ok = img->palette != nullptr;
    }
    if (ok && img->depth == 8) {
        img->index_rows = static_cast<uint8_t**>(std::calloc(size_t(height), sizeof(uint8_t*)));
        ok = img->index_rows != nullptr;
        for (int y = 0; ok && y < height; y++) {
            img->index_rows[y] = static_cast<uint8_t*>(std::calloc(size_t(width), 1));
            ok = img->index_rows[y] != nullptr;
        }
    } else if (ok) {
        img->colour_rows = static_cast<Colour**>(std::calloc(size_t(height), sizeof(Colour*)));
        ok = img->colour_rows != nullptr;
        for (int y = 0; ok && y < height; y++) {
            img->colour_rows[y] = static_cast<Colour*>(std::calloc(size_t(width), sizeof(Colour)));
            ok = img->colour_rows[y] != nullptr;
        }
    }
    if (!ok) {
        image_delete(img);
        return nullptr;
    }
    return img;
}

void image_delete(Image* img)
{
    if (img == nullptr)
        return;
    if (img->index_rows != nullptr) {
        for (int y = 0; y < img->height; y++)
            std::free(img->index_rows[y]);
        std::free(img->index_rows);
    }
    if (img->colour_rows != nullptr) {
        for (int y = 0; y < img->height; y++)
            std::free(img->colour_rows[y]);
        std::free(img->colour_rows);
    }
    std::free(img->palette);
    std::free(img);
}

Image* image_read(FILE* stream, int depth)
{
    if (stream == nullptr) {
        image_report_error("The file is not open.");
        return nullptr;
    }
    unsigned char magic[3];
    size_t n = std::fread(magic, 1, 3, stream);
    if (n > 0 && std::fseek(stream, -long(n), SEEK_CUR) != 0)
        return nullptr;
    if (n < 3)
        return nullptr;
    if (magic[0] == 0x89 && magic[1] == 'P' && magic[2] == 'N')
        return image_read_png(stream, depth);
    if (magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF)
        return image_read_jpeg(stream, depth);
    if (std::memcmp(magic, "GIF", 3) == 0)
        return image_read_gif(stream, depth);
    return nullptr;
}

Image* image_read_memory(const uint8_t* data, size_t size, int depth)
{
    if (data == nullptr || size < 3)
        return nullptr;
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (f == nullptr)
        return nullptr;
    Image* img = image_read(f, depth);
    std::fclose(f);
    return img;
}
