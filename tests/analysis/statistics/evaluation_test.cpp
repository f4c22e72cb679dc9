// The evaluation of missing values on small fixtures worked out by hand:
// relative errors and their averaging, similarities, pair lines, the three
// methods' estimates and measured errors, random splits under a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/statistics/evaluation.h"
#include "analysis/statistics/statistics.h"
#include "lumden/coded_error.h"
#include "support/case_names.h"

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Statistics of each attribute (identifiers 1, 2, ...) over the objects, NaN meaning no value.
std::unique_ptr<TObjectList> Statistics_Of(const std::vector<int32_t>& AID_Objects,
                                           const std::vector<std::vector<double>>& AValues) {
  auto List = std::make_unique<TObjectList>(true);
  for (size_t a = 0; a < AValues.size(); ++a) {
    auto* S = new TSt_Statistics();
    S->ID_Attribute = static_cast<int32_t>(a + 1);
    Fill_Statistics(*S, AID_Objects, AValues[a], std::vector<int32_t>(AID_Objects.size(), 1));
    List->Add(S);
  }
  return List;
}

std::unique_ptr<TSt_Evaluation> Evaluation_Of(TObjectList& AStatistics, int32_t AID_Attribute,
                                              TEvaluation_Method AMethod, bool AKnown = false) {
  std::unique_ptr<TSt_Evaluation> E(Create_Evaluation(&AStatistics, AID_Attribute, AMethod, AKnown));
  E->Random_Seed = 7;
  return E;
}

TEST(Evaluation_Errors, Relative_Errors) {
  struct TCase {
    double fKnown, fPrediction, fError;
  };
  const TCase Cases[] = {{0, 0, 0}, {5, 0, 1}, {0, 5, 1}, {4, 5, 0.25}, {5, 4, 0.25}, {-2, 2, 2}};
  for (const TCase& C : Cases) EXPECT_DOUBLE_EQ(Relative_Error(C.fKnown, C.fPrediction), C.fError) << C.fKnown << " " << C.fPrediction;
}

TEST(Evaluation_Errors, Weighted_By_Relevancy_With_Unweighted_Ones_In_The_Bounds_Only) {
  TSt_Evaluation E;
  // Relevancy 0 first: bounds and count, no mean yet.
  Record_Error(E, 0, 2, 3);  // 0.5
  EXPECT_TRUE(std::isnan(E.fError_Mean));
  EXPECT_EQ(E.iNb_Errors_Calculated, 1);
  EXPECT_EQ(E.fError_Min, 0.5);
  Record_Error(E, 1, 1, 2);  // 1
  Record_Error(E, 3, 4, 5);  // 0.25
  // (1 x 1 + 0.25 x 3) / 4; mean relevancy (0 + 1 + 3) / 3.
  EXPECT_DOUBLE_EQ(E.fError_Mean, 1.75 / 4);
  EXPECT_DOUBLE_EQ(E.fError_Revelancy, 4.0 / 3);
  EXPECT_EQ(E.fError_Min, 0.25);
  EXPECT_EQ(E.fError_Max, 1);
  Record_Error(E, 2, NaN, 1);
  Record_Error(E, 2, 1, NaN);
  EXPECT_EQ(E.iNb_Errors_Calculated, 3);
  // Bounds left NaN by a call that measured nothing are no bounds for the next.
  TSt_Evaluation F;
  F.fError_Min = F.fError_Max = NaN;
  Record_Error(F, 1, 4, 5);
  EXPECT_EQ(F.fError_Min, 0.25);
  EXPECT_EQ(F.fError_Max, 0.25);
}

TEST(Evaluation_Errors, Contributions_Average_By_Relevancy) {
  TSt_Value_Evaluated V;
  Add_Contribution(V, NaN, 1);
  EXPECT_EQ(V.iNb_Values, 0);
  Add_Contribution(V, 10, 1);
  Add_Contribution(V, 20, 3);
  EXPECT_DOUBLE_EQ(V.fValue, 70.0 / 4);  // (10 x 1 + 20 x 3) / (1 + 3)
  EXPECT_DOUBLE_EQ(V.fRevelancy, 2);
  EXPECT_EQ(V.iNb_Values, 2);
}

TEST(Evaluation_Similarity, Share_Distance_Floor_And_Constant_Attributes) {
  TSt_Evaluation E;
  E.iLen_Arr_ID_Attribute = 6;
  // Attributes 0-1 spread over [0, 10] and [0, 4]; 2 constant; 3-5 unknown for object 1.
  E.Arr_Min_Value = {0, 0, 3, 0, 0, 0};
  E.Arr_Max_Value = {10, 4, 3, 1, 1, 1};
  E.Arr2_Data_Value = {{2, 7, 2}, {1, 3, 1}, {3, 3, 3}, {NaN, 0, 0}, {NaN, 1, 1}, {NaN, 0, 0}};
  // Objects 0 and 1: 2 attributes of 6 (the constant one never counts): share 1/3,
  // distance (5/10 + 2/4) / 2.
  EXPECT_DOUBLE_EQ(Similarity(E, 0, 1), (2.0 / 6) / 0.5);
  // Objects 0 and 2: equal values on what they share: share / 1e-6.
  EXPECT_DOUBLE_EQ(Similarity(E, 0, 2), (2.0 / 6) / 0.000001);
  // Under the least share (1 attribute of 6 < 20 %).
  E.Arr2_Data_Value[1] = {NaN, 3, 1};
  EXPECT_EQ(Similarity(E, 0, 1), 0);
}

TEST(Evaluation_Methods, Creation_Lays_Out_Objects_In_Text_Order_And_Checks_The_Attribute) {
  auto List = Statistics_Of({9, 10, 100}, {{1, NaN, 3}, {4, 5, 6}});
  auto E = Evaluation_Of(*List, 1, emCorrelation);
  EXPECT_EQ(E->Arr_ID_Object, (std::vector<int32_t>{10, 100, 9}));
  EXPECT_EQ(E->iLen_Arr_ID_Object, 3);
  EXPECT_EQ(E->Arr_Index_Object_With_Data, (std::vector<int32_t>{2, 1}));  // 9 then 100, as the statistics list them
  EXPECT_EQ(E->Arr_Index_Object_Without_Data, (std::vector<int32_t>{0}));
  EXPECT_EQ(E->Arr2_Data_Value[0][2], 1);
  EXPECT_EQ(E->iNb_Configurations, 15);
  EXPECT_DOUBLE_EQ(E->fPercentage_Error, 0.15);
  EXPECT_TRUE(E->Arr_Min_Value.empty());
  EXPECT_EQ(E->Arr_Value_Evaluated[1]->ID_Object, 100);
  EXPECT_EQ(E->Arr_Value_Evaluated[1]->ID_Attribute, 1);

  for (TEvaluation_Method M : {emProximity, emMixed}) {
    auto P = Evaluation_Of(*List, 2, M);
    EXPECT_EQ(P->iNb_Configurations, 1);
    EXPECT_EQ(P->fPercentage_Error, 0);
    EXPECT_EQ(P->iIndex_Attribute_To_Evaluate, 1);
    EXPECT_EQ(P->Arr_Min_Value, (std::vector<double>{1, 4}));
    EXPECT_EQ(P->Arr_Max_Value, (std::vector<double>{3, 6}));
  }
  try {
    delete Create_Evaluation(List.get(), 3, emCorrelation, false);
    ADD_FAILURE() << "an attribute without statistics was evaluated";
  } catch (const EAttribute_Not_Found& e) {
    EXPECT_EQ(e.iError_Code, 3331);
  }
  // Statistics over other objects than the first's: those objects have no position.
  auto Other = Statistics_Of({1, 2}, {{1, 2}});
  auto More = Statistics_Of({1, 2, 3}, {{5, NaN, 7}});
  Other->Add(More->Extract(More->First()));
  static_cast<TSt_Statistics*>(Other->Items(1))->ID_Attribute = 2;
  auto H = Evaluation_Of(*Other, 2, emProximity);
  EXPECT_EQ(H->Arr_Index_Object_With_Data, (std::vector<int32_t>{0}));
  EXPECT_EQ(H->Arr_Index_Object_Without_Data, (std::vector<int32_t>{1}));
  H->Evaluate();
  TObjectList Empty(true);
  std::unique_ptr<TSt_Evaluation> None(Create_Evaluation(&Empty, 3, emMixed, false));
  None->Evaluate();
  EXPECT_EQ(None->iNb_Errors_Calculated, 0);
  EXPECT_TRUE(std::isnan(None->fError_Min));
}

TEST(Evaluation_Methods, Correlation_Estimates_From_The_Line_And_Accumulates) {
  // Attribute 1 = 2 x attribute 2 on the three objects with data; 3 objects
  // give a test set of Trunc(0.45) = 0, so every split trains on all three.
  auto List = Statistics_Of({1, 2, 3, 4}, {{2, 4, 6, NaN}, {1, 2, 3, 4}});
  auto E = Evaluation_Of(*List, 1, emCorrelation);
  E->Evaluate();
  const TSt_Value_Evaluated& V = *E->Arr_Value_Evaluated[3];
  EXPECT_DOUBLE_EQ(V.fValue, 8);
  EXPECT_DOUBLE_EQ(V.fRevelancy, 1);  // mark 10 / (10 x 1 other attribute)
  EXPECT_EQ(V.iNb_Values, 15);
  EXPECT_TRUE(std::isnan(E->Arr_Value_Evaluated[0]->fValue));  // known: not evaluated
  EXPECT_EQ(E->iNb_Errors_Calculated, 0);
  EXPECT_TRUE(std::isnan(E->fError_Min));
  EXPECT_TRUE(std::isnan(E->fError_Max));
  EXPECT_TRUE(std::isnan(E->fError_Mean));
  E->Evaluate();
  EXPECT_EQ(V.iNb_Values, 30);
  EXPECT_DOUBLE_EQ(V.fValue, 8);
  // The other way round: attribute 2 from attribute 1 through the inverse line.
  auto Inverse = Statistics_Of({1, 2, 3, 4}, {{2, 4, 6, 10}, {1, 2, 3, NaN}});
  auto F = Evaluation_Of(*Inverse, 2, emCorrelation);
  F->Evaluate();
  EXPECT_DOUBLE_EQ(F->Arr_Value_Evaluated[3]->fValue, 5);
}

TEST(Evaluation_Methods, Correlation_Measures_Errors_On_Its_Test_Sets) {
  // 20 objects with data: test sets of Trunc(20 x 0.15) = 3 in double.
  std::vector<int32_t> vIDs;
  std::vector<double> v1, v2;
  for (int i = 1; i <= 20; ++i) {
    vIDs.push_back(i);
    v1.push_back(3 * i + 1);
    v2.push_back(i);
  }
  EXPECT_EQ(Test_Set_Size(20, 0.15), 3);
  auto List = Statistics_Of(vIDs, {v1, v2});
  auto E = Evaluation_Of(*List, 1, emCorrelation);
  E->Evaluate();
  // Exact line: every test object is predicted exactly, with relevancy 1.
  EXPECT_EQ(E->iNb_Errors_Calculated, 15 * 3);
  EXPECT_NEAR(E->fError_Max, 0, 1e-12);
  EXPECT_NEAR(E->fError_Mean, 0, 1e-12);
  EXPECT_NEAR(E->fError_Revelancy, 1, 1e-12);
}

TEST(Evaluation_Methods, A_Negative_Correlation_Gets_A_Mark_But_No_Line) {
  auto List = Statistics_Of({1, 2, 3, 4}, {{6, 4, 2, NaN}, {1, 2, 3, 4}});
  auto E = Evaluation_Of(*List, 1, emCorrelation);
  TPair_Matrices X;
  Size_Pair_Matrices(X, 2);
  Compute_Pair_Matrices(*E, E->Arr_Index_Object_With_Data, X);
  EXPECT_NEAR(X.M[1][0], 10, 1e-12);  // 10 x 1 x (-1)²
  EXPECT_TRUE(std::isnan(X.A[1][0]));
  EXPECT_TRUE(std::isnan(X.A[0][1]));
  const TPrediction P = Correlation_Prediction(*E, X, 3);
  EXPECT_EQ(P.fRevelancy, 0);
  E->Evaluate();
  EXPECT_TRUE(std::isnan(E->Arr_Value_Evaluated[3]->fValue));
}

TEST(Evaluation_Methods, One_Attribute_Gives_No_Estimate_By_Correlation_Or_Mixed) {
  std::vector<int32_t> vIDs;
  std::vector<double> v;
  for (int i = 1; i <= 10; ++i) {
    vIDs.push_back(i);
    v.push_back(i < 10 ? i : NaN);
  }
  auto List = Statistics_Of(vIDs, {v});
  auto C = Evaluation_Of(*List, 1, emCorrelation);
  C->Evaluate();
  auto M = Evaluation_Of(*List, 1, emMixed);
  M->Evaluate();
  for (TSt_Evaluation* E : {C.get(), M.get()})
    for (const auto& p : E->Arr_Value_Evaluated) EXPECT_TRUE(std::isnan(p->fValue));
  // The correlation method scores its test objects (Trunc(9 x 0.15) = 1 per
  // split) against a prediction of 0 without weight: error 1, no mean.
  EXPECT_EQ(C->iNb_Errors_Calculated, 15);
  EXPECT_EQ(C->fError_Min, 1);
  EXPECT_EQ(C->fError_Max, 1);
  EXPECT_TRUE(std::isnan(C->fError_Mean));
  EXPECT_EQ(M->iNb_Errors_Calculated, 0);
  EXPECT_TRUE(std::isnan(M->fError_Min));
  EXPECT_TRUE(std::isnan(M->fError_Mean));
}

// The estimate of object C, missing from attribute 1, from the objects A and
// B that have it, and the errors measured on A and B predicted each from the
// other; worked out by hand.
struct TEstimate_Case {
  const char* sName;
  TEvaluation_Method iMethod;
  std::vector<std::vector<double>> Values;  // attributes 1 and 2 on A, B, C
  double fValue, fRevelancy;                // C's estimate
  int32_t iNb_Errors;
  std::optional<double> fError_Min;  // not given: not worked out
  double fError_Max, fError_Mean, fError_Revelancy;
};

class Evaluation_Estimates : public ::testing::TestWithParam<TEstimate_Case> {};

TEST_P(Evaluation_Estimates, From_Similar_Objects) {
  const TEstimate_Case& C = GetParam();
  auto List = Statistics_Of({1, 2, 3}, C.Values);
  auto E = Evaluation_Of(*List, 1, C.iMethod);
  E->Evaluate();
  const TSt_Value_Evaluated& V = *E->Arr_Value_Evaluated[2];
  EXPECT_DOUBLE_EQ(V.fValue, C.fValue);
  EXPECT_DOUBLE_EQ(V.fRevelancy, C.fRevelancy);
  EXPECT_EQ(E->iNb_Errors_Calculated, C.iNb_Errors);
  if (C.fError_Min) {
    EXPECT_DOUBLE_EQ(E->fError_Min, *C.fError_Min);
  }
  EXPECT_DOUBLE_EQ(E->fError_Max, C.fError_Max);
  EXPECT_DOUBLE_EQ(E->fError_Mean, C.fError_Mean);
  EXPECT_DOUBLE_EQ(E->fError_Revelancy, C.fError_Revelancy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Evaluation_Estimates,
    ::testing::Values(
        // A and B with data (1 and 5), C without; attribute 2 is 0, 10, 2. C to
        // A: share 1/2 over |2 - 0| / 10 = 2.5; C to B: 0.5 / 0.8 = 0.625. A
        // predicted from B alone (similarity 1): 5 against 1, error 4; B
        // likewise; each of relevancy (1/2) / 2.
        TEstimate_Case{"Proximity", emProximity, {{1, 5, NaN}, {0, 10, 2}}, (2.5 * 1 + 0.625 * 5) / 3.125, 1, 2, 4,
                       4, 4, 0.25},
        // Attribute 1 = 2 x attribute 2 on A and B; C has attribute 2 = 3. From
        // A: 2 - (1 - 3) x 2 = 6 with similarity 0.5; from B: 4 - (2 - 3) x 2 = 6
        // with 1; relevancy (1 + 1) / 2; errors of relevancy (1/2) / 2.
        TEstimate_Case{"Mixed_Along_The_Lines", emMixed, {{2, 4, NaN}, {1, 2, 3}}, 6, 1, 2, std::nullopt, 0, 0, 0.25}),
    Case_Name<TEstimate_Case>);

TEST(Evaluation_Methods, The_Same_Seed_Gives_The_Same_Splits) {
  std::vector<int32_t> vW;
  for (int i = 0; i < 40; ++i) vW.push_back(i);
  auto Split_With = [&](uint64_t ASeed) {
    std::mt19937_64 Random(ASeed);
    TSplit Split;
    Split.vTest.assign(Test_Set_Size(40, 0.15), 0);
    Split.vTraining.assign(40 - Split.vTest.size(), 0);
    std::vector<std::vector<int32_t>> vTests;
    for (int c = 0; c < 5; ++c) {
      Random_Split(vW, Random, Split);
      vTests.push_back(Split.vTest);
      // Every object in exactly one set, each set in W's order.
      std::vector<int32_t> vAll = Split.vTest;
      vAll.insert(vAll.end(), Split.vTraining.begin(), Split.vTraining.end());
      std::sort(vAll.begin(), vAll.end());
      EXPECT_EQ(vAll, vW);
      EXPECT_TRUE(std::is_sorted(Split.vTest.begin(), Split.vTest.end()));
    }
    return vTests;
  };
  const auto First = Split_With(11);
  EXPECT_EQ(Split_With(11), First);
  // Splits of one call differ from each other (one seed per call, not per split).
  EXPECT_NE(First[0], First[1]);
}
}  // namespace
