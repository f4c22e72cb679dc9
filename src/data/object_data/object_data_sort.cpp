// Sorting object data by a numerical or date attribute: objects without a
// value first, then by smallest value, then by largest.
#include <cmath>
#include <unordered_map>

#include "data/reading/value_reader.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/data_values.h"
#include "lumden/object_data.h"
#include "structure/cache/structure_cache.h"

namespace {
// The range of one object's values of the attribute.
struct TValue_Range {
  bool bAny = false;
  double fMin = NAN, fMax = NAN;
  void Add(double AMin, double AMax) {
    bAny = true;
    if (!std::isnan(AMin) && (std::isnan(fMin) || AMin < fMin)) fMin = AMin;
    if (!std::isnan(AMax) && (std::isnan(fMax) || AMax > fMax)) fMax = AMax;
  }
};

bool Is_Decimal(int32_t ATD) {
  return ATD == iTD_Decimal || ATD == iTD_Single || ATD == iTD_Interval || ATD == iTD_Interval_Mean;
}
bool Is_Date(int32_t ATD) { return ATD == iTD_Date || ATD == iTD_Date_Only || ATD == iTD_Date_Time; }

TValue_Range Range_Of(TObject* AObject, int32_t AID_Attribute, bool ADecimal) {
  TValue_Range Range;
  auto* pObject = dynamic_cast<TS_Object_Data*>(AObject);
  if (!pObject) return Range;
  TObjectList* pValues = nullptr;
  std::unique_ptr<TObjectList> Found;
  if (pObject->bArr_Attribute_Initialized) {
    pValues = pObject->Get_OL_Sub_Data(AID_Attribute);
  } else {
    Found.reset(Create_OL_Data_Filtered(pObject->OL_Data.get(), AID_Attribute, 0, false, false));
    pValues = Found.get();
  }
  if (!pValues) return Range;
  for (TObject* pItem : *pValues) {
    if (ADecimal) {
      if (auto* p = dynamic_cast<TD_Data_Decimal*>(pItem)) Range.Add(p->Get_Min(), p->Get_Max());
    } else if (auto* p = dynamic_cast<TD_Data_Date*>(pItem)) {
      Range.Add(p->Get_Value(), p->Get_Value());
    }
  }
  return Range;
}

// A strict weak ordering: no value first, then minimums, then maximums
// (NaN after every number).
int Compare_Ranges(const TValue_Range& A, const TValue_Range& B) {
  if (!A.bAny || !B.bAny) return A.bAny == B.bAny ? 0 : (A.bAny ? 1 : -1);
  if (int i = Compare_Float_NaN_Last(A.fMin, B.fMin)) return i;
  return Compare_Float_NaN_Last(A.fMax, B.fMax);
}
}  // namespace

void Sort_OL_Object_Data(TObjectList* AOL_Object_Data, int32_t AID_Attribute, bool AAscending) {
  if (!AOL_Object_Data || AOL_Object_Data->Count() < 2) return;
  TS_Attribute* pAttribute = Get_Attribute(AID_Attribute, false);
  if (!pAttribute) return;
  const int32_t iTD = pAttribute->TD;
  if (!Is_Decimal(iTD) && !Is_Date(iTD)) return;
  // Each object's range once; the comparison reads them.
  std::unordered_map<TObject*, TValue_Range> Ranges;
  Ranges.reserve(static_cast<size_t>(AOL_Object_Data->Count()));
  for (TObject* pObject : *AOL_Object_Data) Ranges.emplace(pObject, Range_Of(pObject, AID_Attribute, Is_Decimal(iTD)));
  AOL_Object_Data->Sort([&Ranges, AAscending](TObject* A, TObject* B) {
    const int i = Compare_Ranges(Ranges.at(A), Ranges.at(B));
    return AAscending ? i : -i;
  });
}
