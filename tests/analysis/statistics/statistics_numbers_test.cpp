// The numbers of statistics and correlations, without a database nor the
// office suite: pairs against values worked out by hand, the population
// variance, quantile positions, the histogram's classes and the matrix data
// file. Expected values are computed here, never by the code under test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "analysis/statistics/statistics.h"
#include "platform/files/text_file.h"
#include "support/temp_folder.h"

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Statistics of one attribute over objects 1..n, NaN meaning no value.
std::unique_ptr<TSt_Statistics> Statistics_Of(int32_t AID_Attribute, const std::vector<double>& AValues) {
  auto S = std::make_unique<TSt_Statistics>();
  S->ID_Attribute = AID_Attribute;
  S->sName = "A" + std::to_string(AID_Attribute);
  std::vector<int32_t> vIDs;
  for (size_t i = 0; i < AValues.size(); ++i) vIDs.push_back(static_cast<int32_t>(i + 1));
  Fill_Statistics(*S, vIDs, AValues, std::vector<int32_t>(AValues.size(), 1));
  return S;
}

void Expect_Near_Relative(double AActual, double AExpected, double ARelative, const std::string& AWhat) {
  if (std::isnan(AExpected)) {
    EXPECT_TRUE(std::isnan(AActual)) << AWhat << " = " << AActual;
    return;
  }
  if (std::isinf(AExpected)) {
    EXPECT_EQ(AActual, AExpected) << AWhat;
    return;
  }
  EXPECT_NEAR(AActual, AExpected, std::fabs(AExpected) * ARelative + 1e-300) << AWhat;
}

struct TPair_Case {
  std::string sName;
  std::vector<double> vFirst, vSecond;
  double fCovariance, fA, fB, fR, fMark_Correlation, fMark_Global;
  double fTolerance;
};

TEST(Statistics_Pairs, Covariance_Line_Correlation_And_Marks_Against_Hand_Values) {
  const double fBig = 1e9;
  const TPair_Case Cases[] = {
      // Means 4 and 3; deviations (-2,0,1,0,1) and (-2,-1,0,1,2): covariance 6/5,
      // var(x2) = 10/5 = 2, var(x1) = 6/5; A = 0.6, B = 4 - 1.8, r = 1.2 / sqrt(2.4).
      {"hand", {2, 4, 5, 4, 5}, {1, 2, 3, 4, 5}, 1.2, 0.6, 2.2, std::sqrt(0.6), 6, 6, 1e-12},
      {"exact line", {2, 4, 6}, {1, 2, 3}, 4.0 / 3, 2, 0, 1, 10, 10, 1e-12},
      // Both shifted by 1e9: same slope and r; B = (1e9 + 4) - 0.6 (1e9 + 3).
      {"large against spread",
       {fBig + 2, fBig + 4, fBig + 5, fBig + 4, fBig + 5},
       {fBig + 1, fBig + 2, fBig + 3, fBig + 4, fBig + 5},
       1.2, 0.6, fBig - 0.6 * fBig + 2.2, std::sqrt(0.6), 6, 6, 1e-9},
      {"constant first", {0.1, 0.1, 0.1}, {1, 2, 3}, 0, 0, 0.1, NaN, 0, 0, 1e-12},
  };
  for (const TPair_Case& C : Cases) {
    auto S1 = Statistics_Of(1, C.vFirst), S2 = Statistics_Of(2, C.vSecond);
    TSt_Correlation K;
    Fill_Correlation(K, S1.get(), S2.get(), "/dir/");
    Expect_Near_Relative(K.Get_Covariance(), C.fCovariance, C.fTolerance, C.sName + " covariance");
    Expect_Near_Relative(K.Get_A(false), C.fA, C.fTolerance, C.sName + " A");
    Expect_Near_Relative(K.Get_B(false), C.fB, C.fTolerance, C.sName + " B");
    Expect_Near_Relative(K.Get_Correlation(), C.fR, C.fTolerance, C.sName + " r");
    Expect_Near_Relative(K.Get_Mark_Correlation(), C.fMark_Correlation, 1e-9, C.sName + " correlation mark");
    Expect_Near_Relative(K.Get_Mark_Global(), C.fMark_Global, 1e-9, C.sName + " global mark");
    EXPECT_DOUBLE_EQ(K.Get_Percentage_Common(), 1) << C.sName;
    EXPECT_DOUBLE_EQ(K.Get_Mark_Revelancy(), 10) << C.sName;
  }
}

TEST(Statistics_Pairs, Inverse_Line_Hints_And_Small_Pictures) {
  auto S1 = Statistics_Of(7, {2, 4, 5, 4, 5}), S2 = Statistics_Of(9, {1, 2, 3, 4, 5});
  TSt_Correlation K;
  Fill_Correlation(K, S1.get(), S2.get(), "/dir/");
  EXPECT_NEAR(K.Get_A(true), 1 / 0.6, 1e-12);
  EXPECT_NEAR(K.Get_B(true), -2.2 / 0.6, 1e-12);
  // The normal hint names the first attribute as abscissa.
  EXPECT_EQ(K.Get_Hint(),
            "Graphe de corrélation :\r\nEn abscisses : A7\r\nEn ordonnées : A9\r\nNote globale de la corrélation : "
            "6.0/10");
  EXPECT_EQ(K.Get_Long_Hint(), K.Get_Hint());
  EXPECT_EQ(K.Get_Hint_Inverted().rfind("Graphe de corrélation :\r\nEn abscisses : A9\r\nEn ordonnées : A7\r\n", 0), 0u);
  EXPECT_EQ(K.Get_Path_File_Small_Pic(), "/dir/7-9.png");
  EXPECT_EQ(K.Get_Path_File_Small_Pic_Inverted(), "/dir/9-7.png");
  EXPECT_EQ(K.Get_ID_Attribute1(), 7);
  EXPECT_EQ(K.Get_Name2(), "A9");
}

TEST(Statistics_Pairs, No_Common_Object_And_A_Line_Without_Slope_Have_No_Numbers) {
  auto S1 = Statistics_Of(1, {1, 2, NaN, NaN}), S2 = Statistics_Of(2, {NaN, NaN, 3, 4});
  TSt_Correlation K;
  Fill_Correlation(K, S1.get(), S2.get(), "/d/");
  for (double f : {K.Get_Covariance(), K.Get_Correlation(), K.Get_A(false), K.Get_B(false), K.Get_A(true),
                   K.Get_B(true)})
    EXPECT_TRUE(std::isnan(f));
  EXPECT_EQ(K.Get_Mark_Global(), 0);
  EXPECT_EQ(K.Get_Mark_Correlation(), 0);
  EXPECT_EQ(K.Get_Mark_Revelancy(), 0);
  const std::string sEnd = "Il n'existe aucune Donnée commune aux deux Caractéristiques.";
  EXPECT_EQ(K.Get_Hint().substr(K.Get_Hint().size() - sEnd.size()), sEnd);
  EXPECT_EQ(K.Get_Hint_Inverted().substr(K.Get_Hint_Inverted().size() - sEnd.size()), sEnd);

  // A flat line (slope 0) has no inverse.
  auto S3 = Statistics_Of(3, {5, 5, 5}), S4 = Statistics_Of(4, {1, 2, 3});
  TSt_Correlation Flat;
  Fill_Correlation(Flat, S3.get(), S4.get(), "/d/");
  EXPECT_EQ(Flat.Get_A(false), 0);
  EXPECT_EQ(Flat.Get_B(false), 5);
  EXPECT_TRUE(std::isnan(Flat.Get_A(true)));
  EXPECT_TRUE(std::isnan(Flat.Get_B(true)));
}

TEST(Statistics_Attribute, Mean_Population_Variance_Filling_And_Lookup) {
  // 2, 4, 4, 4, 5, 5, 7, 9: sum 40, mean 5, squared deviations 9+1+1+1+0+0+4+16 = 32, variance 32/8.
  auto S = Statistics_Of(3, {4, 2, NaN, 4, 9, 5, 4, 7, 5});
  EXPECT_DOUBLE_EQ(S->Get_Mean(), 5);
  EXPECT_DOUBLE_EQ(S->Get_Variance(), 4);
  EXPECT_DOUBLE_EQ(S->Get_Std_Dev(), 2);
  EXPECT_DOUBLE_EQ(S->Get_Percentage_Filling(), 8.0 / 9);
  EXPECT_EQ(S->SL_ID_Object_Without_Data->Delimited_Text(","), "3");
  EXPECT_EQ(S->SL_ID_Object_With_Data->Count(), 8);
  EXPECT_DOUBLE_EQ(S->Get_Object_Value(5), 9);
  EXPECT_TRUE(std::isnan(S->Get_Object_Value(3)));
  EXPECT_TRUE(std::isnan(S->Get_Object_Value(42)));
  EXPECT_EQ(S->Get_Min(), 2);
  EXPECT_EQ(S->Get_Max(), 9);
  // Equal values give exactly a variance of 0.
  auto Constant = Statistics_Of(4, {0.1, 0.1, 0.1});
  EXPECT_EQ(Constant->Get_Variance(), 0);
  EXPECT_EQ(Constant->Get_Mean(), 0.1);
  // No value at all.
  auto None = Statistics_Of(5, {NaN, NaN});
  EXPECT_EQ(None->Get_Percentage_Filling(), 0);
  for (double f : {None->Get_Mean(), None->Get_Variance(), None->Get_Min(), None->Get_Median(), None->Get_Max()})
    EXPECT_TRUE(std::isnan(f));
}

// Values far apart overflow a double's sums where the mean, the variance or
// the covariance does not: each of these is finite whenever a double holds
// it, and +inf only when it is beyond one. Ordinary and equal values beside.
TEST(Statistics_Attribute, Large_Values_Give_Every_Number_A_Double_Holds) {
  constexpr double Inf = std::numeric_limits<double>::infinity();
  constexpr double fMax = std::numeric_limits<double>::max();
  const struct {
    const char* sName;
    std::vector<double> vValues, vOther;  // the pair's second attribute
    double fMean, fVariance, fCovariance;
  } Cases[] = {
      // Deviations 1e308, 1e308, -2e308 (variance 2e616) and 2/3, 2/3, -4/3 of 1/3.
      {"overflowing mean", {1.5e308, 1.5e308, -1.5e308}, {1, 1, -1}, 5e307, Inf, 4.0 / 3 * 1e308},
      {"opposite extremes", {-fMax, fMax}, {-1, 1}, 0, Inf, fMax},
      // Deviations 4/3 e154, -2/3 e154, -2/3 e154: squares of 1.8e308 and 4.4e307 twice.
      {"overflowing squares", {2e154, 0, 0}, {2e154, 0, 0}, 2e154 / 3, 8.0 / 9 * 1e308, 8.0 / 9 * 1e308},
      {"spread beyond a double", {1e200, -1e200}, {1e200, -1e200}, 0, Inf, Inf},
      {"ordinary", {2, 4, 4, 4, 5, 5, 7, 9}, {1, 1, 1, 1, 1, 1, 1, 9}, 5, 4, 4},
      {"equal large", {1.5e308, 1.5e308, 1.5e308}, {1, 2, 3}, 1.5e308, 0, 0},
      {"equal lowest", {-fMax, -fMax}, {1, 2}, -fMax, 0, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.sName);
    auto S1 = Statistics_Of(1, C.vValues), S2 = Statistics_Of(2, C.vOther);
    Expect_Near_Relative(S1->Get_Mean(), C.fMean, 1e-15, "mean");
    Expect_Near_Relative(S1->Get_Variance(), C.fVariance, 1e-15, "variance");
    Expect_Near_Relative(S1->Get_Std_Dev(), std::sqrt(C.fVariance), 1e-15, "deviation");
    TSt_Correlation K;
    Fill_Correlation(K, S1.get(), S2.get(), "/dir/");
    Expect_Near_Relative(K.Get_Covariance(), C.fCovariance, 1e-15, "covariance");
  }
}

TEST(Statistics_Attribute, Quantile_Positions) {
  struct TCase {
    int n;
    int iMin, iLower_Decile, iLower_Quartile, iMedian, iUpper_Quartile, iUpper_Decile, iMax;
  };
  // Trunc of n/10 - 1 (n > 10), n/4 - 1 (n >= 5), n/2, 3n/4 - 1 and 9n/10 - 1 (n >= 2).
  const TCase Cases[] = {
      {1, 0, 0, 0, 0, 0, 0, 0},      {2, 0, 0, 0, 1, 0, 0, 1},        {5, 0, 0, 0, 2, 2, 3, 4},
      {10, 0, 0, 1, 5, 6, 8, 9},     {11, 0, 0, 1, 5, 7, 8, 10},      {20, 0, 1, 4, 10, 14, 17, 19},
  };
  for (const TCase& C : Cases) {
    // Values equal to their positions once sorted, given in reverse.
    std::vector<double> vValues;
    for (int i = C.n - 1; i >= 0; --i) vValues.push_back(i);
    auto S = Statistics_Of(1, vValues);
    EXPECT_EQ(S->Get_Min(), C.iMin) << C.n;
    EXPECT_EQ(S->Get_Lower_Decile(), C.iLower_Decile) << C.n;
    EXPECT_EQ(S->Get_Lower_Quartile(), C.iLower_Quartile) << C.n;
    EXPECT_EQ(S->Get_Median(), C.iMedian) << C.n;
    EXPECT_EQ(S->Get_Upper_Quartile(), C.iUpper_Quartile) << C.n;
    EXPECT_EQ(S->Get_Upper_Decile(), C.iUpper_Decile) << C.n;
    EXPECT_EQ(S->Get_Max(), C.iMax) << C.n;
  }
}

TEST(Statistics_Histogram, Classes_Hold_Every_Value_Once) {
  EXPECT_EQ(Histogram_Class_Count(2), 2);     // Trunc((10 ln 2 + 1) / 3) = Trunc(2.64)
  EXPECT_EQ(Histogram_Class_Count(100), 15);  // Trunc(47.05 / 3)
  THistogram Two = Build_Histogram({1, 2});
  EXPECT_EQ(Two.vLower, (std::vector<double>{1, 1.5}));
  EXPECT_EQ(Two.vCount, (std::vector<int>{1, 1}));

  // 7 values: 6 classes of width 1.5 from 1; three objects hold the maximum.
  THistogram Top = Build_Histogram({1, 2, 3, 4, 10, 10, 10});
  EXPECT_EQ(Top.vCount, (std::vector<int>{2, 1, 1, 0, 0, 3}));

  std::vector<double> vHundred;
  for (int i = 0; i < 100; ++i) vHundred.push_back(0.1 * i * i);
  THistogram Hundred = Build_Histogram(vHundred);
  ASSERT_EQ(Hundred.vCount.size(), 15u);
  int iTotal = 0;
  for (int i : Hundred.vCount) iTotal += i;
  EXPECT_EQ(iTotal, 100);
  // Each value lies in its class's bounds as written.
  size_t k = 0;
  for (double v : vHundred) {
    while (k + 1 < Hundred.vLower.size() && v >= Hundred.vLower[k + 1]) ++k;
    EXPECT_GE(v, Hundred.vLower[k]);
  }

  THistogram Same = Build_Histogram({3, 3, 3});
  EXPECT_EQ(Same.vLower, (std::vector<double>{3}));
  EXPECT_EQ(Same.vCount, (std::vector<int>{3}));
}

TEST(Statistics_Histogram, A_Range_Wider_Than_A_Double_Keeps_Finite_Bounds) {
  // From -1.5e308 to 1.5e308: the range itself overflows; six classes of 5e307.
  const THistogram Wide = Build_Histogram({-1.5e308, -0.9e308, 0.1e308, 1.2e308, 1.5e308, 1.5e308});
  ASSERT_EQ(Wide.vCount.size(), 6u);
  EXPECT_EQ(Wide.vLower.front(), -1.5e308);
  for (size_t i = 0; i < Wide.vLower.size(); ++i) {
    EXPECT_TRUE(std::isfinite(Wide.vLower[i])) << i;
    if (i) {
      EXPECT_LT(Wide.vLower[i - 1], Wide.vLower[i]) << i;
    }
  }
  EXPECT_EQ(Wide.vCount, (std::vector<int>{1, 1, 0, 1, 0, 3}));
}

TEST(Statistics_Files, Matrix_Data_Has_A_Mark_A_Header_And_Empty_Fields) {
  TTemp_Folder Folder;
  const std::string sPath = Write_SPLOM_Data(Folder.Dir(), {11, 12}, {{NaN, 2.5, 3}, {7, NaN, 0.25}});
  EXPECT_EQ(sPath, Folder.Dir() + "data.tsv");
  std::string sBytes;
  ASSERT_TRUE(Read_File_Bytes(sPath, sBytes));
  EXPECT_EQ(sBytes, "\xEF\xBB\xBF" "11\t12\r\n\t7\r\n2.5\t\r\n3\t0.25\r\n");
}
}  // namespace
