// SDL2_ttf opened at run time (see fontlib.h).
#include "toolkit/fontlib.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

namespace {

// Binds SDL2_ttf at run time and draws single glyphs with it as coverage bytes. One shared g_ttf
// holds the library handle, its function pointers and whether it is started. Both open functions
// pass through fontlib_ready, which loads and starts the library on demand; the functions that
// take a face call the pointers directly, so they need a face from a successful open. A caller
// opens a face, sets its size with fontlib_fit or fontlib_set_size, then renders.
struct TtfLib {
    void* handle = nullptr;
    int tried = 0;
    int started = 0;
    int start_told = 0;
    // decltype does not evaluate its operand, so the pointers take their types from the SDL_ttf
    // header without making the program link to the library.
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFontRW) open_rw = nullptr;
    decltype(&TTF_OpenFont) open = nullptr;
    decltype(&TTF_CloseFont) close = nullptr;
    decltype(&TTF_SetFontSize) set_size = nullptr;
    decltype(&TTF_SetFontHinting) set_hinting = nullptr;
    decltype(&TTF_SetFontStyle) set_style = nullptr;
    decltype(&TTF_FontAscent) ascent = nullptr;
    decltype(&TTF_FontDescent) descent = nullptr;
    decltype(&TTF_GlyphMetrics32) metrics = nullptr;
    decltype(&TTF_RenderGlyph32_Blended) render = nullptr;
};

TtfLib g_ttf;

const char TTF_LIB_NAME[] = "libSDL2_ttf-2.0.so.0";

template <typename F>
int fontlib_find(void* handle, const char* name, F* out)
{
    *out = reinterpret_cast<F>(dlsym(handle, name));
    if (*out == nullptr)
        std::fprintf(stderr, "%s is missing from the font library %s\n", name, TTF_LIB_NAME);
    return *out != nullptr;
}

int fontlib_load(TtfLib* l)
{
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the load instead of
    // a later call.
    l->handle = dlopen(TTF_LIB_NAME, RTLD_NOW | RTLD_LOCAL);
    if (l->handle == nullptr) {
        std::fprintf(stderr, "the font library cannot be loaded: %s\n", dlerror());
        return 0;
    }
    void* h = l->handle;
    if (fontlib_find(h, "TTF_Init", &l->init) && fontlib_find(h, "TTF_Quit", &l->quit) &&
        fontlib_find(h, "TTF_OpenFontRW", &l->open_rw) &&
        fontlib_find(h, "TTF_OpenFont", &l->open) && fontlib_find(h, "TTF_CloseFont", &l->close) &&
        fontlib_find(h, "TTF_SetFontSize", &l->set_size) &&
        fontlib_find(h, "TTF_SetFontHinting", &l->set_hinting) &&
        fontlib_find(h, "TTF_SetFontStyle", &l->set_style) &&
        fontlib_find(h, "TTF_FontAscent", &l->ascent) &&
        fontlib_find(h, "TTF_FontDescent", &l->descent) &&
        fontlib_find(h, "TTF_GlyphMetrics32", &l->metrics) &&
        fontlib_find(h, "TTF_RenderGlyph32_Blended", &l->render))
        return 1;
    dlclose(l->handle);
    *l = TtfLib{};
    return 0;
}

_TTF_Font* fontlib_setup(_TTF_Font* t, int synth_bold, int synth_italic)
{
    if (t == nullptr)
        return nullptr;
    g_ttf.set_hinting(t, TTF_HINTING_LIGHT);
    g_ttf.set_style(t, (synth_bold ? TTF_STYLE_BOLD : 0) | (synth_italic ? TTF_STYLE_ITALIC : 0));
    return t;
}

}  // namespace

int fontlib_ready()
{
    if (!g_ttf.tried) {
        g_ttf.tried = 1;
        fontlib_load(&g_ttf);
    }
    // Started again after an App that stopped it.
    if (g_ttf.handle != nullptr && !g_ttf.started) {
        if (g_ttf.init() == 0)
            g_ttf.started = 1;
        else if (!g_ttf.start_told)
            std::fprintf(stderr, "the font library does not start: %s\n", SDL_GetError());
        g_ttf.start_told = 1;
    }
    return g_ttf.started;
}

int fontlib_loaded() { return g_ttf.handle != nullptr; }

void fontlib_quit()
{
    // The started flag pairs each quit with one successful init; the kept handle lets
    // fontlib_ready start the library again without loading it.
    if (g_ttf.started)
        g_ttf.quit();
    g_ttf.started = 0;
}

_TTF_Font* fontlib_open_bytes(const unsigned char* bytes, long size, int synth_bold,
                              int synth_italic)
{
    if (!fontlib_ready())
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    // The 1 hands rw to the library, which frees it even when the open fails. The 16 is only an
    // opening point size, changed later through fontlib_set_size.
    return fontlib_setup(rw ? g_ttf.open_rw(rw, 1, 16) : nullptr, synth_bold, synth_italic);
}

_TTF_Font* fontlib_open_file(const char* path, int synth_bold, int synth_italic)
{
    if (!fontlib_ready())
        return nullptr;
    return fontlib_setup(g_ttf.open(path, 16), synth_bold, synth_italic);
}

void fontlib_close(_TTF_Font* t)
{
    // A face made from the covers table alone has no library face, so null can arrive while
    // g_ttf.close is itself unset.
    if (t != nullptr)
        g_ttf.close(t);
}

void fontlib_set_size(_TTF_Font* t, int pt) { g_ttf.set_size(t, pt); }

// SDL_ttf gives the descent as a negative number, so subtracting adds it: ascent 13 and descent -3
// make 16.
int fontlib_line_height(_TTF_Font* t) { return g_ttf.ascent(t) - g_ttf.descent(t); }

int fontlib_fit(_TTF_Font* t, int pixels)
{
    int pt = pixels;
    fontlib_set_size(t, pt);
    int h = fontlib_line_height(t);
    // Scales the first guess by the height measured: for 16 pixels, a height of 18 at 16 points
    // gives 256 / 18 = 14. Rounding can miss either way, hence the steps down and then up. The
    // size stops at 1 point, even if that is still too tall.
    if (h > 0)
        pt = std::max(1, pixels * pixels / h);
    fontlib_set_size(t, pt);
    while (pt > 1 && fontlib_line_height(t) > pixels)
        fontlib_set_size(t, --pt);
    for (;;) {
        fontlib_set_size(t, pt + 1);
        if (fontlib_line_height(t) > pixels)
            break;
        pt++;
    }
    // The last probe left the face at pt + 1, so it is set back.
    fontlib_set_size(t, pt);
    return pt;
}

void fontlib_render(_TTF_Font* t, uint32_t ch, Glyph* g)
{
    *g = Glyph{};
    int minx = 0;
    int maxx = 0;
    int miny = 0;
    int maxy = 0;
    int adv = 0;
    if (g_ttf.metrics(t, ch, &minx, &maxx, &miny, &maxy, &adv) == 0)
        g->advance = adv;
    // Blanks keep their advance but no cover, which font_draw skips.
    if (ch == ' ' || ch == '\t' || ch == '\n')
        return;
    SDL_Surface* s = g_ttf.render(t, ch, SDL_Color{255, 255, 255, 255});
    if (s == nullptr)
        return;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (c == nullptr)
        return;
    g->width = c->w;
    g->height = c->h;
    g->own.resize(size_t(c->w) * c->h);
    for (int y = 0; y < c->h; y++) {
        // Rows are found by pitch, in bytes, since a surface may pad them beyond its width.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < c->w; x++)
            g->own[size_t(y) * c->w + x] = uint8_t(row[x] >> 24);
    }
    g->cover = g->own.data();
    SDL_FreeSurface(c);
}
