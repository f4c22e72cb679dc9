/*
 * Decodes BMP bytes in three stages that share a TBMP_Header and a TBMP_Colours. Read_Header
 * checks the file and bitmap headers. Read_Colours takes the bit-field masks and palette that
 * follow them. Read_Rows checks that all pixel data is present, then builds a new bitmap through
 * Pixel_Colour. The first stage to fail stops the chain and leaves its reason, and the caller's
 * bitmap is replaced only after every stage succeeds.
 */
#include "platform/files/bmp_file.h"

#include <cstdint>
#include <vector>

#include "platform/files/text_file.h"

namespace {
// Limit on width and height alike, which also keeps both within int for the TBitmap.
constexpr int64_t cMax_Side = 16384;

// Little-endian; the caller must ensure that both bytes lie inside B.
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

// Example: mask 0x0000FF00 gives shift 8 and 8 bits. A zero mask gives a channel that always reads
// 0.
bool Make_Channel(uint32_t AMask, TChannel& AChannel) {
  AChannel = TChannel{AMask, 0, 0};
  if (AMask == 0) return true;
  while (((AMask >> AChannel.iShift) & 1u) == 0) ++AChannel.iShift;
  uint32_t iRest = AMask >> AChannel.iShift;
  while (iRest & 1u) {
    ++AChannel.iBits;
    iRest >>= 1;
  }
  // Any set bit left after the run of ones is a gap: 0x0F0F fails.
  return iRest == 0;  // the mask's bits must be contiguous
}

uint32_t Channel_Value(uint32_t APixel, const TChannel& AChannel) {
  if (AChannel.iBits == 0) return 0;
  const uint32_t iValue = (APixel & AChannel.iMask) >> AChannel.iShift;
  const uint32_t iMax = AChannel.iBits >= 32 ? 0xFFFFFFFFu : (1u << AChannel.iBits) - 1;
  // Scales to 0..255 with rounding: a 5-bit value 16 gives (16 * 255 + 15) / 31 = 132.
  return static_cast<uint32_t>((static_cast<uint64_t>(iValue) * 255 + iMax / 2) / iMax);
}

// What the file header and the bitmap header say of the picture.
struct TBMP_Header {
  int64_t iData_Offset = 0, iHeader_Size = 0;
  int64_t iWidth = 0, iHeight = 0;
  uint32_t iBits = 0, iCompression = 0, iColors_Used = 0;
  bool bCore = false;        // the core header (12 bytes), with 16-bit sizes
  bool bTop_Down = false;    // rows from the top (a negative height)
  bool bPaletted = false;    // 1, 4 or 8 bits: indexes into the palette
  bool bBit_Fields = false;  // 32 bits with colour masks
};

bool Read_Header(const std::string& B, TBMP_Header& H, std::string* AError) {
  const int64_t iSize = static_cast<int64_t>(B.size());
  // 18 bytes are the 14-byte file header plus the header-size field read next.
  if (iSize < 18 || B[0] != 'B' || B[1] != 'M') return Fail(AError, "not a bitmap file");
  H.iData_Offset = U32(B, 10);
  H.iHeader_Size = U32(B, 14);
  H.bCore = H.iHeader_Size == 12;
  if (!H.bCore && H.iHeader_Size < 40) return Fail(AError, "unknown bitmap header");
  // The whole bitmap header must be in the buffer, so every fixed offset read below lies inside
  // it.
  if (14 + H.iHeader_Size > iSize) return Fail(AError, "truncated header");

  if (H.bCore) {
    // The core header's sizes are unsigned 16-bit, so a core bitmap is always bottom-up.
    H.iWidth = U16(B, 18);
    H.iHeight = U16(B, 20);
    H.iBits = U16(B, 24);
  } else {
    H.iWidth = static_cast<int32_t>(U32(B, 18));
    H.iHeight = static_cast<int32_t>(U32(B, 22));
    H.iBits = U16(B, 28);
    H.iCompression = U32(B, 30);
    H.iColors_Used = U32(B, 46);
  }
  H.bTop_Down = H.iHeight < 0;
  if (H.bTop_Down) H.iHeight = -H.iHeight;
  if (H.iWidth <= 0 || H.iHeight <= 0 || H.iWidth > cMax_Side || H.iHeight > cMax_Side)
    return Fail(AError, "picture size out of range");

  H.bPaletted = H.iBits == 1 || H.iBits == 4 || H.iBits == 8;
  // Compression 3 (bit fields) is accepted only with 32 bits; 16-bit files fail the bit-count
  // check.
  H.bBit_Fields = H.iCompression == 3 && H.iBits == 32;
  if (!(H.bPaletted || H.iBits == 24 || H.iBits == 32)) return Fail(AError, "unsupported bit count");
  if (!(H.iCompression == 0 || H.bBit_Fields)) return Fail(AError, "compressed bitmaps are not read");
  return true;
}

// How pixels become colours: the channels of bit-field pixels, or the palette.
struct TBMP_Colours {
  // The defaults are the plain 32-bit layout, with blue in the low byte; they apply when the file
  // has no masks.
  TChannel Red{0x00FF0000u, 16, 8}, Green{0x0000FF00u, 8, 8}, Blue{0x000000FFu, 0, 8};
  std::vector<uint32_t> vPalette;
};

// What follows the header: the masks (info header with bit fields), then the palette.
bool Read_Colours(const std::string& B, const TBMP_Header& H, TBMP_Colours& C, std::string* AError) {
  const int64_t iSize = static_cast<int64_t>(B.size());
  int64_t iAfter_Header = 14 + H.iHeader_Size;
  if (H.bBit_Fields) {
    // Both layouts place the masks at offset 54: inside a larger header, or just after a 40-byte
    // one.
    const int64_t iMasks = H.iHeader_Size >= 52 ? 14 + 40 : iAfter_Header;
    if (iMasks + 12 > iSize) return Fail(AError, "truncated colour masks");
    if (!Make_Channel(U32(B, iMasks), C.Red) || !Make_Channel(U32(B, iMasks + 4), C.Green) ||
        !Make_Channel(U32(B, iMasks + 8), C.Blue))
      return Fail(AError, "colour masks are not contiguous");
    // After a 40-byte header the masks take the first 12 bytes that follow, so anything after them
    // starts later.
    if (H.iHeader_Size == 40) iAfter_Header += 12;
  }
  if (H.bPaletted) {
    const uint32_t iMax_Colors = 1u << H.iBits;
    // Example: 4 bits allow 16 entries; a stated count of 0, or one above that, means all 16.
    const uint32_t iColors = H.iColors_Used == 0 || H.iColors_Used > iMax_Colors ? iMax_Colors : H.iColors_Used;
    // Core palette entries are blue, green, red; later ones add a fourth byte, which is skipped.
    const int64_t iEntry = H.bCore ? 3 : 4;
    if (iAfter_Header + iColors * iEntry > iSize) return Fail(AError, "truncated palette");
    for (uint32_t i = 0; i < iColors; ++i) {
      const size_t p = static_cast<size_t>(iAfter_Header + i * iEntry);
      C.vPalette.push_back(0xFF000000u | static_cast<uint32_t>(static_cast<uint8_t>(B[p + 2])) << 16 |
                           static_cast<uint32_t>(static_cast<uint8_t>(B[p + 1])) << 8 | static_cast<uint8_t>(B[p]));
    }
  }
  return true;
}

// The colour of pixel x of the row that starts at AStart.
uint32_t Pixel_Colour(const std::string& B, size_t AStart, int64_t x, const TBMP_Header& H, const TBMP_Colours& C) {
  if (H.bPaletted) {
    const int64_t iBit = x * H.iBits;
    const uint8_t iByte = static_cast<uint8_t>(B[AStart + static_cast<size_t>(iBit / 8)]);
    // Pixels fill each byte from its high bits: at 4 bits, x = 3 is bit 12, so byte 1 shifted by
    // 0, its low nibble.
    const uint32_t iIndex = (iByte >> (8 - H.iBits - iBit % 8)) & ((1u << H.iBits) - 1);
    return iIndex < C.vPalette.size() ? C.vPalette[iIndex] : 0xFF000000u;
  }
  // 24 bits take 3 bytes a pixel and 32 bits take 4.
  const size_t p = AStart + static_cast<size_t>(x * (H.iBits / 8));
  if (H.bBit_Fields) {
    const uint32_t iPixel = U32(B, p);
    return 0xFF000000u | Channel_Value(iPixel, C.Red) << 16 | Channel_Value(iPixel, C.Green) << 8 |
           Channel_Value(iPixel, C.Blue);
  }
  return 0xFF000000u | static_cast<uint32_t>(static_cast<uint8_t>(B[p + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(B[p + 1])) << 8 | static_cast<uint8_t>(B[p]);
}

// The rows, each padded to four bytes, into ABitmap once every pixel is
// known to be in the file.
bool Read_Rows(const std::string& B, const TBMP_Header& H, const TBMP_Colours& C, TBitmap& ABitmap,
               std::string* AError) {
  const int64_t iRow_Bytes = (H.iWidth * H.iBits + 7) / 8;
  // Example: width 3 at 24 bits uses 9 bytes, and the stride rounds 72 bits up to 96, giving 12
  // bytes.
  const int64_t iStride = (H.iWidth * H.iBits + 31) / 32 * 4;
  // The last row may lack its padding; every pixel must be in the file.
  if (H.iData_Offset < 14 + H.iHeader_Size ||
      H.iData_Offset + iStride * (H.iHeight - 1) + iRow_Bytes > static_cast<int64_t>(B.size()))
    return Fail(AError, "truncated pixel data");

  TBitmap Result(static_cast<int>(H.iWidth), static_cast<int>(H.iHeight));
  for (int64_t iRow = 0; iRow < H.iHeight; ++iRow) {
    // Bottom-up files store the lowest picture row first.
    const int64_t iY = H.bTop_Down ? iRow : H.iHeight - 1 - iRow;
    const size_t iStart = static_cast<size_t>(H.iData_Offset + iRow * iStride);
    for (int64_t x = 0; x < H.iWidth; ++x)
      Result.Set_Pixel(static_cast<int>(x), static_cast<int>(iY), Pixel_Colour(B, iStart, x, H, C));
  }
  // Only here is the caller's bitmap replaced.
  ABitmap = std::move(Result);
  return true;
}

}  // namespace

// Each stage runs only when the one before it succeeded, and each uses what the earlier ones
// filled in.
bool Read_BMP(const std::string& ABytes, TBitmap& ABitmap, std::string* AError) {
  TBMP_Header Header;
  TBMP_Colours Colours;
  return Read_Header(ABytes, Header, AError) && Read_Colours(ABytes, Header, Colours, AError) &&
         Read_Rows(ABytes, Header, Colours, ABitmap, AError);
}

bool Load_BMP_File(const std::string& APath, TBitmap& ABitmap, std::string* AError) {
  std::string sBytes;
  // A read failure gives this fixed reason, whatever the cause.
  if (!Read_File_Bytes(APath, sBytes)) return Fail(AError, "file cannot be read");
  return Read_BMP(sBytes, ABitmap, AError);
}
