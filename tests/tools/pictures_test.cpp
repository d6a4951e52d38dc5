// Every picture of the image table, the icons and the cursors are generated under their
// names, with their sizes, as GIF89a files whose transparent parts lie where the map
// drawing expects them.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "state/bvf.h"

namespace {

// Decodes the generated GIFs with giflib and holds them against what their names promise.
// all_names() supplies the names, expect() turns a name into a size and a shape class, and load()
// yields the palette indices; the tests then pick their geometric checks by shape, using diamond()
// to tell the inside of a hex tile from the outside. The brightness comparison decodes for itself
// because it needs the palette colours, which Picture does not keep. The last test ties the
// pictures to the two text lists beside them.
const std::string IMG = std::string(VM_CONTENT_DIR) + "/img/";

struct Picture {
    int w = 0, h = 0;
    std::vector<int> idx;  // palette index per pixel
    // Raster indices run from 0 to 255, so -1 matches none and a picture without a transparent
    // index counts as opaque throughout.
    int transparent = -1;
    int colours = 0;
    bool opaque(int x, int y) const { return idx[y * w + x] != transparent; }
};

bool load(const std::string& name, Picture& p, std::string& why)
{
    // The signature is read apart from giflib, which also decodes the older GIF87a that this check
    // rejects.
    std::ifstream f(IMG + name, std::ios::binary);
    char sig[6] = {};
    if (!f.read(sig, 6) || std::string(sig, 6) != "GIF89a") {
        why = "not a GIF89a file";
        return false;
    }
    int err = 0;
    GifFileType* g = DGifOpenFileName((IMG + name).c_str(), &err);
    if (!g || DGifSlurp(g) != GIF_OK || g->ImageCount < 1) {
        why = "giflib cannot read it";
        if (g)
            DGifCloseFile(g, &err);
        return false;
    }
    const SavedImage& im = g->SavedImages[0];
    p.w = im.ImageDesc.Width;
    p.h = im.ImageDesc.Height;
    // The indices are copied out because DGifCloseFile frees the raster together with g.
    p.idx.assign(im.RasterBits, im.RasterBits + p.w * p.h);
    GraphicsControlBlock gcb;
    if (DGifSavedExtensionToGCB(g, 0, &gcb) == GIF_OK)
        p.transparent = gcb.TransparentColor;
    const ColorMapObject* cm = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : g->SColorMap;
    p.colours = cm ? cm->ColorCount : 0;
    DGifCloseFile(g, &err);
    return true;
}

bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// How the map drawing uses each picture, from its name.
enum Shape { GROUND, TALL, ICON, SMALL_GROUND, SMALL_OVERLAY, FULL, FLAG, MARK };

struct Expect {
    int w, h;
    Shape shape;
};

// The first match wins, so exact names must stay ahead of the prefixes that would swallow them:
// mteclr.gif is a SMALL_GROUND only because its set is consulted before the mte prefix. A name
// that matches nothing is taken for a 100x100 TALL picture, so a new family of another size needs
// its own branch here.
Expect expect(const std::string& n)
{
    static const std::set<std::string> grounds = {
        "clear.gif",   "dclear.gif", "swamp.gif",  "dswamp.gif", "desert.gif",
        "ddesert.gif", "water.gif",  "dwater.gif", "farm.gif",   "dfarm.gif"};
    static const std::set<std::string> small_grounds = {"mteclr.gif", "mtedes.gif", "mtewat.gif",
                                                        "mtefor.gif", "mtergh.gif", "mteswa.gif",
                                                        "mtefrm.gif", "mteobj.gif"};
    if (n == "title.gif" || n == "vestmarkinf.gif")
        return {1024, 768, FULL};
    if (n == "sflag.gif" || n == "uflag.gif")
        return {90, 55, FLAG};
    if (grounds.count(n))
        return {100, 50, GROUND};
    if (small_grounds.count(n))
        return {32, 16, SMALL_GROUND};
    if (starts(n, "mte"))
        return {32, 16, SMALL_OVERLAY};
    if (n == "brdr.gif" || n == "objbrdr.gif" || starts(n, "rd") || starts(n, "br"))
        return {100, 50, MARK};
    if (starts(n, "bom"))
        return {30, 30, MARK};
    if (starts(n, "md") || n == "sarrow.gif")
        return {32, 32, MARK};
    if (starts(n, "obj"))
        return {20, 20, MARK};
    if (starts(n, "inf"))
        return {30, 30, ICON};  // rifle fire over the infantry icons
    // The length test admits just one character between the family and .gif: ustank1.gif has 2 + 4
    // + 5 = 11 characters and is an ICON, while a longer name with the same start falls through to
    // TALL.
    for (const char* fam : {"tank", "minf", "hq", "inf"})
        for (const char* side : {"us", "sv"})
            if (starts(n, (std::string(side) + fam).c_str()) &&
                n.size() == std::string(side).size() + std::string(fam).size() + 5)
                return {30, 30, ICON};
    if (n == "icon1.gif")
        return {32, 32, ICON};
    if (n == "icon2.gif")
        return {16, 16, ICON};
    if (starts(n, "cursor"))
        return {32, 32, ICON};
    return {100, 100, TALL};  // features, blast, single unit pictures, fire frames, signs
}

// Features and single unit pictures stand inside their hex; muzzle flashes and the blast
// may reach past it.
bool stands_on_its_hex(const std::string& n)
{
    return !(starts(n, "tkf") || starts(n, "stkf") || starts(n, "arf") || starts(n, "sarf") ||
             n == "blast.gif");
}

std::vector<std::string> all_names()
{
    std::vector<std::string> v(image_files, image_files + NUM_IMAGES);
    for (const char* n :
         {"icon1.gif", "icon2.gif", "cursor3.gif", "cursor4.gif", "cursor5.gif", "cursor6.gif"})
        v.push_back(n);
    return v;
}

// Distance of a pixel centre inside (negative) or outside (positive) the diamond whose
// top corner is (w/2, 0), in units of the diamond's half sizes.
double diamond(int x, int y, int w, int h, int top)
{
    // Adding 0.5 measures from the pixel's centre. With w 100, h 50 and top 0, pixel (50, 25)
    // gives 0.01 + 0.02 - 1 = -0.97, deep inside, and corner (0, 0) gives 0.99 + 0.98 - 1 = 0.97,
    // well outside.
    double hw = w / 2.0, hh = h / 2.0;
    return std::fabs(x + 0.5 - hw) / hw + std::fabs(y + 0.5 - top - hh) / hh - 1.0;
}

TEST(Pictures, EverySlotIsGeneratedWithItsSizeAndPalette)
{
    for (const std::string& n : all_names()) {
        SCOPED_TRACE(n);
        Picture p;
        std::string why;
        ASSERT_TRUE(load(n, p, why)) << why;
        Expect e = expect(n);
        EXPECT_EQ(p.w, e.w);
        EXPECT_EQ(p.h, e.h);
        EXPECT_LE(p.colours, 256);
        // something is drawn in every picture
        int solid = 0;
        for (int i = 0; i < p.w * p.h; i++)
            solid += p.idx[i] != p.transparent;
        EXPECT_GE(solid, 8);
    }
}

TEST(Pictures, GroundsCoverExactlyTheirDiamond)
{
    for (const std::string& n : all_names()) {
        Expect e = expect(n);
        if (e.shape != GROUND && e.shape != SMALL_GROUND)
            continue;
        SCOPED_TRACE(n);
        Picture p;
        std::string why;
        ASSERT_TRUE(load(n, p, why)) << why;
        ASSERT_GE(p.transparent, 0);
        // a margin of a pixel either side of the edge: anti-aliasing may go either way
        double margin = 1.2 / (e.h / 2.0);
        int wrong = 0;
        for (int y = 0; y < p.h; y++)
            for (int x = 0; x < p.w; x++) {
                // Pixels with d between -margin and margin may be either. The margin is 1.2 / 25 =
                // 0.048 for a 100x50 ground and 1.2 / 8 = 0.15 for a 32x16 one, which is 1.2
                // pixels measured vertically in both.
                double d = diamond(x, y, p.w, p.h, 0);
                if (d < -margin && !p.opaque(x, y))
                    wrong++;
                if (d > margin && p.opaque(x, y))
                    wrong++;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Pictures, PicturesDrawnOverOthersAreTransparentAroundTheirShape)
{
    for (const std::string& n : all_names()) {
        Expect e = expect(n);
        if (e.shape == GROUND || e.shape == SMALL_GROUND || e.shape == FULL || e.shape == FLAG)
            continue;
        SCOPED_TRACE(n);
        Picture p;
        std::string why;
        ASSERT_TRUE(load(n, p, why)) << why;
        ASSERT_GE(p.transparent, 0) << "no transparent index";
        for (auto [x, y] : {std::pair{0, 0}, {p.w - 1, 0}, {0, p.h - 1}, {p.w - 1, p.h - 1}})
            EXPECT_FALSE(p.opaque(x, y)) << "corner " << x << "," << y;
        if (e.shape == TALL && stands_on_its_hex(n)) {
            // it stands on the ground diamond in the lower half: nothing hangs below it
            int stray = 0;
            // The ground diamond starts at row 50 and is widest around row 75, so only the rows
            // where it narrows again are searched; higher up, a tall picture may spread past its
            // edge. The slack of 0.1 is 2.5 pixels vertically.
            for (int y = 75; y < 100; y++)
                for (int x = 0; x < 100; x++)
                    stray += diamond(x, y, 100, 50, 50) > 0.1 && p.opaque(x, y);
            EXPECT_EQ(stray, 0);
        }
    }
}

TEST(Pictures, FullPicturesAreOpaqueAndFlagsFillTheirOutline)
{
    for (const char* n : {"title.gif", "vestmarkinf.gif", "sflag.gif", "uflag.gif"}) {
        SCOPED_TRACE(n);
        Picture p;
        std::string why;
        ASSERT_TRUE(load(n, p, why)) << why;
        // With no transparent index the right side is -1 and the picture passes; an index that is
        // declared but unused passes too.
        for (int i = 0; i < p.w * p.h; i++)
            ASSERT_NE(p.idx[i], p.transparent);
    }
}

TEST(Pictures, TheShadedTwinsAreDarker)
{
    // compare the mean brightness of the opaque pixels of a tile and its twin
    auto brightness = [](const std::string& n) {
        int err = 0;
        GifFileType* g = DGifOpenFileName((IMG + n).c_str(), &err);
        if (!g || DGifSlurp(g) != GIF_OK)
            return -1.0;
        GraphicsControlBlock gcb;
        // Transparent pixels are left out of the mean, since their palette colour is not part of
        // the drawn tile and would distort the comparison.
        int t = DGifSavedExtensionToGCB(g, 0, &gcb) == GIF_OK ? gcb.TransparentColor : -1;
        const SavedImage& im = g->SavedImages[0];
        const ColorMapObject* cm = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : g->SColorMap;
        double sum = 0;
        long count = 0;
        for (int i = 0; i < im.ImageDesc.Width * im.ImageDesc.Height; i++) {
            int k = im.RasterBits[i];
            if (k == t)
                continue;
            const GifColorType& c = cm->Colors[k];
            sum += 0.3 * c.Red + 0.59 * c.Green + 0.11 * c.Blue;
            count++;
        }
        DGifCloseFile(g, &err);
        return count ? sum / count : -1.0;
    };
    for (const char* n : {"clear", "swamp", "desert", "forest", "rough", "lrough", "village",
                          "city", "water", "farm"}) {
        SCOPED_TRACE(n);
        double plain = brightness(std::string(n) + ".gif"),
               shaded = brightness(std::string("d") + n + ".gif");
        ASSERT_GT(plain, 0);
        // A twin has to lose more than a quarter of the brightness: for a plain mean of 120 the
        // shaded one must stay below 90.
        EXPECT_LT(shaded, plain * 0.75);
    }
}

TEST(Pictures, MembersAndCursorHotSpotsAreListed)
{
    std::ifstream m(IMG + "members.txt");
    std::set<std::string> members;
    for (std::string line; std::getline(m, line);)
        members.insert(line);
    // The list is checked in both directions: a picture missing from it fails here, a listed name
    // with no readable file fails in the next loop.
    for (const std::string& n : all_names())
        EXPECT_TRUE(members.count(n)) << n;
    for (const std::string& n : members)
        EXPECT_TRUE(std::ifstream(IMG + n).good()) << n;

    std::ifstream c(IMG + "cursors.txt");
    std::set<int> ids;
    int id, x, y;
    while (c >> id >> x >> y) {
        EXPECT_TRUE(id >= 3 && id <= 6) << id;
        EXPECT_TRUE(x >= 0 && x < 32 && y >= 0 && y < 32) << id;
        ids.insert(id);
    }
    // The loop above stops at the end of the file or at the first entry that is not three
    // integers; comparing the whole set catches ids lost that way.
    EXPECT_EQ(ids, (std::set<int>{3, 4, 5, 6}));
}

}  // namespace
