// The comparison list built from one object's values: one criterion per
// attribute with a value, tolerances from the range over all objects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "requirement_lists_fixture.h"

namespace {
using namespace rl_test;

class Requirement_List_Comparison : public Requirement_Lists_On_Database {};

// Five pumps with masses 10 to 50, flow ranges on P1, P2 and P3, start dates on P2 and P4, and P2
// linked to the second maker. The attribute list adds the unvalued notes and the unknown ID 999.
TEST_P(Requirement_List_Comparison, One_Criterion_Per_Valued_Attribute_With_Tolerances_From_The_Range) {
  std::vector<int32_t> Pumps = New_Objects(iPump, 5);
  std::vector<int32_t> Makers = New_Objects(iMaker, 2, "M");
  for (int i = 0; i < 5; ++i) Point(Pumps[i], iMass, 10 + 10 * i, 10 + 10 * i);  // 10..50
  Point(Pumps[1], iFlow, 2, 4);
  Point(Pumps[0], iFlow, 1, 3);
  Point(Pumps[2], iFlow, 5, 9);
  Execute(Fmt("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, 45010)", Pumps[1],
              iStart));
  Execute(Fmt("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, 45000)", Pumps[3],
              iStart));
  Execute(Fmt("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (5, %d, %d)",
              Pumps[1], Makers[1]));
  TStringList Attributes;
  for (int32_t i : {iMass, iFlow, iStart, iMade_By, iNotes}) Attributes.Add(std::to_string(i));
  Attributes.Add("999");
  // The comparison is built for P2, whose mass is 20, whose flow is 2..4 and whose start is 45010.
  const int32_t iList = Write_New_RL_Comparison(Pumps[1], &Attributes);  // P2: mass 20
  ASSERT_GT(iList, 0);

  std::unique_ptr<TMCS_Requirement_List> pList(Create_Requirement_List(iList));
  // Two letters, then the dots.
  EXPECT_EQ(pList->sName, "Comparaison avec l'Entité P2...");
  EXPECT_EQ(pList->ID_OT, iPump);
  ASSERT_NE(pList->Get_Preselection_Criterion(), nullptr);
  EXPECT_TRUE(pList->Get_Preselection_Criterion()->bComplete_Object_Type);
  // Notes have no value: four criteria, sharing the weight.
  ASSERT_EQ(pList->Get_Preselection_Criterion()->OL_Criterion->Count(), 4);
  auto Of = [&](int32_t AAttribute) -> TMCS_Criterion* {
    for (TObject* p : *pList->Get_Preselection_Criterion()->OL_Criterion)
      if (static_cast<TMCS_Criterion*>(p)->ID_Attribute == AAttribute) return static_cast<TMCS_Criterion*>(p);
    return nullptr;
  };
  TMCS_Criterion* pMass = Of(iMass);
  ASSERT_NE(pMass, nullptr);
  EXPECT_EQ(pMass->iNumerical_Criterion_Type, nctEqual_To);
  EXPECT_EQ(pMass->fLB_Value, 20);
  // Masses run from 10 to 50, so the widest gap from 20 is max(|20 - 10|, |50 - 20|) = 30, and 30
  // × 1.01 = 30.3.
  EXPECT_NEAR(pMass->fLB_Fuzziness, 30.3, 1e-9);
  EXPECT_EQ(pMass->ID_S_Unit_LB, iKg);
  EXPECT_DOUBLE_EQ(pMass->fWeight, 0.25);
  TMCS_Criterion* pFlow = Of(iFlow);
  ASSERT_NE(pFlow, nullptr);
  EXPECT_EQ(pFlow->iNumerical_Criterion_Type, nctRange_Max);
  EXPECT_EQ(pFlow->fLB_Value, 2);
  EXPECT_EQ(pFlow->fUB_Value, 4);
  EXPECT_NEAR(pFlow->fLB_Fuzziness, 1.01 * 5, 1e-9);  // max(|2 - 1|, |9 - 4|)
  EXPECT_EQ(pFlow->iLB_Type, tbInclusif);
  TMCS_Criterion* pStart = Of(iStart);
  ASSERT_NE(pStart, nullptr);
  EXPECT_EQ(pStart->fLB_Value, 45010);
  // The dates are 45010 and 45000, so the gap is 10 and the fuzziness 10 × 1.01.
  EXPECT_NEAR(pStart->fLB_Fuzziness, 1.01 * 10, 1e-9);
  TMCS_Criterion* pMaker = Of(iMade_By);
  ASSERT_NE(pMaker, nullptr);
  // A link criterion holds one linked-type criterion on makers listing exactly the maker linked to
  // P2.
  EXPECT_EQ(pMaker->iCriterion_Type, tcPE_Lien);
  ASSERT_EQ(pMaker->OL_Criterion->Count(), 1);
  auto* pLinked = pMaker->OL_Criterion->As<TMCS_Criterion>(0);
  EXPECT_EQ(pLinked->iCriterion_Type, tcTE_Lie);
  EXPECT_EQ(pLinked->ID_OT, iMaker);
  EXPECT_EQ(pLinked->SL_IDs->Delimited_Text(";"), std::to_string(Makers[1]));

  // No known attribute: nothing written.
  const int iLists = Count("MCS_Requirement_List");
  TStringList Unknown;
  Unknown.Add("999");
  Unknown.Add("x");
  EXPECT_EQ(Write_New_RL_Comparison(Pumps[1], &Unknown), 0);
  EXPECT_EQ(Count("MCS_Requirement_List"), iLists);
}

TEST_P(Requirement_List_Comparison, Comparable_Attributes_Are_Those_With_A_Value) {
  std::vector<int32_t> Pumps = New_Objects(iPump, 1);
  Point(Pumps[0], iMass, 3, 3);
  Execute(Fmt("INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, 'n')", Pumps[0],
              iNotes));
  // Mass and notes both have a value for this pump, but only mass is returned as comparable.
  std::unique_ptr<TObjectList> pList(Create_OL_Comparable_Attribute(iPump, Pumps[0]));
  ASSERT_EQ(pList->Count(), 1);  // notes are of kind 9
  EXPECT_EQ(static_cast<TID_Object*>(pList->First())->ID, iMass);
}

// Every TEST_P case above runs once for each parameter this macro supplies.
LUMDEN_ON_BOTH_BACKENDS(Requirement_List_Comparison);
}  // namespace
