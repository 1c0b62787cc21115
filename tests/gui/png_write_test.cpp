// The one PNG writer, read back by a reader of the test's own: signature, chunk CRCs, the header, and
// the stored deflate blocks holding every row (filter 0, then R G B A) with the Adler-32 at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ZK/gui/pic_base.h"
#include "platform/common/png_write.h"

namespace {

uint32_t be32(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) << 24 | static_cast<unsigned char>(s[at + 1]) << 16 |
           static_cast<unsigned char>(s[at + 2]) << 8 | static_cast<unsigned char>(s[at + 3]);
}

uint32_t crc(const std::string& s) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = c & 1 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return ~c;
}

// The image bytes of a PNG of stored blocks, or an empty string with a failure.
std::string read_png(const std::string& file, uint32_t& width, uint32_t& height) {
    EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string idat;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t n = be32(file, at);
        const std::string type = file.substr(at + 4, 4), body = file.substr(at + 4, 4 + n);
        EXPECT_EQ(be32(file, at + 8 + n), crc(body)) << type;
        if (type == "IHDR") {
            width = be32(file, at + 8);
            height = be32(file, at + 12);
            EXPECT_EQ(file.substr(at + 16, 5), std::string("\x08\x06\x00\x00\x00", 5)) << "8-bit RGBA";
        }
        if (type == "IDAT") idat += file.substr(at + 8, n);
        at += 12 + n;
    }
    std::string raw;
    size_t at = 2;  // the zlib header
    for (bool last = false; !last && at + 5 <= idat.size();) {
        last = idat[at] & 1;
        const size_t len = static_cast<unsigned char>(idat[at + 1]) | static_cast<unsigned char>(idat[at + 2]) << 8;
        raw += idat.substr(at + 5, len);
        at += 5 + len;
    }
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    EXPECT_EQ(be32(idat, at), (b << 16) | a) << "Adler-32";
    return raw;
}

TEST(PngWrite, WritesEveryPixelAsRGBA) {
    // Wide enough that the rows need more than one stored block (65535 bytes each).
    for (const auto& [w, h] : {std::pair{3, 2}, std::pair{200, 90}}) {
        ZK_Pic_Base<ZK_Pix_A32> pic;
        pic.resize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pic.at(x, y) = ZK_Pix_A32::from(0x01020304u * (x + 1) + 0x10000000u * y);
        const std::string path = testing::TempDir() + "korvessa_png_" + std::to_string(w) + ".png";
        ASSERT_TRUE(zk_write_png(pic, path.c_str()));
        std::ifstream in(path, std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in), {}};
        uint32_t width = 0, height = 0;
        const std::string raw = read_png(file, width, height);
        EXPECT_EQ(width, static_cast<uint32_t>(w));
        EXPECT_EQ(height, static_cast<uint32_t>(h));
        ASSERT_EQ(raw.size(), static_cast<size_t>(h) * (1 + 4 * w));
        for (int y = 0; y < h; ++y) {
            const unsigned char* r = reinterpret_cast<const unsigned char*>(raw.data()) + y * (1 + 4 * w);
            EXPECT_EQ(r[0], 0) << "filter";
            for (int x = 0; x < w; ++x) {
                const ZK_Pix_A32 p = pic.at(x, y);
                EXPECT_EQ((std::vector<int>{r[1 + 4 * x], r[2 + 4 * x], r[3 + 4 * x], r[4 + 4 * x]}),
                          (std::vector<int>{p.r, p.g, p.b, p.a}))
                    << x << "," << y;
            }
        }
        std::remove(path.c_str());
    }
    ZK_Pic_Base<ZK_Pix_A32> empty;
    EXPECT_FALSE(zk_write_png(empty, (testing::TempDir() + "korvessa_png_empty.png").c_str()));
    ZK_Pic_Base<ZK_Pix_A32> one;
    one.resize(1, 1);
    EXPECT_FALSE(zk_write_png(one, "/nonexistent/dir/x.png"));
}

}  // namespace
