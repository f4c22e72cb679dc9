// The web extraction script on both backends: golden Word and Excel scripts
// with values of every kind, hostile values read back through a VBScript
// literal reader, the long-text files, the language code and the logging.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "data/log/action_log.h"
#include "exchange/extraction/extraction_web.h"
#include "extraction_run_fixture.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/login/login_state.h"
#include "foundation/startup/session_state.h"
#include "lumden/preferences.h"
#include "lumden/requirement_lists.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"
#include "support/environment.h"
#include "vbscript_literal_reader.h"

namespace {
namespace fs = std::filesystem;
using namespace extraction_run_fixture;
using object_fixture::iOT_Machine, object_fixture::iOT_Note;
using vbscript_reader::Read_VBScript_Literals;

// Attribute ids given to the machine type in SetUp; the long-text test finds atLong and atLong2
// again in the temp file names t13_ and t14_.
constexpr int32_t atTable = 10, atMail = 11, atURL = 12, atLong = 13, atLong2 = 14;
// Ids of the table type and of its one series type, used to build M1's table rows in SetUp.
constexpr int32_t ttCurve = 1, stValue = 11;
// Every temp file a script inserts is addressed under this root, as sURL_Root + "temp/" + the file
// name.
const std::string sURL_Root = "http://serveur/KORVAL/";

// Adds to the base fixture's data the machine attributes and M1's values of every kind, plus
// helpers that write extraction documents, produce scripts, mask their varying parts and compare
// them with golden files; each test runs on both backends.
class Extraction_Web : public Extraction_Run_On_Database {
 protected:
  void SetUp() override {
    Extraction_Run_On_Database::SetUp();
    // The inserts below need a working database, so a failed or skipped base setup ends here.
    if (HasFatalFailure() || IsSkipped()) return;
    // The customer resources lie inside the installation, as the web server publishes them.
    Foundation_State().sDir_KORVAL = sRoot.string() + "/";
    Typed_Attribute(atTable, iOT_Machine, 6);
    Typed_Attribute(atMail, iOT_Machine, 110);
    Typed_Attribute(atURL, iOT_Machine, 111);
    Typed_Attribute(atLong, iOT_Machine, 9);
    Typed_Attribute(atLong2, iOT_Machine, 9);
    Execute(Fmt("INSERT INTO S_Table_Type (ID_S_Table_Type, sName, iGrapher) VALUES (%d, 'Courbe', 0)", ttCurve));
    Execute(Fmt("INSERT INTO S_Series_Type (ID_S_Series_Type, sName, iOrder, ID_S_Table_Type, bMultiple) "
                "VALUES (%d, 'Valeur', 0, %d, 1)", stValue, ttCurve));
    // Links the table attribute to the curve type so that its values are read as a table of that
    // type.
    Execute(Fmt("UPDATE Propriete_Entite SET ID_S_Table_Type = %d WHERE ID_Propriete_Entite = %d", ttCurve, atTable));
    // M1's table: three series of three cells, 3 rows of 4 columns.
    Execute(Fmt("INSERT INTO Donnee_Tableau (ID_Donnee_Tableau, ID_Entite, ID_Propriete_Entite) VALUES (1, %d, %d)",
                iM1, atTable));
    // Series s runs from 1 to 3 with order s - 1; cell c of series s holds the text s.c, so s = 1,
    // c = 2 inserts '2.3' with order 2 into column 2.
    for (int s = 0; s < 3; ++s) {
      Execute(Fmt("INSERT INTO Donnee_Colonne (ID_Donnee_Colonne, Nom, Ordre, ID_S_Series_Type, ID_Donnee_Tableau) "
                  "VALUES (%d, 's%d', %d, %d, 1)", s + 1, s + 1, s, stValue));
      for (int c = 0; c < 3; ++c)
        Execute(Fmt("INSERT INTO Donnee_Valeur_Tableau (Valeur, Ordre, ID_Donnee_Colonne) VALUES ('%d.%d', %d, %d)",
                    s + 1, c + 1, c, s + 1));
    }
    // The values go in as parameters, so quotes, markup and line breaks reach the database
    // unchanged.
    Bound("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (:pO, :pA, :pV)", iM1, atMail,
          "pompe@exemple.fr");
    Bound("INSERT INTO Donnee_URL (ID_Entite, ID_Propriete_Entite, Valeur, Visualisation_URL) VALUES (:pO, :pA, :pV, 0)",
          iM1, atURL, "http://exemple.fr/?a=1&b=2");
    // Markup, a CR LF break, an ampersand and quotes: the long-text test expects them escaped in
    // the HTML page, with the break as <br>.
    Bound("INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (:pO, :pA, :pV)", iM1, atLong,
          "Notice <b>\r\n& \"suite\"");
    Bound("INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (:pO, :pA, :pV)", iM1, atLong2,
          "Seconde");
    // The visualisation flag is spliced into the SQL as a number, while the name is bound.
    for (auto [sName, iView] : {std::pair<const char*, int>{"a.png", 1}, {"b.jpg", 1}, {"notice.pdf", 0}})
      Bound("INSERT INTO Donnee_Document (ID_Entite, ID_Propriete_Entite, Nom, Visualisation_Document) VALUES (:pO, "
            ":pA, :pV, " + std::to_string(iView) + ")", iM1, atFile, sName);
  }
  void TearDown() override {
    // Tests that set the active language would otherwise leave it set for the next test.
    Login_State().ID_Active_Language = 0;
    Login_State().sActive_Language_Code.clear();
    Extraction_Run_On_Database::TearDown();
  }

  // Runs ASQL with the object, attribute and text bound; the SQL names its parameters :pO, :pA and
  // :pV.
  static void Bound(const std::string& ASQL, int32_t AID_Object, int32_t AID_Attribute, const std::string& AValue) {
    auto Query = Create_Query();
    Query->Set_SQL(ASQL);
    Query->Set_Integer("pO", AID_Object);
    Query->Set_Integer("pA", AID_Attribute);
    Query->Set_String("pV", AValue);
    Query->ExecSQL();
  }
  // Changes only the stored name of the object in Entite.
  static void Rename(int32_t AID_Object, const std::string& AName) {
    auto Query = Create_Query();
    Query->Set_SQL("UPDATE Entite SET Nom = :pN WHERE ID_Entite = :pO");
    Query->Set_String("pN", AName);
    Query->Set_Integer("pO", AID_Object);
    Query->ExecSQL();
  }
  // Only updates an existing row; where the object has no text for the attribute, the UPDATE
  // touches nothing and no value appears.
  static void Set_Text(int32_t AID_Object, int32_t AID_Attribute, const std::string& AValue) {
    Bound("UPDATE Donnee_Chaine SET Valeur = :pV WHERE ID_Entite = :pO AND ID_Propriete_Entite = :pA", AID_Object,
          AID_Attribute, AValue);
  }

  // A written document of the type: Word places "Type", "Objet;Titre",
  // "Auteur", "Date"; Excel objects down the column from row 2 of "Data",
  // the type's name in Data!A1, the author and date in "Infos".
  static std::unique_ptr<TE_Extraction> Web_Document(const std::string& AName, int32_t AID_OT, TExtraction_Type AType,
                                                     const std::string& ATemplate) {
    auto p = std::make_unique<TE_Extraction>();
    p->sName = AName;
    p->sPath_File = ATemplate;
    p->ID_OT = AID_OT;
    p->iExtraction_Type = AType;
    // Excel places are sheet, row and column; Word places are bookmark names only, leaving the
    // rows and columns unset.
    if (Is_Excel_Extraction(AType)) {
      p->bFill_In_Column = true;
      p->sBookmark_Object = "Data", p->iRow_Object = 2, p->iCol_Object = 1;
      p->sBookmark_OT = "Data", p->iRow_OT = 1, p->iCol_OT = 1;
      p->sBookmark_Author = "Infos", p->iRow_Author = 1, p->iCol_Author = 2;
      p->sBookmark_Date = "Infos", p->iRow_Date = 2, p->iCol_Date = 2;
    } else {
      p->sBookmark_OT = "Type";
      p->sBookmark_Object = "Objet;Titre";
      p->sBookmark_Author = "Auteur";
      p->sBookmark_Date = "Date";
    }
    // Written before returning, since callers read its ID at once to attach bookmarks and look the
    // document up again after Load_Structure.
    p->Write();
    return p;
  }

  // IDs of the machine report and of its Word and Excel sub-documents for the notes.
  struct TWord_Report {
    int32_t ID = 0, ID_Notes_Word = 0, ID_Notes_Excel = 0;
  };
  // The machines' Word report, one bookmark per kind: text, decimal, link
  // names, a Word and an Excel sub-document of the notes, table, e-mail, URL,
  // long text, files, an inherited text.
  TWord_Report Word_Report() {
    TWord_Report R;
    auto Notes_Word = Web_Document("Fiche note", iOT_Note, etWord, "Fiche note.dot");
    auto Notes_Excel = Web_Document("Notes", iOT_Note, etExcel, "Notes.xlt");
    auto Report = Web_Document("Fiche machine", iOT_Machine, etWord, "Fiche Machine.dot");
    // Only the IDs are kept: the documents are freed at return, and tests reach them again through
    // Get_Extraction.
    R = {Report->ID, Notes_Word->ID, Notes_Excel->ID};
    Bookmark(R.ID, atName, 0, "Nom");
    Bookmark(R.ID, atMass, 0, "Masse");
    Bookmark(R.ID, atNotes, 0, "Notes");
    // The notes attribute appears three times: as names, then through the Word sub-document, then
    // through the Excel one, the fourth argument naming the linked document.
    Bookmark(R.ID, atNotes, R.ID_Notes_Word, "Fiches");
    Bookmark(R.ID, atNotes, R.ID_Notes_Excel, "Classeur");
    Bookmark(R.ID, atTable, 0, "Tableau");
    Bookmark(R.ID, atMail, 0, "Courriel");
    Bookmark(R.ID, atURL, 0, "Site");
    Bookmark(R.ID, atLong, 0, "Notice");
    Bookmark(R.ID, atFile, 0, "Fichiers");
    Bookmark(R.ID, atNote_Text_Inherited, 0, "Textes");
    Bookmark(R.ID_Notes_Word, atNote_Text, 0, "Texte");
    Bookmark(R.ID_Notes_Excel, atNote_Text, 0, "B", 0, 2);
    // Reloaded after the last bookmark, so lookups by ID see the documents together with their
    // bookmarks.
    Load_Structure();
    return R;
  }
  // The machines' Excel report: name, mass, notes' names, files, inherited
  // texts and a bookmark naming the notes' sub-document, columns 2 to 7.
  int32_t Excel_Report() {
    auto Notes = Web_Document("Notes", iOT_Note, etExcel, "Notes.xlt");
    auto Report = Web_Document("Tableau machines", iOT_Machine, etExcel, "Machines.xlt");
    Place(Report->ID, atName, 0, 2);
    Place(Report->ID, atMass, 0, 3);
    Place(Report->ID, atNotes, 0, 4);
    Place(Report->ID, atFile, 0, 5);
    Place(Report->ID, atNote_Text_Inherited, 0, 6);
    // The sixth place, naming the notes' sub-document; the Excel test reaches it as Items(5) of
    // the report's bookmark list.
    Place(Report->ID, atNotes, 0, 7, Notes->ID);
    Place(Notes->ID, atNote_Text, 0, 2);
    Load_Structure();
    return Report->ID;
  }

  // Runs the web extraction of the document over the listed objects; the inline flag and the log
  // go to their places in the call, and the requirement list stays 0.
  static std::string Script_For(int32_t AID_Extraction, std::initializer_list<int32_t> AObjects,
                                bool AInline_Links = false, TStringList* ALog = nullptr) {
    auto List = Objects(AObjects);
    // Seeded with text, so that a run which appends instead of replacing would show up in the
    // golden comparison.
    std::string sScript = "not empty";
    WEB_Extraire_Entites(sScript, Get_Extraction(AID_Extraction), nullptr, List.get(), nullptr, 0, AInline_Links, 0,
                         ALog, sURL_Root, "");
    return sScript;
  }

  // The script with today's date and the random part of long-text names as
  // placeholders, so that it compares with a stored golden script.
  static std::string Stable(std::string AScript) {
    // Today's date appears both as date text and as its number, and each occurrence of either
    // becomes {DATE}.
    for (const std::string& sDate : {DateToStr2(Date()), Float_To_Str(Date())})
      for (size_t i; (i = AScript.find(sDate)) != std::string::npos;) AScript.replace(i, sDate.size(), "{DATE}");
    // Long-text file names carry 32 random hex digits, so t13_ followed by those digits and .txt
    // becomes t13_{RANDOM}.txt.
    return std::regex_replace(AScript, std::regex("_[0-9a-f]{32}\\.txt"), "_{RANDOM}.txt");
  }
  static fs::path Golden_Path(const std::string& AName) {
    return fs::path(Env("LUMDEN_SOURCE_DIR")) / "tests/exchange/extraction/web_scripts" / AName;
  }
  static void Expect_Golden(const std::string& AScript, const std::string& AName) {
    // Without the source tree the golden path would point nowhere, so the test stops.
    ASSERT_FALSE(Env("LUMDEN_SOURCE_DIR").empty()) << "LUMDEN_SOURCE_DIR names the source tree";
    const std::string sActual = Stable(AScript);
    // With LUMDEN_WRITE_GOLDEN set to 1, the golden file is rewritten from this run before the
    // comparison, in binary so that line endings stay byte for byte.
    if (Env("LUMDEN_WRITE_GOLDEN") == "1") std::ofstream(Golden_Path(AName), std::ios::binary) << sActual;
    EXPECT_EQ(sActual, Read_Text(Golden_Path(AName).string())) << AName;
  }

  // Sorted names of the files in the installation's temp folder; empty when the folder doesn't
  // exist.
  std::vector<std::string> Temp_Files() const {
    std::vector<std::string> v;
    if (fs::exists(sRoot / "temp"))
      for (const auto& Entry : fs::directory_iterator(sRoot / "temp")) v.push_back(Entry.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
};

// The text with each line break (CR LF, CR, LF) as ABreak.
std::string Breaks_As(const std::string& AText, const std::string& ABreak) {
  // CR LF is tried first, so a pair becomes one break: a, CR LF, b with CR as the break gives a,
  // CR, b rather than two breaks.
  return std::regex_replace(AText, std::regex("\r\n|\r|\n"), ABreak);
}
// True only for a literal equal to AText as a whole.
bool Has(const std::vector<std::string>& ALiterals, const std::string& AText) {
  return std::find(ALiterals.begin(), ALiterals.end(), AText) != ALiterals.end();
}

// The two-machine script must match the stored golden script byte for byte, once the date and
// random names are masked.
TEST_P(Extraction_Web, WordScriptWritesEveryKindOfValue) {
  TWord_Report R = Word_Report();
  const std::string sScript = Script_For(R.ID, {iM1, iM2});
  Expect_Golden(sScript, "word_report.vbs");
  // Names inline: " ; " after each but the last.
  const std::string sInline = Script_For(R.ID, {iM1}, true);
  // The exact text, case of Selection included, shows N1 followed by the separator and N2 last
  // without one.
  EXPECT_NE(sInline.find("OLE_Word.Selection = \"N1 ; \"\nOLE_Word.selection = \"N2\"\n"), std::string::npos);
  EXPECT_EQ(sInline.find("InsertParagraphAfter"), std::string::npos);
}

TEST_P(Extraction_Web, ExcelScriptWritesCellsAndASubDocumentMeasuresItsBlock) {
  const int32_t iReport = Excel_Report();
  Expect_Golden(Script_For(iReport, {iM1, iM2, iFolder}), "excel_report.vbs");

  // A sub-document instance: its block measured from the last cell written,
  // its "Treat_File" run, its content copied for the parent.
  auto Linked = Objects({iN1, iN2});
  // Items(5) is the sixth place Excel_Report wrote, the one linking column 7 to the notes'
  // document; its linked ID gives that document.
  TE_Extraction* pNotes = Get_Extraction(static_cast<TE_Bookmark*>(
                                             Get_Extraction(iReport)->Get_OL_Bookmark()->Items(5))->ID_Extraction_Lkd);
  // The sub-document runs alone over N1 and N2, as it would for one parent cell.
  TDonnee_Extraction Run(pNotes, nullptr, nullptr);
  Run.Initialize_Data(Linked.get());
  std::string sScript;
  int32_t iLast_Row = 0, iLast_Col = 0;
  Script_Excel_Document(Run, Linked.get(), false, 0, nullptr, iLast_Row, iLast_Col, sURL_Root, "", true, sScript);
  // Objects start at row 2, so N1 lands on row 2 and N2 on row 3; the note text sits in column 2,
  // the last column written.
  EXPECT_EQ(iLast_Row, 3);
  EXPECT_EQ(iLast_Col, 2);
  Expect_Golden(sScript, "excel_sub_document.vbs");
}

TEST_P(Extraction_Web, HostileValuesArriveAsTextOnly) {
  TWord_Report R = Word_Report();
  const int32_t iExcel = Excel_Report();
  // Each value is framed as a, the hostile text, b, so a break or tag in the middle must survive
  // inside its literal.
  const std::vector<std::string> Hostile = {"\"", "\r\n", "\r", "\n", "</ScRiPt>", "<!--", "é", "\t", "&", "\x01"};
  for (const std::string& sHostile : Hostile) {
    const std::string sValue = "a" + sHostile + "b";
    Rename(iN1, sValue);
    Set_Text(iM1, atName, sValue);
    Set_Text(iN2, atNote_Text, sValue);
    auto List = Objects({iM1});
    // The listed object's name is set too, so the object-name place carries the hostile value.
    static_cast<TS_Object*>(List->Items(0))->sName = sValue;
    for (int32_t iDocument : {R.ID, iExcel}) {
      const bool bWord = iDocument == R.ID;
      std::string sScript;
      WEB_Extraire_Entites(sScript, Get_Extraction(iDocument), nullptr, List.get(), nullptr, 0, false, 0, nullptr,
                           sURL_Root, "");
      const std::string sCase = (bWord ? "Word, " : "Excel, ") + testing::PrintToString(sHostile);
      std::vector<std::string> Literals;
      // The whole script has to read as a series of VBScript string literals without an exception.
      ASSERT_NO_THROW(Literals = Read_VBScript_Literals(sScript)) << sCase;
      std::string sLower = sScript;
      std::transform(sLower.begin(), sLower.end(), sLower.begin(), [](unsigned char c) { return std::tolower(c); });
      // find returns the first match; equality with size - 9 means the only </script is the
      // closing tag's nine characters at the very end, so a value's </ScRiPt> was never written
      // raw.
      EXPECT_EQ(sLower.find("</script"), sLower.size() - 9) << sCase;
      // A comment opener from a value must not appear anywhere in the script.
      EXPECT_EQ(sLower.find("<!--"), std::string::npos) << sCase;
      // Names as given; texts as their kind writes them, a multi-line text's
      // lines joined by Word's chr(13) or Excel's Chr(10), an Excel cell's
      // text behind the apostrophe that keeps it a text.
      const std::string sName = (bWord ? "" : "'") + Breaks_As(sValue, bWord ? "\r" : "\n");
      EXPECT_TRUE(Has(Literals, sName)) << sCase;
      if (bWord) {
        EXPECT_TRUE(Has(Literals, Breaks_As(sValue, "\r"))) << sCase;  // the text value, a link name
      } else {
        EXPECT_TRUE(Has(Literals, "'" + Breaks_As(sValue, "\n"))) << sCase;
        // Excel cells take line breaks as Chr(10), so no literal may carry an HTML <br>.
        for (const std::string& sLiteral : Literals) EXPECT_EQ(sLiteral.find("<br>"), std::string::npos) << sCase;
        EXPECT_TRUE(Has(Literals, "'" + Breaks_As(sValue, "\n") + "|N2")) << sCase;
      }
    }
  }
}

// The text the script's line for the cell gives it, as VBScript builds it;
// "(no line)" when the script has none.
std::string Cell_Literal(const std::string& AScript, const std::string& ALine_Start) {
  // Finds the first line starting with ALine_Start, reads the literals from there to the line's
  // end and returns the first of them.
  const size_t i = AScript.find(ALine_Start);
  if (i == std::string::npos) return "(no line)";
  const size_t iQuote = i + ALine_Start.size();
  // For the line OLE_Excel.Cells(2,1).Value ="'M2" and that start, it returns 'M2.
  return Read_VBScript_Literals(AScript.substr(iQuote, AScript.find('\n', iQuote) - iQuote)).front();
}

// Excel holds a cell's text as it stands behind a leading apostrophe, and
// reads any other text as typed: as a formula, a number or a date.
TEST_P(Extraction_Web, ExcelCellsHoldTextsAsTextsAndNumbersAndDatesAsNumbers) {
  // Ids after the fixture's 10 to 14.
  constexpr int32_t atDay = 15, atMoment = 16, atRange = 17;
  Typed_Attribute(atDay, iOT_Machine, 80);
  Typed_Attribute(atMoment, iOT_Machine, 81);
  Typed_Attribute(atRange, iOT_Machine, 51);
  Execute(Fmt("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, 45000)", iM1, atDay));
  Execute(Fmt("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, 45000.25)", iM1,
              atMoment));
  Execute(Fmt("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max) VALUES (%d, %d, 1, 2)",
              iM1, atRange));
  // M2 gets two mass values, which its cell shows joined as the text '1.5|2.5, while M1's single
  // value is written as the number 12.5.
  for (const char* sMass : {"1.5", "2.5"})
    Execute(Fmt("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min) VALUES (%d, %d, %s)", iM2,
                atMass, sMass));
  const int32_t iExcel = Excel_Report();
  // Columns 8 to 10 follow Excel_Report's 2 to 7; the new places only count after Load_Structure
  // reloads.
  for (auto [iAttribute, iCol] : {std::pair{atDay, 8}, {atMoment, 9}, {atRange, 10}}) Place(iExcel, iAttribute, 0, iCol);
  Load_Structure();
  // The date place holds today's date as its number, with no apostrophe.
  const std::string sToday = Float_To_Str(Date());

  struct TCase {
    const char* sKind;
    std::string sLine_Start, sHeld;
  };
  // Row 2 is M1 and row 3 is M2; texts are expected behind an apostrophe, numbers and dates bare,
  // and an empty author as an empty string.
  const TCase Kinds[] = {
      {"object name", "OLE_Excel.Cells(2,1).Value =", "'M1"},
      {"type name", "Worksheets(\"Data\").Cells(1,1) =", "'Machine"},
      {"empty author", "Worksheets(\"Infos\").Cells(1,2) =", ""},
      {"date place", "Worksheets(\"Infos\").Cells(2,2) =", sToday},
      {"text", "OLE_Excel.cells(2,2).Value =", "'Pompe\nbleue"},
      {"single number", "OLE_Excel.cells(2,3).Value =", "12.5"},
      {"two numbers", "OLE_Excel.cells(3,3).Value =", "'1.5|2.5"},
      {"linked names", "OLE_Excel.cells(2,4).Value =", "'N1|N2"},
      {"file names", "OLE_Excel.cells(2,5).Value =", "'a.png"},
      {"inherited texts", "OLE_Excel.cells(2,6).Value =", "'t1|t2"},
      {"date", "OLE_Excel.cells(2,8).Value =", "45000"},
      {"date and time", "OLE_Excel.cells(2,9).Value =", Float_To_Str(45000.25)},
      {"interval", "OLE_Excel.cells(2,10).Value =", "'1<v>2"},
  };
  const std::string sScript = Script_For(iExcel, {iM1, iM2});
  for (const TCase& c : Kinds) EXPECT_EQ(Cell_Literal(sScript, c.sLine_Start), c.sHeld) << c.sKind;

  // Texts that Excel would compute, or read as a number, a date or a formula.
  for (const std::string& sText : std::vector<std::string>{"=1+1", "+1", "-1", "@SUM(A1)",
                                                            "=HYPERLINK(\"http://x\";\"y\")", "007", "1/2", "'quoted"}) {
    Set_Text(iM1, atName, sText);
    auto List = Objects({iM1});
    static_cast<TS_Object*>(List->Items(0))->sName = sText;
    std::string sCase_Script;
    WEB_Extraire_Entites(sCase_Script, Get_Extraction(iExcel), nullptr, List.get(), nullptr, 0, false, 0, nullptr,
                         sURL_Root, "");
    // The same holds for a text value and for the object name in column 1.
    EXPECT_EQ(Cell_Literal(sCase_Script, "OLE_Excel.cells(2,2).Value ="), "'" + sText) << "value " << sText;
    EXPECT_EQ(Cell_Literal(sCase_Script, "OLE_Excel.Cells(2,1).Value ="), "'" + sText) << "name " << sText;
  }
}

TEST_P(Extraction_Web, LongTextsGoThroughFilesOfTheirOwn) {
  TWord_Report R = Word_Report();
  // A second long text, so every run writes two files.
  Bookmark(R.ID, atLong2, 0, "Suite");
  Load_Structure();
  const std::string sFirst = Script_For(R.ID, {iM1});
  const std::string sSecond = Script_For(R.ID, {iM1});
  const std::vector<std::string> Files = Temp_Files();
  // Two runs of two long texts each make four files, none reused.
  ASSERT_EQ(Files.size(), 4u);
  std::set<std::string> Randoms;
  for (const std::string& sFile : Files) {
    std::smatch Match;
    // Names are t, the attribute id, an underscore and 32 hex digits.
    ASSERT_TRUE(std::regex_match(sFile, Match, std::regex("t(13|14)_([0-9a-f]{32})\\.txt"))) << sFile;
    Randoms.insert(Match[2]);
    // Each file is inserted from its address under sURL_Root by one of the two runs.
    const std::string sAddress = "OLE_Word.selection.InsertFile \"" + sURL_Root + "temp/" + sFile + "\"\n";
    EXPECT_NE((sFirst + sSecond).find(sAddress), std::string::npos) << sFile;
    const std::string sPage = Read_Text((sRoot / "temp" / sFile).string());
    // sFile[2] is '3' for t13_, the first long text, and '4' for t14_.
    if (sFile[2] == '3')
      EXPECT_EQ(sPage, "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"></head>\n<body>\n"
                       "<p>Notice &lt;b&gt;<br>&amp; &quot;suite&quot;</p>\n</body>\n</html>\n");
    else
      EXPECT_NE(sPage.find("<p>Seconde</p>"), std::string::npos);
  }
  // Four distinct random parts: no run reuses another's file name.
  EXPECT_EQ(Randoms.size(), 4u);
}

TEST_P(Extraction_Web, OnlyAPlainLanguageCodeNamesTheFallbackPage) {
  struct TCase {
    std::string sCode, sExpected;
  };
  // With the settings' code empty, every rejected code below falls back to fr.
  Foundation_State().Settings->Set_Code_Language("");
  // The cases accept letters alone or with one part after _ or -, and reject a quote, a leading or
  // dangling dash, a third part, a path and a non-ASCII letter.
  for (const TCase& c : std::vector<TCase>{{"", "fr"}, {"fr\"x", "fr"}, {"en", "en"}, {"pt_BR", "pt_BR"},
                                           {"es-419", "es-419"}, {"en-", "fr"}, {"-en", "fr"}, {"en-GB-x", "fr"},
                                           {"de/../x", "fr"}, {"é", "fr"}}) {
    // The code is read with an active language ID set.
    Login_State().ID_Active_Language = 1;
    Login_State().sActive_Language_Code = c.sCode;
    EXPECT_EQ(Web_Language_Code(), c.sExpected) << c.sCode;
  }
  const int32_t iExcel = Excel_Report();
  Login_State().sActive_Language_Code = "fr\"x";
  const std::string sScript = Script_For(iExcel, {iM2});
  // The rejected code fr"x never reaches the script: the page opened on error is the fr one.
  EXPECT_NE(sScript.find("If Err.Number <> 0 Then\t\nwindow.open \"../activation_activex_fr.htm\"\nEnd If\n</script>"),
            std::string::npos);
}

TEST_P(Extraction_Web, TheRequirementListPlaceIsWrittenOnlyForAList) {
  auto Word = Web_Document("Exigences", iOT_Machine, etWord, "Exigences.dot");
  Word->sBookmark_RL = "Liste";
  auto Excel = Web_Document("Exigences", iOT_Machine, etExcel, "Exigences.xlt");
  Excel->sBookmark_RL = "Infos", Excel->iRow_RL = 3, Excel->iCol_RL = 2;
  // Marked as modified and written again, so the stored documents gain their requirement-list
  // places.
  for (TE_Extraction* p : {Word.get(), Excel.get()}) p->Set_Action(dbaModif), p->Write();
  Load_Structure();
  std::unique_ptr<TMCS_Requirement_List> List(Create_Requirement_List(7));
  const std::string sExpression = List->Get_Expression_Litteraire("", false, true, false);
  auto Objects_Run = Objects({iM1});
  // The Excel cell holds the expression as a text.
  for (auto [iID, sPlace, sBreak, sHeld_As] :
       {std::tuple{Word->ID, std::string("Bookmarks.Item(\"Liste\").Range.Text = \""), std::string("\r"),
                   std::string()},
        std::tuple{Excel->ID, std::string("Worksheets(\"Infos\").Cells(3,2) =\""), std::string("\n"),
                   std::string("'")}}) {
    std::string sWithout, sWith;
    WEB_Extraire_Entites(sWithout, Get_Extraction(iID), nullptr, Objects_Run.get(), nullptr, 0, false, 0, nullptr,
                         sURL_Root, "");
    // Only this call passes list 7 where the others pass 0.
    WEB_Extraire_Entites(sWith, Get_Extraction(iID), nullptr, Objects_Run.get(), nullptr, 0, false, 7, nullptr,
                         sURL_Root, "");
    // Without a list, the place is never written.
    EXPECT_EQ(sWithout.find(sPlace), std::string::npos) << sPlace;
    const size_t i = sWith.find(sPlace);
    ASSERT_NE(i, std::string::npos) << sPlace;
    // Each sPlace ends with the opening quote, so reading from i + size - 1 starts at that quote
    // and the first literal is the written value.
    const std::vector<std::string> Literals = Read_VBScript_Literals(sWith.substr(i + sPlace.size() - 1));
    // Word keeps CR breaks and a bare text; Excel gets LF breaks behind an apostrophe.
    EXPECT_EQ(Literals.front(), sHeld_As + Breaks_As(sExpression, sBreak)) << sPlace;
  }
}

TEST_P(Extraction_Web, NoObjectsGiveNoScriptAndARunIsLoggedOnce) {
  Write_Usage_Log();
  const int32_t iExcel = Excel_Report();
  TObjectList No_Objects(false);
  TStringList No_IDs;
  std::string sScript = "left over";
  // Null lists of both kinds replace the leftover script with an empty one.
  WEB_Extraire_Entites(sScript, Get_Extraction(iExcel), nullptr, nullptr, nullptr, 0, false, 0, nullptr, sURL_Root, "");
  EXPECT_EQ(sScript, "");
  // Empty lists do the same.
  WEB_Extraire_Entites(sScript, Get_Extraction(iExcel), nullptr, &No_Objects, &No_IDs, 0, false, 0, nullptr, sURL_Root,
                       "");
  EXPECT_EQ(sScript, "");
  // Neither empty run is logged.
  EXPECT_EQ(Count("MD_Action"), 0);
  // A null extraction makes the run raise the error whose code Code_Of returns.
  EXPECT_EQ(Code_Of([&] {
              WEB_Extraire_Entites(sScript, nullptr, nullptr, &No_Objects, nullptr, 0, false, 0, nullptr, sURL_Root, "");
            }),
            3341);

  // Objects can be given as ID texts instead; M2 alone lands on row 2.
  auto IDs = List_Of({std::to_string(iM2)});
  WEB_Extraire_Entites(sScript, Get_Extraction(iExcel), nullptr, nullptr, IDs.get(), 0, false, 0, nullptr, sURL_Root,
                       "");
  EXPECT_NE(sScript.find("OLE_Excel.Cells(2,1).Value =\"'M2\"\n"), std::string::npos);
  // One row of type 8 for this document records the run.
  EXPECT_EQ(Count("MD_Action", "iType = 8 AND ID_Object = " + std::to_string(iExcel)), 1);
  // The empty and failing runs added none.
  EXPECT_EQ(Count("MD_Action"), 1);
}

// Instantiates every test of the fixture for each backend.
LUMDEN_ON_BOTH_BACKENDS(Extraction_Web);
}  // namespace
