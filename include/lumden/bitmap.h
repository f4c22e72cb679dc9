// A small picture in memory: what the library draws icons into.
#pragma once

#include <cstdint>
#include <vector>

#include "lumden/object.h"

// Pixels row by row from the top left, each 0xAARRGGBB.
class LUMDEN_API TBitmap : public TObject {
 public:
  TBitmap() = default;
  TBitmap(int AWidth, int AHeight, uint32_t AColor = 0xFFFFFFFF);
  ~TBitmap() override;

  int Width() const { return iWidth; }
  int Height() const { return iHeight; }
  // Resizes and fills with the color.
  void Set_Size(int AWidth, int AHeight, uint32_t AColor = 0xFFFFFFFF);
  // Outside the picture, Pixel gives 0 and Set_Pixel does nothing.
  uint32_t Pixel(int AX, int AY) const;
  void Set_Pixel(int AX, int AY, uint32_t AColor);
  const std::vector<uint32_t>& Pixels() const { return vPixels; }

 private:
  int iWidth = 0;
  int iHeight = 0;
  std::vector<uint32_t> vPixels;
};
