/*
 * Holds one process-wide translate function; Tr calls it, or returns the text unchanged.
 */
#include "foundation/login/translation.h"

namespace {
TTranslate_Function gTranslate = nullptr;
}

std::string Tr(std::string_view AText) {
  if (gTranslate) return gTranslate(AText);
  return std::string(AText);
}

void Set_Translate_Function(TTranslate_Function AFunction) { gTranslate = AFunction; }
