// The floor of the start-up probe: a bare SDL2 program that opens a 1024 x 768 window,
// paints one frame through the window surface and idles as the game does, printing the
// same probe lines as the game so that both are timed alike.
#include <SDL.h>

#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

double bare_clock_ms(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// A picture that is not one colour, so that the whole frame is really written; red,
// green and blue from bit 16 down, as the X window surface holds them.
void bare_paint(SDL_Surface* win)
{
    SDL_LockSurface(win);
    for (int y = 0; y < win->h; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(win->pixels) +
                                                    size_t(y) * size_t(win->pitch));
        for (int x = 0; x < win->w; x++)
            row[x] = (uint32_t(x & 0xFF) << 16) | (uint32_t(y & 0xFF) << 8) |
                     uint32_t((x ^ y) & 0xFF);
    }
    SDL_UnlockSurface(win);
}

}  // namespace

int main(int argc, char** argv)
{
    // How long to idle after the first frame, in milliseconds (the probe's wait).
    const int idle_ms = argc > 1 ? std::atoi(argv[1]) : 3000;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1024, 768, SDL_WINDOW_RESIZABLE);
    SDL_Surface* win = window ? SDL_GetWindowSurface(window) : nullptr;
    if (win == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    bare_paint(win);
    SDL_UpdateWindowSurface(window);
    std::fprintf(stderr, "bare_window: probe: first present %.3f after %.1f ms of processor time\n",
                 bare_clock_ms(CLOCK_REALTIME) / 1000.0, bare_clock_ms(CLOCK_PROCESS_CPUTIME_ID));
    const double end = bare_clock_ms(CLOCK_MONOTONIC) + idle_ms;
    while (bare_clock_ms(CLOCK_MONOTONIC) < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_Delay(10);
    }
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    std::fprintf(stderr, "bare_window: probe: presents 1 median 0.000 ms; peak resident %.1f MiB\n",
                 double(ru.ru_maxrss) / 1024.0);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
