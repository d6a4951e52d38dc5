// The ten sounds parse as PCM 16-bit mono WAV at 22050 Hz, last 0.2 to 2 seconds, hold
// sound without clipping, and differ from one another.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads the WAV files from the run directory with a small RIFF parser and judges the samples
// themselves. parse() fills a Wav from the fmt and data chunks, using le() for the numbers; one
// test checks header values, length and loudness, the other compares the samples of every pair.
// SOUNDS drives both tests, so a file is covered once it is listed here.
const char* const SOUNDS[] = {"tkmove1.wav", "tkmove2.wav", "infmove1.wav", "infmove2.wav",
                              "tkfire1.wav", "tkfire2.wav", "inffire1.wav", "inffire2.wav",
                              "charge.wav",  "scrm.wav"};

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Goes from the last byte to the first, because RIFF stores the low byte first: hex bytes 22 56 00
// 00 become 0x5622, or 22050. At most four bytes fit the result.
uint32_t le(const unsigned char* p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--)
        v = (v << 8) | p[i];
    return v;
}

// Walks the RIFF chunks; returns false on anything malformed.
bool parse(const std::string& path, Wav& w)
{
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)),
                                 std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
        std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF size leaves out its own tag and size field, hence the 8; bytes after the declared
    // end are rejected.
    if (le(d.data() + 4, 4) + 8 != d.size())
        return false;
    bool fmt = false, data = false;
    for (size_t p = 12; p + 8 <= d.size();) {
        uint32_t len = le(d.data() + p + 4, 4);
        if (p + 8 + len > d.size())
            return false;
        const unsigned char* c = d.data() + p + 8;
        // The bits are read at offsets 14 and 15, so a shorter chunk is passed over and fmt stays
        // false, which fails the parse.
        if (std::memcmp(d.data() + p, "fmt ", 4) == 0 && len >= 16) {
            w.format = int(le(c, 2));
            w.channels = int(le(c + 2, 2));
            w.rate = int(le(c + 4, 4));
            w.bits = int(le(c + 14, 2));
            fmt = true;
        } else if (std::memcmp(d.data() + p, "data", 4) == 0) {
            w.samples.resize(len / 2);
            for (size_t i = 0; i < w.samples.size(); i++)
                w.samples[i] = int16_t(le(c + 2 * i, 2));
            data = true;
        }
        // Chunks are padded to an even length: one of 5 bytes advances p by 8 + 5 + 1 = 14.
        p += 8 + len + (len & 1);
    }
    return fmt && data;
}

TEST(Sounds, EachParsesAndHoldsUnclippedSound)
{
    for (const char* n : SOUNDS) {
        SCOPED_TRACE(n);
        Wav w;
        ASSERT_TRUE(parse(std::string(VM_RUN_DIR) + "/" + n, w));
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 22050);
        EXPECT_EQ(w.bits, 16);
        double secs = double(w.samples.size()) / 22050;
        EXPECT_GE(secs, 0.2);
        EXPECT_LE(secs, 2.0);
        double sum = 0;
        int peak = 0;
        for (int16_t s : w.samples) {
            sum += double(s) * s;
            peak = std::max(peak, std::abs(int(s)));
        }
        EXPECT_GT(std::sqrt(sum / w.samples.size()), 1000.0) << "too quiet";
        EXPECT_LT(peak, 32000) << "clipped";
    }
}

TEST(Sounds, NoTwoAreAlike)
{
    std::vector<Wav> all(std::size(SOUNDS));
    for (size_t i = 0; i < all.size(); i++)
        ASSERT_TRUE(parse(std::string(VM_RUN_DIR) + "/" + SOUNDS[i], all[i]));
    for (size_t i = 0; i < all.size(); i++)
        for (size_t j = i + 1; j < all.size(); j++) {
            const auto &a = all[i].samples, &b = all[j].samples;
            size_t n = std::min(a.size(), b.size());
            double ab = 0, aa = 0, bb = 0;
            for (size_t k = 0; k < n; k++) {
                ab += double(a[k]) * b[k];
                aa += double(a[k]) * a[k];
                bb += double(b[k]) * b[k];
            }
            // This is the normalised correlation over the shared length. Volume and sign drop out:
            // a copy at minus double strength gives 2aa / sqrt(aa * 4aa) = 1 and fails.
            EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb), 0.9) << SOUNDS[i] << " and " << SOUNDS[j];
        }
}

}  // namespace
