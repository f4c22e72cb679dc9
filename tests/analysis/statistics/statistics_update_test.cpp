// Update_OL_Statistics_And_Correlation on stored values (both backends), the
// office step recorded instead of drawn: values averaged by object, names
// with units, hints with the objects' names, the three data files and the
// pictures' names, lists complete when drawing fails.
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "analysis/statistics/statistics.h"
#include "analysis_fixture.h"
#include "data/reading/value_reader.h"
#include "foundation/database/db_session.h"
#include "foundation/database/temp_tables.h"
#include "foundation/office/office_automation.h"
#include "platform/text/format.h"
#include "data/test_structure.h"
#include "support/temp_folder.h"

namespace {
constexpr int32_t iUser = 5, iPump = 10;
constexpr int32_t iFlow = 101, iMass = 102, iStart = 103;

class Statistics_Update : public Analysis_On_Database {
 protected:
  void SetUp() override {
    Analysis_On_Database::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Set_Up_User_Group_And_Attribute_Table(iUser, 0);
    TTest_Structure Structure;
    Structure.Object_Type(iPump, "Pompe");
    Structure.Unit(3, "m3/h");
    Structure.Attribute(iFlow, iPump, 51, "Débit")->ID_Unit = 3;
    TS_Attribute* pMass = Structure.Attribute(iMass, iPump, 50, "Masse");
    pMass->iFloat_Format = ffFixed;
    pMass->iDigits = 1;
    Structure.Attribute(iStart, iPump, 80, "Mise en service");
    for (int32_t iID : {iFlow, iMass, iStart})
      Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Type_Donnee, ID_Type_Entite) VALUES "
                  "(%d, 'a', %d, %d)",
                  iID, Get_Attribute_TD(iID), iPump));
    Structure.Install();
    for (int i = 1; i <= 4; ++i)
      Execute(Fmt("INSERT INTO Entite (ID_Entite, ID_Type_Entite, Nom) VALUES (%d, %d, 'P%d')", i, iPump, i));
    // P1 holds two flows (means 3 and 7), P3 none.
    Point(1, iFlow, "2, 4, NULL");
    Point(1, iFlow, "6, 8, NULL");
    Point(2, iFlow, "10, 10, NULL");
    Point(4, iFlow, "1, 3, NULL");
    Point(1, iMass, "1.5, NULL, NULL");
    Point(3, iMass, "7, NULL, NULL");
    Point(4, iMass, "2.5, NULL, NULL");
    // A stored row without any number is no value.
    Point(2, iMass, "NULL, NULL, NULL");
    for (int i = 1; i <= 3; ++i)
      Execute(Fmt("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, %d)", i, iStart,
                  45000 + 10 * (i - 1)));
    for (const char* s : {"101", "102", "999", "103"}) Attributes.Add(s);
    for (const char* s : {"1", "2", "3", "4"}) Objects.Add(s);
  }
  static void Point(int32_t AObject, int32_t AAttribute, const std::string& AMin_Max_Mean) {
    Execute(Fmt("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, Valeur_Moyenne) "
                "VALUES (%d, %d, %s)",
                AObject, AAttribute, AMin_Max_Mean));
  }
  void Update() {
    Update_OL_Statistics_And_Correlation(Folder.Dir(), &Attributes, &Objects, &Statistics, &Correlations);
  }
  TSt_Statistics* Stats(int i) { return static_cast<TSt_Statistics*>(Statistics[i]); }
  TSt_Correlation* Pair(int i) { return static_cast<TSt_Correlation*>(Correlations[i]); }

  TTemp_Folder Folder;
  TStringList Attributes, Objects;
  TObjectList Statistics{true}, Correlations{true};
};

TEST_P(Statistics_Update, Values_Are_Averaged_By_Object_And_Named_With_Their_Unit) {
  Update();
  ASSERT_EQ(Statistics.Count(), 3);  // the unknown attribute is skipped
  ASSERT_EQ(Correlations.Count(), 3);
  TSt_Statistics& Flow = *Stats(0);
  EXPECT_EQ(Flow.Get_ID_Attribute(), iFlow);
  EXPECT_EQ(Flow.Get_Name(), "Débit (m3/h)");
  EXPECT_DOUBLE_EQ(Flow.Get_Object_Value(1), 5);  // the intervals' middles 3 and 7
  EXPECT_EQ(Find_Value_Of_Object(Flow.OL_Value2.get(), 1)->iNb_Values, 2);
  EXPECT_DOUBLE_EQ(Flow.Get_Mean(), 17.0 / 3);
  EXPECT_DOUBLE_EQ(Flow.Get_Percentage_Filling(), 0.75);
  EXPECT_EQ(Flow.SL_ID_Object_Without_Data->Delimited_Text(","), "3");
  EXPECT_EQ(Stats(1)->Get_Name(), "Masse");
  EXPECT_DOUBLE_EQ(Stats(2)->Get_Mean(), 45010);  // dates by their day numbers
  EXPECT_EQ(Pair(0)->Get_Stat1(), Stats(0));
  EXPECT_EQ(Pair(0)->Get_Stat2(), Stats(1));
  EXPECT_EQ(Pair(2)->Get_ID_Attribute1(), iMass);
  EXPECT_EQ(Pair(2)->Get_ID_Attribute2(), iStart);
  EXPECT_DOUBLE_EQ(Pair(0)->Get_Percentage_Common(), 0.5);  // P1 and P4 of 4 objects

  // Hints: filling, mean and deviation formatted for the attribute; the
  // long hint with the names of the objects at the minimum, median, maximum.
  auto F = [](double AValue, int32_t AID) { return DecToStrF_From_Attribute(AValue, AID, true, "-"); };
  const std::string sFilling = "Taux de remplissage : 75 %\r\nValeur moyenne : " + F(11.0 / 3, iMass) +
                               "\r\nEcart-type : " + F(Stats(1)->Get_Std_Dev(), iMass);
  EXPECT_EQ(F(11.0 / 3, iMass), "3.7");
  EXPECT_EQ(Stats(1)->Get_Hint(), "Caractéristique: Masse\r\n" + sFilling);
  EXPECT_EQ(Stats(1)->Get_Long_Hint(), "Informations sur la répartition des valeurs :\r\n" + sFilling +
                                           "\r\nInformations sur la distribution :\r\nValeur minimale : 1.5 (P1)\r\n"
                                           "Valeur médiane : 2.5 (P4)\r\nValeur maximale : 7.0 (P3)");
  EXPECT_EQ(Flow.Get_Max_Object_Name(), "P2");
  EXPECT_EQ(Flow.Get_Min_Object_Name(), "P4");
}

TEST_P(Statistics_Update, The_Matrix_Is_Drawn_Last_From_Its_Data_File) {
  Update();
  ASSERT_EQ(vDrawings.size(), 1u);
  const std::string sTemplate = "Graphs/DM_SPLOM.xlt";
  EXPECT_EQ(vDrawings[0].sTemplate.substr(vDrawings[0].sTemplate.size() - sTemplate.size()), sTemplate);
  EXPECT_EQ(vDrawings[0].sDirectory, Folder.Dir());
  // P3 has no flow: its line starts with an empty field.
  EXPECT_EQ(vDrawings[0].sData,
            "\xEF\xBB\xBF" "101\t102\t103\r\n5\t1.5\t45000\r\n10\t\t45010\r\n\t7\t45020\r\n2\t2.5\t\r\n");
  EXPECT_EQ(Pair(0)->Get_Path_File_Small_Pic(), Folder.Dir() + "101-102.png");
  EXPECT_EQ(Pair(0)->Get_Path_File_Small_Pic_Inverted(), Folder.Dir() + "102-101.png");
}

TEST_P(Statistics_Update, Histogram_And_Big_Scatter_Are_Drawn_Once_On_Request) {
  Update();
  vDrawings.clear();
  EXPECT_EQ(Stats(0)->Get_Path_File_Distribution(Folder.Dir()), Folder.Dir() + "101.png");
  EXPECT_EQ(Stats(0)->Get_Path_File_Distribution(Folder.Dir()), Folder.Dir() + "101.png");
  ASSERT_EQ(vDrawings.size(), 1u);
  EXPECT_NE(vDrawings[0].sTemplate.find("Graphs/DM_Attribute.xlt"), std::string::npos);
  // 3 values from 2 to 10: Trunc((10 ln 3 + 1) / 3) = 3 classes of width 8/3.
  auto L = [](double AValue) { return DecToStrF_From_Attribute(AValue, iFlow, false, ""); };
  EXPECT_EQ(vDrawings[0].sData, "101\r\nDébit (m3/h)\r\n" + L(2) + "\t1\r\n" + L(2 + 8.0 / 3) + "\t1\r\n" +
                                    L(2 + 16.0 / 3) + "\t1\r\n");

  vDrawings.clear();
  EXPECT_EQ(Pair(0)->Get_Path_File_Big_Pic_Inverted(Folder.Dir()), Folder.Dir() + "102-101_big.png");
  EXPECT_EQ(Pair(0)->Get_Path_File_Big_Pic(Folder.Dir()), Folder.Dir() + "101-102_big.png");
  ASSERT_EQ(vDrawings.size(), 1u);
  EXPECT_NE(vDrawings[0].sTemplate.find("Graphs/DM_SP.xlt"), std::string::npos);
  // The first attribute's values in value order (P4, P1; P2 has no mass).
  EXPECT_EQ(vDrawings[0].sData, "101\t102\r\nDébit (m3/h)\tMasse\r\n51\t50\r\n2\t2.5\r\n5\t1.5\r\n");

  // Without any value, no histogram.
  Objects.Clear();
  Objects.Add("3");
  Attributes.Clear();
  Attributes.Add("101");
  Update();
  vDrawings.clear();
  EXPECT_EQ(Stats(0)->Get_Path_File_Distribution(Folder.Dir()), "");
  EXPECT_TRUE(vDrawings.empty());
}

TEST_P(Statistics_Update, A_Failed_Drawing_Raises_With_The_Numbers_Computed) {
  Analysis_State().Draw_Graphs = [](const std::string&, const std::string&, const std::string&) {
    throw EXLS_Not_Openable("no suite");
  };
  EXPECT_EQ(Error_Code_Of([&] { Update(); }), 49);
  EXPECT_EQ(Statistics.Count(), 3);
  EXPECT_EQ(Correlations.Count(), 3);
  // A picture not drawn is not kept: asked again, it is drawn again.
  EXPECT_EQ(Error_Code_Of([&] { Stats(0)->Get_Path_File_Distribution(Folder.Dir()); }), 49);
  EXPECT_EQ(Stats(0)->sPath_File_Distribution, "");
}

TEST_P(Statistics_Update, Objects_Out_Of_Order_Give_The_Numbers_Of_The_Ordered_List) {
  // A list given twice the same objects, once in order and once not: the
  // numbers, the quantiles' objects and the lists by object agree.
  std::vector<std::vector<double>> vResults;
  for (const std::vector<const char*>& vObjects : {std::vector<const char*>{"1", "1", "2", "3", "4"},
                                                   std::vector<const char*>{"4", "1", "3", "2", "1"}}) {
    Objects.Clear();
    for (const char* s : vObjects) Objects.Add(s);
    Update();
    std::vector<double> v;
    for (TObject* p : Statistics) {
      auto* S = static_cast<TSt_Statistics*>(p);
      v.insert(v.end(), {S->Get_Mean(), S->Get_Variance(), S->Get_Median(), S->Get_Percentage_Filling()});
      for (TObject* pValue : *S->OL_Value2)
        v.insert(v.end(), {double(static_cast<TSt_Value*>(pValue)->ID_Object), static_cast<TSt_Value*>(pValue)->fValue});
    }
    for (TObject* p : Correlations) {
      auto* C = static_cast<TSt_Correlation*>(p);
      v.insert(v.end(), {C->Get_Covariance(), C->Get_Correlation(), C->Get_A(false), C->Get_B(false),
                         C->Get_Percentage_Common()});
    }
    vResults.push_back(v);
  }
  ASSERT_EQ(vResults[0].size(), vResults[1].size());
  for (size_t i = 0; i < vResults[0].size(); ++i)
    EXPECT_TRUE(vResults[0][i] == vResults[1][i] || (std::isnan(vResults[0][i]) && std::isnan(vResults[1][i]))) << i;
  EXPECT_DOUBLE_EQ(Stats(0)->Get_Object_Value(1), 5);
  EXPECT_EQ(Stats(0)->Get_Median_Object_Name(), "P1");
}

// Stored values far apart, read back and summed by the library's entry: the
// mean is finite when a double holds it, the variance +inf only beyond one,
// and the pair's covariance finite where it is representable. Ordinary and
// equal values beside. Flows 1, 1, -1 (mean 1/3, deviations 2/3, 2/3, -4/3).
TEST_P(Statistics_Update, Large_Values_Give_Every_Number_A_Double_Holds) {
  constexpr double Inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* sName;
    double fP1, fP2, fP4;  // the masses
    double fMean, fVariance, fCovariance;
  } Cases[] = {
      // Deviations 1e308, 1e308, -2e308: variance 2e616, covariance 4e308 / 3.
      {"overflowing", 1.5e308, 1.5e308, -1.5e308, 5e307, Inf, 4.0 / 3 * 1e308},
      // Deviations -13/6, -7/6, 20/6.
      {"ordinary", 1.5, 2.5, 7, 11.0 / 3, 618.0 / 108, -20.0 / 9},
      {"equal", 1.5e308, 1.5e308, 1.5e308, 1.5e308, 0, 0},
  };
  auto Number = [](double AValue) {
    char sText[32];
    std::snprintf(sText, sizeof sText, "%.17g", AValue);
    return std::string(sText);
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.sName);
    Execute("DELETE FROM Donnee_Point");
    for (int32_t iObject : {1, 2}) Point(iObject, iFlow, "1, 1, NULL");
    Point(4, iFlow, "-1, -1, NULL");
    // Minimum, maximum and mean, as the library writes a single value.
    for (const auto& [iObject, fMass] : {std::pair{1, C.fP1}, {2, C.fP2}, {4, C.fP4}})
      Point(iObject, iMass, Number(fMass) + ", " + Number(fMass) + ", " + Number(fMass));
    Update();
    ASSERT_EQ(Statistics.Count(), 3);
    EXPECT_EQ(Stats(1)->Get_ID_Attribute(), iMass);
    const double fMean = Stats(1)->Get_Mean(), fVariance = Stats(1)->Get_Variance();
    const double fCovariance = Pair(0)->Get_Covariance();
    EXPECT_NEAR(fMean, C.fMean, std::fabs(C.fMean) * 1e-15);
    if (std::isinf(C.fVariance))
      EXPECT_EQ(fVariance, C.fVariance);
    else
      EXPECT_NEAR(fVariance, C.fVariance, C.fVariance * 1e-14);
    EXPECT_NEAR(fCovariance, C.fCovariance, std::fabs(C.fCovariance) * 1e-14);
    EXPECT_NEAR(Stats(0)->Get_Mean(), 1.0 / 3, 1e-15);
  }
}

TEST_P(Statistics_Update, Empty_Or_Missing_Lists) {
  Statistics.Add(new TSt_Statistics());
  TStringList None;
  Update_OL_Statistics_And_Correlation("/p/", &None, &Objects, &Statistics, &Correlations);
  EXPECT_TRUE(Statistics.Empty());
  EXPECT_TRUE(vDrawings.empty());
  EXPECT_EQ(Error_Code_Of([&] { Update_OL_Statistics_And_Correlation("/p/", &Attributes, &Objects, nullptr, &Correlations); }),
            3341);
}

LUMDEN_ON_BOTH_BACKENDS(Statistics_Update);
}  // namespace
