// The ramp, the marks of each kind, the aggregation and the order as pure
// functions over plain values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/selection/selection_scorers.h"

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
using TI = TSMC_Interval;

// Builds a numerical criterion from its two bound values, their fuzziness widths and the two bound
// kinds, which default to inclusive; the fields it does not set keep TMCS_Criterion's own
// defaults.
TMCS_Criterion Criterion(TNumerical_Criterion_Type AType, double ALB, double AUB, double ALB_F, double AUB_F,
                         TBound_Type ALB_Type = tbInclusif, TBound_Type AUB_Type = tbInclusif) {
  TMCS_Criterion C;
  C.iNumerical_Criterion_Type = AType;
  C.fLB_Value = ALB;
  C.fUB_Value = AUB;
  C.fLB_Fuzziness = ALB_F;
  C.fUB_Fuzziness = AUB_F;
  C.iLB_Type = ALB_Type;
  C.iUB_Type = AUB_Type;
  return C;
}
// Turns a criterion into the bounds the scorers take. EXPECT_TRUE fails the current test without
// stopping it, so a rejected criterion still returns the value-initialised B.
TSMC_Bounds Bounds(const TMCS_Criterion& C) {
  TSMC_Bounds B{};
  EXPECT_TRUE(SMC_Bounds_Of(C, B));
  return B;
}

// One ramp check: the label printed on failure, the criterion, the input value and the degree
// expected.
struct TRamp_Case {
  const char* sLabel;
  TMCS_Criterion Criterion;
  double fX, fExpected;
};

TEST(Selection_Ramp, Falls_Linearly_Over_The_Fuzziness) {
  // Degree 1 inside [10, 20], falling linearly to 0 over 5 units on each side: 7.5 gives (7.5 - 5)
  // / 5 = 0.5, while 25 and anything beyond give 0.
  const TMCS_Criterion Range = Criterion(nctRange_Max, 10, 20, 5, 5);
  // With fuzziness, an exclusive bound still scores 1 at the bound itself. Only the sharp
  // exclusive bound below gives 0 at 10, and its tbVide upper bound also gives 0 at 20.
  const TMCS_Criterion Exclusive = Criterion(nctRange_Max, 10, 20, 5, 5, tbExclusif, tbExclusif);
  const TMCS_Criterion Exclusive_Sharp = Criterion(nctRange_Max, 10, 20, 0, 0, tbExclusif, tbVide);
  // Lower-bound criteria without fuzziness form a step at 10, so the bound kind alone decides the
  // degree at 10 itself; the upper value 0 plays no part.
  const TMCS_Criterion Lower = Criterion(nctLower_Bound, 10, 0, 0, 0);
  const TMCS_Criterion Lower_Exclusive = Criterion(nctLower_Bound, 10, 0, 0, 0, tbExclusif);
  for (const TRamp_Case& C : std::initializer_list<TRamp_Case>{{"at LB", Range, 10, 1},
                                                               {"at UB", Range, 20, 1},
                                                               {"half lower", Range, 7.5, 0.5},
                                                               {"upper zero", Range, 25, 0},
                                                               {"beyond", Range, 26, 0},
                                                               {"exclusive fuzzy", Exclusive, 10, 1},
                                                               {"exclusive sharp", Exclusive_Sharp, 10, 0},
                                                               {"exclusive sharp UB", Exclusive_Sharp, 20, 0},
                                                               {"below lower", Lower, 9.999, 0},
                                                               {"lower inclusive", Lower, 10, 1},
                                                               {"lower exclusive", Lower_Exclusive, 10, 0},
                                                               {"NaN value", Range, NaN, 0}})
    EXPECT_DOUBLE_EQ(SMC_Ramp(C.fX, Bounds(C.Criterion)), C.fExpected) << C.sLabel;
  // A NaN bound written straight into the bounds, without going through SMC_Bounds_Of, still
  // yields 0 for a value well inside the range.
  TSMC_Bounds B = Bounds(Range);
  B.fLB = NaN;
  EXPECT_EQ(SMC_Ramp(15, B), 0) << "NaN bound";
  // A default-constructed criterion gives no bounds, so SMC_Bounds_Of reports false.
  TMCS_Criterion Empty;
  TSMC_Bounds None{};
  EXPECT_FALSE(SMC_Bounds_Of(Empty, None));
}

// One numerical-mark check: the criterion, the object's value intervals, the expected mark
// interval [fMin, fMax] and the expected state.
struct TNumber_Case {
  const char* sLabel;
  TMCS_Criterion Criterion;
  std::vector<TI> Values;
  double fMin, fMax;
  TSMC_Etat_Note iState;
};

TEST(Selection_Numerical_Mark, Scores_Both_Ends_Or_Asks_The_Value_To_Contain_The_Range) {
  // Range_Max scores the two ends of each value interval. For [8, 12], the end 8 gives (8 - 6) / 4
  // = 0.5 and the end 12 gives 1, so the mark spans [0.5, 1].
  const TMCS_Criterion Range_Max = Criterion(nctRange_Max, 10, 20, 4, 4);
  // In the containing mode, a value that starts below 10 covers the range and scores 1. [12, 30]
  // starts 2 above 10 and scores 1 - 2 / 4 = 0.5 at both ends.
  const TMCS_Criterion Range_Min = Criterion(nctRange_Min, 10, 20, 4, 0);
  // Equal_To is scored in the containing mode with the lower fuzziness. A point 2.5 away from 15
  // gets 1 - 2.5 / 5 = 0.5; one 6 away gets 0 and the state enNon_Preselectionnee.
  const TMCS_Criterion Equal = Criterion(nctEqual_To, 15, 0, 5, 0);
  // With several values, the mark runs from the lowest to the highest of their degrees: 15 gives 1
  // and 22 gives (24 - 22) / 4 = 0.5. With no value, the mark is unknown with the inverted
  // interval [1, 0].
  for (const TNumber_Case& C : std::initializer_list<TNumber_Case>{
           {"interval half in", Range_Max, {{8, 12}}, 0.5, 1, enSelectionnee},
           {"covers the range", Range_Min, {{8, 30}}, 1, 1, enSelectionnee},
           {"starts inside", Range_Min, {{12, 30}}, 0.5, 0.5, enSelectionnee},
           {"equal", Equal, {{15, 15}}, 1, 1, enSelectionnee},
           {"near", Equal, {{17.5, 17.5}}, 0.5, 0.5, enSelectionnee},
           {"far", Equal, {{21, 21}}, 0, 0, enNon_Preselectionnee},
           {"two values", Range_Max, {{15, 15}, {22, 22}}, 0.5, 1, enSelectionnee},
           {"NaN value", Range_Max, {{NaN, NaN}}, 0, 0, enNon_Preselectionnee},
           {"no value", Range_Max, {}, 1, 0, enNon_Renseignee}}) {
    // The containing mode is chosen here from the criterion type; SMC_Numerical_Mark sees only the
    // flag.
    const bool bContains = C.Criterion.iNumerical_Criterion_Type == nctEqual_To ||
                           C.Criterion.iNumerical_Criterion_Type == nctRange_Min;
    // tcoVide with a zero target asks for no comparison, so every case leaves the comparison state
    // encNon_Calculee.
    const TSMC_Mark M = SMC_Numerical_Mark(C.Values, Bounds(C.Criterion), bContains, true, tcoVide, {0, 0});
    EXPECT_DOUBLE_EQ(M.fMin, C.fMin) << C.sLabel;
    EXPECT_DOUBLE_EQ(M.fMax, C.fMax) << C.sLabel;
    EXPECT_EQ(M.iState, C.iState) << C.sLabel;
    EXPECT_EQ(M.iState_Comparison, encNon_Calculee) << C.sLabel;
  }
}

TEST(Selection_Numerical_Mark, Comparison_Ranks_By_Closeness_To_The_Goal) {
  // Minimising over 10, 20 and 30 maps the best value 10 to 1, the worst value 30 to 0 and 20
  // linearly to 0.5.
  const std::vector<TI> All{{10, 10}, {20, 20}, {30, 30}};
  const TSMC_Target Target = SMC_Target_Of(All, tcoMinimiser, NaN);
  // Wide sharp bounds, so the selection part of the mark does not affect the comparison being
  // checked.
  const TSMC_Bounds B = Bounds(Criterion(nctRange_Max, 0, 100, 0, 0));
  const double Expected[] = {1, 0.5, 0};
  for (size_t i = 0; i < All.size(); ++i) {
    // Each value is scored alone, as a one-element span, against the target built from all three
    // values.
    const TSMC_Mark M = SMC_Numerical_Mark(std::span(&All[i], 1), B, false, true, tcoMinimiser, Target);
    EXPECT_DOUBLE_EQ(M.fMin_Comparison, Expected[i]);
    EXPECT_DOUBLE_EQ(M.fMax_Comparison, Expected[i]);
    EXPECT_EQ(M.iState_Comparison, encCalculee);
  }
  // When all values are equal there is no spread, and the comparison mark is 1.
  const std::vector<TI> Equal{{7, 7}, {7, 7}};
  const TSMC_Mark M = SMC_Numerical_Mark(std::span(&Equal[0], 1), B, false, true, tcoMaximiser,
                                         SMC_Target_Of(Equal, tcoMaximiser, NaN));
  EXPECT_EQ(M.fMin_Comparison, 1);
  // With no value, the comparison is unknown with the full interval [0, 1], unlike the [1, 0] of
  // the selection mark.
  const TSMC_Mark None = SMC_Numerical_Mark({}, B, false, true, tcoMaximiser, Target);
  EXPECT_EQ(None.iState_Comparison, encNon_Renseignee);
  EXPECT_EQ(None.fMin_Comparison, 0);
  EXPECT_EQ(None.fMax_Comparison, 1);
  // A target outside the values keeps its negative marks.
  const TSMC_Mark Far = SMC_Numerical_Mark(std::span(&All[0], 1), B, false, true, tcoApprocher,
                                           SMC_Target_Of(All, tcoApprocher, 50));
  EXPECT_DOUBLE_EQ(Far.fMin_Comparison, -1);
}

TEST(Selection_Boolean_And_Text_Marks, Follow_Their_Types_And_Words) {
  const std::vector<bool> True_False{true, false}, False{false};
  // A single true among the values is enough for tcbVrai.
  EXPECT_EQ(SMC_Boolean_Mark(True_False, tcbVrai).iState, enSelectionnee);
  EXPECT_EQ(SMC_Boolean_Mark(False, tcbVrai).iState, enNon_Selectionnee);
  EXPECT_EQ(SMC_Boolean_Mark(False, tcbFaux).iState, enSelectionnee);
  // No value is unknown, except under tcbIndefini, where it is selected; a known false under
  // tcbIndefini is not selected.
  EXPECT_EQ(SMC_Boolean_Mark({}, tcbVrai).iState, enNon_Renseignee);
  EXPECT_EQ(SMC_Boolean_Mark({}, tcbIndefini).iState, enSelectionnee);
  EXPECT_EQ(SMC_Boolean_Mark(False, tcbIndefini).iState, enNon_Selectionnee);
  // tcbVide asks for nothing, so the mark is not computed.
  EXPECT_EQ(SMC_Boolean_Mark(False, tcbVide).iState, enNon_Calculee);

  const std::vector<std::string> Texts{"Pompe INOX", "joint en Viton"};
  EXPECT_EQ(SMC_Text_Mark(Texts, {"inox", "viton"}).iState, enSelectionnee) << "words spread over values, any case";
  // Every searched word must appear in some value, so one missing word unselects the object.
  EXPECT_EQ(SMC_Text_Mark(Texts, {"inox", "laiton"}).iState, enNon_Selectionnee);
  EXPECT_EQ(SMC_Text_Mark(Texts, {}).iState, enSelectionnee) << "empty searched text";
  // With no text value the mark is unknown, even when words are searched.
  EXPECT_EQ(SMC_Text_Mark({}, {"inox"}).iState, enNon_Renseignee);
}

TEST(Selection_Empty_Data_Treatment, Decides_Uncertain_Marks_Then_Fixes_The_Intervals) {
  for (auto [iTreatment, iState, fMin, fMax] :
       std::initializer_list<std::tuple<TEmpty_Data_Treatment, TSMC_Etat_Note, double, double>>{
           {edtUncertain, enNon_Renseignee, 0, 1},
           {edtSelected, enSelectionnee, 1, 1},
           {edtUnselected, enNon_Selectionnee, 0, 0}}) {
    // The mark starts as a numerical mark with no value would leave it: unknown with [1, 0]. Each
    // treatment must replace that inverted interval, even when the state stays unknown.
    TSMC_Mark M;
    M.iState = enNon_Renseignee;
    M.fMin = 1;
    M.fMax = 0;
    SMC_Apply_Empty_Data_Treatment(M, iTreatment);
    EXPECT_EQ(M.iState, iState);
    EXPECT_EQ(M.fMin, fMin);
    EXPECT_EQ(M.fMax, fMax);
  }
}

// Builds a mark with the given state and selection interval; the comparison fields keep their
// defaults.
TSMC_Mark Mark(TSMC_Etat_Note AState, double AMin, double AMax) {
  TSMC_Mark M;
  M.iState = AState;
  M.fMin = AMin;
  M.fMax = AMax;
  return M;
}

struct TAggregation_Case {
  const char* sLabel;
  TAggregation_Function iAggregation;
  std::vector<TSMC_Mark> Marks;
  std::vector<double> Weights;
  double fMin, fMax;
  TSMC_Etat_Note iState;
};

TEST(Selection_Aggregation, Combines_The_Weighted_Marks) {
  // Geometric: 0.81^0.5 x 1^0.5 = 0.9. A zero mark with weight 0 drops out: 0.5^1 = 0.5.
  // Arithmetic: 0.25 x 0.2 + 0.75 = 0.8 and 0.25 x 0.4 + 0.75 = 0.85. An uncomputed mark is
  // skipped without renormalising the weights: 0.25^0.5 = 0.5. An unknown [0, 1] mark spreads to
  // [0, 1]. The maximum lets a certain 1 settle the result.
  for (const TAggregation_Case& C : std::initializer_list<TAggregation_Case>{
           {"geometric", faMoy_Geometrique, {Mark(enSelectionnee, 0.81, 0.81), Mark(enSelectionnee, 1, 1)},
            {0.5, 0.5}, 0.9, 0.9, enSelectionnee},
           {"a zero mark", faMoy_Geometrique, {Mark(enNon_Selectionnee, 0, 0), Mark(enSelectionnee, 1, 1)},
            {0.5, 0.5}, 0, 0, enNon_Selectionnee},
           {"weight zero", faMoy_Geometrique, {Mark(enNon_Selectionnee, 0, 0), Mark(enSelectionnee, 0.5, 0.5)},
            {0, 1}, 0.5, 0.5, enSelectionnee},
           {"arithmetic", faMoy_Arithmetique, {Mark(enSelectionnee, 0.2, 0.4), Mark(enSelectionnee, 1, 1)},
            {0.25, 0.75}, 0.8, 0.85, enSelectionnee},
           {"maximum forced", faNote_Max, {Mark(enSelectionnee, 1, 1), Mark(enNon_Renseignee, 0, 1)}, {0.5, 0.5}, 1,
            1, enSelectionnee},
           {"uncertain", faMoy_Geometrique, {Mark(enNon_Renseignee, 0, 1), Mark(enSelectionnee, 1, 1)}, {0.5, 0.5},
            0, 1, enNon_Renseignee},
           {"ignored uncomputed", faMoy_Geometrique, {Mark(enNon_Calculee, 0, 0), Mark(enSelectionnee, 0.25, 0.25)},
            {0.5, 0.5}, 0.5, 0.5, enSelectionnee}}) {
    // Each weighted mark points into C.Marks, which lives for the whole iteration, including the
    // SMC_Aggregate call.
    std::vector<TSMC_Weighted_Mark> W;
    for (size_t i = 0; i < C.Marks.size(); ++i) W.push_back({&C.Marks[i], C.Weights[i]});
    const TSMC_Mark E = SMC_Aggregate(W, C.iAggregation, TSMC_Mark{});
    EXPECT_NEAR(E.fMin, C.fMin, 1e-12) << C.sLabel;
    EXPECT_NEAR(E.fMax, C.fMax, 1e-12) << C.sLabel;
    EXPECT_EQ(E.iState, C.iState) << C.sLabel;
    EXPECT_EQ(E.fMin_Comparison, 1) << C.sLabel << ": no comparison gives [1, 1]";
  }
}

TEST(Selection_Order, Ranks_States_Then_Marks_Then_Names) {
  TSMC_Mark Selected = Mark(enSelectionnee, 0.5, 0.9), Uncertain = Mark(enNon_Renseignee, 0, 1);
  TSMC_Mark Unselected = Mark(enNon_Selectionnee, 0, 0), Not_Pre = Mark(enNon_Preselectionnee, 0, 0);
  // Unselected and not-preselected marks are ranked together by their comparison maximum, so 0.7
  // comes before 0.3 whatever their states.
  Unselected.iState_Comparison = Not_Pre.iState_Comparison = encCalculee;
  Unselected.fMax_Comparison = 0.3;
  Not_Pre.fMax_Comparison = 0.7;
  const TSMC_Mark None = Mark(enNon_Calculee, 0, 1);
  EXPECT_LT(SMC_Compare_Optimistic(Selected, "z", Uncertain, "a"), 0);
  EXPECT_LT(SMC_Compare_Optimistic(Uncertain, "z", Unselected, "a"), 0);
  EXPECT_LT(SMC_Compare_Optimistic(Not_Pre, "z", Unselected, "a"), 0) << "2 and 1 mixed by comparison";
  EXPECT_LT(SMC_Compare_Optimistic(Unselected, "z", None, "a"), 0);
  // Not byte order: in ASCII 'a' sorts after 'A', yet "abc" still comes first, as it does when
  // case is ignored.
  EXPECT_LT(SMC_Compare_Optimistic(Selected, "abc", Selected, "ABD"), 0) << "equal intervals by name";
  // Two uncomputed marks compare equal even though their names differ.
  EXPECT_EQ(SMC_Compare_Optimistic(None, "a", None, "b"), 0);
}
}  // namespace
