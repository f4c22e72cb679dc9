// Equivalence sets written and read back on both backends: the loader's order,
// the cache loaded on demand, the lookups by either side, the deletions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis_fixture.h"
#include "lumden/equivalences.h"
#include "lumden/sort_codes.h"
#include "platform/text/format.h"

namespace {

// Builds an unstored row marked for addition. Set_ID_Right takes an int or a string, depending on
// the row class. The list the row is added to takes ownership.
template <class TRow, class TRight>
TRow* New_Row(int32_t ALeft, TRight ARight) {
  auto* p = new TRow();
  p->ID_Left = ALeft;
  p->Set_ID_Right(ARight);
  p->iAction = dbaAdd;
  return p;
}

// Every item is cast to a text row without a check, so the list must hold text rows only.
std::vector<std::string> Rights(TObjectList* AList) {
  std::vector<std::string> v;
  for (TObject* p : *AList) v.push_back(static_cast<TEq_sEquivalence*>(p)->sID_Right);
  return v;
}

class Equivalence_Sets : public Analysis_On_Database {
 protected:
  // A stored text set of objects: the lefts 7, 5, 3, 5, 9, 5 with rights naming them.
  int32_t Write_Text_Set() {
    TEq_Equivalence_Set Set;
    Set.sName = "Noms";
    Set.iEquivalence_Set_Type = estObject_sID;
    Set.iAction = dbaAdd;
    // i numbers the rows, so the rights are N7_0, N5_1, N3_2, N5_3, N9_4 and N5_5, each one
    // distinct. Left 5 appears three times so the sub-list test has a run of equal lefts.
    int i = 0;
    for (int32_t iLeft : {7, 5, 3, 5, 9, 5})
      Set.OL_Equivalence->Add(New_Row<TEq_S_Object_sID>(iLeft, Fmt("N%d_%d", iLeft, i++)));
    Set.Write();
    return Set.ID;
  }
  // Counts the sets held in the analysis cache.
  static int Cached() { return Analysis_State().OL_Equivalence_Set->Count(); }
};

TEST_P(Equivalence_Sets, A_Stored_Set_Loads_Ordered_By_Left_And_Its_Sub_Lists_Hold_Every_Equal_Left) {
  const int32_t iSet = Write_Text_Set();
  ASSERT_GT(iSet, 0);
  EXPECT_EQ(Count("Eq_S_Object_sID", Fmt("ID_Eq_Equivalence_Set = %d", iSet)), 6);
  std::unique_ptr<TEq_Equivalence_Set> pSet(Create_Equivalence_Set(iSet));
  ASSERT_EQ(pSet->ID, iSet);
  EXPECT_EQ(pSet->sName, "Noms");
  EXPECT_EQ(pSet->TD, iTD_Equivalence_Set);
  EXPECT_EQ(pSet->iAction, dbaNone);
  TObjectList* OL = pSet->Get_OL_Equivalence();
  ASSERT_EQ(OL->Count(), 6);
  std::vector<int32_t> vLeft;
  for (TObject* p : *OL) vLeft.push_back(static_cast<TEq_Equivalence*>(p)->ID_Left);
  // The loader sorts by left, so the three 5s end up as items 1 to 3.
  EXPECT_EQ(vLeft, (std::vector<int32_t>{3, 5, 5, 5, 7, 9}));
  EXPECT_EQ(OL->As<TEq_S_Object_sID>(0)->TD, iTD_Equivalences_Object_String);

  // The widening from the one found goes both ways.
  std::unique_ptr<TObjectList> Sub(Create_OL_Sub_Equivalence(OL, 5));
  // Searching for 5 and widening both ways gives items 1 to 3, the same objects, in a list that
  // does not own them. A missing left or a null list gives an empty list.
  ASSERT_EQ(Sub->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Sub->Items(i), OL->Items(i + 1));
  EXPECT_FALSE(Sub->OwnsObjects());
  std::unique_ptr<TObjectList> None(Create_OL_Sub_Equivalence(OL, 4));
  EXPECT_TRUE(None->Empty());
  std::unique_ptr<TObjectList> Nil(Create_OL_Sub_Equivalence(nullptr, 5));
  EXPECT_TRUE(Nil->Empty());
  // A lookup by left returns the list's own item, and null for a missing value or a null list.
  EXPECT_EQ(Get_Equivalence_From_Left(OL, 9, true), OL->Items(5));
  EXPECT_EQ(Get_Equivalence_From_Left(OL, 3, false), OL->Items(0));
  EXPECT_EQ(Get_Equivalence_From_Left(OL, 8, true), nullptr);
  EXPECT_EQ(Get_Equivalence_From_Left(nullptr, 3, false), nullptr);
}

TEST_P(Equivalence_Sets, An_Unknown_Set_Gives_Nil_And_Caches_Nothing) {
  const int iBefore = Cached();
  // Asking twice shows that an unknown set is neither added to the cache nor remembered.
  EXPECT_EQ(Get_Equivalence_Set(987, true), nullptr);
  EXPECT_EQ(Get_Equivalence_Set(987, true), nullptr);
  EXPECT_EQ(Cached(), iBefore);
  // Creating an unknown key gives a set with no positive key and no rows, instead of throwing.
  std::unique_ptr<TEq_Equivalence_Set> pEmpty(Create_Equivalence_Set(987));
  EXPECT_LE(pEmpty->ID, 0);
  EXPECT_TRUE(pEmpty->OL_Equivalence->Empty());
}

TEST_P(Equivalence_Sets, A_Cached_Set_Is_Served_As_Cached_Until_Unload) {
  const int32_t iSet = Write_Text_Set();
  // With the false flag nothing is loaded, so nothing comes back. The true flag loads the set and
  // caches it.
  EXPECT_EQ(Get_Equivalence_Set(iSet, false), nullptr);  // only the load flag fills the cache
  TEq_Equivalence_Set* pCached = Get_Equivalence_Set(iSet, true);
  ASSERT_NE(pCached, nullptr);
  EXPECT_EQ(Cached(), 1);
  std::unique_ptr<TEq_Equivalence_Set> pOther(Create_Equivalence_Set(iSet));
  pOther->sName = "Renamed";
  pOther->iAction = dbaModif;
  // A separate copy renames the stored set, but the cached object keeps "Noms" and the same
  // pointer comes back.
  pOther->Write();
  EXPECT_EQ(Count("Eq_Equivalence_Set", "sName = 'Renamed'"), 1);
  EXPECT_EQ(Get_Equivalence_Set(iSet, true), pCached);
  EXPECT_EQ(pCached->sName, "Noms");
  EXPECT_EQ(Cached(), 1);
}

TEST_P(Equivalence_Sets, Text_Lookups_From_The_Right_Ignore_Case_Sorted_Or_Not) {
  TEq_Equivalence_Set Set;
  Set.iEquivalence_Set_Type = estAttribute_sID;
  Set.iAction = dbaAdd;
  for (const char* s : {"zeta", "ABC", "mid", "Beta"}) Set.OL_Equivalence->Add(New_Row<TEq_S_Attribute_sID>(1, s));
  Set.Write();
  std::unique_ptr<TEq_Equivalence_Set> pSet(Create_Equivalence_Set(Set.ID));
  TObjectList* OL = pSet->Get_OL_Equivalence();
  ASSERT_EQ(OL->Count(), 4);
  EXPECT_EQ(OL->As<TEq_S_Attribute_sID>(0)->TD, 0);  // the attribute classes keep the code 0
  // Even unsorted, the lookup finds "ABC" from "abc": case is ignored.
  TEq_sEquivalence* pUnsorted = Get_sEquivalence_From_Right(OL, "abc", false);
  ASSERT_NE(pUnsorted, nullptr);
  EXPECT_EQ(pUnsorted->sID_Right, "ABC");
  // After Sort_OL with 12, the rights read ABC, Beta, mid, zeta, with case ignored. The sorted
  // lookup must then return the same object as the unsorted one.
  Sort_OL(OL, 12);
  EXPECT_EQ(Rights(OL), (std::vector<std::string>{"ABC", "Beta", "mid", "zeta"}));
  EXPECT_EQ(Get_sEquivalence_From_Right(OL, "abc", true), pUnsorted);
  EXPECT_EQ(Get_sEquivalence_From_Right(OL, "ZETA", true)->sID_Right, "zeta");
  EXPECT_EQ(Get_sEquivalence_From_Right(OL, "none", true), nullptr);
  EXPECT_EQ(Get_sEquivalence_From_Right(nullptr, "abc", false), nullptr);
}

TEST_P(Equivalence_Sets, Integer_Lookups_From_The_Right_Sorted_Or_Not) {
  TEq_Equivalence_Set Set;
  Set.iEquivalence_Set_Type = estAttribute_ID;
  Set.iAction = dbaAdd;
  // Each left is its right plus 100, so a found row's left shows which right matched: 12 gives
  // 112.
  for (int32_t iRight : {40, -3, 12, 7}) Set.OL_Equivalence->Add(New_Row<TEq_S_Attribute_ID>(iRight + 100, iRight));
  Set.Write();
  std::unique_ptr<TEq_Equivalence_Set> pSet(Create_Equivalence_Set(Set.ID));
  TObjectList* OL = pSet->Get_OL_Equivalence();
  ASSERT_EQ(OL->Count(), 4);
  TEq_iEquivalence* p = Get_iEquivalence_From_Right(OL, 12, false);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->ID_Left, 112);
  Sort_OL(OL, 13);
  // After Sort_OL with 13 the smallest right, -3, comes first, and 13 is not a right at all. After
  // 14 the last item has left 140, the largest.
  EXPECT_EQ(OL->As<TEq_iEquivalence>(0)->ID_Right, -3);
  EXPECT_EQ(Get_iEquivalence_From_Right(OL, 12, true), p);
  EXPECT_EQ(Get_iEquivalence_From_Right(OL, 13, true), nullptr);
  Sort_OL(OL, 14);
  EXPECT_EQ(OL->As<TEq_iEquivalence>(3)->ID_Left, 140);
}

TEST_P(Equivalence_Sets, Every_Set_Loads_With_Its_Own_Kind) {
  const int32_t iText = Write_Text_Set();
  TEq_Equivalence_Set Numbers;
  Numbers.iEquivalence_Set_Type = estObject_ID;
  Numbers.iAction = dbaAdd;
  Numbers.OL_Equivalence->Add(New_Row<TEq_S_Object_ID>(5, 50));
  Numbers.Write();
  // Argument 0 loads every set. Each row comes back as the class for its set's type.
  std::unique_ptr<TObjectList> OL(Create_OL_Equivalence_Set(0));
  ASSERT_EQ(OL->Count(), 2);
  auto* pText = OL->As<TEq_Equivalence_Set>(0);
  auto* pNumbers = OL->As<TEq_Equivalence_Set>(1);
  ASSERT_EQ(pText->ID, iText);
  EXPECT_EQ(pText->OL_Equivalence->Count(), 6);
  ASSERT_EQ(pNumbers->OL_Equivalence->Count(), 1);
  auto* pRow = pNumbers->OL_Equivalence->As<TEq_S_Object_ID>(0);
  ASSERT_NE(pRow, nullptr);
  EXPECT_EQ(pRow->ID_Right, 50);
  // A loaded row records the key of its set.
  EXPECT_EQ(pRow->ID_Equivalence_Set, Numbers.ID);
}

TEST_P(Equivalence_Sets, A_Row_Marked_For_Deletion_Leaves_The_Table_And_The_List) {
  const int32_t iSet = Write_Text_Set();
  std::unique_ptr<TEq_Equivalence_Set> pSet(Create_Equivalence_Set(iSet));
  auto* pGone = pSet->OL_Equivalence->As<TEq_S_Object_sID>(0);
  const int32_t iGone = pGone->ID;
  pGone->iAction = dbaDel;
  auto* pChanged = pSet->OL_Equivalence->As<TEq_S_Object_sID>(1);
  pChanged->Set_ID_Right("Changed");
  pChanged->iAction = dbaModif;
  pSet->Write();
  // The deleted row leaves the list (6 rows become 5), and the modified row returns to dbaNone.
  EXPECT_EQ(pSet->OL_Equivalence->Count(), 5);
  EXPECT_EQ(Count("Eq_S_Object_sID", Fmt("ID_Eq_S_Object_sID = %d", iGone)), 0);
  EXPECT_EQ(Count("Eq_S_Object_sID", "sID_Equivalent_Object = 'Changed'"), 1);
  EXPECT_EQ(pChanged->iAction, dbaNone);
}

TEST_P(Equivalence_Sets, A_Deleted_Set_Leaves_Its_Applied_Inputs_Without_Set) {
  const int32_t iSet = Write_Text_Set();
  // An applied input refers to the set. Deleting the set nulls that reference instead of removing
  // the row or failing.
  Execute(Fmt("INSERT INTO MA_Applied_IO (ID_MA_IO, ID_MA_Model_Application, ID_Eq_Equivalence_Set) VALUES (1, 1, %d)",
              iSet));
  std::unique_ptr<TEq_Equivalence_Set> pSet(Create_Equivalence_Set(iSet));
  pSet->iAction = dbaDel;
  pSet->Write();
  EXPECT_EQ(Count("Eq_Equivalence_Set"), 0);
  EXPECT_EQ(Count("MA_Applied_IO", "ID_Eq_Equivalence_Set IS NULL"), 1);
  // After the deletion the set's action stays dbaDel.
  EXPECT_EQ(pSet->iAction, dbaDel);
}

TEST(Equivalence_Classes, The_Abstract_Classes_Refuse_To_Be_Written) {
  TEq_Equivalence Plain;
  TEq_iEquivalence Integer;
  TEq_sEquivalence Text;
  // Each of the three abstract classes must raise EAbstract_Equivalence with 3335 when written.
  for (TEq_Equivalence* p : std::vector<TEq_Equivalence*>{&Plain, &Integer, &Text}) {
    p->iAction = dbaAdd;
    try {
      p->Write();
      ADD_FAILURE() << "no error";
    } catch (const EAbstract_Equivalence& E) {
      EXPECT_EQ(E.iError_Code, 3335);
    }
  }
  std::unique_ptr<TEq_S_Object_sID> pRow(Create_Eq_S_Object_sID());
  pRow->Set_ID_Right("x");
  // A copy keeps the concrete class and its right value.
  std::unique_ptr<TID_Object> pCopy(pRow->Copy());
  ASSERT_NE(dynamic_cast<TEq_S_Object_sID*>(pCopy.get()), nullptr);
  EXPECT_EQ(static_cast<TEq_S_Object_sID*>(pCopy.get())->sID_Right, "x");
}

LUMDEN_ON_BOTH_BACKENDS(Equivalence_Sets);
}  // namespace
