// Pictures from archive members: the one-call loads of an Image or a Bitmap, and device
// bitmaps from decoded pictures.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "toolkit/image.h"
#include "toolkit/res.h"

namespace {

// res_prefetch decodes its member in a child process, which hands the picture back
// through a shared mapping: a thread would make the C library lock every stream from then
// on, and the window's start reads its keyboard tables a character at a time.
struct PrefetchHead {
    int done;  // 1 once the child has written all of it (its last store)
    int ok;
    int depth;
    int width;
    int height;
    int palette_count;
    char fault[256];  // image_fault of the child's decoding
};

// The largest picture the decoders accept, with its palette, behind the head; only the
// pages the child writes take memory.
constexpr size_t PREFETCH_MAP = sizeof(PrefetchHead) + 256 * sizeof(Colour) +
                                size_t(IMAGE_MAX_DIM) * IMAGE_MAX_DIM * 4;

// The member res_prefetch decodes: its bytes are found before the child starts.
struct ResPrefetch {
    std::string path;
    std::string member;
    const unsigned char* bytes = nullptr;
    long size = 0;
    pid_t child = -1;
    unsigned char* map = nullptr;
    Image* img = nullptr;
    std::string fault;  // image_fault of its decoding, which later ones overwrite
    ~ResPrefetch()
    {
        if (child > 0)
            waitpid(child, nullptr, 0);
        if (map != nullptr)
            munmap(map, PREFETCH_MAP);
        image_delete(img);
    }
};

ResPrefetch& res_prefetched()
{
    static ResPrefetch p;
    return p;
}

// Row y of a picture as bytes, and the bytes of each of its rows, in either depth.
unsigned char* prefetch_row(const Image* img, int y)
{
    return img->depth == 8 ? img->index_rows[y]
                           : reinterpret_cast<unsigned char*>(img->colour_rows[y]);
}

size_t prefetch_row_bytes(const Image* img)
{
    return size_t(img->width) * (img->depth == 8 ? 1 : sizeof(Colour));
}

// The child's side: decodes and writes the picture behind the head, then marks it done.
[[noreturn]] void prefetch_child(const unsigned char* bytes, long size, unsigned char* map)
{
    auto* head = reinterpret_cast<PrefetchHead*>(map);
    Image* img = image_read_memory(bytes, size_t(size), 8);
    std::snprintf(head->fault, sizeof head->fault, "%s", image_fault());
    if (img != nullptr && img->palette_count >= 0 && img->palette_count <= 256) {
        head->depth = img->depth;
        head->width = img->width;
        head->height = img->height;
        head->palette_count = img->palette_count;
        unsigned char* at = map + sizeof(PrefetchHead);
        if (img->palette_count > 0)
            std::memcpy(at, img->palette, size_t(img->palette_count) * sizeof(Colour));
        at += 256 * sizeof(Colour);
        const size_t row = prefetch_row_bytes(img);
        for (int y = 0; y < img->height; y++, at += row)
            std::memcpy(at, prefetch_row(img, y), row);
        head->ok = 1;
    }
    __atomic_store_n(&head->done, 1, __ATOMIC_RELEASE);
    _exit(0);
}

// The parent's side: the picture the child left, copied out a block at a time with each
// block's pages let go behind it, so the copy never costs the picture's memory twice. 0
// when the child ended before it had said anything or the copy finds no memory; else 1,
// with *out the picture, or nullptr and p.fault why the child found none.
int prefetch_collect(ResPrefetch& p, Image** out)
{
    auto* head = reinterpret_cast<PrefetchHead*>(p.map);
    *out = nullptr;
    if (__atomic_load_n(&head->done, __ATOMIC_ACQUIRE) != 1)
        return 0;
    p.fault = head->fault;
    if (!head->ok)
        return 1;
    Image* img = image_new(head->depth, head->width, head->height, head->palette_count);
    if (img == nullptr)
        return 0;
    *out = img;
    unsigned char* at = p.map + sizeof(PrefetchHead);
    if (img->palette_count > 0)
        std::memcpy(img->palette, at, size_t(img->palette_count) * sizeof(Colour));
    at += 256 * sizeof(Colour);
    const size_t row = prefetch_row_bytes(img);
    const long page = sysconf(_SC_PAGESIZE);
    unsigned char* kept = p.map + (size_t(at - p.map) / size_t(page)) * size_t(page);
    for (int y = 0; y < img->height; y++, at += row) {
        std::memcpy(prefetch_row(img, y), at, row);
        unsigned char* upto = p.map + (size_t(at + row - p.map) / size_t(page)) * size_t(page);
        if (upto - kept >= 64 * page) {
            madvise(kept, size_t(upto - kept), MADV_DONTNEED);
            kept = upto;
        }
    }
    return 1;
}

// Waits for the child; 1 when it decoded this member, whose picture is then *img (the
// picture of another member waits for its own read).
int res_prefetch_take(const char* path, const char* member, Image** img)
{
    ResPrefetch& p = res_prefetched();
    if (p.child > 0) {
        waitpid(p.child, nullptr, 0);
        p.child = -1;
        // A picture the child could not hand back is decoded here, as if never asked.
        if (!prefetch_collect(p, &p.img))
            p.member.clear();
        munmap(p.map, PREFETCH_MAP);
        p.map = nullptr;
    }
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
    Image* left = nullptr;
    res_prefetch_take("", "", &left);
    image_delete(p.img);
    p.img = nullptr;
    p.member.clear();
    long size = 0;
    const unsigned char* bytes = path && member ? res_member(path, member, &size) : nullptr;
    // A member not there is looked for again, and told of, where it is used.
    if (bytes == nullptr)
        return;
    void* map = mmap(nullptr, PREFETCH_MAP, PROT_READ | PROT_WRITE,
                     MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (map == MAP_FAILED)
        return;  // decoded where it is used
    pid_t child = fork();
    if (child == 0)
        prefetch_child(bytes, size, static_cast<unsigned char*>(map));
    if (child < 0) {
        munmap(map, PREFETCH_MAP);
        return;
    }
    p.path = path;
    p.member = member;
    p.bytes = bytes;
    p.size = size;
    p.child = child;
    p.map = static_cast<unsigned char*>(map);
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
