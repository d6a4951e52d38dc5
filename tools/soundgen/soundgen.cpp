// soundgen OUTDIR: synthesises the game's ten sounds as WAV files in OUTDIR: tracked
// vehicles and foot soldiers on the move, vehicle and rifle fire (two of each, so that
// repeated orders do not sound the same), the charge call and the death cry.
#include <cmath>
#include <cstdio>
#include <string>

#include "synth.h"

namespace {

// ---- Movement ------------------------------------------------------------------------

// Diesel rumble with the clatter of track links; rpm rises a little as the tank pulls away.
Wave tracked(double secs, double f0, double clank_period, double rise, uint32_t seed)
{
    Wave w = silence(secs);
    Noise n(seed);
    LowPass body(220), rumble(90);
    double ph = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = double(i) / SND_RATE;
        double f = f0 * (1 + rise * t / secs) * (1 + 0.02 * std::sin(2 * M_PI * 3.1 * t));
        ph += f / SND_RATE;
        double saw = 2 * (ph - std::floor(ph)) - 1;
        double firing = 0.6 + 0.4 * std::sin(2 * M_PI * f * 0.5 * t);
        w[i] = body(saw * firing) * 0.9 + rumble(n.white()) * 0.9;
    }
    for (double at = 0.03; at < secs; at += clank_period * n.range(0.85, 1.15)) {
        Wave c = silence(0.05);
        Resonator ring(n.range(700, 1300), 180);
        HighPass hp(400);
        for (size_t i = 0; i < c.size(); i++) {
            double e = std::exp(-double(i) / (0.008 * SND_RATE));
            c[i] = ring(hp(n.white()) * e) * 6;
        }
        mix_in(w, c, at, n.range(0.15, 0.3));
    }
    fade(w, 0.12, 0.25);
    normalise(w, 0.8);
    return w;
}

// Boots on the road, a little apart for each man, with gear rattling.
Wave footsteps(double secs, double pace, double soft, uint32_t seed)
{
    Wave w = silence(secs);
    Noise n(seed);
    for (int man = 0; man < 3; man++) {
        double lag = man * pace * 0.23;
        for (double at = 0.02 + lag; at < secs - 0.08; at += pace * n.range(0.95, 1.05)) {
            Wave s = silence(0.09);
            LowPass thud(160 + soft * 200);
            HighPass crunch(1800 - soft * 900);
            for (size_t i = 0; i < s.size(); i++) {
                double t = double(i) / SND_RATE;
                double e1 = std::exp(-t / 0.018), e2 = std::exp(-t / (0.012 + soft * 0.02));
                s[i] = thud(n.white()) * e1 * 2.5 + crunch(n.white()) * e2 * (0.35 + soft * 0.2);
            }
            mix_in(w, s, at, n.range(0.7, 1.0));
            if (n.white() > 0.3) {
                Wave j = silence(0.04);
                double f = n.range(2600, 4200);
                for (size_t i = 0; i < j.size(); i++)
                    j[i] = std::sin(2 * M_PI * f * i / SND_RATE) *
                           std::exp(-double(i) / (0.006 * SND_RATE));
                mix_in(w, j, at + 0.01, 0.08);
            }
        }
    }
    fade(w, 0.01, 0.1);
    normalise(w, 0.75);
    return w;
}

// ---- Fire --------------------------------------------------------------------------

// The main gun: a crack, a falling thump and the rolling report; the second variant
// echoes back from the hills.
Wave cannon(double secs, double f_hi, double f_lo, double echo, uint32_t seed)
{
    Wave w = silence(secs);
    Noise n(seed);
    LowPass roll(300), roll2(120);
    double ph = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = double(i) / SND_RATE;
        double f = f_lo + (f_hi - f_lo) * std::exp(-t / 0.05);
        ph += f / SND_RATE;
        double thump = std::sin(2 * M_PI * ph) * std::exp(-t / 0.16);
        double crack = n.white() * std::exp(-t / 0.006);
        double report = roll2(roll(n.white())) * 6 * std::exp(-t / 0.35);
        w[i] = thump * 0.9 + crack * 0.7 + report;
    }
    if (echo > 0) {
        Wave e = w;
        LowPass dull(500);
        for (double& v : e)
            v = dull(v);
        mix_in(w, e, 0.32, echo);
        mix_in(w, e, 0.61, echo * 0.4);
    }
    fade(w, 0.0, 0.3);
    normalise(w, 0.85);
    return w;
}

Wave rifle_shot(Noise& n, double brightness)
{
    Wave s = silence(0.16);
    Resonator crack(n.range(1400, 2200) * brightness, 900);
    LowPass tail(700);
    for (size_t i = 0; i < s.size(); i++) {
        double t = double(i) / SND_RATE;
        double x = n.white();
        s[i] = x * std::exp(-t / 0.004) * 0.8 + crack(x) * std::exp(-t / 0.012) * 3 +
               tail(x) * std::exp(-t / 0.05) * 1.2;
    }
    return s;
}

// A ragged rifle volley; the second variant is a machine-gun burst.
Wave rifles(double secs, bool burst, uint32_t seed)
{
    Wave w = silence(secs);
    Noise n(seed);
    if (burst) {
        for (int i = 0; i < 9; i++)
            mix_in(w, rifle_shot(n, 0.8), 0.02 + i * 0.072 + n.range(0, 0.006), n.range(0.8, 1));
    } else {
        for (int i = 0; i < 6; i++)
            mix_in(w, rifle_shot(n, 1.1), 0.02 + n.range(0, 0.55), n.range(0.5, 1));
    }
    fade(w, 0.0, 0.2);
    normalise(w, 0.85);
    return w;
}

// ---- The charge and the cry -----------------------------------------------------------

// The bugle's charge: G C E G, E G, played on the bugle's natural notes.
Wave charge()
{
    struct Note {
        double hz, len;
    } notes[] = {{392, 0.14}, {523.3, 0.14}, {659.3, 0.14}, {784, 0.36}, {659.3, 0.14}, {784, 0.7}};
    Wave w = silence(1.85);
    double at = 0.02;
    for (const Note& nt : notes) {
        Wave s = silence(nt.len + 0.04);
        LowPass soften(3500);
        for (size_t i = 0; i < s.size(); i++) {
            double t = double(i) / SND_RATE;
            double env = std::min(1.0, t / 0.02) * std::min(1.0, (nt.len + 0.04 - t) / 0.05);
            double vib = 1 + 0.006 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t / 0.2);
            double v = 0;
            static const double amp[6] = {1, 0.7, 0.5, 0.32, 0.2, 0.1};
            for (int h = 0; h < 6; h++)
                v += amp[h] * std::sin(2 * M_PI * nt.hz * vib * (h + 1) * t);
            s[i] = soften(v) * env;
        }
        mix_in(w, s, at, 1);
        at += nt.len + 0.03;
    }
    normalise(w, 0.8);
    return w;
}

// A voice crying out: a glottal buzz through the formants of "ah", its pitch breaking
// upward and then falling away.
Wave scream()
{
    const double secs = 1.1;
    Wave w = silence(secs);
    Noise n(99);
    Resonator f1(780, 120), f2(1180, 140), f3(2700, 220);
    double ph = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = double(i) / SND_RATE;
        double pitch = t < 0.18 ? 330 + 330 * t / 0.18 : 660 * std::exp(-(t - 0.18) * 1.3);
        pitch *= 1 + 0.03 * std::sin(2 * M_PI * 7 * t) + 0.01 * n.white();
        ph += pitch / SND_RATE;
        double buzz = 2 * (ph - std::floor(ph)) - 1 + 0.25 * n.white();
        double env = std::min(1.0, t / 0.04) * std::min(1.0, (secs - t) / 0.35);
        w[i] = (f1(buzz) * 1.0 + f2(buzz) * 0.7 + f3(buzz) * 0.35) * env;
    }
    normalise(w, 0.8);
    return w;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];
    struct Item {
        const char* name;
        Wave w;
    } items[] = {
        {"tkmove1.wav", tracked(1.6, 36, 0.085, 0.25, 11)},
        {"tkmove2.wav", tracked(1.4, 47, 0.068, 0.1, 12)},
        {"infmove1.wav", footsteps(1.3, 0.32, 0.0, 21)},
        {"infmove2.wav", footsteps(1.1, 0.25, 1.0, 22)},
        {"tkfire1.wav", cannon(1.3, 140, 48, 0, 31)},
        {"tkfire2.wav", cannon(1.7, 110, 38, 0.4, 32)},
        {"inffire1.wav", rifles(0.8, false, 41)},
        {"inffire2.wav", rifles(0.85, true, 42)},
        {"charge.wav", charge()},
        {"scrm.wav", scream()},
    };
    for (const Item& it : items) {
        std::string why = wav_write(out + "/" + it.name, it.w);
        if (!why.empty()) {
            std::fprintf(stderr, "soundgen: %s\n", why.c_str());
            return 1;
        }
    }
    return 0;
}
