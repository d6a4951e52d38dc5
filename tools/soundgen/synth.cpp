// Filters, envelopes and the WAV writer.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Turns a cutoff frequency into the share of the gap to the input that each sample closes; a
// higher cutoff brings it nearer one.
LowPass::LowPass(double hz) : a(1.0 - std::exp(-2.0 * M_PI * hz / SND_RATE)) {}

// The bandwidth sets the pole radius r: a narrower band brings r closer to one, so the ringing
// lasts longer.
Resonator::Resonator(double hz, double bw)
{
    double r = std::exp(-M_PI * bw / SND_RATE);
    b1 = 2 * r * std::cos(2 * M_PI * hz / SND_RATE);
    b2 = r * r;
    g = 1 - r;  // keeps the gain near one at the centre
}

// Part samples are dropped: 0.05 s is 1102 samples.
Wave silence(double seconds) { return Wave(size_t(seconds * SND_RATE), 0.0); }

// Whatever runs past the end of dst is cut off; a negative time counts as zero.
void mix_in(Wave& dst, const Wave& src, double at, double gain)
{
    size_t o = size_t(std::max(0.0, at) * SND_RATE);
    for (size_t i = 0; i < src.size() && o + i < dst.size(); i++)
        dst[o + i] += src[i] * gain;
}

// A zero length skips its loop, so nothing is divided by zero.
void fade(Wave& w, double in_s, double out_s)
{
    size_t n = w.size(), a = size_t(in_s * SND_RATE), b = size_t(out_s * SND_RATE);
    for (size_t i = 0; i < a && i < n; i++)
        w[i] *= double(i) / a;
    for (size_t i = 0; i < b && i < n; i++)
        w[n - 1 - i] *= double(i) / b;
}

void normalise(Wave& w, double peak)
{
    double m = 0;
    for (double v : w)
        m = std::max(m, std::fabs(v));
    // A silent wave has no peak to divide by.
    if (m <= 0)
        return;
    for (double& v : w)
        v *= peak / m;
}

// Writes the low byte first, as WAV requires, whatever the host's byte order.
static void put16(FILE* f, uint16_t v)
{
    unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
static void put32(FILE* f, uint32_t v)
{
    unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

std::string wav_write(const std::string& path, const Wave& w)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return "cannot create " + path;
    uint32_t data = uint32_t(w.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header, then the samples.
    put32(f, 36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, SND_RATE);
    put32(f, SND_RATE * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, data);
    for (double v : w) {
        // Clamping keeps loud samples from wrapping round in 16 bits.
        double s = std::clamp(v, -1.0, 1.0) * 32767.0;
        put16(f, uint16_t(int16_t(std::lround(s))));
    }
    bool ok = std::ferror(f) == 0;
    // Closes the file even after an earlier write error.
    ok = std::fclose(f) == 0 && ok;
    return ok ? "" : "cannot write " + path;
}
