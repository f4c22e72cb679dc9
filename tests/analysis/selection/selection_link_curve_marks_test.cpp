// The marks of link criteria under each quantifier, and of curves read at an
// abscissa, as pure functions over plain values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/selection/selection_scorers.h"

namespace {
// Stands for an expected ordinate that is not read. It is compared through isnan, since NaN never
// equals itself.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Builds a mark with only its state and interval set.
TSMC_Mark Mark(TSMC_Etat_Note AState, double AMin, double AMax) {
  TSMC_Mark M;
  M.iState = AState;
  M.fMin = AMin;
  M.fMax = AMax;
  return M;
}

// Linked objects 1 and 2 selected, 3 not; 4 is no object of the child's.
TSMC_Child_Marks Child() {
  // IDs and Marks are parallel, so Marks[i] is the mark of IDs[i]. Kept is left unset here and
  // filled by one test to drop objects.
  TSMC_Child_Marks C;
  C.IDs = {1, 2, 3};
  C.Marks = {Mark(enSelectionnee, 0.6, 0.8), Mark(enSelectionnee, 0.9, 1), Mark(enNon_Selectionnee, 0, 0)};
  return C;
}

// One row per case: the linked identifiers, the quantifier, and the state and interval expected
// after the empty-data treatment.
struct TLink_Case {
  const char* sLabel;
  std::vector<int32_t> Linked;
  TLink_Criterion_Type iQuantifier;
  TSMC_Etat_Note iState;
  double fMin, fMax;
};

// Several selected links combine by the lowest minimum and the highest maximum, so 1 and 2 give
// [0.6, 1]. All exclusive needs every child object linked, which only {3, 1, 2} does. An
// identifier the child lacks counts as no link, so no one selects it at [1, 1]. With tclVide the
// mark stays uncalculated at [0, 1].
TEST(Selection_Link_Mark, Each_Quantifier_Over_Its_Linked_Objects) {
  const TSMC_Child_Marks C = Child();
  for (const TLink_Case& T : std::initializer_list<TLink_Case>{
           {"none, at least one", {}, tclAu_Moins_Un, enNon_Selectionnee, 0, 0},
           {"none, no one", {}, tclAucun, enNon_Selectionnee, 0, 0},
           {"one, at least one", {1}, tclAu_Moins_Un, enSelectionnee, 0.6, 0.8},
           {"one, at least one exclusive", {1}, tclAu_Moins_Un_Exclusif, enSelectionnee, 0.6, 0.8},
           {"one, all: 2 is selected and not linked", {1}, tclTous, enSelectionnee, 0, 0},
           {"one, all exclusive: 1 link for 3 objects", {1}, tclTous_Exclusif, enNon_Selectionnee, 0, 0},
           {"one, only one", {1}, tclUn_Seul, enSelectionnee, 0.6, 0.8},
           {"one, only one exclusive", {1}, tclUn_Seul_Exclusif, enSelectionnee, 0.6, 0.8},
           {"one, no one", {1}, tclAucun, enNon_Selectionnee, 0, 0},
           {"one, empty quantifier", {1}, tclVide, enNon_Calculee, 0, 1},
           {"two, at least one", {1, 2}, tclAu_Moins_Un, enSelectionnee, 0.6, 1},
           {"two, all", {2, 1}, tclTous, enSelectionnee, 0.6, 1},
           {"two, only one", {1, 2}, tclUn_Seul, enNon_Selectionnee, 0, 0},
           {"two, only one exclusive", {1, 2}, tclUn_Seul_Exclusif, enNon_Selectionnee, 0, 0},
           {"two, no one", {1, 2}, tclAucun, enNon_Selectionnee, 0, 0},
           {"selected then not, at least one", {1, 3}, tclAu_Moins_Un, enSelectionnee, 0.6, 0.8},
           {"selected then not, exclusive", {1, 3}, tclAu_Moins_Un_Exclusif, enNon_Selectionnee, 0, 0},
           {"one unselected, only one exclusive", {3}, tclUn_Seul_Exclusif, enNon_Selectionnee, 0, 0},
           {"one unselected, no one", {3}, tclAucun, enSelectionnee, 1, 1},
           {"an object the child lacks, no one", {4}, tclAucun, enSelectionnee, 1, 1},
           {"an object the child lacks, at least one", {4}, tclAu_Moins_Un, enNon_Selectionnee, 0, 0},
           {"every object, all exclusive", {3, 1, 2}, tclTous_Exclusif, enSelectionnee, 0.6, 1}}) {
    // The treatment is applied to every case, so the expectations are those after it.
    TSMC_Mark M = SMC_Link_Mark(T.Linked, C, T.iQuantifier, edtUncertain);
    SMC_Apply_Empty_Data_Treatment(M, edtUncertain);
    EXPECT_EQ(M.iState, T.iState) << T.sLabel;
    EXPECT_DOUBLE_EQ(M.fMin, T.fMin) << T.sLabel;
    EXPECT_DOUBLE_EQ(M.fMax, T.fMax) << T.sLabel;
  }
}

TEST(Selection_Link_Mark, No_Link_Follows_The_Treatment_And_Filtered_Objects_Do_Not_Count) {
  const TSMC_Child_Marks C = Child();
  for (TEmpty_Data_Treatment iTreatment : {edtSelected, edtUnselected}) {
    // With no link the mark is first left as not informed; only the treatment turns it into
    // selected or unselected.
    TSMC_Mark M = SMC_Link_Mark({}, C, tclAu_Moins_Un, iTreatment);
    EXPECT_EQ(M.iState, enNon_Renseignee);
    SMC_Apply_Empty_Data_Treatment(M, iTreatment);
    EXPECT_EQ(M.iState, iTreatment == edtSelected ? enSelectionnee : enNon_Selectionnee);
  }
  TSMC_Child_Marks Filtered = Child();
  // Kept flags are parallel to IDs. The 0 drops object 1 as if the recursion had left it out.
  Filtered.Kept = {0, 1, 1};
  EXPECT_EQ(SMC_Link_Mark(std::vector<int32_t>{1}, Filtered, tclAu_Moins_Un, edtUncertain).iState,
            enNon_Selectionnee)
      << "an object the recursion left out is not selected";
  // With object 1 dropped, linking 2 alone is enough for all, and the mark takes object 2's
  // minimum, 0.9.
  EXPECT_EQ(SMC_Link_Mark(std::vector<int32_t>{2}, Filtered, tclTous, edtUncertain).fMin, 0.9)
      << "nor does it count for all";
}

// fMark is the expected minimum and maximum alike. fOrdinate is the value read on the curve, or
// NaN where none is.
struct TCurve_Case {
  const char* sLabel;
  std::vector<TSMC_Couple> Couples;
  double fX;
  TSMC_Etat_Note iState;
  double fMark, fOrdinate;
};

TEST(Selection_Curve_Mark, Reads_The_Curve_At_The_Abscissa) {
  // At least 60, falling to 0 at 40.
  const TSMC_Bounds Bounds{40, 60, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                           true, true};
  // The curve rises from 0 to 100 between abscissas 0 and 10, then falls to 50 at 20.
  const std::vector<TSMC_Couple> Curve{{0, 0}, {10, 100}, {20, 50}};
  // At 5 the ordinate is 50, halfway between 40 and 60, so the mark is 0.5; at 15 it is 75, above
  // 60, so 1. At 30 no ordinate exists past the last abscissa. The row holding NaN is skipped, so
  // 5 again falls between 0 and 10, and descending rows give the same 75 at 15.
  for (const TCurve_Case& T : std::initializer_list<TCurve_Case>{
           {"exact abscissa", Curve, 10, enSelectionnee, 1, 100},
           {"first abscissa", Curve, 0, enNon_Selectionnee, 0, 0},
           {"interpolated rising", Curve, 5, enSelectionnee, 0.5, 50},
           {"interpolated falling", Curve, 15, enSelectionnee, 1, 75},
           {"beyond the curve", Curve, 30, enNon_Selectionnee, 0, NaN},
           {"a row without numbers", {{0, 0}, {NaN, 7}, {10, 100}}, 5, enSelectionnee, 0.5, 50},
           {"abscissas descending", {{20, 50}, {10, 100}}, 15, enSelectionnee, 1, 75},
           {"no row", {}, 5, enNon_Renseignee, 0, NaN}}) {
    // Set to 0 first, so the NaN checks show that the function wrote the ordinate.
    double fOrdinate = 0;
    const TSMC_Mark M = SMC_Curve_Mark(T.Couples, T.fX, Bounds, fOrdinate);
    EXPECT_EQ(M.iState, T.iState) << T.sLabel;
    // With no row the marks are not compared, only the state and the ordinate.
    if (T.iState != enNon_Renseignee) {
      EXPECT_DOUBLE_EQ(M.fMin, T.fMark) << T.sLabel;
      EXPECT_DOUBLE_EQ(M.fMax, T.fMark) << T.sLabel;
    }
    if (std::isnan(T.fOrdinate))
      EXPECT_TRUE(std::isnan(fOrdinate)) << T.sLabel;
    else
      EXPECT_DOUBLE_EQ(fOrdinate, T.fOrdinate) << T.sLabel;
  }
}
}  // namespace
