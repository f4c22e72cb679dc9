// Table values through the office suite (the built plug-in and a headless
// suite): the graphs a table type's settings workbook draws, written test
// side as flat ODF with its Basic macros and stored with the value; the
// exports that hand a table, or the tables of several objects, to that
// workbook; the import of a table from a real .xlsx workbook. Each case
// starts the suite: few cases, and none leaves a process behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/office/office_automation.h"
#include "foundation/office/office_library.h"
#include "foundation/office/office_process.h"
#include "foundation/startup/session_state.h"
#include "support/built_paths.h"
#include "support/environment.h"
#include "support/flat_odf.h"
#include "support/temp_folder.h"
#include "table_values_fixture.h"

// The suite's own libraries keep objects for the life of the process. The
// sanitizer's runtime looks this up in the program's dynamic symbols, which
// the build's hidden visibility would leave it out of.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:/usr/lib/libreoffice/program/\n";
}

namespace {
namespace fs = std::filesystem;
using namespace table_values_fixture;

std::string Read_Bytes(const fs::path& APath) {
  std::ifstream File(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

void Write_Bytes(const fs::path& APath, const std::string& AText) {
  std::ofstream File(APath, std::ios::binary | std::ios::trunc);
  File << AText;
}

std::string XML_Escaped(const std::string& AText) {
  std::string s;
  for (char c : AText) {
    if (c == '&') s += "&amp;";
    else if (c == '<') s += "&lt;";
    else if (c == '>') s += "&gt;";
    else if (c == '"') s += "&quot;";
    else s += c;
  }
  return s;
}

// A flat ODF workbook: the sheets given (already written rows) and the Basic
// module Module1 of the Standard library.
std::string Flat_Workbook(const std::string& ABasic, const std::string& ASheets) {
  std::string sScripts;
  if (!ABasic.empty())
    sScripts = Flat_ODF_Basic(XML_Escaped(ABasic));
  return std::string(kFlat_ODF_Head) + R"( office:mimetype="application/vnd.oasis.opendocument.spreadsheet">)" +
         sScripts + "<office:body><office:spreadsheet>" + ASheets + "</office:spreadsheet></office:body></office:document>";
}

// The settings workbook's macros. Both read the data file as UTF-8 text
// (any line end, the byte-order mark skipped), put it on a sheet of their own (the header lines as texts,
// the others as numbers), chart it and, given a folder, export the chart
// there: Create_Graphs as "<first series name>.png" and "<its series type>.jpg",
// Create_Graphs_N as "Objects <second flag><first flag> <number of lines>.png".
constexpr const char* kGraph_Macros = R"(Function Lines_Of(sPath)
  Dim oAccess As Object, oStream As Object, aLines(), n As Long, sLine As String
  oAccess = CreateUnoService("com.sun.star.ucb.SimpleFileAccess")
  oStream = CreateUnoService("com.sun.star.io.TextInputStream")
  oStream.setInputStream(oAccess.openFileRead(ConvertToURL(sPath)))
  oStream.setEncoding("UTF-8")
  n = -1
  Do While Not oStream.isEOF()
    sLine = oStream.readLine()
    ' The byte-order mark the library writes first; no line after the last line end.
    If n = -1 And Left(sLine, 1) = Chr(65279) Then sLine = Mid(sLine, 2)
    If sLine <> "" Or Not oStream.isEOF() Then
      n = n + 1
      ReDim Preserve aLines(n)
      aLines(n) = sLine
    End If
  Loop
  oStream.closeInput()
  Lines_Of = aLines
End Function

Function First_Item(sLine)
  Dim aItems
  aItems = Split(sLine, Chr(9))
  First_Item = aItems(0)
End Function

Function Chart_Of(aLines, iHeader)
  Dim oSheets As Object, oSheet As Object, r As Long, c As Long, iColumns As Long, aItems
  oSheets = ThisComponent.getSheets()
  If Not oSheets.hasByName("Graphs") Then oSheets.insertNewByName("Graphs", oSheets.getCount())
  oSheet = oSheets.getByName("Graphs")
  iColumns = 1
  For r = 0 To UBound(aLines)
    aItems = Split(aLines(r), Chr(9))
    If UBound(aItems) + 1 > iColumns Then iColumns = UBound(aItems) + 1
    For c = 0 To UBound(aItems)
      If r < iHeader Then
        oSheet.getCellByPosition(c, r).setString(aItems(c))
      Else
        oSheet.getCellByPosition(c, r).setValue(Val(aItems(c)))
      End If
    Next c
  Next r
  Dim oCharts As Object, oRect As New com.sun.star.awt.Rectangle
  Dim aRange(0) As New com.sun.star.table.CellRangeAddress
  oCharts = oSheet.getCharts()
  If oCharts.hasByName("Graph") Then oCharts.removeByName("Graph")
  oRect.X = 1000 : oRect.Y = 1000 : oRect.Width = 16000 : oRect.Height = 10000
  aRange(0).Sheet = oSheet.getRangeAddress().Sheet
  aRange(0).StartColumn = 0 : aRange(0).EndColumn = iColumns - 1
  aRange(0).StartRow = iHeader - 1 : aRange(0).EndRow = UBound(aLines)
  oCharts.addNewByName("Graph", oRect, aRange(), True, False)
  Dim oPage As Object, i As Long
  oPage = oSheet.getDrawPage()
  For i = 0 To oPage.getCount() - 1
    If oPage.getByIndex(i).supportsService("com.sun.star.drawing.OLE2Shape") Then Chart_Of = oPage.getByIndex(i)
  Next i
End Function

Sub Export_Image(oShape, sPath, sMedia)
  Dim aData(1) As New com.sun.star.beans.PropertyValue, aArgs(2) As New com.sun.star.beans.PropertyValue
  aData(0).Name = "PixelWidth" : aData(0).Value = 600
  aData(1).Name = "PixelHeight" : aData(1).Value = 400
  aArgs(0).Name = "URL" : aArgs(0).Value = ConvertToURL(sPath)
  aArgs(1).Name = "MediaType" : aArgs(1).Value = sMedia
  aArgs(2).Name = "FilterData" : aArgs(2).Value = aData()
  Dim oFilter As Object
  oFilter = CreateUnoService("com.sun.star.drawing.GraphicExportFilter")
  oFilter.setSourceDocument(oShape)
  oFilter.filter(aArgs())
End Sub

Function In_Folder(sFolder, sName)
  If Right(sFolder, 1) = "/" Then In_Folder = sFolder & sName Else In_Folder = sFolder & "/" & sName
End Function

Function Create_Graphs(sData, sFolder)
  Dim aLines, oChart As Object
  aLines = Lines_Of(sData)
  oChart = Chart_Of(aLines, 2)
  If sFolder <> "" Then
    Call Export_Image(oChart, In_Folder(sFolder, First_Item(aLines(1)) & ".png"), "image/png")
    Call Export_Image(oChart, In_Folder(sFolder, First_Item(aLines(0)) & ".jpg"), "image/jpeg")
  End If
  Create_Graphs = UBound(aLines) + 1
End Function

Function Create_Graphs_N(sData, bSecond, bFirst, sFolder)
  Dim aLines, oChart As Object, sFlags As String
  aLines = Lines_Of(sData)
  oChart = Chart_Of(aLines, 4)
  sFlags = IIf(bSecond, "1", "0") & IIf(bFirst, "1", "0")
  If sFolder <> "" Then Call Export_Image(oChart, In_Folder(sFolder, "Objects " & sFlags & " " & (UBound(aLines) + 1) & ".png"), "image/png")
  Create_Graphs_N = sFlags
End Function
)";

std::string Cell(const std::string& AText) {
  return R"(<table:table-cell office:value-type="string"><text:p>)" + XML_Escaped(AText) + "</text:p></table:table-cell>";
}
std::string Number(const std::string& AValue) {
  return R"(<table:table-cell office:value-type="float" office:value=")" + AValue + R"("/>)";
}
std::string Row(const std::vector<std::string>& ACells) {
  std::string s = "<table:table-row>";
  for (const std::string& c : ACells) s += c;
  return s + "</table:table-row>";
}

class Table_Office : public Table_Values {
 protected:
  void SetUp() override {
#ifndef LUMDEN_OFFICE_PLUGIN_PATH
    GTEST_SKIP() << "the office plug-in is not built";
#else
    Table_Values::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Load_Office_Library(LUMDEN_OFFICE_PLUGIN_PATH);
    Folder = std::make_unique<TTemp_Folder>("lumden-tables");
    const std::string sSettings = Folder->Dir() + "Graphe.xls";
    Write_Bytes(sSettings, Flat_Workbook(kGraph_Macros, R"(<table:table table:name="Settings">)" + Row({Cell("x")}) +
                                                     "</table:table>"));
    Get_Table_Type(ttGraphed)->Set_Path_File_Settings(sSettings);
#endif
  }
  void TearDown() override {
    // Every suite started here has ended.
    for (const auto& Weak : Foundation_State().Office.Processes) {
      auto pProcess = Weak.lock();
      EXPECT_TRUE(!pProcess || pProcess->Ended()) << "a suite is still running: " << pProcess->Pid();
    }
    Table_Values::TearDown();
  }

  // The stored images of a table value, extracted: name -> bytes.
  std::map<std::string, std::string> Images(int32_t AID) {
    const std::string sTarget = Folder->Dir() + "images";
    Extract_Data_Table_Graphics(AID, sTarget);
    std::map<std::string, std::string> Found;
    for (const fs::directory_entry& Entry : fs::directory_iterator(sTarget))
      Found[Entry.path().filename().string()] = Read_Bytes(Entry.path());
    return Found;
  }
  static bool Is_PNG(const std::string& ABytes) { return ABytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0; }
  static bool Is_JPEG(const std::string& ABytes) { return ABytes.rfind("\xFF\xD8\xFF", 0) == 0; }

  std::unique_ptr<TTemp_Folder> Folder;
};

TEST_P(Table_Office, The_Settings_Workbook_Draws_The_Graphs_Stored_With_The_Table_Only_When_It_Changed) {
  std::unique_ptr<TD_Data_Table> Table(New_Table(iPump, atGraphed, {{stGraphed, "Débit mesuré", {"1", "", "3"}}}));
  Write(Table.get());
  ASSERT_GT(Table->ID, 0);
  // The macro read the data file's lines: the series name and its type name
  // the images are named after.
  std::map<std::string, std::string> First = Images(Table->ID);
  ASSERT_EQ(First.size(), 2u);
  EXPECT_TRUE(Is_PNG(First["Débit mesuré.png"]));
  EXPECT_TRUE(Is_JPEG(First["Valeur.jpg"]));
  EXPECT_EQ(Count("D_Archived_Graphic", Fmt("ID_D_Data_Table = %d", Table->ID)), 2);

  // The same table again: nothing drawn, nothing written.
  Count_Writes_On("D_Archived_Graphic");
  std::unique_ptr<TD_Data_Table> Same(New_Table(iPump, atGraphed, {{stGraphed, "Débit mesuré", {"1", "", "3"}}}));
  Write(Same.get());
  EXPECT_EQ(Writes(), 0);

  // A cell changed: the images are drawn again from the new data.
  std::unique_ptr<TD_Data_Table> Changed(New_Table(iPump, atGraphed, {{stGraphed, "Débit mesuré", {"1", "9", "3"}}}));
  Write(Changed.get());
  EXPECT_GT(Writes(), 0);
  std::map<std::string, std::string> Second = Images(Table->ID);
  ASSERT_EQ(Second.size(), 2u);
  EXPECT_TRUE(Is_PNG(Second["Débit mesuré.png"]));
  EXPECT_NE(Second["Débit mesuré.png"], First["Débit mesuré.png"]);
  EXPECT_EQ(Count("D_Archived_Graphic"), 2);

  // A table of a type not graphed by the spreadsheet gets no image.
  std::unique_ptr<TD_Data_Table> Plain(New_Table(iPump, atFlow, {{stFlow, "F", {"1"}}}));
  Write(Plain.get());
  EXPECT_EQ(Count("D_Archived_Graphic", Fmt("ID_D_Data_Table = %d", Plain->ID)), 0);
}

TEST_P(Table_Office, The_Exports_Hand_The_Tables_To_The_Settings_Workbook) {
  std::unique_ptr<TD_Data_Table> Table(New_Table(iPump, atGraphed, {{stGraphed, "V1", {"1", "2"}}}));
  Write(Table.get());
  const int32_t iSecond = Add_Row("Pompe 2", "NULL", iType_A, 1);
  std::unique_ptr<TD_Data_Table> Other(New_Table(iSecond, atGraphed, {{stGraphed, "V2", {"4", "5", "6"}}}));
  Write(Other.get());

  // One table, not shown: the workbook the macro filled, saved as a workbook.
  Variant Result;
  Export_Data_Table_To_File(Result, Table->ID, false);
  const fs::path Saved = Result.As_String();
  EXPECT_EQ(Saved.filename(), Fmt("Table_Data_%d.xls", Table->ID));
  EXPECT_EQ(Read_Bytes(Saved).rfind("\xD0\xCF\x11\xE0", 0), 0u) << "not a binary workbook";
  // Shown: the running application, for the caller to quit.
  Variant Shown;
  Export_Data_Table_To_File(Shown, Table->ID, true);
  ASSERT_FALSE(Shown.Is_Empty());
  EXPECT_EQ(Get_Office_Document_Name(Get_XLS_Active_Workbook(Shown)), "Graphe.xls");
  Quit_Excel(Shown, false, false);

  // Several objects: the flags reach the macro second first, and the data
  // file holds the names, identifiers, types, series names and three positions.
  TStringList IDs;
  IDs.Add(std::to_string(iPump));
  IDs.Add(std::to_string(iSecond));
  Variant Folder_Result;
  Export_Multiple_Data_Table_To_File(Folder_Result, &IDs, atGraphed, false, true, false);
  const fs::path Images_Folder = Folder_Result.As_String();
  EXPECT_TRUE(Is_PNG(Read_Bytes(Images_Folder / "Objects 10 7.png")));
  EXPECT_TRUE(fs::exists(Images_Folder / "Data.tsv"));
  Variant Shown_Many;
  Export_Multiple_Data_Table_To_File(Shown_Many, &IDs, atGraphed, true, false, true);
  ASSERT_FALSE(Shown_Many.Is_Empty());
  Quit_Excel(Shown_Many, false, false);
}

TEST_P(Table_Office, A_Workbook_Gives_The_Same_Series_As_The_CSV_File_Of_Its_First_Sheet) {
  // The workbook written by the suite itself as .xlsx from a flat ODF one;
  // its second sheet is not read.
  const std::string sSource = Folder->Dir() + "source.fods", sWorkbook = Folder->Dir() + "table.xlsx";
  Write_Bytes(sSource,
              Flat_Workbook("", R"(<table:table table:name="Table">)" +
                                    Row({Cell("Pression [bar]"), Cell("Mesure"), Cell("Mesure"), Cell("Commentaire")}) +
                                    Row({Cell("P"), Cell("M1"), Cell("M2"), Cell("C")}) +
                                    Row({Number("1.5"), Number("2"), "<table:table-cell/>", Cell("a;b")}) +
                                    Row({Number("2"), Number("3"), Number("4"), Cell("dit \"oui\"")}) +
                                    R"(</table:table><table:table table:name="Other">)" +
                                    Row({Cell("Inconnu"), Cell("X"), Cell("Y"), Cell("Z"), Cell("W")}) +
                                    "</table:table>"));
  {
    Variant Application;
    Start_Excel(sSource, false, false, Application);
    Save_XLS_Workbook(Get_XLS_Active_Workbook(Application), sWorkbook, true);
    Quit_Excel(Application, false, false);
  }
  ASSERT_EQ(Read_Bytes(sWorkbook).rfind("PK", 0), 0u) << "not an .xlsx file";
  const std::string sCSV = Folder->Dir() + "table.csv";
  Write_Bytes(sCSV, "Pression [bar];Mesure;Mesure;Commentaire\nP;M1;M2;C\n1.5;2;;\"a;b\"\n2;3;4;\"dit \"\"oui\"\"\"\n");
  std::unique_ptr<TD_Data_Table> From_CSV(Create_Data_Table(0, ttCurve, sCSV, ';'));
  std::unique_ptr<TD_Data_Table> From_Workbook(Create_Data_Table(2, ttCurve, sWorkbook, ';'));
  EXPECT_EQ(Shape(*From_Workbook), "11:P=0.1.5,1.2,|12:M1=0.2,1.3,|12:M2=1.4,|13:C=0.a;b,1.dit \"oui\",|");
  EXPECT_EQ(Shape(*From_Workbook), Shape(*From_CSV));
  // The numbers as the workbook shows them, whole ones without decimals.
  auto Text = [](TD_Data_Table& ATable, int ASeries, int ACell) {
    return TTable_Access::Text(
        *static_cast<TD_Data_Table_Value*>(static_cast<TD_Series*>(ATable.Get_OL_Series()->Items(ASeries))
                                               ->Get_OL_Table_Value()
                                               ->Items(ACell)));
  };
  EXPECT_EQ(Text(*From_Workbook, 1, 0), "2");
  EXPECT_EQ(Text(*From_Workbook, 0, 0), Text(*From_CSV, 0, 0));
  // A workbook that is not there is refused before the suite starts.
  EXPECT_EQ(Error_Code_Of([&] { delete Create_Data_Table(2, ttCurve, Folder->Dir() + "none.xlsx", ';'); }), 1);
}

LUMDEN_ON_BOTH_BACKENDS(Table_Office);
}  // namespace
