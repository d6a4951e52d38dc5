// The pixel probe of the scripted tests: how many pixels of one colour a rectangle of a
// screenshot holds.
//   vm_pngprobe FILE X Y W H RRGGBB
// prints the count; status 2 when the arguments or the file cannot be read.
#include <cstdio>
#include <cstdlib>

#include "support/png_read.h"

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: vm_pngprobe FILE X Y W H RRGGBB\n");
        return 2;
    }
    PngImage img = png_read(argv[1]);
    if (img.width == 0) {
        std::fprintf(stderr, "vm_pngprobe: cannot read %s\n", argv[1]);
        return 2;
    }
    int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    int w = std::atoi(argv[4]), h = std::atoi(argv[5]);
    unsigned colour = unsigned(std::strtoul(argv[6], nullptr, 16));
    long n = 0;
    for (int yy = y; yy < y + h; yy++)
        for (int xx = x; xx < x + w; xx++)
            if (xx >= 0 && yy >= 0 && xx < img.width && yy < img.height)
                n += img.at(xx, yy) == colour;
    std::printf("%ld\n", n);
    return 0;
}
