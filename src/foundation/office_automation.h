// Office automation: the spreadsheet ("Excel") and word-processor ("Word")
// applications of the headless office suite, their workbooks, worksheets,
// cells, documents, bookmarks and macros. Every application, workbook,
// worksheet and document is a variant holding a counted reference; calls are
// synchronous on the caller's thread. Failures of the suite that these
// functions do not turn into coded errors reach the caller as EOleException
// with the suite's message.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/office_errors.h"
#include "platform/export.h"
#include "platform/var_rec.h"
#include "platform/variant.h"

// Applications. Starting opens the workbook (document) when the file exists;
// any failure raises EXLS_Not_Openable (EWord), also when the suite or its
// plug-in is not installed. The visible and alerts flags change nothing in a
// headless suite. Quitting closes every workbook (document) with the save
// flag, ends the suite's process whatever happens, and clears the reference;
// a failure raises EExcel (EWord) only with the raise flag.
LUMDEN_API void Start_Excel(const std::string& APath_File, bool AVisible, bool ADisplay_Alerts, Variant& AApplication);
LUMDEN_API void Quit_Excel(Variant& AApplication, bool ARaise, bool ASave_Changes);
LUMDEN_API void Start_Word(const std::string& APath_File, bool AVisible, bool ADisplay_Alerts, Variant& AApplication);
LUMDEN_API void Quit_Word(Variant& AApplication, bool ARaise, bool ASave_Changes);

// Workbooks and documents: failures are ignored unless ARaise is set; then an
// empty reference gives the missing-workbook (document) error and any other
// failure EExcel (EWord) with the suite's message. Saving with a path saves
// in the format of its extension (.xlsx, .xls, .ods, .docx, .doc, .odt, .pdf
// and the suite's others); without one, in place.
LUMDEN_API void Save_XLS_Workbook(const Variant& AWorkbook, const std::string& APath_File, bool ARaise);
LUMDEN_API void Close_XLS_Workbook(const Variant& AWorkbook, bool ASave_Changes, bool ARaise);
LUMDEN_API void Save_Word_Document(const Variant& ADocument, const std::string& APath_File, bool ARaise);
LUMDEN_API void Close_Word_Document(const Variant& ADocument, bool ASave_Changes, bool ARaise);
// Empties the text of the bookmark's range; EWord with the raise flag.
LUMDEN_API void Clear_Word_Bookmark(const Variant& ADocument, const std::string& ABookmark, bool ARaise);

// Opening and finding workbooks and documents of a started application
// (EExcel, EWord with the suite's message).
LUMDEN_API Variant Open_XLS_Workbook(const Variant& AApplication, const std::string& APath_File);
LUMDEN_API Variant Get_XLS_Active_Workbook(const Variant& AApplication);
LUMDEN_API Variant Open_Word_Document(const Variant& AApplication, const std::string& APath_File);
LUMDEN_API Variant Get_Word_Active_Document(const Variant& AApplication);
// The file name of a workbook or document ("Book.xlsx"), the name macros are run by.
LUMDEN_API std::string Get_Office_Document_Name(const Variant& ADocument);
// The text of a bookmark's range; EWord with the suite's message.
LUMDEN_API std::string Get_Word_Bookmark_Text(const Variant& ADocument, const std::string& ABookmark);

// Worksheets and cells. The worksheet of that name in the active workbook,
// else EXLS_WS_Not_Found. Rows and columns count from 1. Reads give numbers
// as floats, texts, Empty, or Null for an error result; a range read must be
// one cell. Writes give every cell of the range the value (a text is read as
// typed: a number, or a formula when it begins with "=").
LUMDEN_API Variant Get_XLS_Worksheet(const Variant& AApplication, const std::string& AName);
LUMDEN_API Variant Get_XLS_Cell_Value(const Variant& AWorksheet, int32_t ARow, int32_t AColumn);
LUMDEN_API Variant Get_XLS_Range_Value(const Variant& AWorksheet, const std::string& ARange);
LUMDEN_API void Set_XLS_Range_Integer(const Variant& AWorksheet, const std::string& ARange, int32_t AValue);
LUMDEN_API void Set_XLS_Range_Variant(const Variant& AWorksheet, const std::string& ARange, const Variant& AValue);
// The most characters one cell is given by modes 2 and 3.
inline constexpr size_t XLS_Cell_Max_Chars = 31000;
// Modes 0 and 1 write the whole text into the cell. Modes 2 (to the right) and
// 3 (below) write a longer text over several cells, 31000 characters each;
// "=" signs that would begin a continuation stay with the part before, and a
// rest made only of them writes nothing more.
LUMDEN_API void Set_XLS_Range_Text(const Variant& AWorksheet, const std::string& ACell, const std::string& AText,
                                   int32_t AMode);
// Integers and floats as numbers, variants as they are, any other kind as its
// text (EVarRec_Conversion when it has none) through Set_XLS_Range_Text.
LUMDEN_API void Set_XLS_Range_VarRec(const Variant& AWorksheet, const std::string& ARange, const TVarRec& AValue,
                                     int32_t AMode);
// The last row (column) holding anything, -1 on an empty sheet.
LUMDEN_API int32_t Get_XLS_Last_Column(const Variant& AWorksheet);
LUMDEN_API int32_t Get_XLS_Last_Row(const Variant& AWorksheet);
// "AB12" of row 12, column 28.
LUMDEN_API std::string Get_XLS_Cell_Name(int32_t ARow, int32_t AColumn);
// The trailing digits give the row (0 when none), the leading letters the
// column (0 when none or not letters).
LUMDEN_API void Parse_XLS_Cell_Name(const std::string& ACell, int32_t& ARow, int32_t& AColumn);

// Macros: runs the named Basic (or VBA-compatible) macro of the open workbook
// AWorkbook_Name ("Name", "Module.Name" or "Library.Module.Name") with 0 to
// 13 inputs, each passed as VarRec_To_Variant gives it; the macro's result
// comes back in AResult. A failure, and more than 13 inputs, raise
// EXLS_Macro_Not_Executed with the raise flag, else give Null.
LUMDEN_API void Execute_XLS_Macro(const Variant& AApplication, const std::string& AWorkbook_Name,
                                  const std::string& AMacro_Name, Variant& AResult, bool ARaise,
                                  const TVarRecs& AInputs = {});
LUMDEN_API void Execute_XLS_Macro_No_Input(const Variant& AApplication, const std::string& AWorkbook_Name,
                                           const std::string& AMacro_Name, Variant& AResult, bool ARaise);
// Any failure gives ADefault.
LUMDEN_API void Execute_XLS_Macro_Def(const Variant& AApplication, const std::string& AWorkbook_Name,
                                      const std::string& AMacro_Name, Variant& AResult, const Variant& ADefault,
                                      const TVarRecs& AInputs = {});
// The macro of any open document of the application; EWord_Macro_Not_Executed.
LUMDEN_API void Execute_Word_Macro(const Variant& AApplication, const std::string& AMacro_Name,
                                   const TVarRecs& AInputs, Variant& AResult, bool ARaise);
