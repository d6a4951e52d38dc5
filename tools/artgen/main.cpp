// artgen OUTDIR [ICON_SIZE...]: draws every picture of the image table, the icons and the
// cursors into OUTDIR/img as GIF files, lists them in OUTDIR/img/members.txt, gives the
// cursors' hot spots in OUTDIR/img/cursors.txt and lays everything out on
// OUTDIR/contact.png; a sample map painted from the pieces goes to OUTDIR/preview.png. The
// program's icon goes to the desktop's icon theme as
// OUTDIR/icons/hicolor/NxN/apps/vestmark.png for each ICON_SIZE N.
#include <gif_lib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art.h"
#include "gifwrite.h"
#include "state/bvf.h"

namespace {

// Runs the whole generation in a fixed order: pictures are drawn and written as GIFs, then come
// the icon sizes, the two list files, the preview and the contact sheet. A name finds its picture
// by being offered to the drawing families in turn until one returns a surface. The contact sheet
// reads the GIFs back from disk, so it has to follow the writing loop. The first picture that
// cannot be drawn or written ends the run.
cairo_surface_t* make_any(const std::string& name)
{
    using Maker = cairo_surface_t* (*)(const std::string&);
    for (Maker m : {make_terrain, make_road, make_unit, make_mark, make_scene})
        if (cairo_surface_t* s = m(name))
            return s;
    return nullptr;
}

// Reads a written GIF back, so the contact sheet shows exactly what the game will load.
cairo_surface_t* read_gif(const std::string& path)
{
    // Returns a new surface that the caller destroys, or nullptr when the file cannot be opened,
    // decoded or holds no image.
    int err = 0;
    GifFileType* gf = DGifOpenFileName(path.c_str(), &err);
    if (!gf)
        return nullptr;
    if (DGifSlurp(gf) != GIF_OK || gf->ImageCount < 1) {
        DGifCloseFile(gf, &err);
        return nullptr;
    }
    // -1 matches no pixel index, so a file without a transparency extension comes out opaque.
    int trans = -1;
    GraphicsControlBlock gcb;
    if (DGifSavedExtensionToGCB(gf, 0, &gcb) == GIF_OK)
        trans = gcb.TransparentColor;
    const SavedImage& im = gf->SavedImages[0];
    // An image's own colour map takes precedence over the file's global one.
    ColorMapObject* cm = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gf->SColorMap;
    int w = im.ImageDesc.Width, h = im.ImageDesc.Height;
    cairo_surface_t* s = new_surface(w, h);
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; y++) {
        auto* row = reinterpret_cast<uint32_t*>(d + y * stride);
        for (int x = 0; x < w; x++) {
            int i = im.RasterBits[y * w + x];
            // Indices outside the colour map become transparent instead of reading past its end.
            if (i == trans || !cm || i >= cm->ColorCount) {
                row[x] = 0;
                continue;
            }
            GifColorType c = cm->Colors[i];
            // Alpha is full, so cairo's premultiplied form equals the plain colour and needs no
            // conversion.
            row[x] = 0xff000000u | (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
        }
    }
    // Cairo has to be told that the pixels were changed behind its back before the surface is used
    // as a source.
    cairo_surface_mark_dirty(s);
    DGifCloseFile(gf, &err);
    return s;
}

// Grey squares of 8 pixels behind a picture make its transparent parts visible. The last column
// and row are cut to the picture's size: a width of 20 gives squares of 8, 8 and 4.
void checker(cairo_t* cr, double x, double y, double w, double h)
{
    for (int j = 0; j * 8 < h; j++)
        for (int i = 0; i * 8 < w; i++) {
            double v = ((i + j) & 1) ? 0.78 : 0.92;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 8, y + j * 8, std::min(8.0, w - i * 8),
                            std::min(8.0, h - j * 8));
            cairo_fill(cr);
        }
}

// Lays the small pictures out in a grid of 12 columns and puts the two screen-sized ones in a
// strip below it. Returns false if a picture cannot be read back or the PNG cannot be written.
bool contact_sheet(const std::string& imgdir, const std::vector<std::string>& names,
                   const std::string& out)
{
    const int cols = 12, cw = 116, ch = 128, bigw = 340, bigh = 255 + 18;
    std::vector<std::string> small, big;
    for (const auto& n : names)
        (n == "title.gif" || n == "vestmarkinf.gif" ? big : small).push_back(n);
    // Rounds up so a partly filled last row gets its space: 25 pictures take (25 + 11) / 12 = 3
    // rows.
    int rows = int((small.size() + cols - 1) / cols);
    int W = cols * cw, H = rows * ch + bigh + 8;
    cairo_surface_t* sheet = new_surface(W, H);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.2, 0.22, 0.24);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    auto label = [&](const std::string& n, double x, double y) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, n.c_str(), &te);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Centres the inked part of the text, not its advance: with width 40 and bearing 2 around
        // x = 58 the pen starts at 36 and the ink spans 38 to 78.
        cairo_move_to(cr, x - te.width / 2 - te.x_bearing, y);
        cairo_show_text(cr, n.c_str());
    };
    for (size_t i = 0; i < small.size(); i++) {
        double x = double(i % cols) * cw, y = double(i / cols) * ch;
        cairo_surface_t* p = read_gif(imgdir + "/" + small[i]);
        if (!p)
            return false;
        int w = cairo_image_surface_get_width(p), h = cairo_image_surface_get_height(p);
        // Centres the picture in the cell's width and in the upper 100 pixels, leaving the strip
        // below for the name. A 100 x 50 tile starts 8 pixels in and 29 down.
        double px = x + (cw - w) / 2.0, py = y + 4 + (100 - h) / 2.0;
        checker(cr, px, py, w, h);
        cairo_set_source_surface(cr, p, px, py);
        cairo_paint(cr);
        label(small[i], x + cw / 2.0, y + 118);
        cairo_surface_destroy(p);
    }
    for (size_t i = 0; i < big.size(); i++) {
        double x = 8 + double(i) * (bigw + 16), y = rows * ch + 4;
        cairo_surface_t* p = read_gif(imgdir + "/" + big[i]);
        if (!p)
            return false;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The factors take the source to be 1024 x 768; both come to about 0.332, so the shape is
        // kept. The save and restore around it stop the scaling from reaching the label.
        cairo_scale(cr, bigw / 1024.0, 255 / 768.0);
        cairo_set_source_surface(cr, p, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        label(big[i], x + bigw / 2.0, y + 255 + 13);
        cairo_surface_destroy(p);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace

// Exit code 2 means bad arguments, 1 a drawing or writing failure, 0 success.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen OUTDIR [ICON_SIZE...]\n");
        return 2;
    }
    const std::string out = argv[1], imgdir = out + "/img";
    std::error_code ec;
    // The error code is not looked at here; a missing directory shows up when the first GIF cannot
    // be created.
    std::filesystem::create_directories(imgdir, ec);

    // These names drive the drawing loop, members.txt and the contact sheet alike, so a picture
    // added here reaches all three, and some maker must know it.
    std::vector<std::string> names(image_files, image_files + NUM_IMAGES);
    for (const char* extra :
         {"icon1.gif", "icon2.gif", "cursor3.gif", "cursor4.gif", "cursor5.gif", "cursor6.gif"})
        names.push_back(extra);

    for (const auto& n : names) {
        cairo_surface_t* s = make_any(n);
        if (!s) {
            std::fprintf(stderr, "artgen: nothing draws '%s'\n", n.c_str());
            return 1;
        }
        std::string why = gif_write(imgdir + "/" + n, s);
        cairo_surface_destroy(s);
        if (!why.empty()) {
            std::fprintf(stderr, "artgen: %s\n", why.c_str());
            return 1;
        }
    }

    // PNG keeps the icon's soft edges, which the GIF's one transparent colour cannot.
    for (int i = 2; i < argc; i++) {
        char* end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        // Also turns down an empty argument, which parses as 0, and a number too big for long,
        // which strtol clamps far above 1024. Trailing text such as 32px fails on the end pointer.
        if (*end != '\0' || n < 1 || n > 1024) {
            std::fprintf(stderr, "artgen: no icon size '%s'\n", argv[i]);
            return 2;
        }
        const std::string side = std::to_string(n);
        const std::string dir = out + "/icons/hicolor/" + side + "x" + side + "/apps";
        std::filesystem::create_directories(dir, ec);
        cairo_surface_t* s = make_app_icon(int(n));
        const std::string file = dir + "/vestmark.png";
        const bool ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(s);
        if (!ok) {
            std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }

    // Hot spots: every map pointer aims with its centre.
    FILE* f = std::fopen((imgdir + "/cursors.txt").c_str(), "w");
    if (!f)
        return 1;
    // The ids are those of the cursor pictures added above, and 16 16 is the centre of their 32 x
    // 32 surfaces; a change to either has to be made here too.
    for (int id = 3; id <= 6; id++)
        std::fprintf(f, "%d 16 16\n", id);
    std::fclose(f);

    f = std::fopen((imgdir + "/members.txt").c_str(), "w");
    if (!f)
        return 1;
    for (const auto& n : names)
        std::fprintf(f, "%s\n", n.c_str());
    // The hot spot file is listed as a member beside the pictures, although it is not in names.
    std::fprintf(f, "cursors.txt\n");
    std::fclose(f);

    // the pieces put together as the order entry screen paints them, for review
    if (cairo_surface_t* p = make_scene("preview")) {
        cairo_surface_write_to_png(p, (out + "/preview.png").c_str());
        cairo_surface_destroy(p);
    }
    // Comes last because it opens every GIF listed in names.
    if (!contact_sheet(imgdir, names, out + "/contact.png")) {
        std::fprintf(stderr, "artgen: cannot write the contact sheet\n");
        return 1;
    }
    return 0;
}
