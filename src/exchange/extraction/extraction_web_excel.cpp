// The Excel part of the web extraction script: one workbook instance for all
// the objects, the fixed places and each object's values in their cells; a
// sub-document instance measures and copies its block for its parent.
// Every text goes into its cell behind Excel_Text_Prefix, so the workbook holds
// it as text ("=1+1" is no formula, "007" no number), as the desktop run
// writes texts; one value of a number or date attribute and the date place
// are written as their numbers, which the workbook reads as numbers.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/extraction/extraction_web.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/objects/type_code_sets.h"
#include "lumden/attributes.h"
#include "lumden/data_files.h"
#include "lumden/data_values.h"
#include "lumden/login.h"
#include "lumden/objects.h"
#include "lumden/requirement_lists.h"
#include "platform/text/date_time.h"
#include "platform/text/ustring.h"

namespace {
// A text between quotes of an Excel line: its line breaks become the cell's.
std::string Excel_Literal(std::string_view AText) { return VBScript_Literal_Body(AText, web_script::XJ); }

std::string With_Item(const std::string& AText, const std::string& AItem) {
  return AText.empty() ? AItem : AText + "|" + AItem;
}

// The cell lines of the data worksheet, and the last row and column they reach.
struct TData_Sheet {
  std::string& sScript;
  int32_t iLast_Row = 1, iLast_Col = 1;

  void Cell(std::string_view APrefix, int32_t ARow, int32_t ACol, std::string_view ASuffix) {
    sScript.append(APrefix).append(std::to_string(ARow) + "," + std::to_string(ACol)).append(ASuffix);
    iLast_Row = std::max(iLast_Row, ARow);
    iLast_Col = std::max(iLast_Col, ACol);
  }
  // A text, held as it stands.
  void Value(std::string_view APrefix, int32_t ARow, int32_t ACol, const std::string& AText,
             std::string_view AEnd = "\n") {
    Cell(APrefix, ARow, ACol,
         std::string(web_script::XV) + std::string(web_script::Excel_Text_Prefix_Of(AText)) + Excel_Literal(AText) +
             std::string(web_script::Q) + std::string(AEnd));
  }
  // The text of a number or a date, which the workbook reads as that number.
  void Number(std::string_view APrefix, int32_t ARow, int32_t ACol, const std::string& AText, std::string_view AEnd) {
    Cell(APrefix, ARow, ACol,
         std::string(web_script::XV) + Excel_Literal(AText) + std::string(web_script::Q) + std::string(AEnd));
  }
};

// What the desktop run writes as a number: the one value of a single number
// or of a date.
bool Written_As_Number(int32_t ATD, const TObjectList& AValues) {
  return AValues.Count() == 1 && (ATD == iTD_Single || ATD == iTD_Date_Only || ATD == iTD_Date_Time);
}

// The values of one bookmark of one object at its cell.
void Script_Values(TDonnee_Extraction& ARun, int32_t ATD, TObjectList& AValues, int32_t ARow, int32_t ACol,
                   TData_Sheet& ASheet) {
  if (TD_In(ATD, Arr_TD_Link_Attribute)) {
    // Sub-documents are not inserted in a workbook: the linked objects' names stand there.
    std::unique_ptr<TObjectList> Linked = ARun.Create_OL_Linked_Objects(&AValues);
    std::string sNames;
    for (TObject* p : *Linked) sNames = With_Item(sNames, static_cast<TS_Object*>(p)->sName);
    if (!sNames.empty()) ASheet.Value("OLE_Excel.cells(", ARow, ACol, sNames);
  } else if (ATD == iTD_File) {
    std::string sNames;
    for (TObject* p : AValues) {
      auto* pFile = dynamic_cast<TD_Data_File*>(p);
      if (pFile && pFile->Get_View() && Is_Image_File(pFile->Get_Filename()))
        sNames = With_Item(sNames, pFile->Get_Filename());
      if (!sNames.empty()) ASheet.Value("OLE_Excel.cells(", ARow, ACol, sNames);
    }
  } else {
    std::string sTexts;
    for (int i = 0; i < AValues.Count(); ++i)
      sTexts += (i ? "|" : "") + static_cast<TD_Data*>(AValues.Items(i))->ToString(false, false, nullptr);
    // The unformatted text writes each line break "<br>": in the cell the
    // lines are joined by Chr(10) again.
    sTexts = String_Replace(sTexts, "<br>", "\n");
    if (sTexts.empty()) return;
    if (Written_As_Number(ATD, AValues)) ASheet.Number("OLE_Excel.cells(", ARow, ACol, sTexts, "\r\n");
    else ASheet.Value("OLE_Excel.cells(", ARow, ACol, sTexts, "\r\n");
  }
}
}  // namespace

void Script_Excel_Document(TDonnee_Extraction& ADonnee_Extraction, TObjectList* AOL_Object, bool, int32_t AID_RL,
                           TStringList*, int32_t& ALast_Row, int32_t& ALast_Col, const std::string& AURL_Root,
                           const std::string&, bool ASub_Document, std::string& AScript) {
  using namespace web_script;
  TDonnee_Extraction& R = ADonnee_Extraction;
  const TE_Extraction& D = *R.rDocument_Extraction;
  if (!ASub_Document) Line(AScript, "<script language=\"vbscript\">");
  Line(AScript, XC);
  Line(AScript, "OLE_Excel.visible = false");
  Line(AScript, "OLE_Excel.DisplayAlerts = true");
  AScript.append(XA1).append(Excel_Literal(Web_Template_URL(D, AURL_Root))).append(XA2).append("\n");

  Script_Excel_Cell(D.sBookmark_Author, D.iRow_Author, D.iCol_Author, Get_Active_User_Name(), AScript);
  Script_Excel_Number_Cell(D.sBookmark_Date, D.iRow_Date, D.iCol_Date, Float_To_Str(Date()), AScript);
  if (D.iRow_RL > 0 && D.iCol_RL > 0 && !D.sBookmark_RL.empty() && AID_RL > 0) {
    std::unique_ptr<TMCS_Requirement_List> List(Create_Requirement_List(AID_RL));
    Script_Excel_Cell(D.sBookmark_RL, D.iRow_RL, D.iCol_RL, List->Get_Expression_Litteraire("", false, true, false),
                      AScript);
  }
  Script_Excel_Cell(D.sBookmark_OT, D.iRow_OT, D.iCol_OT, R.rOT ? R.rOT->sName : "", AScript);
  AScript.append(XS1).append(Excel_Literal(D.sBookmark_Object)).append(XS2).append("\n");

  TData_Sheet Sheet{AScript};
  const int iObjects = AOL_Object ? AOL_Object->Count() : 0;
  for (int j = 0; j < iObjects; ++j) {
    auto* pObject = static_cast<TS_Object*>(AOL_Object->Items(j));
    const int32_t iRow = D.bFill_In_Column ? D.iRow_Object + j : D.iRow_Object;
    const int32_t iCol = D.bFill_In_Column ? D.iCol_Object : D.iCol_Object + j;
    Sheet.Value("OLE_Excel.Cells(", iRow, iCol, pObject->sName);
    if (pObject->bFolder) {
      Sheet.Cell("OLE_Excel.Cells(", iRow, iCol, ").Font.Bold = true\n");
      continue;
    }
    For_Each_Bookmark_Values(R, pObject->ID, [&](TE_Bookmark& B, TS_Attribute& A, TObjectList& V) {
      Script_Values(R, A.TD, V, D.bFill_In_Column ? iRow : B.iRow, D.bFill_In_Column ? B.iCol : iCol, Sheet);
    });
  }

  // The scan of a sub-document's block starts from the last cell written.
  ALast_Row = Sheet.iLast_Row;
  ALast_Col = Sheet.iLast_Col;
  Line(AScript, "Ligne_Sous_Document = 1");
  Line(AScript, "Colonne_Sous_Document = 1");
  if (ASub_Document) {
    Line(AScript, "i =" + std::to_string(ALast_Row));
    Line(AScript, "j =" + std::to_string(ALast_Col));
    // The scan's cells are those of the data worksheet, selected above.
    Line(AScript, "With OLE_Excel.ActiveSheet");
    for (std::string_view s : Excel_Scan) Line(AScript, s);
    Line(AScript, "OLE_Excel.Range(.cells(1,1),.cells(Ligne_Sous_Document,Colonne_Sous_Document)).Select");
    Line(AScript, "End With");
    Line(AScript, "On Error Resume Next");
    AScript.append(XR).append("Treat_File").append(Q).append(",Ligne_Sous_Document,Colonne_Sous_Document\n");
    for (std::string_view s : Excel_Sub_Document_End) Line(AScript, s);
  } else {
    Line(AScript, "OLE_Excel.visible = true");
    Line(AScript, "SET OLE_Excel = Nothing");
    Line(AScript, "If Err.Number <> 0 Then\t");
    AScript.append(XO1).append(Web_Language_Code()).append(XO2).append("\n");
    Line(AScript, "End If");
    AScript += "</script>";
  }
}
