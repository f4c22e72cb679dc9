// The ramp, the bounds and the marks of one object, over plain values.
#include "analysis/selection/selection_scorers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
// Turns plain values into marks: intervals [fMin, fMax] in 0..1 whose upper end is the optimistic
// score, each with a state, plus a separate comparison interval and state for the optimisation. A
// trapezoidal ramp built from a criterion's bounds scores numbers and dates, while booleans, text,
// links and curves have scorers of their own. The empty-data treatment then settles the marks of
// objects with no value, SMC_Aggregate folds an object's weighted marks into one, and
// SMC_Compare_Optimistic orders the results.
void Set_State_From_Optimistic(TSMC_Mark& AMark, TSMC_Etat_Note AZero_State) {
  AMark.iState = SMC_Same_Value(AMark.fMax, 0.0) ? AZero_State : enSelectionnee;
}
}  // namespace

// Values count as equal when the gap is within 1e-12 of the smaller magnitude, and never less than
// 1e-12 in absolute terms: 1e6 and 1e6 + 1e-7 are equal, 0 and 2e-12 are not. NaN equals nothing.
bool SMC_Same_Value(double A, double B) {
  if (A == B) return true;  // infinities too
  const double fEpsilon = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
  return std::fabs(A - B) <= fEpsilon;
}

// Trapezoid: 0 outside [fLBZ, fUBZ], 1 between fLB and fUB, and linear on the fuzzy sides. With
// bounds 8, 10, 20 and 25, x = 9 gives 0.5 and x = 22 gives 0.6.
double SMC_Ramp(double AX, const TSMC_Bounds& B) {
  if (std::isnan(AX) || std::isnan(B.fLBZ) || std::isnan(B.fLB) || std::isnan(B.fUB) || std::isnan(B.fUBZ))
    return 0.0;
  if (AX < B.fLBZ || AX > B.fUBZ) return 0.0;
  // An excluded bound with fuzziness still yields 1 through the ramp below, as (10 - 8) / (10 -
  // 8); exclusion gives 0 only when the fuzziness is zero.
  const bool bAbove_LB = AX > B.fLB || (AX == B.fLB && B.bLB_Inclusive);
  const bool bBelow_UB = AX < B.fUB || (AX == B.fUB && B.bUB_Inclusive);
  if (bAbove_LB && bBelow_UB) return 1.0;
  if (AX > B.fLB) return SMC_Same_Value(B.fUBZ, B.fUB) ? 0.0 : (B.fUBZ - AX) / (B.fUBZ - B.fUB);
  return SMC_Same_Value(B.fLBZ, B.fLB) ? 0.0 : (AX - B.fLBZ) / (B.fLB - B.fLBZ);
}

// B takes {fLBZ, fLB, fUB, fUBZ, lower inclusive, upper inclusive}. Equal-to uses the lower value
// and the lower fuzziness on both sides; false means the type gives no bounds, and B is left as
// passed.
bool SMC_Bounds_Of(const TMCS_Criterion& C, TSMC_Bounds& B) {
  const bool bLB_Inclusive = C.iLB_Type == tbInclusif, bUB_Inclusive = C.iUB_Type == tbInclusif;
  switch (C.iNumerical_Criterion_Type) {
    case nctLower_Bound: B = {C.fLB_Value - C.fLB_Fuzziness, C.fLB_Value, Infinity, Infinity, bLB_Inclusive, true}; return true;
    case nctUpper_Bound:
      B = {-Infinity, -Infinity, C.fUB_Value, C.fUB_Value + C.fUB_Fuzziness, true, bUB_Inclusive};
      return true;
    case nctEqual_To:
      B = {C.fLB_Value - C.fLB_Fuzziness, C.fLB_Value, C.fLB_Value, C.fLB_Value + C.fLB_Fuzziness, true, true};
      return true;
    case nctRange_Max:
    case nctRange_Min:
      B = {C.fLB_Value - C.fLB_Fuzziness, C.fLB_Value, C.fUB_Value, C.fUB_Value + C.fUB_Fuzziness, bLB_Inclusive,
           bUB_Inclusive};
      return true;
    default: return false;
  }
}

// NaN ends are ignored. With no values, fLowest stays Infinity and fHighest stays -Infinity.
TSMC_Target SMC_Target_Of(std::span<const TSMC_Interval> AAll, TOptimization_Criterion_Type AOptimization,
                          double AOptimization_Value) {
  double fLowest = Infinity, fHighest = -Infinity;
  for (const auto& V : AAll) {
    if (!std::isnan(V.fMin)) fLowest = std::min(fLowest, V.fMin);
    if (!std::isnan(V.fMax)) fHighest = std::max(fHighest, V.fMax);
  }
  const double fSpread = fHighest - fLowest;
  switch (AOptimization) {
    case tcoMinimiser: return {fLowest, fSpread};
    case tcoMaximiser: return {fHighest, fSpread};
    default: return {AOptimization_Value, fSpread};
  }
}

TSMC_Mark SMC_Numerical_Mark(std::span<const TSMC_Interval> AValues, const TSMC_Bounds& B, bool AContains,
                             bool AActive, TOptimization_Criterion_Type AOptimization, const TSMC_Target& ATarget) {
  TSMC_Mark M;
  // Starting at [1, 0] lets the first value set both ends of the min and max folds.
  if (AActive) {
    M.fMin = 1.0;
    M.fMax = 0.0;
    if (AValues.empty()) {
      M.iState = enNon_Renseignee;
    } else {
      const double d1 = B.fLB - B.fLBZ, d2 = B.fUBZ - B.fUB;
      for (const auto& V : AValues) {
        if (AContains) {
          // m1 is 1 when the criterion's lower bound lies at or above the value's minimum and
          // falls over the lower fuzziness below it; m2 does the same for the upper bound. With
          // criterion [10, 20], fuzziness 2 and value [11, 30], m1 = (10 - 9) / (11 - 9) = 0.5 and
          // m2 = 1.
          const double m1 = SMC_Ramp(B.fLB, {V.fMin - d1, V.fMin, Infinity, Infinity, B.bLB_Inclusive, B.bLB_Inclusive});
          const double m2 = SMC_Ramp(B.fUB, {-Infinity, -Infinity, V.fMax, V.fMax + d2, B.bUB_Inclusive, B.bUB_Inclusive});
          const double t = std::min(m1, m2);
          M.fMin = std::min(M.fMin, t);
          M.fMax = std::max(M.fMax, t);
        } else {
          // Both ends of each value are scored, and their lowest and highest scores widen the
          // mark.
          const double m1 = SMC_Ramp(V.fMin, B), m2 = SMC_Ramp(V.fMax, B);
          M.fMin = std::min(M.fMin, std::min(m1, m2));
          M.fMax = std::max(M.fMax, std::max(m1, m2));
        }
      }
      // An optimistic score of 0 means that no value fits at all.
      Set_State_From_Optimistic(M, enNon_Preselectionnee);
    }
  }
  if (AOptimization != tcoVide) {
    if (AValues.empty()) {
      M.fMin_Comparison = 0.0;
      M.fMax_Comparison = 1.0;
      M.iState_Comparison = encNon_Renseignee;
    } else {
      M.fMin_Comparison = 1.0;
      M.fMax_Comparison = 0.0;
      const bool bFlat = SMC_Same_Value(ATarget.fSpread, 0.0);
      for (const auto& V : AValues) {
        for (double v : {V.fMin, V.fMax}) {
          // Closeness to the target over the spread of all objects' values: target 10, spread 20
          // and v = 15 give 0.75; a zero spread scores every value 1.
          const double c = bFlat ? 1.0 : 1.0 - std::fabs(v - ATarget.fTarget) / ATarget.fSpread;
          if (std::isnan(c)) continue;
          M.fMin_Comparison = std::min(M.fMin_Comparison, c);
          M.fMax_Comparison = std::max(M.fMax_Comparison, c);
        }
      }
      M.iState_Comparison = encCalculee;
    }
  }
  return M;
}

TSMC_Mark SMC_Boolean_Mark(const std::vector<bool>& AValues, TBoolean_Criterion_Type AType) {
  TSMC_Mark M;
  if (AType == tcbVide) return M;
  // When the wanted value is undefined, an object with no value is selected and one with any value
  // is not.
  if (AType == tcbIndefini) {
    if (AValues.empty()) {
      M.iState = enSelectionnee;
      M.fMin = M.fMax = 1.0;
    } else {
      M.iState = enNon_Selectionnee;
    }
    return M;
  }
  if (AValues.empty()) {
    M.iState = enNon_Renseignee;
    return M;
  }
  const bool bWanted = AType == tcbVrai;
  // A single value equal to the wanted one is enough.
  const bool bFound = std::any_of(AValues.begin(), AValues.end(), [&](bool v) { return v == bWanted; });
  if (bFound) {
    M.iState = enSelectionnee;
    M.fMin = 1.0;
  } else {
    M.iState = enNon_Selectionnee;
  }
  return M;
}

TSMC_Mark SMC_Text_Mark(std::span<const std::string> AValues, const std::vector<std::string>& AWords) {
  TSMC_Mark M;
  if (AValues.empty()) {
    M.iState = enNon_Renseignee;
    return M;
  }
  // Every word must occur in some value, not necessarily the same one: the values "red car" and
  // "blue" match the words "red" and "blue". With no words the object is selected.
  const bool bAll = std::all_of(AWords.begin(), AWords.end(), [&](const std::string& w) {
    return std::any_of(AValues.begin(), AValues.end(), [&](const std::string& v) { return Contains_Text(v, w); });
  });
  if (bAll) {
    M.iState = enSelectionnee;
    M.fMin = M.fMax = 1.0;
  } else {
    M.iState = enNon_Selectionnee;
  }
  return M;
}

// IDs must be sorted ascending for the binary search. The mark is returned only when the
// identifier is present, kept and selected.
const TSMC_Mark* TSMC_Child_Marks::Selected(int32_t AID) const {
  const auto it = std::lower_bound(IDs.begin(), IDs.end(), AID);
  if (it == IDs.end() || *it != AID) return nullptr;
  const size_t i = static_cast<size_t>(it - IDs.begin());
  if (!Kept.empty() && Kept[i] == 0) return nullptr;
  return Marks[i].iState == enSelectionnee ? &Marks[i] : nullptr;
}

TSMC_Mark SMC_Link_Mark(std::span<const int32_t> ALinked, const TSMC_Child_Marks& AChild,
                        TLink_Criterion_Type AQuantifier, TEmpty_Data_Treatment ATreatment) {
  TSMC_Mark M;
  if (AQuantifier == tclVide) return M;
  if (ALinked.empty()) {
    // Under the selected or unselected treatment the mark is left not filled for the treatment to
    // settle; otherwise an object with no link is rejected.
    M.iState = ATreatment == edtSelected || ATreatment == edtUnselected ? enNon_Renseignee : enNon_Selectionnee;
    return M;
  }
  const bool bExclusive =
      AQuantifier == tclAu_Moins_Un_Exclusif || AQuantifier == tclTous_Exclusif || AQuantifier == tclUn_Seul_Exclusif;
  switch (AQuantifier) {
    case tclAu_Moins_Un:
    case tclAu_Moins_Un_Exclusif:
      M.fMin = 1.0;
      M.fMax = 0.0;
      M.iState = enNon_Selectionnee;
      // Each selected linked object widens the interval; in the exclusive form, the first linked
      // object that is not selected rejects the whole.
      for (int32_t iID : ALinked) {
        if (const TSMC_Mark* p = AChild.Selected(iID)) {
          M.fMax = std::max(M.fMax, p->fMax);
          M.fMin = std::min(M.fMin, p->fMin);
          M.iState = enSelectionnee;
        } else if (bExclusive) {
          M.iState = enNon_Selectionnee;
          break;
        }
      }
      return M;
    case tclTous:
    case tclTous_Exclusif: {
      // The exclusive form needs exactly as many links as there are identifiers in the child
      // results.
      if (bExclusive && ALinked.size() != AChild.IDs.size()) {
        M.iState = enNon_Selectionnee;
        return M;
      }
      M.iState = enSelectionnee;
      M.fMin = M.fMax = 1.0;
      std::vector<int32_t> Sorted(ALinked.begin(), ALinked.end());
      std::sort(Sorted.begin(), Sorted.end());
      for (size_t i = 0; i < AChild.IDs.size(); ++i) {
        if (!AChild.Kept.empty() && AChild.Kept[i] == 0) continue;
        if (AChild.Marks[i].iState != enSelectionnee) continue;
        // A selected linked-type object without link: the interval falls to
        // [0, 0] and the aggregation rejects the object.
        if (!std::binary_search(Sorted.begin(), Sorted.end(), AChild.IDs[i])) {
          M.fMin = M.fMax = 0.0;
          break;
        }
        // fMax stays 1, and fMin falls to the lowest pessimistic mark among the selected child
        // objects.
        M.fMin = std::min(M.fMin, AChild.Marks[i].fMin);
      }
      return M;
    }
    case tclUn_Seul:
    case tclUn_Seul_Exclusif: {
      M.iState = enNon_Selectionnee;
      if (bExclusive && ALinked.size() != 1) return M;
      int iSelected = 0;
      for (int32_t iID : ALinked) {
        const TSMC_Mark* p = AChild.Selected(iID);
        if (p == nullptr) continue;
        // A second selected linked object rejects the object, since exactly one must be selected.
        if (++iSelected == 2) break;
        M.fMin = p->fMin;
        M.fMax = p->fMax;
      }
      if (iSelected == 1) M.iState = enSelectionnee;
      return M;
    }
    case tclAucun:
      M.iState = enSelectionnee;
      M.fMin = M.fMax = 1.0;
      // Selected unless any linked object is selected.
      for (int32_t iID : ALinked)
        if (AChild.Selected(iID) != nullptr) {
          M.iState = enNon_Selectionnee;
          break;
        }
      return M;
    default: return M;
  }
}

// Scores the curve's ordinate at abscissa AX. Couples with a NaN are dropped; a couple at AX gives
// its own ordinate, and two consecutive couples that bracket AX give a linear interpolation, so
// (0, 0) and (10, 100) at AX = 5 give 50. AOrdinate receives the ordinate with the best ramp
// score, the first one on ties, and stays NaN when there is none.
TSMC_Mark SMC_Curve_Mark(std::span<const TSMC_Couple> ACouples, double AX, const TSMC_Bounds& ABounds,
                         double& AOrdinate) {
  TSMC_Mark M;
  AOrdinate = std::numeric_limits<double>::quiet_NaN();
  if (ACouples.empty()) {
    M.iState = enNon_Renseignee;
    return M;
  }
  M.fMin = M.fMax = 0.0;
  std::vector<TSMC_Couple> Numbers;
  for (const TSMC_Couple& C : ACouples)
    if (!std::isnan(C.x) && !std::isnan(C.y)) Numbers.push_back(C);
  bool bRecorded = false;
  const auto Record = [&](double y) {
    const double m = SMC_Ramp(y, ABounds);
    M.fMin = std::max(M.fMin, m);
    if (m > M.fMax || !bRecorded) {
      M.fMax = std::max(M.fMax, m);
      AOrdinate = y;
      bRecorded = true;
    }
  };
  for (size_t i = 0; i < Numbers.size(); ++i) {
    const TSMC_Couple& A = Numbers[i];
    if (SMC_Same_Value(A.x, AX)) {
      Record(A.y);
      continue;
    }
    if (i + 1 == Numbers.size()) break;
    const TSMC_Couple& B = Numbers[i + 1];
    // The next couple on the abscissa gives the ordinate itself.
    if (SMC_Same_Value(B.x, AX)) continue;
    // Equal abscissas bracket only an AX equal to them, which the check above already handled, so
    // the division never meets a zero gap.
    if (std::min(A.x, B.x) <= AX && AX <= std::max(A.x, B.x)) Record(A.y + (B.y - A.y) * (AX - A.x) / (B.x - A.x));
  }
  // When no couple brackets AX, the mark stays at [0, 0] and is not selected.
  M.iState = SMC_Same_Value(M.fMax, 0.0) ? enNon_Selectionnee : enSelectionnee;
  return M;
}

// A not-filled mark becomes [1, 1] selected or becomes not selected, depending on the treatment; a
// not-selected mark always ends as [0, 0], and one still not filled as [0, 1], the widest
// interval.
void SMC_Apply_Empty_Data_Treatment(TSMC_Mark& M, TEmpty_Data_Treatment ATreatment) {
  if (M.iState == enNon_Renseignee) {
    if (ATreatment == edtSelected) {
      M.iState = enSelectionnee;
      M.fMin = M.fMax = 1.0;
    } else if (ATreatment == edtUnselected) {
      M.iState = enNon_Selectionnee;
    }
  }
  if (M.iState == enNon_Selectionnee) M.fMin = M.fMax = 0.0;
  if (M.iState == enNon_Renseignee) {
    M.fMin = 0.0;
    M.fMax = 1.0;
  }
}

TSMC_Mark SMC_Aggregate(std::span<const TSMC_Weighted_Mark> AMarks, TAggregation_Function AAggregation,
                        const TSMC_Mark& AStart) {
  TSMC_Mark E = AStart;
  E.iState = enNon_Calculee;
  E.iState_Comparison = encNon_Calculee;
  E.fMin_Comparison = E.fMax_Comparison = 0.0;
  // Start values of the folds: 1 for the product, and 0 for the sum and the maximum; other
  // aggregation functions keep AStart's ends and add nothing to them.
  if (AAggregation == faMoy_Geometrique) E.fMin = E.fMax = 1.0;
  if (AAggregation == faMoy_Arithmetique || AAggregation == faNote_Max) E.fMin = E.fMax = 0.0;
  bool bForced = false;
  int iComparisons = 0;
  for (const TSMC_Weighted_Mark& W : AMarks) {
    const TSMC_Mark& M = *W.pMark;
    if (M.iState == enNon_Renseignee) E.iState = enNon_Renseignee;
    if (M.iState != enNon_Calculee) {
      switch (AAggregation) {
        case faMoy_Geometrique:
          // Weighted geometric mean as a product of powers: marks 0.5 and 1 with weights of 0.5
          // each give about 0.707.
          E.fMin *= std::pow(M.fMin, W.fWeight);
          E.fMax *= std::pow(M.fMax, W.fWeight);
          break;
        case faMoy_Arithmetique:
          E.fMin += W.fWeight * M.fMin;
          E.fMax += W.fWeight * M.fMax;
          break;
        case faNote_Max:
          E.fMin = std::max(E.fMin, M.fMin);
          E.fMax = std::max(E.fMax, M.fMax);
          // Under the maximum, a selected mark of 1 forces selection.
          if (M.iState == enSelectionnee && SMC_Same_Value(M.fMax, 1.0)) bForced = true;
          break;
        default: break;
      }
    }
    if (M.iState_Comparison != encNon_Calculee) {
      ++iComparisons;
      if (M.iState_Comparison == encNon_Renseignee) E.iState_Comparison = encNon_Renseignee;
      // Comparison marks are averaged without weights over those that were computed.
      E.fMin_Comparison += M.fMin_Comparison;
      E.fMax_Comparison += M.fMax_Comparison;
    }
  }
  if (bForced) E.iState = enSelectionnee;
  // An optimistic 0 rejects the object whatever came before; otherwise a not-filled input keeps
  // the result not filled.
  if (SMC_Same_Value(E.fMax, 0.0))
    E.iState = enNon_Selectionnee;
  else if (E.iState != enNon_Renseignee)
    E.iState = enSelectionnee;
  if (iComparisons > 0) {
    if (E.iState_Comparison != encNon_Renseignee) E.iState_Comparison = encCalculee;
    E.fMin_Comparison /= iComparisons;
    E.fMax_Comparison /= iComparisons;
  } else {
    // With no comparison mark the result is [1, 1], and the comparison state stays uncomputed.
    E.fMin_Comparison = E.fMax_Comparison = 1.0;
  }
  return E;
}

namespace {
// Selected comes first, then not filled, then the two rejected states, then anything else.
int Rank_Of(TSMC_Etat_Note AState) {
  switch (AState) {
    case enSelectionnee: return 3;
    case enNon_Renseignee: return 2;
    case enNon_Selectionnee:
    case enNon_Preselectionnee: return 1;
    default: return 0;
  }
}
int Descending(double A, double B) { return A > B ? -1 : (A < B ? 1 : 0); }
}  // namespace

// Negative when A goes first. States are compared by rank; for selected or not-filled objects the
// optimistic end and then the pessimistic end decide, highest first, then the name; after that
// come the greater comparison state, its two ends and the name again. 0 means a tie.
int SMC_Compare_Optimistic(const TSMC_Mark& A, const std::string& AName_A, const TSMC_Mark& B,
                           const std::string& AName_B) {
  if (int i = Rank_Of(B.iState) - Rank_Of(A.iState); i != 0) return i < 0 ? -1 : 1;
  // Rejected states go straight to the comparison part.
  if (A.iState == enNon_Renseignee || A.iState == enSelectionnee) {
    if (int i = Descending(A.fMax, B.fMax); i != 0) return i;
    if (int i = Descending(A.fMin, B.fMin); i != 0) return i;
    if (int i = Compare_Text(AName_A, AName_B); i != 0) return i < 0 ? -1 : 1;
  }
  if (A.iState_Comparison != B.iState_Comparison) return A.iState_Comparison > B.iState_Comparison ? -1 : 1;
  if (A.iState_Comparison == encNon_Renseignee || A.iState_Comparison == encCalculee) {
    if (int i = Descending(A.fMax_Comparison, B.fMax_Comparison); i != 0) return i;
    if (int i = Descending(A.fMin_Comparison, B.fMin_Comparison); i != 0) return i;
    if (int i = Compare_Text(AName_A, AName_B); i != 0) return i < 0 ? -1 : 1;
  }
  return 0;
}
