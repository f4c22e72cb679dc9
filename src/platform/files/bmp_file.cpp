#include "platform/files/bmp_file.h"

#include <cstdint>
#include <vector>

#include "platform/files/text_file.h"

namespace {
constexpr int64_t cMax_Side = 16384;

uint32_t U16(const std::string& B, size_t APos) {
  return static_cast<uint8_t>(B[APos]) | static_cast<uint32_t>(static_cast<uint8_t>(B[APos + 1])) << 8;
}
uint32_t U32(const std::string& B, size_t APos) { return U16(B, APos) | U16(B, APos + 2) << 16; }

bool Fail(std::string* AError, const char* AReason) {
  if (AError) *AError = AReason;
  return false;
}

// One colour channel of a bit-field mask: where it sits and how wide it is.
struct TChannel {
  uint32_t iMask = 0;
  int iShift = 0;
  int iBits = 0;
};

bool Make_Channel(uint32_t AMask, TChannel& AChannel) {
  AChannel = TChannel{AMask, 0, 0};
  if (AMask == 0) return true;
  while (((AMask >> AChannel.iShift) & 1u) == 0) ++AChannel.iShift;
  uint32_t iRest = AMask >> AChannel.iShift;
  while (iRest & 1u) {
    ++AChannel.iBits;
    iRest >>= 1;
  }
  return iRest == 0;  // the mask's bits must be contiguous
}

uint32_t Channel_Value(uint32_t APixel, const TChannel& AChannel) {
  if (AChannel.iBits == 0) return 0;
  const uint32_t iValue = (APixel & AChannel.iMask) >> AChannel.iShift;
  const uint32_t iMax = AChannel.iBits >= 32 ? 0xFFFFFFFFu : (1u << AChannel.iBits) - 1;
  return static_cast<uint32_t>((static_cast<uint64_t>(iValue) * 255 + iMax / 2) / iMax);
}
}  // namespace

bool Read_BMP(const std::string& ABytes, TBitmap& ABitmap, std::string* AError) {
  const std::string& B = ABytes;
  const int64_t iSize = static_cast<int64_t>(B.size());
  if (iSize < 18 || B[0] != 'B' || B[1] != 'M') return Fail(AError, "not a bitmap file");
  const int64_t iData_Offset = U32(B, 10);
  const int64_t iHeader_Size = U32(B, 14);
  const bool bCore = iHeader_Size == 12;
  if (!bCore && iHeader_Size < 40) return Fail(AError, "unknown bitmap header");
  if (14 + iHeader_Size > iSize) return Fail(AError, "truncated header");

  int64_t iWidth, iHeight;
  uint32_t iBits, iCompression = 0, iColors_Used = 0;
  if (bCore) {
    iWidth = U16(B, 18);
    iHeight = U16(B, 20);
    iBits = U16(B, 24);
  } else {
    iWidth = static_cast<int32_t>(U32(B, 18));
    iHeight = static_cast<int32_t>(U32(B, 22));
    iBits = U16(B, 28);
    iCompression = U32(B, 30);
    iColors_Used = U32(B, 46);
  }
  const bool bTop_Down = iHeight < 0;
  if (bTop_Down) iHeight = -iHeight;
  if (iWidth <= 0 || iHeight <= 0 || iWidth > cMax_Side || iHeight > cMax_Side)
    return Fail(AError, "picture size out of range");

  const bool bPaletted = iBits == 1 || iBits == 4 || iBits == 8;
  const bool bBit_Fields = iCompression == 3 && iBits == 32;
  if (!(bPaletted || iBits == 24 || iBits == 32)) return Fail(AError, "unsupported bit count");
  if (!(iCompression == 0 || bBit_Fields)) return Fail(AError, "compressed bitmaps are not read");

  // What follows the header: the masks (info header with bit fields), then the palette.
  int64_t iAfter_Header = 14 + iHeader_Size;
  TChannel Red{0x00FF0000u, 16, 8}, Green{0x0000FF00u, 8, 8}, Blue{0x000000FFu, 0, 8};
  if (bBit_Fields) {
    const int64_t iMasks = iHeader_Size >= 52 ? 14 + 40 : iAfter_Header;
    if (iMasks + 12 > iSize) return Fail(AError, "truncated colour masks");
    if (!Make_Channel(U32(B, iMasks), Red) || !Make_Channel(U32(B, iMasks + 4), Green) ||
        !Make_Channel(U32(B, iMasks + 8), Blue))
      return Fail(AError, "colour masks are not contiguous");
    if (iHeader_Size == 40) iAfter_Header += 12;
  }
  std::vector<uint32_t> vPalette;
  if (bPaletted) {
    const uint32_t iMax_Colors = 1u << iBits;
    const uint32_t iColors = iColors_Used == 0 || iColors_Used > iMax_Colors ? iMax_Colors : iColors_Used;
    const int64_t iEntry = bCore ? 3 : 4;
    if (iAfter_Header + iColors * iEntry > iSize) return Fail(AError, "truncated palette");
    for (uint32_t i = 0; i < iColors; ++i) {
      const size_t p = static_cast<size_t>(iAfter_Header + i * iEntry);
      vPalette.push_back(0xFF000000u | static_cast<uint32_t>(static_cast<uint8_t>(B[p + 2])) << 16 |
                         static_cast<uint32_t>(static_cast<uint8_t>(B[p + 1])) << 8 | static_cast<uint8_t>(B[p]));
    }
  }

  const int64_t iRow_Bytes = (iWidth * iBits + 7) / 8;
  const int64_t iStride = (iWidth * iBits + 31) / 32 * 4;
  // The last row may lack its padding; every pixel must be in the file.
  if (iData_Offset < 14 + iHeader_Size || iData_Offset + iStride * (iHeight - 1) + iRow_Bytes > iSize)
    return Fail(AError, "truncated pixel data");

  TBitmap Result(static_cast<int>(iWidth), static_cast<int>(iHeight));
  for (int64_t iRow = 0; iRow < iHeight; ++iRow) {
    const int64_t iY = bTop_Down ? iRow : iHeight - 1 - iRow;
    const size_t iStart = static_cast<size_t>(iData_Offset + iRow * iStride);
    for (int64_t x = 0; x < iWidth; ++x) {
      uint32_t iColor;
      if (bPaletted) {
        const int64_t iBit = x * iBits;
        const uint8_t iByte = static_cast<uint8_t>(B[iStart + static_cast<size_t>(iBit / 8)]);
        const uint32_t iIndex = (iByte >> (8 - iBits - iBit % 8)) & ((1u << iBits) - 1);
        iColor = iIndex < vPalette.size() ? vPalette[iIndex] : 0xFF000000u;
      } else {
        const size_t p = iStart + static_cast<size_t>(x * (iBits / 8));
        if (bBit_Fields) {
          const uint32_t iPixel = U32(B, p);
          iColor = 0xFF000000u | Channel_Value(iPixel, Red) << 16 | Channel_Value(iPixel, Green) << 8 |
                   Channel_Value(iPixel, Blue);
        } else {
          iColor = 0xFF000000u | static_cast<uint32_t>(static_cast<uint8_t>(B[p + 2])) << 16 |
                   static_cast<uint32_t>(static_cast<uint8_t>(B[p + 1])) << 8 | static_cast<uint8_t>(B[p]);
        }
      }
      Result.Set_Pixel(static_cast<int>(x), static_cast<int>(iY), iColor);
    }
  }
  ABitmap = std::move(Result);
  return true;
}

bool Load_BMP_File(const std::string& APath, TBitmap& ABitmap, std::string* AError) {
  std::string sBytes;
  if (!Read_File_Bytes(APath, sBytes)) return Fail(AError, "file cannot be read");
  return Read_BMP(sBytes, ABitmap, AError);
}
