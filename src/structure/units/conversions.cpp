/*
 * Converts values between two units with the linear rule dest = B + A × src that a TS_Conversion
 * holds: forward when the conversion's source is the value's unit, inverted otherwise. Lookups
 * search a list the caller gives or, when none is given, the loaded cache's conversions in the
 * structure state. That list is nullptr until a cache loads, so lookups then find nothing.
 */
#include "structure/units/conversions.h"

#include <cmath>
#include <limits>

#include "platform/sys_utils.h"
#include "structure/structure_state.h"

namespace {
// Direction does not matter: a conversion from unit 3 to unit 5 joins both (3, 5) and (5, 3).
bool Joins(TS_Conversion& AConversion, int32_t AID_Unit, int32_t AID_Unit_Other) {
  const int32_t iSrc = AConversion.Get_ID_Unit_Src(), iDest = AConversion.Get_ID_Unit_Dest();
  return (iSrc == AID_Unit && iDest == AID_Unit_Other) || (iSrc == AID_Unit_Other && iDest == AID_Unit);
}

TObjectList* List_Or_Cache(TObjectList* AList) { return AList ? AList : Structure_State().rOL_Conversion; }

// The conversion that joins the two units: the one given, else the cache's.
TS_Conversion* Conversion_For(int32_t AID_Unit_Src, int32_t AID_Unit_Dest, TS_Conversion* AConversion) {
  // A conversion the caller gives is used only if it joins the two units; otherwise the result is
  // nullptr, with no fall-back to the cache.
  if (!AConversion) return Get_Conversion(AID_Unit_Src, AID_Unit_Dest, nullptr);
  return Joins(*AConversion, AID_Unit_Src, AID_Unit_Dest) ? AConversion : nullptr;
}
}  // namespace

// With A = 1.8 and B = 32 from unit 1 to unit 2, 100 in unit 1 gives 32 + 1.8 × 100 = 212, and 212
// in unit 2 gives (212 − 32) / 1.8 = 100.
double Convert_Value(double AValue, int32_t AID_Unit_Src, int32_t AID_Unit_Dest, TS_Conversion* AConversion) {
  if (AID_Unit_Src == AID_Unit_Dest) return AValue;
  TS_Conversion* pConversion = Conversion_For(AID_Unit_Src, AID_Unit_Dest, AConversion);
  if (!pConversion || std::isnan(AValue)) return NaN;
  if (std::isinf(AValue)) return AValue;
  const double fA = pConversion->Get_A(), fB = pConversion->Get_B();
  if (pConversion->Get_ID_Unit_Src() == AID_Unit_Src) return fB + fA * AValue;
  // No unit value maps onto a rule that sends everything to fB.
  if (fA == 0) return NaN;
  return (AValue - fB) / fA;
}

double Convert_DValue(double ADValue, int32_t AID_Unit_Src, int32_t AID_Unit_Dest, TS_Conversion* AConversion) {
  if (AID_Unit_Src == AID_Unit_Dest) return ADValue;
  TS_Conversion* pConversion = AConversion ? AConversion : Get_Conversion(AID_Unit_Src, AID_Unit_Dest, nullptr);
  if (!pConversion) return NaN;
  // A copy, so the shared conversion keeps its B; with B = 0 only the scale applies, so a
  // difference of 10 with A = 1.8 gives 18 forward.
  TS_Conversion Difference(*pConversion);
  Difference.Set_B(0);
  return Convert_Value(ADValue, AID_Unit_Src, AID_Unit_Dest, &Difference);
}

TS_Conversion* Get_Conversion(int32_t AID_Unit, int32_t AID_Unit_Other, TObjectList* AList) {
  TObjectList* pList = List_Or_Cache(AList);
  if (!pList) return nullptr;
  for (TObject* Object : *pList)
    if (auto* pConversion = dynamic_cast<TS_Conversion*>(Object); pConversion && Joins(*pConversion, AID_Unit, AID_Unit_Other))
      return pConversion;
  return nullptr;
}

// Returns a new non-owning list that the caller frees. Conversions marked dbaDel are left out, and
// with no list to search the result is empty.
TObjectList* Create_OL_Conversion_From_Unit(int32_t AID_Unit, TObjectList* AList) {
  auto* pResult = new TObjectList(false);
  TObjectList* pList = List_Or_Cache(AList);
  if (!pList) return pResult;
  for (TObject* Object : *pList) {
    auto* pConversion = dynamic_cast<TS_Conversion*>(Object);
    if (!pConversion || pConversion->Get_Action() == dbaDel) continue;
    if (pConversion->Get_ID_Unit_Src() == AID_Unit || pConversion->Get_ID_Unit_Dest() == AID_Unit)
      pResult->Add(pConversion);
  }
  return pResult;
}
