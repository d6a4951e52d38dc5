// Captures the X display's root window through the window system, writes it as a PNG
// and checks that enough pixels carry each of the given colours.
// Usage: xshot OUT.png RRGGBB:COUNT ...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Grabs the root window with Xlib, unpacks it once into two parallel buffers and gives each one
// job: the byte triples become the PNG, the packed values are counted against the colour
// arguments. The picture is written before the counting, so a failed colour check still leaves it
// on disk. The exit status is 0 when every count is reached, 1 when a colour falls short, and 2
// when the arguments, display, image or file writing fail.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: xshot OUT.png RRGGBB:COUNT ...\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "xshot: no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    XWindowAttributes at;
    XGetWindowAttributes(d, root, &at);
    XImage* img = XGetImage(d, root, 0, 0, unsigned(at.width), unsigned(at.height), AllPlanes,
                            ZPixmap);
    if (img == nullptr) {
        std::fprintf(stderr, "xshot: no image\n");
        return 2;
    }
    std::vector<unsigned char> rgb(size_t(at.width) * at.height * 3);
    std::vector<unsigned> px(size_t(at.width) * at.height);
    for (int y = 0; y < at.height; y++) {
        for (int x = 0; x < at.width; x++) {
            unsigned long p = XGetPixel(img, x, y);
            unsigned r = unsigned((p & img->red_mask) >> 16) & 0xFF;
            unsigned g = unsigned((p & img->green_mask) >> 8) & 0xFF;
            unsigned b = unsigned(p & img->blue_mask) & 0xFF;
            size_t i = size_t(y) * at.width + x;
            // The layout 0xRRGGBB equals what strtoul makes of an argument, so a plain comparison
            // suffices later: r 0x12, g 0x34 and b 0x56 give 0x123456.
            px[i] = (r << 16) | (g << 8) | b;
            rgb[i * 3] = (unsigned char)r;
            rgb[i * 3 + 1] = (unsigned char)g;
            rgb[i * 3 + 2] = (unsigned char)b;
        }
    }
    XDestroyImage(img);
    XCloseDisplay(d);
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = png_uint_32(at.width);
    out.height = png_uint_32(at.height);
    out.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&out, argv[1], 0, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "xshot: cannot write %s\n", argv[1]);
        return 2;
    }
    int ok = 1;
    for (int i = 2; i < argc; i++) {
        std::string want_arg = argv[i];
        size_t colon = want_arg.find(':');
        unsigned want = unsigned(std::strtoul(want_arg.substr(0, colon).c_str(), nullptr, 16));
        // Without a colon, substr takes the whole argument as the colour and one pixel is enough;
        // FF0000:50 asks for at least 50 red ones.
        long need = colon == std::string::npos ? 1 : std::atol(want_arg.c_str() + colon + 1);
        long n = 0;
        for (unsigned p : px)
            n += p == want;
        std::printf("xshot: %06X %ld pixels (need %ld)\n", want, n, need);
        if (n < need)
            ok = 0;
    }
    return ok ? 0 : 1;
}
