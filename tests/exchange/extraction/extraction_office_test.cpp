// Report runs through the office suite (the built plug-in and a headless
// suite): the Excel quick mode builds the report with the resources'
// "Quick_Extract.xls" from templates the tests write; what rules the quick
// mode out goes to the cell-by-cell writer (a missing selection is decided
// before the suite: extraction_run_test.cpp). Each run starts the suite: few
// cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "data/library_fixture.h"
#include "extraction_run_fixture.h"
#include "foundation/office/office_automation.h"
#include "foundation/office/office_library.h"
#include "lumden/coded_error.h"
#include "lumden/data_files.h"
#include "lumden/library_documents.h"
#include "lumden/object_lists.h"
#include "foundation/startup/session_state.h"
#include "support/built_paths.h"
#include "support/environment.h"
#include "support/flat_odf.h"

// The suite's own libraries keep objects for the life of the process. The
// sanitizer's runtime looks this up in the program's dynamic symbols, which
// the build's hidden visibility would leave it out of.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() { return "leak:/usr/lib/libreoffice/program/\n"; }

namespace {
namespace fs = std::filesystem;
using namespace extraction_run_fixture;

class Extraction_Office : public Extraction_Run_On_Database {
 protected:
  void SetUp() override {
#ifndef LUMDEN_OFFICE_PLUGIN_PATH
    GTEST_SKIP() << "the office plug-in is not built";
#else
    Extraction_Run_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Load_Office_Library(LUMDEN_OFFICE_PLUGIN_PATH);
    Foundation_State().sDir_Resources_Root = sRoot.string() + "/";
    fs::create_directories(sRoot / "Resources" / "Extractions");
    fs::copy_file(fs::path(Env("LUMDEN_SOURCE_DIR")) / "resources/Extractions/Quick_Extract.xls",
                  sRoot / "Resources" / "Extractions" / "Quick_Extract.xls");
    Template("machines.xlt", "Data", true);
    Template("notes.xlt", "Notes", false);
#endif
  }

  // A flat ODF workbook of one sheet; with the macro that accepts the quick mode.
  void Template(const std::string& AName, const std::string& ASheet, bool ACompatible) {
    std::string sMacro;
    if (ACompatible)
      sMacro = "Function Get_Compatibility_Quick_Extract()\n  Get_Compatibility_Quick_Extract = True\nEnd Function\n";
    Write_File(CR_Extractions() / AName, Flat_ODF_One_Sheet_Workbook(ASheet, sMacro));
  }
};

TEST_P(Extraction_Office, QuickModeReportSavedToAPathHoldsEveryValueAndSubDocumentBlock) {
  TReport R = Machines_Report();
  auto* pSelection = new TObjectList(false);
  std::unique_ptr<TObjectList> Selection(pSelection);
  Load_Total_Bookmarks(R.ID_Machines, pSelection);
  auto Run_Objects = Objects({iM1, iM2, iFolder});
  const std::string sReport = (sRoot / "report.fods").string();
  Variant Application;
  TStringList Log;
  Extract_Objects(Application, Get_Extraction(R.ID_Machines), pSelection, Run_Objects.get(), nullptr, false, 0, false,
                  &Log, sReport);
  EXPECT_TRUE(Application.Is_Empty());  // saved and quit
  EXPECT_EQ(Log.Count(), 0);
  const std::string s = Read_Text(sReport);
  for (const char* sPart : {"<text:p>Machine</text:p>", "<text:p>Pompe</text:p><text:p>bleue</text:p>",
                            "office:value=\"12.5\"", "<text:p>t1|t2</text:p>", "<text:p>N1|N2</text:p>",
                            "<text:p>Vanne</text:p>", "<text:p>F</text:p>", "<text:p>N1</text:p>",
                            "<text:p>t1</text:p>", "<text:p>N2</text:p>", "<text:p>t2</text:p>"})
    EXPECT_NE(s.find(sPart), std::string::npos) << sPart;
  // The sub-document block of M1 starts at J2: N1 and t1, then N2 and t2 below.
  const size_t iN1 = s.find("<text:p>N1</text:p>"), iT1 = s.find("<text:p>t1</text:p>");
  const size_t iN2 = s.find("<text:p>N2</text:p>"), iT2 = s.find("<text:p>t2</text:p>");
  EXPECT_LT(iN1, iT1);
  EXPECT_LT(iT1, iN2);
  EXPECT_LT(iN2, iT2);
}

TEST_P(Extraction_Office, WhatRulesTheQuickModeOutGoesCellByCell) {
  TReport R = Machines_Report();
  const int32_t iFile = Place(R.ID_Machines, atFile, 0, 9);
  Load_Structure();
  auto Run_Objects = Objects({iM1});
  TObjectList With_File(false);
  With_File.Add(Get_Object_In_OL(Get_Extraction(R.ID_Machines)->Get_OL_Bookmark(), iFile, false));
  TObjectList Notes_Selection(false);
  auto Notes = Objects({iN1});
  struct TCase {
    const char* sWhat;
    int32_t ID_Extraction;
    TObjectList* pSelection;
    TObjectList* pObjects;
  } Cases[] = {{"a file attribute", R.ID_Machines, &With_File, Run_Objects.get()},
               {"a template without the macro", R.ID_Notes, &Notes_Selection, Notes.get()}};
  for (const TCase& c : Cases) {
    Variant Application;
    // Cell by cell; without a path the report stays open in the application.
    EXPECT_EQ(Code_Of([&] {
                Extract_Objects(Application, Get_Extraction(c.ID_Extraction), c.pSelection, c.pObjects, nullptr,
                                false, 0, false, nullptr, "");
              }),
              0)
        << c.sWhat;
    ASSERT_FALSE(Application.Is_Empty()) << c.sWhat;
    Variant Report = Get_Office_Document(Application, 1);
    const std::string sSaved = (sRoot / "kept.fods").string();
    Save_XLS_Workbook(Report, sSaved, true);
    Quit_Excel(Application, true, false);
    const std::string s = Read_Text(sSaved);
    EXPECT_NE(s.find(c.ID_Extraction == R.ID_Machines ? "<text:p>M1</text:p>" : "<text:p>N1</text:p>"), std::string::npos)
        << c.sWhat;
  }
}

TEST_P(Extraction_Office, AFailingRunLeavesNoApplication) {
  Machines_Report();
  auto Word = std::make_unique<TE_Extraction>();
  Word->sName = "No template", Word->sPath_File = "missing.dot", Word->ID_OT = object_fixture::iOT_Machine;
  Word->iExtraction_Type = etWord;
  Word->Write();
  Load_Structure();
  auto Run_Objects = Objects({iM1});
  Variant Application;
  EXPECT_NE(Code_Of([&] {
              Extract_Objects(Application, Get_Extraction(Word->ID), nullptr, Run_Objects.get(), nullptr, false, 0,
                              false, nullptr, (sRoot / "never.odt").string());
            }),
            0);
  EXPECT_TRUE(Application.Is_Empty());
  EXPECT_FALSE(fs::exists(sRoot / "never.odt"));
}

// A library document without a file of its own gets the report of the
// workbook document attached to its model, built by the suite for it alone,
// saved as ".xls" and published as its modifiable file.
TEST_P(Extraction_Office, A_Library_Documents_Report_Comes_From_Its_Models_Workbook) {
  using namespace library_fixture;
  using object_fixture::S;
  constexpr int32_t iLibrary = 501, iModel = 502, iDocument = 503;
  Write_Library_Structure(object_fixture::iGroup_A);
  Readable({.iID = iLibrary, .sName = "Bibliothèque", .iOT = iOT_Library});
  Readable({.iID = iModel, .sName = "Normes", .sParent = S(iLibrary), .iOT = iOT_Library});
  Readable({.iID = iDocument, .sName = "Pompes", .sParent = S(iModel), .iOT = iOT_Library});
  Text(iModel, atShort_Title, "NFX");
  auto Report = Workbook_Document("Fiche", iOT_Library, "Data", "machines.xlt");
  Report->Set_ID_Library_Model(iModel);
  Report->Set_Action(dbaModif);
  Report->Write();
  Place(Report->ID, atShort_Title, 0, 2);
  Load_Structure();
  Foundation_State().Preferences.Values.iNb_MA_Max_Loops = 5;
  // The published file goes to an archive folder of the test's own (the
  // settings' default is a folder relative to the working directory).
  std::filesystem::create_directories(sRoot / "archive");
  Foundation_State().Settings->Get_Connection_Settings_Archived_Files()->Set_Path((sRoot / "archive").string() + "/");
  std::unique_ptr<TS_Object> Library(Create_Object(iLibrary, iTD_Object, otNone));
  std::unique_ptr<TS_Object> Document(Create_Object(iDocument, iTD_Object, otNone));
  try {
    Create_Object_Document(Library.get(), Document.get(), false, "");
  } catch (const ECoded_Error& E) {
    // A workbook the quick mode cannot build goes to the cell-by-cell writer.
    if (E.iError_Code == 4095) GTEST_SKIP() << "the report writer is not available in this build: " << E.Message();
    throw;
  }
  EXPECT_EQ(File_Name_Of(iDocument), "Pompes.xls");
  EXPECT_TRUE(std::filesystem::exists(sRoot / "archive" / "Pompes.xls"));
  const int32_t iValue = Scalar("SELECT ID_Donnee_Document FROM Donnee_Document WHERE ID_Entite = " + S(iDocument));
  const std::string sBytes = Read_Text(Extract_Data_File_File(iValue, (sRoot / "published.xls").string()));
  EXPECT_EQ(sBytes.substr(0, 4), "\xD0\xCF\x11\xE0");  // a Microsoft binary workbook
  for (const char* sText : {"Pompes", "NFX"}) EXPECT_NE(sBytes.find(sText), std::string::npos) << sText;
}

LUMDEN_ON_BOTH_BACKENDS(Extraction_Office);
}  // namespace
