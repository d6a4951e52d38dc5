// Pictures from archive members: the one-call loads of an Image or a Bitmap, and device
// bitmaps from decoded pictures.
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "toolkit/res.h"

namespace {

// The member res_prefetch decodes: its bytes are found before the thread starts, and the
// thread only decodes them (the decoder's fault text is not touched elsewhere meanwhile).
struct ResPrefetch {
    std::string path;
    std::string member;
    const unsigned char* bytes = nullptr;
    long size = 0;
    Image* img = nullptr;
    std::string fault;  // image_fault of its decoding, which later ones overwrite
    std::thread worker;
    // At exit the thread is waited for: a running one would end the program.
    ~ResPrefetch()
    {
        if (worker.joinable())
            worker.join();
        image_delete(img);
    }
};

ResPrefetch& res_prefetched()
{
    static ResPrefetch p;
    return p;
}

// Waits for the thread; 1 when it decoded this member, whose picture is then *img (the
// picture of another member waits for its own read).
int res_prefetch_take(const char* path, const char* member, Image** img)
{
    ResPrefetch& p = res_prefetched();
    if (p.worker.joinable())
        p.worker.join();
    if (p.member.empty() || p.path != path || p.member != member)
        return 0;
    *img = p.img;
    p.img = nullptr;
    p.member.clear();
    return 1;
}

// res_load_image, or with check only its verdict (*out stays null).
const char* res_read_image(const char* path, Image** out, const char* member, int check)
{
    static char err[300];
    *out = nullptr;
    if (member == nullptr)
        member = "";
    Image* taken = nullptr;
    if (res_prefetch_take(path, member, &taken) && !check) {
        res_let_go(res_prefetched().bytes, res_prefetched().size);
        if (taken == nullptr) {
            res_set_fault(member, "%s", res_prefetched().fault.c_str());
            std::snprintf(err, sizeof err, "Error reading Image resource %s", member);
            return err;
        }
        *out = taken;
        return nullptr;
    }
    image_delete(taken);
    long size = 0;
    const unsigned char* bytes = res_member(path, member, &size);
    if (bytes == nullptr) {
        std::snprintf(err, sizeof err, "Error opening Image resource %s", member);
        return err;
    }
    Image* img = nullptr;
    int ok = check ? image_check_memory(bytes, size_t(size))
                   : (img = image_read_memory(bytes, size_t(size), 8)) != nullptr;
    res_let_go(bytes, size);
    if (!ok) {
        res_set_fault(member, "%s", image_fault());
        std::snprintf(err, sizeof err, "Error reading Image resource %s", member);
        return err;
    }
    *out = img;
    return nullptr;
}

}  // namespace

const char* res_load_image(const char* path, Image** out, const char* member)
{
    return res_read_image(path, out, member, 0);
}

void res_prefetch(const char* path, const char* member)
{
    ResPrefetch& p = res_prefetched();
    if (p.worker.joinable())
        p.worker.join();
    image_delete(p.img);
    p.img = nullptr;
    p.member.clear();
    long size = 0;
    const unsigned char* bytes = path && member ? res_member(path, member, &size) : nullptr;
    // A member not there is looked for again, and told of, where it is used.
    if (bytes == nullptr)
        return;
    p.path = path;
    p.member = member;
    p.bytes = bytes;
    p.size = size;
    try {
        p.worker = std::thread([&p] {
            p.img = image_read_memory(p.bytes, size_t(p.size), 8);
            p.fault = image_fault();
        });
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer's allocator does not survive a fork while another thread
        // allocates, and the window's start forks (the session bus's autolaunch): that child
        // would wait for the lock for ever. Under it the thread's decoding ends here.
        p.worker.join();
#endif
    } catch (const std::system_error&) {
        // Without a thread the picture is decoded where it is used.
        p.member.clear();
    }
}

const char* res_check_image(const char* path, const char* member)
{
    Image* img = nullptr;
    return res_read_image(path, &img, member, 1);
}

namespace {

// A picture of depth 8 as indices into its palette, the palette as drawn; an index past
// the palette is drawn black rather than read out of bounds. With take the picture's
// index block becomes the bitmap's, when it has one.
Bitmap* bitmap_from_indexed(Image* img, int take)
{
    Bitmap* b = static_cast<Bitmap*>(app_zalloc(sizeof(Bitmap)));
    b->width = img->width;
    b->height = img->height;
    b->rect = Rect{0, 0, img->width, img->height};
    b->palette = static_cast<Colour*>(app_alloc(256 * long(sizeof(Colour))));
    for (int i = 0; i < 256; i++) {
        Colour c = i < img->palette_count ? img->palette[i] : image_colour(0, 0, 0, 0);
        b->palette[i] = (c & 0xFF) == IMAGE_ALPHA_TRANSPARENT ? c : c & ~Colour(0xFF);
    }
    int keyed = 0;
    for (int i = 0; i < 256; i++)
        keyed |= (b->palette[i] & 0xFF) == IMAGE_ALPHA_TRANSPARENT;
    int used_transparent = 0;
    for (int y = 0; keyed && y < img->height; y++)
        for (int x = 0; x < img->width; x++)
            used_transparent |= (b->palette[img->index_rows[y][x]] & 0xFF) ==
                                IMAGE_ALPHA_TRANSPARENT;
    b->index = take ? image_take_indices(img) : nullptr;
    if (b->index == nullptr) {
        b->index = static_cast<uint8_t*>(app_alloc(long(img->width) * img->height));
        for (int y = 0; y < img->height; y++)
            std::memcpy(b->index + long(y) * img->width, img->index_rows[y], size_t(img->width));
    }
    // A picture none of whose pixels is transparent copies without looking for them.
    if (!used_transparent)
        for (int i = 0; i < 256; i++)
            b->palette[i] &= ~Colour(0xFF);
    return b;
}

// bitmap_from_image and bitmap_take_image.
Bitmap* bitmap_make(Window* w, Image* img, int take)
{
    if (img == nullptr || img->width < 1 || img->height < 1)
        return nullptr;
    if (img->depth == 8 ? img->index_rows == nullptr : img->colour_rows == nullptr)
        return nullptr;
    if (img->width > IMAGE_MAX_DIM || img->height > IMAGE_MAX_DIM)
        return nullptr;
    if (img->depth == 8)
        return bitmap_from_indexed(img, take);
    Bitmap* b = bitmap_new(w, img->width, img->height);
    if (b == nullptr)
        return nullptr;
    if (b->pixels == nullptr || b->width < img->width || b->height < img->height) {
        bitmap_delete(b);
        return nullptr;
    }
    long transparent_count = 0;
    for (int y = 0; y < img->height; y++) {
        Colour* out = b->pixels + long(y) * b->width;
        uint8_t* mask = b->mask != nullptr ? b->mask + long(y) * b->width : nullptr;
        const Colour* in = img->colour_rows[y];
        for (int x = 0; x < img->width; x++)
            out[x] = (in[x] & 0xFF) == IMAGE_ALPHA_TRANSPARENT ? in[x] : in[x] & ~Colour(0xFF);
        for (int x = 0; x < img->width; x++) {
            int transparent = (out[x] & 0xFF) == IMAGE_ALPHA_TRANSPARENT;
            transparent_count += transparent;
            if (mask != nullptr)
                mask[x] = transparent ? 0 : 1;
        }
    }
    // A picture without a transparent pixel needs no mask: it copies faster without.
    if (transparent_count == 0)
        bitmap_drop_mask(b);
    return b;
}

}  // namespace

Bitmap* bitmap_from_image(Window* w, Image* img) { return bitmap_make(w, img, 0); }

Bitmap* bitmap_take_image(Window* w, Image* img) { return bitmap_make(w, img, 1); }

const char* res_load_bitmap(Window* w, const char* path, Bitmap** out, const char* member)
{
    static char err[300];
    *out = nullptr;
    Image* img = nullptr;
    const char* e = res_load_image(path, &img, member);
    if (e != nullptr)
        return e;
    Bitmap* b = bitmap_take_image(w, img);
    image_delete(img);
    if (b == nullptr) {
        res_set_fault(member, "cannot be made a bitmap");
        std::snprintf(err, sizeof err, "%s to bitmap", member);
        return err;
    }
    *out = b;
    return nullptr;
}
