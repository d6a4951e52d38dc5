// Median-cut quantiser and GIF89a writer (giflib).
#include "gifwrite.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// Turns a cairo picture into a GIF in two passes over its pixels. The first undoes the
// premultiplied alpha and counts the distinct colours; the palette is then those colours as they
// are, if they fit, or the averages of the boxes that the median cut makes of them. The second
// pass writes palette indices line by line through giflib, with error diffusion for large reduced
// pictures. Both passes and the palette search share one convention: when the picture has
// transparent pixels, index 0 belongs to them and opaque colours start at index 1.
struct Entry {
    uint32_t rgb;
    uint32_t count;
};

// Channel c of a 0xRRGGBB value: 0 is red (shift 16), 1 green (shift 8), 2 blue (shift 0).
int chan(uint32_t rgb, int c) { return (rgb >> (16 - 8 * c)) & 255; }

// One box of the median cut: a run [lo, hi) of the colour list.
struct Box {
    // The range indexes the shared colour list, so sorting inside one box leaves the other boxes'
    // ranges valid.
    size_t lo, hi;
    // Pixels in the box, not distinct colours; axis and span are the channel with the widest
    // weighted spread and that spread.
    uint64_t weight;
    int axis, span;
};

// Finds the channel to split along. Spreads of 60 red, 50 green and 80 blue weigh 180, 200 and
// 160, so green is chosen although blue is widest in plain numbers. A tie keeps the earlier
// channel.
Box measure(std::vector<Entry>& cols, size_t lo, size_t hi)
{
    int mn[3] = {255, 255, 255}, mx[3] = {0, 0, 0};
    uint64_t w = 0;
    for (size_t i = lo; i < hi; i++) {
        for (int c = 0; c < 3; c++) {
            int v = chan(cols[i].rgb, c);
            mn[c] = std::min(mn[c], v);
            mx[c] = std::max(mx[c], v);
        }
        w += cols[i].count;
    }
    // green weighs most in how a colour step is seen
    static const int wt[3] = {3, 4, 2};
    int axis = 0, span = -1;
    for (int c = 0; c < 3; c++) {
        if ((mx[c] - mn[c]) * wt[c] > span) {
            span = (mx[c] - mn[c]) * wt[c];
            axis = c;
        }
    }
    return {lo, hi, w, axis, span};
}

// Reorders cols while it splits, so callers must not rely on its order afterwards. The list must
// not be empty, and the result may hold fewer than want colours.
std::vector<uint32_t> median_cut(std::vector<Entry>& cols, int want)
{
    std::vector<Box> boxes = {measure(cols, 0, cols.size())};
    while (int(boxes.size()) < want) {
        // split the box with the largest spread times the square root of its weight
        int best = -1;
        double score = 0;
        for (size_t i = 0; i < boxes.size(); i++) {
            // A box with a single colour cannot be split; leaving it out guarantees that both
            // halves below get at least one entry.
            if (boxes[i].hi - boxes[i].lo < 2 || boxes[i].span <= 0)
                continue;
            double sc = boxes[i].span * std::sqrt(double(boxes[i].weight));
            if (sc > score) {
                score = sc;
                best = int(i);
            }
        }
        // No box holds two different colours any more, so further splitting would gain nothing.
        if (best < 0)
            break;
        Box b = boxes[best];
        std::sort(cols.begin() + b.lo, cols.begin() + b.hi, [&](const Entry& x, const Entry& y) {
            return chan(x.rgb, b.axis) < chan(y.rgb, b.axis);
        });
        // The cut falls where half the pixels are passed, not half the colours. Counts 5, 1, 1, 1
        // give half = 4, reached at once, so the first colour gets a box of its own.
        uint64_t half = b.weight / 2, acc = 0;
        size_t cut = b.lo + 1;
        for (size_t i = b.lo; i < b.hi - 1; i++) {
            acc += cols[i].count;
            if (acc >= half) {
                cut = i + 1;
                break;
            }
            cut = i + 2;
        }
        // Keeps both sides non-empty. Counts 1, 1, 1, 5 never reach half = 4 before the last
        // entry, so cut runs up to hi and is pulled back to hi - 1.
        cut = std::min(std::max(cut, b.lo + 1), b.hi - 1);
        boxes[best] = measure(cols, b.lo, cut);
        boxes.push_back(measure(cols, cut, b.hi));
    }
    // A box becomes the average of its colours weighted by pixel count, rounded to the nearest
    // step.
    std::vector<uint32_t> pal;
    for (const Box& b : boxes) {
        double s[3] = {0, 0, 0};
        for (size_t i = b.lo; i < b.hi; i++)
            for (int c = 0; c < 3; c++)
                s[c] += double(chan(cols[i].rgb, c)) * cols[i].count;
        uint32_t v = 0;
        for (int c = 0; c < 3; c++)
            v = (v << 8) | uint32_t(s[c] / double(b.weight) + 0.5);
        pal.push_back(v);
    }
    return pal;
}

// Linear search with the same 3:4:2 channel weights as the cut. Starting at first keeps opaque
// black from landing on the transparent index, whose palette entry is black too. Equal distances
// keep the lower index.
int nearest(const std::vector<uint32_t>& pal, int first, uint32_t rgb)
{
    int best = first, bd = 1 << 30;
    int r = chan(rgb, 0), g = chan(rgb, 1), b = chan(rgb, 2);
    for (int i = first; i < int(pal.size()); i++) {
        int dr = r - chan(pal[i], 0), dg = g - chan(pal[i], 1), db = b - chan(pal[i], 2);
        int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bd) {
            bd = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

std::string gif_write(const std::string& path, cairo_surface_t* s)
{
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);

    // Straight colours of the opaque pixels; -1 marks a transparent one.
    std::vector<int64_t> px(size_t(w) * h);
    std::unordered_map<uint32_t, uint32_t> hist;
    bool transparent = false;
    for (int y = 0; y < h; y++) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; x++) {
            uint32_t p = row[x], a = p >> 24;
            if (a < 128) {
                px[size_t(y) * w + x] = -1;
                transparent = true;
                continue;
            }
            // Cairo stores colours multiplied by alpha; this divides it out with rounding. Alpha
            // 128 and channel 64 give (64 * 255 + 64) / 128 = 128.
            uint32_t r = std::min<uint32_t>(255, (((p >> 16) & 255) * 255 + a / 2) / a);
            uint32_t g = std::min<uint32_t>(255, (((p >> 8) & 255) * 255 + a / 2) / a);
            uint32_t b = std::min<uint32_t>(255, ((p & 255) * 255 + a / 2) / a);
            uint32_t rgb = (r << 16) | (g << 8) | b;
            px[size_t(y) * w + x] = rgb;
            hist[rgb]++;
        }
    }
    const int first = transparent ? 1 : 0;  // index 0 is the transparent one
    const int room = 256 - first;
    std::vector<uint32_t> pal(first, 0);
    std::unordered_map<uint32_t, int> index;
    if (int(hist.size()) <= room) {
        for (auto& [rgb, n] : hist) {
            index[rgb] = int(pal.size());
            pal.push_back(rgb);
        }
    } else {
        std::vector<Entry> cols;
        cols.reserve(hist.size());
        for (auto& [rgb, n] : hist)
            cols.push_back({rgb, n});
        std::vector<uint32_t> cut = median_cut(cols, room);
        for (uint32_t v : cut)
            pal.push_back(v);
        for (auto& [rgb, n] : hist)
            index[rgb] = nearest(pal, first, rgb);
    }
    // Only a picture without pixels gets here with no entries; the colour map still needs one.
    if (pal.empty())
        pal.push_back(0);

    // A GIF colour map has a power of two entries: 5 colours need bits = 3, and the 3 spare
    // entries are filled with black.
    int bits = 1;
    while ((1 << bits) < int(pal.size()))
        bits++;
    ColorMapObject* cmap = GifMakeMapObject(1 << bits, nullptr);
    if (!cmap)
        return "out of memory for the colour map";
    for (int i = 0; i < (1 << bits); i++) {
        uint32_t v = i < int(pal.size()) ? pal[i] : 0;
        cmap->Colors[i] = {GifByteType(v >> 16), GifByteType(v >> 8), GifByteType(v)};
    }

    int err = 0;
    GifFileType* gf = EGifOpenFileName(path.c_str(), false, &err);
    if (!gf) {
        GifFreeMapObject(cmap);
        return std::string("cannot create ") + path + ": " + GifErrorString(err);
    }
    // Must come before the screen descriptor, which writes the version header; the transparency
    // extension belongs to GIF89a.
    EGifSetGifVersion(gf, true);
    bool ok = EGifPutScreenDesc(gf, w, h, bits, 0, cmap) == GIF_OK;
    // The extension applies to the image that follows it, so it has to precede the image
    // descriptor.
    if (ok && transparent) {
        // graphic control extension: transparency flag, no delay, index 0 transparent
        GifByteType gce[4] = {0x01, 0, 0, 0};
        ok = EGifPutExtension(gf, GRAPHICS_EXT_FUNC_CODE, 4, gce) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gf, 0, 0, w, h, false, nullptr) == GIF_OK;
    // Large quantised pictures (the title, the background) are error-diffused so their
    // gradients do not band; small ones map each colour to its nearest entry.
    const bool dither = int(hist.size()) > room && w * h >= 100000;
    // Cache of palette lookups by the top five bits of each channel, 32768 cells filled on demand.
    // Without it every dithered pixel would search the whole palette.
    std::vector<int> near15(1 << 15, -1);
    // Errors carried into the current row and the next. Pixel x uses slot x + 1, so the spare slot
    // at either end spares the edge pixels a bounds check.
    std::vector<double> err0(size_t(w + 2) * 3, 0.0), err1(size_t(w + 2) * 3, 0.0);
    std::vector<GifPixelType> line(w);
    for (int y = 0; ok && y < h; y++) {
        for (int x = 0; x < w; x++) {
            int64_t v = px[size_t(y) * w + x];
            if (v < 0) {
                line[x] = 0;
                continue;
            }
            if (!dither) {
                line[x] = GifPixelType(index[uint32_t(v)]);
                continue;
            }
            double c[3];
            int q[3];
            for (int k = 0; k < 3; k++) {
                c[k] = chan(uint32_t(v), k) + err0[(x + 1) * 3 + k];
                q[k] = std::clamp(int(c[k] + 0.5), 0, 255);
            }
            // The cell is looked up by its middle colour, not by the first pixel that hits it: 203
            // falls in cell 25, represented by 204.
            int key = ((q[0] >> 3) << 10) | ((q[1] >> 3) << 5) | (q[2] >> 3);
            if (near15[key] < 0)
                near15[key] = nearest(pal, first,
                                      (uint32_t((q[0] & ~7) | 4) << 16) |
                                          (uint32_t((q[1] & ~7) | 4) << 8) |
                                          uint32_t((q[2] & ~7) | 4));
            int i = near15[key];
            line[x] = GifPixelType(i);
            for (int k = 0; k < 3; k++) {
                // Floyd-Steinberg: an error of 16 passes 7 to the right, then 3, 5 and 1 to the
                // pixels below left, below and below right. It is taken from the unclamped value,
                // so what clamping cut off is carried on as well.
                double e = c[k] - chan(pal[i], k);
                err0[(x + 2) * 3 + k] += e * 7 / 16;
                err1[(x + 0) * 3 + k] += e * 3 / 16;
                err1[(x + 1) * 3 + k] += e * 5 / 16;
                err1[(x + 2) * 3 + k] += e * 1 / 16;
            }
        }
        if (dither) {
            std::swap(err0, err1);
            std::fill(err1.begin(), err1.end(), 0.0);
        }
        ok = EGifPutLine(gf, line.data(), w) == GIF_OK;
    }
    // The message is built before closing, because closing frees gf. The close runs after a failed
    // write too, and the first error is the one reported.
    int cerr = 0;
    std::string why = ok ? ""
                         : std::string("cannot write ") + path + ": " + GifErrorString(gf->Error);
    if (EGifCloseFile(gf, &cerr) != GIF_OK && why.empty())
        why = std::string("cannot close ") + path;
    GifFreeMapObject(cmap);
    return why;
}
