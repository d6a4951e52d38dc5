// Fuzzes the resource archive reader over arbitrary files: the trailer, the directory
// length read backwards, the directory walk and the member streams, a picture member
// read within its own bytes, and the name patterns (the input split at its first 0 byte
// into a pattern and a name).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/res.h"

namespace {

const std::string& fuzz_path()
{
    static const std::string path = "/tmp/fuzz_res_open." + std::to_string(getpid());
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = fuzz_path();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    res_has_archive(path.c_str());
    static const char* const patterns[] = {
        "*", "*.gif", "?lear.gif", "main.exe", "*fonts/ARIAL-bold.*", "??*?"};
    for (const char* p : patterns) {
        long member_size = -1;
        FILE* m = res_open(path.c_str(), p, &member_size);
        if (m == nullptr) {
            if (member_size != 0)
                std::abort();
            continue;
        }
        // A member never reaches past the end of the file.
        long at = std::ftell(m);
        std::fseek(m, 0, SEEK_END);
        if (member_size < 0 || at < 0 || at + member_size > std::ftell(m))
            std::abort();
        std::fclose(m);
    }

    // A picture member never reads into the members after it, and a failure names it.
    Image* img = nullptr;
    if (res_load_image(path.c_str(), &img, "*.gif") == nullptr)
        image_delete(img);
    else if (std::strncmp(res_fault(), "member '*.gif' ", 15) != 0)
        std::abort();

    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    if (zero != nullptr) {
        std::string pattern(reinterpret_cast<const char*>(data), size_t(zero - data));
        std::string name(reinterpret_cast<const char*>(zero + 1), size - size_t(zero - data) - 1);
        res_name_match(pattern.c_str(), name.c_str());
    }
    return 0;
}
