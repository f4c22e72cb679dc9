// Deleting sets of objects into the trash and for good, emptying the trash,
// deleting along deletion settings.
#include <algorithm>
#include <string>
#include <vector>

#include "deletion_fixture.h"
#include "lumden/attribute_sets.h"
#include "lumden/log_action_type.h"

namespace {
// Builds a three-level subtree of A with a folder, plus an outside A object and a B part. Group 2
// gets a right of 1 on Top, Child and Grandchild only, which is the 3 that Expect_Unchanged
// counts.
class Set_Deletion : public Deletion_On_Database {
 protected:
  void SetUp() override {
    Deletion_On_Database::SetUp();
    if (IsSkipped()) return;
    // Top (A)
    //   Child (A)
    //     Grandchild (A)
    //     Folder (A, a folder)
    // Other (A), Part (B): links to and from the subtree
    iTop = Add_Row("Top", "NULL", iType_A, 0);
    iChild = Add_Row("Child", Str(iTop), iType_A, 0);
    iGrandchild = Add_Row("Grandchild", Str(iChild), iType_A, 0);
    iFolder = Add_Row("Folder", Str(iChild), iType_A, 1, true);
    iOther = Add_Row("Other", "NULL", iType_A, 1);
    iPart = Add_Row("Part", "NULL", iType_B, 0);
    for (int32_t iID : {iTop, iChild, iGrandchild})
      Execute("INSERT INTO RM_Right_Object (ID_S_Object, ID_RM_Users_Group, iRight) VALUES (" + Str(iID) + ", " +
              Str(iGroup_2) + ", 1)");
  }
  // The log-enabled load comes first. The hook then records the event, the type and every object
  // ID that the deletion hands to the model applications.
  void Load() {
    Load_Structure_With_A_Log();
    Data_Upward_Calls().Execute_Model_Applications_On_Objects = [this](int32_t AEvent, int32_t AID_OT,
                                                                       TObjectList* AOL_Object) {
      Removal_Event = AEvent;
      Removal_Type = AID_OT;
      for (TObject* p : *AOL_Object) Removed.push_back(static_cast<TID_Object*>(p)->ID);
    };
  }
  // Sorted by group, so results compare as plain vectors.
  std::vector<int32_t> Rights_Groups_Of(int32_t AID) {
    return Ints("SELECT ID_RM_Users_Group FROM RM_Right_Object WHERE ID_S_Object = " + Str(AID) +
                " ORDER BY ID_RM_Users_Group");
  }
  // The subtree still where it was, with every right row.
  void Expect_Unchanged() {
    EXPECT_EQ(Parent_Of(iTop), 0);
    EXPECT_EQ(Parent_Of(iChild), iTop);
    EXPECT_EQ(Count("RM_Right_Object", "ID_RM_Users_Group = " + Str(iGroup_2)), 3);
    EXPECT_TRUE(Removed.empty());
  }

  int32_t iTop = 0, iChild = 0, iGrandchild = 0, iFolder = 0, iOther = 0, iPart = 0;
  int32_t Removal_Event = 0, Removal_Type = 0;
  std::vector<int32_t> Removed;
};

TEST_P(Set_Deletion, An_Object_With_Its_Own_Child_Becomes_Two_Trash_Roots_Keeping_Only_Group_1s_Rights) {
  Link(iLink_Multiple, iTop, iPart);      // a duplicable link, cut
  Link(iLink_Multiple, iOther, iChild);   // its other end, cut too
  Link(iLink_Single, iGrandchild, iPart);  // not duplicable, kept
  Load();
  // Child is given together with its parent, so each becomes a trash root of its own rather than
  // staying under Top.
  Delete_Objects(IDs({iTop, iChild}).get(), true, -1);
  EXPECT_EQ(Parent_Of(iTop), iID_Trash);
  EXPECT_EQ(Parent_Of(iChild), iID_Trash);
  EXPECT_EQ(Parent_Of(iGrandchild), iChild);
  // Group 2's right rows are dropped across the whole subtree, and only group 1's remain.
  for (int32_t iID : {iTop, iChild, iGrandchild}) EXPECT_EQ(Rights_Groups_Of(iID), std::vector<int32_t>{1}) << iID;
  // Every row of the duplicable link goes, whether the deleted object is its source (Top) or its
  // destination (Child).
  EXPECT_EQ(Count("Lien", "ID_Type_Lien = " + Str(iLink_Multiple)), 0);
  EXPECT_EQ(Count("Lien", "ID_Type_Lien = " + Str(iLink_Single)), 1);
  // The removal models: every readable object of the subtrees but folders.
  EXPECT_EQ(Removal_Event, 11);
  EXPECT_EQ(Removal_Type, iType_A);
  std::sort(Removed.begin(), Removed.end());
  EXPECT_EQ(Removed, (std::vector<int32_t>{iTop, iChild, iGrandchild}));
  EXPECT_EQ(Order_Faults(), "");
  EXPECT_EQ(Flag_Faults(), "");
}

TEST_P(Set_Deletion, A_Refused_Deletion_Raises_Its_Code_And_Changes_Nothing) {
  Load();
  // Each case makes its change, tries, and takes its change back.
  struct TCase {
    const char* sName;
    int iCode;
    std::vector<int32_t> Given;
    std::vector<std::string> Change, Undo;
  };
  const std::string sGroup_2 = Str(iGroup_2);
  // Cases 1 to 3 must raise 536 and cases 4 and 5 must raise 3357. Each undo writes back 5 for
  // group 1 and 1 for group 2, the right values that the later cases and the final deletion depend
  // on.
  const std::vector<TCase> Cases = {
      {"a tagged descendant", 536, {iTop},
       {"UPDATE Entite SET iTag = 1 WHERE ID_Entite = " + Str(iGrandchild)},
       {"UPDATE Entite SET iTag = 0 WHERE ID_Entite = " + Str(iGrandchild)}},
      {"a descendant held with the modification right only", 536, {iTop},
       {"UPDATE RM_Right_Object SET iRight = 3 WHERE ID_RM_Users_Group = 1 AND ID_S_Object = " + Str(iGrandchild)},
       {"UPDATE RM_Right_Object SET iRight = 5 WHERE ID_RM_Users_Group = 1 AND ID_S_Object = " + Str(iGrandchild)}},
      // Two rows on the child cannot stand in for the row missing on the grandchild.
      {"two groups with the structure right on the parent only", 536, {iChild},
       {"INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (" + sGroup_2 + ", 1)",
        "UPDATE RM_Right_Object SET iRight = 4 WHERE ID_RM_Users_Group = " + sGroup_2 + " AND ID_S_Object = " +
            Str(iChild),
        "UPDATE RM_Right_Object SET iRight = 1 WHERE ID_RM_Users_Group = 1 AND ID_S_Object = " + Str(iGrandchild)},
       {"DELETE FROM RM_Users_Group_User WHERE ID_RM_Users_Group = " + sGroup_2,
        "UPDATE RM_Right_Object SET iRight = 1 WHERE ID_RM_Users_Group = " + sGroup_2,
        "UPDATE RM_Right_Object SET iRight = 5 WHERE ID_RM_Users_Group = 1"}},
      {"objects of two types", 3357, {iTop, iPart}, {}, {}},
      {"an object below one of another type", 3357, {iChild},
       {"UPDATE Entite SET ID_Type_Entite = " + Str(iType_B) + " WHERE ID_Entite = " + Str(iTop)},
       {"UPDATE Entite SET ID_Type_Entite = " + Str(iType_A) + " WHERE ID_Entite = " + Str(iTop)}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    for (const std::string& sSQL : Case.Change) Execute(sSQL);
    EXPECT_EQ(Error_Code_Of([&] { Delete_Objects(IDs(Case.Given).get(), true, -1); }), Case.iCode);
    // A refusal must leave the tree, group 2's rights and the removal hook untouched.
    Expect_Unchanged();
    for (const std::string& sSQL : Case.Undo) Execute(sSQL);
  }
  // With every change taken back the deletion goes through.
  Delete_Objects(IDs({iTop}).get(), true, -1);
  EXPECT_EQ(Parent_Of(iTop), iID_Trash);
}

TEST_P(Set_Deletion, The_Users_Objects_Stay_Out_Of_The_Trash) {
  const int32_t iUsers = Add_Row("Users", "NULL", iType_User, 0);
  const int32_t iAdmin = Add_Row("admin", Str(iUsers), iType_User, 0);
  // The administrator's user row now points at admin, below Users.
  Execute("UPDATE RM_User SET ID_S_Object = " + Str(iAdmin));
  Load();
  // Deleting the users' root into the trash is refused with 519, and Users stays at the top level.
  EXPECT_EQ(Error_Code_Of([&] { Delete_Objects(IDs({iUsers}).get(), true, iType_User); }), 519);
  EXPECT_EQ(Parent_Of(iUsers), 0);
}

TEST_P(Set_Deletion, For_Good_An_Object_Given_With_Its_Child_Is_Deleted_Once) {
  Load();
  // Child comes before its parent in the list, yet each object is deleted and logged only once.
  Delete_Objects(IDs({iChild, iTop}).get(), false, -1);
  for (int32_t iID : {iTop, iChild, iGrandchild, iFolder}) EXPECT_FALSE(Exists(iID)) << iID;
  EXPECT_TRUE(Exists(iOther));
  EXPECT_EQ(Actions(latDel, iTop), 1);
  EXPECT_EQ(Actions(latDel, iChild), 1);
  // An empty list raises no error.
  EXPECT_EQ(Error_Code_Of([&] { Delete_Objects(IDs({}).get(), true, -1); }), 0);
  auto Bad = IDs({});
  // A non-numeric entry makes the call throw EDev.
  Bad->Add("1 OR 1=1");
  EXPECT_THROW(Delete_Objects(Bad.get(), true, -1), EDev);
}

TEST_P(Set_Deletion, Emptying_The_Trash_Of_A_Type_Takes_Its_Roots_And_Everything_Below) {
  Load();
  Delete_Objects(IDs({iTop}).get(), true, -1);
  Delete_Objects(IDs({iPart}).get(), true, -1);
  // Only type A's trash is emptied, so the B part stays in the trash.
  Empty_Trash(iType_A);
  for (int32_t iID : {iTop, iChild, iGrandchild, iFolder}) EXPECT_FALSE(Exists(iID)) << iID;
  EXPECT_EQ(Parent_Of(iPart), iID_Trash);
  EXPECT_TRUE(Exists(iOther));
}

TEST_P(Set_Deletion, The_Set_Statements_Do_Not_Grow_With_The_Subtree) {
  Load();
  // Counts the statements the main connection runs during one deletion.
  auto Statements_To_Delete = [&](int32_t AID) {
    const int64_t iBefore = Get_Main_Connection().Nb_Statements();
    Delete_Objects(IDs({AID}).get(), true, -1);
    return Get_Main_Connection().Nb_Statements() - iBefore;
  };
  const int32_t iSmall = Add_Row("Small", "NULL", iType_A, 2);
  Add_Row("Small child", Str(iSmall), iType_A, 0);
  const int32_t iLarge = Add_Row("Large", "NULL", iType_A, 3);
  int32_t iParent = iLarge;
  // Under Large: a chain of 60 nested objects, each level with a leaf, 120 descendants against
  // Small's one.
  for (int i = 0; i < 60; ++i) {
    const int32_t iRow = Add_Row("Deep " + Str(i), Str(iParent), iType_A, 0);
    Add_Row("Leaf " + Str(i), Str(iParent), iType_A, 1);
    iParent = iRow;
  }
  // Deleting Other first makes the one-time lookups before anything is counted.
  Statements_To_Delete(iOther);  // the structure's lookups made once, before counting
  const int64_t iSmall_Count = Statements_To_Delete(iSmall);
  // The 120-descendant subtree must cost the same number of statements as the one-child subtree.
  EXPECT_EQ(Statements_To_Delete(iLarge), iSmall_Count);
  EXPECT_EQ(Parent_Of(iLarge), iID_Trash);
}

// Settings on A leading through the multiple link to B: the linked parts go
// into the trash first, then the given objects.
class Deletion_Settings : public Set_Deletion {
 protected:
  // One level on the parts attribute, with Top linked to Part, so deleting Top first sends Part
  // into the trash.
  void Load_With_Settings() {
    Settings_Row(iType_A, astDeletion_Settings);
    iSettings = Last_ID("S_Attribute_Set");
    Level_Row(iSettings, 0, iParts, ltDuplicate_Data);
    // The link is written before Load so that the structure loaded afterwards includes it.
    Link(iLink_Multiple, iTop, iPart);
    Load();
  }
  int32_t iSettings = 0;
};

TEST_P(Deletion_Settings, The_Linked_Objects_Go_Into_The_Trash_With_The_Given_Ones) {
  Load_With_Settings();
  Delete_Objects_From_Deletion_Settings(IDs({iTop}).get(), iSettings);
  EXPECT_EQ(Parent_Of(iPart), iID_Trash);
  EXPECT_EQ(Parent_Of(iTop), iID_Trash);
  // A settings ID that does not exist throws EDev.
  EXPECT_THROW(Delete_Objects_From_Deletion_Settings(IDs({iOther}).get(), iSettings + 100), EDev);
}

TEST_P(Deletion_Settings, A_Failing_Group_Leaves_The_Earlier_Groups_Where_They_Were) {
  // The tagged grandchild makes the group holding Top fail with 536.
  Execute("UPDATE Entite SET iTag = 1 WHERE ID_Entite = " + Str(iGrandchild));
  Load_With_Settings();
  EXPECT_EQ(Error_Code_Of([&] { Delete_Objects_From_Deletion_Settings(IDs({iTop}).get(), iSettings); }), 536);
  // Part, from the earlier group, is back at the top level with its single right row.
  EXPECT_EQ(Parent_Of(iPart), 0);
  EXPECT_EQ(Parent_Of(iTop), 0);
  EXPECT_EQ(Count("RM_Right_Object", "ID_S_Object = " + Str(iPart)), 1);
}

LUMDEN_ON_BOTH_BACKENDS(Set_Deletion);
LUMDEN_ON_BOTH_BACKENDS(Deletion_Settings);
}  // namespace
