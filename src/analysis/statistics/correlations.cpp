// The correlation of a pair of attributes: covariance, r, the least-squares
// line in both directions, marks, hints and scatter pictures.
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/statistics/statistics.h"
#include "analysis/statistics/statistics_graphs.h"
#include "analysis/statistics/statistics_hints.h"
#include "foundation/startup/paths.h"
#include "platform/sys_utils.h"

namespace {

// Inverting y = A x + B into x = y / A - B / A needs a defined, nonzero A and a defined B.
bool Inverse_Undefined(double AA, double AB) { return std::isnan(AA) || std::isnan(AB) || AA == 0; }
}  // namespace

// The numbers stay NaN until Fill_Correlation sets them.
TSt_Correlation::TSt_Correlation()
    : rStats1(nullptr),
      rStats2(nullptr),
      fCovariance(NaN),
      fCorrelation(NaN),
      fPercentage_Common(NaN),
      fA(NaN),
      fB(NaN),
      fMean1(0),
      fMean2(0),
      fVariance1(0),
      fVariance2(0) {}
TSt_Correlation::~TSt_Correlation() = default;

TSt_Statistics* TSt_Correlation::Get_Stat1() { return rStats1; }
TSt_Statistics* TSt_Correlation::Get_Stat2() { return rStats2; }
// Without statistics the ID is 0 and the name is empty.
int32_t TSt_Correlation::Get_ID_Attribute1() { return rStats1 ? rStats1->ID_Attribute : 0; }
int32_t TSt_Correlation::Get_ID_Attribute2() { return rStats2 ? rStats2->ID_Attribute : 0; }
std::string TSt_Correlation::Get_Name1() { return rStats1 ? rStats1->sName : ""; }
std::string TSt_Correlation::Get_Name2() { return rStats2 ? rStats2->sName : ""; }
double TSt_Correlation::Get_Covariance() { return fCovariance; }
double TSt_Correlation::Get_Correlation() { return fCorrelation; }
double TSt_Correlation::Get_Mark_Global() { return Compute_Mark_Global(fPercentage_Common, fCorrelation); }
double TSt_Correlation::Get_Mark_Correlation() {
  // 10 r², so r = -0.5 gives 2.5; the sign is ignored, and a NaN r gives 0.
  return std::isnan(fCorrelation) ? 0 : 10 * fCorrelation * fCorrelation;
}
// The share of common objects times 10; NaN until filled.
double TSt_Correlation::Get_Mark_Revelancy() { return 10 * fPercentage_Common; }
double TSt_Correlation::Get_Percentage_Common() { return fPercentage_Common; }
// With A = 2 and B = 4, the inverse line is x = 0.5 y - 2: A = 0.5, B = -2.
double TSt_Correlation::Get_A(bool AInverse) {
  if (!AInverse) return fA;
  return Inverse_Undefined(fA, fB) ? NaN : 1 / fA;
}
double TSt_Correlation::Get_B(bool AInverse) {
  if (!AInverse) return fB;
  return Inverse_Undefined(fA, fB) ? NaN : -fB / fA;
}
std::string TSt_Correlation::Get_Path_File_Small_Pic() { return sPath_File_Small_Pic; }
std::string TSt_Correlation::Get_Path_File_Small_Pic_Inverted() { return sPath_File_Small_Pic_Inverted; }

// Draws the big pictures the first time it is called with both statistics; later calls return the
// kept path, even for another directory. ADirectory is joined with no separator, so it must end
// with one.
std::string TSt_Correlation::Get_Path_File_Big_Pic(const std::string& ADirectory) {
  if (sPath_File_Big_Pic.empty() && rStats1 && rStats2) {
    const std::string sData = Write_Big_Scatter_Data(ADirectory, *this);
    Draw_Graphs(Get_Path_File_DM_SP_XLT(), sData, ADirectory);
    // Kept only once drawn, so that a failed drawing can be asked again.
    const std::string s1 = IntToStr(rStats1->ID_Attribute), s2 = IntToStr(rStats2->ID_Attribute);
    sPath_File_Big_Pic = ADirectory + s1 + "-" + s2 + "_big.png";
    sPath_File_Big_Pic_Inverted = ADirectory + s2 + "-" + s1 + "_big.png";
  }
  return sPath_File_Big_Pic;
}
std::string TSt_Correlation::Get_Path_File_Big_Pic_Inverted(const std::string& ADirectory) {
  // Called for its drawing; the inverted path is set there along with the direct one.
  Get_Path_File_Big_Pic(ADirectory);
  return sPath_File_Big_Pic_Inverted;
}
std::string TSt_Correlation::Get_Hint() { return sHint; }
std::string TSt_Correlation::Get_Long_Hint() { return sLong_Hint; }
std::string TSt_Correlation::Get_Hint_Inverted() { return sHint_Inverted; }
std::string TSt_Correlation::Get_Long_Hint_Inverted() { return sLong_Hint_Inverted; }

namespace {
// The numbers, hints and picture paths of the pair from its common objects'
// values, in ascending order of object.
void Fill_Correlation_Of_Pairs(TSt_Correlation& ACorrelation, TSt_Statistics* AStats1, TSt_Statistics* AStats2,
                               const std::vector<double>& AX1, const std::vector<double>& AX2,
                               const std::string& ADirectory) {
  TSt_Correlation& C = ACorrelation;
  C.rStats1 = AStats1;
  C.rStats2 = AStats2;
  // The share's denominator counts every object of the first attribute, with or without data: 30
  // common values out of 40 objects gives 0.75.
  const double fNb_Objects = AStats1->SL_ID_Object_With_Data->Count() + AStats1->SL_ID_Object_Without_Data->Count();
  C.fPercentage_Common = static_cast<double>(AX1.size()) / fNb_Objects;
  const TMean_Variance MV1 = Mean_And_Variance(AX1), MV2 = Mean_And_Variance(AX2);
  C.fMean1 = MV1.fMean;
  C.fMean2 = MV2.fMean;
  C.fVariance1 = MV1.fVariance;
  C.fVariance2 = MV2.fVariance;
  C.fCovariance = Covariance(AX1, C.fMean1, AX2, C.fMean2);
  // The first attribute (y) from the second (x): A = cov / var(x), B = m1 - A m2.
  if (!AX1.empty() && C.fVariance2 != 0) {
    C.fA = C.fCovariance / C.fVariance2;
    C.fB = C.fMean1 - C.fA * C.fMean2;
  }
  // r = cov / sqrt(v1 v2) needs both variances defined and nonzero; otherwise it stays NaN and its
  // mark is 0.
  if (!std::isnan(C.fVariance1) && !std::isnan(C.fVariance2) && C.fVariance1 != 0 && C.fVariance2 != 0)
    C.fCorrelation = C.fCovariance / std::sqrt(C.fVariance1 * C.fVariance2);

  const double fMark = C.Get_Mark_Global();
  // Short and long hints get the same text; the inverted hint swaps the names but keeps the same
  // mark.
  C.sHint = C.sLong_Hint = Correlation_Hint(AStats1->sName, AStats2->sName, fMark);
  C.sHint_Inverted = C.sLong_Hint_Inverted = Correlation_Hint(AStats2->sName, AStats1->sName, fMark);
  const std::string s1 = IntToStr(AStats1->ID_Attribute), s2 = IntToStr(AStats2->ID_Attribute);
  // The small pictures are only named here, not drawn.
  C.sPath_File_Small_Pic = ADirectory + s1 + "-" + s2 + ".png";
  C.sPath_File_Small_Pic_Inverted = ADirectory + s2 + "-" + s1 + ".png";
}
}  // namespace

// Both OL_Value2 lists must be sorted by ascending object ID with no repeats. With IDs [1,3,5] and
// [3,4,5], the walk pairs objects 3 and 5.
void Fill_Correlation(TSt_Correlation& ACorrelation, TSt_Statistics* AStats1, TSt_Statistics* AStats2,
                      const std::string& ADirectory) {
  // The pairs, in object order: both lists are sorted by object, so one walk pairs them.
  std::vector<double> vX1, vX2;
  const TObjectList& L1 = *AStats1->OL_Value2;
  const TObjectList& L2 = *AStats2->OL_Value2;
  for (int i1 = 0, i2 = 0; i1 < L1.Count() && i2 < L2.Count();) {
    auto* p1 = static_cast<TSt_Value*>(L1[i1]);
    auto* p2 = static_cast<TSt_Value*>(L2[i2]);
    if (p1->ID_Object < p2->ID_Object) {
      ++i1;
    } else if (p2->ID_Object < p1->ID_Object) {
      ++i2;
    } else {
      vX1.push_back(p1->fValue);
      vX2.push_back(p2->fValue);
      ++i1;
      ++i2;
    }
  }
  Fill_Correlation_Of_Pairs(ACorrelation, AStats1, AStats2, vX1, vX2, ADirectory);
}

// The two arrays are matched by index, and AValues2 must be at least as long as AValues1. An index
// is kept only when both values are numbers: [1,NaN,3] with [2,5,NaN] keeps the pair (1,2).
void Fill_Correlation(TSt_Correlation& ACorrelation, TSt_Statistics* AStats1, TSt_Statistics* AStats2,
                      const std::vector<double>& AValues1, const std::vector<double>& AValues2,
                      const std::string& ADirectory) {
  std::vector<double> vX1(AValues1.size()), vX2(AValues1.size());
  size_t n = 0;
  for (size_t i = 0; i < AValues1.size(); ++i)
    if (!std::isnan(AValues1[i]) && !std::isnan(AValues2[i])) {
      vX1[n] = AValues1[i];
      vX2[n++] = AValues2[i];
    }
  vX1.resize(n);
  vX2.resize(n);
  Fill_Correlation_Of_Pairs(ACorrelation, AStats1, AStats2, vX1, vX2, ADirectory);
}
