// Reading one object with the user's rights, the plain questions about a row,
// names and paths.
#include <memory>

#include "foundation/helpers/coded_error.h"
#include "lumden/calendar.h"
#include "lumden/object_data.h"
#include "object_fixture.h"
#include "platform/exception.h"

using namespace object_fixture;

namespace {
// The class adds nothing to Object_Tree_On_Database; it gives these tests their own suite, which
// LUMDEN_ON_BOTH_BACKENDS at the end runs on each backend.
class Object_Reads : public Object_Tree_On_Database {};

// Object 1 has a read row through group A and a modify row through group B, and the single read
// expects dbrModif, so the highest of the user's rows is kept, not the first found. Object 2 has
// no row and object 3 only a row of a group the user is not in, so both must stay unreadable.
TEST_P(Object_Reads, Visibility_Is_A_Row_Of_A_Group_Of_The_User_And_The_Right_Its_Highest) {
  Object({1, "Two groups"});
  Right(1, iGroup_A, dbrRead);
  Right(1, iGroup_B, dbrModif);
  Object({2, "No row"});  // the user holds a right on its type, none on it
  Object({3, "Other group"});
  Right(3, iGroup_Other, dbrStructure);
  Readable({4, "Folder", "NULL", iOT_Machine, true});
  Readable({5, "Secret", "NULL", iOT_Secret});

  std::unique_ptr<TS_Object> One(Create_Object(1, iTD_Object, otNone));
  EXPECT_EQ(One->ID, 1);
  EXPECT_EQ(One->iRight, dbrModif);
  EXPECT_EQ(One->iIcon, 101);
  for (int32_t iID : {2, 3}) {
    std::unique_ptr<TS_Object> Hidden(Create_Object(iID, iTD_Object, otNone));
    EXPECT_EQ(Hidden->ID, 0) << iID;
    // For a hidden row the false form reports it missing while the true form finds it, so the
    // second argument decides whether the user's rights take part in the check.
    EXPECT_FALSE(Check_Object_Existence(iID, false, false, ""));
    EXPECT_TRUE(Check_Object_Existence(iID, true, false, ""));
  }
  std::unique_ptr<TS_Object> Folder(Create_Object(4, iTD_Object, otNone));
  // The folder reads icon 0 where the plain object 1 read 101, so being a folder overrides the
  // icon of the type.
  EXPECT_EQ(Folder->iIcon, 0);

  TScoped_Object_Table Table;
  // The hidden 2 and 3 go into the table too; it is the list read from the table that leaves them
  // out.
  Fill_Object_Table_From_Preselection(Table.sName, List_Of({"1", "2", "3", "4", "5"}).get());
  std::unique_ptr<TObjectList> Listed(Create_OL_Object_From_Table(Table.sName, true, 1, iTD_Object));
  // With the second argument true the folder 4 stays, giving 1, 4 and 5; the same table read with
  // false further down gives only 1 and 5.
  ASSERT_EQ(IDs_Of(Listed.get()), (std::vector<int32_t>{1, 4, 5}));
  EXPECT_EQ(Listed->As<TS_Object>(0)->iRight, dbrModif);
  EXPECT_EQ(Listed->As<TS_Object>(1)->iIcon, 0);
  EXPECT_EQ(Listed->As<TS_Object>(2)->iIcon, -1);  // its type is not in the cache
  std::unique_ptr<TObjectList> Without_Folders(Create_OL_Object_From_Table(Table.sName, false, 1, iTD_Object));
  EXPECT_EQ(IDs_Of(Without_Folders.get()), (std::vector<int32_t>{1, 5}));
}

// Expected rights: object 1 is owned by the user and its machine type lets the user add objects,
// so it gets dbrStructure; object 2 has another owner and stays at dbrRead; object 3 is owned by
// the user, but notes only carry a read right, so it also stays at dbrRead.
TEST_P(Object_Reads, The_Owner_Who_May_Add_Objects_Of_The_Type_Gets_The_Structure_Right) {
  Readable({1, "Own machine", "NULL", iOT_Machine, false, 0, iUser_Object});
  Readable({2, "Other machine", "NULL", iOT_Machine, false, 0, iUser_Object + 1});
  Readable({3, "Own note", "NULL", iOT_Note, false, 0, iUser_Object});  // only a read right on notes
  const TDB_Right Expected[] = {dbrStructure, dbrRead, dbrRead};
  std::unique_ptr<TObjectList> Listed(Create_OL_Object_From_Preselection(List_Of({"1", "2", "3"}).get(), 1, -3));
  ASSERT_EQ(Listed->Count(), 3);
  for (int32_t iID : {1, 2, 3}) {
    std::unique_ptr<TS_Object> One(Create_Object(iID, iTD_Object, otNone));
    // The list keeps the order of the preselection, so position iID - 1 holds object iID, and the
    // list and the single read must agree on every right.
    EXPECT_EQ(One->iRight, Expected[iID - 1]) << iID;
    EXPECT_EQ(Listed->As<TS_Object>(iID - 1)->iRight, Expected[iID - 1]) << iID;
  }
}

TEST_P(Object_Reads, One_Object_Reads_No_Row_Without_An_Identifier_And_Refuses_Unknown_Kinds) {
  Readable({1, "Tagged", "NULL", iOT_Machine, false, 0, 0, otTask_Type_Task});
  // Identifiers 0 and -4 with no tag must give an empty object of the asked kind without touching
  // the database, so the counter taken here must still match after the loop.
  const int64_t iBefore = Statements();
  for (int32_t iID : {0, -4}) {
    std::unique_ptr<TS_Object> Empty(Create_Object(iID, iTD_Object, otNone));
    EXPECT_EQ(Empty->ID, 0);
    EXPECT_EQ(Empty->TD, iTD_Object);
  }
  EXPECT_EQ(Statements(), iBefore);
  // With identifier 0 a tag picks the object: object 1 was made with otTask_Type_Task and is
  // found, while otLibrary_Model matches no row and gives ID 0.
  std::unique_ptr<TS_Object> Tagged(Create_Object(0, iTD_Object, otTask_Type_Task));
  EXPECT_EQ(Tagged->ID, 1);
  std::unique_ptr<TS_Object> None(Create_Object(0, iTD_Object, otLibrary_Model));
  EXPECT_EQ(None->ID, 0);
  // Codes that name no object kind are not handled.
  EXPECT_EQ(Error_Code_Of([] { delete Create_Object(1, 999, otNone); }), 3340);
  // Identifier 0 with no tag reads no row, yet type code -55 still raises 3340, so the type code
  // is checked before anything is read.
  EXPECT_EQ(Error_Code_Of([] { delete Create_Object(0, -55, otNone); }), 3340);
  // Events are built too, with their own type code.
  std::unique_ptr<TS_Object> Event(Create_Object(0, iTD_Object_Event, otTask_Type_Task));
  ASSERT_NE(dynamic_cast<TS_Object_Event*>(Event.get()), nullptr);
  EXPECT_EQ(Event->ID, 1);
  EXPECT_EQ(Event->TD, iTD_Object_Event);
  // Objects with their values are built empty and from rows; their type code stays -3.
  std::unique_ptr<TS_Object> Empty_Data(Create_Object(0, iTD_Object_Data, otNone));
  EXPECT_NE(dynamic_cast<TS_Object_Data*>(Empty_Data.get()), nullptr);
  std::unique_ptr<TS_Object> Tagged_Data(Create_Object(0, iTD_Object_Data, otTask_Type_Task));
  ASSERT_NE(dynamic_cast<TS_Object_Data*>(Tagged_Data.get()), nullptr);
  EXPECT_EQ(Tagged_Data->ID, 1);
  EXPECT_EQ(Tagged_Data->TD, iTD_Object);
  // The list factory refuses the unknown type code 999 with the same 3340 as the single-object
  // factory.
  EXPECT_EQ(Error_Code_Of([] { delete Create_OL_Object(iOT_Machine, 0, true, true, false, 999); }), 3340);
}

// For the missing 99 each getter returns its own marker: an empty name, -1 for parent and icon,
// false for the folder flag. A root stored with a NULL parent reports 0, which keeps a root apart
// from a missing row.
TEST_P(Object_Reads, Plain_Questions_About_A_Row) {
  Object({1, "Root", "NULL", iOT_Machine, true});
  Object({2, "Child", "1", iOT_Note});
  EXPECT_EQ(Get_Object_Name(2), "Child");
  EXPECT_EQ(Get_Object_Name(99), "");
  EXPECT_EQ(Get_Object_ID_OT(2), iOT_Note);
  EXPECT_EQ(Get_Object_ID_Parent(2), 1);
  EXPECT_EQ(Get_Object_ID_Parent(1), 0);
  EXPECT_EQ(Get_Object_ID_Parent(99), -1);
  EXPECT_TRUE(Get_Object_Folder(1));
  EXPECT_FALSE(Get_Object_Folder(99));
  EXPECT_EQ(Get_Object_Icon(2), 102);
  EXPECT_EQ(Get_Object_Icon(99), -1);
  // With the third argument true a missing row raises 518 instead of returning false; identifier 0
  // still returns false, so 0 counts as no object and raises nothing.
  EXPECT_EQ(Error_Code_Of([] { Check_Object_Existence(99, true, true, "Lost"); }), 518);
  EXPECT_FALSE(Check_Object_Existence(0, true, true, ""));

  // Object 2 has no data until a Donnee_Date row names it; object 1 has none until a Lien row
  // names it as destination, so a link counts as data for its far end too.
  EXPECT_FALSE(Get_Existence_Donnees_apd_ID_E(2));
  Execute("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite) VALUES (2, 7)");
  EXPECT_TRUE(Get_Existence_Donnees_apd_ID_E(2));
  EXPECT_FALSE(Get_Existence_Donnees_apd_ID_E(1));
  Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, 3, 1)");
  EXPECT_TRUE(Get_Existence_Donnees_apd_ID_E(1));

  // The caller owns the returned error; its code is 516 and its message quotes the name of object
  // 2.
  std::unique_ptr<EObject_Parent_Modified> Error(Creer_Instance_Erreur_Parente_Modifiee(2));
  EXPECT_EQ(Error->iError_Code, 516);
  EXPECT_NE(std::string(Error->what()).find("\"Child\""), std::string::npos);
}

// Object 4 with a NULL parent and object 2 with parent "0" are both found by asking for parent 0,
// so both kinds of root answer to it; object 3 under 1 is found by asking for parent 1.
TEST_P(Object_Reads, Names_Are_Looked_Up_Exactly_With_Both_Kinds_Of_Root) {
  Object({1, "Pump", "NULL"});
  Object({2, "Pump", "0", iOT_Note});
  Object({3, "Pump", "1"});
  Object({4, "pump", "NULL"});
  EXPECT_EQ(Get_ID_Object_From_Name("Pump", 0, -1), 1);
  EXPECT_EQ(Get_ID_Object_From_Name("Pump", iOT_Note, 0), 2);
  EXPECT_EQ(Get_ID_Object_From_Name("Pump", 0, 1), 3);
  EXPECT_EQ(Get_ID_Object_From_Name("pump", 0, 0), 4);  // case counts, on every backend
  // A trailing space and a different word both give 0, so the name is neither trimmed nor matched
  // loosely before the lookup.
  EXPECT_EQ(Get_ID_Object_From_Name("Pump ", 0, -1), 0);
  EXPECT_EQ(Get_ID_Object_From_Name("Pompe", 0, -1), 0);
}

// One row of the name table: the raw name, the object type, whether strict checking is asked, and
// the cleaned name or the code the call must raise; sExpected is compared only when iCode is 0.
struct TName_Case {
  std::string sName;
  int32_t iOT;
  bool bStrict;
  std::string sExpected;  // or the error code
  int iCode;
};

// Traced: "Valve" for a machine becomes "Valve2" since "Valve" and "Valve1" are both taken, though
// Valve1 sits under another parent; strict mode raises 521 instead. "Pump|A" cleans to "Pump A",
// clashes with object 3 and ends as "Pump A1". "Pump|B" clashes with nothing, yet strict mode
// refuses it with 520, so strict mode refuses a name that cleaning would change. A name that
// cleans down to nothing raises 513.
TEST_P(Object_Reads, Names_Are_Cleaned_And_Made_Distinct_Where_The_Type_Asks) {
  Object({1, "Valve", "NULL"});
  Object({2, "Valve1", "5"});
  Object({3, "Pump A", "NULL"});
  Object({4, "Gone", "-1000"});  // a root of the trash: not counted
  Object({5, "Deep", "4"});      // deeper in the trash: counted
  // Lower-case "valve" and the note type keep the name unchanged: the clash check is
  // case-sensitive, and notes do not ask for distinct names.
  const TName_Case Cases[] = {
      {"Valve", iOT_Machine, false, "Valve2", 0},
      {"Valve", iOT_Machine, true, "", 521},
      {"  Valve ", iOT_Machine, false, "Valve2", 0},
      {"valve", iOT_Machine, false, "valve", 0},
      {"Valve", iOT_Note, false, "Valve", 0},
      {"Pump|A", iOT_Machine, false, "Pump A1", 0},
      {"Pump|B", iOT_Machine, true, "", 520},
      {"a<v>b;c", iOT_Note, false, "ab c", 0},
      {"x||y", iOT_Note, false, "x  y", 0},
      {" ; ;  ", iOT_Note, false, "", 513},
      {"Gone", iOT_Machine, false, "Gone", 0},
      {"Deep", iOT_Machine, false, "Deep1", 0},
      {"Secret", iOT_Secret, false, "Secret", 0},
  };
  for (const TName_Case& Case : Cases) {
    std::string sResult;
    // The lambda captures by reference so sResult can be read after Error_Code_Of returns; a call
    // that raises nothing yields 0.
    const int iCode = Error_Code_Of([&] { Check_Object_Name(Case.sName, Case.iOT, 0, sResult, Case.bStrict); });
    EXPECT_EQ(iCode, Case.iCode) << Case.sName;
    if (Case.iCode == 0) {
      EXPECT_EQ(sResult, Case.sExpected) << Case.sName;
    }
  }
  // The object itself does not clash with its own name.
  std::string sResult;
  // Passing object 1's own identifier means its own "Valve" is not a clash, so even strict mode
  // keeps the name.
  Check_Object_Name("Valve", iOT_Machine, 1, sResult, true);
  EXPECT_EQ(sResult, "Valve");
}

// Paths traced: 33 climbs to 32 and 31 and stops at 31, whose parent is "0"; roots 30 and 31 give
// themselves; 35 climbs to 34 and then to the trash, whose -1000 heads the path; the unknown 99
// gives itself. The depth is the length less one, 2 for 33 and 0 for 99.
TEST_P(Object_Reads, Paths_Climb_To_Either_Root_Or_The_Trash_And_Stop_On_A_Loop) {
  Readable({30, "Null root", "NULL"});
  Readable({31, "Zero root", "0"});
  Readable({32, "Child", "31"});
  Readable({33, "Grandchild", "32"});
  Readable({34, "Trashed", "-1000"});
  Readable({35, "Below", "34"});
  Readable({36, "Loop A", "37"});
  Readable({37, "Loop B", "36"});
  struct {
    int32_t iID;
    std::vector<int32_t> Path;
  } const Cases[] = {
      {33, {31, 32, 33}}, {30, {30}}, {31, {31}}, {35, {-1000, 34, 35}}, {99, {99}},
  };
  for (const auto& Case : Cases) {
    std::unique_ptr<TPath> Path(Create_Path(Case.iID));
    EXPECT_EQ(*Path->Get_arr_ID(), Case.Path) << Case.iID;
    EXPECT_EQ(Get_Object_Deepness(Case.iID), static_cast<int32_t>(Case.Path.size()) - 1) << Case.iID;
  }
  // Names are joined top-down with the separator; the trash heading the path of 35 adds no name,
  // leaving "Trashed\Below".
  EXPECT_EQ(Get_Object_sPath(33, " / ", nullptr), "Zero root / Child / Grandchild");
  EXPECT_EQ(Get_Object_sPath(35, "\\", nullptr), "Trashed\\Below");
  std::unique_ptr<TObjectList> Some(Create_OL_Object_From_Preselection(List_Of({"32", "33"}).get(), 1, iTD_Object));
  // With a list holding only 32 and 33, the root 31 is left out of the text, so the names come
  // from the objects the list holds.
  EXPECT_EQ(Get_Object_sPath(33, "/", Some.get()), "Child/Grandchild");
  EXPECT_EQ(Get_Object_sPath(99, "/", nullptr), "");
  // Objects 36 and 37 are each other's parent; building the path and its text both raise 4095
  // instead of climbing forever.
  EXPECT_EQ(Error_Code_Of([] { delete Create_Path(36); }), 4095);
  EXPECT_EQ(Error_Code_Of([] { Get_Object_sPath(36, "/", nullptr); }), 4095);
}

// The tree is 1 with children 2 and 5, and 2 with children 3 and 4. Each leaf gives one path from
// itself up to the root, and the paths follow the order in which the children were added.
TEST_P(Object_Reads, Reverse_Paths_Give_One_Path_Per_Leaf_From_The_Leaf_Up) {
  TReverse_Path Root(1);
  auto* pA = new TReverse_Path(2);
  pA->Get_OL_Reverse_Path()->Add(new TReverse_Path(3));
  pA->Get_OL_Reverse_Path()->Add(new TReverse_Path(4));
  Root.Get_OL_Reverse_Path()->Add(pA);
  Root.Get_OL_Reverse_Path()->Add(new TReverse_Path(5));
  std::unique_ptr<TObjectList> Paths(Root.Create_OL_Path());
  ASSERT_EQ(Paths->Count(), 3);
  EXPECT_EQ(*Paths->As<TPath>(0)->Get_arr_ID(), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(*Paths->As<TPath>(1)->Get_arr_ID(), (std::vector<int32_t>{4, 2, 1}));
  EXPECT_EQ(*Paths->As<TPath>(2)->Get_arr_ID(), (std::vector<int32_t>{5, 1}));
}

// The name "Valve|" cleans to "Valve", clashes with object 2 and is stored as "Valve1", with its
// upper-case form as the search name. The insert also marks the parent as having children, makes
// the user's object the owner and writes a right row for the new object.
TEST_P(Object_Reads, Inserting_A_Row_Takes_Effect_At_The_Commit) {
  Readable({1, "Parent", "NULL"});
  Readable({2, "Valve", "NULL"});
  // This sets the right a new machine gets; the new object's right row is later expected with
  // iRight 3.
  Execute("UPDATE RM_Right_Object_Type SET iRight_New_Object = 3 WHERE ID_S_Object_Type = " + S(iOT_Machine));
  TS_Object Object;
  Object.sName = "Valve|";
  Object.ID_OT = iOT_Machine;
  Object.ID_Parent = 1;
  Object.iAction = dbaAdd;
  Object.Insert_In_DB();
  ASSERT_GT(Object.ID, 2);
  EXPECT_EQ(Object.iAction, dbaNone);
  EXPECT_EQ(Object.iRight, dbrStructure);
  EXPECT_EQ(Object.sName, "Valve1");
  EXPECT_EQ(Count("Entite", "ID_Entite = " + S(Object.ID) + " AND Search_Name = 'VALVE1' AND ID_Pere = 1"), 1);
  EXPECT_EQ(Count("Entite", "ID_Entite = 1 AND A_Des_Enfants <> 0"), 1);
  EXPECT_EQ(Object.ID_Object_Owner, iUser_Object);
  EXPECT_EQ(Count("RM_Right_Object", "ID_S_Object = " + S(Object.ID) + " AND iRight = 3"), 1);

  // Inside a transaction that rolls back, the object stays as it was.
  TS_Object Again;
  Again.sName = "Other";
  Again.ID_OT = iOT_Note;
  Again.iAction = dbaAdd;
  // Inside the transaction the object keeps ID 0 and dbaAdd through the insert, and after the
  // rollback no row remains, so the object's fields change only when the insert takes effect at a
  // commit.
  DB_BeginTrans();
  Again.Insert_In_DB();
  EXPECT_EQ(Again.ID, 0);
  DB_RollbackTrans();
  EXPECT_EQ(Again.ID, 0);
  EXPECT_EQ(Again.iAction, dbaAdd);
  EXPECT_EQ(Count("Entite", "Nom = 'Other'"), 0);

  // An object marked dbaModif but never stored raises 4095, and the unchanged counter shows the
  // refusal comes before any statement.
  Again.iAction = dbaModif;
  const int64_t iBefore = Statements();
  EXPECT_EQ(Error_Code_Of([&] { Again.Insert_In_DB(); }), 4095);
  EXPECT_EQ(Statements(), iBefore);
}

LUMDEN_ON_BOTH_BACKENDS(Object_Reads);
}  // namespace
