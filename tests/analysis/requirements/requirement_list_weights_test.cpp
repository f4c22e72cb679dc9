// Weights of sibling criteria and sub-lists are brought to a sum of 1, and the
// pending actions of a tree follow the rules of deletion; all in memory.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/requirements/requirement_lists.h"
#include "support/case_names.h"
#include "lumden/requirement_lists.h"

namespace {
// Builds a numerical criterion as a raw pointer, to be placed in a list. By default it has no
// pending action and selects, so it counts in weight sums.
TMCS_Criterion* New_Criterion(double AWeight, TDB_Action AAction = dbaNone, bool ASelection = true) {
  auto* p = new TMCS_Criterion();
  p->iCriterion_Type = tcPE_Numerique;
  p->fWeight = AWeight;
  p->iAction = AAction;
  p->bSelection_Criterion = ASelection;
  return p;
}

// An in-memory list whose preselection criterion is a root of type tcPremier. Every list in this
// file is built this way, without a database.
std::unique_ptr<TMCS_Requirement_List> New_List() {
  auto p = std::make_unique<TMCS_Requirement_List>();
  auto* pRoot = new TMCS_Criterion();
  pRoot->iCriterion_Type = tcPremier;
  p->Set_Preselection_Criterion(pRoot);
  return p;
}

// Lists the weights of the counted children and the weights expected after adjustment. bModified
// says whether the adjustment must mark them dbaModif.
struct TWeights_Case {
  const char* sName;
  std::vector<double> Weights;
  std::vector<double> Expected;
  bool bModified;
};

class Requirement_List_Weights : public ::testing::TestWithParam<TWeights_Case> {};

TEST_P(Requirement_List_Weights, Are_Brought_To_A_Sum_Of_One) {
  const TWeights_Case& C = GetParam();
  auto pList = New_List();
  // The counted children go first, so indices 0 to n-1 line up with Expected.
  for (double f : C.Weights) pList->Get_Preselection_Criterion()->OL_Criterion->Add(New_Criterion(f));
  // Neither counted nor changed: a comparison criterion and one pending deletion.
  pList->Get_Preselection_Criterion()->OL_Criterion->Add(New_Criterion(5, dbaNone, false));
  pList->Get_Preselection_Criterion()->OL_Criterion->Add(New_Criterion(7, dbaDel));
  // Adjust_Weights divides each counted weight by their sum. Scaled: {1,1,2} sums to 4, giving
  // 0.25, 0.25 and 0.5, each marked modified. Already_One sums to 1 and is left unmarked. All_Zero
  // sums to 0, so the weights are left at zero and unmarked.
  pList->Adjust_Weights();
  TObjectList& Children = *pList->Get_Preselection_Criterion()->OL_Criterion;
  for (size_t i = 0; i < C.Expected.size(); ++i) {
    auto* p = Children.As<TMCS_Criterion>(static_cast<int>(i));
    EXPECT_DOUBLE_EQ(p->fWeight, C.Expected[i]) << C.sName << " " << i;
    EXPECT_EQ(p->iAction, C.bModified ? dbaModif : dbaNone) << C.sName << " " << i;
  }
  // The comparison child keeps weight 5 and no action, and the deleted child keeps 7. Neither
  // enters the sum.
  EXPECT_EQ(Children.As<TMCS_Criterion>(static_cast<int>(C.Weights.size()))->fWeight, 5);
  EXPECT_EQ(Children.As<TMCS_Criterion>(static_cast<int>(C.Weights.size()) + 1)->fWeight, 7);
  EXPECT_EQ(Children.As<TMCS_Criterion>(static_cast<int>(C.Weights.size()))->iAction, dbaNone);
}

INSTANTIATE_TEST_SUITE_P(Cases, Requirement_List_Weights,
                         ::testing::Values(TWeights_Case{"Already_One", {0.2, 0.2, 0.6}, {0.2, 0.2, 0.6}, false},
                                           TWeights_Case{"Scaled", {1, 1, 2}, {0.25, 0.25, 0.5}, true},
                                           TWeights_Case{"All_Zero", {0, 0, 0}, {0, 0, 0}, false}),
                         Case_Name<TWeights_Case>);

// A new criterion gets an equal share of the live children before the root normalises. Deleted
// children and comparison children are not live.
TEST(Requirement_List_Add, Gives_One_Share_Among_The_Live_Criteria_And_Sub_Lists) {
  auto pEmpty = New_List();
  auto* pFirst = New_Criterion(0.3, dbaAdd);
  pEmpty->Add_Criterion(pFirst);
  // In an empty list the only live criterion takes the whole weight, whatever it held: 0.3 becomes
  // 1.
  EXPECT_EQ(pFirst->fWeight, 1.0);

  auto pList = New_List();
  TObjectList& Children = *pList->Get_Preselection_Criterion()->OL_Criterion;
  Children.Add(New_Criterion(0.5));
  Children.Add(New_Criterion(0.5));
  Children.Add(New_Criterion(0.5, dbaDel));
  Children.Add(New_Criterion(0.5, dbaNone, false));
  auto* pSub = new TMCS_Requirement_List();
  pSub->fWeight = 0;
  pList->OL_Sub_RL->Add(pSub);
  auto* pNew = New_Criterion(0.9, dbaAdd);
  // The sub-list's weight of 0 is not a child of the root, so it is not in the root's sum.
  pList->Add_Criterion(pNew);
  // 1/3 before the root criterion normalises its children: 0.5 + 0.5 + 1/3.
  EXPECT_DOUBLE_EQ(pNew->fWeight, (1.0 / 3) / (1 + 1.0 / 3));
}

// Under a link criterion the weights adjusted are those of the linked-type criterion's children.
// Trace: 3 and 1 sum to 4, giving 0.75 and 0.25.
TEST(Requirement_List_Add, A_Link_Criterion_Contributes_The_Criteria_On_The_Linked_Type) {
  auto pList = New_List();
  auto* pLink = New_Criterion(1);
  pLink->iCriterion_Type = tcPE_Lien;
  auto* pLinked = New_Criterion(1);
  pLinked->iCriterion_Type = tcTE_Lie;
  pLinked->OL_Criterion->Add(New_Criterion(3));
  pLinked->OL_Criterion->Add(New_Criterion(1));
  pLink->OL_Criterion->Add(pLinked);
  pList->Get_Preselection_Criterion()->OL_Criterion->Add(pLink);
  pList->Adjust_Weights();
  EXPECT_DOUBLE_EQ(pLinked->OL_Criterion->As<TMCS_Criterion>(0)->fWeight, 0.75);
  EXPECT_DOUBLE_EQ(pLinked->OL_Criterion->As<TMCS_Criterion>(1)->fWeight, 0.25);
  // Get_OL_Criteres_Enfants(false) reaches through the link to the linked criterion's children;
  // true gives the link's own children.
  EXPECT_EQ(pLink->Get_OL_Criteres_Enfants(false), pLinked->OL_Criterion.get());
  EXPECT_EQ(pLink->Get_OL_Criteres_Enfants(true), pLink->OL_Criterion.get());
}

TEST(Requirement_List_Actions, A_Deleted_Root_Stays_And_Marks_Its_Children) {
  TMCS_Criterion Root;
  Root.iCriterion_Type = tcPremier;
  Root.iAction = dbaNone;
  Root.OL_Criterion->Add(New_Criterion(1, dbaNone));
  Root.OL_Criterion->Add(New_Criterion(1, dbaAdd));  // never written: dropped
  // Deleting a root leaves its own action unset. A child pending addition has never been stored,
  // so it is dropped from the list; the others are marked dbaDel.
  Root.Set_Action(dbaDel);
  EXPECT_EQ(Root.iAction, dbaNone);
  ASSERT_EQ(Root.OL_Criterion->Count(), 1);
  EXPECT_EQ(Root.OL_Criterion->As<TMCS_Criterion>(0)->iAction, dbaDel);
  // Get_Action does not just return iAction: the root reports dbaModif while iAction stays
  // dbaNone.
  EXPECT_EQ(Root.Get_Action(), dbaModif);
}

TEST(Requirement_List_Copy, Is_Deep) {
  auto pList = New_List();
  pList->sName = "L";
  pList->Add_Criterion(New_Criterion(1, dbaAdd));
  // A null identifier list is accepted before copying.
  pList->Get_Preselection_Criterion()->Set_SL_IDs(nullptr);
  pList->Add_Sub_RL(New_List().release());
  // Copy yields a new tree, owned here. The root criterion, its children and the sub-lists are all
  // new objects, as the pointer comparisons below check.
  std::unique_ptr<TMCS_Requirement_List> pCopy(static_cast<TMCS_Requirement_List*>(pList->Copy()));
  EXPECT_EQ(pCopy->sName, "L");
  ASSERT_NE(pCopy->Get_Preselection_Criterion(), pList->Get_Preselection_Criterion());
  EXPECT_NE(pCopy->Get_OL_Criterion()->First(), pList->Get_OL_Criterion()->First());
  EXPECT_EQ(pCopy->Get_OL_Sub_RL()->Count(), 1);
  EXPECT_NE(pCopy->Get_OL_Sub_RL()->First(), pList->Get_OL_Sub_RL()->First());
}
}  // namespace
