// Builds small .bmp files for the tests of the reader and of the icon list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TBMP_Spec {
  int iWidth = 2;
  int iHeight = 2;     // negative: top-down
  int iBits = 24;      // 1, 4, 8, 24 or 32
  int iHeader_Size = 40;  // 12 (core), 40, 108, 124
  uint32_t iCompression = 0;
  std::vector<uint32_t> vPalette;  // 0xRRGGBB
  std::vector<uint32_t> vMasks;    // red, green, blue masks for bit fields
  uint32_t iPixels_Per_Metre = 2835;  // 0: no resolution, the reader's default
  // The stored value of each pixel: a palette index, or 0xRRGGBB (or a raw
  // pixel with bit fields); x and y from the top left.
  std::function<uint32_t(int, int)> Pixel = [](int, int) { return 0u; };
};

inline void Put_U16(std::string& B, uint32_t V) {
  B += static_cast<char>(V & 0xFF);
  B += static_cast<char>((V >> 8) & 0xFF);
}
inline void Put_U32(std::string& B, uint32_t V) {
  Put_U16(B, V & 0xFFFF);
  Put_U16(B, V >> 16);
}

inline std::string Make_BMP(const TBMP_Spec& S) {
  const bool bCore = S.iHeader_Size == 12;
  const int iHeight = S.iHeight < 0 ? -S.iHeight : S.iHeight;
  std::string sHeader;
  Put_U32(sHeader, static_cast<uint32_t>(S.iHeader_Size));
  if (bCore) {
    Put_U16(sHeader, static_cast<uint32_t>(S.iWidth));
    Put_U16(sHeader, static_cast<uint32_t>(S.iHeight));
    Put_U16(sHeader, 1);
    Put_U16(sHeader, static_cast<uint32_t>(S.iBits));
  } else {
    Put_U32(sHeader, static_cast<uint32_t>(S.iWidth));
    Put_U32(sHeader, static_cast<uint32_t>(S.iHeight));
    Put_U16(sHeader, 1);
    Put_U16(sHeader, static_cast<uint32_t>(S.iBits));
    Put_U32(sHeader, S.iCompression);
    Put_U32(sHeader, 0);  // image size
    Put_U32(sHeader, S.iPixels_Per_Metre);
    Put_U32(sHeader, S.iPixels_Per_Metre);
    Put_U32(sHeader, static_cast<uint32_t>(S.vPalette.size()));
    Put_U32(sHeader, 0);
    if (S.iHeader_Size > 40) {
      for (size_t i = 0; i < 3; ++i) Put_U32(sHeader, i < S.vMasks.size() ? S.vMasks[i] : 0);
      sHeader.resize(static_cast<size_t>(S.iHeader_Size), '\0');
    }
  }
  std::string sExtra;
  if (S.iHeader_Size == 40)
    for (uint32_t iMask : S.vMasks) Put_U32(sExtra, iMask);
  for (uint32_t iColor : S.vPalette) {
    sExtra += static_cast<char>(iColor & 0xFF);
    sExtra += static_cast<char>((iColor >> 8) & 0xFF);
    sExtra += static_cast<char>((iColor >> 16) & 0xFF);
    if (!bCore) sExtra += '\0';
  }
  std::string sPixels;
  const size_t iStride = static_cast<size_t>((S.iWidth * S.iBits + 31) / 32 * 4);
  for (int iRow = 0; iRow < iHeight; ++iRow) {
    const int y = S.iHeight < 0 ? iRow : iHeight - 1 - iRow;
    std::string sRow(iStride, '\0');
    for (int x = 0; x < S.iWidth; ++x) {
      const uint32_t v = S.Pixel(x, y);
      if (S.iBits <= 8) {
        const int iBit = x * S.iBits;
        sRow[static_cast<size_t>(iBit / 8)] |= static_cast<char>(v << (8 - S.iBits - iBit % 8));
      } else {
        for (int k = 0; k < S.iBits / 8; ++k)
          sRow[static_cast<size_t>(x * (S.iBits / 8) + k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
      }
    }
    sPixels += sRow;
  }
  std::string sFile = "BM";
  const uint32_t iOffset = static_cast<uint32_t>(14 + sHeader.size() + sExtra.size());
  Put_U32(sFile, static_cast<uint32_t>(iOffset + sPixels.size()));
  Put_U32(sFile, 0);
  Put_U32(sFile, iOffset);
  return sFile + sHeader + sExtra + sPixels;
}

// A solid square of one colour (0xRRGGBB), 24 bits.
inline std::string Make_Solid_BMP(int ASize, uint32_t AColor) {
  TBMP_Spec S;
  S.iWidth = ASize;
  S.iHeight = ASize;
  S.Pixel = [AColor](int, int) { return AColor; };
  return Make_BMP(S);
}
