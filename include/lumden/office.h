// Office automation: the spreadsheet ("Excel") and word-processor ("Word")
// applications of the headless office suite, their workbooks, worksheets,
// cells, documents, bookmarks and macros, and their errors (codes 48-68).
// Every application, workbook, worksheet and document is a variant holding a
// counted reference; calls are synchronous on the caller's thread. Failures of
// the suite that these functions do not turn into coded errors reach the
// caller as EOleException with the suite's message.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/coded_error.h"
#include "lumden/exception.h"
#include "lumden/export.h"
#include "lumden/var_rec.h"
#include "lumden/variant.h"

// Parent of the office errors; no code of its own.
class LUMDEN_API EOLE : public ECoded_Error {
 public:
  ~EOLE() override;

 protected:
  EOLE(std::string AMessage, int ACode) : ECoded_Error(std::move(AMessage), ACode) {}
};

// Code 48: "Application Excel", then a line break and the message when there is one.
class LUMDEN_API EExcel : public EOLE {
 public:
  explicit EExcel(const std::string& AMessage = "");
  ~EExcel() override;

 protected:
  EExcel(const std::string& AMessage, int ACode);
};

// Code 49: the application could not be started (the automation message follows).
class LUMDEN_API EXLS_Not_Openable : public EExcel {
 public:
  explicit EXLS_Not_Openable(const std::string& AMessage = "");
  ~EXLS_Not_Openable() override;
};

// Code 50: no worksheet of that name (or number) in the active workbook.
class LUMDEN_API EXLS_WS_Not_Found : public EExcel {
 public:
  EXLS_WS_Not_Found(const std::string& AName, const std::string& AMessage);
  EXLS_WS_Not_Found(int32_t ANumber, const std::string& AMessage);
  ~EXLS_WS_Not_Found() override;
};

// Code 51.
class LUMDEN_API EXLS_Macro_Not_Executed : public EExcel {
 public:
  EXLS_Macro_Not_Executed(const std::string& AMacro_Name, const std::string& AMessage);
  ~EXLS_Macro_Not_Executed() override;
};

// Code 52: with the path the workbook was to be saved at.
class LUMDEN_API EXLS_No_WB_To_Save : public EExcel {
 public:
  explicit EXLS_No_WB_To_Save(const std::string& APath);
  ~EXLS_No_WB_To_Save() override;
};

// Code 53.
class LUMDEN_API EXLS_No_WB_To_Close : public EExcel {
 public:
  EXLS_No_WB_To_Close();
  ~EXLS_No_WB_To_Close() override;
};

// Code 64: "Application word", then a line break and the message when there is one.
class LUMDEN_API EWord : public EOLE {
 public:
  explicit EWord(const std::string& AMessage = "");
  ~EWord() override;

 protected:
  EWord(const std::string& AMessage, int ACode);
};

// Code 66.
class LUMDEN_API EWord_Macro_Not_Executed : public EWord {
 public:
  EWord_Macro_Not_Executed(const std::string& AMacro_Name, const std::string& AMessage);
  ~EWord_Macro_Not_Executed() override;
};

// Code 67 (the same number as EMacro_Nb_Inputs_Not_Handled).
class LUMDEN_API EWord_No_Document_To_Save : public EWord {
 public:
  explicit EWord_No_Document_To_Save(const std::string& APath);
  ~EWord_No_Document_To_Save() override;
};

// Code 67: more inputs than the macro functions pass (13).
class LUMDEN_API EMacro_Nb_Inputs_Not_Handled : public EOLE {
 public:
  explicit EMacro_Nb_Inputs_Not_Handled(int32_t ANb_Sent);
  ~EMacro_Nb_Inputs_Not_Handled() override;
};

// Code 68.
class LUMDEN_API EWord_No_Document_To_Close : public EWord {
 public:
  EWord_No_Document_To_Close();
  ~EWord_No_Document_To_Close() override;
};

// The most inputs a macro is run with.
inline constexpr int32_t Office_Macro_Max_Inputs = 13;

// Applications. Starting opens the workbook (document) when the file exists;
// any failure raises EXLS_Not_Openable (EWord), also when the suite or its
// plug-in is not installed. The visible and alerts flags change nothing in a
// headless suite. Quitting closes every workbook (document) with the save
// flag, ends the suite's process whatever happens, and clears the reference;
// a failure raises EExcel (EWord) only with the raise flag.
LUMDEN_EXPORT void Start_Excel(const std::string& APath_File, bool AVisible, bool ADisplay_Alerts, Variant& AApplication);
LUMDEN_EXPORT void Quit_Excel(Variant& AApplication, bool ARaise, bool ASave_Changes);
LUMDEN_EXPORT void Start_Word(const std::string& APath_File, bool AVisible, bool ADisplay_Alerts, Variant& AApplication);
LUMDEN_EXPORT void Quit_Word(Variant& AApplication, bool ARaise, bool ASave_Changes);

// Workbooks and documents: failures are ignored unless ARaise is set; then an
// empty reference gives the missing-workbook (document) error and any other
// failure EExcel (EWord) with the suite's message. Saving with a path saves
// in the format of its extension (.xlsx, .xls, .ods, .docx, .doc, .odt, .pdf
// and the suite's others); without one, in place.
LUMDEN_EXPORT void Save_XLS_Workbook(const Variant& AWorkbook, const std::string& APath_File, bool ARaise);
LUMDEN_EXPORT void Close_XLS_Workbook(const Variant& AWorkbook, bool ASave_Changes, bool ARaise);
LUMDEN_EXPORT void Save_Word_Document(const Variant& ADocument, const std::string& APath_File, bool ARaise);
LUMDEN_EXPORT void Close_Word_Document(const Variant& ADocument, bool ASave_Changes, bool ARaise);
// Empties the text of the bookmark's range; EWord with the raise flag.
LUMDEN_EXPORT void Clear_Word_Bookmark(const Variant& ADocument, const std::string& ABookmark, bool ARaise);

// Opening and finding workbooks and documents of a started application
// (EExcel, EWord with the suite's message).
LUMDEN_EXPORT Variant Open_XLS_Workbook(const Variant& AApplication, const std::string& APath_File);
LUMDEN_EXPORT Variant Get_XLS_Active_Workbook(const Variant& AApplication);
LUMDEN_EXPORT Variant Open_Word_Document(const Variant& AApplication, const std::string& APath_File);
LUMDEN_EXPORT Variant Get_Word_Active_Document(const Variant& AApplication);
// The file name of a workbook or document ("Book.xlsx"), the name macros are run by.
LUMDEN_EXPORT std::string Get_Office_Document_Name(const Variant& ADocument);
// The text of a bookmark's range; EWord with the suite's message.
LUMDEN_EXPORT std::string Get_Word_Bookmark_Text(const Variant& ADocument, const std::string& ABookmark);

// Worksheets and cells. The worksheet of that name in the active workbook
// (an empty name: its first one), else EXLS_WS_Not_Found. Rows and columns count from 1. Reads give numbers
// as floats, texts, Empty, or Null for an error result; a range read must be
// one cell. Writes give every cell of the range the value (a text is read as
// typed: a number, or a formula when it begins with "=").
LUMDEN_EXPORT Variant Get_XLS_Worksheet(const Variant& AApplication, const std::string& AName);
LUMDEN_EXPORT Variant Get_XLS_Cell_Value(const Variant& AWorksheet, int32_t ARow, int32_t AColumn);
LUMDEN_EXPORT Variant Get_XLS_Range_Value(const Variant& AWorksheet, const std::string& ARange);
LUMDEN_EXPORT void Set_XLS_Range_Integer(const Variant& AWorksheet, const std::string& ARange, int32_t AValue);
LUMDEN_EXPORT void Set_XLS_Range_Variant(const Variant& AWorksheet, const std::string& ARange, const Variant& AValue);
// The most characters one cell is given by modes 2 and 3.
inline constexpr size_t XLS_Cell_Max_Chars = 31000;
// Modes 0 and 1 write the whole text into the cell. Modes 2 (to the right) and
// 3 (below) write a longer text over several cells, 31000 characters each;
// "=" signs that would begin a continuation stay with the part before, and a
// rest made only of them writes nothing more.
LUMDEN_EXPORT void Set_XLS_Range_Text(const Variant& AWorksheet, const std::string& ACell, const std::string& AText,
                                   int32_t AMode);
// Integers and floats as numbers, variants as they are, any other kind as its
// text (EVarRec_Conversion when it has none) through Set_XLS_Range_Text.
LUMDEN_EXPORT void Set_XLS_Range_VarRec(const Variant& AWorksheet, const std::string& ARange, const TVarRec& AValue,
                                     int32_t AMode);
// The last row (column) holding anything, -1 on an empty sheet.
LUMDEN_EXPORT int32_t Get_XLS_Last_Column(const Variant& AWorksheet);
LUMDEN_EXPORT int32_t Get_XLS_Last_Row(const Variant& AWorksheet);
// "AB12" of row 12, column 28.
LUMDEN_EXPORT std::string Get_XLS_Cell_Name(int32_t ARow, int32_t AColumn);
// The trailing digits give the row (0 when none), the leading letters the
// column (0 when none or not letters).
LUMDEN_EXPORT void Parse_XLS_Cell_Name(const std::string& ACell, int32_t& ARow, int32_t& AColumn);

// Macros: runs the named Basic (or VBA-compatible) macro of the open workbook
// AWorkbook_Name ("Name", "Module.Name" or "Library.Module.Name") with 0 to
// 13 inputs, each passed as VarRec_To_Variant gives it; the macro's result
// comes back in AResult. A failure, and more than 13 inputs, raise
// EXLS_Macro_Not_Executed with the raise flag, else give Null.
LUMDEN_EXPORT void Execute_XLS_Macro(const Variant& AApplication, const std::string& AWorkbook_Name,
                                  const std::string& AMacro_Name, Variant& AResult, bool ARaise,
                                  const TVarRecs& AInputs = {});
LUMDEN_EXPORT void Execute_XLS_Macro_No_Input(const Variant& AApplication, const std::string& AWorkbook_Name,
                                           const std::string& AMacro_Name, Variant& AResult, bool ARaise);
// Any failure gives ADefault.
LUMDEN_EXPORT void Execute_XLS_Macro_Def(const Variant& AApplication, const std::string& AWorkbook_Name,
                                      const std::string& AMacro_Name, Variant& AResult, const Variant& ADefault,
                                      const TVarRecs& AInputs = {});
// The macro of any open document of the application; EWord_Macro_Not_Executed.
LUMDEN_EXPORT void Execute_Word_Macro(const Variant& AApplication, const std::string& AMacro_Name,
                                   const TVarRecs& AInputs, Variant& AResult, bool ARaise);
