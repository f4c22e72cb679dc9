/*
 * Tests Read_BMP, Load_BMP_File and TImageList against bitmaps built in memory by Make_BMP from a
 * TBMP_Spec. The layout tests check that header sizes, row orders, depths, palettes and bit-field
 * masks all read to the same opaque pixels. The refusal tests feed truncated, inconsistent and
 * randomly damaged bytes, expecting false and an earlier bitmap left as it was. The last test
 * checks that TImageList fits each masked image to its own size.
 */
#include "platform/files/bmp_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/files/image_list.h"
#include "support/bmp_maker.h"

namespace {

// A distinct colour per position, so any swapped row, column or channel shows.
uint32_t Color_At(int x, int y) {
  // For example Color_At(1,0) is 0x112233 and Color_At(0,1) is 0x404040; no two of the six pixels
  // of a 3 by 2 image share a colour.
  return 0x102030u + static_cast<uint32_t>(x) * 0x010203u + static_cast<uint32_t>(y) * 0x302010u;
}

TEST(BMP_Reader, Layouts_Read_To_The_Same_Pixels) {
  // Header sizes 12, 40, 108 and 124 are the core, info, V4 and V5 headers of the BMP format;
  // compression 3 is bit fields, with masks given in red, green, blue order.
  struct TCase {
    const char* sName;
    int iBits;
    int iHeader_Size;
    bool bTop_Down;
    uint32_t iCompression;
    std::vector<uint32_t> vMasks;
  } const Cases[] = {
      {"24 bits bottom-up", 24, 40, false, 0, {}},
      {"24 bits top-down", 24, 40, true, 0, {}},
      {"24 bits core header", 24, 12, false, 0, {}},
      {"24 bits V5 header", 24, 124, false, 0, {}},
      {"32 bits", 32, 40, false, 0, {}},
      {"32 bits top-down", 32, 40, true, 0, {}},
      {"32 bits bit fields", 32, 40, false, 3, {0x00FF0000u, 0x0000FF00u, 0x000000FFu}},
      {"32 bits bit fields V4", 32, 108, false, 3, {0x00FF0000u, 0x0000FF00u, 0x000000FFu}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    TBMP_Spec S;
    S.iWidth = 3;  // 9 or 12 bytes a row: padding shows for 24 bits
    // A negative height marks rows stored top to bottom; either way Height() must be 2 with row 0
    // at the top.
    S.iHeight = Case.bTop_Down ? -2 : 2;
    S.iBits = Case.iBits;
    S.iHeader_Size = Case.iHeader_Size;
    S.iCompression = Case.iCompression;
    S.vMasks = Case.vMasks;
    // The expected value forces the top byte to 0xFF, so the 0x5A byte must never appear as alpha.
    S.Pixel = [](int x, int y) { return Color_At(x, y) | 0x5A000000u; };  // a fourth byte that must not matter
    TBitmap Bitmap;
    std::string sError;
    ASSERT_TRUE(Read_BMP(Make_BMP(S), Bitmap, &sError)) << sError;
    ASSERT_EQ(Bitmap.Width(), 3);
    ASSERT_EQ(Bitmap.Height(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(Bitmap.Pixel(x, y), 0xFF000000u | Color_At(x, y)) << x << "," << y;
  }
}

TEST(BMP_Reader, Bit_Field_Masks_Place_The_Channels) {
  TBMP_Spec S;
  S.iWidth = 1;
  S.iHeight = 1;
  S.iBits = 32;
  S.iCompression = 3;
  S.vMasks = {0x000000FFu, 0x0000FF00u, 0x00FF0000u};  // red and blue swapped
  S.Pixel = [](int, int) { return 0x00336699u; };
  TBitmap Bitmap;
  ASSERT_TRUE(Read_BMP(Make_BMP(S), Bitmap));
  // With red taken from the low byte, 0x99 becomes red and 0x33 blue, giving 0xFF996633.
  EXPECT_EQ(Bitmap.Pixel(0, 0), 0xFF996633u);
}

TEST(BMP_Reader, Paletted) {
  const std::vector<uint32_t> vPalette = {0xFF0000u, 0x00FF00u, 0x0000FFu};
  for (int iBits : {1, 4, 8}) {
    for (int iHeader_Size : {40, 12}) {
      SCOPED_TRACE(std::to_string(iBits) + " bits, header " + std::to_string(iHeader_Size));
      TBMP_Spec S;
      S.iWidth = 11;  // not a whole byte of pixels for 1 and 4 bits
      S.iHeight = 3;
      S.iBits = iBits;
      S.iHeader_Size = iHeader_Size;
      // The core header has no colour count: the palette is full size.
      S.vPalette = vPalette;
      // At 1 bit this resize cuts the three colours to two, which is enough because the indices
      // there are only 0 and 1.
      if (iHeader_Size == 12) S.vPalette.resize(size_t{1} << iBits, 0x000000u);
      const uint32_t iMax_Index = (1u << iBits) - 1;
      // Indices cycle 0 to 3 along each diagonal, masked to the depth: at 1 bit, x=2 and y=1 give
      // 3 & 1 = 1, green.
      S.Pixel = [iMax_Index](int x, int y) { return static_cast<uint32_t>(x + y) % 4 & iMax_Index; };
      TBitmap Bitmap;
      std::string sError;
      ASSERT_TRUE(Read_BMP(Make_BMP(S), Bitmap, &sError)) << sError;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 11; ++x) {
          const uint32_t i = static_cast<uint32_t>(x + y) % 4 & iMax_Index;
          // Index 3 is past the three-colour palette: black.
          const uint32_t iExpected = i < 3 ? vPalette[i] : 0x000000u;
          EXPECT_EQ(Bitmap.Pixel(x, y), 0xFF000000u | iExpected) << x << "," << y;
        }
    }
  }
}

TEST(BMP_Reader, Every_Truncation_Is_Refused) {
  TBMP_Spec S24;
  S24.iWidth = 4;  // rows without padding: every missing byte is a missing pixel
  S24.iHeight = 3;
  S24.Pixel = Color_At;
  TBMP_Spec S8;
  S8.iWidth = 4;
  S8.iHeight = 3;
  S8.iBits = 8;
  S8.vPalette = {0x112233u, 0x445566u};
  for (const std::string& sFile : {Make_BMP(S24), Make_BMP(S8)}) {
    // The bitmap starts at 5 by 5 so the checks after the loop show that no failed read changed
    // it; every prefix from zero bytes up must fail with a message.
    TBitmap Bitmap(5, 5, 0xFF123456u);
    for (size_t iLength = 0; iLength < sFile.size(); ++iLength) {
      std::string sError;
      EXPECT_FALSE(Read_BMP(sFile.substr(0, iLength), Bitmap, &sError)) << iLength;
      EXPECT_FALSE(sError.empty());
    }
    EXPECT_EQ(Bitmap.Width(), 5);  // untouched by the refusals
    EXPECT_EQ(Bitmap.Pixel(0, 0), 0xFF123456u);
    EXPECT_TRUE(Read_BMP(sFile, Bitmap));
  }
}

TEST(BMP_Reader, Inconsistent_Headers_Are_Refused) {
  TBMP_Spec S;
  S.iWidth = 2;
  S.iHeight = 2;
  const std::string sGood = Make_BMP(S);
  // Both helpers overwrite a little-endian field in a copy of the good file; offsets 10, 14, 18,
  // 22, 28 and 30 are the BMP pixel offset, header size, width, height, bit count and compression.
  auto With_U32 = [&sGood](size_t APos, uint32_t AValue) {
    std::string s = sGood;
    for (int k = 0; k < 4; ++k) s[APos + k] = static_cast<char>((AValue >> (8 * k)) & 0xFF);
    return s;
  };
  auto With_U16 = [&sGood](size_t APos, uint32_t AValue) {
    std::string s = sGood;
    s[APos] = static_cast<char>(AValue & 0xFF);
    s[APos + 1] = static_cast<char>((AValue >> 8) & 0xFF);
    return s;
  };
  struct TCase {
    const char* sName;
    std::string sBytes;
  } const Cases[] = {
      {"no signature", "XY" + sGood.substr(2)},
      {"empty", ""},
      {"header size 20", With_U32(14, 20)},
      {"header larger than the file", With_U32(14, 4000)},
      {"width 0", With_U32(18, 0)},
      {"negative width", With_U32(18, 0xFFFFFFFEu)},
      {"height of the lowest integer", With_U32(22, 0x80000000u)},
      {"huge width", With_U32(18, 1000000)},
      {"huge height", With_U32(22, 70000)},
      {"16 bits", With_U16(28, 16)},
      {"0 bits", With_U16(28, 0)},
      {"run-length compressed", With_U32(30, 1)},
      {"JPEG inside", With_U32(30, 4)},
      {"bit fields on 24 bits", With_U32(30, 3)},
      {"pixels past the end", With_U32(10, static_cast<uint32_t>(sGood.size()))},
      {"pixels at the highest offset", With_U32(10, 0xFFFFFFFFu)},
      {"pixels inside the header", With_U32(10, 20)},
  };
  // The 0x80000000 height has no positive counterpart in 32 bits, and the 0xFFFFFFFF offset leaves
  // the 32-bit range once anything is added to it.
  for (const TCase& Case : Cases) {
    TBitmap Bitmap;
    EXPECT_FALSE(Read_BMP(Case.sBytes, Bitmap)) << Case.sName;
  }
  // A colour count above what the bits allow is capped, not trusted.
  TBMP_Spec S8;
  S8.iBits = 8;
  S8.vPalette = {0xABCDEFu};
  std::string s = Make_BMP(S8);
  // Offset 46 is the colour count of the 40-byte header; four 0xFF bytes declare far more colours
  // than 8 bits allow.
  for (int k = 0; k < 4; ++k) s[46 + k] = static_cast<char>(0xFF);
  TBitmap Bitmap;
  EXPECT_FALSE(Read_BMP(s, Bitmap));  // 256 colours declared, one there: truncated palette
}

TEST(BMP_Reader, Random_Damage_Never_Reads_Outside_The_File) {
  TBMP_Spec S;
  S.iWidth = 5;
  S.iHeight = 4;
  S.iBits = 8;
  S.vPalette = {0x000000u, 0xFFFFFFu, 0x808080u};
  S.Pixel = [](int x, int y) { return static_cast<uint32_t>(x * y) % 3; };
  const std::string sGood = Make_BMP(S);
  // The fixed seed repeats the same 3000 runs each time. Each run changes up to four bytes within
  // the first 60, which cover the headers and the start of the palette, and about a quarter of
  // runs are also cut short.
  std::mt19937 Random(1234);
  for (int iRun = 0; iRun < 3000; ++iRun) {
    std::string s = sGood;
    const int iChanges = 1 + static_cast<int>(Random() % 4);
    for (int k = 0; k < iChanges; ++k) s[Random() % 60] = static_cast<char>(Random() & 0xFF);
    if (Random() % 4 == 0) s.resize(Random() % s.size());
    TBitmap Bitmap;
    // A damaged file may still be read; if so, both sizes must be positive and the buffer must
    // hold exactly width times height pixels.
    if (Read_BMP(s, Bitmap)) {
      EXPECT_GT(Bitmap.Width(), 0);
      EXPECT_GT(Bitmap.Height(), 0);
      EXPECT_EQ(Bitmap.Pixels().size(), static_cast<size_t>(Bitmap.Width()) * Bitmap.Height());
    }
  }
}

TEST(BMP_Reader, Missing_File) {
  TBitmap Bitmap;
  std::string sError;
  EXPECT_FALSE(Load_BMP_File("/nonexistent/none.bmp", Bitmap, &sError));
  EXPECT_FALSE(sError.empty());
}

TEST(Image_List, Masked_Images_Keep_Their_Numbers) {
  // Every image is made 4 by 4 whatever its source size, and AddMasked returns the next index even
  // for an empty bitmap.
  TImageList List(4, 4);
  TBitmap Small(2, 3, 0xFFFFFFFFu);  // white: transparent
  Small.Set_Pixel(1, 1, 0xFF00FF00u);
  TBitmap Large(6, 6, 0xFF0000FFu);
  EXPECT_EQ(List.AddMasked(Small, 0xFFFFFFFFu), 0);
  EXPECT_EQ(List.AddMasked(TBitmap(), 0xFFFFFFFFu), 1);
  EXPECT_EQ(List.AddMasked(Large, 0xFFFFFFFFu), 2);
  ASSERT_EQ(List.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(List.Image(i), nullptr);
    EXPECT_EQ(List.Image(i)->Width(), 4);
    EXPECT_EQ(List.Image(i)->Height(), 4);
  }
  EXPECT_EQ(List.Image(0)->Pixel(0, 0) >> 24, 0u);          // white made transparent
  EXPECT_EQ(List.Image(0)->Pixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(List.Image(0)->Pixel(3, 3) >> 24, 0u);          // past the small bitmap
  for (uint32_t iPixel : List.Image(1)->Pixels()) EXPECT_EQ(iPixel >> 24, 0u);
  EXPECT_EQ(List.Image(2)->Pixel(3, 3), 0xFF0000FFu);        // the top left part of a larger one
  // Indices outside 0 to Count()-1 give nullptr rather than an image.
  EXPECT_EQ(List.Image(3), nullptr);
  EXPECT_EQ(List.Image(-1), nullptr);
}

}  // namespace
