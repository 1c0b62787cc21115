// PNG output: 8-bit RGBA rows in stored (uncompressed) deflate blocks. Larger files than a compressing
// writer's, the same pixels, and simple enough to check by eye; for tests and tools only.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/png_write.h"

namespace {
// Bitwise CRC-32, low bit first. The result is not inverted here; chunk does the final XOR.
uint32_t crc32(const unsigned char* p, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // The mask 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

void put32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length field counts the data alone, but the CRC covers the four type letters as well.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()) ^ 0xFFFFFFFFu);
}
}  // namespace

bool zk_write_png(const ZK_Pic_Base<ZK_Pix_A32>& pic, const char* path) {
    if (!pic.pixels || pic.width <= 0 || pic.height <= 0) return false;
    std::string raw;  // filter byte 0, then R G B A per pixel
    for (int32_t y = 0; y < pic.height; ++y) {
        raw.push_back(0);
        const ZK_Pix_A32* row = pic.row(y);
        for (int32_t x = 0; x < pic.width; ++x) {
            const char rgba[4] = {static_cast<char>(row[x].r), static_cast<char>(row[x].g), static_cast<char>(row[x].b),
                                  static_cast<char>(row[x].a)};
            raw.append(rgba, 4);
        }
    }
    std::string z = "\x78\x01";
    // Reducing at each byte keeps both sums below 65521, so they cannot overflow and fit the two
    // 16-bit halves stored at the end.
    uint32_t a = 1, b = 0;  // Adler-32 of the raw bytes
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes, since its length field has 16 bits. 70000 raw
    // bytes become a block of 65535 with flag 0 and one of 4465 with flag 1, the last-block mark.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        // Length, then its complement, low byte first, unlike the big-endian PNG fields.
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        if (n == 0) break;
    }
    put32(z, (b << 16) | a);
    std::string header;
    put32(header, static_cast<uint32_t>(pic.width));
    put32(header, static_cast<uint32_t>(pic.height));
    // The explicit length 5 keeps the zero bytes, which would otherwise end the string.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", "");
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so that the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}
