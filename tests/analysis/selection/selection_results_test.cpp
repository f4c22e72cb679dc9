// Selection runs on both backends: the preselection in its temporary table,
// the values read once per attribute, the marks, the aggregation, the order
// and the accessors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/database/temp_tables.h"
#include "lumden/selection.h"
#include "requirement_lists_fixture.h"

namespace {
using namespace rl_test;

// Fixture whose helpers write a boolean under iSealed and a text under iNotes directly into their
// tables.
class Selection_Results : public Requirement_Lists_On_Database {
 protected:
  static void Boolean(int32_t AObject, bool AValue) {
    Execute(Fmt("INSERT INTO Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, %d)", AObject,
                iSealed, AValue ? 1 : 0));
  }
  // Text goes to Donnee_Texte, the table of the iNotes attribute that the text criterion searches.
  static void Text(int32_t AObject, const char* AValue) {
    Execute(Fmt("INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, '%s')", AObject,
                iNotes, AValue));
  }
  static std::vector<int32_t> IDs_Of(TObjectList* AList) {
    std::vector<int32_t> IDs;
    for (TObject* p : *AList) IDs.push_back(static_cast<TSMC_Note_E*>(p)->ID);
    return IDs;
  }
};

// The identifiers are listed out of order. The makers made alongside must stay out when the whole
// type is read below.
TEST_P(Selection_Results, Preselection_Is_Ascending_And_Its_Table_Is_Dropped_Once) {
  const std::vector<int32_t> Pumps = New_Objects(iPump, 4);
  New_Objects(iMaker, 2, "M");
  auto pList = New_List("L");
  pList->Get_Preselection_Criterion()->bComplete_Object_Type = false;
  auto pIDs = IDs_Text({Pumps[3], Pumps[0], Pumps[2]});
  pList->Get_Preselection_Criterion()->Set_SL_IDs(pIDs.get());
  std::string sTable;
  {
    std::unique_ptr<TSMC_Resultats> pResults(Creer_Instance_SMC_Resultats(pList.get()));
    // The preselection comes back ascending whatever the listed order, with the names in the same
    // order.
    EXPECT_EQ(pResults->Arr_ID_Object_Preselected, (std::vector<int32_t>{Pumps[0], Pumps[2], Pumps[3]}));
    EXPECT_EQ(pResults->arr_Name_Object_Preselected[0], "P1");
    // A pump that is not listed has neither an index nor a mark.
    EXPECT_EQ(pResults->Get_Index_Notes_E(Pumps[1]), -1);
    EXPECT_EQ(pResults->Get_SMC_Note_E(Pumps[1]), nullptr);
    ASSERT_NE(pResults->Get_SMC_Note_E(Pumps[2]), nullptr);
    // Each mark records the requirement list it belongs to.
    EXPECT_EQ(pResults->Get_SMC_Note_E(Pumps[2])->ID_RL, pList->ID);
    sTable = pResults->sTable;
    // The copy has the three marks and keeps the table alive after the original is gone. Leaving
    // the block frees the copy and drops the table once.
    std::unique_ptr<TSMC_Resultats> pCopy(static_cast<TSMC_Resultats*>(pResults->Copy()));
    pResults.reset();
    EXPECT_TRUE(Is_Registered_Temp_Table(sTable)) << "the copy still holds the table";
    EXPECT_EQ(pCopy->OL_Mark_Obj->Count(), 3);
  }
  EXPECT_FALSE(Is_Registered_Temp_Table(sTable));

  // An empty identifier list preselects nothing; the whole type takes every pump.
  auto pNone = IDs_Text({});
  pList->Get_Preselection_Criterion()->Set_SL_IDs(pNone.get());
  std::unique_ptr<TSMC_Resultats> pEmpty(Creer_Instance_SMC_Resultats(pList.get()));
  EXPECT_TRUE(pEmpty->Arr_ID_Object_Preselected.empty());
  // Nothing preselected counts as 0 selected.
  EXPECT_EQ(pEmpty->MultiSelect(false, lacMCS_Panel), 0);
  pList->Get_Preselection_Criterion()->bComplete_Object_Type = true;
  std::unique_ptr<TSMC_Resultats> pAll(Creer_Instance_SMC_Resultats(pList.get()));
  // Only the four pumps are taken, not the makers, in ascending order.
  EXPECT_EQ(pAll->Arr_ID_Object_Preselected, Pumps);
  // No criteria: everyone selected, count 0.
  EXPECT_EQ(pAll->MultiSelect(false, lacMCS_Panel), 0);
  for (TObject* p : *pAll->Get_OL_Notes_E()) EXPECT_EQ(static_cast<TSMC_Note_E*>(p)->iState, enSelectionnee);
}

TEST_P(Selection_Results, Marks_Aggregate_And_Sort_With_Values_Read_Once) {
  const std::vector<int32_t> P = New_Objects(iPump, 4);
  Point(P[0], iFlow, 12, 18);  // fully inside
  Point(P[1], iFlow, 2, 5);
  Point(P[1], iFlow, 8, 12);   // two values: [0.5, 1] on the second, 0 on the first
  Point(P[2], iFlow, 40, 50);  // outside
  // P[3] has no flow: uncertain.
  Point(P[0], iMass, 3, 3);
  Point(P[1], iMass, 2, 2);
  Boolean(P[0], true);
  Boolean(P[1], false);
  Boolean(P[1], true);
  Text(P[0], "Joint VITON");
  Text(P[1], "inox");

  // The flow range 10 to 20 with fuzziness 4 ramps from 6 to 10 and from 20 to 24. P[1]'s 8 to 12
  // gets [0.5, 1] and its 2 to 5 gets 0; P[0] gets 1 and P[2] gets 0. Only P[0] and P[1] carry a
  // true sealed value.
  auto pList = New_List("L");
  pList->Set_Aggregation_Function(faMoy_Geometrique);
  auto* pFlow = Numerical(iFlow, nctRange_Max, 10, 20);
  pFlow->fLB_Fuzziness = pFlow->fUB_Fuzziness = 4;
  pList->Add_Criterion(pFlow);
  auto* pSealed = new TMCS_Criterion();
  pSealed->iCriterion_Type = tcPE_Booleen;
  pSealed->ID_Attribute = iSealed;
  pSealed->iBoolean_Criterion_Type = tcbVrai;
  pList->Add_Criterion(pSealed);
  auto* pMass = Numerical(iMass, nctEmpty, 0, 0);  // shown, not selecting
  pMass->bSelection_Criterion = false;
  pList->Add_Criterion(pMass);
  // A second criterion on the flow; its values come from the same read, as the statement count
  // shows.
  auto* pFlow_Again = Numerical(iFlow, nctLower_Bound, 0, 0);
  pList->Add_Criterion(pFlow_Again);

  std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
  // Statements counts database statements, so the difference is the number of reads the run made.
  const int64_t iBefore = Statements();
  // P[0] and P[1] are selected. P[2] fails the flow and P[3] has no flow value.
  EXPECT_EQ(pR->MultiSelect(false, lacMCS_Panel), 2);
  EXPECT_EQ(Statements() - iBefore, 3) << "flow, boolean and mass, each once";
  // Attributes get index slots in the order they are read, flow then mass. iNotes, with no
  // criterion, is never read.
  EXPECT_EQ(pR->Get_Index_PE(iFlow, 51), 0);
  EXPECT_EQ(pR->Get_Index_PE(iMass, 50), 1);
  EXPECT_EQ(pR->Get_Index_PE(iNotes, 9), -1);

  // The second argument adds that many leading entries, so 4 criteria give 6 values and the flow
  // criterion sits at index 2. Its maximum is 1, from 8 to 12, and its minimum is 0, from 2 to 5.
  const std::vector<double> Max = pR->Creer_Instance_arr_Notes_Max(P[1], 2);
  ASSERT_EQ(Max.size(), 6u);
  EXPECT_EQ(Max[0], 0);
  EXPECT_EQ(Max[1], 0);
  EXPECT_DOUBLE_EQ(Max[2], 1);
  EXPECT_DOUBLE_EQ(pR->Creer_Instance_arr_Notes_Min(P[1], 2)[2], 0);
  // With no offset, index 0 is the flow, not informed for P[3]. Index 2 is the mass criterion,
  // which selects nothing and is left uncalculated.
  const TArr_SMC_Etat_Note States = pR->Creer_Instance_arr_Etats_Notes(P[3], 0);
  EXPECT_EQ(States[0], enNon_Renseignee);
  EXPECT_EQ(States[2], enNon_Calculee);
  // An identifier outside the preselection throws rather than returning a default.
  EXPECT_THROW(pR->Creer_Instance_arr_Notes_Min(-7, 0), std::exception) << "not preselected";

  EXPECT_EQ(pR->Get_SMC_Note_E(P[2])->iState, enNon_Selectionnee);
  EXPECT_EQ(pR->Get_SMC_Note_E(P[3])->iState, enNon_Renseignee);
  pR->Ordonner_par_Tri_Optimiste();
  // The optimistic order puts the selected first, then P[3] with no flow value, then P[2], which
  // failed.
  EXPECT_EQ(IDs_Of(pR->Get_OL_Notes_E_Triees()), (std::vector<int32_t>{P[0], P[1], P[3], P[2]}));
  EXPECT_EQ(IDs_Of(pR->Get_OL_Notes_E()), P) << "the marks keep the identifier order";

  // Index 0 is the flow: both intervals of P[1], each written as low - high and joined by " ; ".
  // The booleans read false, then true.
  const std::vector<std::string> Texts = pR->Creer_Instance_arr_Valeurs_Chainees(P[1], 0);
  EXPECT_EQ(Texts[1], "Faux ; Vrai");
  EXPECT_EQ(Texts[2], "2");
  EXPECT_NE(Texts[0].find(" - "), std::string::npos) << Texts[0];
  EXPECT_NE(Texts[0].find(" ; "), std::string::npos) << Texts[0];
}

// Every searched word must appear, in any case. P[0] holds viton and inox in other cases and is
// selected; P[1] holds only inox and is not.
TEST_P(Selection_Results, Text_Criterion_Reads_Words_In_Any_Case) {
  const std::vector<int32_t> P = New_Objects(iPump, 3);
  Text(P[0], "Joint VITON, corps inox");
  Text(P[1], "inox");
  auto pList = New_List("L");
  auto* pNotes = new TMCS_Criterion();
  pNotes->iCriterion_Type = tcPE_Texte;
  pNotes->ID_Attribute = iNotes;
  pNotes->sSearched_Value = "viton  Inox";
  pNotes->iEmpty_Data_Treatment = edtUnselected;
  pList->Add_Criterion(pNotes);
  std::unique_ptr<TSMC_Resultats> pR(Creer_Instance_SMC_Resultats(pList.get()));
  EXPECT_EQ(pR->MultiSelect(false, lacMCS_Panel), 1);
  EXPECT_EQ(pR->Get_SMC_Note_E(P[0])->iState, enSelectionnee);
  EXPECT_EQ(pR->Get_SMC_Note_E(P[1])->iState, enNon_Selectionnee);
  EXPECT_EQ(pR->Get_SMC_Note_E(P[2])->iState, enNon_Selectionnee) << "no value, treated as unselected";
}

LUMDEN_ON_BOTH_BACKENDS(Selection_Results);
}  // namespace
