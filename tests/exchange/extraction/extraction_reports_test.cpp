// Reports written through the office suite cell by cell (Excel) and by
// bookmarks (Word), on templates the tests write: flat ODF workbooks and text
// documents with their sheets, bookmarks and Basic macros. Each run starts
// the suite, so the values are checked on SQLite and one Excel run also on
// MariaDB.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "exchange/extraction/extraction_reports.h"
#include "extraction_run_fixture.h"
#include "foundation/office/office_automation.h"
#include "foundation/office/office_library.h"
#include "foundation/office/office_process.h"
#include "foundation/startup/session_state.h"
#include "lumden/coded_error.h"
#include "lumden/object_lists.h"
#include "lumden/startup.h"
#include "support/bmp_maker.h"
#include "support/built_paths.h"
#include "support/flat_odf.h"
#include "python_reader.h"
#include "support/program_run.h"

namespace {
namespace fs = std::filesystem;
using namespace extraction_run_fixture;
constexpr int32_t atFormula_Like = 20, atNaN = 21;

// A paragraph holding the bookmark around "?".
std::string Mark(const std::string& AName) {
  return "<text:p>" + AName + ": <text:bookmark-start text:name=\"" + AName + "\"/>?<text:bookmark-end text:name=\"" +
         AName + "\"/>.</text:p>";
}

size_t Occurrences(const std::string& AText, const std::string& AWhat) {
  size_t n = 0;
  for (size_t i = AText.find(AWhat); i != std::string::npos; i = AText.find(AWhat, i + 1)) ++n;
  return n;
}

TEST(ExtractionReportsWord, OnlyRtfAndDocFilesAreEmbedded) {
  struct TCase {
    const char* sName;
    bool bEmbedded;
  } Cases[] = {{"sheet.DOC", true}, {"notes.rtf", true}, {"a/b.c/x.Doc", true}, {"new.docx", false},
               {"x.d", false},     {"x.do", false},     {"x", false},           {"dir.doc/x", false},
               {"image.png", false}};
  for (const TCase& c : Cases) EXPECT_EQ(Is_Embedded_Word_File(c.sName), c.bEmbedded) << c.sName;
}

class Extraction_Reports : public Extraction_Run_On_Database {
 protected:
  void SetUp() override {
#ifndef LUMDEN_OFFICE_PLUGIN_PATH
    GTEST_SKIP() << "the office plug-in is not built";
#else
    Extraction_Run_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Load_Office_Library(LUMDEN_OFFICE_PLUGIN_PATH);
    Foundation_State().sDir_Resources_Root = sRoot.string() + "/";
    Workbook("machines.xlt", "Data", "");
    // The notes' size macro reports one row of two columns: N2 stays out.
    Workbook("notes.xlt", "Notes",
             "Sub Treat_File(r, c)\n  r = 1\n  c = 2\nEnd Sub\nSub Clean_File()\n"
             "  ThisComponent.Sheets.getByName(&quot;Notes&quot;).getCellRangeByName(&quot;A1:Z100&quot;)"
             ".clearContents(1023)\nEnd Sub\n");
    using object_fixture::S;
    Typed_Attribute(atFormula_Like, object_fixture::iOT_Machine, 3);
    Typed_Attribute(atNaN, object_fixture::iOT_Machine, 50);
    Text(iM1, atFormula_Like, "=1+1");
    Text(iM2, atFormula_Like, std::string(40000, 'x'));
    Execute("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min) VALUES (" + S(iM1) + ", " +
            S(atNaN) + ", NULL)");
#endif
  }

  void Workbook(const std::string& AName, const std::string& ASheet, const std::string& AMacros) {
    Write_File(CR_Extractions() / AName, Flat_ODF_One_Sheet_Workbook(ASheet, AMacros));
  }

  void Document(const std::string& AName, const std::string& ABody) {
    Write_File(CR_Extractions() / AName, std::string(kFlat_ODF_Head) +
                                             R"( office:mimetype="application/vnd.oasis.opendocument.text">)"
                                             R"(<office:body><office:text>)" +
                                             ABody + "</office:text></office:body></office:document>");
  }

  // The machines' Excel report with a text that looks like a formula in
  // column 7 and a decimal without value in column 8.
  TReport Excel_Report() {
    TReport R = Machines_Report();
    Place(R.ID_Machines, atFormula_Like, 0, 7);
    Place(R.ID_Machines, atNaN, 0, 8);
    Load_Structure();
    return R;
  }

  // The text of the report the cell-by-cell run saved for the objects (no
  // selection: the quick mode is out), which quit the suite and logged nothing.
  std::string Saved_Excel_Report(int32_t AID_Extraction, std::initializer_list<int32_t> AObjects) {
    auto Run_Objects = Objects(AObjects);
    const std::string sReport = (sRoot / "report.fods").string();
    Variant Application;
    TStringList Log;
    Extract_Objects(Application, Get_Extraction(AID_Extraction), nullptr, Run_Objects.get(), nullptr, false, 0, false,
                    &Log, sReport);
    EXPECT_TRUE(Application.Is_Empty());
    EXPECT_EQ(Log.Count(), 0) << (Log.Count() ? Log[0] : "");
    // A runaway save stops at the programs' file cap; a report is small.
    EXPECT_LT(fs::file_size(sReport), 1000000u);
    return Read_Text(sReport);
  }
};

TEST_P(Extraction_Reports, ExcelCellByCellWritesValuesByKindAndTheSubDocumentBlock) {
  TReport R = Excel_Report();
  const std::string s = Saved_Excel_Report(R.ID_Machines, {iM1, iM2, iFolder});
  for (const char* sPart :
       {"<text:p>Machine</text:p>", "office:value=\"12.5\"",
        "<text:p>t1|t2</text:p>", "<text:p>N1|N2</text:p>", "<text:p>Vanne</text:p>", "<text:p>F</text:p>",
        "<text:p>=1+1</text:p>", "fo:font-weight=\"bold\""})
    EXPECT_NE(s.find(sPart), std::string::npos) << sPart;
  EXPECT_NE(s.find(std::string(40000, 'x')), std::string::npos);
  // The two-line name in one cell.
  const size_t iPompe = s.find("Pompe");
  ASSERT_NE(iPompe, std::string::npos);
  EXPECT_LT(s.find("bleue", iPompe) - iPompe, 40u);
  EXPECT_EQ(s.find("of:=1+1"), std::string::npos);
  EXPECT_EQ(s.find(">nan<"), std::string::npos);
  EXPECT_EQ(s.find(">NaN<"), std::string::npos);
  // The block of the size the macro gave: N1 and t1, not N2.
  EXPECT_EQ(Occurrences(s, "<text:p>N1</text:p>"), 1u);
  EXPECT_EQ(Occurrences(s, "<text:p>t1</text:p>"), 1u);
  EXPECT_EQ(Occurrences(s, "<text:p>N2</text:p>"), 0u);
}

TEST_P(Extraction_Reports, ExcelMissingDataSheetsAreLoggedAndCopyNothing) {
  if (GetParam() == TTest_Backend::MariaDB) GTEST_SKIP() << "one run of the suite is enough on one backend";
  TReport R = Machines_Report();
  auto Notes = std::unique_ptr<TE_Extraction>(static_cast<TE_Extraction*>(Get_Extraction(R.ID_Notes)->Copy()));
  Notes->sBookmark_Object = "Nowhere";
  Notes->Set_Action(dbaModif);
  Notes->Write();
  auto Machines = std::unique_ptr<TE_Extraction>(static_cast<TE_Extraction*>(Get_Extraction(R.ID_Machines)->Copy()));
  Machines->sBookmark_Author = "Absent", Machines->iRow_Author = 1, Machines->iCol_Author = 3;
  Machines->Set_Action(dbaModif);
  Machines->Write();
  Load_Structure();
  auto Run_Objects = Objects({iM1});
  const std::string sReport = (sRoot / "report.fods").string();
  Variant Application;
  TStringList Log;
  Extract_Objects(Application, Get_Extraction(R.ID_Machines), nullptr, Run_Objects.get(), nullptr, false, 0, false,
                  &Log, sReport);
  ASSERT_EQ(Log.Count(), 2);
  EXPECT_NE(Log[0].find(": la feuille Absent n'a pas été trouvée dans le fichier Excel."), std::string::npos) << Log[0];
  EXPECT_NE(Log[1].find(": la feuille Nowhere n'a pas été trouvée dans le fichier Excel."), std::string::npos)
      << Log[1];
  const std::string s = Read_Text(sReport);
  EXPECT_EQ(s.find("<text:p>N1</text:p>"), std::string::npos);
  EXPECT_NE(s.find("<text:p>N1|N2</text:p>"), std::string::npos);
}

// Two machines linked to notes, so that the notes' workbook serves twice: a
// "Clean_File" that clears it (and leaves a mark) lets the second machine
// reuse it; without one the run takes a fresh workbook. Either way the second
// block holds N2 alone. The same run writes the value table's kinds.
TEST_P(Extraction_Reports, ExcelValueKindsAndSubDocumentWorkbookReuse) {
  if (GetParam() == TTest_Backend::MariaDB) GTEST_SKIP() << "the first Excel run covers this backend";
  using object_fixture::S;
  constexpr int32_t atDate_Only = 22, atDate_Time = 23;
  Typed_Attribute(atDate_Only, object_fixture::iOT_Machine, 80);
  Typed_Attribute(atDate_Time, object_fixture::iOT_Machine, 81);
  const std::pair<int32_t, const char*> Dates[] = {{atDate_Only, "45000"}, {atDate_Time, "45000.25"}};
  for (auto [iAttribute, sValue] : Dates)
    Execute("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (" + S(iM1) + ", " +
            S(iAttribute) + ", " + sValue + ")");
  for (const char* sMass : {"1.5", "2.5"})
    Execute("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min) VALUES (" + S(iM2) + ", " +
            S(atMass) + ", " + sMass + ")");
  Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, " + S(iM2) + ", " +
          S(iN2) + ")");
  // Blocks of two rows and three columns; the clean-up marks C2.
  const std::string sSize = "Sub Treat_File(r, c)\n  r = 2\n  c = 3\nEnd Sub\n";
  Workbook("notes_clean.xlt", "Notes",
           sSize + "Sub Clean_File()\n  Dim s\n  s = ThisComponent.Sheets.getByName(&quot;Notes&quot;)\n"
                   "  s.getCellRangeByName(&quot;A1:Z100&quot;).clearContents(1023)\n"
                   "  s.getCellRangeByName(&quot;C2&quot;).setString(&quot;cleaned&quot;)\nEnd Sub\n");
  Workbook("notes_plain.xlt", "Notes", sSize);
  TReport R = Machines_Report();
  Place(R.ID_Machines, atDate_Only, 0, 14);
  Place(R.ID_Machines, atDate_Time, 0, 15);
  Load_Structure();

  struct TCase {
    const char* sTemplate;
    size_t iCleaned;
  } Cases[] = {{"notes_clean.xlt", 1}, {"notes_plain.xlt", 0}};
  for (const TCase& c : Cases) {
    auto Notes = std::unique_ptr<TE_Extraction>(static_cast<TE_Extraction*>(Get_Extraction(R.ID_Notes)->Copy()));
    Notes->sPath_File = c.sTemplate;
    Notes->Set_Action(dbaModif);
    Notes->Write();
    Load_Structure();
    // The folder's row keeps the two blocks (rows 2-3 and 4-5) apart.
    auto Run_Objects = Objects({iM1, iFolder, iM2});
    const std::string sReport = (sRoot / "report.fods").string();
    Variant Application;
    TStringList Log;
    Extract_Objects(Application, Get_Extraction(R.ID_Machines), nullptr, Run_Objects.get(), nullptr, false, 0, false,
                    &Log, sReport);
    EXPECT_TRUE(Application.Is_Empty());
    EXPECT_EQ(Log.Count(), 0) << (Log.Count() ? Log[0] : "");
    const std::string s = Read_Text(sReport);
    // Dates as serial numbers, several decimals joined.
    for (const char* sPart : {"office:value-type=\"float\" office:value=\"45000\"",
                              "office:value-type=\"float\" office:value=\"45000.25\"", "<text:p>1.5|2.5</text:p>"})
      EXPECT_NE(s.find(sPart), std::string::npos) << c.sTemplate << ": " << sPart;
    // N1 in the first block only; N2 there, in the second block and as M2's
    // linked name: none left over from the first instance.
    EXPECT_EQ(Occurrences(s, "<text:p>N1</text:p>"), 1u) << c.sTemplate;
    EXPECT_EQ(Occurrences(s, "<text:p>N2</text:p>"), 3u) << c.sTemplate;
    EXPECT_EQ(Occurrences(s, "<text:p>cleaned</text:p>"), c.iCleaned) << c.sTemplate;
  }
}

TEST_P(Extraction_Reports, WordReportFillsBookmarksListsSubDocumentsAndItsPDF) {
  if (GetParam() == TTest_Backend::MariaDB) GTEST_SKIP() << "the Excel run covers this backend";
  TReport R = Machines_Report();
  Document("notes.dot", Mark("NT"));
  Document("machines.dot", Mark("OT") + Mark("OT2") + Mark("Obj") + Mark("Name") + Mark("Notes") + Mark("Other") +
                               Mark("Other_label") + Mark("Sub") + Mark("Block"));
  auto Word_Notes = std::make_unique<TE_Extraction>();
  Word_Notes->sName = "Word notes", Word_Notes->sPath_File = "notes.dot", Word_Notes->ID_OT = object_fixture::iOT_Note;
  Word_Notes->iExtraction_Type = etWord;
  Word_Notes->Write();
  auto Word = std::make_unique<TE_Extraction>();
  Word->sName = "Word machines", Word->sPath_File = "machines.dot", Word->ID_OT = object_fixture::iOT_Machine;
  Word->iExtraction_Type = etWord;
  Word->sBookmark_OT = "OT;OT2", Word->sBookmark_Object = "Obj", Word->sBookmark_Author = "Absent";
  Word->Write();
  Bookmark(Word_Notes->ID, atNote_Text, 0, "NT");
  Bookmark(Word->ID, atName, 0, "Name");
  Bookmark(Word->ID, atNotes, 0, "Notes");
  Bookmark(Word->ID, atOther_Notes, 0, "Other");
  Bookmark(Word->ID, atMass, 0, "Missing");
  Bookmark(Word->ID, atNotes, Word_Notes->ID, "Sub");
  Bookmark(Word->ID, atNotes, R.ID_Notes, "Block");
  Load_Structure();
  auto Run_Objects = Objects({iM1, iM2});

  struct TCase {
    bool bInline;
    const char* sFirst;  // how the linked names are laid out
    const char* sSecond;
  } Cases[] = {{false, "N1<text:bookmark-end text:name=\"Notes\"/></text:p>", "<text:p>N2.</text:p>"},
               {true, ">N1 ; N2<text:bookmark-end text:name=\"Notes\"/>.</text:p>", ">N1 ; N2<"}};
  for (const TCase& c : Cases) {
    Variant Application;
    TStringList Log;
    Extract_Objects(Application, Get_Extraction(Word->ID), nullptr, Run_Objects.get(), nullptr, c.bInline, 0, false,
                    &Log, "");
    ASSERT_FALSE(Application.Is_Empty());
    ASSERT_EQ(Log.Count(), 1);
    EXPECT_EQ(Log[0], "Le signet Missing n'a pas été trouvé dans le fichier modèle d'Extraction.");
    Variant Report = Get_Word_Active_Document(Application);
    const std::string sSaved = (sRoot / "word.fodt").string(), sPDF = (sRoot / "word.pdf").string();
    Print_PDF_From_Word_Document(Report, sPDF);
    EXPECT_EQ(Read_Text(sPDF).substr(0, 4), "%PDF");
    EXPECT_EQ(Code_Of([&] { Print_PDF_From_Word_Document(Report, (sRoot / "word.docx").string()); }), 9);
    Save_Word_Document(Report, sSaved, true);
    Quit_Word(Application, true, false);
    const std::string s = Read_Text(sSaved);
    std::string sBody = s.substr(s.find("<office:text"));
    // Tags of the saved file's styles go, so that the texts read plainly.
    for (size_t i; (i = sBody.find(" text:style-name=\"")) != std::string::npos;)
      sBody.erase(i, sBody.find('"', i + 18) + 1 - i);
    EXPECT_EQ(Occurrences(sBody, ">Machine<"), 2u) << sBody;
    EXPECT_NE(sBody.find(">M1<"), std::string::npos);
    EXPECT_NE(sBody.find("Pompe"), std::string::npos);
    EXPECT_NE(sBody.find(c.sFirst), std::string::npos) << c.bInline << sBody;
    EXPECT_NE(sBody.find(c.sSecond), std::string::npos) << c.bInline;
    // No value: the bookmark and its caption are emptied.
    EXPECT_NE(sBody.find("Other: <text:bookmark-start text:name=\"Other\"/><text:bookmark-end"), std::string::npos);
    EXPECT_NE(sBody.find("Other_label: <text:bookmark-start text:name=\"Other_label\"/><text:bookmark-end"),
              std::string::npos);
    // One sub-document instance per linked object, in name order.
    const size_t iSub = sBody.find("Sub: ");
    const size_t iT1 = sBody.find("\"/>t1<", iSub), iT2 = sBody.find("\"/>t2<", iSub);
    EXPECT_NE(iT1, std::string::npos);
    EXPECT_LT(iT1, iT2);
    // The Excel sub-document's block as a table: one row, N1 and t1.
    EXPECT_EQ(Occurrences(sBody, "<table:table-cell "), 2u);
    EXPECT_NE(sBody.find(">N1</text:p>"), std::string::npos);
  }
}

// The rows of the tables of a .docx as Python reads them (zipfile and its
// XML reader), one JSON list of cell texts per row.
TProgram_Run Python_Docx_Tables(const std::string& APath) {
  return Run_Python_Reader("import json, sys, zipfile\n"
                           "import xml.etree.ElementTree as ET\n"
                           "w = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'\n"
                           "body = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('word/document.xml'))\n"
                           "for row in body.iter(w + 'tr'):\n"
                           "    print(json.dumps([''.join(t.text or '' for t in cell.iter(w + 't'))\n"
                           "                      for cell in row.iter(w + 'tc')], ensure_ascii=False))\n",
                           {APath});
}

// An Excel sub-document's block in a Word report shows what its cells show:
// a date in a date-formatted cell and a formatted number in a column too
// narrow for it come as their formats write them, not as raw values.
TEST_P(Extraction_Reports, AWordReportsExcelBlockShowsItsCellsThroughTheirFormats) {
  if (GetParam() == TTest_Backend::MariaDB) GTEST_SKIP() << "the Excel run covers this backend";
  using object_fixture::S;
  constexpr int32_t atNote_Day = 22, atNote_Mass = 23;
  Typed_Attribute(atNote_Day, object_fixture::iOT_Note, 80);
  Typed_Attribute(atNote_Mass, object_fixture::iOT_Note, 50);
  Execute("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (" + S(iN1) + ", " +
          S(atNote_Day) + ", 45000)");
  Execute("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min) VALUES (" + S(iN1) + ", " +
          S(atNote_Mass) + ", 1234.5)");
  // Row 1: the note's name, a day as "DD/MM/YYYY", a mass with three decimals
  // and its unit in a column 3 mm wide; the block is that row.
  Write_File(CR_Extractions() / "notes_formats.xlt",
             std::string(kFlat_ODF_Head) +
                 R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
                 R"( xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0")"
                 R"( office:mimetype="application/vnd.oasis.opendocument.spreadsheet">)" +
                 Flat_ODF_Basic("Sub Treat_File(r, c)\n  r = 1\n  c = 3\nEnd Sub\n") +
                 R"(<office:automatic-styles>)"
                 R"(<number:date-style style:name="N_Day"><number:day number:style="long"/><number:text>/</number:text>)"
                 R"(<number:month number:style="long"/><number:text>/</number:text><number:year number:style="long"/>)"
                 R"(</number:date-style>)"
                 R"(<number:number-style style:name="N_Mass" number:language="en" number:country="US">)"
                 R"(<number:number number:decimal-places="3" number:min-integer-digits="1" number:grouping="true"/>)"
                 R"(<number:text> kg</number:text></number:number-style>)"
                 R"(<style:style style:name="co_Narrow" style:family="table-column">)"
                 R"(<style:table-column-properties style:column-width="0.3cm"/></style:style>)"
                 R"(<style:style style:name="ce_Day" style:family="table-cell" style:data-style-name="N_Day"/>)"
                 R"(<style:style style:name="ce_Mass" style:family="table-cell" style:data-style-name="N_Mass"/>)"
                 R"(</office:automatic-styles><office:body><office:spreadsheet><table:table table:name="Notes">)"
                 R"(<table:table-column/><table:table-column/><table:table-column table:style-name="co_Narrow"/>)"
                 R"(<table:table-row><table:table-cell/><table:table-cell table:style-name="ce_Day"/>)"
                 R"(<table:table-cell table:style-name="ce_Mass"/></table:table-row>)"
                 R"(</table:table></office:spreadsheet></office:body></office:document>)");
  auto Notes = Workbook_Document("Notes formatées", object_fixture::iOT_Note, "Notes", "notes_formats.xlt");
  Notes->iRow_Object = 1;
  Notes->Set_Action(dbaModif);
  Notes->Write();
  Place(Notes->ID, atNote_Day, 0, 2);
  Place(Notes->ID, atNote_Mass, 0, 3);
  Document("block.dot", Mark("Block"));
  auto Word = std::make_unique<TE_Extraction>();
  Word->sName = "Bloc", Word->sPath_File = "block.dot", Word->ID_OT = object_fixture::iOT_Machine;
  Word->iExtraction_Type = etWord;
  Word->Write();
  Bookmark(Word->ID, atNotes, Notes->ID, "Block");
  Load_Structure();

  auto Run_Objects = Objects({iM1});
  Variant Application;
  TStringList Log;
  Extract_Objects(Application, Get_Extraction(Word->ID), nullptr, Run_Objects.get(), nullptr, false, 0, false, &Log,
                  "");
  ASSERT_FALSE(Application.Is_Empty());
  EXPECT_EQ(Log.Count(), 0) << (Log.Count() ? Log[0] : "");
  const std::string sSaved = (sRoot / "block.docx").string();
  Save_Word_Document(Get_Word_Active_Document(Application), sSaved, true);
  Quit_Word(Application, true, false);
  const TProgram_Run Read = Python_Docx_Tables(sSaved);
  ASSERT_EQ(Read.iExit, 0) << Read.sErr;
  EXPECT_EQ(Read.sOut, "[\"N1\", \"15/03/2023\", \"1,234.500 kg\"]\n");
}

// The height of the row whose cell holds the text, from its row style
// (inches as the suite writes them), 0 when not found.
double Row_Height_Of(const std::string& AReport, const std::string& AText) {
  const size_t iText = AReport.find(AText);
  const size_t iRow = iText == std::string::npos ? iText : AReport.rfind("<table:table-row ", iText);
  if (iRow == std::string::npos) return 0;
  const std::string sKey = "table:style-name=\"";
  const size_t iName = AReport.find(sKey, iRow);
  if (iName == std::string::npos || iName > iText) return 0;
  const size_t iStart = iName + sKey.size();
  const std::string sStyle = AReport.substr(iStart, AReport.find('"', iStart) - iStart);
  const size_t iDefinition = AReport.find("style:name=\"" + sStyle + "\" style:family=\"table-row\"");
  const size_t iHeight =
      iDefinition == std::string::npos ? iDefinition : AReport.find("style:row-height=\"", iDefinition);
  return iHeight == std::string::npos ? 0 : std::stod(AReport.substr(iHeight + 18));
}

// File values at column 14: M1 has a viewed picture taller than its cell, a
// viewed picture whose file is gone and a picture not viewed; M2 a viewed
// picture flatter than its cell. Two pictures; each cell names its files.
TEST_P(Extraction_Reports, ExcelFilesGivePicturesAndTheirNames) {
  if (GetParam() == TTest_Backend::MariaDB) GTEST_SKIP() << "the first Excel run covers this backend";
  // Archived files are kept by their names in an archive folder of the test's own.
  const fs::path Archive = sRoot / "archive";
  fs::create_directories(Archive);
  Foundation_State().Settings->Get_Connection_Settings_Archived_Files()->Set_Path(Archive.string() + "/");
  auto Bitmap = [](int AWidth, int AHeight) {
    TBMP_Spec Spec;
    Spec.iWidth = AWidth, Spec.iHeight = AHeight;
    Spec.Pixel = [](int, int) { return 0x808080u; };
    return Make_BMP(Spec);
  };
  Write_File(Archive / "tall.bmp", Bitmap(8, 32));
  Write_File(Archive / "hidden.bmp", Bitmap(8, 32));
  Write_File(Archive / "flat.bmp", Bitmap(80, 4));
  struct TFile {
    int32_t iID_Object;
    const char* sName;
    int iView;
  } Files[] = {{iM1, "tall.bmp", 1}, {iM1, "lost.bmp", 1}, {iM1, "hidden.bmp", 0}, {iM2, "flat.bmp", 1}};
  using object_fixture::S;
  int32_t iID_Archived = 0;
  for (const TFile& f : Files)
    Execute("INSERT INTO Donnee_Document (ID_Entite, ID_Propriete_Entite, Nom, Visualisation_Document, "
            "ID_Archive_Document, Search_Name) VALUES (" + S(f.iID_Object) + ", " + S(atFile) + ", '" + f.sName +
            "', " + S(f.iView) + ", " + S(++iID_Archived) + ", '" + f.sName + "')");
  TReport R = Machines_Report();
  Place(R.ID_Machines, atFile, 0, 14);
  Load_Structure();
  const std::string s = Saved_Excel_Report(R.ID_Machines, {iM1, iM2});
  EXPECT_NE(s.find("<text:p>tall.bmp|lost.bmp|hidden.bmp</text:p>"), std::string::npos);
  EXPECT_NE(s.find("<text:p>flat.bmp</text:p>"), std::string::npos);
  EXPECT_EQ(Occurrences(s, "<draw:frame "), 2u);
  // Column 14 is 30 characters wide (57.5 mm); M1's row is as tall as its
  // picture at that width (4 × 57.5 mm), M2's keeps the height of row 1.
  EXPECT_NE(s.find("style:column-width=\"2.2638in\""), std::string::npos);
  EXPECT_NEAR(Row_Height_Of(s, "tall.bmp|"), 4 * 5750 / 2540.0, 0.01);
  const double dRow_1 = Row_Height_Of(s, "<text:p>Machine</text:p>");
  EXPECT_GT(dRow_1, 0);
  EXPECT_DOUBLE_EQ(Row_Height_Of(s, "<text:p>flat.bmp</text:p>"), dRow_1);
}

// E-mail and URL values each behind the icon of their kind, in a folder of
// its own that the run removes.
TEST_P(Extraction_Reports, WordAddressesGetTheirIconsAndTexts) {
  if (GetParam() == TTest_Backend::MariaDB) GTEST_SKIP() << "the Excel run covers this backend";
  using object_fixture::S;
  constexpr int32_t atMail = 25, atWeb = 26;
  Typed_Attribute(atMail, object_fixture::iOT_Machine, iTD_Email);
  Typed_Attribute(atWeb, object_fixture::iOT_Machine, iTD_URL);
  const std::pair<int32_t, const char*> Addresses[] = {{atMail, "a@x.org"},
                                                       {atMail, "b@x.org"},
                                                       {atWeb, "http://x.org/one"},
                                                       {atWeb, "http://x.org/two"}};
  // E-mails are kept as strings.
  for (auto [iAttribute, sValue] : Addresses)
    Execute(iAttribute == atMail ? "INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (" +
                                       S(iM1) + ", " + S(iAttribute) + ", '" + sValue + "')"
                                 : "INSERT INTO Donnee_URL (ID_Entite, ID_Propriete_Entite, Valeur, Visualisation_URL) "
                                   "VALUES (" + S(iM1) + ", " + S(iAttribute) + ", '" + sValue + "', 1)");
  Document("addresses.dot", Mark("Mail") + Mark("Web"));
  auto Word = std::make_unique<TE_Extraction>();
  Word->sName = "Word addresses", Word->sPath_File = "addresses.dot", Word->ID_OT = object_fixture::iOT_Machine;
  Word->iExtraction_Type = etWord;
  Word->Write();
  Bookmark(Word->ID, atMail, 0, "Mail");
  Bookmark(Word->ID, atWeb, 0, "Web");
  Load_Structure();
  auto Run_Objects = Objects({iM1});
  const std::string sSaved = (sRoot / "addresses.fodt").string();
  Variant Application;
  TStringList Log;
  Extract_Objects(Application, Get_Extraction(Word->ID), nullptr, Run_Objects.get(), nullptr, false, 0, false, &Log,
                  sSaved);
  EXPECT_TRUE(Application.Is_Empty());
  EXPECT_EQ(Log.Count(), 0) << (Log.Count() ? Log[0] : "");
  const std::string s = Read_Text(sSaved);
  const std::string sBody = s.substr(s.find("<office:text"));
  for (const char* sText : {"a@x.org", "b@x.org", "http://x.org/one", "http://x.org/two"})
    EXPECT_NE(sBody.find(sText), std::string::npos) << sText;
  EXPECT_EQ(Occurrences(sBody, "<draw:frame "), 4u) << sBody;
  // The icons are embedded, and their folders are gone.
  EXPECT_EQ(sBody.find("icon_"), std::string::npos);
  for (const auto& Entry : fs::recursive_directory_iterator(Get_Dir_KORVAL_Temp(false)))
    EXPECT_EQ(Entry.path().filename().string().rfind("icon_", 0), std::string::npos) << Entry.path();
}

// An installation's own PDF printer document prints through its macro, which
// receives the document and the path; the printer document is closed again,
// also when its macro fails. Without one the PDF filter writes the file.
TEST_P(Extraction_Reports, APDFIsPrintedByTheInstallationsPrinterDocumentWhenItHoldsOne) {
  if (GetParam() == TTest_Backend::MariaDB) GTEST_SKIP() << "no database is read";
  const fs::path Printer = sRoot / "Resources" / "Extractions" / "PDF_Printer.doc";
  fs::create_directories(Printer.parent_path());
  Document("report.dot", "<text:p>Rapport de la pompe</text:p>");
  Variant Application;
  Start_Word("", false, false, Application);
  const Variant Report = Open_Word_Document(Application, (CR_Extractions() / "report.dot").string());
  auto Documents_Open = [&Application] {
    const TOffice_Reference& Reference = Office_Reference_Of(Application, "an application");
    int32_t iCount = 0;
    char* pMessage = nullptr;
    Reference.Process().Library().Check(
        Reference.Process().Library().Document_Count(Reference.Object(), &iCount, &pMessage), pMessage);
    return iCount;
  };
  struct TCase {
    const char* sName;
    const char* sMacro;  // the printer document's Basic; none: no printer document
    int iCode;           // of the failure, 0 when none
  };
  const TCase Cases[] = {
      {"the site's printer",
       "Sub Print_PDF(oDocument, sPath)\n  Dim iFile As Integer\n  iFile = FreeFile\n"
       "  Open sPath For Output As #iFile\n  Print #iFile, &quot;printed: &quot; &amp; "
       "oDocument.getText().getString()\n  Close #iFile\nEnd Sub\n",
       0},
      {"a failing printer", "Sub Print_PDF(oDocument, sPath)\n  Error 5\nEnd Sub\n", iEC_EWord_Macro_Not_Executed},
      {"no printer", nullptr, 0},
  };
  int iRun = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.sName);
    fs::remove(Printer);
    if (C.sMacro)
      Write_File(Printer, std::string(kFlat_ODF_Head) +
                              R"( office:mimetype="application/vnd.oasis.opendocument.text">)" +
                              Flat_ODF_Basic(C.sMacro) +
                              "<office:body><office:text><text:p/></office:text></office:body></office:document>");
    const std::string sPDF = (sRoot / ("printed" + std::to_string(++iRun) + ".pdf")).string();
    EXPECT_EQ(Code_Of([&] { Print_PDF_From_Word_Document(Report, sPDF); }), C.iCode);
    EXPECT_EQ(Documents_Open(), 1) << "only the report is left open";
    if (C.iCode) continue;
    ASSERT_TRUE(fs::exists(sPDF));
    const std::string sStart = C.sMacro ? "printed: Rapport de la pompe" : "%PDF";
    EXPECT_EQ(Read_Text(sPDF).substr(0, sStart.size()), sStart) << Read_Text(sPDF).substr(0, 40);
  }
  Quit_Word(Application, true, false);
}

LUMDEN_ON_BOTH_BACKENDS(Extraction_Reports);
}  // namespace
