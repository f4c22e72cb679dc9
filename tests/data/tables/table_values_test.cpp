// Table values: their texts and XML forms, the data file, the write's checks
// against the table type, the comparison with the stored copy (what a second
// write changes, and what it does not), and their reading by the value reader
// and the data manager in a fixed number of statements.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/objects/object_sql.h"
#include "data/tables/data_tables.h"
#include "foundation/database/db_session.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/startup/session_state.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "lifecycle_fixture.h"
#include "lumden/data_manager.h"
#include "lumden/data_reader.h"
#include "lumden/object_data.h"
#include "lumden/write_data.h"
#include "platform/text/format.h"
#include "support/environment.h"
#include "support/temp_folder.h"
#include "table_values_fixture.h"

namespace {
using namespace table_values_fixture;

TEST_P(Table_Values, Texts_Show_Every_Series_Type_And_Fill_Missing_Positions_With_A_Space) {
  // With attribute atCurve the table lists every series type of its table type, so Commentaire
  // gets a line even though no series of it is given. The empty middle cell of P1 prints as a
  // single space, as do the positions M1 lacks.
  std::unique_ptr<TD_Data_Table> Table(
      New_Table(iPump, atCurve, {{stPressure, "P1", {"1", "", "3"}}, {stMeasure, "M1", {"x"}}}));
  // Unformatted: one line per grid column, the type without series keeps its line.
  EXPECT_EQ(Table->ToString(false, false, nullptr),
            "Pression<v>Mesure<v>Commentaire<br>P1<v>M1<v> <br>1<v>x<v> <br> <v> <v> <br>3<v> <v> ");
  // Formatted: the header row of positions, one line per series.
  EXPECT_EQ(Table->ToString(true, false, nullptr),
            " \t \t1\t2\t3\r\nPression\tP1\t1\t \t3\r\nMesure\tM1\tx\t \t ");
  // Get_Attribute(atCurve, true) hands back the attribute that later ToString calls read. Turning
  // on transpose and hiding series names makes positions the rows and series types the header row,
  // as the next expectation shows.
  Get_Attribute(atCurve, true)->bTranspose = true;
  Get_Attribute(atCurve, true)->bDisplay_Series_Name = false;
  EXPECT_EQ(Table->ToString(true, false, nullptr), " \tPression\tMesure\r\n1\t1\tx\r\n2\t \t \r\n3\t3\t ");

  std::unique_ptr<TD_Data_Table> Single(New_Table(iPump, atCurve, {{stPressure, "P1", {"a", "b"}}}));
  // The transpose flag is turned off again on the shared attribute. bDisplay_Series_Name stays
  // false for the rest of this test.
  Get_Attribute(atCurve, true)->bTranspose = false;
  // The series type without series of the table type keep their lines.
  EXPECT_EQ(Single->ToString(false, false, nullptr),
            "Pression<v>Mesure<v>Commentaire<br>P1<v> <v> <br>a<v> <v> <br>b<v> <v> ");
}

TEST_P(Table_Values, The_Unformatted_Text_Of_One_Series_Reads_Type_Name_Then_Cells) {
  // With attribute 0, only the given series' own type appears in the text, with no other types and
  // no Commentaire line.
  std::unique_ptr<TD_Data_Table> Table(New_Table(iPump, 0, {{stFlow, "F", {"c1", "c2"}}}));
  EXPECT_EQ(Table->ToString(false, false, nullptr), "Débit<br>F<br>c1<br>c2");
}

TEST_P(Table_Values, The_XML_Form_Keeps_Missing_Positions_And_Reads_Back) {
  // M2 comes before P1 here. The read-back below puts Pressure first, so the order of the input is
  // not kept.
  std::unique_ptr<TD_Data_Table> Table(
      New_Table(iPump, atCurve, {{stMeasure, "M2", {"4"}}, {stPressure, "P1", {"1", "", "3"}}}));
  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TXML_Node Element = Table->Add_XML_Node(Document, Document->Document_Element(), xmlvComplete, "", false, "");
  const std::string sXML = Element.XML();
  // The missing middle cell of P1 is written as a one-space item between the pipes, so positions
  // stay aligned in sVal.
  EXPECT_NE(sXML.find("sVal=\"1| |3\""), std::string::npos) << sXML;
  EXPECT_NE(sXML.find("ID_ST=\"11\""), std::string::npos) << sXML;
  // Rebuilds an object from the XML node alone. The dynamic_cast checks that it comes back as a
  // data table.
  std::unique_ptr<TObject> Read(Create_Object_From_XML_Node(Element, ""));
  auto* pRead = dynamic_cast<TD_Data_Table*>(Read.get());
  ASSERT_NE(pRead, nullptr);
  // Sorted by their types' order and renumbered within each type; the
  // one-space item is a cell of its own (the write drops it once trimmed).
  EXPECT_EQ(Shape(*pRead), "11:P1=0.1,1. ,2.3,|12:M2=0.4,|");
  // After sorting, Items(1) is M2. As the only Measure series, it gets order 0 within its type.
  EXPECT_EQ(static_cast<TD_Series*>(pRead->Get_OL_Series()->Items(1))->iOrder, 0);
}

TEST_P(Table_Values, The_Data_File_Separates_Items_By_Tabs_And_Ends_Lines_With_A_Lone_Carriage_Return) {
  TTemp_Folder Folder;
  std::unique_ptr<TD_Data_Table> Table(New_Table(iPump, 0, {{stFlow, "Débit 1", {"1", "2"}}}));
  // ToFile takes a folder and returns the path of the file it creates in it.
  const std::string sPath = Table->ToFile(Folder.Path());
  EXPECT_EQ(std::filesystem::path(sPath).filename(), "data.tsv");
  std::ifstream File(sPath, std::ios::binary);
  const std::string sBytes{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
  // A UTF-8 byte-order mark comes first, then the type name, the series name and each cell, each
  // ended by a lone CR. One series means no tab appears.
  EXPECT_EQ(sBytes, "\xEF\xBB\xBF" "Débit\rDébit 1\r1\r2\r");
}

TEST_P(Table_Values, A_Written_Table_Reads_Back_By_Key_With_Its_Series_And_Cells_In_Order) {
  std::unique_ptr<TD_Data_Table> Table(New_Table(
      iPump, atCurve, {{stPressure, "P", {"1", "2"}}, {stMeasure, "M1", {"", "5"}}, {stMeasure, "M2", {"7"}}}));
  // Write goes through the fixture. Afterwards the table has a key and no pending action.
  Write(Table.get());
  ASSERT_GT(Table->ID, 0);
  EXPECT_EQ(Table->Get_Action(), dbaNone);
  EXPECT_EQ(Count("Donnee_Colonne"), 3);
  // Four cells: two for P, one for M1 (its empty first cell is not stored) and one for M2. That
  // gives 2+1+1.
  EXPECT_EQ(Count("Donnee_Valeur_Tableau"), 4);
  std::unique_ptr<TD_Data_Table> Read = Read_Back(Table->ID);
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->ID_Object, iPump);
  // M1's 5 keeps position 1 although the empty cell before it was not stored.
  EXPECT_EQ(Shape(*Read), "11:P=0.1,1.2,|12:M1=1.5,|12:M2=0.7,|");
  EXPECT_EQ(Shape(*Read), Shape(*Table));
  // Every series of the written table carries the table's new key.
  for (TObject* p : *Table->Get_OL_Series()) EXPECT_EQ(static_cast<TD_Series*>(p)->Get_ID_Data_Table(), Table->ID);
}

TEST_P(Table_Values, The_Write_Refuses_A_Table_Its_Type_Does_Not_Allow_Before_Writing_Anything) {
  struct TCase {
    const char* sWhat;
    std::vector<TSeries_Given> Series;
    int iCode;
  };
  const std::vector<TCase> Cases = {
      {"unknown series type", {{99, "X", {"1"}}}, 1037},
      {"types out of order", {{stMeasure, "M", {"1"}}, {stPressure, "P", {"1"}}}, 1038},
      {"a second series of a single type", {{stPressure, "P1", {"1"}}, {stPressure, "P2", {"2"}}}, 1039},
      {"a word in a numerical series", {{stPressure, "P", {"1,5", "1.5", "haut"}}}, 1040},
      {"a series type of another table type", {{stFlow, "F", {"1"}}}, 1041},
  };
  // Each case uses a fresh table, so a refusal in one case cannot leave state for the next.
  for (const TCase& Case : Cases) {
    std::unique_ptr<TD_Data_Table> Table(New_Table(iPump, atCurve, Case.Series));
    try {
      Write(Table.get());
      ADD_FAILURE() << Case.sWhat << ": written";
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, Case.iCode) << Case.sWhat << ": " << E.Message();
      // rfind(prefix, 0) == 0 means the message starts with the common header, whatever follows
      // it.
      EXPECT_EQ(E.Message().rfind("La Donnée Tableau n'est pas valide.\r\n", 0), 0u) << Case.sWhat;
    }
    // No table rows and no tracking row are left, so the check ran before any statement wrote.
    EXPECT_EQ(Table_Rows(), 0) << Case.sWhat;
    EXPECT_EQ(Count("MD_Tracking"), 0) << Case.sWhat;
  }
}

TEST_P(Table_Values, Rewriting_An_Unchanged_Table_Writes_Nothing_And_Dropped_Series_Go_With_Their_Cells) {
  std::unique_ptr<TD_Data_Table> Table(
      New_Table(iPump, atCurve, {{stPressure, "P", {"1", "2"}}, {stMeasure, "M1", {"3"}}, {stMeasure, "M2", {"4"}}}));
  Write(Table.get());
  // One tracking row for the first write of the table.
  const int iTracking = Count("MD_Tracking");
  EXPECT_EQ(iTracking, 1);
  // Counting starts after the first write, so Writes() below only sees later writes on these three
  // tables.
  for (const char* sTable : {"Donnee_Tableau", "Donnee_Colonne", "Donnee_Valeur_Tableau"}) Count_Writes_On(sTable);

  // The same content again, against the stored copy the writer reads itself.
  std::unique_ptr<TD_Data_Table> Same(
      New_Table(iPump, atCurve, {{stPressure, "P", {"1", "2"}}, {stMeasure, "M1", {"3"}}, {stMeasure, "M2", {"4"}}}));
  // Same content as the stored table: it takes the stored key, ends with no action and touches
  // none of the three tables.
  Write(Same.get());
  EXPECT_EQ(Same->ID, Table->ID);
  EXPECT_EQ(Same->Get_Action(), dbaNone);
  EXPECT_EQ(Writes(), 0);
  EXPECT_EQ(Count("MD_Tracking"), iTracking);

  // The last series dropped, a cell changed: the stored row is updated, the
  // series goes with its cells, and the lists hold what is stored.
  std::unique_ptr<TD_Data_Table> Shorter(
      New_Table(iPump, atCurve, {{stPressure, "P", {"1", "2,5"}}, {stMeasure, "M1", {"3"}}}));
  Write(Shorter.get());
  EXPECT_EQ(Shorter->ID, Table->ID);
  EXPECT_EQ(Count("Donnee_Tableau"), 1);
  EXPECT_EQ(Count("Donnee_Colonne"), 2);
  // Three cells remain: P's two and M1's one. M2's cell went with M2.
  EXPECT_EQ(Count("Donnee_Valeur_Tableau"), 3);
  EXPECT_EQ(Count("Donnee_Valeur_Tableau", "Valeur = '2,5'"), 1);
  EXPECT_EQ(Shape(*Shorter), "11:P=0.1,1.2.5,|12:M1=0.3,|");
  // The stored copy read back matches what the written object now holds.
  EXPECT_EQ(Shape(*Read_Back(Table->ID)), Shape(*Shorter));
  // The changing write adds exactly one tracking row.
  EXPECT_EQ(Count("MD_Tracking"), iTracking + 1);

  // A nameless series without cell is deleted; a table of such series is.
  std::unique_ptr<TD_Data_Table> Nameless(
      New_Table(iPump, atCurve, {{stPressure, "P", {"1", "2,5"}}, {stMeasure, "", {" "}}}));
  Write(Nameless.get());
  EXPECT_EQ(Count("Donnee_Colonne"), 1);
  EXPECT_EQ(Count("Donnee_Valeur_Tableau"), 2);
  // A table whose only series is nameless with blank cells is removed whole, leaving no table,
  // series or cell rows.
  std::unique_ptr<TD_Data_Table> Empty(New_Table(iPump, atCurve, {{stPressure, "", {"", " "}}}));
  Write(Empty.get());
  EXPECT_EQ(Table_Rows(), 0);
}

TEST_P(Table_Values, Of_Two_Tables_Given_For_One_Single_Valued_Attribute_The_Last_One_Is_Stored) {
  // The same check runs with an empty store and over a stored table P0.
  for (bool bStored : {false, true}) {
    SCOPED_TRACE(bStored ? "over a stored table" : "nothing stored");
    // Rows are deleted cells first, then series, then tables.
    Execute("DELETE FROM Donnee_Valeur_Tableau");
    Execute("DELETE FROM Donnee_Colonne");
    Execute("DELETE FROM Donnee_Tableau");
    if (bStored) {
      std::unique_ptr<TD_Data_Table> Old(New_Table(iPump, atCurve, {{stPressure, "P0", {"0"}}}));
      Write(Old.get());
    }
    std::unique_ptr<TD_Data_Table> First(New_Table(iPump, atCurve, {{stPressure, "P1", {"1"}}}));
    std::unique_ptr<TD_Data_Table> Last(New_Table(iPump, atCurve, {{stPressure, "P2", {"2"}}}));
    TObjectList Values(false);
    Values.Add(First.get());
    Values.Add(Last.get());
    std::string sMessage;
    // Both tables target the same object and attribute in one Write_Data call.
    Write_Data(sMessage, &Values, nullptr, true, false);
    EXPECT_EQ(Count("Donnee_Tableau"), 1);
    // 3 = one table row + one series row + one cell row, all from P2.
    EXPECT_EQ(Table_Rows(), 3);
    // Over P0 as well, the stored table ends up holding P2, not P1 or P0.
    EXPECT_EQ(Shape(*Read_Back(Scalar("SELECT ID_Donnee_Tableau FROM Donnee_Tableau"))), "11:P2=0.2,|");
  }
}

// A host reads a table with the object's data and writes the data back:
// unchanged, the table writes nothing; edited, the stored table is updated in
// place and keeps its keys.
TEST_P(Table_Values, A_Table_Read_Back_Writes_Nothing_Unchanged_And_Is_Updated_In_Place_When_Edited) {
  // The object's data are saved with the model applications, as a host saves them.
  Foundation_State().Preferences.Values.iNb_MA_Max_Loops = 5;
  std::unique_ptr<TD_Data_Table> Table(
      New_Table(iPump, atCurve, {{stPressure, "P", {"1", "2"}}, {stMeasure, "M1", {"3"}}}));
  // Stored rows: 1 table, 2 series (P, M1) and 3 cells (1, 2, 3), which the 1 + 2 + 3 counts below
  // recheck.
  Write(Table.get());
  Write_Data_String(atLabel, iPump, "Pompe A");
  const int iTracking = Count("MD_Tracking");
  // Counting starts here, so later checks see only the writes made by the reads and write-backs
  // below.
  for (const char* sTable : {"Donnee_Tableau", "Donnee_Colonne", "Donnee_Valeur_Tableau"}) Count_Writes_On(sTable);
  // Each call builds fresh object data for iPump with both attributes, read through
  // Update_Object_Data with the left-link mode.
  auto Read = [&] {
    TObjectList Attributes(false);
    Attributes.Add(Get_Attribute(atCurve, true));
    Attributes.Add(Get_Attribute(atLabel, true));
    std::unique_ptr<TS_Object_Data> Object(Create_Object_Data(nullptr));
    Object->ID = iPump;
    Update_Object_Data(Object.get(), &Attributes, false, armLeft_Link);
    return Object;
  };
  auto Table_Of = [](TS_Object_Data& AObject) { return dynamic_cast<TD_Data_Table*>(AObject.Get_Data(atCurve)); };

  // Written back as read, through Write_Data.
  std::unique_ptr<TS_Object_Data> Object = Read();
  ASSERT_NE(Table_Of(*Object), nullptr);
  std::string sMessage;
  // Writing back all data as read leaves the three table tables untouched.
  Write_Data(sMessage, Object->Get_OL_Data(), nullptr, true, false);
  EXPECT_EQ(Writes(), 0);
  EXPECT_EQ(Table_Rows(), 1 + 2 + 3);

  // The object's data saved after one text was edited.
  auto* pLabel = dynamic_cast<TD_Data_String*>(Object->Get_Data(atLabel));
  ASSERT_NE(pLabel, nullptr);
  pLabel->Set_Value("Pompe B");
  // Only the label is marked changed. Object->Write_Data then stores the new text without any
  // write on the table's tables.
  pLabel->Set_Action(dbaModif);
  Object->Write_Data();
  EXPECT_EQ(Writes(), 0);
  EXPECT_EQ(Table_Rows(), 1 + 2 + 3);
  EXPECT_EQ(Count("Donnee_Chaine", "Valeur = 'Pompe B'"), 1);
  // The label edit adds no tracking row.
  EXPECT_EQ(Count("MD_Tracking"), iTracking);

  // One cell edited and one series added in the table read: the stored
  // table, its series and its other cells keep their keys.
  Object = Read();
  TD_Data_Table* pTable = Table_Of(*Object);
  ASSERT_NE(pTable, nullptr);
  const int32_t iTable = pTable->ID;
  auto* pPressure = static_cast<TD_Series*>(pTable->Get_OL_Series()->Items(0));
  const int32_t iSeries = pPressure->ID;
  // Items(1) is P's second cell, "2".
  auto* pCell = static_cast<TD_Data_Table_Value*>(pPressure->Get_OL_Table_Value()->Items(1));
  const int32_t iCell = pCell->ID;
  pCell->Set_Value("2,5");
  pCell->Set_Action(dbaModif);
  // A scratch table only supplies a Commentaire series C with one cell. That series is moved into
  // the read table after M1.
  std::unique_ptr<TD_Data_Table> Added(New_Table(iPump, atCurve, {{stComment, "C", {"vu"}}}));
  pTable->Get_OL_Series()->Add(Added->Get_OL_Series()->Extract_At(0));
  Object->Write_Data();
  // The table keeps its key, and P keeps its key and its parent. The edited cell keeps its key
  // with the new value.
  EXPECT_EQ(Scalar("SELECT ID_Donnee_Tableau FROM Donnee_Tableau"), iTable);
  EXPECT_EQ(Count("Donnee_Colonne", Fmt("ID_Donnee_Colonne = %d AND ID_Donnee_Tableau = %d", iSeries, iTable)), 1);
  EXPECT_EQ(Count("Donnee_Valeur_Tableau", Fmt("ID_Donnee_Valeur_Tableau = %d AND Valeur = '2,5'", iCell)), 1);
  // 1 table, 3 series (P, M1, C) and 4 cells (2+1+1).
  EXPECT_EQ(Table_Rows(), 1 + 3 + 4);
  EXPECT_EQ(Shape(*Read_Back(iTable)), "11:P=0.1,1.2.5,|12:M1=0.3,|13:C=0.vu,|");
  // The edit of the read table adds one tracking row.
  EXPECT_EQ(Count("MD_Tracking"), iTracking + 1);
}

TEST_P(Table_Values, The_Reader_And_The_Data_Manager_Give_The_Same_Series_In_A_Fixed_Number_Of_Statements) {
  // Three objects of iType_A; each gets a table for both attributes below, 3 × 2 = 6.
  std::vector<int32_t> Objects = {iPump, Add_Row("Pompe 2", "NULL", iType_A, 1), Add_Row("Pompe 3", "NULL", iType_A, 2)};
  for (int32_t iObject : Objects)
    for (int32_t iAttribute : {atCurve, atSecond}) {
      std::unique_ptr<TD_Data_Table> Table(New_Table(
          iObject, iAttribute,
          {{stPressure, Fmt("P%d", iObject), {Fmt("%d", iAttribute)}}, {stMeasure, "M", {"", Fmt("%d", iObject)}}}));
      Write(Table.get());
    }
  TObjectList Attributes(false);
  Attributes.Add(Get_Attribute(atCurve, true));
  Attributes.Add(Get_Attribute(atSecond, true));
  TStringList IDs;
  for (int32_t iObject : Objects) IDs.Add(std::to_string(iObject));
  // Reads all six tables by an explicit list of object keys.
  std::unique_ptr<TObjectList> Read(Create_OL_Data(&Attributes, &IDs, false, armLeft_Link, "", ""));
  ASSERT_EQ(Read->Count(), 6);

  // The data manager reads the same objects and attributes. Each of its tables is compared with
  // the reader's one.
  std::unique_ptr<TData_Manager> Manager(Create_Data_Manager(armLeft_Link, false, 1u << dmqData, qctMany_Objects));
  Manager->Add_To_Preselection(&IDs);
  Manager->Add_To_Attributes(atCurve, false);
  Manager->Add_To_Attributes(atSecond, false);
  Manager->Read();
  for (TObject* p : *Read) {
    auto* pTable = static_cast<TD_Data_Table*>(p);
    // The expected text rebuilds both cell values from the table's own object and attribute keys.
    EXPECT_EQ(Shape(*pTable), Fmt("11:P%d=0.%d,|12:M=1.%d,|", pTable->ID_Object, pTable->ID_Attribute,
                                  pTable->ID_Object));
    auto* pManaged = dynamic_cast<TD_Data_Table*>(Manager->Get_Data(pTable->ID_Attribute, pTable->ID_Object));
    ASSERT_NE(pManaged, nullptr);
    EXPECT_EQ(Shape(*pManaged), Shape(*pTable));
  }

  // Inserts ANumber objects with one table, one series and one cell each by direct SQL in one
  // transaction. It then returns how many statements a read of them through an object table costs.
  auto Statements_For = [&](int ANumber) {
    std::vector<int32_t> Many;
    DB_BeginTrans();
    for (int i = 0; i < ANumber; ++i) Many.push_back(Add_Row(Fmt("N%d_%d", ANumber, i), "NULL", iType_A, i));
    for (int32_t iObject : Many) {
      Execute(Fmt("INSERT INTO Donnee_Tableau (ID_Entite, ID_Propriete_Entite) VALUES (%d, %d)", iObject, atCurve));
      // MAX of the key fetches the row just inserted, so the series points at it. The same is done
      // for the cell's series below.
      const int32_t iTable = Scalar("SELECT MAX(ID_Donnee_Tableau) FROM Donnee_Tableau");
      Execute(Fmt("INSERT INTO Donnee_Colonne (Nom, Ordre, ID_S_Series_Type, ID_Donnee_Tableau) VALUES ('s', 0, %d, %d)",
                  stPressure, iTable));
      Execute(Fmt("INSERT INTO Donnee_Valeur_Tableau (Valeur, Ordre, ID_Donnee_Colonne) VALUES ('1', 0, %d)",
                  Scalar("SELECT MAX(ID_Donnee_Colonne) FROM Donnee_Colonne")));
    }
    DB_CommitTrans();
    TStringList Many_IDs;
    for (int32_t iObject : Many) Many_IDs.Add(std::to_string(iObject));
    TScoped_Object_Table Table;
    Fill_Object_Table_From_Preselection(Table.sName, &Many_IDs);
    // The count starts after the object table is filled, so only the read itself is measured.
    const int64_t iBefore = Get_Main_Connection().Nb_Statements();
    std::unique_ptr<TObjectList> List(Create_OL_Data(&Attributes, nullptr, false, armLeft_Link, Table.sName, ""));
    EXPECT_EQ(List->Count(), ANumber);
    // The last table's first series holds its one cell, so the read filled cells, not only tables.
    EXPECT_EQ(static_cast<TD_Series*>(List->As<TD_Data_Table>(ANumber - 1)->Get_OL_Series()->First())
                  ->Get_OL_Table_Value()
                  ->Count(),
              1);
    return Get_Main_Connection().Nb_Statements() - iBefore;
  };
  const int64_t iFew = Statements_For(10);
  // 1000 objects cost the same number of statements as 10, so the count does not grow with the
  // number of objects.
  EXPECT_EQ(Statements_For(1000), iFew);
}

// --- graphs

TEST_P(Table_Values, Graphs_Need_A_Graphed_Type_And_Without_The_Office_Suite_The_Write_Rolls_Back) {
  // atCurve tables are not of a graphed type, so To_Excel refuses this one.
  std::unique_ptr<TD_Data_Table> Plain(New_Table(iPump, atCurve, {{stPressure, "P", {"1"}}}));
  Variant Result;
  try {
    Plain->To_Excel("", false, Result);
    ADD_FAILURE() << "drawn";
  } catch (const ECoded_Error& E) {
    EXPECT_EQ(E.iError_Code, 3356);
  }
  // A stored table of a graphed type, changed: the office error passes
  // through and nothing of the write stays.
  Execute(Fmt("INSERT INTO Donnee_Tableau (ID_Entite, ID_Propriete_Entite) VALUES (%d, %d)", iPump, atGraphed));
  const int32_t iTable = Scalar("SELECT MAX(ID_Donnee_Tableau) FROM Donnee_Tableau");
  Execute(Fmt("INSERT INTO Donnee_Colonne (Nom, Ordre, ID_S_Series_Type, ID_Donnee_Tableau) VALUES ('V', 0, %d, %d)",
              stGraphed, iTable));
  // Same series V, now with two cells, so the write must change the stored table.
  std::unique_ptr<TD_Data_Table> Changed(New_Table(iPump, atGraphed, {{stGraphed, "V", {"1", "2"}}}));
  try {
    Write(Changed.get());
    ADD_FAILURE() << "written";
  } catch (const ECoded_Error& E) {
    EXPECT_EQ(E.iError_Code, 49) << E.Message();
  }
  // After the error, no cell is stored, the single stored series is still there and no tracking
  // row exists. The whole write was undone.
  EXPECT_EQ(Count("Donnee_Valeur_Tableau"), 0);
  EXPECT_EQ(Count("Donnee_Colonne"), 1);
  EXPECT_EQ(Count("MD_Tracking"), 0);
}

// --- import

TEST_P(Table_Values, A_CSV_File_And_A_Tagged_Text_Give_The_Same_Series) {
  TTemp_Folder Folder;
  const std::string sCSV = Folder.Dir() + "table.csv";
  // Pression's unit in brackets still matches its type. The quoted fields hold a ';' and doubled
  // quotes that must read as one quote.
  std::ofstream(sCSV, std::ios::binary)
      << "Pression [bar];Mesure;Mesure;Commentaire\n"
         "P;M1;M2;C\n"
         "1,5;2;;\"a;b\"\n"
         "2;3;4;\"dit \"\"oui\"\"\"\n";
  // The first argument chooses the source: 0 reads the path as a CSV file, 1 reads the same
  // content as tagged text.
  std::unique_ptr<TD_Data_Table> From_CSV(Create_Data_Table(0, ttCurve, sCSV, ';'));
  std::unique_ptr<TD_Data_Table> From_Text(Create_Data_Table(
      1, ttCurve,
      "Pression [bar]<v>P<v>1,5<v>2<br>Mesure<v>M1<v>2<v>3<br>Mesure<v>M2<v><v>4<br>Commentaire<v>C<v>a;b<v>dit \"oui\"",
      ';'));
  // M2's empty first cell is dropped, so its 4 sits at position 1. "a;b" stays one cell.
  EXPECT_EQ(Shape(*From_CSV), "11:P=0.1.5,1.2,|12:M1=0.2,1.3,|12:M2=1.4,|13:C=0.a;b,1.dit \"oui\",|");
  EXPECT_EQ(Shape(*From_Text), Shape(*From_CSV));
  // Items(2) is M2. As the second Measure series it gets order 1, whereas M1 gets 0.
  EXPECT_EQ(static_cast<TD_Series*>(From_CSV->Get_OL_Series()->Items(2))->iOrder, 1);

  // A byte-order mark, CR LF line ends and a line break inside a quoted field.
  const std::string sQuoted = Folder.Dir() + "quoted.csv";
  // Commentaire before Pression breaks the type order, so the import refuses with the same code
  // the write uses.
  std::ofstream(sQuoted, std::ios::binary) << "\xEF\xBB\xBF" "Commentaire,Pression\r\nC,P\r\n\"deux\r\nlignes\",\"1\"\r\n";
  std::unique_ptr<TD_Data_Table> Quoted;
  try {
    Quoted.reset(Create_Data_Table(0, ttCurve, sQuoted, ','));
    ADD_FAILURE() << "types out of order accepted";
  } catch (const ECoded_Error& E) {
    EXPECT_EQ(E.iError_Code, 1038);
  }
  std::ofstream(sQuoted, std::ios::binary | std::ios::trunc)
      << "\xEF\xBB\xBF" "Pression,Commentaire\r\nP,C\r\n\"1\",\"deux\r\nlignes\"\r\n";
  // In the allowed order the CR LF inside the quoted field stays in the cell, and the byte-order
  // mark does not reach the first type name.
  Quoted.reset(Create_Data_Table(0, ttCurve, sQuoted, ','));
  EXPECT_EQ(Shape(*Quoted), "11:P=0.1,|13:C=0.deux\r\nlignes,|");
}

TEST_P(Table_Values, An_Import_Refuses_What_The_Table_Type_Does_Not_Allow) {
  struct TCase {
    const char* sText;
    int iCode;
  };
  // The tagged-text import raises the same codes as the write for an unknown type, a second
  // single-typed series and a word in a numerical series.
  for (const TCase& Case : std::vector<TCase>{{"Inconnu [bar]<v>X<v>1", 1037},
                                              {"Pression<v>P1<v>1<br>Pression<v>P2<v>2", 1039},
                                              {"Pression<v>P<v>1.5<v>haut", 1040}}) {
    try {
      std::unique_ptr<TD_Data_Table> Table(Create_Data_Table(1, ttCurve, Case.sText, ';'));
      ADD_FAILURE() << Case.sText;
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, Case.iCode) << Case.sText;
    }
  }
  try {
    // A file that does not exist raises an error instead of giving an empty table.
    std::unique_ptr<TD_Data_Table> Table(Create_Data_Table(0, ttCurve, "/nonexistent/table.csv", ';'));
    ADD_FAILURE() << "a missing file read";
  } catch (const ECoded_Error& E) {
    EXPECT_EQ(E.iError_Code, 1);
  }
}

// --- export

TEST_P(Table_Values, The_Multiple_Export_Puts_Each_Table_Under_Its_Object_Padded_To_Its_Width) {
  const int32_t iSecond = Add_Row("Pompe 2", "NULL", iType_A, 1);
  const int32_t iThird = Add_Row("Pompe 3", "NULL", iType_A, 2);
  // The first table has two series. Its block is two columns wide, so Pompe's header is followed
  // by an empty column.
  std::unique_ptr<TD_Data_Table> First(New_Table(iPump, atFlow, {{stFlow, "F1", {"1", "2"}}, {stFlow, "F2", {"3"}}}));
  Write(First.get());
  std::unique_ptr<TD_Data_Table> Third(New_Table(iThird, atFlow, {{stFlow, "F", {"5"}}}));
  Write(Third.get());
  TStringList IDs;
  // Keys are given in the reverse of the output order.
  for (int32_t iID : {iThird, iSecond, iPump}) IDs.Add(std::to_string(iID));
  Variant Result;
  Export_Multiple_Data_Table_To_File(Result, &IDs, atFlow, false, false, false);
  const std::string sPath = Result.As_String();
  EXPECT_EQ(std::filesystem::path(sPath).filename(), "Data.tsv");
  std::ifstream File(sPath, std::ios::binary);
  const std::string sBytes{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
  // The objects in tree order; Pompe 2 has no value and no block; each
  // table's text is trimmed (its last position's space goes); Pompe 3's
  // block, shorter, keeps its column below its end.
  EXPECT_EQ(sBytes, Fmt("\xEF\xBB\xBF" "Pompe\t\tPompe 3\r\n%d\t\t%d\r\nDébit\tDébit\tDébit\r\nF1\tF2\tF\r\n1\t3\t5\r\n2\t\t\r\n",
                        iPump, iThird));
  // A shorter table of one series before a longer one: the longer one's
  // cells stay in its own column (and the next block in its own).
  std::unique_ptr<TD_Data_Table> Longer(New_Table(iSecond, atFlow, {{stFlow, "G", {"4", "5", "6"}}}));
  // Pompe 2 now has a three-cell table, and Pompe's table shrinks to one cell.
  Write(Longer.get());
  std::unique_ptr<TD_Data_Table> Short(New_Table(iPump, atFlow, {{stFlow, "F", {"1"}}}));
  Write(Short.get());
  Export_Multiple_Data_Table_To_File(Result, &IDs, atFlow, false, false, false);
  std::ifstream Second_File(Result.As_String(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(Second_File), std::istreambuf_iterator<char>()),
            Fmt("\xEF\xBB\xBF" "Pompe\tPompe 2\tPompe 3\r\n%d\t%d\t%d\r\nDébit\tDébit\tDébit\r\nF\tG\tF\r\n1\t4\t5\r\n\t5\t\r\n"
                "\t6\t\r\n",
                iPump, iSecond, iThird));

  TStringList Empty;
  // An empty key list gives an empty path.
  Export_Multiple_Data_Table_To_File(Result, &Empty, atFlow, false, false, false);
  EXPECT_EQ(Result.As_String(), "");
  // Identifiers are integers, checked before any statement.
  TStringList Hostile;
  Hostile.Add(std::to_string(iPump));
  Hostile.Add("1) OR (1=1");
  const int64_t iBefore = Get_Main_Connection().Nb_Statements();
  // A key that is not an integer raises EDev, and the statement count below shows nothing ran
  // before it.
  EXPECT_THROW(Export_Multiple_Data_Table_To_File(Result, &Hostile, atFlow, false, false, false), EDev);
  EXPECT_EQ(Get_Main_Connection().Nb_Statements(), iBefore);
}

TEST_P(Table_Values, Showing_An_Export_Opens_The_Data_File_By_The_Default_Action) {
  TTemp_Folder Bin;
  const std::string sRecord = Bin.Dir() + "opened";
  {
    std::ofstream Script(Bin.Dir() + "xdg-open");
    // The fake opener writes its argument to a .part file, then renames it. The record thus
    // appears only when complete, which the wait loop below relies on.
    Script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << sRecord << ".part' && mv '" << sRecord << ".part' '" << sRecord
           << "'\n";
  }
  // Owner-only rwx makes the script executable.
  std::filesystem::permissions(Bin.Dir() + "xdg-open", std::filesystem::perms::owner_all);
  const std::string sPath_Before = Env("PATH");
  // The fake folder goes first on PATH, so its xdg-open is found before any other.
  setenv("PATH", (Bin.Path() + ":" + sPath_Before).c_str(), 1);
  std::unique_ptr<TD_Data_Table> Table(New_Table(iPump, atFlow, {{stFlow, "F", {"1"}}}));
  Write(Table.get());
  Variant Result;
  Export_Data_Table_To_File(Result, Table->ID, true);
  // PATH is restored right after the export, before any expectation can fail.
  setenv("PATH", sPath_Before.c_str(), 1);
  EXPECT_EQ(Result, Variant(int32_t{0}));
  // Polls up to 500 × 20 ms = 10 s, since the opener runs on its own.
  for (int i = 0; i < 500 && !std::filesystem::exists(sRecord); ++i) usleep(20000);
  std::ifstream Record(sRecord);
  const std::string sOpened{std::istreambuf_iterator<char>(Record), std::istreambuf_iterator<char>()};
  EXPECT_EQ(std::filesystem::path(sOpened).filename(), "data.tsv");

  // Without show, the path; a key of no table does nothing.
  Export_Data_Table_To_File(Result, Table->ID, false);
  // Without show, the result is the file's path, the same one the opener got.
  EXPECT_EQ(Result.As_String(), sOpened);
  Variant Untouched("untouched");
  // Key Table->ID + 100 belongs to no table, so Result keeps its prior value.
  Export_Data_Table_To_File(Untouched, Table->ID + 100, false);
  EXPECT_EQ(Untouched.As_String(), "untouched");
}

TEST_P(Table_Values, Graph_Images_Are_Extracted_Under_Their_Names_And_A_Hostile_Name_Deletes_Nothing) {
  TTemp_Folder Folder;
  const std::string sTarget = Folder.Dir() + "images";
  std::filesystem::create_directories(sTarget);
  std::ofstream(sTarget + "/kept.txt") << "kept";
  // Table 7's image has a plain name; table 8's name climbs out of the target with "../".
  Execute("INSERT INTO D_Archived_Graphic (ID_D_Data_Table, sName, bfFile) VALUES (7, 'a.png', X'89504E47')");
  Execute("INSERT INTO D_Archived_Graphic (ID_D_Data_Table, sName, bfFile) VALUES (8, '../evil.png', X'00')");
  // Table 8 into the real folder and table 7 into an empty folder name both fail with the same
  // code.
  for (const std::string& sFolder : {sTarget, std::string()}) {
    try {
      Extract_Data_Table_Graphics(sFolder.empty() ? 7 : 8, sFolder);
      ADD_FAILURE() << "extracted into \"" << sFolder << "\"";
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, 9);
    }
  }
  // Neither failure emptied the target, and no file escaped to the parent folder.
  EXPECT_TRUE(std::filesystem::exists(sTarget + "/kept.txt"));
  EXPECT_FALSE(std::filesystem::exists(Folder.Dir() + "evil.png"));
  // A valid extraction clears the target folder first, then writes each image under its name with
  // its bytes unchanged.
  Extract_Data_Table_Graphics(7, sTarget);
  EXPECT_FALSE(std::filesystem::exists(sTarget + "/kept.txt"));
  std::ifstream Image(sTarget + "/a.png", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(Image), std::istreambuf_iterator<char>()), "\x89PNG");
}

LUMDEN_ON_BOTH_BACKENDS(Table_Values);
}  // namespace
