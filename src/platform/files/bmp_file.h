// Reading Windows bitmap files (.bmp) into bitmaps.
#pragma once

#include <string>

#include "platform/files/bitmap.h"

// Uncompressed bitmaps: 1, 4 and 8 bits with a palette, 24 bits, and 32 bits
// (plain or with bit-field masks), bottom-up or top-down, with the core, info
// or later headers. Pixels come out opaque (the fourth byte of 32-bit pixels
// is ignored, as the platform's bitmaps did). Compressed, truncated or
// inconsistent files, and pictures above 16384 pixels a side, are refused
// with a reason in AError; ABitmap is changed only on success. A palette index
// past the palette reads as black.
bool Read_BMP(const std::string& ABytes, TBitmap& ABitmap, std::string* AError = nullptr);
bool Load_BMP_File(const std::string& APath, TBitmap& ABitmap, std::string* AError = nullptr);
