/*
 * Holds images of one fixed size and turns a bitmap plus a mask colour into an image whose alpha
 * makes the masked pixels transparent.
 */
#include "platform/files/image_list.h"

TImageList::TImageList(int AWidth, int AHeight)
    : iWidth(AWidth > 0 ? AWidth : 16), iHeight(AHeight > 0 ? AHeight : 16) {}
TImageList::~TImageList() = default;

int TImageList::AddMasked(const TBitmap& ABitmap, uint32_t AMask_Color) {
  auto pImage = std::make_unique<TBitmap>(iWidth, iHeight, 0x00000000u);
  const uint32_t iMask = AMask_Color & 0x00FFFFFFu;
  for (int y = 0; y < iHeight && y < ABitmap.Height(); ++y)
    for (int x = 0; x < iWidth && x < ABitmap.Width(); ++x) {
      const uint32_t iColor = ABitmap.Pixel(x, y);
      // Alpha comes from the match: with mask 0xFF00FF, 0x12FF00FF becomes 0x00FF00FF and
      // 0x00123456 becomes 0xFF123456. Pixels beyond the source stay transparent black.
      pImage->Set_Pixel(x, y, (iColor & 0x00FFFFFFu) == iMask ? iColor & 0x00FFFFFFu : iColor | 0xFF000000u);
    }
  vImages.push_back(std::move(pImage));
  return Count() - 1;
}

const TBitmap* TImageList::Image(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return vImages[static_cast<size_t>(AIndex)].get();
}
