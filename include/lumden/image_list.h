// A list of same-sized images, as icons are kept and handed to hosts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lumden/bitmap.h"

// Each image is the list's size; an image's number is its index and never
// changes. Transparent pixels have alpha 0.
class LUMDEN_API TImageList : public TObject {
 public:
  explicit TImageList(int AWidth = 16, int AHeight = 16);
  ~TImageList() override;

  int Width() const { return iWidth; }
  int Height() const { return iHeight; }
  int Count() const { return static_cast<int>(vImages.size()); }

  // Background drawn behind transparent pixels, and the colour blended over
  // selected images (0xAARRGGBB).
  uint32_t BkColor = 0xFFFFFFFF;
  uint32_t BlendColor = 0xFFFFFFFF;

  // Adds one image: the bitmap's top left part at the list's size (a smaller
  // bitmap leaves the rest transparent), with every pixel of the mask colour
  // (alpha aside) made transparent. An empty bitmap adds an empty, wholly
  // transparent image. Returns the new image's index.
  int AddMasked(const TBitmap& ABitmap, uint32_t AMask_Color);
  // The image, or nullptr outside the list.
  const TBitmap* Image(int AIndex) const;
  void Clear() { vImages.clear(); }

 private:
  int iWidth;
  int iHeight;
  std::vector<std::unique_ptr<TBitmap>> vImages;
};
