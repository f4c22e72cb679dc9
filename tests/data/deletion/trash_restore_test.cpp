// Restoring objects out of the trash: the place, the default rights and the
// names made unique again.
#include <string>
#include <vector>

#include "deletion_fixture.h"

namespace {
class Trash_Restore : public Deletion_On_Database {
 protected:
  void SetUp() override {
    Deletion_On_Database::SetUp();
    if (IsSkipped()) return;
    // Pompe (A) in the trash, with Pompe (B) below it and Roue (A) below
    // that; another Pompe (A) now stands at the root, as does a Roue (A).
    iTrashed = Add_Row("Pompe", "-1000", iType_A, 0);
    iChild_B = Add_Row("Pompe", Str(iTrashed), iType_B, 0);
    iGrandchild_A = Add_Row("Roue", Str(iChild_B), iType_A, 0);
    iTaken = Add_Row("Pompe", "NULL", iType_A, 0);
    Add_Row("Roue", "NULL", iType_A, 1);
    Load_Structure();
  }
  std::vector<int32_t> Groups_Of(int32_t AID) {
    return Ints("SELECT ID_RM_Users_Group FROM RM_Right_Object WHERE ID_S_Object = " + Str(AID) +
                " ORDER BY ID_RM_Users_Group");
  }
  static std::string Name_Of(int32_t AID) {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT Nom FROM Entite WHERE ID_Entite = " + Str(AID));
    Query->Open();
    return Query->Eof() ? "" : Query->Fields(0).AsString();
  }
  int32_t iTrashed = 0, iChild_B = 0, iGrandchild_A = 0, iTaken = 0;
};

TEST_P(Trash_Restore, A_Restored_Object_Takes_A_Free_Name_And_Its_Default_Rights_With_Its_Subtree) {
  const std::string sName = Restore_Object(iTrashed, iType_A, "Pompe", 0, iTaken, true);
  EXPECT_EQ(sName, "Pompe1");
  EXPECT_EQ(Name_Of(iTrashed), "Pompe1");
  EXPECT_EQ(Parent_Of(iTrashed), 0);
  EXPECT_EQ(Names_Under(0, iType_A), (std::vector<std::string>{"Pompe1", "Pompe", "Roue"}));
  // Type B keeps no distinct names: its object keeps its own; the A below it
  // is renamed under its own type's rule.
  EXPECT_EQ(Name_Of(iChild_B), "Pompe");
  EXPECT_EQ(Name_Of(iGrandchild_A), "Roue1");
  for (int32_t iID : {iTrashed, iChild_B, iGrandchild_A})
    EXPECT_EQ(Groups_Of(iID), (std::vector<int32_t>{1, iGroup_2})) << iID;
  EXPECT_EQ(Order_Faults(), "");
  EXPECT_EQ(Flag_Faults(), "");
}

TEST_P(Trash_Restore, A_Failed_Restore_Leaves_The_Object_In_The_Trash) {
  EXPECT_EQ(Error_Code_Of([&] { Restore_Object(iTrashed, iType_A, "Pompe", 99999, 0, false); }), 515);
  EXPECT_EQ(Parent_Of(iTrashed), iID_Trash);
  EXPECT_EQ(Groups_Of(iTrashed), std::vector<int32_t>{1});
}

LUMDEN_ON_BOTH_BACKENDS(Trash_Restore);
}  // namespace
