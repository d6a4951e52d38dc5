// The SDL2 platform: one resizable window showing the virtual screen scaled to fit with
// letterboxing, real time, and sounds through SDL2_mixer.
#include <SDL.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/identity.h"
#include "toolkit/platform.h"
#include "toolkit/platform_mixer.h"
#include "toolkit/platform_sdl_wm.h"

namespace {

struct SdlPlatform {
    Platform base;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Without a renderer the screen goes to the window's own surface: no OpenGL to load,
    // and only the changed part of a frame is copied to the display.
    SDL_Surface* surface = nullptr;    // the window surface last drawn to
    int surface_w = 0, surface_h = 0;  // its size then
    int repaint = 1;                   // the window lost its contents: send all of it
    // The frame being presented, band by band: its surface, whether it is sent whole
    // and scaled, the part that changed, and whether a band missed the scaled frame.
    SDL_Surface* win = nullptr;
    int drawing = 0;
    int whole = 0;
    int scaled = 0;
    SDL_Rect changed{};
    int frame_failed = 0;
    // The window moved or changed size under a pointer that stayed still, which the window
    // system reports by no move: the pointer is asked where it is before the next event.
    int pointer_stale = 0;
    SDL_Rect view{};               // where the screen lies in it, scaled
    SDL_Surface* frame = nullptr;  // the screen in the window's format, when scaled
    int fullscreen = 0;
    int window_w = 0, window_h = 0;  // the window's size when it last was not full screen
    // Without a window manager full screen is ours to make: the window covers the display
    // and goes back to where it was, at the size it had.
    int managed = 1;
    int own_full = 0;
    int saved_x = 0, saved_y = 0;
    // The painted title bar is left out while the window system frames the window.
    int decorated = 0;
    int caption = 0;      // the screen's top rows that are the main window's title bar
    int top = 0;          // the rows left out now
    int start_scale = 0;  // the window has the start size of --scale: fit it to what shows
    int audio = 0;
    MixerLib mix;  // opened when there is a sound device
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::vector<int16_t> beep_samples;
    Mix_Chunk* beep = nullptr;
    // With VESTMARK_PROBE set: the start-up probe's figures, printed to standard error
    // (2: the program ends at its first frame).
    int probe = 0;
    std::vector<double> present_ms;
    double band_ms = 0;
};

double sdl_clock_ms(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The first frame's wall-clock time, which the probe script sets against its exec time,
// and at the end the median time a present took and the peak resident memory.
void sdl_probe_present(SdlPlatform* s, double started, int last)
{
    double now = sdl_clock_ms(CLOCK_MONOTONIC);
    // A frame comes in bands: its time is theirs together.
    s->band_ms += now - started;
    if (!last)
        return;
    double took = s->band_ms;
    s->band_ms = 0;
    // The processor time spent until then, which a busy machine does not stretch.
    if (s->present_ms.empty())
        std::fprintf(stderr, "%s: probe: first present %.3f after %.1f ms of processor time\n",
                     app_program_name(), sdl_clock_ms(CLOCK_REALTIME) / 1000.0,
                     sdl_clock_ms(CLOCK_PROCESS_CPUTIME_ID));
    // VESTMARK_PROBE=first ends the program there, for a profile of the start alone.
    if (s->probe == 2)
        std::_Exit(0);
    s->present_ms.push_back(took);
}

void sdl_probe_close(SdlPlatform* s)
{
    std::vector<double>& v = s->present_ms;
    std::sort(v.begin(), v.end());
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    std::fprintf(stderr, "%s: probe: presents %zu median %.3f ms; peak resident %.1f MiB\n",
                 app_program_name(), v.size(), v.empty() ? 0.0 : v[v.size() / 2],
                 double(ru.ru_maxrss) / 1024.0);
}

SdlPlatform* sdl_of(Platform* p) { return reinterpret_cast<SdlPlatform*>(p); }

SDL_Rect sdl_letterbox(int w, int h, int top)
{
    Rect r = plat_letterbox(w, h, top);
    return SDL_Rect{r.x, r.y, r.width, r.height};
}

// The screen as last shown, in the window's pixels: the window surface itself, or the
// frame that is scaled into it. Only the window's 32-bit formats with red, green and blue
// in the low three bytes are compared; with any other each present sends all.
struct Shown {
    const uint8_t* pixels = nullptr;
    int pitch = 0;
};

int sdl_comparable(const SDL_Surface* surface)
{
    Uint32 f = surface->format->format;
    return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
}

// Colour is packed blue, green, red, alpha from the high byte down; the window's pixel
// holds red, green and blue from bit 16 down.
inline uint32_t sdl_rgb(Colour c)
{
    return (c >> 24) | ((c >> 8) & 0xFF00u) | ((c << 8) & 0xFF0000u);
}

int sdl_row_same(const Colour* screen, const uint8_t* shown, int x0, int x1)
{
    const uint32_t* s = reinterpret_cast<const uint32_t*>(shown);
    uint32_t diff = 0;
    int x = x0;
    // Blocks of a fixed length, which the compiler turns into vector code.
    for (; x + 16 <= x1; x += 16)
        for (int i = 0; i < 16; i++)
            diff |= sdl_rgb(screen[x + i]) ^ s[x + i];
    for (; x < x1; x++)
        diff |= sdl_rgb(screen[x]) ^ s[x];
    return (diff & 0xFFFFFFu) == 0;
}

inline int sdl_same(const Colour* screen, const uint8_t* shown, int x)
{
    return ((sdl_rgb(screen[x]) ^ reinterpret_cast<const uint32_t*>(shown)[x]) & 0xFFFFFFu) == 0;
}

// One row of n screen pixels in a comparable surface's format, alpha on top for
// ARGB8888 (keep 0xFF000000) and zero there for RGB888 (keep 0).
void sdl_convert_row(const uint32_t* __restrict in, uint32_t* __restrict out, int n, uint32_t keep)
{
    int i = 0;
    // Blocks of a fixed length, which the compiler turns into vector code.
    for (; i + 16 <= n; i += 16)
        for (int k = 0; k < 16; k++)
            out[i + k] = sdl_rgb(in[i + k]) | ((in[i + k] << 24) & keep);
    for (; i < n; i++)
        out[i] = sdl_rgb(in[i]) | ((in[i] << 24) & keep);
}

// The part r of the screen written into a comparable surface at (x, y): SDL's own blit
// goes through its general converter, several times slower than this one loop. The
// alpha byte goes where SDL's blit puts it.
void sdl_convert(const Colour* screen, int width, SDL_Rect r, SDL_Surface* to, int x, int y)
{
    const uint32_t keep = to->format->format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0;
    for (int row = 0; row < r.h; row++)
        sdl_convert_row(screen + size_t(r.y + row) * size_t(width) + size_t(r.x),
                        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) +
                                                    size_t(y + row) * size_t(to->pitch)) +
                            x,
                        r.w, keep);
}

// Copies the part src of the screen to (x, y) of the surface to.
int sdl_copy(SDL_Surface* source, const Colour* screen, int width, SDL_Rect src, SDL_Surface* to,
             int x, int y)
{
    if (!sdl_comparable(to) || SDL_MUSTLOCK(to)) {
        SDL_Rect at{x, y, src.w, src.h};
        return SDL_BlitSurface(source, &src, to, &at);
    }
    sdl_convert(screen, width, src, to, x, y);
    return 0;
}

// The rows and columns where the screen differs from what is shown; empty when none.
SDL_Rect sdl_changed(Shown shown, const Colour* screen, int width, int height)
{
    auto row = [&](int y) { return shown.pixels + size_t(y) * size_t(shown.pitch); };
    auto line = [&](int y) { return screen + size_t(y) * size_t(width); };
    int top = 0;
    while (top < height && sdl_row_same(line(top), row(top), 0, width))
        top++;
    if (top == height)
        return SDL_Rect{0, 0, 0, 0};
    int bottom = height - 1;
    while (sdl_row_same(line(bottom), row(bottom), 0, width))
        bottom--;
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; y++) {
        const Colour* a = line(y);
        const uint8_t* b = row(y);
        int x = 0;
        while (x < left && sdl_same(a, b, x))
            x++;
        left = x;
        int x2 = width - 1;
        while (x2 > right && sdl_same(a, b, x2))
            x2--;
        right = x2;
    }
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// The start of a frame on the window surface: the surface, whether all of it is sent,
// and the frame the screen is scaled from. 0 when there is no surface to draw on.
int sdl_frame_begin(SdlPlatform* s, int width, int height)
{
    SDL_Surface* win = SDL_GetWindowSurface(s->window);
    s->win = win;
    s->changed = SDL_Rect{0, 0, 0, 0};
    if (win == nullptr)
        return 0;
    int whole = s->repaint || win != s->surface || win->w != s->surface_w ||
                win->h != s->surface_h || !sdl_comparable(win);
    if (whole) {
        // A new surface is written whole by this frame.
        if (win != s->surface || win->w != s->surface_w || win->h != s->surface_h)
            app_populate(win->pixels, long(win->h) * win->pitch);
        s->surface = win;
        s->surface_w = win->w;
        s->surface_h = win->h;
        s->view = sdl_letterbox(win->w, win->h, s->top);
    }
    s->scaled = s->view.w != width || s->view.h != height;
    // The screen in the window's own format, so that it can be scaled smoothly.
    if (s->scaled && (s->frame == nullptr || s->frame->format->format != win->format->format ||
                      s->frame->w != width || s->frame->h != height)) {
        SDL_FreeSurface(s->frame);
        s->frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, win->format->format);
        whole = 1;
    }
    if (s->scaled && s->frame == nullptr)
        whole = 1;
    if (!s->scaled && s->frame != nullptr) {
        SDL_FreeSurface(s->frame);
        s->frame = nullptr;
    }
    s->whole = whole;
    if (whole) {
        s->repaint = 0;
        SDL_FillRect(win, nullptr, SDL_MapRGB(win->format, 0, 0, 0));
    }
    return 1;
}

SDL_Rect sdl_union(SDL_Rect a, SDL_Rect b)
{
    if (a.w == 0)
        return b;
    if (b.w == 0)
        return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// Rows y to y + rows - 1 of the shown screen (width x height), from band: what differs
// from what is shown goes into the window, or into the frame that is scaled into it.
void sdl_frame_band(SdlPlatform* s, const Colour* band, int y, int rows, int width, int height)
{
    SDL_Surface* win = s->win;
    // Colour is packed blue, green, red, alpha from the high byte down.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Colour*>(band), width, rows,
                                                             32, width * int(sizeof(Colour)),
                                                             SDL_PIXELFORMAT_BGRA8888);
    if (source == nullptr)
        return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect src{0, 0, width, rows};
    if (!s->whole) {
        Shown shown;
        if (s->scaled) {
            SDL_LockSurface(s->frame);
            shown = Shown{static_cast<const uint8_t*>(s->frame->pixels) +
                              size_t(y) * size_t(s->frame->pitch),
                          s->frame->pitch};
        } else {
            SDL_LockSurface(win);
            shown = Shown{static_cast<const uint8_t*>(win->pixels) +
                              size_t(s->view.y + y) * win->pitch + size_t(s->view.x) * 4,
                          win->pitch};
        }
        src = sdl_changed(shown, band, width, rows);
        SDL_UnlockSurface(s->scaled ? s->frame : win);
    }
    if (src.w > 0) {
        if (!s->scaled)
            sdl_copy(source, band, width, src, win, s->view.x + src.x, s->view.y + y + src.y);
        else if (s->frame == nullptr ||
                 sdl_copy(source, band, width, src, s->frame, src.x, y + src.y) != 0) {
            // Then the frame is not what is shown: the band goes to its place in the
            // window as it is, and the next present sends all.
            SDL_Rect to{s->view.x, s->view.y + int(int64_t(y) * s->view.h / height), s->view.w,
                        int(int64_t(y + rows) * s->view.h / height) -
                            int(int64_t(y) * s->view.h / height)};
            SDL_BlitScaled(source, nullptr, win, &to);
            s->repaint = 1;
            s->frame_failed = 1;
        }
        s->changed = sdl_union(s->changed, SDL_Rect{src.x, y + src.y, src.w, src.h});
    }
    SDL_FreeSurface(source);
}

// The end of a frame: the frame scaled into the window, and what changed sent to the
// display.
void sdl_frame_end(SdlPlatform* s, int width, int height)
{
    SDL_Surface* win = s->win;
    SDL_Rect src = s->changed;
    if (src.w == 0 && !s->whole)
        return;
    SDL_Rect dst{s->view.x + src.x, s->view.y + src.y, src.w, src.h};
    if (s->scaled) {
        // A scaled copy of a part would not meet the rest at the same pixel edges: the
        // whole screen is scaled, and only the changed part sent to the display.
        if (!s->frame_failed && s->frame != nullptr &&
            SDL_SoftStretchLinear(s->frame, nullptr, win, &s->view) != 0)
            s->repaint = 1;
        int x0 = s->view.x + int(int64_t(src.x) * s->view.w / width);
        int y0 = s->view.y + int(int64_t(src.y) * s->view.h / height);
        int x1 = s->view.x + int((int64_t(src.x + src.w) * s->view.w + width - 1) / width);
        int y1 = s->view.y + int((int64_t(src.y + src.h) * s->view.h + height - 1) / height);
        dst = SDL_Rect{std::max(0, x0 - 1), std::max(0, y0 - 1), 0, 0};
        dst.w = std::min(win->w, x1 + 1) - dst.x;
        dst.h = std::min(win->h, y1 + 1) - dst.y;
    }
    s->frame_failed = 0;
    if (s->whole)
        SDL_UpdateWindowSurface(s->window);
    else
        SDL_UpdateWindowSurfaceRects(s->window, &dst, 1);
}

void sdl_present(Platform* p, const Colour* band, int y, int rows, int width, int height)
{
    SdlPlatform* s = sdl_of(p);
    double started = s->probe ? sdl_clock_ms(CLOCK_MONOTONIC) : 0;
    const int last = y + rows >= height;
    if (s->renderer != nullptr) {
        SDL_Rect r{0, y, width, rows};
        SDL_UpdateTexture(s->texture, &r, band, width * int(sizeof(Colour)));
        if (last) {
            SDL_SetRenderDrawColor(s->renderer, 0, 0, 0, 255);
            SDL_RenderClear(s->renderer);
            SDL_Rect src{0, s->top, width, height - s->top};
            SDL_RenderCopy(s->renderer, s->texture, &src, nullptr);
            SDL_RenderPresent(s->renderer);
        }
    } else {
        // The painted title bar's rows are left out while the window frames itself.
        if (y == 0)
            s->drawing = sdl_frame_begin(s, width, height - s->top);
        int from = std::max(y, s->top);
        if (s->drawing && from < y + rows)
            sdl_frame_band(s, band + size_t(from - y) * size_t(width), from - s->top,
                           y + rows - from, width, height - s->top);
        if (s->drawing && last)
            sdl_frame_end(s, width, height - s->top);
    }
    if (s->probe)
        sdl_probe_present(s, started, last);
}

int sdl_window_state(Platform* p, int* width, int* height, int* fullscreen)
{
    SdlPlatform* s = sdl_of(p);
    *fullscreen = s->fullscreen;
    *width = s->window_w;
    *height = s->window_h;
    return 1;
}

// The rows of the painted title bar that the window leaves out, now: all of them while the
// window system frames the window with its own title bar, none in full screen.
void sdl_update_frame(SdlPlatform* s)
{
    s->decorated = sdlwm_decorated(s->window);
    int top = s->decorated && !s->fullscreen ? s->caption : 0;
    if (top == s->top)
        return;
    s->top = top;
    s->repaint = 1;
    if (s->renderer != nullptr)
        SDL_RenderSetLogicalSize(s->renderer, 1024, 768 - top);
}

// Without a manager no one answers SDL's request for full screen, and SDL would go on as
// if the window had the display's size: the window is moved over the display instead.
void sdl_cover_display(SdlPlatform* s)
{
    SDL_Rect d;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(s->window), &d) != 0)
        return;
    SDL_GetWindowPosition(s->window, &s->saved_x, &s->saved_y);
    s->own_full = 1;
    SDL_SetWindowPosition(s->window, d.x, d.y);
    SDL_SetWindowSize(s->window, d.w, d.h);
    SDL_RaiseWindow(s->window);
}

void sdl_fit_start_size(SdlPlatform* s);

void sdl_set_fullscreen(SdlPlatform* s, int on)
{
    if (on == s->fullscreen)
        return;
    // Set first: the size changes that follow are full screen's, not the player's.
    s->fullscreen = on;
    if (on && !s->managed) {
        sdl_cover_display(s);
    } else if (!on && s->own_full) {
        s->own_full = 0;
        SDL_SetWindowSize(s->window, s->window_w, s->window_h);
        SDL_SetWindowPosition(s->window, s->saved_x, s->saved_y);
    } else {
        SDL_SetWindowFullscreen(s->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    s->repaint = 1;
    sdl_update_frame(s);
    // Started in full screen at --scale: the window gets its size on its first way out.
    if (!on && s->start_scale > 0 && s->caption > 0)
        sdl_fit_start_size(s);
}

void sdl_toggle_fullscreen(Platform* p)
{
    SdlPlatform* s = sdl_of(p);
    sdl_set_fullscreen(s, !s->fullscreen);
}

void sdl_set_caption(Platform* p, int rows)
{
    SdlPlatform* s = sdl_of(p);
    s->caption = rows;
    sdl_update_frame(s);
    if (s->start_scale > 0 && !s->fullscreen)
        sdl_fit_start_size(s);
}

int sdl_key_code(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KEY_ENTER;
    case SDLK_ESCAPE: return KEY_ESCAPE;
    case SDLK_BACKSPACE: return KEY_BACKSPACE;
    case SDLK_TAB: return KEY_TAB;
    case SDLK_DELETE: return KEY_DELETE;
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_UP: return KEY_UP;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_HOME: return KEY_HOME;
    case SDLK_END: return KEY_END;
    case SDLK_PAGEUP: return KEY_PAGE_UP;
    case SDLK_PAGEDOWN: return KEY_PAGE_DOWN;
    case SDLK_INSERT: return KEY_INSERT;
    default: break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return KEY_F1 + int(sym - SDLK_F1);
    return 0;
}

// The first character of a UTF-8 text.
int sdl_first_char(const char* t)
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(t);
    if (u[0] < 0x80)
        return u[0];
    if ((u[0] & 0xE0) == 0xC0 && u[1])
        return ((u[0] & 0x1F) << 6) | (u[1] & 0x3F);
    if ((u[0] & 0xF0) == 0xE0 && u[1] && u[2])
        return ((u[0] & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F);
    return 0;
}

// A window point on the screen; the renderer's logical size maps them itself.
void sdl_to_screen(const SdlPlatform* s, int x, int y, int* sx, int* sy)
{
    *sx = x;
    *sy = y + s->top;
    if (s->renderer != nullptr || s->view.w < 1 || s->view.h < 1)
        return;
    Point p = plat_window_to_screen(Rect{s->view.x, s->view.y, s->view.w, s->view.h}, x, y, s->top);
    *sx = p.x;
    *sy = p.y;
}

// Translates one SDL event; 0 when it means nothing to the toolkit.
int sdl_translate(SdlPlatform* s, const SDL_Event& e, PlatEvent* ev)
{
    *ev = PlatEvent{};
    SDL_Keymod mod = SDL_GetModState();
    switch (e.type) {
    case SDL_QUIT: ev->kind = PE_QUIT; return 1;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            ev->kind = PE_QUIT;
            return 1;
        }
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
            // The pointer left the window: the toolkit stops drawing it.
            ev->kind = PE_MOUSE_MOVE;
            ev->x = -1;
            ev->y = -1;
            return 1;
        }
        if (e.window.event == SDL_WINDOWEVENT_MOVED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            s->pointer_stale = 1;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !s->fullscreen) {
            // The size a player gave the window, remembered for the next start.
            s->window_w = e.window.data1;
            s->window_h = e.window.data2;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // A manager that starts or ends later changes the frame.
            sdl_update_frame(s);
            s->repaint = 1;
            ev->kind = PE_EXPOSE;
            return 1;
        }
        return 0;
    case SDL_MOUSEMOTION:
        ev->kind = PE_MOUSE_MOVE;
        sdl_to_screen(s, e.motion.x, e.motion.y, &ev->x, &ev->y);
        return 1;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button < 1 || e.button.button > 3)
            return 0;
        ev->kind = e.type == SDL_MOUSEBUTTONDOWN ? PE_MOUSE_DOWN : PE_MOUSE_UP;
        sdl_to_screen(s, e.button.x, e.button.y, &ev->x, &ev->y);
        ev->button = e.button.button == SDL_BUTTON_LEFT     ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : 3;
        ev->shift = (mod & KMOD_SHIFT) != 0;
        ev->ctrl = (mod & KMOD_CTRL) != 0;
        return 1;
    case SDL_MOUSEWHEEL: {
        // Notches down and right, whichever way the system turns the wheel.
        int flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        ev->kind = PE_WHEEL;
        ev->wheel_y = -e.wheel.y * flip;
        ev->wheel_x = e.wheel.x * flip;
        sdl_to_screen(s, e.wheel.mouseX, e.wheel.mouseY, &ev->x, &ev->y);
        ev->shift = (mod & KMOD_SHIFT) != 0;
        return ev->wheel_x != 0 || ev->wheel_y != 0;
    }
    case SDL_KEYDOWN: {
        SDL_Keycode sym = e.key.keysym.sym;
        if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT))) {
            sdl_toggle_fullscreen(&s->base);
            return 0;
        }
        ev->kind = PE_KEY;
        ev->ctrl = (mod & KMOD_CTRL) != 0;
        ev->shift = (mod & KMOD_SHIFT) != 0;
        if (ev->ctrl && sym >= SDLK_a && sym <= SDLK_z) {
            ev->key = 'a' + int(sym - SDLK_a);
            return 1;
        }
        ev->key = sdl_key_code(sym);
        return ev->key != 0;
    }
    case SDL_TEXTINPUT:
        if (mod & KMOD_CTRL)
            return 0;
        ev->kind = PE_KEY;
        ev->key = sdl_first_char(e.text.text);
        return ev->key != 0;
    default: return 0;
    }
}

// Where the pointer is now, after the window moved under it: off the window, -1, -1.
int sdl_pointer_event(SdlPlatform* s, PlatEvent* ev)
{
    if (!s->pointer_stale || s->window == nullptr)
        return 0;
    s->pointer_stale = 0;
    int gx = 0, gy = 0, wx = 0, wy = 0, ww = 0, wh = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(s->window, &wx, &wy);
    SDL_GetWindowSize(s->window, &ww, &wh);
    *ev = PlatEvent{};
    ev->kind = PE_MOUSE_MOVE;
    ev->x = -1;
    ev->y = -1;
    int x = gx - wx, y = gy - wy;
    if (x >= 0 && y >= 0 && x < ww && y < wh)
        sdl_to_screen(s, x, y, &ev->x, &ev->y);
    return 1;
}

int sdl_poll(Platform* p, PlatEvent* ev)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (sdl_translate(sdl_of(p), e, ev))
            return 1;
    }
    return sdl_pointer_event(sdl_of(p), ev);
}

int sdl_wait(Platform* p, PlatEvent* ev, int timeout)
{
    uint32_t start = SDL_GetTicks();
    if (sdl_pointer_event(sdl_of(p), ev))
        return 1;
    for (;;) {
        SDL_Event e;
        int left = timeout < 0 ? -1 : timeout - int(SDL_GetTicks() - start);
        if (timeout >= 0 && left <= 0)
            return sdl_poll(p, ev);
        int got = timeout < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, left);
        if (!got)
            continue;
        if (sdl_translate(sdl_of(p), e, ev) || sdl_pointer_event(sdl_of(p), ev))
            return 1;
    }
}

uint32_t sdl_ticks(Platform*) { return SDL_GetTicks(); }

void sdl_sleep(Platform*, int ms)
{
    if (ms > 0)
        SDL_Delay(uint32_t(ms));
}

// One sound at a time, as the game's sounds were written for: a new one cuts the last.
void sdl_sound_play(Platform* p, const char* path)
{
    SdlPlatform* s = sdl_of(p);
    if (!s->audio || path == nullptr || path[0] == 0)
        return;
    auto it = s->chunks.find(path);
    Mix_Chunk* chunk = nullptr;
    if (it != s->chunks.end()) {
        chunk = it->second;
    } else {
        chunk = s->mix.load_wav_rw(SDL_RWFromFile(path, "rb"), 1);
        if (chunk == nullptr)
            return;
        s->chunks[path] = chunk;
    }
    s->mix.halt_channel(0);
    s->mix.play_channel_timed(0, chunk, 0, -1);
}

void sdl_sound_stop_all(Platform* p)
{
    SdlPlatform* s = sdl_of(p);
    if (s->audio)
        s->mix.halt_channel(-1);
}

// The error box's warning: 150 ms of 880 Hz, faded in and out so it does not click, on
// a channel of its own so that it never cuts a game sound.
void sdl_beep(Platform* p)
{
    SdlPlatform* s = sdl_of(p);
    if (!s->audio)
        return;
    if (s->beep == nullptr) {
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        if (!s->mix.query_spec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1)
            return;
        int frames = rate * 150 / 1000;
        int fade = rate / 200;
        s->beep_samples.assign(size_t(frames) * size_t(channels), 0);
        for (int i = 0; i < frames; i++) {
            double env = i < fade            ? double(i) / fade
                         : i > frames - fade ? double(frames - i) / fade
                                             : 1.0;
            double v = 0.25 * env * std::sin(2.0 * 3.14159265358979 * 880.0 * i / rate);
            for (int c = 0; c < channels; c++)
                s->beep_samples[size_t(i) * size_t(channels) + size_t(c)] = int16_t(v * 32767);
        }
        s->beep = s->mix.quick_load_raw(reinterpret_cast<Uint8*>(s->beep_samples.data()),
                                        Uint32(s->beep_samples.size() * sizeof(int16_t)));
        if (s->beep == nullptr)
            return;
    }
    s->mix.play_channel_timed(1, s->beep, 0, -1);
}

void sdl_set_icon(Platform* p, const Colour* pixels, const uint8_t* mask, int width, int height)
{
    SdlPlatform* s = sdl_of(p);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (surf == nullptr)
        return;
    for (int y = 0; y < height; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surf->pixels) +
                                                    y * surf->pitch);
        for (int x = 0; x < width; x++) {
            Colour c = pixels[y * width + x];
            uint32_t a = (mask == nullptr || mask[y * width + x]) ? 0xFF000000u : 0;
            row[x] = a | (uint32_t(colour_red(c)) << 16) | (uint32_t(colour_green(c)) << 8) |
                     uint32_t(colour_blue(c));
        }
    }
    SDL_SetWindowIcon(s->window, surf);
    SDL_FreeSurface(surf);
}

void sdl_set_title(Platform* p, const char* title) { SDL_SetWindowTitle(sdl_of(p)->window, title); }

void sdl_close(Platform* p)
{
    SdlPlatform* s = sdl_of(p);
    if (s->probe)
        sdl_probe_close(s);
    if (s->audio) {
        s->mix.halt_channel(-1);
        for (auto& kv : s->chunks)
            s->mix.free_chunk(kv.second);
        if (s->beep != nullptr)
            s->mix.free_chunk(s->beep);
        s->mix.close_audio();
        mixer_close(&s->mix);
    }
    SDL_FreeSurface(s->frame);
    if (s->texture != nullptr)
        SDL_DestroyTexture(s->texture);
    if (s->renderer != nullptr)
        SDL_DestroyRenderer(s->renderer);
    SDL_DestroyWindow(s->window);
    // SDL_Quit also lets go of the session bus and the drivers SDL brought in.
    SDL_Quit();
    delete s;
}

[[noreturn]] void sdl_no_display(const char* why)
{
    const char* me = app_program_name();
    std::fprintf(stderr,
                 "%s: cannot open a window on the display: %s\n"
                 "%s: set DISPLAY to a running X server, or play with --headless\n",
                 me, why, me);
    std::exit(2);
}

void sdl_open_renderer(SdlPlatform* s, int accelerated)
{
    if (accelerated)
        s->renderer = SDL_CreateRenderer(s->window, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (s->renderer == nullptr)
        s->renderer = SDL_CreateRenderer(s->window, -1, SDL_RENDERER_SOFTWARE);
    if (s->renderer == nullptr)
        sdl_no_display(SDL_GetError());
    SDL_RenderSetLogicalSize(s->renderer, 1024, 768);
    // Colour is packed blue, green, red, alpha from the high byte down.
    s->texture = SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_BGRA8888,
                                   SDL_TEXTUREACCESS_STREAMING, 1024, 768);
    if (s->texture == nullptr)
        sdl_no_display(SDL_GetError());
    SDL_SetTextureBlendMode(s->texture, SDL_BLENDMODE_NONE);
}

// A window size shrunk, keeping its shape, until it fits the desktop.
void sdl_shrink_to_desktop(int* w, int* h)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        while ((*w > usable.w || *h > usable.h) && *w > 320) {
            *w = *w * 9 / 10;
            *h = *h * 9 / 10;
        }
    }
}

// The start size: the size asked for, or scale times the screen, shrunk to the desktop
// when it does not fit.
void sdl_start_size(int scale, int width, int height, int* w, int* h)
{
    *w = width > 0 && height > 0 ? width : 1024 * scale;
    *h = width > 0 && height > 0 ? height : 768 * scale;
    sdl_shrink_to_desktop(w, h);
}

// Scale times the rows that show: a framed window has no room for a second title bar.
void sdl_fit_start_size(SdlPlatform* s)
{
    int w = 1024 * s->start_scale;
    int h = (768 - s->top) * s->start_scale;
    s->start_scale = 0;
    sdl_shrink_to_desktop(&w, &h);
    int now_w = 0, now_h = 0;
    SDL_GetWindowSize(s->window, &now_w, &now_h);
    if (now_w == w && now_h == h)
        return;
    s->window_w = w;
    s->window_h = h;
    SDL_SetWindowSize(s->window, w, h);
}

int sdl_exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A sound server or a sound card is there; asking ALSA on a machine with neither only
// fills the terminal with its complaints.
int sdl_audio_likely()
{
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER"))
        return 1;
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (run != nullptr && (sdl_exists(std::string(run) + "/pulse/native") ||
                           sdl_exists(std::string(run) + "/pipewire-0")))
        return 1;
    DIR* d = opendir("/dev/snd");
    if (d == nullptr)
        return 0;
    int found = 0;
    while (dirent* e = readdir(d)) {
        if (std::strncmp(e->d_name, "pcmC", 4) == 0)
            found = 1;
    }
    closedir(d);
    return found;
}

}  // namespace

Rect plat_letterbox(int w, int h, int top)
{
    const int64_t rows = 768 - top;
    Rect r{0, 0, w, h};
    if (int64_t(w) * rows > int64_t(h) * 1024) {
        r.width = int(int64_t(h) * 1024 / rows);
        r.x = (w - r.width) / 2;
    } else {
        r.height = int(int64_t(w) * rows / 1024);
        r.y = (h - r.height) / 2;
    }
    return r;
}

Point plat_window_to_screen(Rect view, int x, int y, int top)
{
    return Point{int(std::floor(double(x - view.x) * 1024.0 / view.width)),
                 top + int(std::floor(double(y - view.y) * (768.0 - top) / view.height))};
}

Platform* plat_sdl_open(int scale, int fullscreen, const char* title, int width, int height)
{
    // Without a display SDL falls back to drawing nowhere; that is no window for a player.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    int chosen = asked != nullptr && asked[0] != 0;
    if (!chosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        sdl_no_display("no display is set (DISPLAY and WAYLAND_DISPLAY are empty)");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        sdl_no_display(SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!chosen && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        sdl_no_display("the display could not be reached");
    SdlPlatform* s = new SdlPlatform;
    const char* probe = std::getenv("VESTMARK_PROBE");
    s->probe = probe != nullptr && probe[0] != 0 && std::strcmp(probe, "0") != 0;
    if (s->probe && std::strcmp(probe, "first") == 0)
        s->probe = 2;
    s->base = Platform{sdl_present,        sdl_poll,
                       sdl_wait,           sdl_ticks,
                       sdl_sleep,          sdl_sound_play,
                       sdl_sound_stop_all, sdl_set_icon,
                       sdl_set_title,      sdl_close,
                       sdl_beep,           sdl_window_state,
                       sdl_set_caption,    sdl_toggle_fullscreen};
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The window surface as the window system's own image, not a texture of a renderer.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    int w = 0;
    int h = 0;
    sdl_start_size(scale < 1 ? 1 : scale, width, height, &w, &h);
    s->window_w = w;
    s->window_h = h;
    s->start_scale = width > 0 && height > 0 ? 0 : scale < 1 ? 1 : scale;
    // Hidden until it is known who makes it full screen.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    s->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 flags);
    if (s->window == nullptr)
        sdl_no_display(SDL_GetError());
    s->managed = sdlwm_managed(s->window);
    if (fullscreen)
        sdl_set_fullscreen(s, 1);
    SDL_ShowWindow(s->window);
    sdl_update_frame(s);
    // The window surface unless VESTMARK_RENDERER=accelerated asks for the graphics
    // hardware: on a machine whose OpenGL is drawn in software the renderer costs a
    // hundred milliseconds and ninety megabytes for no gain on one scaled picture.
    const char* renderer = std::getenv("VESTMARK_RENDERER");
    if ((renderer == nullptr || std::strcmp(renderer, "accelerated") != 0) &&
        SDL_GetWindowSurface(s->window) == nullptr)
        renderer = "software";
    if (renderer != nullptr &&
        (std::strcmp(renderer, "accelerated") == 0 || std::strcmp(renderer, "software") == 0))
        sdl_open_renderer(s, std::strcmp(renderer, "accelerated") == 0);
    // The toolkit draws its own pointer on the screen.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();

    if (!sdl_audio_likely()) {
        std::fprintf(stderr, "%s: no audio device found; playing without sound\n",
                     app_program_name());
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "%s: no audio device (%s); playing without sound\n",
                     app_program_name(), SDL_GetError());
    } else if (!mixer_open(&s->mix)) {
        std::fprintf(stderr, "%s: the sound library cannot be opened (%s); playing without sound\n",
                     app_program_name(), SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else if (s->mix.open_audio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "%s: no audio device (%s); playing without sound\n",
                     app_program_name(), SDL_GetError());
        mixer_close(&s->mix);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        s->audio = 1;
        s->mix.allocate_channels(4);
    }
    return &s->base;
}

int plat_sdl_double_click_ms()
{
    // The desktop's setting reaches SDL through its hint; SDL's own default otherwise.
    const char* hint = SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME);
    const int ms = hint ? std::atoi(hint) : 0;
    return ms > 0 ? ms : PLAT_DOUBLE_CLICK_MS;
}

int plat_sdl_space_held()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return 0;
    int n = 0;
    const Uint8* keys = SDL_GetKeyboardState(&n);
    return keys && SDL_SCANCODE_SPACE < n && keys[SDL_SCANCODE_SPACE] != 0;
}
