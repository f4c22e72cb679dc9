// Table types and their series: writing with the settings file, the nested
// writes and their rollback, deletion, and the XML form.
#include "structure/units/table_types.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/startup/korval_settings.h"
#include "foundation/xml/xml_factory.h"
#include "structure/units/units.h"
#include "structure_fixture.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the comparisons see the exact bytes, including the
// non-printing ones. A file that does not open gives an empty string.
std::string Bytes_Of(const fs::path& APath) {
  std::ifstream File(APath, std::ios::binary);
  std::stringstream s;
  s << File.rdbuf();
  return s.str();
}

// The new series goes into the table type's list. The tests never delete it themselves, and the
// pointer is returned so that settings can be chained onto it.
TS_Series_Type* Add_Series(TS_Table_Type& ATable_Type, const std::string& AName, int32_t AOrder) {
  auto* p = new TS_Series_Type();
  p->sName = AName;
  p->iOrder = AOrder;
  ATable_Type.Get_OL_Series_Type()->Add(p);
  return p;
}

TS_Series_Type* Series(TS_Table_Type& ATable_Type, int AIndex) {
  return ATable_Type.Get_OL_Series_Type()->As<TS_Series_Type>(AIndex);
}

// A folder of its own for the test, with a customer-resources folder in it.
class With_Folders {
 protected:
  // The temporary folder holds cr/Graphs, where Write places settings files, and elsewhere, which
  // holds source files outside the customer resources. The program folder and the
  // customer-resources setting are both pointed into it.
  void Make_Folders() {
    Folder = std::make_unique<TTemp_Folder>("lumden tt");
    sRoot = Folder->Path();
    fs::create_directories(sRoot / "cr" / "Graphs");
    fs::create_directories(sRoot / "elsewhere");
    Foundation_State().sDir_KORVAL = Folder->Dir();
    Foundation_State().Settings = std::make_unique<TA_KORVAL_Connection_Settings>();
    Foundation_State().Settings->Set_Dir_Customer_Resources((sRoot / "cr").string());
  }
  void Remove_Folders() { Folder.reset(); }
  fs::path Write_File(const fs::path& APath, const std::string& ABytes) {
    std::ofstream(APath, std::ios::binary) << ABytes;
    return APath;
  }
  fs::path Graphs() const { return sRoot / "cr" / "Graphs"; }
  std::unique_ptr<TTemp_Folder> Folder;
  fs::path sRoot;
};

class Table_Types : public Structure_On_Database, public With_Folders {
 protected:
  // When the backend is skipped, no folders are made. TearDown still calls Remove_Folders, and
  // resetting an empty unique_ptr does nothing.
  void SetUp() override {
    Structure_On_Database::SetUp();
    if (IsSkipped()) return;
    Make_Folders();
  }
  void TearDown() override {
    Structure_On_Database::TearDown();
    Remove_Folders();
  }
  // Rebuilds a table type the way a load does: the row first, then its series in iOrder order,
  // each added to the list.
  std::unique_ptr<TS_Table_Type> Read_Table_Type(int32_t AID) {
    auto Table_Type = Read_Row<TS_Table_Type>(
        "SELECT ID_S_Table_Type, sName, iGrapher, sFilename_Settings, bMany_Objects_Handled, "
        "bSuperposed_Objects_Handled, bMean_Curve_Handled, iGraph_Type, iTag, sDescription FROM S_Table_Type "
        "WHERE ID_S_Table_Type = " + std::to_string(AID));
    auto Query = Create_Query();
    Query->Set_SQL(
        "SELECT ID_S_Series_Type, sName, iOrder, ID_S_Table_Type, bMultiple, bNumerical, ID_S_Unit "
        "FROM S_Series_Type WHERE ID_S_Table_Type = " + std::to_string(AID) + " ORDER BY iOrder");
    for (Query->Open(); !Query->Eof(); Query->Next()) Table_Type->Get_OL_Series_Type()->Add(new TS_Series_Type(*Query));
    return Table_Type;
  }
  // Inserting a series of that name fails in the database.
  void Refuse_Series_Named_Boom() {
    // The trigger differs by backend: MariaDB raises it with SIGNAL, SQLite with RAISE(ABORT).
    // Only inserts of the name 'boom' fail, which makes a nested write fail part of the way
    // through.
    if (On_MariaDB())
      Database->Open()->Execute(
          "CREATE TRIGGER TRG_Refuse BEFORE INSERT ON S_Series_Type FOR EACH ROW BEGIN IF NEW.sName = 'boom' THEN "
          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    else
      Execute(
          "CREATE TRIGGER TRG_Refuse BEFORE INSERT ON S_Series_Type WHEN NEW.sName = 'boom' BEGIN "
          "SELECT RAISE(ABORT, 'refused'); END");
  }
};

TEST_P(Table_Types, A_New_Table_Type_Gives_Keys_To_Its_Series_And_Excel_Without_File_Is_None) {
  TS_Table_Type Table_Type;
  Table_Type.sName = " Essais ";
  // Excel is chosen with no settings file. After Write the grapher reads gNone.
  Table_Type.Set_Grapher(gExcel);
  Table_Type.Set_Many_Objects_Handled(true);
  Table_Type.Set_Graph_Type(gtScattered_Plot);
  Table_Type.Set_Tag(tttBar);
  Table_Type.Set_Description("courbes");
  Add_Series(Table_Type, "x", 1)->Set_Numerical(true);
  Add_Series(Table_Type, "y", 2)->Set_ID_Unit(7);
  // A single Write inserts the table type, gives its key to each series and inserts the series.
  Table_Type.Write();

  ASSERT_GT(Table_Type.ID, 0);
  EXPECT_EQ(Table_Type.Get_Action(), dbaNone);
  EXPECT_EQ(Table_Type.Get_Grapher(), gNone);
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(Series(Table_Type, i)->ID, 0);
    EXPECT_EQ(Series(Table_Type, i)->Get_ID_Table_Type(), Table_Type.ID);
    EXPECT_EQ(Series(Table_Type, i)->Get_Action(), dbaNone);
  }
  // Series are written from the end of the list. With two series, the one at index 1 is inserted
  // first and takes the smaller key.
  EXPECT_GT(Series(Table_Type, 0)->ID, Series(Table_Type, 1)->ID) << "written from the last";
  // Series "x" never had a unit set, so its unit is stored as NULL. Series "y" keeps 7.
  EXPECT_EQ(Count("S_Series_Type", "ID_S_Unit IS NULL"), 1);

  auto Read = Read_Table_Type(Table_Type.ID);
  EXPECT_EQ(Read->sName, " Essais ");  // the name is read as stored
  EXPECT_EQ(Read->Get_Grapher(), gNone);
  EXPECT_TRUE(Read->Get_Many_Objects_Handled());
  EXPECT_FALSE(Read->Get_Superposed_Objects_Handled());
  EXPECT_EQ(Read->Get_Graph_Type(), gtScattered_Plot);
  EXPECT_EQ(Read->Get_Tag(), tttBar);
  EXPECT_EQ(Read->Get_Description(), "courbes");
  EXPECT_EQ(Read->Get_Path_File_Settings(), "");
  ASSERT_EQ(Read->Get_OL_Series_Type()->Count(), 2);
  EXPECT_TRUE(Series(*Read, 0)->Get_Numerical());
  EXPECT_EQ(Series(*Read, 1)->Get_ID_Unit(), 7);
  EXPECT_EQ(Series(*Read, 1)->Get_Order(), 2);
}

TEST_P(Table_Types, Series_Marked_For_Deletion_Leave_The_List_And_Their_Values_Go_First) {
  std::vector<int32_t> Values_Deleted;
  // The hook records each deleted series ID and checks that its row still exists when the hook is
  // called. This shows the values are removed before the series row.
  Structure_Upward_Calls().Delete_Series_Values = [&](int32_t AID) {
    Values_Deleted.push_back(AID);
    EXPECT_EQ(Count("S_Series_Type", "ID_S_Series_Type = " + std::to_string(AID)), 1) << "before the row";
  };
  TS_Table_Type Table_Type;
  Table_Type.sName = "T";
  for (int i = 1; i <= 3; ++i) Add_Series(Table_Type, "s" + std::to_string(i), i);
  Table_Type.Write();
  auto Loaded = Read_Table_Type(Table_Type.ID);
  TS_Series_Type* pMiddle = Series(*Loaded, 1);
  const int32_t iMiddle = pMiddle->ID;
  // Marking one series for deletion moves the owning table type to dbaModif.
  pMiddle->Set_Action(dbaDel);
  EXPECT_EQ(Loaded->Get_Action(), dbaModif) << "a series is pending";
  Add_Series(*Loaded, "s4", 4);
  Loaded->Write();

  // After the write, the list is s1, s3 and the new s4 with its key. The series marked for
  // deletion has left the list.
  ASSERT_EQ(Loaded->Get_OL_Series_Type()->Count(), 3);
  EXPECT_EQ(Series(*Loaded, 1)->sName, "s3");
  EXPECT_GT(Series(*Loaded, 2)->ID, 0);
  EXPECT_EQ(Loaded->Get_Action(), dbaNone);
  EXPECT_EQ(Values_Deleted, std::vector<int32_t>{iMiddle});
  EXPECT_EQ(Count("S_Series_Type"), 3);
  EXPECT_EQ(Count("S_Series_Type", "ID_S_Series_Type = " + std::to_string(iMiddle)), 0);
}

TEST_P(Table_Types, A_Write_That_Fails_Half_Way_Leaves_Memory_And_Database_As_Before) {
  Refuse_Series_Named_Boom();
  TS_Table_Type Table_Type;
  Table_Type.sName = "T";
  Table_Type.Set_Grapher(gExcel);
  Add_Series(Table_Type, "a", 1);
  Add_Series(Table_Type, "boom", 2);
  Add_Series(Table_Type, "c", 3);  // written first, then undone
  // The whole write is undone. No transaction is left open, keys and table links go back to 0,
  // actions return to dbaAdd, and the grapher stays gExcel instead of dropping to gNone.
  EXPECT_ANY_THROW(Table_Type.Write());
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  EXPECT_EQ(Table_Type.ID, 0);
  EXPECT_EQ(Table_Type.Get_Action(), dbaAdd);
  EXPECT_EQ(Table_Type.Get_Grapher(), gExcel);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Series(Table_Type, i)->ID, 0);
    EXPECT_EQ(Series(Table_Type, i)->Get_ID_Table_Type(), 0);
    EXPECT_EQ(Series(Table_Type, i)->Get_Action(), dbaAdd);
  }
  EXPECT_EQ(Count("S_Table_Type"), 0);
  EXPECT_EQ(Count("S_Series_Type"), 0);

  // Corrected, the same objects write whole.
  Series(Table_Type, 1)->sName = "b";
  // The same objects, reset by the failure, now write completely with all three series.
  Table_Type.Write();
  EXPECT_GT(Table_Type.ID, 0);
  EXPECT_EQ(Count("S_Series_Type", "ID_S_Table_Type = " + std::to_string(Table_Type.ID)), 3);

  // A modification failing keeps the series marked for deletion, in the list and in the database.
  // The failing series is written last, after the deletion.
  auto Loaded = Read_Table_Type(Table_Type.ID);
  Series(*Loaded, 0)->Set_Action(dbaDel);
  auto* pBoom = new TS_Series_Type();
  pBoom->sName = "boom";
  // Inserting at index 0 shifts the series marked for deletion to index 1.
  Loaded->Get_OL_Series_Type()->Insert(0, pBoom);
  Loaded->sName = "renamed";
  Loaded->Set_Action(dbaModif);
  // After the failure, the list still has 4 entries, the deletion mark and dbaModif are kept, and
  // the database still holds 3 series and the old name 'T'.
  EXPECT_ANY_THROW(Loaded->Write());
  EXPECT_EQ(Loaded->Get_OL_Series_Type()->Count(), 4);
  EXPECT_EQ(Series(*Loaded, 1)->Get_Action(), dbaDel);
  EXPECT_EQ(Loaded->iAction, dbaModif);
  EXPECT_EQ(Count("S_Series_Type"), 3);
  EXPECT_EQ(Count("S_Table_Type", "sName = 'T'"), 1);
}

TEST_P(Table_Types, The_Settings_File_Is_Copied_Once_And_Kept_Whole_When_Already_In_Place) {
  // The trailing bytes make the comparison byte for byte, not only on the text.
  const std::string sBytes = "settings workbook\x01\x02";
  const fs::path Source = Write_File(sRoot / "elsewhere" / "Graph.xls", sBytes);
  TS_Table_Type Table_Type;
  Table_Type.sName = "T";
  Table_Type.Set_Grapher(gExcel);
  // Setting the path also sets the file name to the last component, "Graph.xls".
  Table_Type.Set_Path_File_Settings(Source.string());
  EXPECT_EQ(Table_Type.Get_Filename_Settings(), "Graph.xls");
  // Write copies the file from elsewhere into cr/Graphs and points the path there. Since a file
  // now exists, Excel is kept as the grapher.
  Table_Type.Write();
  EXPECT_EQ(Table_Type.Get_Grapher(), gExcel);
  EXPECT_EQ(fs::path(Table_Type.Get_Path_File_Settings()), Graphs() / "Graph.xls");
  EXPECT_EQ(Bytes_Of(Graphs() / "Graph.xls"), sBytes);

  // Loaded, its file is the customer's copy; saving it again keeps the bytes.
  auto Loaded = Read_Table_Type(Table_Type.ID);
  EXPECT_EQ(fs::path(Loaded->Get_Path_File_Settings()), Graphs() / "Graph.xls");
  // The file is already in place, so writing again leaves its bytes unchanged.
  Loaded->Set_Action(dbaModif);
  Loaded->Write();
  EXPECT_EQ(Bytes_Of(Graphs() / "Graph.xls"), sBytes);

  // A file whose name differs in case (made on Windows) is the one used, not copied beside itself.
  fs::rename(Graphs() / "Graph.xls", Graphs() / "graph.XLS");
  auto Other_Case = Read_Table_Type(Table_Type.ID);
  Other_Case->Set_Action(dbaModif);
  Other_Case->Write();
  EXPECT_EQ(fs::path(Other_Case->Get_Path_File_Settings()), Graphs() / "graph.XLS");
  EXPECT_EQ(Bytes_Of(Graphs() / "graph.XLS"), sBytes);
  // Counting the directory entries shows a single file, so no copy was made beside the renamed
  // one.
  EXPECT_EQ(std::distance(fs::directory_iterator(Graphs()), fs::directory_iterator()), 1);
}

TEST_P(Table_Types, Deleting_A_Table_Type_Deletes_Its_Series_Only) {
  std::vector<int32_t> Values_Deleted;
  Structure_Upward_Calls().Delete_Series_Values = [&](int32_t AID) { Values_Deleted.push_back(AID); };
  TS_Table_Type Kept, Deleted;
  Kept.sName = "kept";
  Add_Series(Kept, "k", 1);
  Kept.Write();
  Deleted.sName = "deleted";
  Add_Series(Deleted, "d1", 1);
  Add_Series(Deleted, "d2", 2);
  Deleted.Write();

  // Deleting "deleted" removes its row and both of its series, and the hook is called for each of
  // them. The series of "kept" stays.
  Deleted.Set_Action(dbaDel);
  Deleted.Write();
  EXPECT_EQ(Deleted.Get_Action(), dbaDel);
  EXPECT_EQ(Count("S_Table_Type"), 1);
  EXPECT_EQ(Count("S_Series_Type"), 1);
  EXPECT_EQ(Count("S_Series_Type", "ID_S_Table_Type = " + std::to_string(Kept.ID)), 1);
  EXPECT_EQ(Values_Deleted.size(), 2u);
}

LUMDEN_ON_BOTH_BACKENDS(Table_Types);

// Fixture with the layers loaded and the folders made, without a database. Units are unloaded
// before the folders are removed.
class Table_Types_In_Memory : public ::testing::Test, public With_Folders {
 protected:
  void SetUp() override {
    Load_Layers_Up_To<tlStructure>({.bXML_Tags = true});
    Make_Folders();
  }
  void TearDown() override {
    Unload_As_The_Library();
    Remove_Folders();
  }
};

TEST_F(Table_Types_In_Memory, XML_Carries_Settings_File_And_Series_With_Their_Order) {
  const fs::path Source = Write_File(Graphs() / "G.xls", "bytes");
  TS_Table_Type Table_Type;
  Table_Type.sName = "T";
  Table_Type.Set_Grapher(gGNUPlot);
  Table_Type.Set_Superposed_Objects_Handled(true);
  Table_Type.Set_Mean_Curve_Handled(true);
  Table_Type.Set_Graph_Type(gtBars);
  Table_Type.Set_Tag(tttPie);
  Table_Type.Set_Description("d");
  Table_Type.Set_Path_File_Settings(Source.string());
  auto* pSeries = Add_Series(Table_Type, "x", 5);
  pSeries->Set_Multiple(true);
  pSeries->Set_Numerical(true);
  pSeries->Set_ID_Unit(3);
  // No database write happens here, so the XML carries this link value as set.
  pSeries->Set_ID_Table_Type(9);
  Add_Series(Table_Type, "y", 6);

  // ToXML copies the settings file into a "Types de Tableaux" folder under this export folder. The
  // read path points at that copy for both the relative and the absolute form.
  const std::string sFiles = (sRoot / "export").string() + "/";
  for (bool bRelative : {true, false}) {
    const std::string sXML = Table_Type.ToXML(xmlvComplete, sFiles, bRelative, "");
    EXPECT_EQ(Bytes_Of(fs::path(sFiles) / "Types de Tableaux" / "G.xls"), "bytes");
    std::unique_ptr<TObject> Object(Create_Object_From_XML(sXML, sFiles));
    auto* pRead = dynamic_cast<TS_Table_Type*>(Object.get());
    ASSERT_NE(pRead, nullptr) << sXML;
    EXPECT_EQ(pRead->sName, "T");
    EXPECT_EQ(pRead->Get_Grapher(), gGNUPlot);
    EXPECT_FALSE(pRead->Get_Many_Objects_Handled());
    EXPECT_TRUE(pRead->Get_Superposed_Objects_Handled());
    EXPECT_TRUE(pRead->Get_Mean_Curve_Handled());
    EXPECT_EQ(pRead->Get_Graph_Type(), gtBars);
    EXPECT_EQ(pRead->Get_Tag(), tttPie);
    EXPECT_EQ(pRead->Get_Description(), "d");
    EXPECT_EQ(pRead->Get_Filename_Settings(), "G.xls");
    EXPECT_EQ(fs::path(pRead->Get_Path_File_Settings()), fs::path(sFiles) / "Types de Tableaux" / "G.xls");
    ASSERT_EQ(pRead->Get_OL_Series_Type()->Count(), 2);
    TS_Series_Type* pX = Series(*pRead, 0);
    EXPECT_EQ(pX->sName, "x");
    EXPECT_EQ(pX->Get_Order(), 5);
    EXPECT_TRUE(pX->Get_Multiple());
    EXPECT_TRUE(pX->Get_Numerical());
    EXPECT_EQ(pX->Get_ID_Unit(), 3);
    EXPECT_EQ(pX->Get_ID_Table_Type(), 9);
    EXPECT_EQ(Series(*pRead, 1)->Get_Order(), 6);
  }
  // Only values: the name and the series.
  std::unique_ptr<TObject> Values(Create_Object_From_XML(Table_Type.ToXML(xmlvOnlyValues, sFiles, true, ""), sFiles));
  auto* pValues = dynamic_cast<TS_Table_Type*>(Values.get());
  ASSERT_NE(pValues, nullptr);
  // The values-only form carries no grapher and no settings file, so those read back empty, while
  // both series remain.
  EXPECT_EQ(pValues->Get_Grapher(), gNone);
  EXPECT_EQ(pValues->Get_Filename_Settings(), "");
  EXPECT_EQ(pValues->Get_OL_Series_Type()->Count(), 2);
}

TEST_F(Table_Types_In_Memory, A_Foreign_Child_Is_Refused_And_A_Copy_Owns_Copies) {
  // The child element carries TD -6, the type code that the units tests show for a unit. The
  // factory refuses it under this parent with code 1537.
  EXPECT_EQ(Error_Code_Of([] {
              std::unique_ptr<TObject>(Create_Object_From_XML("<TT sName=\"T\"><ST TD=\"-6\" sName=\"u\"/></TT>", ""));
            }),
            1537);
  TS_Table_Type Table_Type;
  Add_Series(Table_Type, "x", 1);
  // The copy holds its own series objects: the pointers differ while the names match.
  std::unique_ptr<TID_Object> Copy(Table_Type.Copy());
  auto* pCopy = dynamic_cast<TS_Table_Type*>(Copy.get());
  ASSERT_NE(pCopy, nullptr);
  ASSERT_EQ(pCopy->Get_OL_Series_Type()->Count(), 1);
  EXPECT_NE(Series(*pCopy, 0), Series(Table_Type, 0));
  EXPECT_EQ(Series(*pCopy, 0)->sName, "x");
}

TEST_F(Table_Types_In_Memory, The_Complete_Name_Of_A_Series_Shows_Its_Unit_Of_The_Cache) {
  TObjectList Units(true);
  auto* pUnit = new TS_Unit();
  pUnit->ID = 4;
  pUnit->sName = "mm";
  Units.Add(pUnit);
  TS_Series_Type Series_Type;
  Series_Type.sName = "Length";
  Series_Type.Set_ID_Unit(4);
  EXPECT_EQ(Series_Type.Get_Name_Complete(), "Length");  // no cache loaded
  // Once Units is set as the unit cache, the complete name appends the unit found by ID 4 in
  // brackets.
  Structure_State().rOL_Unit = &Units;
  EXPECT_EQ(Series_Type.Get_Name_Complete(), "Length [mm]");
  // With unit ID 0 no unit is found, so the plain name is shown.
  Series_Type.Set_ID_Unit(0);
  EXPECT_EQ(Series_Type.Get_Name_Complete(), "Length");
}
}  // namespace
