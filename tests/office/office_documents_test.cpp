// Workbooks and documents: opening, saving in several formats, closing,
// bookmarks, and the applications' processes.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/office/office_process.h"
#include "foundation/startup/session_state.h"
#include "office_suite.h"

namespace {

// Reads at most ACount bytes and shrinks the string to what was read, so a short or unopened file
// gives a shorter or empty string instead of trailing zeros.
std::string Head_Of(const std::string& APath, size_t ACount) {
  std::ifstream f(APath, std::ios::binary);
  std::string s(ACount, '\0');
  f.read(s.data(), static_cast<std::streamsize>(ACount));
  s.resize(static_cast<size_t>(f.gcount()));
  return s;
}

using OfficeDocuments = Office_Test;

// The fixture's B1 follows A1 tenfold: A1 4 gives 40 and later 5 gives 50, which the reopened
// copies must show.
TEST_F(OfficeDocuments, WorkbookSavedInEveryFormatReopensWithItsValues) {
  Variant Workbook = Open_Workbook_Fixture();
  Variant Sheet = Get_XLS_Worksheet(Shared_Excel(), "Data");
  Set_XLS_Range_Integer(Sheet, "A1", 4);
  Set_XLS_Range_Variant(Sheet, "A2", Variant("pump"));
  // Each save raises on failure, so a format the suite cannot write ends the test here.
  for (const char* sName : {"Book.xlsx", "Book.xls", "Book.ods", "Book.pdf"}) {
    Save_XLS_Workbook(Workbook, Path(sName), true);
    EXPECT_GT(std::filesystem::file_size(Path(sName)), 0u) << sName;
  }
  // A PDF starts with "%PDF-" and an .xlsx, a zip container, with "PK".
  EXPECT_EQ(Head_Of(Path("Book.pdf"), 5), "%PDF-");
  EXPECT_EQ(Head_Of(Path("Book.xlsx"), 2), "PK");
  // The workbook now lives at its last saved path (a PDF is only an export).
  EXPECT_EQ(Get_Office_Document_Name(Workbook), "Book.ods");
  Set_XLS_Range_Integer(Sheet, "A3", 9);
  // An empty path saves where the workbook now lives, so A3 9 goes to Book.ods alone.
  Save_XLS_Workbook(Workbook, "", true);
  Close_XLS_Workbook(Workbook, false, true);

  for (const char* sName : {"Book.xlsx", "Book.ods"}) {
    Variant Again = Open_XLS_Workbook(Shared_Excel(), Path(sName));
    Variant Read = Get_XLS_Worksheet(Shared_Excel(), "Data");
    EXPECT_EQ(Get_XLS_Range_Value(Read, "A2"), Variant("pump")) << sName;
    // Recalculated on load, and again when an input changes.
    EXPECT_EQ(Get_XLS_Range_Value(Read, "B1"), Variant(40.0)) << sName;
    // A changed input in a reopened copy must recompute B1 without a save.
    Set_XLS_Range_Integer(Read, "A1", 5);
    EXPECT_EQ(Get_XLS_Range_Value(Read, "B1"), Variant(50.0)) << sName;
    Close_XLS_Workbook(Again, false, true);
  }
  // The in-place save reached the .ods only.
  Variant Ods = Open_XLS_Workbook(Shared_Excel(), Path("Book.ods"));
  // The integer written into A3 reads back as the double 9.0.
  EXPECT_EQ(Get_XLS_Range_Value(Get_XLS_Worksheet(Shared_Excel(), "Data"), "A3"), Variant(9.0));
  Close_XLS_Workbook(Ods, false, true);
  // No lock file is left beside the documents.
  for (const auto& e : std::filesystem::directory_iterator(Dir))
    EXPECT_EQ(e.path().filename().string().rfind(".~lock", 0), std::string::npos) << e.path();
}

// Every case is run twice: with the raise flag it must give its code, without it Office_Code_Of
// must give 0.
TEST_F(OfficeDocuments, EmptyReferencesAndFailuresFollowTheRaiseFlag) {
  struct TCase {
    const char* sWhat;
    std::function<void(bool)> Call;
    int32_t iCode;
  };
  Variant Empty;
  // A variant holding a plain number, not an office reference; saving it gives 48, the same code
  // as an unwritable format.
  Variant Not_Office(7);
  const TCase Cases[] = {
      {"save workbook", [&](bool r) { Save_XLS_Workbook(Empty, "/x.xlsx", r); }, 52},
      {"close workbook", [&](bool r) { Close_XLS_Workbook(Empty, false, r); }, 53},
      {"save document", [&](bool r) { Save_Word_Document(Empty, "/x.docx", r); }, 67},
      {"close document", [&](bool r) { Close_Word_Document(Empty, false, r); }, 68},
      {"save something else", [&](bool r) { Save_XLS_Workbook(Not_Office, "/x.xlsx", r); }, 48},
      {"clear a bookmark of nothing", [&](bool r) { Clear_Word_Bookmark(Empty, "Price", r); }, 64},
      {"quit nothing", [&](bool r) {
         // A fresh empty variant per call, since a quit takes its application by reference and
         // empties it, as First shows after Quit_Excel.
         Variant v;
         Quit_Word(v, r, false);
       }, 64},
  };
  for (const auto& c : Cases) {
    EXPECT_EQ(Office_Code_Of([&] { c.Call(true); }), c.iCode) << c.sWhat;
    EXPECT_EQ(Office_Code_Of([&] { c.Call(false); }), 0) << c.sWhat;
  }
  // A format the suite does not write for workbooks.
  Variant Workbook = Open_Workbook_Fixture();
  // The .docx extension is a document format, which a workbook save refuses with 48.
  EXPECT_EQ(Office_Code_Of([&] { Save_XLS_Workbook(Workbook, Path("Book.docx"), true); }), 48);
  Close_XLS_Workbook(Workbook, false, true);
}

TEST_F(OfficeDocuments, DocumentBookmarkClearedAndSaved) {
  Write_Document_Fixture(Path("Letter.fodt"));
  Variant Document = Open_Word_Document(Shared_Word(), Path("Letter.fodt"));
  // The document fixture's Price bookmark starts as "12 EUR"; clearing leaves it empty.
  EXPECT_EQ(Get_Word_Bookmark_Text(Document, "Price"), "12 EUR");
  Clear_Word_Bookmark(Document, "Price", true);
  EXPECT_EQ(Get_Word_Bookmark_Text(Document, "Price"), "");
  // An unknown bookmark raises 64 only under the raise flag.
  EXPECT_EQ(Office_Code_Of([&] { Clear_Word_Bookmark(Document, "Nowhere", true); }), 64);
  EXPECT_EQ(Office_Code_Of([&] { Clear_Word_Bookmark(Document, "Nowhere", false); }), 0);
  for (const char* sName : {"Letter.docx", "Letter.doc", "Letter.odt", "Letter.pdf"}) {
    Save_Word_Document(Document, Path(sName), true);
    EXPECT_GT(std::filesystem::file_size(Path(sName)), 0u) << sName;
  }
  Close_Word_Document(Document, false, true);
  // The docx written after the clearing must keep the bookmark empty when reopened.
  Variant Again = Open_Word_Document(Shared_Word(), Path("Letter.docx"));
  EXPECT_EQ(Get_Word_Bookmark_Text(Again, "Price"), "");
  Close_Word_Document(Again, false, true);
}

TEST_F(OfficeDocuments, QuitEndsTheProcessAlsoAfterAFailedCall) {
  Load_Built_Office_Plugin();
  Write_Workbook_Fixture(Path("Quit.fods"));
  Variant First;
  Variant Second;
  Start_Excel(Path("Quit.fods"), false, false, First);
  Start_Excel("", false, false, Second);
  TOffice_Process& p1 = Office_Reference_Of(First, "an application").Process();
  TOffice_Process& p2 = Office_Reference_Of(Second, "an application").Process();
  // Pid and profile are copied before the quit, so the checks after it need no process object.
  pid_t iPid1 = p1.Pid();
  pid_t iPid2 = p2.Pid();
  std::string sProfile1 = p1.Profile_Dir();
  EXPECT_NE(sProfile1, p2.Profile_Dir());  // two applications at once: a profile each
  // Started on the workbook: it is the active one.
  Variant Sheet = Get_XLS_Worksheet(First, "Data");
  // Started on Quit.fods, the first application has it active: A1 reads 2.0, while the second has
  // nothing open and gives 50.
  EXPECT_EQ(Get_XLS_Cell_Value(Sheet, 1, 1), Variant(2.0));
  EXPECT_EQ(Office_Code_Of([&] { Get_XLS_Worksheet(Second, "Data"); }), 50);  // nothing open there
  // A multi-cell range cannot be read as one value, so the call throws.
  EXPECT_THROW(Get_XLS_Range_Value(Sheet, "A1:B2"), Exception);

  Quit_Excel(First, true, false);
  EXPECT_TRUE(First.Is_Empty());
  // Quitting must end the process and remove its profile folder.
  EXPECT_FALSE(Process_Alive(iPid1));
  EXPECT_FALSE(std::filesystem::exists(sProfile1));
  // The sheet outlives its application: calls fail cleanly.
  EXPECT_THROW(Get_XLS_Cell_Value(Sheet, 1, 1), Exception);
  // Dropping the last reference ends a process nobody quit.
  Second = Variant();
  // Emptying the second application's last variant must end its process without a quit.
  EXPECT_FALSE(Process_Alive(iPid2));
}

TEST_F(OfficeDocuments, WithoutThePluginOrTheSuiteStartingFails) {
  // The test changes the shared foundation state directly and restores each field it changed
  // before the shared applications are used again.
  TFoundation_State& State = Foundation_State();
  Unload_Office_Library();
  std::string sOld_Dir = State.sDir_KORVAL;
  // Pointing the installation at the test folder, with a trailing slash, hides the plug-in.
  State.sDir_KORVAL = Dir.string() + "/";  // an installation without the plug-in
  Variant Application;
  for (bool bExcel : {true, false}) {
    try {
      if (bExcel)
        Start_Excel("", false, false, Application);
      else
        Start_Word("", false, false, Application);
      // Reached only when starting did not throw.
      ADD_FAILURE() << "started without the plug-in";
    } catch (const ECoded_Error& e) {
      // Excel start-up fails with 49 and Word with 64, both with the same French message.
      EXPECT_EQ(e.iError_Code, bExcel ? 49 : 64);
      EXPECT_NE(e.Message().find("La suite bureautique n'est pas installée."), std::string::npos) << e.Message();
    }
  }
  // A failed start leaves the application variant empty.
  EXPECT_TRUE(Application.Is_Empty());
  State.sDir_KORVAL = sOld_Dir;

  // The plug-in is there but the suite's program is not.
  Load_Built_Office_Plugin();
  std::string sOld_Program = State.Office.sProgram;
  // A program path that does not exist gives the same codes as a missing plug-in.
  State.Office.sProgram = Path("no-soffice");
  EXPECT_EQ(Office_Code_Of([&] { Start_Excel("", false, false, Application); }), 49);
  EXPECT_EQ(Office_Code_Of([&] { Start_Word("", false, false, Application); }), 64);
  State.Office.sProgram = sOld_Program;
  // The shared applications still answer.
  Variant Workbook = Open_Workbook_Fixture();
  // After restoring the program, the shared applications must still open the fixture and read A1
  // as 2.0.
  EXPECT_EQ(Get_XLS_Cell_Value(Get_XLS_Worksheet(Shared_Excel(), "Data"), 1, 1), Variant(2.0));
  Close_XLS_Workbook(Workbook, false, true);
}

}  // namespace
