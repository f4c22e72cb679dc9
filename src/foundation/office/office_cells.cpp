// Worksheets, cells, ranges and cell names.
#include <cctype>

#include "foundation/helpers/number_helpers.h"
#include "foundation/office/office_automation.h"
#include "foundation/office/office_process.h"
#include "foundation/objects/var_rec_helpers.h"
#include "platform/exception.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {


// Check frees the plug-in's message and raises EOleException on a non-zero code. Only after that
// does the value become a Variant tied to the sheet's process.
Variant Read(const TOffice_Reference& ASheet, TOffice_Value& AValue, int ACode, char* AMessage) {
  ASheet.Process().Library().Check(ACode, AMessage);
  return Take_Office_Value(AValue, ASheet.Shared_Process());
}

// The first part of a long text and the rest; "=" signs that would begin the
// rest stay with the first part.
std::pair<std::string, std::string> Cut_Text(const std::string& AText) {
  // Were the limit 5, "abcde==fg" would give "abcde==" and "fg".
  std::string sFirst = Copy_Chars(AText, 0, XLS_Cell_Max_Chars);
  std::string sRest = AText.substr(sFirst.size());
  // Moving the leading "=" signs keeps the next cell's text from starting with "=".
  size_t iEquals = sRest.find_first_not_of('=');
  // A rest made only of "=" signs moves entirely into the first part.
  if (iEquals == std::string::npos) iEquals = sRest.size();
  sFirst += sRest.substr(0, iEquals);
  sRest.erase(0, iEquals);
  return {sFirst, sRest};
}

}  // namespace

// The sheet is looked up in the active workbook. Every failure, including the lack of an active
// workbook, is reported as EXLS_WS_Not_Found with the name and the underlying message.
Variant Get_XLS_Worksheet(const Variant& AApplication, const std::string& AName) {
  try {
    const TOffice_Reference& Application = Office_Reference_Of(AApplication, "an application");
    TOffice_Library& Library = Application.Process().Library();
    TOffice_Object* pWorkbook = nullptr;
    Office_Call(Application, Library.Active_Document, &pWorkbook);
    // The workbook is held by a reference, which releases it when Workbook goes out of scope.
    Variant Workbook = New_Office_Reference(Application.Shared_Process(), pWorkbook);
    TOffice_Object* pSheet = nullptr;
    Office_Call(Office_Reference_Of(Workbook, "a workbook"), Library.Get_Sheet, AName.c_str(), &pSheet);
    return New_Office_Reference(Application.Shared_Process(), pSheet);
  } catch (const Exception& e) {
    throw EXLS_WS_Not_Found(AName, e.Message());
  }
}

Variant Get_XLS_Cell_Value(const Variant& AWorksheet, int32_t ARow, int32_t AColumn) {
  const TOffice_Reference& Sheet = Sheet_Of(AWorksheet);
  TOffice_Value Value{};
  char* pMessage = nullptr;
  int iCode = Sheet.Process().Library().Get_Cell(Sheet.Object(), ARow, AColumn, &Value, &pMessage);
  return Read(Sheet, Value, iCode, pMessage);
}

Variant Get_XLS_Range_Value(const Variant& AWorksheet, const std::string& ARange) {
  const TOffice_Reference& Sheet = Sheet_Of(AWorksheet);
  TOffice_Value Value{};
  char* pMessage = nullptr;
  int iCode = Sheet.Process().Library().Get_Range(Sheet.Object(), ARange.c_str(), &Value, &pMessage);
  return Read(Sheet, Value, iCode, pMessage);
}

void Set_XLS_Range_Integer(const Variant& AWorksheet, const std::string& ARange, int32_t AValue) {
  Set_XLS_Range_Variant(AWorksheet, ARange, Variant(AValue));
}

void Set_XLS_Range_Variant(const Variant& AWorksheet, const std::string& ARange, const Variant& AValue) {
  const TOffice_Reference& Sheet = Sheet_Of(AWorksheet);
  TOffice_Value_In Value(AValue);
  // Value keeps its own copy of any text alive while the plug-in reads it, so it must outlive this
  // call.
  Office_Call(Sheet, Sheet.Process().Library().Set_Range, ARange.c_str(), &Value.Value());
}

void Set_XLS_Range_Text(const Variant& AWorksheet, const std::string& ACell, const std::string& AText,
                        int32_t AMode) {
  // Only modes 2 and 3 split an overlong text. Mode 3 continues in the row below; mode 2 continues
  // in the column to the right. Every other mode writes the whole text into one cell.
  if ((AMode != 2 && AMode != 3) || Length_Chars(AText) <= XLS_Cell_Max_Chars) {
    Set_XLS_Range_Variant(AWorksheet, ACell, Variant(AText));
    return;
  }
  auto [sFirst, sRest] = Cut_Text(AText);
  Set_XLS_Range_Variant(AWorksheet, ACell, Variant(sFirst));
  // A rest made only of "=" signs went with the first part: no further cell.
  if (sRest.empty()) return;
  int32_t iRow = 0;
  int32_t iColumn = 0;
  // The rest goes to the neighbouring cell, and the recursion repeats until the rest fits. For
  // example, in mode 2 a text 2.5 times the limit written at "B3" fills B3, C3 and D3.
  Parse_XLS_Cell_Name(ACell, iRow, iColumn);
  if (AMode == 3)
    ++iRow;
  else
    ++iColumn;
  Set_XLS_Range_Text(AWorksheet, Get_XLS_Cell_Name(iRow, iColumn), sRest, AMode);
}

void Set_XLS_Range_VarRec(const Variant& AWorksheet, const std::string& ARange, const TVarRec& AValue,
                          int32_t AMode) {
  // Integers, floats and variants keep their own type. Every other kind goes through VarRec_To_Str
  // with raising on, so a kind without text raises EVarRec_Conversion.
  switch (AValue.VType) {
    case vtInteger:
      Set_XLS_Range_Integer(AWorksheet, ARange, AValue.VInteger);
      return;
    case vtExtended:
      Set_XLS_Range_Variant(AWorksheet, ARange, Variant(AValue.VExtended));
      return;
    case vtVariant:
      Set_XLS_Range_Variant(AWorksheet, ARange, VarRec_To_Variant(AValue));
      return;
    default:
      Set_XLS_Range_Text(AWorksheet, ARange, VarRec_To_Str(AValue, true), AMode);
  }
}

namespace {
void Used_Area(const Variant& AWorksheet, int32_t& ALast_Row, int32_t& ALast_Column) {
  const TOffice_Reference& Sheet = Sheet_Of(AWorksheet);
  Office_Call(Sheet, Sheet.Process().Library().Used_Area, &ALast_Row, &ALast_Column);
}
}  // namespace

int32_t Get_XLS_Last_Column(const Variant& AWorksheet) {
  int32_t iRow = -1;
  int32_t iColumn = -1;
  Used_Area(AWorksheet, iRow, iColumn);
  return iColumn;
}

int32_t Get_XLS_Last_Row(const Variant& AWorksheet) {
  int32_t iRow = -1;
  int32_t iColumn = -1;
  Used_Area(AWorksheet, iRow, iColumn);
  return iRow;
}

std::string Get_XLS_Cell_Name(int32_t ARow, int32_t AColumn) {
  // The row is appended to the column letters as decimal digits.
  return Get_Column_Letters(AColumn, 2) + IntToStr(ARow);
}

// The name is split from both ends: the trailing digits give the row, and the leading letters give
// the column. A name without digits gives row 0, characters between the letters and the digits are
// ignored, and a name starting with "$" gives an empty letter part. For example, "AB12" gives row
// 12 and the column that Letters_To_Int gives for "AB".
void Parse_XLS_Cell_Name(const std::string& ACell, int32_t& ARow, int32_t& AColumn) {
  size_t iDigits = ACell.size();
  while (iDigits > 0 && std::isdigit(static_cast<unsigned char>(ACell[iDigits - 1]))) --iDigits;
  std::string sDigits = ACell.substr(iDigits);
  ARow = sDigits.empty() ? 0 : StrToIntDef(sDigits, 0);
  size_t iLetters = 0;
  while (iLetters < iDigits && std::isalpha(static_cast<unsigned char>(ACell[iLetters]))) ++iLetters;
  AColumn = Letters_To_Int(std::string_view(ACell).substr(0, iLetters), 0);
}
