// A program file that carries no fonts (a build with VM_EMBED_FONTS off) draws its texts in
// the system's faces, which fontconfig finds: the scenario screen shows the scenario names
// and the description, the same pixels as with the faces the build packed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/png_read.h"
#include "toolkit/res.h"

namespace {

int run(const std::string& cmd) { return std::system(cmd.c_str()); }

// Pixels of the rectangle that are near black: the text drawn on the light panels.
int dark_pixels(const PngImage& img, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1 && y < img.height; y++) {
        for (int x = x0; x < x1 && x < img.width; x++) {
            unsigned c = img.at(x, y);
            if (((c >> 16) & 0xff) < 64 && ((c >> 8) & 0xff) < 64 && (c & 0xff) < 64)
                n++;
        }
    }
    return n;
}

}  // namespace

TEST(SystemFonts, ProgramFileWithoutFontsDrawsItsTexts)
{
#ifndef VM_HAVE_IMAGES
    GTEST_SKIP() << "the picture generator is not part of this build";
#else
    char tmpl[] = "/tmp/vm_sysfonts.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string work = tmpl;
    ASSERT_EQ(run("cp -r '" VM_RUN_DIR "/.' '" + work + "/'"), 0);

    // The build's members less the fonts.
    std::ifstream in(VM_PACK_LIST);
    ASSERT_TRUE(in.good()) << VM_PACK_LIST;
    std::ofstream list(work + "/members.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("fonts/", 0) != 0)
            list << line << "\n";
    }
    list.close();
    const std::string bare = work + "/vestmark-bare";
    ASSERT_EQ(run("'" VM_RESPACK "' build '" + bare + "' 'vestmark=" VM_PACKED_EXE "' @'" + work +
                  "/members.txt' > /dev/null"),
              0);
    long size = 0;
    ASSERT_EQ(res_has_archive(bare.c_str()), 1);
    FILE* f = res_open(bare.c_str(), "*fonts/*", &size);
    EXPECT_EQ(f, nullptr) << "the bare program file still carries a font";
    if (f != nullptr)
        std::fclose(f);

    std::ofstream(work + "/s.vms") << "menu File \"New Game\"\nshot scn.png\n";
    for (const char* program : {"vestmark", "vestmark-bare"}) {
        const std::string cmd = "cd '" + work + "' && ./" + program +
                                " --headless --script s.vms > out.txt 2>&1 && mv scn.png " +
                                program + ".png";
        ASSERT_EQ(run(cmd), 0) << program;
    }
    const PngImage packed = png_read(work + "/vestmark.png");
    const PngImage system = png_read(work + "/vestmark-bare.png");
    ASSERT_EQ(system.width, 1024);
    ASSERT_EQ(system.height, 768);
    // The scenario names in the sans face, the description in the serif face.
    EXPECT_GT(dark_pixels(system, 60, 150, 260, 410), 2000);
    EXPECT_GT(dark_pixels(system, 381, 280, 950, 370), 2000);
    EXPECT_EQ(dark_pixels(packed, 60, 150, 260, 410), dark_pixels(system, 60, 150, 260, 410));
    EXPECT_TRUE(packed.rgb == system.rgb) << "the system's faces draw otherwise than the packed";

    if (!HasFailure())
        run("rm -rf '" + work + "'");
#endif
}
