// Pictures whose headers claim far more than their bytes hold. Each is refused before its
// rows are allocated: a child process whose address space ends a little past what it
// holds shows it, since a reader that allocated first would only find memory running out.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "res_fixture.h"
#include "toolkit/image.h"

namespace {

// The address sanitizer reserves terabytes of address space for its shadow, so no limit
// on it can work there: the reads then run without one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceLimitWorks = false;
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif

// Room for the decoders' own state and a few rows; a picture of 8192 x 8192 takes 64 MB
// at depth 8 and 256 MB at depth 32.
constexpr long kRoom = 24L << 20;

struct Hostile {
    const char* what;
    std::string bytes;
};

long address_space_now()
{
    long pages = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f != nullptr) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    return pages * sysconf(_SC_PAGESIZE);
}

// Reads every file at both depths; returns how many were not refused, or were refused
// only because memory ran out.
int count_not_refused(const std::vector<Hostile>& files)
{
    int bad = 0;
    for (const Hostile& h : files) {
        for (int depth : {8, 32}) {
            Image* img = image_read_memory(reinterpret_cast<const uint8_t*>(h.bytes.data()),
                                           h.bytes.size(), depth);
            if (img != nullptr || std::strstr(image_fault(), "out of memory") != nullptr) {
                std::fprintf(stderr, "%s, depth %d: %s\n", h.what, depth,
                             img != nullptr ? "read" : image_fault());
                bad++;
            }
            image_delete(img);
        }
    }
    return bad;
}

}  // namespace

TEST(ImageLimits, HugeHeadersOverFewBytesAreRefusedWithoutTheirMemory)
{
    GifPlan g;
    g.width = 8192;
    g.height = 8192;
    g.global_bits = 0;
    g.lzw.assign(8, 0);
    const std::string gif = gif_build(g);
    ASSERT_EQ(gif.size(), 35u);
    const std::vector<std::vector<uint8_t>> pixel = {{10, 20, 30, 255}};
    const std::string png = png_make(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, pixel);
    const std::string laced = png_make(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, pixel, {}, {}, true);
    const std::vector<Hostile> files = {
        {"GIF of 35 bytes", gif},
        {"PNG", png_with_size(png, 8192, 8192)},
        {"interlaced PNG", png_with_size(laced, 8192, 8192)},
        {"JPEG", jpeg_with_size(jpeg_make(16, 8, 1, 2, 3), 8192, 8192)},
        {"progressive JPEG", jpeg_with_size(jpeg_make(16, 8, 1, 2, 3, true), 8192, 8192)},
        {"arithmetic JPEG", jpeg_with_size(jpeg_make(16, 8, 1, 2, 3, false, true), 8192, 8192)},
        {"progressive arithmetic JPEG",
         jpeg_with_size(jpeg_make(16, 8, 1, 2, 3, true, true), 8192, 8192)},
    };
    for (const Hostile& h : files) {
        ASSERT_FALSE(h.bytes.empty()) << h.what;
        ASSERT_LT(h.bytes.size(), 1000u) << h.what;
    }
    if (!kAddressSpaceLimitWorks) {
        EXPECT_EQ(count_not_refused(files), 0);
        return;
    }
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        rlimit lim;
        lim.rlim_cur = lim.rlim_max = rlim_t(address_space_now() + kRoom);
        if (setrlimit(RLIMIT_AS, &lim) != 0)
            _exit(100);
        int bad = count_not_refused(files);
        std::fflush(stderr);
        _exit(bad);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the reads did not end by themselves";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "reads not refused (100: no limit could be set)";
}
