// Writers for the two picture formats of the toolkit: "ZKIF" (one picture) and "ZKVF" (a strip of
// equally sized frames kept as shared 4x4 tiles).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace art {

std::vector<uint8_t> encode_zkif(const Canvas& picture);

// Every distinct tile is stored once, numbered in order of first use (frames in order, tile rows
// from the top, each row from the left), so the same frames always give the same bytes and every
// stored tile is used. Frames must all have the same size.
std::vector<uint8_t> encode_zkvf(const std::vector<Canvas>& frames);

void write_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace art
