/*
 * A TBitmap holds width times height 32-bit colours in one row-major vector. Sizes below 1 become
 * 0, and pixel reads or writes outside the picture return 0 or do nothing. The icon routine paints
 * a fixed character map through Set_Pixel.
 */
#include "platform/files/bitmap.h"

#include <cstddef>

TBitmap::TBitmap(int AWidth, int AHeight, uint32_t AColor) { Set_Size(AWidth, AHeight, AColor); }
TBitmap::~TBitmap() = default;

void TBitmap::Set_Size(int AWidth, int AHeight, uint32_t AColor) {
  iWidth = AWidth > 0 ? AWidth : 0;
  iHeight = AHeight > 0 ? AHeight : 0;
  // assign replaces every pixel, so resizing fills the whole picture with AColor and keeps none of
  // the old content.
  vPixels.assign(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight), AColor);
}

uint32_t TBitmap::Pixel(int AX, int AY) const {
  if (AX < 0 || AY < 0 || AX >= iWidth || AY >= iHeight) return 0;
  // Row-major index: pixel (3, 2) of a 16-wide bitmap is element 2 * 16 + 3 = 35.
  return vPixels[static_cast<size_t>(AY) * iWidth + AX];
}

void TBitmap::Set_Pixel(int AX, int AY, uint32_t AColor) {
  if (AX < 0 || AY < 0 || AX >= iWidth || AY >= iHeight) return;
  vPixels[static_cast<size_t>(AY) * iWidth + AX] = AColor;
}

void Draw_Generic_File_Icon(TBitmap& ABitmap) {
  // A sheet with a folded top right corner and a few text lines:
  // '#' outline, '.' paper, '=' text, ' ' background (left as it is).
  static const char* const cIcon[cSmall_Icon_Size] = {
      "  #########     ",
      "  #.......##    ",
      "  #.......#.#   ",
      "  #.......#..#  ",
      "  #.......####  ",
      "  #..........#  ",
      "  #.=======..#  ",
      "  #..........#  ",
      "  #.=======..#  ",
      "  #..........#  ",
      "  #.=======..#  ",
      "  #..........#  ",
      "  #.=====....#  ",
      "  #..........#  ",
      "  ############  ",
      "                ",
  };
  // Set_Pixel clips, so a bitmap smaller than 16 x 16 receives only the part that fits.
  for (int y = 0; y < cSmall_Icon_Size; ++y)
    for (int x = 0; x < cSmall_Icon_Size; ++x) {
      switch (cIcon[y][x]) {
        case '#': ABitmap.Set_Pixel(x, y, 0xFF606060); break;
        case '.': ABitmap.Set_Pixel(x, y, 0xFFFFFFFF); break;
        case '=': ABitmap.Set_Pixel(x, y, 0xFF4070C0); break;
        default: break;
      }
    }
}
