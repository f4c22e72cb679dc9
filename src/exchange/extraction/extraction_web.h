// The web extraction script: the client-side VBScript that the web client runs
// in the user's browser to fill a Word or Excel template on the user's machine
// with texts computed here. It reads the knowledge base through the desktop
// run state; every text it carries between quotes goes through the VBScript
// literal encoder, so a value arrives as text and nothing else.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "exchange/extraction/extraction_run.h"
#include "exchange/vbscript_text.h"

// The script's fixed texts, written as they stand (the keys name them in the
// builders). Texts from the knowledge base or the caller go between them.
namespace web_script {
inline constexpr std::string_view WH =
    "<script language=\"vbscript\">\nOn Error Resume Next\nSET OLE_Word = CreateObject(\"Word.Application\")\n"
    "If Err.Number <> 0 Then \n  window.open \"../activation_activex_%s.htm\"\nEnd If\n"
    "OLE_Word.DisplayAlerts = true\n";
inline constexpr std::string_view WA1 = "OLE_Word.Documents.Add \"";
inline constexpr std::string_view WA2 = "\",false,emptyparam,emptyparam";
inline constexpr std::string_view WB1 = "OLE_Word.ActiveDocument.Bookmarks.Item(\"";
inline constexpr std::string_view WB2 = "\").Range.Text = \"";
inline constexpr std::string_view WB3 = "\").Range.select";
inline constexpr std::string_view Q = "\"";
inline constexpr std::string_view WL1 = "OLE_Word.selection = \"";
inline constexpr std::string_view WL2 = "OLE_Word.Selection = \"";
inline constexpr std::string_view WL3 = " ; \"";
inline constexpr std::string_view WD = "OLE_Word.selection =\"";
inline constexpr std::string_view WJ = kVBScript_Word_Join;
inline constexpr std::string_view WF = "OLE_Word.selection.InsertFile \"";
inline constexpr std::string_view WE = "OLE_Word.Selection = \" ";
inline constexpr std::string_view WR = "OLE_Word.run \"";
inline constexpr std::string_view WT = "OLE_Word.Selection.TypeText \"";
inline constexpr std::string_view XC = "SET OLE_Excel = CreateObject(\"Excel.Application\")";
inline constexpr std::string_view XA1 = "OLE_Excel.Workbooks.Add(\"";
inline constexpr std::string_view XA2 = "\")";
inline constexpr std::string_view XW1 = "OLE_Excel.ActiveWorkbook.Worksheets(\"";
inline constexpr std::string_view XW2 = "\").Cells(";
inline constexpr std::string_view XW3 = ") =\"";
inline constexpr std::string_view XS1 = "OLE_Excel.ActiveWorkBook.Worksheets(\"";
inline constexpr std::string_view XS2 = "\").Select";
inline constexpr std::string_view XV = ").Value =\"";
inline constexpr std::string_view XJ = kVBScript_Excel_Join;
inline constexpr std::string_view XL1 = "if .cells(l,j).value <>\"\" then";
inline constexpr std::string_view XL2 = "if .cells(i,l).value <> \"\" then";
inline constexpr std::string_view XR = "OLE_Excel.run OLE_Excel.WorkBooks(1).name+\"!";
inline constexpr std::string_view XO1 = "window.open \"../activation_activex_";
inline constexpr std::string_view XO2 = ".htm\"";
// Opens the literal of every text written into a cell: the workbook then holds
// the text as it stands, never as a number, a date or a formula (a text
// starting with "=", "+", "-" or "@" would compute), as the desktop run writes
// texts. A number's or a date's text goes without it and stays a number, and
// so does an empty text, which empties the cell.
inline constexpr std::string_view Excel_Text_Prefix = "'";
inline std::string_view Excel_Text_Prefix_Of(std::string_view AText) {
  return AText.empty() ? std::string_view() : Excel_Text_Prefix;
}

// The borders of a Word table: none outside, single lines inside.
inline constexpr std::string_view Table_Borders[] = {
    "OLE_Tableau.Borders.item(1).LineStyle = wdLineStyleNone",
    "OLE_Tableau.Borders.item(2).LineStyle = wdLineStyleNone",
    "OLE_Tableau.Borders.item(3).LineStyle = wdLineStyleNone",
    "OLE_Tableau.Borders.item(4).LineStyle = wdLineStyleNone",
    "OLE_Tableau.Borders.item(5).LineStyle = wdLineStyleSingle",
    "OLE_Tableau.Borders.item(5).LineWidth = wdLineWidth150pt",
    "OLE_Tableau.Borders.item(5).Color = wdColorAutomatic",
    "OLE_Tableau.Borders.Item(5).Visible = True",
    "OLE_Tableau.Borders.item(6).LineStyle = wdLineStyleSingle",
    "OLE_Tableau.Borders.item(6).LineWidth = wdLineWidth050pt",
    "OLE_Tableau.Borders.item(6).Color = wdColorAutomatic",
    "OLE_Tableau.Borders.Item(6).Visible = True",
};

// The end of a Word sub-document instance: its content copied for the parent.
inline constexpr std::string_view Word_Sub_Document_End[] = {
    "OLE_Word.Selection.WholeStory",
    "OLE_Word.Selection.MoveLeft 1,1,1",
    "OLE_Word.Selection.Copy",
    "OLE_Word.ActiveDocument.close wdDoNotSaveChanges ",
};

// The end of a Word report: fields updated, print layout, Word shown.
inline constexpr std::string_view Word_Report_End[] = {
    "",
    "Dim aStory ",
    "Dim aField ",
    "For Each aStory In OLE_Word.ActiveDocument.StoryRanges ",
    "    For Each aField In aStory.Fields ",
    "       aField.Update ",
    "    Next ",
    "Next ",
    "On Error Resume Next",
    "  OLE_Word.ActiveWindow.ActivePane.View.Type = wdPrintView ",
    "  OLE_Word.ActiveWindow.View.Type = wdPrintView ",
    "If Err.Number <> 0 Then",
    "End If",
    "OLE_Word.DisplayAlerts = true",
    "OLE_Word.visible = true",
    "SET OLE_Word = Nothing",
};

// The scan of an Excel sub-document's last used row and column, from (i, j)
// up and to the left.
inline constexpr std::string_view Excel_Scan[] = {
    "Ligne_Sous_Document = 0 ",
    "Colonne_Sous_Document = 0 ",
    "while (i > 0) and (j > 0) ",
    "l = i",
    "if Colonne_Sous_Document = 0 then",
    "while l > 0 ",
    XL1,
    "l = 0",
    "Colonne_Sous_Document = j",
    "end if",
    "l = l -1",
    "Wend",
    "end if",
    "l = j",
    "if Ligne_Sous_Document = 0 then ",
    "while l > 0 ",
    XL2,
    "l = 0",
    "Ligne_Sous_Document = i",
    "end if",
    "l = l -1",
    "Wend ",
    "end if",
    "if (Ligne_Sous_Document = 0) then",
    "i = i -1",
    "end if",
    "if (Colonne_Sous_Document = 0) then",
    "j = j -1",
    "end if",
    "if (Ligne_Sous_Document > 0) and (Colonne_Sous_Document > 0) then",
    "i = 0",
    "j = 0",
    "end if",
    "Wend ",
};

// The end of an Excel sub-document instance: its block copied, Excel closed.
inline constexpr std::string_view Excel_Sub_Document_End[] = {
    "If Err.Number <> 0 Then",
    "End If",
    "OLE_Excel.Selection.Copy",
    "OLE_Excel.Workbooks(1).close wdDoNotSaveChanges",
    "OLE_Excel.Quit wdDoNotSaveChanges ",
    "SET OLE_Excel = Nothing",
};

// One line of the script, with its line break.
inline void Line(std::string& AScript, std::string_view AText) { AScript.append(AText).append("\n"); }
}  // namespace web_script

// Appends the Word script of one instance of the run state's document for
// AOL_Object[AIndex] (nothing past the run state's objects). A report opens
// with the script element and Word's start, and ends the element; a
// sub-document instance leaves its content in the clipboard for its parent.
void Script_Word_Object(TDonnee_Extraction& ADonnee_Extraction, TObjectList* AOL_Object, bool ASub_Document,
                        bool AInline_Links, int32_t AID_RL, TStringList* ASL_Log, int32_t AIndex,
                        const std::string& AURL_Root, const std::string& AReserved_Text, std::string& AScript);
// Appends the Excel script of one instance of the run state's document for
// all the objects. ALast_Row and ALast_Col receive the last row and column
// written in the data worksheet (at least 1), where a sub-document's scan of
// its block starts.
void Script_Excel_Document(TDonnee_Extraction& ADonnee_Extraction, TObjectList* AOL_Object, bool AInline_Links,
                           int32_t AID_RL, TStringList* ASL_Log, int32_t& ALast_Row, int32_t& ALast_Col,
                           const std::string& AURL_Root, const std::string& AReserved_Text, bool ASub_Document,
                           std::string& AScript);
// One line per bookmark named in ABookmarks (names separated by ";") giving
// its range the text; nothing without a name.
void Script_Word_Bookmarks_Text(const std::string& ABookmarks, const std::string& AText, std::string& AScript);
// The line writing the text into the cell of the worksheet, held there as a
// text (Excel_Text_Prefix); nothing below row or column 1.
void Script_Excel_Cell(const std::string& AWorksheet, int32_t ARow, int32_t ACol, const std::string& AText,
                       std::string& AScript);
// The same for the text of a number (the date place), which the workbook
// reads as the number.
void Script_Excel_Number_Cell(const std::string& AWorksheet, int32_t ARow, int32_t ACol, const std::string& AText,
                              std::string& AScript);
// The lines building a Word table at the selection for each table value.
void Script_Word_Table(TObjectList* AOL_Data, std::string& AScript);

// Calls AWrite for each kept bookmark of the run state that has values for
// the object, with its attribute and those values (chosen and sorted as the
// desktop run does; a list the call owns).
void For_Each_Bookmark_Values(TDonnee_Extraction& ARun, int32_t AID_Object,
                              const std::function<void(TE_Bookmark&, TS_Attribute&, TObjectList&)>& AWrite);

// The active language code when it is a plain code (letters, then at most
// one "-" or "_" part of letters or digits), else "fr": it names the page the
// script opens when automation cannot start.
std::string Web_Language_Code();
// The template's address: AURL_Root, the customer resources' "Extractions/"
// folder relative to the installation, the template's file name; the case of
// the path is kept (a lower-cased address names no file here).
std::string Web_Template_URL(const TE_Extraction& ADocument, const std::string& AURL_Root);
// Writes the long texts as one new HTML file "t<attribute>_<32 hex>.txt" of
// the installation's "temp/" folder (a name from getrandom, never reused) and
// returns that name. The texts are HTML-escaped, their line breaks "<br>".
std::string Write_Web_Long_Text_File(int32_t AID_Attribute, TObjectList* AOL_Values);
// The HTML page of the long texts, in UTF-8.
std::string Web_Long_Text_HTML(TObjectList* AOL_Values);
