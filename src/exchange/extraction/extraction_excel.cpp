// Excel reports written cell by cell: the fixed places, each object's name
// and values on the data worksheet, pictures of image files, and the block of
// each sub-document copied from its own workbook.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "exchange/extraction/extraction_reports.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/login/translation.h"
#include "foundation/objects/type_code_sets.h"
#include "foundation/office/office_automation.h"
#include "lumden/archived_files.h"
#include "lumden/attributes.h"
#include "lumden/data_files.h"
#include "lumden/data_reader.h"
#include "lumden/data_values.h"
#include "lumden/login.h"
#include "lumden/objects.h"
#include "lumden/requirement_lists.h"
#include "lumden/type_codes.h"
#include "platform/exception.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"

namespace {
void Log_Missing_Sheet(const Variant& AWorkbook, const std::string& ASheet, TStringList* ASL_Log) {
  if (!ASL_Log) return;
  std::string sName;
  try {
    sName = Get_Office_Document_Name(AWorkbook);
  } catch (const Exception&) {
  }
  ASL_Log->Add(Fmt(Tr("%s : la feuille %s n'a pas été trouvée dans le fichier Excel."), sName, ASheet));
}

// Set_Extraction_Cell for a number (the date place).
void Set_Extraction_Number(const Variant& AWorkbook, const std::string& AWorksheet, int32_t ARow, int32_t ACol,
                           double AValue, TStringList* ASL_Log) {
  if (AWorksheet.empty() || ARow < 1 || ACol < 1) return;
  try {
    Set_XLS_Cell_Number(Get_XLS_Workbook_Worksheet(AWorkbook, AWorksheet), ARow, ACol, AValue);
  } catch (const Exception&) {
    Log_Missing_Sheet(AWorkbook, AWorksheet, ASL_Log);
  }
}

// Pictures of viewed image files, every error ignored; the cell then names
// the files so far.
void Write_Files(const Variant& ASheet, int32_t ARow, int32_t ACol, TObjectList& AValues) {
  std::vector<std::string> Names;
  for (TObject* p : AValues) {
    auto* pFile = dynamic_cast<TD_Data_File*>(p);
    if (!pFile) continue;
    const std::string sName = pFile->Get_Filename();
    if (pFile->Get_View() && Is_Image_File(sName)) {
      try {
        TD_Archived_File* pArchived = pFile->Get_Archived_File();
        const std::string sPath = pArchived ? pArchived->Extract_File("") : "";
        Set_XLS_Column_Width(ASheet, ACol, 30);
        Insert_XLS_Cell_Picture(ASheet, ARow, ACol, sPath);
      } catch (const Exception&) {
        // The name is written all the same.
      }
    }
    Names.push_back(sName);
    Set_XLS_Cell_Text(ASheet, ARow, ACol, Joined(Names, "|"));
  }
}

// One value of a number kind as a number (nothing for a missing decimal),
// else the values' texts joined by "|".
void Write_Values(const Variant& ASheet, int32_t ARow, int32_t ACol, int32_t ATD, TObjectList& AValues) {
  if (AValues.Count() == 1) {
    if (ATD == iTD_Single) {
      if (auto* p = dynamic_cast<TD_Data_Decimal*>(AValues.First())) {
        const double d = p->Get_Min();
        if (!std::isnan(d)) Set_XLS_Cell_Number(ASheet, ARow, ACol, d);
        return;
      }
    }
    if (ATD == iTD_Date_Only || ATD == iTD_Date_Time) {
      if (auto* p = dynamic_cast<TD_Data_Date*>(AValues.First())) {
        Set_XLS_Cell_Number(ASheet, ARow, ACol, p->Get_Value());
        return;
      }
    }
  }
  std::vector<std::string> Texts;
  for (TObject* p : AValues) Texts.push_back(static_cast<TD_Data*>(p)->ToString(false, false, nullptr));
  const std::string s = Joined(Texts, "|");
  if (!s.empty()) Set_XLS_Cell_Text(ASheet, ARow, ACol, s);
}

}  // namespace

void Set_Extraction_Cell(const Variant& AWorkbook, const std::string& AWorksheet, int32_t ARow, int32_t ACol,
                         const std::string& AValue, TStringList* ASL_Log) {
  if (AWorksheet.empty() || ARow < 1 || ACol < 1) return;
  try {
    Set_XLS_Cell_Text(Get_XLS_Workbook_Worksheet(AWorkbook, AWorksheet), ARow, ACol, AValue);
  } catch (const Exception&) {
    Log_Missing_Sheet(AWorkbook, AWorksheet, ASL_Log);
  }
}

namespace {
// The author, the date, the requirement list's text and the object type, each
// at its place when the document gives one.
void Write_Excel_Fixed_Places(const Variant& AWorkbook, TDonnee_Extraction& ARun, int32_t AID_RL,
                              TStringList* ASL_Log) {
  const TE_Extraction& D = *ARun.rDocument_Extraction;
  const Variant& W = AWorkbook;
  Set_Extraction_Cell(W, D.sBookmark_Author, D.iRow_Author, D.iCol_Author, Get_Active_User_Name(), ASL_Log);
  Set_Extraction_Number(W, D.sBookmark_Date, D.iRow_Date, D.iCol_Date, Date(), ASL_Log);
  if (D.iRow_RL > 0 && D.iCol_RL > 0 && !D.sBookmark_RL.empty() && AID_RL > 0) {
    std::unique_ptr<TMCS_Requirement_List> List(Create_Requirement_List(AID_RL));
    Set_Extraction_Cell(W, D.sBookmark_RL, D.iRow_RL, D.iCol_RL, List->Get_Expression_Litteraire("", false, true, false),
                        ASL_Log);
  }
  Set_Extraction_Cell(W, D.sBookmark_OT, D.iRow_OT, D.iCol_OT, ARun.rOT ? ARun.rOT->sName : "", ASL_Log);
}

// The objects linked by a bookmark's values: the block of its sub-document
// copied at the place, or their names joined by "|".
void Write_Excel_Linked_Objects(const Variant& AOLE_Application, TDonnee_Extraction& ARun, TE_Bookmark& ABookmark,
                                TObjectList& AValues, bool AInline_Links, TStringList* ASL_Log, const Variant& ASheet,
                                int32_t ARow, int32_t ACol) {
  std::unique_ptr<TObjectList> Linked = ARun.Create_OL_Linked_Objects(&AValues);
  if (ABookmark.ID_Extraction_Lkd > 0) {
    if (TDonnee_Extraction* pNested = ARun.Nested_Of(&ABookmark)) {
      int32_t iRows = 1, iCols = 1;
      Variant Sub_Sheet;
      Extract_Excel_Document(AOLE_Application, *pNested, Linked.get(), AInline_Links, 0, ASL_Log, iRows, iCols,
                             Sub_Sheet);
      // A sub-document without its data worksheet has no block.
      if (!Sub_Sheet.Is_Empty()) Copy_XLS_Values(Sub_Sheet, iRows, iCols, ASheet, ARow, ACol);
    }
  } else {
    std::vector<std::string> Names;
    for (TObject* p : *Linked) Names.push_back(static_cast<TS_Object*>(p)->sName);
    const std::string s = Joined(Names, "|");
    if (!s.empty()) Set_XLS_Cell_Text(ASheet, ARow, ACol, s);
  }
}

// The object's name at its row (or column) and, unless it is a folder, the
// values of each bookmark at the bookmark's place on it.
void Write_Excel_Object(const Variant& AOLE_Application, TDonnee_Extraction& ARun, TS_Object& AObject, int j,
                        bool AInline_Links, TStringList* ASL_Log, const Variant& ASheet) {
  const TE_Extraction& D = *ARun.rDocument_Extraction;
  const Variant& S = ASheet;
  const int32_t iRow = D.bFill_In_Column ? D.iRow_Object + j : D.iRow_Object;
  const int32_t iCol = D.bFill_In_Column ? D.iCol_Object : D.iCol_Object + j;
  Set_XLS_Cell_Text(S, iRow, iCol, AObject.sName);
  if (AObject.bFolder) {
    Set_XLS_Cell_Bold(S, iRow, iCol);
    return;
  }
  std::unique_ptr<TObjectList> Object_Data(
      Create_OL_Data_Filtered(ARun.OL_Data_Ordered.get(), 0, AObject.ID, true, false));
  for (int k = 0; k < ARun.OL_Bookmark_Filtered->Count(); ++k) {
    auto* pBookmark = static_cast<TE_Bookmark*>(ARun.OL_Bookmark_Filtered->Items(k));
    auto* pAttribute = static_cast<TS_Attribute*>(ARun.OL_Attribute_Bookmark->Items(k));
    const int32_t iValue_Row = D.bFill_In_Column ? iRow : pBookmark->iRow;
    const int32_t iValue_Col = D.bFill_In_Column ? pBookmark->iCol : iCol;
    std::unique_ptr<TObjectList> Values = ARun.Create_OL_Values(k, Object_Data.get());
    if (Values->Empty()) continue;
    if (TD_In(pAttribute->TD, Arr_TD_Link_Attribute)) {
      Write_Excel_Linked_Objects(AOLE_Application, ARun, *pBookmark, *Values, AInline_Links, ASL_Log, S, iValue_Row,
                                 iValue_Col);
    } else if (pAttribute->TD == iTD_File) {
      Write_Files(S, iValue_Row, iValue_Col, *Values);
    } else {
      Write_Values(S, iValue_Row, iValue_Col, pAttribute->TD, *Values);
    }
  }
}

// The size of the data the workbook's "Treat_File" macro reports, else the
// worksheet's last row and column; at least 1 each.
void Excel_Treated_Size(const Variant& AOLE_Application, const Variant& AWorkbook, const Variant& ASheet,
                        int32_t& ALast_Row, int32_t& ALast_Col) {
  ALast_Row = 1;
  ALast_Col = 1;
  try {
    std::vector<Variant> Size{Variant(ALast_Row), Variant(ALast_Col)};
    Execute_Macro_By_Reference(AOLE_Application, Get_Office_Document_Name(AWorkbook), "Treat_File", Size);
    ALast_Row = Size[0].As_Integer();
    ALast_Col = Size[1].As_Integer();
  } catch (const Exception&) {
    try {
      ALast_Row = Get_XLS_Last_Row(ASheet);
      ALast_Col = Get_XLS_Last_Column(ASheet);
    } catch (const Exception&) {
    }
  }
  if (ALast_Row < 1) ALast_Row = 1;
  if (ALast_Col < 1) ALast_Col = 1;
}
}  // namespace

void Extract_Excel_Document(const Variant& AOLE_Application, TDonnee_Extraction& ADonnee_Extraction,
                            TObjectList* AOL_Object, bool AInline_Links, int32_t AID_RL, TStringList* ASL_Log,
                            int32_t& ALast_Row, int32_t& ALast_Col, Variant& AWorksheet) {
  TDonnee_Extraction& Run = ADonnee_Extraction;
  const TE_Extraction& D = *Run.rDocument_Extraction;
  Variant W = Run.Get_OLE_Document(AOLE_Application);
  Write_Excel_Fixed_Places(W, Run, AID_RL, ASL_Log);
  try {
    AWorksheet = Get_XLS_Workbook_Worksheet(W, D.sBookmark_Object);
  } catch (const Exception&) {
    AWorksheet = Variant();
    Log_Missing_Sheet(W, D.sBookmark_Object, ASL_Log);
    return;
  }
  for (int j = 0; AOL_Object && j < AOL_Object->Count(); ++j)
    Write_Excel_Object(AOLE_Application, Run, *static_cast<TS_Object*>(AOL_Object->Items(j)), j, AInline_Links,
                       ASL_Log, AWorksheet);
  Excel_Treated_Size(AOLE_Application, W, AWorksheet, ALast_Row, ALast_Col);
}
