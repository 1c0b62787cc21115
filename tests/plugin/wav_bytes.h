// Small WAV files made in code for the renderer's tests: 16-bit PCM whose header may declare more
// (or other) frames than the bytes that follow.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct wav_spec {
    int rate = 44100;
    int channels = 1;
    uint32_t declaredFrames = 4410;
    uint32_t presentFrames = 4410;
};

// Frame f of channel c holds the sample (f * channels + c) * 7 - 3000, as 16-bit PCM.
inline int16_t wav_sample(uint32_t f, int c, int channels) {
    return static_cast<int16_t>((static_cast<int32_t>(f) * channels + c) * 7 % 6000 - 3000);
}

inline std::string wav_bytes(const wav_spec& s) {
    std::string b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint32_t v) { for (int i = 0; i < 2; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF); };
    const uint32_t align = static_cast<uint32_t>(2 * s.channels), data = s.declaredFrames * align;
    b += "RIFF";
    u32(36 + data);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint32_t>(s.channels));
    u32(static_cast<uint32_t>(s.rate));
    u32(static_cast<uint32_t>(s.rate) * align);
    u16(align);
    u16(16);
    b += "data";
    u32(data);
    for (uint32_t f = 0; f < s.presentFrames; ++f)
        for (int c = 0; c < s.channels; ++c) u16(static_cast<uint16_t>(wav_sample(f, c, s.channels)));
    return b;
}
