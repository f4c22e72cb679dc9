// Sets of objects in temporary object tables and the lists read from them:
// the walk down a subtree with rights, type sets, preselections in slices,
// and the orders of the lists.
#include <memory>

#include "foundation/helpers/coded_error.h"
#include "foundation/database/temp_tables.h"
#include "object_fixture.h"
#include "platform/exception.h"

using namespace object_fixture;

namespace {
// Both helpers only insert rows and are static, so each test picks the tree it needs; the fixture
// holds no state.
class Object_Sets : public Object_Tree_On_Database {
 protected:
  // Four levels under a root; the user cannot read 12, so 13 below it stays out.
  static void Four_Levels() {
    // Object 12 is the only row made without a readable form, which is why the user cannot read
    // it. The sixth numbers, 2 for A and 1 for D, are what puts D before A in the list of the
    // first test.
    Readable({10, "Root", "NULL"});
    Readable({11, "A", "10", iOT_Machine, false, 2});
    Object({12, "B", "11", iOT_Note});
    Readable({13, "C", "12", iOT_Note});
    Readable({14, "D", "10", iOT_Note, true, 1});
    Readable({15, "E", "14"});
  }
  // Two roots of the trash of different types, with a child of the other type.
  static void Trash() {
    // The trash roots 20 and 21 differ in type, and 22 under 21 is a machine like 20, so a type
    // filter on roots can be told apart from a filter on every row.
    Readable({20, "T1", "-1000", iOT_Machine});
    Readable({21, "T2", "-1000", iOT_Note});
    Readable({22, "T3", "21", iOT_Machine});
  }
};

TEST_P(Object_Sets, The_Walk_Takes_The_Readable_Subtree_Whatever_Its_Depth_In_Two_Statements) {
  Four_Levels();
  TScoped_Object_Table Table;
  const int64_t iBefore = Statements();
  // With the first flag true the walk covers the whole subtree and with the second the user's
  // rights apply: 11, 14 and 15 come back, while 12 and 13 below it stay out. With rights off, all
  // five descendants are counted.
  EXPECT_EQ(Fill_Object_Table_From_Parent(Table.sName, 10, true, true, nullptr, 0), 3);
  EXPECT_EQ(Statements() - iBefore, 2);  // whether the target is empty, then the walk
  EXPECT_EQ(IDs_In(Table.sName), (std::vector<int32_t>{11, 14, 15}));
  // Clearing between fills keeps rows already present from lowering the next count.
  Clear_Table(Table.sName, Get_Main_Connection(), nullptr, true);
  EXPECT_EQ(Fill_Object_Table_From_Parent(Table.sName, 10, true, false, nullptr, 0), 5);
  Clear_Table(Table.sName, Get_Main_Connection(), nullptr, true);
  // With the first flag false only the direct children 11 and 14 come back.
  EXPECT_EQ(Fill_Object_Table_From_Parent(Table.sName, 10, false, true, nullptr, iOT_Note), 2);  // every type
  // The subtree count gives 11, 14 and 15; the direct count without folders keeps 11 alone.
  EXPECT_EQ(Get_Object_Nb_Children(10, 0, true, false), 3);
  EXPECT_EQ(Get_Object_Nb_Children(10, 0, false, false), 1);  // D is a folder
  EXPECT_EQ(Get_Object_Nb_Children(10, iOT_Note, false, true), 1);
  EXPECT_EQ(Get_Object_Nb_Children(0, iOT_Machine, false, true), 1);  // roots of the type

  // The note type does not keep out the machine 11 here, and 14 precedes 11 by its order number 1
  // against 2.
  std::unique_ptr<TObjectList> Tree(Create_OL_Object(iOT_Note, 10, true, true, false, iTD_Object));
  EXPECT_EQ(IDs_Of(Tree.get()), (std::vector<int32_t>{14, 11, 15}));  // by parent, then order
  // The folder 14 is missing, as are 12 and 13, which the user cannot read.
  std::unique_ptr<TStringList> IDs(Create_SL_ID_Object(0, 10, true, false));
  EXPECT_EQ(IDs->Delimited_Text(","), "11,15");
}

// Under the trash a machine filter keeps only the root 20, while a note filter keeps the root 21
// together with its machine child 22, so the type is checked on the roots and their subtrees
// follow whole.
TEST_P(Object_Sets, The_Type_Filters_Only_The_Roots_Of_The_Trash) {
  Trash();
  TScoped_Object_Table Table;
  EXPECT_EQ(Fill_Object_Table_From_Parent(Table.sName, iID_Trash, true, true, nullptr, iOT_Machine), 1);
  EXPECT_EQ(IDs_In(Table.sName), (std::vector<int32_t>{20}));
  Clear_Table(Table.sName, Get_Main_Connection(), nullptr, true);
  EXPECT_EQ(Fill_Object_Table_From_Parent(Table.sName, iID_Trash, true, true, nullptr, iOT_Note), 2);
  EXPECT_EQ(IDs_In(Table.sName), (std::vector<int32_t>{21, 22}));
  EXPECT_EQ(Get_Object_Nb_Children(iID_Trash, 0, true, false), 3);

  Readable({23, "Kept", "NULL", iOT_Machine});
  // 22 is a machine under the note root 21, so it comes in through the trash's subtree.
  std::unique_ptr<TObjectList> All(Create_OL_Object(iOT_Machine, 0, true, true, false, iTD_Object));
  EXPECT_EQ(IDs_Of(All.get()), (std::vector<int32_t>{20, 23, 22}));  // the trash's parent first
  // The fifth argument true leaves the trash out, keeping only 23; with the third argument false
  // only roots of the type are kept, and the trash roots do not count as roots there.
  std::unique_ptr<TObjectList> Outside(Create_OL_Object(iOT_Machine, 0, true, true, true, iTD_Object));
  EXPECT_EQ(IDs_Of(Outside.get()), (std::vector<int32_t>{23}));
  std::unique_ptr<TObjectList> Roots(Create_OL_Object(iOT_Machine, 0, false, true, false, iTD_Object));
  EXPECT_EQ(IDs_Of(Roots.get()), (std::vector<int32_t>{23}));
}

TEST_P(Object_Sets, A_Target_That_Holds_Rows_Keeps_Its_Key_And_A_Failed_Walk_Leaves_No_Table) {
  Four_Levels();
  TScoped_Object_Table Table;
  // 14 is in the table before the walk, so the walk adds only 11 and 15, returns 2, and 14 stays
  // in once.
  Fill_Object_Table_From_Single_Object(Table.sName, 14, false);
  EXPECT_EQ(Fill_Object_Table_From_Parent(Table.sName, 10, true, true, nullptr, 0), 2);
  EXPECT_EQ(IDs_In(Table.sName), (std::vector<int32_t>{11, 14, 15}));

  const size_t iTables = DB_Session().Temp_Tables.size();
  Execute("DROP TABLE " + Table.sName);  // still registered: the statements fail
  EXPECT_THROW(Fill_Object_Table_From_Parent(Table.sName, 10, true, true, nullptr, 0), EDatabaseError);
  // After the failed statement the number of registered temporary tables is unchanged, so the walk
  // leaves no working table of its own behind.
  EXPECT_EQ(DB_Session().Temp_Tables.size(), iTables);
  // The table is made again with the scoped table's columns so that its cleanup at the end of the
  // test finds it.
  Execute("CREATE TABLE " + Table.sName + " (ID_Entite int NOT NULL PRIMARY KEY, Nom_Entite " +
          Text_Column_Type(Connection_Kind(Get_Main_Connection()), 255) + " NULL)");
}

// Each call is refused with 3328 before the counter moves: "Entite" as target, a name with a
// second statement, an item that is not a number, and a parent or type of 0 without a list. Given
// an empty list, the same calls return 0 rows and still run no statement.
TEST_P(Object_Sets, Outside_Names_And_Lists_Are_Refused_Before_Any_Statement) {
  Four_Levels();
  TScoped_Object_Table Table;
  const int64_t iBefore = Statements();
  EXPECT_EQ(Error_Code_Of([] { Fill_Object_Table_From_Preselection("Entite", nullptr); }), 3328);
  EXPECT_EQ(Error_Code_Of([] { delete Create_OL_Object_From_Table("Entite; DROP TABLE Entite", true, 1, -3); }), 3328);
  EXPECT_EQ(Error_Code_Of([&] { Fill_Object_Table_From_Preselection(Table.sName, List_Of({"10", "1 OR 1=1"}).get()); }),
            3328);
  EXPECT_EQ(Error_Code_Of([&] { Fill_Object_Table_From_Parent(Table.sName, 0, true, true, nullptr, 0); }), 3328);
  EXPECT_EQ(Error_Code_Of([&] { Fill_Object_Table_From_OT(Table.sName, 0, true, true, nullptr); }), 3328);
  EXPECT_EQ(Statements(), iBefore);
  EXPECT_EQ(Fill_Object_Table_From_OT(Table.sName, 0, true, true, List_Of({}).get()), 0);
  EXPECT_EQ(Fill_Object_Table_From_Parent(Table.sName, 0, true, true, List_Of({}).get(), 0), 0);
  EXPECT_EQ(Statements(), iBefore);
}

TEST_P(Object_Sets, Preselections_Go_In_Slices_Of_951_Each_Identifier_Once) {
  std::string sValues;
  // The 1,904 objects O1 to O1904 go in with one insert, enough for two slices of 951 in either
  // shape.
  for (int32_t i = 1; i <= 2 * 952; ++i) sValues += (i > 1 ? "," : "") + ("(" + S(i) + ", 'O" + S(i) + "')");
  Execute("INSERT INTO Entite (ID_Entite, Nom) VALUES " + sValues);
  // IDs gives 1 to ALast, one run; Odd gives 1, 3, 5 and so on, with a gap after each.
  auto IDs = [](int32_t ALast) {
    std::vector<std::string> v;
    for (int32_t i = 1; i <= ALast; ++i) v.push_back(S(i));
    return v;
  };
  // ANumber identifiers with a gap after each: no run to read by range.
  auto Odd = [](int32_t ANumber) {
    std::vector<std::string> v;
    for (int32_t i = 0; i < ANumber; ++i) v.push_back(S(2 * i + 1));
    return v;
  };
  // Traced: 951 consecutive identifiers take the emptiness check and one insert; 952 odd ones need
  // a slice of 951 and one of 1, so three; 952 consecutive go by range in one. The empty list runs
  // nothing, not even the check. In the four-item case 5 counts once, " 6 " is trimmed and 99999
  // has no row, so 2 rows.
  struct {
    std::vector<std::string> Items;
    int32_t iRows;
    int64_t iStatements;
  } Cases[] = {
      // Each fill first looks whether the table is empty.
      {IDs(951), 951, 2},
      {Odd(952), 952, 3},
      // More than a slice in one run of identifiers: one statement by range.
      {IDs(952), 952, 2},
      {{}, 0, 0},
      {IDs(951), 951, 2},
      {{"5", "5", " 6 ", "99999"}, 2, 2},
      {{"7"}, 1, 2},
  };
  // Case 4 then holds 952 items but 951 distinct ones, so it fits one slice and takes 2
  // statements.
  Cases[4].Items.push_back("1");  // a duplicate in what would be a second slice
  for (const auto& Case : Cases) {
    TScoped_Object_Table Table;
    const int64_t iBefore = Statements();
    EXPECT_EQ(Fill_Object_Table_From_Preselection(Table.sName, List_Of(Case.Items).get()), Case.iRows);
    EXPECT_EQ(Statements() - iBefore, Case.iStatements) << Case.Items.size();
  }
  // Into a table that holds some of them already, only the others go, once.
  TScoped_Object_Table Table;
  // After 3 and 900, the run 1 to 952 adds the 950 others, and 4 then adds nothing. In Sliced, 3
  // and 901 are odd, so the 952 odd identifiers add the other 950 across two slices.
  EXPECT_EQ(Fill_Object_Table_From_Preselection(Table.sName, List_Of({"3", "900"}).get()), 2);
  EXPECT_EQ(Fill_Object_Table_From_Preselection(Table.sName, List_Of(IDs(952)).get()), 950);
  EXPECT_EQ(Fill_Object_Table_From_Preselection(Table.sName, List_Of({"4"}).get()), 0);
  TScoped_Object_Table Sliced;
  EXPECT_EQ(Fill_Object_Table_From_Preselection(Sliced.sName, List_Of({"3", "901"}).get()), 2);
  EXPECT_EQ(Fill_Object_Table_From_Preselection(Sliced.sName, List_Of(Odd(952)).get()), 950);
}

// A null preselection gives an empty list. In the chosen list 12 is unreadable and the second 11
// is dropped, leaving 11 and 15.
TEST_P(Object_Sets, Lists_From_Preselections_Types_And_Link_Forms) {
  Four_Levels();
  Readable({16, "Other root", "NULL", iOT_Note});
  Readable({17, "Its folder", "16", iOT_Note, true});
  std::unique_ptr<TObjectList> Empty(Create_OL_Object_From_Preselection(nullptr, 1, iTD_Object));
  EXPECT_EQ(Empty->Count(), 0);
  std::unique_ptr<TObjectList> Chosen(
      Create_OL_Object_From_Preselection(List_Of({"15", "12", "11", "11"}).get(), 1, iTD_Object));
  EXPECT_EQ(IDs_Of(Chosen.get()), (std::vector<int32_t>{11, 15}));
  std::unique_ptr<TObjectList> By_Name(
      Create_OL_Object_From_Preselection(List_Of({"16", "15", "11"}).get(), 5, iTD_Object));
  EXPECT_EQ(IDs_Of(By_Name.get()), (std::vector<int32_t>{11, 15, 16}));

  // A second right row of the user's makes no second row; a row of a group
  // the user is not in makes nothing readable.
  Right(13, object_fixture::iGroup_B, dbrModif);
  Right(12, object_fixture::iGroup_Other, dbrRead);
  // Of the notes 12, 13, 14, 16 and 17, only 13 and 16 remain: 12 is unreadable, 14 and 17 are
  // folders, and 13 counts once despite its two right rows.
  TScoped_Object_Table Table;
  EXPECT_EQ(Fill_Object_Table_From_OT(Table.sName, iOT_Note, true, false, nullptr), 2);  // not 12, not the folder
  Clear_Table(Table.sName, Get_Main_Connection(), nullptr, true);
  // With type 0 and a list of types, the first flag false gives the roots of those types, 10 and
  // 16.
  EXPECT_EQ(Fill_Object_Table_From_OT(Table.sName, 0, false, true, List_Of({S(iOT_Note), S(iOT_Machine)}).get()), 2);
  EXPECT_EQ(IDs_In(Table.sName), (std::vector<int32_t>{10, 16}));

  std::unique_ptr<TObjectList> Link_Form(
      Create_OL_Object_Link_Form(List_Of({"16"}).get(), List_Of({S(iOT_Machine)}).get(), iTD_Object));
  EXPECT_EQ(IDs_Of(Link_Form.get()), (std::vector<int32_t>{10, 17}));

  // With the second argument true each asked object comes after its ancestors: 15 brings 10 and 14
  // before it, and 11 follows, its parent 10 already placed. With false only the asked 15 and 11
  // remain, in that order.
  std::unique_ptr<TObjectList> Sorted(Create_OL_Object_Tree_Sorted_From_SL_ID(List_Of({"15", "11"}).get(), true, -3));
  EXPECT_EQ(IDs_Of(Sorted.get()), (std::vector<int32_t>{10, 14, 15, 11}));
  std::unique_ptr<TObjectList> Only(Create_OL_Object_Tree_Sorted_From_SL_ID(List_Of({"15", "11"}).get(), false, -3));
  EXPECT_EQ(IDs_Of(Only.get()), (std::vector<int32_t>{15, 11}));
}

// Two Donnee_Point rows on 11 for attribute 7 still give one row in the table. The third argument
// 50 is accepted for attribute 7 while 4 raises 3340. Without data for 7 are the machines 10 and
// 15, since 11 has rows; attribute 8 raises 3340.
TEST_P(Object_Sets, Objects_By_Attribute_And_Without_Data) {
  Four_Levels();
  Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite, Type_Donnee) VALUES (7, 'Mass', " +
          S(iOT_Machine) + ", 5)");
  Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite, Type_Donnee) VALUES (8, 'Link', " +
          S(iOT_Machine) + ", 4)");
  Execute("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite) VALUES (11, 7)");
  Execute("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite) VALUES (11, 7)");
  TScoped_Object_Table Table;
  EXPECT_EQ(Fill_Object_Table_From_Attribute(Table.sName, 7, 50), 1);
  EXPECT_EQ(Error_Code_Of([&] { Fill_Object_Table_From_Attribute(Table.sName, 7, 4); }), 3340);
  std::unique_ptr<TStringList> Without(Create_SL_ID_Object_Without_Data(7));
  EXPECT_EQ(Without->Delimited_Text(","), "10,15");
  EXPECT_EQ(Error_Code_Of([] { delete Create_SL_ID_Object_Without_Data(8); }), 3340);
}

LUMDEN_ON_BOTH_BACKENDS(Object_Sets);
}  // namespace
