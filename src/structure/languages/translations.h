// Translations inside the library: the public declarations and the table of translation kinds.
#pragma once

#include <cstdint>
#include <memory>

#include "lumden/languages.h"
#include "lumden/translations.h"

// A kind of translation: its class's type code, the type code of the items it
// translates, its table and the table's item column, its class's empty and
// row constructors (the caller owns what they make), and the language's list
// of its translations; in the languages' list order.
struct TTranslation_Kind {
  int32_t iTD;
  int32_t iTD_Item;
  const char* sTable;
  const char* sItem_Column;
  TT_Translation* (*New)();
  TT_Translation* (*New_From_Row)(const TADOQuery& AQuery);
  std::unique_ptr<TObjectList> TT_Language::*OL_Of_Language;
};
inline constexpr int iNb_Translation_Kinds = 6;
// The kind of a translation type code or of a translated item's type code; nullptr for another code.
const TTranslation_Kind* Find_Translation_Kind(int32_t ATD);
const TTranslation_Kind& Translation_Kind(int AIndex);
