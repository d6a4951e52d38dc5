// glyphgen: draws the table of glyph covers the program file carries (see
// src/toolkit/covers.h), through the same font library calls the game makes when it
// draws a glyph itself.
//
//   glyphgen OUTPUT FACE...
//       FACE is MEMBER=FILE:SIZES, the font member's name in the program file, the file
//       packed as that member, and the pixel sizes the game draws it at, separated by
//       commas ("fonts/ARIAL-bold.ttf=/usr/share/.../LiberationSans-Bold.ttf:8,12,16").
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/covers.h"
#include "toolkit/fontlib.h"

namespace {

int glyphgen_face(const std::string& arg, std::vector<CoverFaceOut>* out)
{
    size_t eq = arg.find('=');
    size_t colon = arg.rfind(':');
    if (eq == std::string::npos || colon == std::string::npos || colon < eq) {
        std::fprintf(stderr, "glyphgen: '%s' is not MEMBER=FILE:SIZES\n", arg.c_str());
        return 0;
    }
    const std::string member = arg.substr(0, eq);
    const std::string file = arg.substr(eq + 1, colon - eq - 1);
    if (member.size() >= size_t(COVERS_NAME_LEN)) {
        std::fprintf(stderr, "glyphgen: the member name %s is too long\n", member.c_str());
        return 0;
    }
    std::ifstream in(file, std::ios::binary);
    // The library reads the face in place: the bytes outlive it.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "glyphgen: cannot read %s\n", file.c_str());
        return 0;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const long size = long(bytes.size());
    _TTF_Font* t = fontlib_open_bytes(b, size, 0, 0);
    if (t == nullptr) {
        std::fprintf(stderr, "glyphgen: %s holds no font\n", file.c_str());
        return 0;
    }
    std::stringstream sizes(arg.substr(colon + 1));
    std::string item;
    while (std::getline(sizes, item, ',')) {
        CoverFaceOut f;
        f.member = member;
        f.member_size = size;
        f.member_sum = covers_sum(b, size);
        f.pixels = std::stoi(item);
        f.pt = fontlib_fit(t, f.pixels);
        f.height = fontlib_line_height(t);
        for (uint32_t ch = 0; ch < 0x100; ch++) {
            if (!covers_char_in_set(ch))
                continue;
            f.chars.push_back(ch);
            f.glyphs.emplace_back();
            fontlib_render(t, ch, &f.glyphs.back());
        }
        out->push_back(std::move(f));
    }
    fontlib_close(t);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: glyphgen OUTPUT MEMBER=FILE:SIZES...\n");
        return 2;
    }
    std::vector<CoverFaceOut> faces;
    for (int i = 2; i < argc; i++) {
        if (!glyphgen_face(argv[i], &faces))
            return 1;
    }
    const std::string table = covers_write(faces);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(table.data(), std::streamsize(table.size()));
    out.close();
    if (!out.good()) {
        std::fprintf(stderr, "glyphgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
