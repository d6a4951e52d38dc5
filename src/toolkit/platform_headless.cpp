// The headless platform: no window, no audio, and a virtual clock that sleeping and
// waiting advance at once, so scripted runs and autoplay take no real time.
#include "toolkit/platform.h"

#include <csignal>

namespace {

// SIGTERM asks the program to end as closing its window would; the SDL platform has this
// from SDL itself.
volatile std::sig_atomic_t hl_term = 0;

void hl_on_term(int) { hl_term = 1; }

struct HeadlessPlatform {
    Platform base;
    uint32_t now = 0;
};

HeadlessPlatform* hl_of(Platform* p) { return reinterpret_cast<HeadlessPlatform*>(p); }

void hl_present(Platform*, const Colour*, int, int, int, int) {}
int hl_poll(Platform*, PlatEvent* ev)
{
    if (!hl_term)
        return 0;
    hl_term = 0;
    ev->kind = PE_QUIT;
    return 1;
}

// Nothing ever arrives from outside: a wait just lets its time pass.
int hl_wait(Platform* p, PlatEvent*, int timeout)
{
    if (timeout > 0)
        hl_of(p)->now += uint32_t(timeout);
    return 0;
}

uint32_t hl_ticks(Platform* p) { return hl_of(p)->now; }

void hl_sleep(Platform* p, int ms)
{
    if (ms > 0)
        hl_of(p)->now += uint32_t(ms);
}

void hl_sound_play(Platform*, const char*) {}
void hl_sound_stop_all(Platform*) {}
void hl_set_icon(Platform*, const Colour*, const uint8_t*, int, int) {}
void hl_set_title(Platform*, const char*) {}
void hl_close(Platform* p) { delete hl_of(p); }
void hl_beep(Platform*) {}

}  // namespace

Platform* plat_headless_open()
{
    HeadlessPlatform* h = new HeadlessPlatform;
    std::signal(SIGTERM, hl_on_term);
    h->base = Platform{hl_present,    hl_poll,           hl_wait,     hl_ticks,     hl_sleep,
                       hl_sound_play, hl_sound_stop_all, hl_set_icon, hl_set_title, hl_close,
                       hl_beep,       nullptr,           nullptr,     nullptr};
    return &h->base;
}
