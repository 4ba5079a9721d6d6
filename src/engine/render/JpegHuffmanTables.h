#pragma once

#include <cstdint>
#include <vector>

// False when `encoded` is a JPEG with a Huffman table of more than 256 codes.
// stb_image 2.27 (Debian 12's) writes past its tables for such a file instead of
// refusing it, so images are checked before they reach it. Walks the segments the
// way stb_image reads them, scans included; anything else passes.
bool JpegHuffmanTablesFit(const std::vector<uint8_t>& encoded);
