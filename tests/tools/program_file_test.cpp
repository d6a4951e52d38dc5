// The program file of the build carries the executable first (as packed: stripped when its
// debug information is kept aside), every picture of the image table, the icons, the
// cursors and the fonts (none when the build leaves them to the system), and each picture
// decodes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "state/bvf.h"
#include "toolkit/res.h"

namespace {

long file_size(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
}

}  // namespace

TEST(ProgramFile, CarriesEveryPictureIconCursorAndFont)
{
#ifndef VM_HAVE_IMAGES
    GTEST_SKIP() << "the picture generator is not part of this build";
#else
    const std::string program = std::string(VM_RUN_DIR) + "/vestmark";
    const std::string exe = VM_PACKED_EXE;
    ASSERT_GT(file_size(program), 0) << "build the vm_program target first";
    ASSERT_EQ(res_has_archive(program.c_str()), 1);

    long size = 0;
    FILE* f = res_open(program.c_str(), "vestmark", &size);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::ftell(f), 0);
    EXPECT_EQ(size, file_size(exe));
    std::fclose(f);

    for (int i = 0; i < NUM_IMAGES; i++) {
        Image* img = nullptr;
        const char* e = res_load_image(program.c_str(), &img, image_files[i]);
        EXPECT_EQ(e, nullptr) << image_files[i] << ": " << e;
        if (img != nullptr) {
            EXPECT_EQ(img->depth, 8);
            EXPECT_GT(img->palette_count, 0) << image_files[i];
        }
        image_delete(img);
    }
    for (const char* name : {"icon1.gif", "icon2.gif", "cursor3.gif", "cursor4.gif", "cursor5.gif",
                             "cursor6.gif", "cursors.txt"}) {
        f = res_open(program.c_str(), name, &size);
        EXPECT_NE(f, nullptr) << name;
        if (f != nullptr) {
            EXPECT_GT(size, 0) << name;
            std::fclose(f);
        }
    }
#if !VM_EMBED_FONTS
    for (const char* pattern : {"*fonts/ARIAL.*", "*fonts/SERIF.*", "*fonts/unifont.*"})
        EXPECT_EQ(res_open(program.c_str(), pattern, &size), nullptr) << pattern;
#else
    for (const char* name : {"fonts/ARIAL.ttf", "fonts/ARIAL-bold.ttf", "fonts/SERIF.ttf",
                             "fonts/SERIF-bold.ttf", "fonts/unifont.otf"}) {
        f = res_open(program.c_str(), name, &size);
        EXPECT_NE(f, nullptr) << name;
        if (f != nullptr) {
            EXPECT_GT(size, 0) << name;
            std::fclose(f);
        }
    }
    // The toolkit finds its fonts by pattern.
    f = res_open(program.c_str(), "*fonts/ARIAL-bold.*", &size);
    ASSERT_NE(f, nullptr);
    char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
    EXPECT_EQ(std::string(magic, 4), std::string("\0\1\0\0", 4));
    std::fclose(f);
#endif
#endif
}
