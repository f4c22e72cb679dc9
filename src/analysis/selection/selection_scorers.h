// The fuzzy tests of the selection as pure functions over plain values: the
// ramp, a numerical criterion's bounds and each kind's mark for one object.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lumden/requirement_lists.h"
#include "lumden/selection.h"

struct TSMC_Bounds {
  double fLBZ, fLB, fUB, fUBZ;
  bool bLB_Inclusive, bUB_Inclusive;
};

// Equality within a relative tolerance, as floating-point marks are compared.
bool SMC_Same_Value(double A, double B);
// 1 inside the bounds, falling linearly to 0 at the zero points; NaN gives 0.
double SMC_Ramp(double AX, const TSMC_Bounds& ABounds);
// False for nctEmpty (no bounds).
bool SMC_Bounds_Of(const TMCS_Criterion& ACriterion, TSMC_Bounds& ABounds);

struct TSMC_Mark {
  double fMin = 0.0, fMax = 1.0;
  TSMC_Etat_Note iState = enNon_Calculee;
  double fMin_Comparison = 0.0, fMax_Comparison = 1.0;
  TSMC_Etat_Note_Comparaison iState_Comparison = encNon_Calculee;
};

// One value of a numerical or date criterion: minimum and maximum.
struct TSMC_Interval {
  double fMin, fMax;
};

// The comparison goal of a numerical or date criterion over every object's values.
struct TSMC_Target {
  double fTarget, fSpread;
};

// A numerical (or date, AContains false) mark over the object's value intervals.
TSMC_Mark SMC_Numerical_Mark(std::span<const TSMC_Interval> AValues, const TSMC_Bounds& ABounds,
                             bool AContains, bool AActive, TOptimization_Criterion_Type AOptimization,
                             const TSMC_Target& ATarget);
TSMC_Target SMC_Target_Of(std::span<const TSMC_Interval> AAll_Values,
                          TOptimization_Criterion_Type AOptimization, double AOptimization_Value);
TSMC_Mark SMC_Boolean_Mark(const std::vector<bool>& AValues, TBoolean_Criterion_Type AType);
// AWords: the searched text's distinct words.
TSMC_Mark SMC_Text_Mark(std::span<const std::string> AValues, const std::vector<std::string>& AWords);
// What a link criterion sees of its child results: the child's preselected
// objects (ascending), their aggregated marks, and whether the recursion's
// filter kept each one.
struct TSMC_Child_Marks {
  std::vector<int32_t> IDs;
  std::vector<TSMC_Mark> Marks;
  std::vector<uint8_t> Kept;
  // The child's mark of the object when it is kept and selected, else nullptr.
  const TSMC_Mark* Selected(int32_t AID) const;
};
// The mark of a link criterion for one object over its linked objects (as
// read), before the empty-data treatment.
TSMC_Mark SMC_Link_Mark(std::span<const int32_t> ALinked, const TSMC_Child_Marks& AChild,
                        TLink_Criterion_Type AQuantifier, TEmpty_Data_Treatment ATreatment);

// One row of a curve: abscissa and ordinate, NaN when the cell holds no number.
struct TSMC_Couple {
  double x, y;
};
// The mark of a curve read at the abscissa AX, before the empty-data
// treatment; AOrdinate receives the ordinate recorded (NaN when none).
TSMC_Mark SMC_Curve_Mark(std::span<const TSMC_Couple> ACouples, double AX, const TSMC_Bounds& ABounds,
                         double& AOrdinate);

// The empty-data treatment then the fixed intervals of unselected and uncertain marks.
void SMC_Apply_Empty_Data_Treatment(TSMC_Mark& AMark, TEmpty_Data_Treatment ATreatment);

// One criterion or sub-list mark with its weight, for the aggregation.
struct TSMC_Weighted_Mark {
  const TSMC_Mark* pMark;
  double fWeight;
};
// The aggregated mark of an object; ASelected_Forced tells that the maximum
// aggregation met one criterion fully.
TSMC_Mark SMC_Aggregate(std::span<const TSMC_Weighted_Mark> AMarks, TAggregation_Function AAggregation,
                        const TSMC_Mark& AStart);
// -1, 0 or 1: the optimistic order of two object marks (names break ties).
int SMC_Compare_Optimistic(const TSMC_Mark& A, const std::string& AName_A, const TSMC_Mark& B,
                           const std::string& AName_B);
