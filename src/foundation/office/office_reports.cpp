// What the report writers ask of the suite: cells written as numbers or
// texts, pictures, blocks of values, macros with by-reference inputs, and
// writes at a selection of a text document.
#include <vector>

#include "foundation/office/office_automation.h"
#include "foundation/office/office_process.h"
#include "platform/exception.h"

namespace {
// Looks up the reference a variant holds, naming a selection in the error when it holds none.
const TOffice_Reference& Selection_Of(const Variant& ASelection) {
  return Office_Reference_Of(ASelection, "a selection");
}

void Set_Cell(const Variant& AWorksheet, int32_t ARow, int32_t AColumn, const Variant& AValue) {
  const TOffice_Reference& Sheet = Sheet_Of(AWorksheet);
  // The converted value must outlive the call, since the plug-in receives a pointer to it.
  TOffice_Value_In Value(AValue);
  Office_Call(Sheet, Sheet.Process().Library().Set_Cell, ARow, AColumn, &Value.Value());
}

// A new object of the entry point, owned by the returned reference.
template <class TFunction, class... TArgs>
Variant New_Of(const TOffice_Reference& AReference, TFunction AFunction, TArgs... AArgs) {
  // Office_Call appends the message pointer after the given arguments, so the out-pointer for the
  // new object lands last but one; the new reference shares the process, keeping the process
  // object alive while the reference lives.
  TOffice_Object* pObject = nullptr;
  Office_Call(AReference, AFunction, AArgs..., &pObject);
  return New_Office_Reference(AReference.Shared_Process(), pObject);
}
}  // namespace

Variant Get_XLS_Workbook_Worksheet(const Variant& AWorkbook, const std::string& AName) {
  const TOffice_Reference& Workbook = Office_Reference_Of(AWorkbook, "a workbook");
  // The sheet name goes to the plug-in as a C string; the new worksheet reference is owned by the
  // returned variant.
  return New_Of(Workbook, Workbook.Process().Library().Get_Sheet, AName.c_str());
}

void Set_XLS_Cell_Number(const Variant& AWorksheet, int32_t ARow, int32_t AColumn, double AValue) {
  Set_Cell(AWorksheet, ARow, AColumn, Variant(AValue));
}

void Set_XLS_Cell_Text(const Variant& AWorksheet, int32_t ARow, int32_t AColumn, const std::string& AText) {
  Set_Cell(AWorksheet, ARow, AColumn, Variant(AText));
}

void Set_XLS_Cell_Bold(const Variant& AWorksheet, int32_t ARow, int32_t AColumn) {
  const TOffice_Reference& Sheet = Sheet_Of(AWorksheet);
  // The literal 1 is the flag handed to the plug-in's bold entry point.
  Office_Call(Sheet, Sheet.Process().Library().Set_Cell_Bold, ARow, AColumn, 1);
}

void Set_XLS_Column_Width(const Variant& AWorksheet, int32_t AColumn, double AChars) {
  const TOffice_Reference& Sheet = Sheet_Of(AWorksheet);
  Office_Call(Sheet, Sheet.Process().Library().Set_Column_Width, AColumn, AChars);
}

void Get_XLS_Cell_Size(const Variant& AWorksheet, int32_t ARow, int32_t AColumn, int32_t& AWidth, int32_t& AHeight) {
  const TOffice_Reference& Sheet = Sheet_Of(AWorksheet);
  Office_Call(Sheet, Sheet.Process().Library().Get_Cell_Size, ARow, AColumn, &AWidth, &AHeight);
}

void Insert_XLS_Cell_Picture(const Variant& AWorksheet, int32_t ARow, int32_t AColumn, const std::string& APath) {
  const TOffice_Reference& Sheet = Sheet_Of(AWorksheet);
  Office_Call(Sheet, Sheet.Process().Library().Insert_Cell_Picture, ARow, AColumn, APath.c_str());
}

std::string Get_XLS_Cell_Text(const Variant& AWorksheet, int32_t ARow, int32_t AColumn) {
  const TOffice_Reference& Sheet = Sheet_Of(AWorksheet);
  TOffice_Library& Library = Sheet.Process().Library();
  char* pText = nullptr;
  // The text is copied before the plug-in's buffer is freed; a null pointer gives an empty string.
  Office_Call(Sheet, Library.Get_Cell_Text, ARow, AColumn, &pText);
  std::string sText = pText ? pText : "";
  Library.Free(pText);
  return sText;
}

void Copy_XLS_Values(const Variant& ASource, int32_t ARows, int32_t AColumns, const Variant& ATarget, int32_t ARow,
                     int32_t AColumn) {
  const TOffice_Reference& Source = Sheet_Of(ASource);
  // Both variants must hold references; the target's object is passed alongside the source's,
  // which the call runs on.
  Office_Call(Source, Source.Process().Library().Copy_Values, ARows, AColumns, Sheet_Of(ATarget).Object(), ARow,
              AColumn);
}

Variant Execute_Macro_By_Reference(const Variant& AApplication, const std::string& ADocument_Name,
                                   const std::string& AMacro_Name, std::vector<Variant>& AInputs) {
  // Inputs are converted and held as for other macros; the plug-in fills one output slot per
  // input, plus a result.
  const TOffice_Reference& Application = Office_Reference_Of(AApplication, "an application");
  TOffice_Library& Library = Application.Process().Library();
  std::vector<TOffice_Value_In> Held;
  Held.reserve(AInputs.size());
  for (const Variant& v : AInputs) Held.emplace_back(v);
  std::vector<TOffice_Value> Inputs;
  for (const TOffice_Value_In& v : Held) Inputs.push_back(v.Value());
  std::vector<TOffice_Value> Outputs(AInputs.size());
  TOffice_Value Result{};
  char* pMessage = nullptr;
  int iCode = Library.Run_Macro_By_Reference(Application.Object(), ADocument_Name.c_str(), AMacro_Name.c_str(),
                                             Inputs.data(), static_cast<int32_t>(Inputs.size()), Outputs.data(),
                                             &Result, &pMessage);
  // Outputs and the result are taken, and so freed, before Check, so they are released even when
  // the macro failed and Check raises.
  std::vector<Variant> After;
  for (TOffice_Value& v : Outputs) After.push_back(Take_Office_Value(v, Application.Shared_Process()));
  Variant Taken = Take_Office_Value(Result, Application.Shared_Process());
  Library.Check(iCode, pMessage);
  // Only inputs the macro gave back a non-empty value for are overwritten; with three inputs and
  // outputs Empty, 5, Empty, only the second changes.
  for (size_t i = 0; i < AInputs.size(); ++i)
    if (!After[i].Is_Empty()) AInputs[i] = After[i];
  return Taken;
}

Variant Select_Word_Bookmark(const Variant& ADocument, const std::string& ABookmark) {
  const TOffice_Reference& Document = Office_Reference_Of(ADocument, "a document");
  // The returned variant holds the selection object that the other Word selection functions act
  // on.
  return New_Of(Document, Document.Process().Library().Select_Bookmark, ABookmark.c_str());
}

void Set_Word_Selection_Text(const Variant& ASelection, const std::string& AText) {
  const TOffice_Reference& Selection = Selection_Of(ASelection);
  Office_Call(Selection, Selection.Process().Library().Selection_Set_Text, AText.c_str());
}

void Move_Word_Selection(const Variant& ASelection, int32_t ACount, bool AExtend) {
  const TOffice_Reference& Selection = Selection_Of(ASelection);
  // AExtend goes to the plug-in as 1 or 0.
  Office_Call(Selection, Selection.Process().Library().Selection_Move, ACount, AExtend ? 1 : 0);
}

void Type_Word_Text(const Variant& ASelection, const std::string& AText) {
  const TOffice_Reference& Selection = Selection_Of(ASelection);
  Office_Call(Selection, Selection.Process().Library().Selection_Type_Text, AText.c_str());
}

void Type_Word_Paragraph(const Variant& ASelection) {
  const TOffice_Reference& Selection = Selection_Of(ASelection);
  // Only the selection and the message pointer are passed.
  Office_Call(Selection, Selection.Process().Library().Selection_Type_Paragraph);
}

void Insert_Word_Table_Cells(const Variant& ASelection, int32_t ARows, int32_t AColumns,
                             const std::vector<std::string>& ACells, int32_t ACentre_From) {
  const TOffice_Reference& Selection = Selection_Of(ASelection);
  // The slot count is rows times columns, with negative counts taken as 0; with 2 rows, 3 columns
  // and 4 texts there are 6 slots, the last two are left null, and texts past the slots are
  // ignored.
  std::vector<const char*> Cells(static_cast<size_t>(ARows > 0 ? ARows : 0) * static_cast<size_t>(AColumns > 0 ? AColumns : 0),
                                 nullptr);
  // The pointers borrow ACells' buffers, which stay valid until Office_Call returns.
  for (size_t i = 0; i < Cells.size() && i < ACells.size(); ++i) Cells[i] = ACells[i].c_str();
  Office_Call(Selection, Selection.Process().Library().Selection_Insert_Table, ARows, AColumns,
              static_cast<const char* const*>(Cells.data()), ACentre_From);
}

void Insert_Word_Picture(const Variant& ASelection, const std::string& APath) {
  const TOffice_Reference& Selection = Selection_Of(ASelection);
  // The picture's path goes to the plug-in as given.
  Office_Call(Selection, Selection.Process().Library().Selection_Insert_Picture, APath.c_str());
}

void Insert_Word_File(const Variant& ASelection, const std::string& APath) {
  const TOffice_Reference& Selection = Selection_Of(ASelection);
  // This has the same shape as the picture insert, with a file path.
  Office_Call(Selection, Selection.Process().Library().Selection_Insert_File, APath.c_str());
}
