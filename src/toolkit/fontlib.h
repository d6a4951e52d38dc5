// SDL2_ttf, opened on first use: the faces and sizes the game draws come drawn already in
// the program file's table of covers (covers.h), so a run that finds every glyph there
// never loads it, nor FreeType, HarfBuzz and the libraries they bring. The drawing of one
// glyph is here too, the same at build time, when the table is made, as at run time, for a
// glyph or a face the table lacks.
#pragma once

#include <cstdint>
#include <vector>

struct _TTF_Font;

// A glyph: coverage rows (0..255) of its cell and its advance. cover points at the rows
// it owns (nullptr for none): a copy would point at the other's, so there is none.
struct Glyph {
    Glyph() = default;
    Glyph(const Glyph&) = delete;
    Glyph& operator=(const Glyph&) = delete;
    Glyph(Glyph&&) = default;
    Glyph& operator=(Glyph&&) = default;
    int advance = 0;
    int width = 0;
    int height = 0;
    const uint8_t* cover = nullptr;
    std::vector<uint8_t> own;
};

// Loads and starts the library, the first time; 0 when it cannot be had (standard error
// is told why, once).
int fontlib_ready();
// Whether the library was loaded in this run.
int fontlib_loaded();
// Stops the library when it was started; it stays loaded (as the sound library does).
void fontlib_quit();

// A face read in place from bytes that outlive it, or from a file; nullptr when the bytes
// hold no font or the library is missing. Light hinting, and the bold and italic that the
// face's own file lacks drawn by the library.
_TTF_Font* fontlib_open_bytes(const unsigned char* bytes, long size, int synth_bold,
                              int synth_italic);
_TTF_Font* fontlib_open_file(const char* path, int synth_bold, int synth_italic);
void fontlib_close(_TTF_Font* t);
void fontlib_set_size(_TTF_Font* t, int pt);
// Ascent plus descent at the face's size.
int fontlib_line_height(_TTF_Font* t);
// The point size whose line height is the wanted number of pixels (the largest not over
// it), which the face is left set to.
int fontlib_fit(_TTF_Font* t, int pixels);
// One character at the face's size, white on nothing, kept as its coverage.
void fontlib_render(_TTF_Font* t, uint32_t ch, Glyph* g);
