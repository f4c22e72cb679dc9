// The generic file icon drawn into pictures.
#pragma once

#include "lumden/bitmap.h"

// The platform has no shell icons to give: every file type shows this fixed
// generic document icon (16 x 16), drawn over the picture's top left corner.
inline constexpr int cSmall_Icon_Size = 16;
void Draw_Generic_File_Icon(TBitmap& ABitmap);
