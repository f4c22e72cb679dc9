// The statistics of one attribute: its numbers, quantiles, hints and the
// histogram picture.
#include "analysis/statistics/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "analysis/statistics/statistics_graphs.h"
#include "analysis/statistics/statistics_hints.h"
#include "data/objects/objects.h"
#include "foundation/startup/paths.h"
#include "platform/sys_utils.h"

namespace {

// The value at the quantile's position, nullptr without values.
TSt_Value* Quantile_Value(const TSt_Statistics& AStatistics, TQuantile AQuantile) {
  // The list must be ascending by value, as Fill_Statistics leaves it; Quantile_Position gives the
  // index.
  const int n = AStatistics.OL_Value->Count();
  if (n == 0) return nullptr;
  return static_cast<TSt_Value*>(AStatistics.OL_Value->Items(Quantile_Position(AQuantile, n)));
}
// NaN when the attribute has no values.
double Quantile(const TSt_Statistics& AStatistics, TQuantile AQuantile) {
  TSt_Value* p = Quantile_Value(AStatistics, AQuantile);
  return p ? p->fValue : NaN;
}
std::string Quantile_Object_Name(const TSt_Statistics& AStatistics, TQuantile AQuantile) {
  TSt_Value* p = Quantile_Value(AStatistics, AQuantile);
  // Without values, the name asked for is that of object 0.
  return Get_Object_Name(p ? p->ID_Object : 0);
}
}  // namespace

// NaN marks a value not yet set.
TSt_Value::TSt_Value() : ID_Object(0), ID_Attribute(0), fValue(NaN), iNb_Values(0) {}
TSt_Value::~TSt_Value() = default;

// OL_Value owns the values and OL_Value2 only borrows them; the numbers stay NaN until
// Fill_Statistics sets them.
TSt_Statistics::TSt_Statistics()
    : ID_Attribute(0),
      SL_ID_Object_With_Data(std::make_unique<TStringList>()),
      SL_ID_Object_Without_Data(std::make_unique<TStringList>()),
      OL_Value(std::make_unique<TObjectList>(true)),
      OL_Value2(std::make_unique<TObjectList>(false)),
      fPercentage_Filling(NaN),
      fStd_Dev(NaN),
      fVariance(NaN),
      fMean(NaN) {}
TSt_Statistics::~TSt_Statistics() {
  // The second list only borrows what the first owns.
  OL_Value2->Clear();
}

int32_t TSt_Statistics::Get_ID_Attribute() { return ID_Attribute; }
std::string TSt_Statistics::Get_Name() { return sName; }
std::string TSt_Statistics::Get_Hint() { return sHint; }
// Built on the first call and kept; an empty hint is built again on each call.
std::string TSt_Statistics::Get_Long_Hint() {
  if (sLong_Hint.empty()) sLong_Hint = Statistics_Long_Hint(*this);
  return sLong_Hint;
}
// Each quantile is read afresh from the sorted list, so it follows any later Fill_Statistics.
double TSt_Statistics::Get_Min() { return Quantile(*this, TQuantile::Min); }
double TSt_Statistics::Get_Lower_Decile() { return Quantile(*this, TQuantile::Lower_Decile); }
double TSt_Statistics::Get_Lower_Quartile() { return Quantile(*this, TQuantile::Lower_Quartile); }
double TSt_Statistics::Get_Median() { return Quantile(*this, TQuantile::Median); }
double TSt_Statistics::Get_Upper_Quartile() { return Quantile(*this, TQuantile::Upper_Quartile); }
double TSt_Statistics::Get_Upper_Decile() { return Quantile(*this, TQuantile::Upper_Decile); }
double TSt_Statistics::Get_Max() { return Quantile(*this, TQuantile::Max); }
std::string TSt_Statistics::Get_Min_Object_Name() { return Quantile_Object_Name(*this, TQuantile::Min); }
std::string TSt_Statistics::Get_Lower_Decile_Object_Name() {
  return Quantile_Object_Name(*this, TQuantile::Lower_Decile);
}
std::string TSt_Statistics::Get_Lower_Quartile_Object_Name() {
  return Quantile_Object_Name(*this, TQuantile::Lower_Quartile);
}
std::string TSt_Statistics::Get_Median_Object_Name() { return Quantile_Object_Name(*this, TQuantile::Median); }
std::string TSt_Statistics::Get_Upper_Quartile_Object_Name() {
  return Quantile_Object_Name(*this, TQuantile::Upper_Quartile);
}
std::string TSt_Statistics::Get_Upper_Decile_Object_Name() {
  return Quantile_Object_Name(*this, TQuantile::Upper_Decile);
}
std::string TSt_Statistics::Get_Max_Object_Name() { return Quantile_Object_Name(*this, TQuantile::Max); }
double TSt_Statistics::Get_Std_Dev() { return fStd_Dev; }
double TSt_Statistics::Get_Variance() { return fVariance; }
double TSt_Statistics::Get_Mean() { return fMean; }
double TSt_Statistics::Get_Percentage_Filling() { return fPercentage_Filling; }
// A binary search of OL_Value2, which is sorted by object; NaN when the object has no value.
double TSt_Statistics::Get_Object_Value(int32_t AID_Object) {
  TSt_Value* p = Find_Value_Of_Object(OL_Value2.get(), AID_Object);
  return p ? p->fValue : NaN;
}

// Nothing is written for an attribute without values, and the empty path is returned. ADirectory
// is joined as it is, so it must end with a separator.
std::string TSt_Statistics::Get_Path_File_Distribution(const std::string& ADirectory) {
  if (sPath_File_Distribution.empty() && !OL_Value->Empty()) {
    const std::string sData = Write_Distribution_Data(ADirectory, *this);
    Draw_Graphs(Get_Path_File_DM_Attribute_XLT(), sData, ADirectory);
    // Kept only once drawn, so that a failed drawing can be asked again.
    sPath_File_Distribution = ADirectory + IntToStr(ID_Attribute) + ".png";
  }
  return sPath_File_Distribution;
}

// lower_bound needs the list ascending by ID_Object; with repeated objects the first one is
// returned.
TSt_Value* Find_Value_Of_Object(TObjectList* AOL_Value, int32_t AID_Object) {
  if (!AOL_Value) return nullptr;
  auto it = std::lower_bound(AOL_Value->begin(), AOL_Value->end(), AID_Object, [](TObject* p, int32_t AID) {
    return static_cast<TSt_Value*>(p)->ID_Object < AID;
  });
  if (it == AOL_Value->end() || static_cast<TSt_Value*>(*it)->ID_Object != AID_Object) return nullptr;
  return static_cast<TSt_Value*>(*it);
}

// Equals 10 e r², from 0 to 10 for e and |r| up to 1: e = 0.5 and r = 0.6 give 5 × 3.6 / 10 = 1.8.
double Compute_Mark_Global(double APercentage_Common, double ACorrelation) {
  if (std::isnan(ACorrelation)) return 0;
  return (10 * APercentage_Common) * (10 * ACorrelation * ACorrelation) / 10;
}

namespace {
// Finite values far apart overflow the sums of doubles where their mean,
// variance or covariance does not: those sums are made again in long
// double, whose range holds any product of two differences of doubles,
// summed over any count. Only then: ordinary data keeps its sums in double.
static_assert(std::numeric_limits<long double>::max_exponent >= 4 * std::numeric_limits<double>::max_exponent,
              "long double must hold the products of differences of doubles");

// True for an empty vector.
bool All_Finite(const std::vector<double>& AValues) {
  return std::all_of(AValues.begin(), AValues.end(), [](double v) { return std::isfinite(v); });
}

// Needs at least one value; Mean_And_Variance calls it only for non-empty values.
double Wide_Mean(const std::vector<double>& AValues) {
  long double fSum = 0;
  for (double v : AValues) fSum += v;
  return static_cast<double>(fSum / static_cast<long double>(AValues.size()));
}

// Σ (x1 - m1)(x2 - m2) / n; +-inf only when that is beyond a double.
double Wide_Covariance(const std::vector<double>& AX1, double AMean1, const std::vector<double>& AX2, double AMean2) {
  long double fSum = 0;
  for (size_t i = 0; i < AX1.size(); ++i)
    fSum += (static_cast<long double>(AX1[i]) - AMean1) * (static_cast<long double>(AX2[i]) - AMean2);
  return static_cast<double>(fSum / static_cast<long double>(AX1.size()));
}
}  // namespace

// Example: {1e308, -1e308} sum their offsets to -inf, so the mean is redone in long double and
// comes out 0; the variance, 1e616, is beyond a double and stays +inf.
TMean_Variance Mean_And_Variance(const std::vector<double>& AValues) {
  if (AValues.empty()) return {NaN, NaN};
  const double fFirst = AValues.front();
  double fOffsets = 0;
  for (double v : AValues) fOffsets += v - fFirst;
  const double n = static_cast<double>(AValues.size());
  double fMean = fFirst + fOffsets / n;
  // Only finite values count as overflow: an infinite or NaN value makes the mean non-finite by
  // itself, and that mean is kept.
  const bool bOverflow = !std::isfinite(fMean) && All_Finite(AValues);
  if (bOverflow) fMean = Wide_Mean(AValues);
  double fSquares = 0;
  for (double v : AValues) fSquares += (v - fMean) * (v - fMean);
  double fVariance = fSquares / n;
  // bOverflow already proves every value finite, which spares a second scan.
  if (!std::isfinite(fVariance) && std::isfinite(fMean) && (bOverflow || All_Finite(AValues)))
    fVariance = Wide_Covariance(AValues, fMean, AValues, fMean);
  return {fMean, fVariance};
}

// AX2 is read at AX1's indices, so it must be at least as long; the long double sum is tried only
// when a non-finite result came from finite values and means.
double Covariance(const std::vector<double>& AX1, double AMean1, const std::vector<double>& AX2, double AMean2) {
  if (AX1.empty()) return NaN;
  double fSum = 0;
  for (size_t i = 0; i < AX1.size(); ++i) fSum += (AX1[i] - AMean1) * (AX2[i] - AMean2);
  const double fCovariance = fSum / static_cast<double>(AX1.size());
  if (std::isfinite(fCovariance) || !std::isfinite(AMean1) || !std::isfinite(AMean2) || !All_Finite(AX1) ||
      !All_Finite(AX2))
    return fCovariance;
  return Wide_Covariance(AX1, AMean1, AX2, AMean2);
}

// Zero-based positions in the ascending values. For n = 20: lower decile 1, lower quartile 4,
// median 10, upper quartile 14, upper decile 17, max 19. The guards keep small counts from going
// below 0; for n = 0, Max gives -1, which Quantile_Value never asks for.
int Quantile_Position(TQuantile AQuantile, int ANb_Values) {
  const double n = ANb_Values;
  switch (AQuantile) {
    case TQuantile::Min:
      return 0;
    case TQuantile::Lower_Decile:
      return ANb_Values > 10 ? static_cast<int>(std::trunc(n / 10 - 1)) : 0;
    case TQuantile::Lower_Quartile:
      return ANb_Values >= 5 ? static_cast<int>(std::trunc(n / 4 - 1)) : 0;
    case TQuantile::Median:
      return static_cast<int>(std::trunc(n / 2));
    case TQuantile::Upper_Quartile:
      return ANb_Values >= 2 ? static_cast<int>(std::trunc(3 * n / 4 - 1)) : 0;
    case TQuantile::Upper_Decile:
      return ANb_Values >= 2 ? static_cast<int>(std::trunc(9 * n / 10 - 1)) : 0;
    case TQuantile::Max:
      return ANb_Values - 1;
  }
  // Reached only by a value outside the enumerators.
  return 0;
}

// Values are appended after whatever the lists hold (from iFirst) and sorted among themselves
// only; AValues and ANb_Values must be as long as AID_Objects. The mean and variance cover this
// call's values only.
void Fill_Statistics(TSt_Statistics& AStatistics, const std::vector<int32_t>& AID_Objects,
                     const std::vector<double>& AValues, const std::vector<int32_t>& ANb_Values) {
  // The values with their sort keys beside them, in the objects' order: the
  // sorts read only these, with the orders (stable) the lists' comparers give.
  struct TKey {
    double fValue;
    int32_t iObject;
    TSt_Value* pValue;
  };
  std::vector<TKey> vKeys;
  vKeys.reserve(AID_Objects.size());
  const int iFirst = AStatistics.OL_Value->Count();
  std::vector<double> vKnown;
  vKnown.reserve(AID_Objects.size());
  for (size_t i = 0; i < AID_Objects.size(); ++i) {
    // A NaN value files the object as without data and makes no TSt_Value.
    if (std::isnan(AValues[i])) {
      AStatistics.SL_ID_Object_Without_Data->Add(IntToStr(AID_Objects[i]));
      continue;
    }
    AStatistics.SL_ID_Object_With_Data->Add(IntToStr(AID_Objects[i]));
    auto* p = new TSt_Value();
    p->ID_Object = AID_Objects[i];
    p->ID_Attribute = AStatistics.ID_Attribute;
    p->fValue = AValues[i];
    p->iNb_Values = ANb_Values[i];
    AStatistics.OL_Value->Add(p);
    vKeys.push_back({AValues[i], AID_Objects[i], p});
    vKnown.push_back(AValues[i]);
  }
  // A share in [0, 1]: 3 known values for 4 objects give 0.75; NaN with no object.
  AStatistics.fPercentage_Filling =
      AID_Objects.empty() ? NaN : static_cast<double>(vKnown.size()) / static_cast<double>(AID_Objects.size());

  auto By_Object = [](const TKey& A, const TKey& B) { return A.iObject < B.iObject; };
  std::vector<TKey> vBy_Object;
  const std::vector<TKey>* pBy_Object = &vKeys;
  // Objects given in ascending order (the usual case) are in place already.
  if (!std::is_sorted(vKeys.begin(), vKeys.end(), By_Object)) {
    vBy_Object = vKeys;
    std::stable_sort(vBy_Object.begin(), vBy_Object.end(), By_Object);
    pBy_Object = &vBy_Object;
  }
  AStatistics.OL_Value2->Capacity(static_cast<int>(vKeys.size()));
  // OL_Value2 takes the same pointers in object order, which Find_Value_Of_Object's binary search
  // needs.
  for (const TKey& Key : *pBy_Object) AStatistics.OL_Value2->Add(Key.pValue);
  // Equal values by object, so that the quantiles' objects do not depend on the sort.
  std::stable_sort(vKeys.begin(), vKeys.end(), [](const TKey& A, const TKey& B) {
    return A.fValue != B.fValue ? A.fValue < B.fValue : A.iObject < B.iObject;
  });
  // Only the places change: the list must not free what it puts back.
  AStatistics.OL_Value->Set_OwnsObjects(false);
  // Writes back only into the slots this call appended, so earlier items keep their places.
  for (size_t i = 0; i < vKeys.size(); ++i) AStatistics.OL_Value->Set_Item(iFirst + static_cast<int>(i), vKeys[i].pValue);
  AStatistics.OL_Value->Set_OwnsObjects(true);

  // Without any known value the numbers keep what they held, which is NaN for a new object.
  if (!vKnown.empty()) {
    const TMean_Variance MV = Mean_And_Variance(vKnown);
    AStatistics.fMean = MV.fMean;
    AStatistics.fVariance = MV.fVariance;
    // An infinite variance gives an infinite standard deviation.
    AStatistics.fStd_Dev = std::sqrt(MV.fVariance);
  }
}
