// Exportations: written with what they own, reloaded with the structure,
// named, offered with the built-in ones, and exchanged as XML.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "exportations_fixture.h"
#include "foundation/database/nested_transactions.h"
#include "lumden/paths.h"
#include "lumden/structure_cache.h"
#include "platform/text/date_time.h"
#include "support/temp_folder.h"

namespace {
using namespace exportations_fixture;
using object_fixture::S;

// Collects the ID_Attribute of each level in OL_Level, in list order, so a set's attributes can be
// compared as one vector. Each item is cast to TS_Attribute_Set_Level without a check, so the list
// must hold only levels.
std::vector<int32_t> Level_Attributes(TS_Attribute_Set* ASet) {
  std::vector<int32_t> IDs;
  for (TObject* p : *ASet->OL_Level) IDs.push_back(static_cast<TS_Attribute_Set_Level*>(p)->ID_Attribute);
  return IDs;
}

// TEST_P tests need an instantiation, and LUMDEN_ON_BOTH_BACKENDS at the end of the namespace
// provides it.
class Exportations : public Exportations_On_Database {};

// Nearly every stored field is given a value that differs from the defaults checked in the last
// test. The reload can then show that each one came back from the database. The column separator
// alone is left at its default tab.
TEST_P(Exportations, WrittenReloadedWithTheStructureAndChangedAndDeleted) {
  auto E = New_Exportation("Fiches");
  E->iType = extText;
  E->bZip = false;
  E->sDir = "/srv/out";
  E->sBase_Filename = "Machines";
  E->bSave_Log = false;
  E->bVisible = false;
  E->bModifiable = false;
  E->bInclude_Header = true;
  E->iXML_Verbosity = xmlvPartial;
  E->bInclude_Sources = true;
  E->iOPT = optLog;
  E->bInclude_Date = false;
  E->ID_Log = 0;
  E->sSeparator_Data = "#";
  E->bOpen = true;
  E->bDefault = true;
  E->ID_Action_Last_Treated = 12;
  // Write adds the row together with its attribute set and requirement list. Afterwards the action
  // is dbaNone, so a second Write would not add it again.
  E->Write();
  ASSERT_GT(E->ID, 0);
  EXPECT_EQ(E->Get_Action(), dbaNone);
  // An ID_Log of 0 is stored as NULL, and the tab separator is stored as the text 'TAB'.
  EXPECT_EQ(Count("E_Exportation", "sSeparator_Column = 'TAB' AND ID_MD_Log IS NULL"), 1);
  EXPECT_EQ(Count("S_Attribute_Set", "ID_E_Exportation = " + S(E->ID) + " AND iType = 5"), 1);
  EXPECT_EQ(Count("MCS_Requirement_List", "ID_E_Exportation = " + S(E->ID)), 1);
  EXPECT_EQ(Count("S_Task"), 0) << "a disabled task is not written";

  // The remaining checks read the cached object from the reloaded structure, not E, so every value
  // has made a round trip through the table.
  Load_Structure();
  TE_Exportation* p = Cached(E->ID);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->sName, "Fiches");
  EXPECT_EQ(p->ID_OT, iOT_Machine);
  EXPECT_EQ(p->iType, extText);
  EXPECT_FALSE(p->bZip);
  EXPECT_EQ(p->sDir, "/srv/out");
  EXPECT_EQ(p->sBase_Filename, "Machines");
  EXPECT_FALSE(p->bSave_Log);
  EXPECT_FALSE(p->bVisible);
  EXPECT_FALSE(p->bModifiable);
  EXPECT_TRUE(p->bInclude_Header);
  EXPECT_EQ(p->iXML_Verbosity, xmlvPartial);
  EXPECT_TRUE(p->bInclude_Sources);
  EXPECT_EQ(p->iOPT, optLog);
  EXPECT_FALSE(p->bInclude_Date);
  EXPECT_EQ(p->sSeparator_Column, "\t");
  EXPECT_EQ(p->sSeparator_Data, "#");
  EXPECT_TRUE(p->bOpen);
  EXPECT_TRUE(p->bDefault);
  EXPECT_EQ(p->ID_Action_Last_Treated, 12);
  EXPECT_EQ(p->Get_Attribute_Set()->Get_ID_Exportation(), E->ID);
  EXPECT_EQ(Level_Attributes(p->Get_Attribute_Set()), (std::vector<int32_t>{iMass, iLabel}));
  EXPECT_EQ(p->Get_RL()->Get_ID_Exportation(), E->ID);
  // "Texte" is the name Get_Exportation_Type_Name gives extText, as the last test shows.
  EXPECT_EQ(p->Get_Name_Complete(), "[Texte][REF] Fiches");

  p->sSeparator_Column = ";";
  p->sName = "Fiches bis";
  // The cached object is marked as modified before Write so that its row is updated; the reload
  // then shows both edited fields.
  p->Set_Action(dbaModif);
  p->Write();
  Load_Structure();
  ASSERT_NE(Cached(E->ID), nullptr);
  EXPECT_EQ(Cached(E->ID)->sSeparator_Column, ";");
  EXPECT_EQ(Cached(E->ID)->sName, "Fiches bis");

  // Deleting through the cached object also removes the attribute set and requirement list tied to
  // its ID, as the following counts show.
  Cached(E->ID)->Set_Action(dbaDel);
  Cached(E->ID)->Write();
  EXPECT_EQ(Count("E_Exportation"), 0);
  EXPECT_EQ(Count("S_Attribute_Set", "ID_E_Exportation IS NOT NULL"), 0);
  EXPECT_EQ(Count("MCS_Requirement_List", "ID_E_Exportation IS NOT NULL"), 0);
}

// An empty separator, written directly to the table and not through Write, still loads as a tab,
// just like the stored 'TAB' text.
TEST_P(Exportations, AnEmptyStoredSeparatorReadsAsATab) {
  auto E = New_Exportation("Vide");
  E->Write();
  Execute("UPDATE E_Exportation SET sSeparator_Column = ''");
  Load_Structure();
  ASSERT_NE(Cached(E->ID), nullptr);
  EXPECT_EQ(Cached(E->ID)->sSeparator_Column, "\t");
}

TEST_P(Exportations, AnEnabledTaskIsNamedDescribedAndWrittenWithTheExportation) {
  auto E = New_Exportation("Nuit");
  // Enabling the task fills in its description from sName at once, before anything is written.
  E->Set_Task_Enabled(true);
  EXPECT_EQ(E->Get_Task()->sDescription,
            "Tâche planifiée permettant d'exécuter l'Export paramétré \"Nuit\".");
  E->Write();
  // The task row carries the exportation's ID and a name built from sName. The doubled quote is
  // the SQL escape for the apostrophe.
  EXPECT_EQ(Count("S_Task", "iType = 2 AND ID_E_Exportation = " + S(E->ID) +
                                " AND sName = 'Exécution de l''Export paramétré \"Nuit\"'"),
            1);
  Load_Structure();
  TE_Exportation* p = Cached(E->ID);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->Get_Task_Enabled());
  EXPECT_GT(p->Get_Task()->ID, 0);

  // Disabling the task and marking it for deletion makes Write remove its row. The task object is
  // then reset to an unsaved one, with ID 0 and action dbaAdd, so it can be enabled again.
  p->Set_Task_Enabled(false);
  p->Get_Task()->Set_Action(dbaDel);
  p->Write();
  EXPECT_EQ(Count("S_Task"), 0);
  EXPECT_EQ(p->Get_Task()->ID, 0);
  EXPECT_EQ(p->Get_Task()->iAction, dbaAdd);
}

// Write runs inside an outer transaction that is rolled back. The in-memory objects must return to
// their unsaved state too: every ID Write assigned goes back to 0, and the exportation's action
// stays dbaAdd.
TEST_P(Exportations, AFailedWriteLeavesNoRowAndTheObjectsAsBefore) {
  auto E = New_Exportation("Échec");
  E->Set_Task_Enabled(true);
  DB_BeginTrans();
  E->Write();
  DB_RollbackTrans();
  EXPECT_EQ(Count("E_Exportation"), 0);
  EXPECT_EQ(Count("S_Task"), 0);
  EXPECT_EQ(E->ID, 0);
  EXPECT_EQ(E->iAction, dbaAdd);
  EXPECT_EQ(E->Get_Task()->ID, 0);
  EXPECT_EQ(E->Get_Attribute_Set()->ID, 0);
}

TEST_P(Exportations, DeletingTheObjectTypeDeletesItsExportationsAndWhatTheyOwn) {
  auto E = New_Exportation("Cascade");
  E->Set_Task_Enabled(true);
  E->Write();
  // Other belongs to another object type and has no levels. It must survive the cascade, and the
  // level count of 0 below shows that only E's levels were removed.
  auto Other = New_Exportation("Reste");
  Other->Set_ID_OT(iOT_Note);
  Other->Get_Attribute_Set()->OL_Level->Clear();
  Other->Write();
  Structure_Upward_Calls().Delete_Exportations(iTD_Object_Type, iOT_Machine);
  EXPECT_EQ(Count("E_Exportation"), 1);
  EXPECT_EQ(Count("E_Exportation", "sName = 'Reste'"), 1);
  EXPECT_EQ(Count("S_Task"), 0);
  EXPECT_EQ(Count("S_Attribute_Set_Level"), 0);
  EXPECT_EQ(Count("S_Attribute_Set", "ID_E_Exportation = " + S(E->ID)), 0);
  EXPECT_EQ(Count("MCS_Requirement_List", "ID_E_Exportation = " + S(E->ID)), 0);
  // Called for an attribute instead of an object type, Delete_Exportations throws
  // EDelete_Function.
  EXPECT_THROW(Delete_Exportations(iTD_Attribute, 1), EDelete_Function);
}

TEST_P(Exportations, AddingAttributes) {
  auto E = New_Exportation("Attributs");
  // Mass is already in the set, so adding it again leaves one level per attribute.
  E->Add_To_Attributes(iMass);
  EXPECT_EQ(Level_Attributes(E->Get_Attribute_Set()), (std::vector<int32_t>{iMass, iLabel})) << "one level each";
  try {
    // Note_Text belongs to another object type, so it is refused with EAttribute_Of_Wrong_OT. The
    // error's message names the exportation's object type, here Machine.
    E->Add_To_Attributes(iNote_Text);
    FAIL() << "another type's attribute was taken";
  } catch (const EAttribute_Of_Wrong_OT& Error) {
    EXPECT_EQ(Error.iError_Code, 3334);
    EXPECT_NE(std::string(Error.what()).find("(\"Machine\")"), std::string::npos) << Error.what();
  }
  // A set whose Label level has a Plan child: Mass and Label are reused, Plan goes under Label.
  TS_Attribute_Set Set;
  // The source levels are linked through the source's own IDs: Plan's ID_Parent is 500. The merge
  // must attach Plan to the exportation's Label level, whatever that level's ID is.
  auto* pLabel = new TS_Attribute_Set_Level();
  pLabel->ID = 500;
  pLabel->ID_Attribute = iLabel;
  auto* pPlan = new TS_Attribute_Set_Level();
  pPlan->ID = 501;
  pPlan->ID_Parent = 500;
  pPlan->ID_Attribute = iPlan;
  Set.OL_Level->Add(pLabel);
  Set.OL_Level->Add(pPlan);
  // Label matches the existing top-level Label, so only Plan is added, and the count goes from 2
  // to 3.
  E->Add_To_Attributes(&Set);
  TObjectList* pLevels = E->Get_Attribute_Set()->OL_Level.get();
  ASSERT_EQ(pLevels->Count(), 3);
  // The lookup is by attribute and parent ID. Label is searched at the top level with parent 0,
  // then Plan with the exportation's own Label ID as its parent.
  auto* pOwn_Label = Get_Attribute_Set_Level_From_Attribute(pLevels, iLabel, 0);
  ASSERT_NE(pOwn_Label, nullptr);
  EXPECT_NE(Get_Attribute_Set_Level_From_Attribute(pLevels, iPlan, pOwn_Label->ID), nullptr);
  E->Add_To_Attributes(&Set);
  EXPECT_EQ(pLevels->Count(), 3) << "a second merge adds nothing";
}

TEST_P(Exportations, TheBuiltInExportationsFollowTheStoredOnesDefaultsFirst) {
  // Create_OL_Exportation returns a new list that the caller frees. It holds the type's stored
  // exportations followed by the built-in ones; with nothing stored there are six.
  std::unique_ptr<TObjectList> Offered(Create_OL_Exportation(iOT_Machine));
  ASSERT_EQ(Offered->Count(), 6);
  struct TRow {
    int32_t iTag;
    TExportation_Type iType;
    const char* sName;
    std::vector<int32_t> Attributes;
  };
  // The built-ins come in this order: Excel, XML, XML business view, Text, Word, then Files. Files
  // has only Plan and is the only one with zip on.
  const std::vector<TRow> Rows = {{1, extExcel, "Export standard", {iMass, iLabel, iPlan}},
                                  {3, extXML, "Export standard", {iMass, iLabel, iPlan}},
                                  {3, extXML, "Export standard métier", {iMass, iLabel, iPlan}},
                                  {4, extText, "Export standard", {iMass, iLabel, iPlan}},
                                  {2, extWord, "Export standard", {iMass, iLabel, iPlan}},
                                  {5, extFile, "Export standard", {iPlan}}};
  for (size_t i = 0; i < Rows.size(); ++i) {
    auto* p = static_cast<TE_Exportation*>(Offered->Items(static_cast<int>(i)));
    SCOPED_TRACE(i);
    EXPECT_EQ(p->iTag, Rows[i].iTag);
    EXPECT_EQ(p->iType, Rows[i].iType);
    EXPECT_EQ(p->sName, Rows[i].sName);
    EXPECT_TRUE(p->bInclude_Header);
    EXPECT_EQ(p->bZip, i == 5);
    EXPECT_EQ(p->ID_OT, iOT_Machine);
    EXPECT_EQ(Level_Attributes(p->Get_Attribute_Set()), Rows[i].Attributes);
    // The first level of each built-in set has the ID -1.
    EXPECT_EQ(static_cast<TID_Object*>(p->Get_Attribute_Set()->OL_Level->Items(0))->ID, -1);
  }
  auto* pExcel = static_cast<TE_Exportation*>(Offered->Items(0));
  EXPECT_EQ(pExcel->sDir, "");
  EXPECT_EQ(pExcel->sPath_File_Config, Get_Path_File_Exportation_XLS());
  EXPECT_EQ(static_cast<TE_Exportation*>(Offered->Items(2))->iXML_Verbosity, xmlvBusiness_View);

  auto A = New_Exportation("A");
  A->bDefault = true;
  A->Write();
  auto B = New_Exportation("B");
  B->Write();
  auto C = New_Exportation("C");
  C->bDefault = true;
  C->Write();
  // The reload puts A, B and C into the cache, and the offered list is rebuilt from it: 3 stored
  // plus 6 built-in gives 9.
  Load_Structure();
  Offered.reset(Create_OL_Exportation(iOT_Machine));
  ASSERT_EQ(Offered->Count(), 9);
  std::vector<std::string> Names;
  for (int i = 0; i < 3; ++i) Names.push_back(static_cast<TE_Exportation*>(Offered->Items(i))->sName);
  // The two defaults, C and A, come before the non-default B.
  EXPECT_EQ(Names, (std::vector<std::string>{"C", "A", "B"}));
  // The list holds copies, so freeing it through unique_ptr leaves the cached objects alone.
  EXPECT_NE(Offered->Items(0), Cached(C->ID)) << "copies, not the cached ones";
}

TEST_P(Exportations, TheXMLElementCarriesTheListOnlyForARequirementListAndTheTaskOnlyWhenEnabled) {
  auto E = New_Exportation("Échange");
  E->sSeparator_Column = ";";
  // With the default iOPT and the task disabled, the element holds the attribute set but neither
  // the RL nor the Tsk child.
  std::string sXML = E->ToXML(xmlvComplete, "", false, "");
  EXPECT_EQ(sXML.rfind("<Export", 0), 0u) << sXML;
  EXPECT_EQ(sXML.find("<RL"), std::string::npos) << sXML;
  EXPECT_EQ(sXML.find("<Tsk"), std::string::npos) << sXML;
  EXPECT_NE(sXML.find("<AS"), std::string::npos) << sXML;
  // optMCS puts the requirement list into the XML, and the enabled task adds its own child.
  E->iOPT = optMCS;
  E->Set_Task_Enabled(true);
  const TDB_Action iRL_Action = E->Get_RL()->iAction;
  sXML = E->ToXML(xmlvComplete, "", false, "");
  EXPECT_EQ(E->Get_RL()->iAction, iRL_Action) << "writing leaves the list as it was";
  // Reading the XML back gives a new object that the caller owns. Its fields, including the task
  // flag and the levels, must match what was written.
  std::unique_ptr<TObject> pObject(Create_Object_From_XML(sXML, ""));
  auto* pRead = dynamic_cast<TE_Exportation*>(pObject.get());
  ASSERT_NE(pRead, nullptr) << sXML;
  EXPECT_EQ(pRead->sName, "Échange");
  EXPECT_EQ(pRead->ID_OT, iOT_Machine);
  EXPECT_EQ(pRead->iOPT, optMCS);
  EXPECT_EQ(pRead->sSeparator_Column, ";");
  EXPECT_TRUE(pRead->Get_Task_Enabled());
  EXPECT_EQ(Level_Attributes(pRead->Get_Attribute_Set()), (std::vector<int32_t>{iMass, iLabel}));

  // A configuration file named outside the files folder is refused.
  TTemp_Folder Files;
  // The second argument is the files folder that sPath_File_Config is checked against; here it is
  // an empty temporary folder.
  EXPECT_ANY_THROW(std::unique_ptr<TObject>(
      Create_Object_From_XML("<Export ID=\"1\" sPath_File_Config=\"/etc/passwd\"/>", Files.Path())));
}

LUMDEN_ON_BOTH_BACKENDS(Exportations);

// The names of a run's files, by date, folder, archive and type.
class Exportation_Naming : public ::testing::Test {
 protected:
  // A fixed clock makes the date prefix of file names predictable. TearDown passes nullptr so
  // later tests use the normal clock.
  static TDateTime Fixed_Now() { return EncodeDateTime(2011, 12, 16, 9, 30, 5, 0); }
  void SetUp() override { Set_Now_Function(Fixed_Now); }
  void TearDown() override { Set_Now_Function(nullptr); }
};

TEST_F(Exportation_Naming, TheStemTheFolderAndTheExtension) {
  struct TCase {
    bool bDate;
    std::string sDir;
    bool bZip, bZip_Extension;
    TExportation_Type iType;
    std::string sExpected;
  };
  // Each case sets the date flag, folder, zip flag and type. With bZip set and the zip extension
  // asked for, the name ends in .7z; otherwise the type's own extension is kept. A folder gets a
  // separator only if it has none, so "/out" and "/out/" both give "/out/Export". For example,
  // date, "/out", zip and extension give "/out/" + date prefix + "Export.7z". Files and ActiveX
  // Excel produce no path.
  const std::vector<TCase> Cases = {
      {false, "", false, true, extExcel, "Export.xls"},
      {false, "", true, true, extExcel, "Export.7z"},
      {false, "", true, false, extExcel, "Export.xls"},
      {true, "", false, false, extWord, "2011-12-16_09-30-05_Export.doc"},
      {false, "/out", false, false, extText, "/out/Export.csv"},
      {false, "/out/", false, false, extXML, "/out/Export.xml"},
      {false, "[TEMP]\\", false, false, extXML, "[TEMP]\\Export.xml"},
      {true, "/out", true, true, extXML, "/out/2011-12-16_09-30-05_Export.7z"},
      {false, "", false, false, extFile, ""},
      {false, "", false, false, extActiveX_Excel, ""},
  };
  for (const TCase& C : Cases) {
    TE_Exportation E;
    E.bInclude_Date = C.bDate;
    E.sDir = C.sDir;
    E.bZip = C.bZip;
    E.iType = C.iType;
    EXPECT_EQ(E.Get_Path_File_Exported(C.bZip_Extension), C.sExpected) << C.sDir << " " << int(C.iType);
  }
  TE_Exportation E;
  E.bInclude_Date = false;
  E.sDir = "";
  // The log path uses the same stem with .log, and turning bSave_Log off makes it empty.
  EXPECT_EQ(E.Get_Path_File_Log(), "Export.log");
  E.bSave_Log = false;
  EXPECT_EQ(E.Get_Path_File_Log(), "");
}

TEST_F(Exportation_Naming, DefaultsTypeNamesAndTheDefaultWorkbooksName) {
  TE_Exportation E;
  EXPECT_EQ(E.iType, extXML);
  EXPECT_EQ(E.sDir, "[TEMP]\\");
  EXPECT_EQ(E.sSeparator_Column, "\t");
  EXPECT_EQ(E.sSeparator_Data, "|");
  EXPECT_EQ(E.Get_RL()->iRequirement_List_Type, rltExportation);
  EXPECT_EQ(E.Get_Attribute_Set()->iType, astExportation);
  EXPECT_EQ(E.Get_Task()->iType, ttExportation);
  // Create_Exportation_For_Table returns a caller-owned text exportation with ';' separators and
  // with display, object name, header and zip all off.
  std::unique_ptr<TE_Exportation> Table(Create_Exportation_For_Table());
  EXPECT_EQ(Table->iType, extText);
  EXPECT_EQ(Table->sSeparator_Column, ";");
  EXPECT_FALSE(Table->bVisible || Table->bInclude_Object_Name || Table->bInclude_Header || Table->bZip);
  const std::vector<std::string> Names = {"Word", "Excel", "Texte", "XML", "Fichiers", ""};
  // Names are indexed by the enum values 0 to 5, and the sixth value has an empty name.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Get_Exportation_Type_Name(static_cast<TExportation_Type>(i)), Names[i]);
  // A configuration file named Exportation.XLS is reported as Exportation_1.XLS, while the full
  // path is kept unchanged. Any other file name, such as Mine.xls, is reported as it is.
  E.Set_Path_File_Config("/x/Exportation.XLS");
  EXPECT_EQ(E.Get_Filename_Config(), "Exportation_1.XLS");
  EXPECT_EQ(E.Get_Path_File_Config(), "/x/Exportation.XLS");
  E.Set_Path_File_Config("/x/Mine.xls");
  EXPECT_EQ(E.Get_Filename_Config(), "Mine.xls");
}
}  // namespace
