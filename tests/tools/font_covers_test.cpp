// The program file's table of glyph covers at work in the real program: its screens are
// drawn without loading the font library, and a program file without the table (the
// library drawing every glyph) shows the very same pixels, also for letters beyond ASCII
// and for those the table lacks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/png_read.h"

// The program file carries the table only with its pictures and fonts.
#if defined(VM_HAVE_IMAGES) && VM_EMBED_FONTS
#define VM_COVERS_BUILT 1
#else
#define VM_COVERS_BUILT 0
#endif

namespace {

#if VM_COVERS_BUILT
int run(const std::string& cmd) { return std::system(cmd.c_str()); }

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct WorkDir {
    std::string path;
    WorkDir()
    {
        char tmpl[] = "/tmp/vm_covers.XXXXXX";
        if (mkdtemp(tmpl) != nullptr)
            path = tmpl;
        run("cp -r '" VM_RUN_DIR "/.' '" + path + "/'");
    }
};

// The title, the scenario screen, the map, the strategic map, the help and about windows.
const char SCREENS[] = "shot title.png\nmenu File \"New Game\"\nshot scn.png\nbutton START\n"
                       "wait 2000\nshot map.png\nmenu Reports \"Strategic Map\"\nshot smap.png\n"
                       "button OK\nmenu Help \"Help\"\nshot help.png\nquit\n";
#endif

}  // namespace

TEST(FontCovers, TheScreensAreDrawnWithoutTheFontLibrary)
{
#if !VM_COVERS_BUILT
    GTEST_SKIP() << "this build's program file carries no pictures or no fonts";
#else
    WorkDir w;
    ASSERT_FALSE(w.path.empty());
    std::ofstream(w.path + "/s.vms") << SCREENS;
    std::ofstream(w.path + "/e.vms") << "shot ed.png\nbutton Parameters\nshot par.png\n"
                                        "key ctrl+q\n";
    for (const char* args : {"--script s.vms", "--edit first.map --script e.vms"}) {
        // The loader names every library it loads.
        const std::string cmd = "cd '" + w.path + "' && LD_DEBUG=files ./vestmark --headless " +
                                args + " > out.txt 2> loads.txt";
        ASSERT_EQ(run(cmd), 0) << args << "\n" << read_file(w.path + "/out.txt");
        const std::string loads = read_file(w.path + "/loads.txt");
        EXPECT_NE(loads.find("libSDL2-2.0.so"), std::string::npos) << "the loader said nothing";
        EXPECT_EQ(loads.find("libSDL2_ttf"), std::string::npos) << args;
        EXPECT_EQ(loads.find("libfreetype"), std::string::npos) << args;
    }
    if (!HasFailure())
        run("rm -rf '" + w.path + "'");
#endif
}

TEST(FontCovers, TheLibraryDrawsWhatTheTableHolds)
{
#if !VM_COVERS_BUILT
    GTEST_SKIP() << "this build's program file carries no pictures or no fonts";
#else
    WorkDir w;
    ASSERT_FALSE(w.path.empty());
    // The build's members less the table.
    std::ifstream in(VM_PACK_LIST);
    ASSERT_TRUE(in.good()) << VM_PACK_LIST;
    std::ofstream list(w.path + "/members.txt");
    std::string line;
    int had_table = 0;
    while (std::getline(in, line)) {
        if (line.rfind("fonts/glyphs=", 0) == 0)
            had_table = 1;
        else
            list << line << "\n";
    }
    list.close();
    ASSERT_EQ(had_table, 1) << "the build packs no table of covers";
    ASSERT_EQ(run("'" VM_RESPACK "' build '" + w.path +
                  "/vestmark-lib' 'vestmark=" VM_PACKED_EXE "' @'" + w.path +
                  "/members.txt' > /dev/null"),
              0);
    // Letters of Latin-1 and beyond it in the first scenario's name and description.
    ASSERT_EQ(run("cd '" + w.path +
                  "' && sed -i -e 's/^Basic Training$/Bäsic Trâining ÆØß € Łódź/' "
                  "-e 's/^small battle group learns/small battle «group» léarns ½ — ©°±µ¶/' "
                  "tutor1.map && grep -q 'Łódź' tutor1.map"),
              0);
    std::ofstream(w.path + "/s.vms") << SCREENS;
    for (const char* program : {"vestmark", "vestmark-lib"}) {
        // Each from no saved game, which the title would offer to go on with.
        const std::string cmd = "cd '" + w.path + "' && rm -f *.sav *.turns && ./" + program +
                                " --headless --script s.vms > out.txt 2>&1 && mkdir " + program +
                                ".d && mv *.png " + program + ".d/";
        ASSERT_EQ(run(cmd), 0) << program;
    }
    for (const char* shot : {"title", "scn", "map", "smap", "help"}) {
        const PngImage table = png_read(w.path + "/vestmark.d/" + shot + ".png");
        const PngImage lib = png_read(w.path + "/vestmark-lib.d/" + shot + ".png");
        ASSERT_EQ(table.width, 1024) << shot;
        EXPECT_TRUE(table.rgb == lib.rgb) << shot << ": the table draws otherwise than the library";
    }
    if (!HasFailure())
        run("rm -rf '" + w.path + "'");
#endif
}
