// Rights of groups on object types, objects and attributes: their rows, the
// default rights they write, and the rewriting of an object's rights.
#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <string>
#include <vector>

#include "foundation/xml/xml_factory.h"
#include "structure/rights/rights.h"
#include "structure_fixture.h"

namespace {
// Shortens the number-to-text conversion that the SQL strings below are built from.
std::string S(int32_t A) { return std::to_string(A); }

// Each case pairs a raw type right, cast to TDB_Right, with the rights it gives on objects and on
// attributes. For example, 2 gives read on objects but modify on attributes, and both 0 and 5 give
// none.
TEST(Right_Rules, Deduced_From_An_Object_Type_Right) {
  struct TCase {
    int iRight_OT;
    TDB_Right Object, Attribute;
  };
  for (const TCase& C : {TCase{0, dbrNone, dbrNone}, {1, dbrRead, dbrRead}, {2, dbrRead, dbrModif},
                         {3, dbrStructure, dbrModif}, {4, dbrStructure, dbrModif}, {5, dbrNone, dbrNone}}) {
    EXPECT_EQ(Get_Object_Right_Deduced(static_cast<TDB_Right>(C.iRight_OT)), C.Object) << C.iRight_OT;
    EXPECT_EQ(Get_Attribute_Right_Deduced(static_cast<TDB_Right>(C.iRight_OT)), C.Attribute) << C.iRight_OT;
  }
}

// Only the first case promotes: an owned object at dbrRead, with dbrAdd on its type, becomes
// dbrStructure. Losing ownership, any other type right, or any other object right leaves the
// object right as it was.
TEST(Right_Rules, An_Owner_Is_Promoted_Only_From_Read_With_The_Add_Right_On_The_Type) {
  struct TCase {
    TDB_Right Object, Type;
    bool bOwned;
    TDB_Right Expected;
  };
  for (const TCase& C : {TCase{dbrRead, dbrAdd, true, dbrStructure}, {dbrRead, dbrAdd, false, dbrRead},
                         {dbrRead, dbrModif, true, dbrRead}, {dbrRead, dbrRead, true, dbrRead},
                         {dbrNone, dbrAdd, true, dbrNone}, {dbrModif, dbrAdd, true, dbrModif}})
    EXPECT_EQ(Promote_Owned_Object_Right(C.Object, C.Type, C.bOwned), C.Expected)
        << int(C.Object) << " " << int(C.Type) << " " << C.bOwned;
}

// Rows are inserted straight into the tables with SQL and read back by count or scalar, so each
// test sets up exactly the rows the function under test will find.
class Rights : public Structure_On_Database {
 protected:
  // Takes the highest group ID as the new row's ID.
  int32_t New_Group() {
    Execute("INSERT INTO RM_Users_Group (sName, iType) VALUES ('G', 0)");
    return Scalar("SELECT MAX(ID_RM_Users_Group) FROM RM_Users_Group");
  }
  // Groups 1 (the administrators) to ANumber, numbered in order.
  void New_Groups(int ANumber) {
    // Asserts that each new ID equals its loop index, so the tests can use the literal group
    // numbers 1 to ANumber.
    for (int i = 1; i <= ANumber; ++i) ASSERT_EQ(New_Group(), i);
  }
  // Inserts an object of the type with the given owner, 0 by default, and returns the highest
  // object ID.
  int32_t New_Object(int32_t AID_OT, int32_t AID_Owner = 0) {
    Execute("INSERT INTO Entite (ID_Type_Entite, Nom, ID_Proprietaire) VALUES (" + S(AID_OT) + ", 'O', " +
            S(AID_Owner) + ")");
    return Scalar("SELECT MAX(ID_Entite) FROM Entite");
  }
  // Adds an attribute to the type with a fixed data type and returns the highest attribute ID.
  int32_t New_Attribute(int32_t AID_OT) {
    Execute("INSERT INTO Propriete_Entite (Nom, ID_Type_Entite, Type_Donnee) VALUES ('A', " + S(AID_OT) + ", 3)");
    return Scalar("SELECT MAX(ID_Propriete_Entite) FROM Propriete_Entite");
  }
  // The linked-object right is always written as 0, and the new-object right defaults to 0.
  static void Grant_OT(int32_t AGroup, int32_t AID_OT, int ARight, int ARight_New_Object = 0) {
    Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type, iRight_New_Object, "
            "iRight_Lkd_Object) VALUES (" +
            S(ARight) + ", " + S(AGroup) + ", " + S(AID_OT) + ", " + S(ARight_New_Object) + ", 0)");
  }
  // The object and attribute right tables differ only in their name and in the column holding the
  // item's ID.
  static void Grant(const char* ATable, const char* AColumn, int32_t AGroup, int32_t AID, int ARight) {
    Execute(std::string("INSERT INTO ") + ATable + " (iRight, ID_RM_Users_Group, " + AColumn + ") VALUES (" +
            S(ARight) + ", " + S(AGroup) + ", " + S(AID) + ")");
  }
  static void Grant_Object(int32_t AGroup, int32_t AID_Object, int ARight) {
    Grant("RM_Right_Object", "ID_S_Object", AGroup, AID_Object, ARight);
  }
  static void Grant_Attribute(int32_t AGroup, int32_t AID_Attribute, int ARight) {
    Grant("RM_Right_Attribute", "ID_S_Attribute", AGroup, AID_Attribute, ARight);
  }
  // The right of each group 1..ANumber on the object, -1 for no row.
  static std::vector<int> Object_Rights(int32_t AID_Object, int ANumber) {
    std::vector<int> Rights;
    // Counts first, so that a missing row reads as -1 rather than as Scalar's 0 for an empty
    // result, which would look like a stored dbrNone.
    for (int i = 1; i <= ANumber; ++i)
      Rights.push_back(Count("RM_Right_Object", "ID_S_Object = " + S(AID_Object) + " AND ID_RM_Users_Group = " + S(i)) == 0
                           ? -1
                           : Scalar("SELECT iRight FROM RM_Right_Object WHERE ID_S_Object = " + S(AID_Object) +
                                    " AND ID_RM_Users_Group = " + S(i)));
    return Rights;
  }
  static int Rows_Of_Group(const char* ATable, int32_t AGroup) {
    return Count(ATable, "ID_RM_Users_Group = " + S(AGroup));
  }
};

TEST_P(Rights, Rewriting_An_Objects_Rights_Follows_The_Groups_Rights_On_Its_Type) {
  // Groups 2-5 read, add, modify and structure the type; group 6 has no right on it.
  New_Groups(6);
  // The type is used only as an ID, in the rights rows and on the objects.
  const int32_t iOT = 7;
  // Group 1 gets 4 on the type, groups 2 to 5 get 1 to 4, and group 6 gets no type row.
  for (int iGroup = 1; iGroup <= 5; ++iGroup) Grant_OT(iGroup, iOT, iGroup == 1 ? 4 : iGroup - 1);
  struct TCase {
    const char* sName;
    int32_t iGroup;
    TDB_Right Right;
    std::vector<int> Expected;  // groups 1..6
  };
  // Each group ends at the lower of the asked right and the object right deduced from its type
  // right. With modify, groups 2 and 3 (read, add) end at 1, groups 4 and 5 end at 3, and group 6
  // loses its row.
  for (const TCase& C : {TCase{"the administrators are never touched", 1, dbrModif, {2, 2, 2, 2, 2, 2}},
                         {"every group but the administrators", 0, dbrModif, {2, 1, 1, 3, 3, -1}},
                         {"a negative group is every group", -1, dbrAdd, {2, 1, 1, 2, 2, -1}},
                         {"one group", 5, dbrStructure, {2, 2, 2, 2, 4, 2}},
                         {"one group without a type right loses its row", 6, dbrModif, {2, 2, 2, 2, 2, -1}},
                         {"dbrNone only deletes", 0, dbrNone, {2, -1, -1, -1, -1, -1}}}) {
    // Every case uses a fresh object with right 2 for all six groups. It also adds a second object
    // holding a group-2 row, which must stay untouched, showing the rewrite is limited to the
    // given object.
    const int32_t iObject = New_Object(iOT);
    for (int iGroup = 1; iGroup <= 6; ++iGroup) Grant_Object(iGroup, iObject, 2);
    const int32_t iOther = New_Object(iOT);
    Grant_Object(2, iOther, 2);
    Modify_Object_Rights(iObject, C.Right, C.iGroup);
    EXPECT_EQ(Object_Rights(iObject, 6), C.Expected) << C.sName;
    EXPECT_EQ(Object_Rights(iOther, 2), (std::vector<int>{-1, 2})) << C.sName;
  }
}

TEST_P(Rights, Default_Rights_Of_A_New_Object_Come_From_The_Rights_On_New_Objects) {
  New_Groups(4);
  const int32_t iOT = 3;
  // Group 1 has 4 on new objects, group 2 has 0, group 3 has two rows (2 and 3), and group 4 has a
  // row only on another type.
  Grant_OT(1, iOT, 4, 4);
  Grant_OT(2, iOT, 1, 0);  // no right on new objects
  Grant_OT(3, iOT, 3, 2);
  Grant_OT(3, iOT, 3, 3);  // a second row of the same group still gives one row
  Grant_OT(4, iOT + 1, 3, 3);  // another type

  const int32_t iObject = New_Object(iOT);
  Grant_Object(4, iObject, 1);
  Define_Object_Default_Rights(iObject, 0, true);
  // With true, group 4's existing row of 1 stays. Groups 1 and 3 get their new-object rights, and
  // group 2, at 0, gets no row.
  EXPECT_EQ(Object_Rights(iObject, 4), (std::vector<int>{4, -1, 3, 1}));
  // With false, group 4's row goes, since no type row of group 4 backs it.
  Define_Object_Default_Rights(iObject, 0, false);
  EXPECT_EQ(Object_Rights(iObject, 4), (std::vector<int>{4, -1, 3, -1})) << "the existing rows go first";

  // Under a parent without rights rows, nothing is given.
  const int32_t iParent = New_Object(iOT);
  const int32_t iChild = New_Object(iOT);
  Define_Object_Default_Rights(iChild, iParent, false);
  EXPECT_EQ(Object_Rights(iChild, 4), (std::vector<int>{-1, -1, -1, -1}));
  // One row on the parent is enough, even for a group whose own new-object right is 0. The child
  // then gets the type's defaults for groups 1 and 3.
  Grant_Object(2, iParent, 1);
  Define_Object_Default_Rights(iChild, iParent, false);
  EXPECT_EQ(Object_Rights(iChild, 4), (std::vector<int>{4, -1, 3, -1}));
}

TEST_P(Rights, Item_Rights_Store_Only_What_Differs_From_Their_Default) {
  New_Groups(2);
  const int32_t iObject = New_Object(1);
  const int32_t iAttribute = New_Attribute(1);

  // An object right equal to the type's reference in modification mode stores and deletes nothing.
  Grant_Object(2, iObject, 1);
  TRM_Right_Object Object_Right;
  Object_Right.ID_Users_Group = 2;
  Object_Right.ID_Object = iObject;
  Object_Right.iRight = dbrRead;
  Object_Right.Set_Action(dbaModif);
  // The right written equals the reference passed to Write, so the action is reset to dbaNone and
  // group 2's stored 1 stays.
  Object_Right.iRight = dbrNone;
  Object_Right.Write(dbrNone, true);
  EXPECT_EQ(Object_Right.Get_Action(), dbaNone);
  // An add whose right equals its reference inserts nothing either: group 1 still has no row at
  // the check below.
  Object_Right.iRight = dbrStructure;
  Object_Right.Set_Action(dbaAdd);
  Object_Right.Write(dbrStructure, true);
  EXPECT_EQ(Object_Right.Get_Action(), dbaNone);
  EXPECT_EQ(Object_Rights(iObject, 2), (std::vector<int>{-1, 1}));

  // A modification of a missing row inserts it.
  Object_Right.ID_Users_Group = 1;
  Object_Right.Set_Action(dbaModif);
  Object_Right.Write(dbrRead, true);
  EXPECT_EQ(Object_Rights(iObject, 2), (std::vector<int>{4, 1}));
  EXPECT_EQ(Object_Right.Get_Action(), dbaNone);

  // An object right of dbrNone without a pending action stays as stored; with one, it is deleted.
  Object_Right.iRight = dbrNone;
  // The previous write left the action at dbaNone, so this write keeps the stored 4.
  Object_Right.Write(dbrRead, false);
  EXPECT_EQ(Object_Rights(iObject, 2), (std::vector<int>{4, 1}));
  // Once an action is pending, the same dbrNone write deletes the row and leaves dbaDel.
  Object_Right.Set_Action(dbaModif);
  Object_Right.Write(dbrRead, false);
  EXPECT_EQ(Object_Rights(iObject, 2), (std::vector<int>{-1, 1}));
  EXPECT_EQ(Object_Right.Get_Action(), dbaDel);

  // An attribute right of dbrNone is deleted even with no pending action, for its group only.
  Grant_Attribute(1, iAttribute, 3);
  Grant_Attribute(2, iAttribute, 3);
  TRM_Right_Attribute Attribute_Right;
  Attribute_Right.ID_Users_Group = 2;
  Attribute_Right.ID_Object = iAttribute;
  // iRight is never set, so Write sees the constructed default. Group 1's row on the same
  // attribute must survive.
  Attribute_Right.iAction = dbaNone;
  Attribute_Right.Write(dbrModif, false);
  EXPECT_EQ(Count("RM_Right_Attribute", "ID_RM_Users_Group = 1"), 1);
  EXPECT_EQ(Count("RM_Right_Attribute", "ID_RM_Users_Group = 2"), 0);
  EXPECT_EQ(Attribute_Right.Get_Action(), dbaDel);

  // A changed attribute right is updated.
  Attribute_Right.ID_Users_Group = 1;
  // Read (1) differs from the reference dbrModif, so group 1's stored 3 becomes 1.
  Attribute_Right.iRight = dbrRead;
  Attribute_Right.Set_Action(dbaModif);
  Attribute_Right.Write(dbrModif, true);
  EXPECT_EQ(Scalar("SELECT iRight FROM RM_Right_Attribute WHERE ID_RM_Users_Group = 1"), 1);

  // A right without a group deletes no group's rows.
  TRM_Right_Object No_Group;
  // ID_Users_Group is left unset. With a delete pending, group 2's row, the only object right
  // left, must survive.
  No_Group.ID_Object = iObject;
  No_Group.iAction = dbaDel;
  No_Group.Write(dbrRead, false);
  EXPECT_EQ(Count("RM_Right_Object"), 1);
}
TEST_P(Rights, An_Object_Type_Right_Writes_The_Defaults_Of_A_Changed_Right_Once) {
  New_Groups(2);
  const int32_t iOT = 5;
  // The other type's object and attribute act as controls whose rows must survive every write
  // below.
  const std::vector<int32_t> Objects{New_Object(iOT), New_Object(iOT)};
  const int32_t iOther_Object = New_Object(iOT + 1);
  New_Attribute(iOT);
  New_Attribute(iOT);
  const int32_t iOther_Attribute = New_Attribute(iOT + 1);
  for (int32_t iObject : {Objects[0], Objects[1], iOther_Object}) {
    Grant_Object(1, iObject, 4);
    Grant_Object(2, iObject, 1);
  }
  Grant_Attribute(1, iOther_Attribute, 3);
  Grant_Attribute(2, iOther_Attribute, 3);
  // Afterwards group 2 has a row only on the other type's object, so the first write finds none of
  // its rows on this type's objects.
  Execute("DELETE FROM RM_Right_Object WHERE ID_RM_Users_Group = 2 AND ID_S_Object <> " + S(iOther_Object));
  const std::string sGroup_2_On_Type = "ID_RM_Users_Group = 2 AND ID_S_Object IN (" + S(Objects[0]) + ", " +
                                       S(Objects[1]) + ")";
  // These count group 2's rows with a given right, limited to the type's two objects and to the
  // attributes other than the control one.
  auto Object_Rows = [&](int ARight) { return Count("RM_Right_Object", sGroup_2_On_Type + " AND iRight = " + S(ARight)); };
  auto Attribute_Rows = [&](int ARight) {
    return Count("RM_Right_Attribute", "ID_RM_Users_Group = 2 AND ID_S_Attribute <> " + S(iOther_Attribute) +
                                           " AND iRight = " + S(ARight));
  };

  // A modification whose row is missing inserts it and writes its defaults once.
  TRM_Right_Object_Type Right;
  Right.ID_Users_Group = 2;
  Right.ID_Object = Right.ID_Object_Type = iOT;
  Right.iRight = dbrAdd;
  Right.iRight_New_Object = dbrRead;
  Right.iAction = dbaModif;
  // The missing type row is inserted with 2 and 1. Defaults follow the deduction table for 2: read
  // (1) on both objects and modify (3) on both attributes.
  Right.Write(true, true);
  EXPECT_EQ(Count("RM_Right_Object_Type", "ID_RM_Users_Group = 2 AND iRight = 2 AND iRight_New_Object = 1"), 1);
  EXPECT_EQ(Object_Rows(1), 2);
  EXPECT_EQ(Attribute_Rows(3), 2);
  EXPECT_EQ(Right.Get_Action(), dbaNone);
  EXPECT_FALSE(Right.Get_Right_Modified());

  // The same right again, a change to the right on new objects only, and a
  // right changed and changed back keep the group's rows as they are.
  Execute("UPDATE RM_Right_Object SET iRight = 2 WHERE " + sGroup_2_On_Type);
  for (int iStep = 0; iStep < 3; ++iStep) {
    if (iStep == 1) Right.iRight_New_Object = dbrModif;
    if (iStep == 2) {
      // Changed and changed back, iRight equals the stored right again, so the group's rows must
      // come out unchanged.
      Right.iRight = dbrStructure;
      Right.iRight = dbrAdd;
    }
    Right.Set_Action(dbaModif);
    Right.Write(true, true);
    EXPECT_EQ(Object_Rows(2), 2) << iStep;
    EXPECT_EQ(Attribute_Rows(3), 2) << iStep;
    EXPECT_EQ(Count("RM_Right_Object_Type"), 1) << iStep;
  }
  // The step-1 change of the new-object right to dbrModif is what was stored.
  EXPECT_EQ(Scalar("SELECT iRight_New_Object FROM RM_Right_Object_Type"), 3);

  // A changed right rewrites the rows it is asked to, and only the group's on the type.
  Right.iRight = dbrRead;
  Right.Set_Action(dbaModif);
  Right.Write(true, false);
  EXPECT_EQ(Object_Rows(3), 2);
  EXPECT_EQ(Attribute_Rows(3), 2);
  Right.iRight = dbrStructure;
  Right.Set_Action(dbaModif);
  Right.Write(false, true);
  EXPECT_EQ(Object_Rows(3), 2);
  EXPECT_EQ(Attribute_Rows(3), 2);
  // With no action pending a changed right still writes its defaults, where the group has no row.
  Execute("DELETE FROM RM_Right_Attribute WHERE ID_RM_Users_Group = 2 AND ID_S_Attribute <> " + S(iOther_Attribute));
  Grant_Attribute(2, iOther_Attribute - 1, 3);
  Right.iRight = dbrRead;
  Right.Write(false, true);
  EXPECT_EQ(Attribute_Rows(1), 1);
  EXPECT_EQ(Attribute_Rows(3), 1);
  // The type row keeps the 4 written at dbrStructure, because with no action pending the row
  // itself is not updated.
  EXPECT_EQ(Scalar("SELECT iRight FROM RM_Right_Object_Type"), 4);
  // Group 1's rows, three objects and the control attribute, are never touched by group 2's
  // writes.
  EXPECT_EQ(Rows_Of_Group("RM_Right_Object", 1), 3);
  EXPECT_EQ(Rows_Of_Group("RM_Right_Attribute", 1), 1);

  // dbrNone deletes the group's rights on the type, its objects and its attributes.
  Right.iRight = dbrNone;
  // No action is set: dbrNone alone deletes and leaves dbaDel.
  Right.Write(true, true);
  EXPECT_EQ(Right.Get_Action(), dbaDel);
  EXPECT_EQ(Count("RM_Right_Object_Type"), 0);
  EXPECT_EQ(Rows_Of_Group("RM_Right_Object", 2), 1) << "the other type's object";
  EXPECT_EQ(Rows_Of_Group("RM_Right_Attribute", 2), 1) << "the other type's attribute";
  EXPECT_EQ(Rows_Of_Group("RM_Right_Object", 1), 3);
}

TEST_P(Rights, An_Object_Type_Right_Takes_Its_Written_Right_Only_When_The_Write_Commits) {
  New_Groups(2);
  const int32_t iOT = 5;
  New_Object(iOT);
  New_Attribute(iOT);
  Grant_OT(2, iOT, 1, 1);
  // The row constructor reads the columns in this order, and the type right's object ID is its
  // type ID.
  auto Right = Read_Row<TRM_Right_Object_Type>(
      "SELECT ID_RM_Right_Object_Type, iRight, ID_RM_Users_Group, ID_S_Object_Type, iRight_New_Object, "
      "iRight_Lkd_Object FROM RM_Right_Object_Type");
  EXPECT_EQ(Right->Get_TD(), iTD_Right_Object_Type);
  EXPECT_EQ(Right->ID_Users_Group, 2);
  EXPECT_EQ(Right->ID_Object, iOT);
  EXPECT_EQ(Right->ID_Object_Type, iOT);
  EXPECT_EQ(Right->Get_Right_New_Object(), dbrRead);
  EXPECT_EQ(Right->Get_Action(), dbaNone);
  EXPECT_FALSE(Right->Get_Right_Modified());

  Right->iRight = dbrModif;
  Right->Set_Action(dbaModif);
  // After the rollback the right keeps its modified flag and pending action, so the same write can
  // be run again.
  DB_BeginTrans();
  Right->Write(true, true);
  DB_RollbackTrans();
  EXPECT_TRUE(Right->Get_Right_Modified());
  EXPECT_EQ(Right->Get_Action(), dbaModif);
  EXPECT_EQ(Scalar("SELECT iRight FROM RM_Right_Object_Type"), 1);
  EXPECT_EQ(Count("RM_Right_Object") + Count("RM_Right_Attribute"), 0);

  DB_BeginTrans();
  // The flag clears only at the commit. After it, one object row and one attribute row of defaults
  // exist.
  Right->Write(true, true);
  EXPECT_TRUE(Right->Get_Right_Modified()) << "until the outermost commit";
  DB_CommitTrans();
  EXPECT_FALSE(Right->Get_Right_Modified());
  EXPECT_EQ(Count("RM_Right_Object") + Count("RM_Right_Attribute"), 2);

  // A write that fails rolls back and keeps the stored right.
  Execute("DROP TABLE RM_Right_Attribute");
  Right->iRight = dbrStructure;
  Right->Set_Action(dbaModif);
  EXPECT_ANY_THROW(Right->Write(true, true));
  EXPECT_TRUE(Right->Get_Right_Modified());
  EXPECT_EQ(Right->Get_Action(), dbaModif);
  EXPECT_EQ(Scalar("SELECT iRight FROM RM_Right_Object_Type"), 3);
  EXPECT_EQ(Count("RM_Right_Object"), 1);
}

TEST_P(Rights, Delete_Functions_Take_Only_Their_Codes) {
  New_Groups(2);
  const int32_t iObject = New_Object(5);
  const int32_t iAttribute = New_Attribute(5);
  for (int32_t iGroup : {1, 2}) {
    Grant_Object(iGroup, iObject, 1);
    Grant_Attribute(iGroup, iAttribute, 1);
    Grant_OT(iGroup, 5, 1);
  }
  struct TCase {
    void (*Delete)(int32_t, int32_t, int32_t);
    int32_t iWrong_TD;
    int32_t iNamed_TD;
  };
  // Each delete function, called with a code it rejects, must throw coded error 3333. The message
  // must contain the TD code listed for that function, and nothing may be deleted: all six rows
  // stay.
  for (const TCase& C : {TCase{Delete_Object_Rights, -4, -132}, {Delete_Attribute_Rights, -3, -135},
                         {Delete_Object_Type_Rights, -4, -133}}) {
    try {
      C.Delete(C.iWrong_TD, 5, 2);
      ADD_FAILURE() << C.iNamed_TD;
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, 3333);
      EXPECT_NE(std::string(E.what()).find("TD=" + S(C.iNamed_TD)), std::string::npos) << E.what();
    }
  }
  EXPECT_EQ(Count("RM_Right_Object") + Count("RM_Right_Attribute") + Count("RM_Right_Object_Type"), 6);
  // Called with accepted codes for group 2 only, these calls leave exactly group 1's three rows.
  Delete_Attribute_Rights(-4, iAttribute, 2);
  Delete_Object_Type_Rights(-1, 5, 2);
  Delete_Object_Rights(-1, 5, 2);
  EXPECT_EQ(Rows_Of_Group("RM_Right_Object", 1) + Rows_Of_Group("RM_Right_Attribute", 1) +
                Rows_Of_Group("RM_Right_Object_Type", 1),
            3);
  EXPECT_EQ(Count("RM_Right_Object") + Count("RM_Right_Attribute") + Count("RM_Right_Object_Type"), 3);
  Delete_Object_Rights(-3, iObject, 0);
  EXPECT_EQ(Count("RM_Right_Object"), 0) << "no group: every group's";
}

LUMDEN_ON_BOTH_BACKENDS(Rights);

class Rights_XML : public ::testing::Test {
 protected:
  // Loads the layers with XML tags on but opens no database.
  void SetUp() override { Load_Layers_Up_To<tlStructure>({.bXML_Tags = true}); }
  void TearDown() override { Unload_As_The_Library(); }
};

TEST_F(Rights_XML, Rights_Read_Back_Through_The_Factory_With_Zeros_Left_Out) {
  TRM_Right_Object_Type Right;
  Right.ID = 9;
  Right.ID_Users_Group = 2;
  Right.ID_Object = Right.ID_Object_Type = 5;
  Right.iRight = dbrAdd;
  Right.iRight_New_Object = dbrRead;
  // The only-values form leaves out the linked-object right, which is zero here.
  const std::string sXML = Right.ToXML(xmlvOnlyValues, "", false, "");
  EXPECT_EQ(sXML.find("iRight_Lkd_Obj"), std::string::npos) << sXML;
  // The complete form is read back through the factory, which must rebuild a TRM_Right_Object_Type
  // from the XML alone.
  std::unique_ptr<TObject> Read(Create_Object_From_XML(Right.ToXML(xmlvComplete, "", false, ""), ""));
  auto* pRead = dynamic_cast<TRM_Right_Object_Type*>(Read.get());
  ASSERT_NE(pRead, nullptr) << sXML;
  EXPECT_EQ(pRead->ID, 9);
  EXPECT_EQ(pRead->Get_ID_Users_Group(), 2);
  EXPECT_EQ(pRead->Get_ID_Object(), 5);
  EXPECT_EQ(pRead->Get_ID_Object_Type(), 5);
  EXPECT_EQ(pRead->Get_Right(), dbrAdd);
  EXPECT_EQ(pRead->Get_Right_New_Object(), dbrRead);
  EXPECT_EQ(pRead->Get_Right_Lkd_Object(), dbrNone);
  EXPECT_FALSE(pRead->Get_Right_Modified()) << "the right read is the stored one";

  // Object and attribute rights from their factory functions must round-trip to the same dynamic
  // class and TD, with type ID 0.
  for (TRM_Right* p : std::initializer_list<TRM_Right*>{Create_Right_Object(), Create_Right_Attribute()}) {
    std::unique_ptr<TRM_Right> Item(p);
    Item->ID_Users_Group = 3;
    Item->ID_Object = 8;
    Item->iRight = dbrModif;
    std::unique_ptr<TObject> Back(Create_Object_From_XML(Item->ToXML(xmlvComplete, "", false, ""), ""));
    auto* pBack = dynamic_cast<TRM_Right*>(Back.get());
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->Get_TD(), Item->Get_TD());
    EXPECT_EQ(typeid(*pBack), typeid(*Item));
    EXPECT_EQ(pBack->Get_ID_Users_Group(), 3);
    EXPECT_EQ(pBack->Get_ID_Object(), 8);
    EXPECT_EQ(pBack->Get_ID_Object_Type(), 0);
    EXPECT_EQ(pBack->Get_Right(), dbrModif);
  }
  std::unique_ptr<TRM_Right_Object_Type> New_Right(Create_Right_Object_Type());
  // A right created by the factory starts with a pending add.
  EXPECT_EQ(New_Right->Get_TD(), -133);
  EXPECT_EQ(New_Right->Get_Action(), dbaAdd);
}
}  // namespace
