// Bitmaps: a colour plane and a transparency mask. A new Bitmap is black and wholly
// transparent, so a picture never drawn into copies as nothing.
#include "toolkit/canvas.h"
#include "toolkit/records.h"

namespace {

// Larger than any picture the game draws; a bigger request is a damaged size.
constexpr int BITMAP_MAX_DIM = 16384;
constexpr long BITMAP_MAX_PIXELS = 1L << 26;

}  // namespace

Bitmap* bitmap_new(Window* w, int width, int height)
{
    if (width > BITMAP_MAX_DIM || height > BITMAP_MAX_DIM ||
        long(width) * height > BITMAP_MAX_PIXELS)
        return nullptr;
    Bitmap* b = static_cast<Bitmap*>(app_zalloc(sizeof(Bitmap)));
    int empty = width < 1 || height < 1;
    b->width = empty ? 1 : width;
    b->height = empty ? 1 : height;
    b->rect = empty ? Rect{0, 0, 0, 0} : Rect{0, 0, width, height};
    long n = long(b->width) * b->height;
    b->pixels = static_cast<Colour*>(app_zalloc(n * long(sizeof(Colour))));
    b->mask = static_cast<uint8_t*>(app_zalloc(n));
    return b;
}

void bitmap_delete(Bitmap* b)
{
    if (b == nullptr)
        return;
    app_free(b->pixels);
    app_free(b->mask);
    app_free(b->index);
    app_free(b->palette);
    app_free(b);
}

void bitmap_widen(Bitmap* b)
{
    if (b == nullptr || b->index == nullptr)
        return;
    long n = long(b->width) * b->height;
    b->pixels = static_cast<Colour*>(app_alloc(n * long(sizeof(Colour))));
    b->mask = static_cast<uint8_t*>(app_alloc(n));
    long transparent_count = 0;
    for (long i = 0; i < n; i++) {
        Colour c = b->palette[b->index[i]];
        int transparent = (c & 0xFF) == 0xFF;
        b->pixels[i] = c;
        b->mask[i] = transparent ? 0 : 1;
        transparent_count += transparent;
    }
    app_free(b->index);
    app_free(b->palette);
    b->index = nullptr;
    b->palette = nullptr;
    if (transparent_count == 0)
        bitmap_drop_mask(b);
}

void bitmap_drop_mask(Bitmap* b)
{
    if (b == nullptr)
        return;
    app_free(b->mask);
    b->mask = nullptr;
}

Rect bitmap_get_rect(Bitmap* b) { return b ? b->rect : Rect{0, 0, 0, 0}; }

int bitmap_opaque(const Bitmap* b)
{
    if (b == nullptr)
        return 0;
    return b->index == nullptr ? b->mask == nullptr : !cv_palette_keyed(b->palette);
}
