// The order of siblings and the has-children flags through a sequence of
// creations and moves: two object types under one parent, roots stored with
// a NULL and with a 0 parent.
#include <functional>

#include "lifecycle_fixture.h"

namespace {
class Object_Orders : public Lifecycle_On_Database {
 protected:
  // The root R1 has parent 0 while P and Q have NULL, and all three take root orders 0 to 2. Under
  // P, the type A children a0 to a2 and the type B children b0 and b1 are each numbered from 0.
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    if (IsSkipped()) return;
    iP = Add_Row("P", "NULL", iType_A, 0);
    Add_Row("R1", "0", iType_A, 1);
    iQ = Add_Row("Q", "NULL", iType_A, 2);
    Add_Row("a0", Str(iP), iType_A, 0);
    Add_Row("a1", Str(iP), iType_A, 1);
    Add_Row("a2", Str(iP), iType_A, 2);
    Add_Row("b0", Str(iP), iType_B, 0);
    Add_Row("b1", Str(iP), iType_B, 1);
  }
  // Create passes an order of -1 with no folder and no models, and deletes the returned object at
  // once.
  void Create(const std::string& AName, int32_t AParent, int32_t AType, int32_t ASibling) {
    delete Create_Object_In_DB(AName, AParent, AType, ASibling, false, -1, otNone, false, iTD_Object);
  }
  int32_t iP = 0;
  int32_t iQ = 0;
};

using TNames = std::vector<std::string>;

TEST_P(Object_Orders, Every_Step_Keeps_The_Orders_And_The_Flags) {
  struct TStep {
    const char* sName;
    std::function<void()> Run;
    int32_t iParent;  // whose siblings of type A are then checked (0: roots)
    TNames Names_A;
  };
  // The steps run in sequence, each starting from what the previous one left. In the first step,
  // creating at a1's place puts n1 before a1, giving a0, n1, a1, a2. In the root step, r is placed
  // after P, R1 and Q, so a root with parent 0 counts among the roots.
  const std::vector<TStep> Steps = {
      {"create at a sibling's place", [&] { Create("n1", iP, iType_A, ID_Of("a1")); }, iP, {"a0", "n1", "a1", "a2"}},
      {"create without sibling or order", [&] { Create("n2", iP, iType_B, 0); }, iP, {"a0", "n1", "a1", "a2"}},
      {"create a root, roots stored as 0 counted", [&] { Create("r", 0, iType_A, 0); }, 0, {"P", "R1", "Q", "r"}},
      {"move to the end of another parent",
       [&] { Move_Object(ID_Of("a0"), iType_A, iP, iQ, 0, false, iMove_In_Tree, false); }, iP, {"n1", "a1", "a2"}},
      {"move the last sibling to the end of its own parent",
       [&] { Move_Object(ID_Of("a2"), iType_A, iP, iP, 0, false, iMove_In_Tree, false); }, iP, {"n1", "a1", "a2"}},
      {"move into the trash",
       [&] { Move_Object(ID_Of("a0"), iType_A, iQ, iID_Trash, 0, false, iMove_Into_Trash, false); }, iQ, {}},
      {"move out of the trash",
       [&] { Move_Object(ID_Of("a0"), iType_A, iID_Trash, iP, 0, false, iMove_Out_Of_Trash, false); }, iP,
       {"n1", "a1", "a2", "a0"}},
      {"move a root stored as 0 to a sibling's place",
       [&] { Move_Object(ID_Of("R1"), iType_A, 0, iP, ID_Of("a1"), true, iMove_In_Tree, false); }, iP,
       {"n1", "R1", "a1", "a2", "a0"}},
  };
  // After every step, the orders and has-children flags of the whole table are checked, not only
  // the parent named in the step.
  for (const TStep& Step : Steps) {
    SCOPED_TRACE(Step.sName);
    Step.Run();
    EXPECT_EQ(Names_Under(Step.iParent, iType_A), Step.Names_A);
    EXPECT_EQ(Order_Faults(), "");
    EXPECT_EQ(Flag_Faults(), "");
  }
  // n2, created without sibling or order, was placed after the existing type B children.
  EXPECT_EQ(Names_Under(iP, iType_B), (TNames{"b0", "b1", "n2"}));
  // R1 left the roots in the last step, and P, Q and r stand in order with no gap.
  EXPECT_EQ(Names_Under(0, iType_A), (TNames{"P", "Q", "r"}));
  EXPECT_EQ(Count("Entite", "ID_Pere = -1000"), 0);
}

TEST_P(Object_Orders, A_Move_Into_The_Trash_Writes_Order_0_And_Leaves_The_Trash_Alone) {
  const int32_t iOld = Add_Row("old", "-1000", iType_A, 3);
  // The trash holds "old" at order 3 before a1 is moved in.
  Move_Object(ID_Of("a1"), iType_A, iP, iID_Trash, 0, false, iMove_Into_Trash, false);
  // The object moved into the trash takes order 0 whatever the trash already holds.
  EXPECT_EQ(Scalar("SELECT Ordre FROM Entite WHERE ID_Entite = " + Str(ID_Of("a1"))), 0);
  EXPECT_EQ(Scalar("SELECT ID_Pere FROM Entite WHERE ID_Entite = " + Str(ID_Of("a1"))), iID_Trash);
  // The existing trash row keeps its order 3, so the trash is not renumbered.
  EXPECT_EQ(Scalar("SELECT Ordre FROM Entite WHERE ID_Entite = " + Str(iOld)), 3);
  // P's remaining type A children close up behind the removed a1.
  EXPECT_EQ(Names_Under(iP, iType_A), (TNames{"a0", "a2"}));
}

TEST_P(Object_Orders, A_Given_Order_Takes_That_Place) {
  // An order of 0 puts the object first. An order of 99, beyond the last sibling, still lands it
  // at the end, and the orders stay whole.
  delete Create_Object_In_DB("first", iP, iType_A, 0, false, 0, otNone, false, iTD_Object);
  delete Create_Object_In_DB("far", iP, iType_A, 0, false, 99, otNone, false, iTD_Object);
  EXPECT_EQ(Names_Under(iP, iType_A), (TNames{"first", "a0", "a1", "a2", "far"}));
  EXPECT_EQ(Order_Faults(), "");
}

TEST_P(Object_Orders, Refused_Moves_Change_Nothing) {
  const int32_t iA1 = ID_Of("a1");
  const int32_t iChild = Add_Row("c", Str(iA1), iType_A, 0);
  const int32_t iGrandchild = Add_Row("g", Str(iChild), iType_B, 0);
  // Moving a1 under itself, its child or its grandchild raises 522.
  for (int32_t iUnder : {iA1, iChild, iGrandchild}) {
    SCOPED_TRACE(iUnder);
    EXPECT_EQ(Error_Code_Of([&] { Move_Object(iA1, iType_A, iP, iUnder, 0, false, iMove_In_Tree, false); }), 522);
  }
  // The caller's old parent is stale: the object is under P.
  EXPECT_EQ(Error_Code_Of([&] { Move_Object(iA1, iType_A, iQ, iQ, 0, false, iMove_In_Tree, false); }), 516);
  // A missing object raises 518, and a missing new parent raises 515.
  EXPECT_EQ(Error_Code_Of([&] { Move_Object(iA1 + 1000, iType_A, iP, iQ, 0, false, iMove_In_Tree, false); }), 518);
  EXPECT_EQ(Error_Code_Of([&] { Move_Object(iA1, iType_A, iP, iA1 + 1000, 0, false, iMove_In_Tree, false); }), 515);
  // After the refused moves, a1 still sits under P, and P's children keep their order.
  EXPECT_EQ(Scalar("SELECT ID_Pere FROM Entite WHERE ID_Entite = " + Str(iA1)), iP);
  EXPECT_EQ(Names_Under(iP, iType_A), (TNames{"a0", "a1", "a2"}));
  EXPECT_EQ(Flag_Faults(), "");
}

TEST_P(Object_Orders, A_Move_Logs_Runs_Its_Models_And_Rights_Follow_The_New_Parent) {
  // Standard has iType 0 and Business iType 1. Each receives right 2 on a1 and on its child c
  // below.
  Execute("INSERT INTO RM_Users_Group (sName, iType) VALUES ('Standard', 0)");
  const int32_t iStandard = Last_ID("RM_Users_Group");
  Execute("INSERT INTO RM_Users_Group (sName, iType) VALUES ('Business', 1)");
  const int32_t iBusiness = Last_ID("RM_Users_Group");
  const int32_t iA1 = ID_Of("a1");
  const int32_t iChild = Add_Row("c", Str(iA1), iType_B, 0);
  for (int32_t iObject : {iA1, iChild})
    for (int32_t iGroup : {iStandard, iBusiness})
      Execute("INSERT INTO RM_Right_Object (ID_S_Object, ID_RM_Users_Group, iRight) VALUES (" + Str(iObject) + ", " +
              Str(iGroup) + ", 2)");
  // With the last flag true, rights are rebuilt from the new parent Q for a1 and everything below
  // it.
  Move_Object(iA1, iType_A, iP, iQ, 0, false, iMove_In_Tree, true);
  // Q has rows for group 1 only: the other standard group loses its rights below it.
  EXPECT_EQ(Count("RM_Right_Object", "ID_RM_Users_Group = " + Str(iStandard)), 0);
  EXPECT_EQ(Count("RM_Right_Object", "ID_RM_Users_Group = " + Str(iBusiness)), 2);
  // Group 1's rows on Q are copied onto both a1 and c.
  EXPECT_EQ(Count("RM_Right_Object", "ID_RM_Users_Group = 1 AND ID_S_Object IN (" + Str(iA1) + ", " + Str(iChild) +
                                         ")"),
            2);
  // A move to another parent runs one model with the moved event, the type and a1's id.
  ASSERT_EQ(Model_Calls.size(), 1u);
  EXPECT_EQ(Model_Calls[0], std::make_tuple(eOn_Object_Moved, iType_A, iA1));
  // A reorder under the same parent runs no model and keeps every right.
  Move_Object(iA1, iType_A, iQ, iQ, 0, false, iMove_In_Tree, true);
  EXPECT_EQ(Model_Calls.size(), 1u);
}

TEST_P(Object_Orders, Sorting_Renumbers_Each_Parent_By_Name) {
  // Renaming a0 to z0 shows the sort is by name and not by the old order.
  Execute("UPDATE Entite SET Nom = 'z0' WHERE Nom = 'a0'");
  // With type 0, parent P and true, only P's children are sorted, ascending. Type A and type B
  // children share one numbering.
  Sort_Objects_in_DB(0, iP, true);
  EXPECT_EQ(Names_Under(iP, iType_A), (TNames{"a1", "a2", "z0"}));
  // Numbered across the types present under the parent.
  EXPECT_EQ(Scalar("SELECT Ordre FROM Entite WHERE Nom = 'b0'"), 2);
  // With type A, parent 0 and false, every parent holding type A objects is sorted descending,
  // including the roots.
  Sort_Objects_in_DB(iType_A, 0, false);
  EXPECT_EQ(Names_Under(iP, iType_A), (TNames{"z0", "a2", "a1"}));
  EXPECT_EQ(Names_Under(0, iType_A), (TNames{"R1", "Q", "P"}));
}

LUMDEN_ON_BOTH_BACKENDS(Object_Orders);
}  // namespace
