// Exportation runs through the office suite (the built plug-in and a headless
// suite) with the installation's own "Exportation.xls" and "Exportation.dot":
// the workbook the macros return holds the rows, texts staying texts; the
// document holds a heading per object and the attribute texts; a failing
// macro raises and leaves no suite running. Each run starts the suite: few
// cases, on SQLite, one of them on MariaDB too (the values reach the office
// runs through the text run's reading, tested on both).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exportations_fixture.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/office/office_automation.h"
#include "foundation/office/office_library.h"
#include "foundation/office/office_process.h"
#include "foundation/startup/session_state.h"
#include "lumden/coded_error.h"
#include "lumden/metamodel_functions.h"
#include "lumden/office.h"
#include "lumden/paths.h"
#include "lumden/structure_cache.h"
#include "platform/sys_utils.h"
#include "support/built_paths.h"
#include "support/environment.h"
#include "support/flat_odf.h"
#include "support/temp_folder.h"

// The leak checker's suppression of the suite's own libraries is the
// extraction office suite's, in this same program.

namespace {
using namespace exportations_fixture;
using object_fixture::S;
namespace fs = std::filesystem;

constexpr int32_t iM1 = 101, iM2 = 102;

std::string Read_Text(const std::string& APath) {
  std::string s;
  Read_File_Bytes(APath, s);
  return s;
}
size_t Occurrences(const std::string& AText, const std::string& APart) {
  size_t n = 0;
  for (size_t i = AText.find(APart); i != std::string::npos; i = AText.find(APart, i + APart.size())) ++n;
  return n;
}

// A flat ODF document of that kind holding one Basic module.
std::string Flat_Document(bool ASpreadsheet, const std::string& ABasic) {
  if (ASpreadsheet) return Flat_ODF_One_Sheet_Workbook("S", ABasic);
  return std::string(kFlat_ODF_Head) + R"( office:mimetype="application/vnd.oasis.opendocument.text">)" +
         Flat_ODF_Basic(ABasic) + "<office:body><office:text><text:p/></office:text></office:body></office:document>";
}

// Machines M1 "Pompe" (12.5, "simple") and M2 'Vanne;"2"' (a label "=1+1");
// the installation's resources hold the project's workbook and template.
class Exportation_Office : public Exportations_On_Database {
 protected:
  void SetUp() override {
#ifndef LUMDEN_OFFICE_PLUGIN_PATH
    GTEST_SKIP() << "the office plug-in is not built";
#else
    Exportations_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Load_Office_Library(LUMDEN_OFFICE_PLUGIN_PATH);
    const fs::path Root = fs::path(Out.Path()) / "root";
    Foundation_State().sDir_Resources_Root = Root.string() + "/";
    fs::create_directories(Root / "Resources" / "Exportations");
    for (const char* sName : {"Exportation.xls", "Exportation.dot"})
      fs::copy_file(Source(sName), Root / "Resources" / "Exportations" / sName);
    Readable({.iID = iM1, .sName = "Pompe", .iOrder = 1});
    Readable({.iID = iM2, .sName = "Vanne;\"2\"", .iOrder = 2});
    Execute("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min) VALUES (" + S(iM1) + ", " +
            S(iMass) + ", 12.5)");
    Text(iM1, "simple");
    Text(iM2, "=1+1");
    Execute("UPDATE Propriete_Entite SET Type_Donnee = 50 WHERE ID_Propriete_Entite = " + S(iMass));
    Load_Structure();
#endif
  }
  void TearDown() override {
    // Every suite started here has ended.
    for (const auto& Weak : Foundation_State().Office.Processes) {
      auto pProcess = Weak.lock();
      EXPECT_TRUE(!pProcess || pProcess->Ended()) << "a suite is still running: " << pProcess->Pid();
    }
    Exportations_On_Database::TearDown();
  }
  static std::string Source(const std::string& AName) {
    return (fs::path(Env("LUMDEN_SOURCE_DIR")) / "resources/Exportations" / AName).string();
  }
  static void Text(int32_t AID_Object, const std::string& AValue) {
    Execute("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (" + S(AID_Object) + ", " +
            S(iLabel) + ", '" + AValue + "')");
  }
  // A quiet exportation of the two machines into the test's folder.
  std::unique_ptr<TE_Exportation> Quiet(TExportation_Type AType, const std::string& AConfig) {
    auto E = Quiet_Exportation(AType, Out.Path(), {S(iM1), S(iM2)});
    E->Set_Path_File_Config(AConfig);
    return E;
  }
  // The flat text of a saved document, through the suite.
  std::string Document_Text(const std::string& APath) {
    Variant Word;
    Start_Word(APath, false, false, Word);
    const std::string sFlat = Out.Path() + "/check.fodt";
    Save_Word_Document(Get_Word_Active_Document(Word), sFlat, true);
    Quit_Word(Word, true, false);
    return Read_Text(sFlat);
  }
  static int Code_Of(const std::function<void()>& ARun) {
    try {
      ARun();
    } catch (const ECoded_Error& Error) {
      return Error.iError_Code;
    }
    return 0;
  }

  TTemp_Folder Out{"exportoffice"};
};

TEST_P(Exportation_Office, TheWorkbookHoldsTheRowsAndTextsStayTexts) {
  auto E = Quiet(extExcel, Get_Path_File_Exportation_XLS());
  E->bInclude_Header = true;
  const std::string sPath = E->Execute().As_String();
  ASSERT_EQ(sPath, Out.Path() + "/Machines.xls");
  ASSERT_TRUE(FileExists(sPath));
  Variant Excel;
  Start_Excel(sPath, false, false, Excel);
  const Variant Sheet = Get_XLS_Worksheet(Excel, "");
  auto Cell = [&](int32_t ARow, int32_t AColumn) { return Get_XLS_Cell_Value(Sheet, ARow, AColumn); };
  // Three lines, four header rows, one row per object.
  EXPECT_EQ(Cell(1, 1).As_String(), "Date :");
  EXPECT_GT(Cell(1, 2).As_Double(), 40000.0) << "the day number, a number";
  EXPECT_EQ(Cell(3, 2).As_String(), "Machine");
  EXPECT_EQ(Cell(4, 2).As_String(), "Masse");
  EXPECT_EQ(Cell(7, 3).As_String(), "Libellé");
  EXPECT_EQ(Cell(8, 1).As_String(), "Pompe");
  EXPECT_EQ(Cell(8, 2).Type(), TVarType::Double);
  EXPECT_DOUBLE_EQ(Cell(8, 2).As_Double(), 12.5);
  EXPECT_EQ(Cell(8, 3).As_String(), "simple");
  EXPECT_EQ(Cell(9, 1).As_String(), "Vanne;\"2\"") << "a quoted cell is one cell";
  EXPECT_TRUE(Cell(9, 2).Is_Empty());
  EXPECT_EQ(Cell(9, 3).Type(), TVarType::String);
  EXPECT_EQ(Cell(9, 3).As_String(), "=1+1") << "a text, not the formula's 2";
  EXPECT_TRUE(Cell(10, 1).Is_Empty());
  Quit_Excel(Excel, true, false);
  EXPECT_EQ(Read_Text(Get_Path_File_Exportation_XLS()), Read_Text(Source("Exportation.xls"))) << "closed unsaved";
}

TEST_P(Exportation_Office, ZippedWorkbookIsPackedAndDeleted) {
  if (GetParam() == TTest_Backend::MariaDB) GTEST_SKIP() << "one office case runs on MariaDB";
  auto E = Quiet(extExcel, Get_Path_File_Exportation_XLS());
  E->bZip = true;
  const std::string sArchive = E->Execute().As_String();
  EXPECT_EQ(sArchive, Out.Path() + "/Machines.7z");
  EXPECT_TRUE(FileExists(sArchive));
  EXPECT_FALSE(FileExists(Out.Path() + "/Machines.xls"));
}

TEST_P(Exportation_Office, TheDocumentHoldsAHeadingPerObjectAndTheAttributeTexts) {
  if (GetParam() == TTest_Backend::MariaDB) GTEST_SKIP() << "one office case runs on MariaDB";
  auto E = Quiet(extWord, Get_Path_File_Exportation_DOT());
  const std::string sPath = E->Execute().As_String();
  ASSERT_EQ(sPath, Out.Path() + "/Machines.doc");
  EXPECT_EQ(Read_Text(Get_Path_File_Exportation_DOT()), Read_Text(Source("Exportation.dot"))) << "a template";
  const std::string s = Document_Text(sPath);
  EXPECT_EQ(Occurrences(s, "<text:h "), 2u) << s;
  const size_t iPompe = s.find(">Pompe</text:h>"), iVanne = s.find(">Vanne;&quot;2&quot;</text:h>");
  ASSERT_NE(iPompe, std::string::npos) << s;
  ASSERT_NE(iVanne, std::string::npos) << s;
  EXPECT_LT(iPompe, iVanne);
  const std::string sKind_Mass = Get_Attribute_TD_Name(Get_Attribute(iMass, true), nullptr, nullptr);
  const std::string sKind_Label = Get_Attribute_TD_Name(Get_Attribute(iLabel, true), nullptr, nullptr);
  // Under each object: its attributes' tab, title and values, paragraph by paragraph.
  for (const std::string& sPart : std::vector<std::string>{">Masse (" + sKind_Mass + ")</text:p>", ">12.5</text:p>",
                                   ">Libellé (" + sKind_Label + ")</text:p>", ">simple</text:p>"}) {
    const size_t i = s.find(sPart);
    EXPECT_TRUE(i > iPompe && i < iVanne) << sPart;
  }
  EXPECT_NE(s.find(">=1+1</text:p>", iVanne), std::string::npos);
  // The tab before each attribute's title: the mass of M1, the labels of both.
  EXPECT_EQ(Occurrences(s, ">" + Get_Attribute_Name(Get_Attribute_ID_Tab(iMass)) + "</text:p>"), 1u);
  EXPECT_EQ(Occurrences(s, ">" + Get_Attribute_Name(Get_Attribute_ID_Tab(iLabel)) + "</text:p>"), 2u);
}

// Visible and not packed: the application is the result, the run no longer
// quits it; with a folder of its own the run saved the result there first.
TEST_P(Exportation_Office, AVisibleRunHandsTheApplicationOver) {
  if (GetParam() == TTest_Backend::MariaDB) GTEST_SKIP() << "one office case runs on MariaDB";
  for (const TExportation_Type iType : {extExcel, extWord}) {
    auto E = Quiet(iType, iType == extExcel ? Get_Path_File_Exportation_XLS() : Get_Path_File_Exportation_DOT());
    E->bVisible = true;
    Variant Application = E->Execute();
    ASSERT_EQ(Application.Type(), TVarType::Dispatch) << iType;
    EXPECT_TRUE(FileExists(Out.Path() + (iType == extExcel ? "/Machines.xls" : "/Machines.doc"))) << "into sDir";
    if (iType == extExcel) {
      EXPECT_EQ(Get_XLS_Cell_Value(Get_XLS_Worksheet(Application, "Exportation"), 2, 1).As_String(), "Pompe")
          << "the returned workbook is still open";
      Quit_Excel(Application, true, false);
    } else {
      Quit_Word(Application, true, false);
    }
  }
}

// Macros that fail, or a workbook macro that returns nothing for a packed
// run: a coded error, and the suite the run started has ended.
TEST_P(Exportation_Office, AFailingMacroRaisesAndLeavesNoSuite) {
  if (GetParam() == TTest_Backend::MariaDB) GTEST_SKIP() << "one office case runs on MariaDB";
  const std::string sRaising = "Function Treat_Data_File(a, b)\n  Error 5\nEnd Function\n";
  const std::string sNothing = "Function Treat_Data_File(a, b)\n  Treat_Data_File = Empty\nEnd Function\n";
  const std::string sWord = "Sub Insert_Text(a, b)\n  Error 5\nEnd Sub\n";
  struct TCase {
    const char* sWhat;
    TExportation_Type iType;
    const std::string& sBasic;
    const char* sFile;
    bool bZip;
    int iCode;
  } Cases[] = {
      {"Treat_Data_File raising", extExcel, sRaising, "Raising.xls", false, iEC_EXLS_Macro_Not_Executed},
      {"no workbook, packed", extExcel, sNothing, "Nothing.xls", true, iEC_EFile_Not_Copied},
      {"Insert_Text raising", extWord, sWord, "Raising.dot", false, iEC_EWord_Macro_Not_Executed},
  };
  for (const TCase& c : Cases) {
    const std::string sConfig = Out.Path() + "/" + c.sFile;
    Save_Str_To_File(Flat_Document(c.iType == extExcel, c.sBasic), sConfig);
    auto E = Quiet(c.iType, sConfig);
    E->bZip = c.bZip;
    EXPECT_EQ(Code_Of([&] { E->Execute(); }), c.iCode) << c.sWhat;
    for (const auto& Weak : Foundation_State().Office.Processes) {
      auto pProcess = Weak.lock();
      EXPECT_TRUE(!pProcess || pProcess->Ended()) << c.sWhat << ": a suite is still running";
    }
    EXPECT_FALSE(FileExists(Out.Path() + "/Machines.7z")) << c.sWhat;
  }
}

LUMDEN_ON_BOTH_BACKENDS(Exportation_Office);
}  // namespace
