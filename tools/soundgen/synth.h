// Small synthesis kit for the game's sounds: a sample buffer, noise, filters and
// envelopes, and the WAV writer (PCM 16-bit mono).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SND_RATE = 22050;

using Wave = std::vector<double>;

struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed | 1) {}
    double white()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xffffff) / double(0x800000) - 1.0;
    }
    double range(double a, double b) { return a + (b - a) * (white() * 0.5 + 0.5); }
};

// One-pole low-pass and high-pass filters and a two-pole resonator (band-pass).
struct LowPass {
    double a, y = 0;
    explicit LowPass(double hz);
    double operator()(double x) { return y += a * (x - y); }
};
struct HighPass {
    LowPass lp;
    explicit HighPass(double hz) : lp(hz) {}
    double operator()(double x) { return x - lp(x); }
};
struct Resonator {
    double b1, b2, g, y1 = 0, y2 = 0;
    Resonator(double hz, double bandwidth_hz);
    double operator()(double x)
    {
        double y = g * x + b1 * y1 - b2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Wave silence(double seconds);
// Adds src into dst from the given time, scaled.
void mix_in(Wave& dst, const Wave& src, double at_seconds, double gain);
// Fades the first and last seconds linearly to avoid clicks.
void fade(Wave& w, double in_s, double out_s);
// Scales the whole wave so its peak is the given fraction of full scale.
void normalise(Wave& w, double peak);
// Writes PCM 16-bit mono at SND_RATE; empty string on success, else the reason.
std::string wav_write(const std::string& path, const Wave& w);
