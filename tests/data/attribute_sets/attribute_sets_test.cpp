// Attribute sets on both backends: what the user sees of them, the cache's
// lists and filters, writing with renumbered levels and memory that follows
// the outermost commit, the deletions and their codes, the XML form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attribute_sets_fixture.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/xml/xml_factory.h"
#include "lumden/sort_codes.h"
#include "lumden/structure_cache.h"
#include "lumden/users.h"
#include "structure/upward_calls.h"

namespace {
using namespace attribute_sets_fixture;
using object_fixture::iOT_Machine;
using object_fixture::iOT_Note;
using object_fixture::iOT_Secret;

// Adds the Two_Views rows to the shared fixture; each test calls it before loading.
class Attribute_Sets : public Attribute_Sets_On_Database {
 protected:
  // Set 1, a business view of machines: 10 and 14 at the top (stored NULL and
  // 0), 11 under 10, 15 under 11, 12 on the attribute without right with 13
  // under it. Set 2 standard (data table 5), 3 duplication settings, 4 a
  // business view of secrets, which the user does not see.
  void Two_Views() {
    Set_Row(1, astBusiness_View);
    Set_Row(2, astStandard, iOT_Machine, 5);
    Set_Row(3, astDuplication_Settings);
    Set_Row(4, astBusiness_View, iOT_Secret);
    // Levels 10 and 12 are stored NULL and 14 is stored 0; all three count as top levels.
    Level_Row(10, 1, "NULL", iMass);
    Level_Row(14, 1, "0", iLabel, 1);
    Level_Row(11, 1, "10", iLabel);
    Level_Row(15, 1, "11", iMass);
    // Level 12 sits on Hidden, which has no right row, so it and its child 13 are expected to drop
    // out of what the user loads.
    Level_Row(12, 1, "NULL", iHidden, 2);
    Level_Row(13, 1, "12", iMass);
    Level_Row(16, 2, "NULL", iMass);
    Level_Row(17, 4, "NULL", iMass);
    // Set 3's two levels differ only in level type, which the level-type masks below pick apart.
    Level_Row(18, 3, "NULL", iMass, 0, ltDuplicate_Data);
    Level_Row(19, 3, "NULL", iLabel, 1, ltDefined_Value);
  }
};

TEST_P(Attribute_Sets, LoadingGivesTheKindsAskedAndTheVisibleLevelsDepthFirst) {
  Two_Views();
  // The kind bits are ORed to ask for two kinds at once. The data-table argument 0 keeps both sets
  // 1 and 2, while 5 keeps only set 2.
  std::unique_ptr<TObjectList> Sets =
      Create_OL_Attribute_Set(Set_Type_Bit(astBusiness_View) | Set_Type_Bit(astStandard), 0);
  // Set 3 is excluded by its kind, and set 4 because it is on secrets.
  ASSERT_EQ(IDs_Of(Sets.get()), (std::vector<int32_t>{1, 2}));
  auto* pView = static_cast<TS_Attribute_Set*>(Sets->Items(0));
  // Depth-first by order: top 10 (order 0), its child 11, 11's child 15, then top 14 (order 1).
  // Level 12 (order 2) and its child 13 are dropped.
  EXPECT_EQ(IDs_Of(pView->OL_Level.get()), (std::vector<int32_t>{10, 11, 15, 14}))
      << "no level on an attribute without right, nor below it";
  EXPECT_EQ(pView->sName, "Set 1");
  EXPECT_EQ(pView->Get_Description(), "About 1");
  EXPECT_EQ(pView->Get_ID_OT(), iOT_Machine);
  EXPECT_EQ(pView->Get_Icon(), iOT_Machine + 100);
  EXPECT_TRUE(pView->Get_Trigger_MA());
  EXPECT_EQ(pView->Get_Action(), dbaNone);
  // Index 3 is level 14 in the depth-first order above.
  auto* pTop = static_cast<TS_Attribute_Set_Level*>(pView->OL_Level->Items(3));
  EXPECT_EQ(pTop->ID_Parent, 0) << "stored 0 is a top level as NULL is";
  EXPECT_EQ(pTop->Get_Name(), "Label");
  EXPECT_EQ(static_cast<TS_Attribute_Set*>(Sets->Items(1))->Get_ID_Data_Table(), 5);

  // The data-table filter matches set 2's stored 5 exactly; 6 matches no set.
  EXPECT_EQ(IDs_Of(Create_OL_Attribute_Set(Set_Type_Bit(astStandard), 5).get()), (std::vector<int32_t>{2}));
  EXPECT_TRUE(Create_OL_Attribute_Set(Set_Type_Bit(astStandard), 6)->Empty());
  EXPECT_TRUE(Create_OL_Attribute_Set(Set_Type_Bit(astDeletion_Settings), 0)->Empty());
}

TEST_P(Attribute_Sets, TheCacheKeepsEachKindInItsListWithTheFilters) {
  Two_Views();
  // Reloads so the cache reads the rows just written by Two_Views.
  Load_Structure();
  TS_Attribute_Set* pView = Get_Business_View(1);
  ASSERT_NE(pView, nullptr);
  // Unlike loading, the cache orders top levels first (10, then 14), then 11 under 10, then 15
  // under 11.
  EXPECT_EQ(IDs_Of(pView->OL_Level.get()), (std::vector<int32_t>{10, 14, 11, 15})) << "by parent level";
  EXPECT_NE(Get_Attribute_Set(2), nullptr);
  // Set 2 is standard, so it sits only in the general list and not among business views.
  EXPECT_EQ(Get_Business_View(2), nullptr);
  EXPECT_NE(Get_Duplication_Settings(3), nullptr);
  EXPECT_EQ(Get_Business_View(4), nullptr);

  std::unique_ptr<TObjectList> Filtered(Create_OL_Duplication_Settings_Filtered(iOT_Machine));
  EXPECT_EQ(IDs_Of(Filtered.get()), (std::vector<int32_t>{3}));
  // The filtered list points into the cache's sets without owning them, so freeing it leaves the
  // cache intact.
  EXPECT_FALSE(Filtered->OwnsObjects());
  EXPECT_TRUE(std::unique_ptr<TObjectList>(Create_OL_Duplication_Settings_Filtered(iOT_Note))->Empty());
  EXPECT_TRUE(std::unique_ptr<TObjectList>(Create_OL_Deletion_Settings_Filtered(iOT_Machine))->Empty());
  EXPECT_TRUE(std::unique_ptr<TObjectList>(Create_OL_Advanced_Creation_Settings_Filtered(iOT_Machine))->Empty());
  std::unique_ptr<TObjectList> Views(Create_OL_Attribute_Set_Filtered(Get_OL_Business_View(), iOT_Machine));
  EXPECT_EQ(IDs_Of(Views.get()), (std::vector<int32_t>{1}));

  // The mask selects levels by type. Duplicate-data alone gives level 18's Mass; adding
  // defined-value also gives level 19's Label, in level order.
  EXPECT_EQ(IDs_Of(std::unique_ptr<TObjectList>(Create_OL_Attribute_From_AS(3, Level_Type_Bit(ltDuplicate_Data))).get()),
            (std::vector<int32_t>{iMass}));
  EXPECT_EQ(IDs_Of(std::unique_ptr<TObjectList>(
                       Create_OL_Attribute_From_AS(3, Level_Type_Bit(ltDuplicate_Data) | Level_Type_Bit(ltDefined_Value)))
                       .get()),
            (std::vector<int32_t>{iMass, iLabel}));
  // Even with every type bit set, set 1 yields nothing, because it is a business view and not a
  // settings set.
  EXPECT_TRUE(std::unique_ptr<TObjectList>(Create_OL_Attribute_From_AS(1, ~0u))->Empty()) << "not settings";
  // One attribute per level in the cache order 10, 14, 11, 15, so duplicates stay.
  EXPECT_EQ(IDs_Of(std::unique_ptr<TObjectList>(Create_OL_Attribute_From_OL_Level(pView->OL_Level.get())).get()),
            (std::vector<int32_t>{iMass, iLabel, iLabel, iMass}));

  // The lookup matches both attribute and parent. Label under 10 is level 11, while under 11 the
  // only level is 15 on Mass, so that lookup gives null.
  EXPECT_EQ(Get_Attribute_Set_Level_From_Attribute(pView->OL_Level.get(), iLabel, 10)->ID, 11);
  EXPECT_EQ(Get_Attribute_Set_Level_From_Attribute(pView->OL_Level.get(), iLabel, 11), nullptr);
  EXPECT_EQ(Get_Attribute_Set_Level_From_Attribute(nullptr, iLabel, 10), nullptr);
  // The deepest chain is 10→11→15: level 15 is on Mass, and the one above it, 11, is on Label.
  EXPECT_EQ(Get_ID_Attribute_Deepest_Level(*pView), iMass);
  EXPECT_EQ(Get_ID_Attribute_Before_Deepest_Level(*pView), iLabel);
}

TEST_P(Attribute_Sets, WritingRenumbersLevelsAndUpdatesOnlyTheChangedOnes) {
  // A new set: keys and orders come back after the commit.
  std::unique_ptr<TS_Attribute_Set> pNew(Create_Attribute_Set());
  pNew->sName = "Nouvelle vue";
  pNew->Set_ID_OT(iOT_Machine);
  pNew->iAction = dbaAdd;
  // The levels use negative temporary keys. Top orders are 0, 2 and 5, with child -4 under -2 at
  // order 3.
  TS_Attribute_Set_Level* pA = New_Level(*pNew, -1, 0, iMass, 0);
  TS_Attribute_Set_Level* pB = New_Level(*pNew, -2, 0, iLabel, 2);
  TS_Attribute_Set_Level* pC = New_Level(*pNew, -3, 0, iMass, 5);
  TS_Attribute_Set_Level* pChild = New_Level(*pNew, -4, -2, iMass, 3);
  pNew->Write();
  ASSERT_GT(pNew->ID, 0);
  EXPECT_EQ(pNew->Get_Action(), dbaNone);
  for (TS_Attribute_Set_Level* p : {pA, pB, pC, pChild}) {
    EXPECT_GT(p->ID, 0);
    EXPECT_EQ(p->ID_Attribute_Set, pNew->ID);
    EXPECT_EQ(p->iAction, dbaNone);
  }
  // Orders are renumbered per parent: top 0, 2, 5 become 0, 1, 2, and the lone child under B
  // becomes 0.
  EXPECT_EQ((std::vector<int32_t>{pA->iOrder, pB->iOrder, pC->iOrder, pChild->iOrder}),
            (std::vector<int32_t>{0, 1, 2, 0}));
  // The child's temporary parent key -2 is replaced by B's stored key.
  EXPECT_EQ(pChild->ID_Parent, pB->ID);
  EXPECT_EQ(Ints("SELECT iOrder FROM S_Attribute_Set_Level WHERE ID_AS_Level_Parent IS NULL ORDER BY iOrder"),
            (std::vector<int32_t>{0, 1, 2}))
      << "top levels stored NULL";
  EXPECT_EQ(Ints("SELECT ID_AS_Level_Parent FROM S_Attribute_Set_Level WHERE ID_S_Attribute_Set_Level = " +
                 S(pChild->ID)),
            (std::vector<int32_t>{pB->ID}));

  // A stored set with orders 0, 2, 5: the first one is not rewritten.
  Set_Row(5, astStandard);
  Level_Row(30, 5, "NULL", iMass, 0);
  Level_Row(31, 5, "NULL", iLabel, 2);
  Level_Row(32, 5, "NULL", iMass, 5);
  std::unique_ptr<TS_Attribute_Set> pStored = Load_Set(5, astStandard);
  ASSERT_NE(pStored, nullptr);
  EXPECT_EQ(pStored->Get_Action(), dbaNone);
  // Marks every stored row of set 5. A row the write rewrites loses the mark, so the marked rows
  // that remain are the ones left untouched.
  Execute("UPDATE S_Attribute_Set_Level SET sFormat_Date = 'behind' WHERE ID_S_Attribute_Set = 5");
  pStored->Write();
  EXPECT_EQ(Ints("SELECT iOrder FROM S_Attribute_Set_Level WHERE ID_S_Attribute_Set = 5 ORDER BY "
                 "ID_S_Attribute_Set_Level"),
            (std::vector<int32_t>{0, 1, 2}));
  // Only level 30 already had its new order (0); 31 and 32 moved from 2 and 5 to 1 and 2 and were
  // rewritten.
  EXPECT_EQ(Count("S_Attribute_Set_Level", "ID_S_Attribute_Set = 5 AND sFormat_Date = 'behind'"), 1);
  EXPECT_EQ(Count("S_Attribute_Set_Level", "ID_S_Attribute_Set_Level = 30 AND sFormat_Date = 'behind'"), 1);
  EXPECT_EQ(pStored->Get_Action(), dbaNone);
}

TEST_P(Attribute_Sets, OneModifiedLevelMakesTheSetModified) {
  Two_Views();
  std::unique_ptr<TS_Attribute_Set> pSet = Load_Set(1, astBusiness_View);
  ASSERT_NE(pSet, nullptr);
  EXPECT_EQ(pSet->Get_Action(), dbaNone);
  static_cast<TS_Attribute_Set_Level*>(pSet->OL_Level->Items(1))->Set_Action(dbaModif);
  // The set's action reflects a changed level, while its own iAction field stays dbaNone.
  EXPECT_EQ(pSet->Get_Action(), dbaModif);
  EXPECT_EQ(pSet->iAction, dbaNone);
  pSet->iAction = dbaDel;
  // The set's own deletion takes precedence over a level's modification.
  EXPECT_EQ(pSet->Get_Action(), dbaDel);
}

TEST_P(Attribute_Sets, DeletingALevelTakesItsNewChildrenWithIt) {
  Set_Row(5, astStandard);
  Level_Row(30, 5, "NULL", iMass, 0);
  Level_Row(31, 5, "30", iLabel, 0);
  Level_Row(33, 5, "NULL", iLabel, 1);
  std::unique_ptr<TS_Attribute_Set> pSet = Load_Set(5, astStandard);
  ASSERT_NE(pSet, nullptr);
  // New level -1 hangs under stored level 30, and new level -2 under -1.
  New_Level(*pSet, -1, 30, iMass, 1);
  New_Level(*pSet, -2, -1, iLabel, 0);
  // Index 0 is level 30, ahead of 31, 33 and the two appended levels. Deleting it must take stored
  // 31 and both new levels below it.
  static_cast<TS_Attribute_Set_Level*>(pSet->OL_Level->Items(0))->Set_Action(dbaDel);
  // Level 33 moves from order 1 to 0 once 30 is gone.
  pSet->Write();
  EXPECT_EQ(Ints("SELECT ID_S_Attribute_Set_Level FROM S_Attribute_Set_Level ORDER BY ID_S_Attribute_Set_Level"),
            (std::vector<int32_t>{33}))
      << "no orphan row";
  EXPECT_EQ(IDs_Of(pSet->OL_Level.get()), (std::vector<int32_t>{33}));
  EXPECT_EQ(static_cast<TS_Attribute_Set_Level*>(pSet->OL_Level->Items(0))->iOrder, 0) << "renumbered";
}

TEST_P(Attribute_Sets, AFailedWriteInsideATransactionLeavesKeysAndActions) {
  std::unique_ptr<TS_Attribute_Set> pSet(Create_Attribute_Set());
  pSet->sName = "Vue";
  pSet->Set_ID_OT(iOT_Machine);
  pSet->iAction = dbaAdd;
  TS_Attribute_Set_Level* pNew = New_Level(*pSet, -1, 0, iMass, 0);
  // Key 9999 has no row, so updating it makes the write throw after the set and level -1 were
  // already handled.
  TS_Attribute_Set_Level* pStale = New_Level(*pSet, 9999, 0, iLabel, 3);
  pStale->iAction = dbaModif;  // no such row: the write must fail
  // The write runs inside an outer transaction, so its rollback must restore every key, action and
  // order the write had changed in memory.
  DB_BeginTrans();
  EXPECT_ANY_THROW(pSet->Write());
  DB_RollbackTrans();
  EXPECT_EQ(pSet->ID, 0);
  EXPECT_EQ(pSet->iAction, dbaAdd);
  EXPECT_EQ(pNew->ID, -1);
  EXPECT_EQ(pNew->iAction, dbaAdd);
  EXPECT_EQ(pNew->ID_Attribute_Set, 0);
  // Without the restore, the stale level would show its renumbered order 1 instead of 3.
  EXPECT_EQ(pStale->iOrder, 3);
  EXPECT_EQ(pStale->iAction, dbaModif);
  EXPECT_EQ(Count("S_Attribute_Set"), 0);
  EXPECT_EQ(Count("S_Attribute_Set_Level"), 0);

  // Corrected, the same objects write.
  pSet->OL_Level->Remove(pStale);
  // The restored state lets the very same objects write once the stale level is out of the list.
  pSet->Write();
  EXPECT_GT(pSet->ID, 0);
  EXPECT_GT(pNew->ID, 0);
  EXPECT_EQ(Count("S_Attribute_Set_Level", "ID_S_Attribute_Set = " + S(pSet->ID)), 1);
}

TEST_P(Attribute_Sets, DeletionsByCodeWithTheirSubtrees) {
  Two_Views();
  // Sets 1, 2 and 3 are on machines, so they go with all their levels. Secret set 4 and its level
  // 17 stay.
  Delete_Attribute_Sets(iTD_Object_Type, iOT_Machine);
  EXPECT_EQ(Ints("SELECT ID_S_Attribute_Set FROM S_Attribute_Set"), (std::vector<int32_t>{4}));
  EXPECT_EQ(Ints("SELECT ID_S_Attribute_Set_Level FROM S_Attribute_Set_Level"), (std::vector<int32_t>{17}))
      << "the levels go with their sets";
  // Both calls pass a code that these deletions reject with error 3333; returning without an error
  // fails the test.
  for (auto Call : {+[] { Delete_Attribute_Sets(iTD_Object, 1); }, +[] { Delete_Attribute_Set_Levels(iTD_Attribute_Set, 1); }}) {
    try {
      Call();
      ADD_FAILURE() << "no error";
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, 3333);
    }
  }
  // The error text is checked too, not only its code.
  EXPECT_NE(std::string([] {
              try {
                Delete_Attribute_Sets(iTD_Object, 1);
              } catch (const ECoded_Error& E) {
                return std::string(E.what());
              }
              return std::string();
            }())
                .find("TD=-29"),
            std::string::npos);
}

TEST_P(Attribute_Sets, DeletingAnAttributeRemovesItsLevelsAndWhatIsBelowThem) {
  Two_Views();
  // Through the entry that the attribute's deletion calls.
  ASSERT_TRUE(Structure_Upward_Calls().Delete_Attribute_Set_Levels);
  // Deleting Mass takes levels 10, 13, 15, 16, 17 and 18, plus 11, which sits under 10. That
  // leaves 12 (Hidden), 14 and 19 (Label).
  Structure_Upward_Calls().Delete_Attribute_Set_Levels(iTD_Attribute, iMass);
  EXPECT_EQ(Ints("SELECT ID_S_Attribute_Set_Level FROM S_Attribute_Set_Level ORDER BY ID_S_Attribute_Set_Level"),
            (std::vector<int32_t>{12, 14, 19}));
  // Deleting by level key removes 12; its child 13 is already gone.
  Delete_Attribute_Set_Levels(iTD_Attribute_Set_Level, 12);
  EXPECT_EQ(Ints("SELECT ID_S_Attribute_Set_Level FROM S_Attribute_Set_Level ORDER BY ID_S_Attribute_Set_Level"),
            (std::vector<int32_t>{14, 19}));
  ASSERT_TRUE(Structure_Upward_Calls().Delete_Attribute_Sets);
  Structure_Upward_Calls().Delete_Attribute_Sets(iTD_Object_Type, iOT_Secret);
  // Only set 4 is on secrets, so four sets become three.
  EXPECT_EQ(Count("S_Attribute_Set"), 3);
}

TEST_P(Attribute_Sets, TheXMLFormCarriesTheLevels) {
  Two_Views();
  std::unique_ptr<TS_Attribute_Set> pSet = Load_Set(1, astBusiness_View);
  ASSERT_NE(pSet, nullptr);
  // These fields are changed in memory only, to see which ones the XML carries.
  pSet->bDefault = true;
  pSet->bTrigger_MA = false;
  pSet->ID_Users_Group = 10;
  const std::string sXML = pSet->ToXML(xmlvComplete, "", false, "");
  EXPECT_EQ(sXML.rfind("<AS", 0), 0u) << sXML;
  EXPECT_EQ(sXML.find("bDefault"), std::string::npos) << "read, not written";
  // Reading the XML back gives a set with the same key, type, levels, level order and parent keys.
  std::unique_ptr<TObject> pObject(Create_Object_From_XML(sXML, ""));
  auto* pRead = dynamic_cast<TS_Attribute_Set*>(pObject.get());
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->ID, 1);
  EXPECT_EQ(pRead->ID_OT, iOT_Machine);
  EXPECT_EQ(pRead->sDescription, "About 1");
  EXPECT_EQ(pRead->iType, astBusiness_View);
  EXPECT_FALSE(pRead->bTrigger_MA);
  EXPECT_EQ(pRead->ID_Users_Group, 10);
  EXPECT_EQ(IDs_Of(pRead->OL_Level.get()), (std::vector<int32_t>{10, 11, 15, 14}));
  auto* pLevel = static_cast<TS_Attribute_Set_Level*>(pRead->OL_Level->Items(1));
  EXPECT_EQ(pLevel->ID_Attribute, iLabel);
  EXPECT_EQ(pLevel->ID_Parent, 10);
  EXPECT_EQ(pLevel->ID_Attribute_Set, 1);

  // The values-only form leaves out the object type and the level elements.
  const std::string sValues = pSet->ToXML(xmlvOnlyValues, "", false, "");
  EXPECT_EQ(sValues.find("ID_OT"), std::string::npos) << sValues;
  EXPECT_EQ(sValues.find("<ASL"), std::string::npos) << sValues;
  // The minimal element shows that bDefault is read when present and that bTrigger_MA comes out
  // true when absent.
  std::unique_ptr<TObject> pDefault(Create_Object_From_XML("<AS ID=\"3\" bDefault=\"true\"/>", ""));
  EXPECT_TRUE(static_cast<TS_Attribute_Set*>(pDefault.get())->bDefault);
  EXPECT_TRUE(static_cast<TS_Attribute_Set*>(pDefault.get())->bTrigger_MA);

  // A copy owns copies of the levels.
  std::unique_ptr<TID_Object> pCopy(pSet->Copy());
  auto* pCopied = static_cast<TS_Attribute_Set*>(pCopy.get());
  // The copy holds new level objects with the same keys, not the original pointers.
  ASSERT_EQ(pCopied->OL_Level->Count(), 4);
  EXPECT_NE(pCopied->OL_Level->Items(0), pSet->OL_Level->Items(0));
  EXPECT_EQ(IDs_Of(pCopied->OL_Level.get()), IDs_Of(pSet->OL_Level.get()));
}

TEST_P(Attribute_Sets, SortCodeTwentyTwoOrdersLevelsByParentThenColumn) {
  TObjectList Levels(true);
  auto Add = [&](int32_t AID, int32_t AParent, int32_t ACol) {
    auto* p = new TS_Attribute_Set_Level();
    p->ID = AID;
    p->ID_Parent = AParent;
    p->iCol = ACol;
    Levels.Add(p);
  };
  Add(1, 7, 2);
  Add(2, 0, 5);
  Add(3, 7, 1);
  Add(4, 3, 9);
  Add(5, 0, 1);
  Add(6, 7, 1);
  // With code 22, parent 0 comes first (5 at column 1, 2 at column 5), then parent 3 (4), then
  // parent 7 (3 and 6 at column 1, 1 at column 2).
  Sort_OL(&Levels, 22);
  EXPECT_EQ(IDs_Of(&Levels), (std::vector<int32_t>{5, 2, 4, 3, 6, 1}));
}

// Runs every test of this fixture once per backend.
LUMDEN_ON_BOTH_BACKENDS(Attribute_Sets);
}  // namespace

namespace {
// Uses the shared fixture unchanged; only the group test below needs it.
class Business_Group_Sets : public Attribute_Sets_On_Database {};

TEST_P(Business_Group_Sets, ABusinessGroupsSetIsWrittenReloadedAndDeletedWithIt) {
  std::unique_ptr<TRM_Users_Group> pGroup(Create_Users_Group(ugtBusiness));
  // A new business group already carries a set of the users-group kind.
  ASSERT_NE(dynamic_cast<TS_Attribute_Set*>(pGroup->Get_Attribute_Set()), nullptr);
  EXPECT_EQ(static_cast<TS_Attribute_Set*>(pGroup->Get_Attribute_Set())->iType, astUsers_Group);
  pGroup->sName = "Acheteurs";
  pGroup->Add_User(object_fixture::iUser);
  pGroup->Set_ID_OT(iOT_Machine);
  auto* pSet = static_cast<TS_Attribute_Set*>(pGroup->Get_Attribute_Set());
  pSet->sName = "Liens";
  New_Level(*pSet, -1, 0, iLabel, 0);
  // Writing the group also writes its set and the new level.
  pGroup->Write();
  ASSERT_GT(pGroup->ID, 0);
  EXPECT_GT(pSet->ID, 0);
  EXPECT_EQ(Ints("SELECT ID_RM_Users_Group FROM S_Attribute_Set WHERE iType = 8"), (std::vector<int32_t>{pGroup->ID}));
  EXPECT_EQ(Count("S_Attribute_Set_Level", "ID_S_Attribute_Set = " + S(pSet->ID)), 1);

  // Reloads groups from the rows, so the checks below see what was stored, not the objects in
  // memory.
  Load_Users_Groups();
  TRM_Users_Group* pLoaded = Get_Users_Group(pGroup->ID);
  ASSERT_NE(pLoaded, nullptr);
  auto* pLoaded_Set = dynamic_cast<TS_Attribute_Set*>(pLoaded->Get_Attribute_Set());
  ASSERT_NE(pLoaded_Set, nullptr);
  EXPECT_EQ(pLoaded_Set->ID, pSet->ID);
  EXPECT_EQ(pLoaded->Get_ID_OT(), iOT_Machine);
  EXPECT_EQ(pLoaded_Set->OL_Level->Count(), 1);
  // Only attributes on the group set's levels count as linked: Label has a level here, Mass none.
  EXPECT_TRUE(pLoaded->Detect_Attribute_Linked(iLabel));
  EXPECT_FALSE(pLoaded->Detect_Attribute_Linked(iMass));

  // Deleting the group removes its set and the set's levels with it.
  pGroup->Set_Action(dbaDel);
  pGroup->Write();
  EXPECT_EQ(Count("S_Attribute_Set"), 0);
  EXPECT_EQ(Count("S_Attribute_Set_Level"), 0);
}

LUMDEN_ON_BOTH_BACKENDS(Business_Group_Sets);
}  // namespace
