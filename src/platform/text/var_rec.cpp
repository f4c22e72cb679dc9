/*
 * Factories that build a TVarRec from a value and then override its VType tag.
 */
#include "platform/text/var_rec.h"

TVarRec TVarRec::Currency(double AValue) {
  TVarRec r(AValue);
  r.VType = vtCurrency;
  return r;
}

TVarRec TVarRec::Of_Kind(uint8_t AKind, std::string AText) {
  TVarRec r(std::move(AText));
  r.VType = AKind;
  return r;
}
