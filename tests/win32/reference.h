// What the Linux build hands the Windows test host: the same input, the parameters of every factory
// program, the Linux renders, and the editor's picture after the same mouse actions. Raw files, native
// byte order (both sides are little-endian), read and written by these helpers.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zk_ref {
inline constexpr int rate = 44100;
inline constexpr int block = 512;
inline constexpr size_t frames = 2 * 44100;  // the first two seconds of the demo riff
inline constexpr int programs = 15;
inline constexpr int parameters = 45;

// The editor actions, in window pixels: drag the first section's gain knob (record 1, at 170,180)
// upwards from its centre, then press the first section's state button (record 0, at 21,73).
inline constexpr int knobX = 186, knobY = 196, dragY = 156;
inline constexpr int buttonX = 41, buttonY = 85;
// The preset bar's "next" button (at 683,21): from program 0 it loads factory program 1.
inline constexpr int nextX = 703, nextY = 33;
inline constexpr int nextProgram = 1;

inline std::string input(const std::string& dir) { return dir + "/input.f32"; }
inline std::string params(const std::string& dir, int p) { return dir + "/params_" + std::to_string(p) + ".f32"; }
// Left and right interleaved.
inline std::string output(const std::string& dir, int p) { return dir + "/output_" + std::to_string(p) + ".f32"; }
// Program nextProgram loaded as the preset bar loads it, rendered (left and right interleaved).
inline std::string loadedOutput(const std::string& dir) { return dir + "/loaded_program.f32"; }
// The 45 parameters after the editor actions, the window's 858 x 280 pixels (ZK_Pix_A32), and the
// rectangles of the text widgets (left, top, right, bottom as int32), where the two builds' fonts differ.
inline std::string editorParams(const std::string& dir) { return dir + "/editor_params.f32"; }
inline std::string editorPixels(const std::string& dir) { return dir + "/editor_pixels.bin"; }
inline std::string textRects(const std::string& dir) { return dir + "/text_rects.i32"; }

template <class T>
bool write(const std::string& path, const std::vector<T>& v) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(v.data(), sizeof(T), v.size(), f) == v.size();
    return std::fclose(f) == 0 && ok;
}

template <class T>
bool read(const std::string& path, std::vector<T>& v) {
    v.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    T x;
    while (std::fread(&x, sizeof(T), 1, f) == 1) v.push_back(x);
    std::fclose(f);
    return true;
}
}  // namespace zk_ref
