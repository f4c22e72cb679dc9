// Workbook models: the inputs written into cells of a copy of the workbook
// in the library's temporary folder, its macro run, the outputs read back
// from cells; the suite always quit without saving.
#include <string>

#include "analysis/models/model_execution.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/objects/var_rec_helpers.h"
#include "foundation/startup/startup.h"
#include "lumden/office.h"
#include "lumden/preferences.h"
#include "lumden/startup.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"

namespace {
// Long texts continue in the cells to the right.
constexpr int32_t iText_To_The_Right = 2;

bool Visible(const TModel_Run& ARun) {
  switch (ARun.Application.iDisplay_Mode) {
    case mdmVisible: return true;
    case mdmHidden: return false;
    default: return Get_XLS_Models_Displayed();
  }
}

std::string Cell_Text(const Variant& AValue) {
  if (AValue.Is_Empty() || AValue.Is_Null()) return "";
  return AValue.As_String();
}

// The copy's workbook must still be open: a user who closed the suite while
// the model was shown gets 770, not the suite's own message.
Variant Workbook_Still_Open(const Variant& AApplication, const std::string& AName) {
  try {
    Variant Workbook = Get_XLS_Active_Workbook(AApplication);
    if (Get_Office_Document_Name(Workbook) == AName) return Workbook;
  } catch (const std::exception&) {
  }
  throw EMA_Excel_Closed();
}

void Run_In(TModel_Run& ARun, Variant& AApplication, const std::string& ACopy, bool& AOutputs) {
  AOutputs = false;
  const bool bVisible = Visible(ARun);
  Start_Excel(ACopy, bVisible, false, AApplication);
  const std::string sWorkbook = Get_Office_Document_Name(Get_XLS_Active_Workbook(AApplication));
  Variant Worksheet;
  std::string sWorksheet;
  bool bFirst = true;
  for (size_t i = 0; i < ARun.Inputs.size(); ++i) {
    TMA_IO* pIO = ARun.Input_IOs[i];
    if (!pIO) continue;
    if (bFirst || pIO->sWorksheet != sWorksheet) {
      sWorksheet = pIO->sWorksheet;
      Worksheet = Get_XLS_Worksheet(AApplication, sWorksheet);
      bFirst = false;
    }
    Set_XLS_Range_VarRec(Worksheet, pIO->sCell, ARun.Inputs[i], iText_To_The_Right);
  }
  if (!ARun.Model.sFunction_Name.empty()) {
    Variant Result;
    Execute_XLS_Macro_No_Input(AApplication, sWorkbook, ARun.Model.sFunction_Name, Result, true);
  }
  if (bVisible) {
    if (bool (*pCallback)() = Get_Excel_Retrieve_Results(); pCallback && !pCallback()) return;
    Workbook_Still_Open(AApplication, sWorkbook);
  }
  ARun.Outputs.clear();
  bFirst = true;
  for (TObject* p : *ARun.Application.OL_Applied_Output) {
    TMA_IO* pIO = Model_IO_Of(ARun.Model.OL_Output.get(), *static_cast<TMA_Applied_IO*>(p));
    if (!pIO) {
      ARun.Outputs.push_back(Str_To_VarRec(""));
      continue;
    }
    if (bFirst || pIO->sWorksheet != sWorksheet) {
      sWorksheet = pIO->sWorksheet;
      Worksheet = Get_XLS_Worksheet(AApplication, sWorksheet);
      bFirst = false;
    }
    ARun.Outputs.push_back(Str_To_VarRec(Cell_Text(Get_XLS_Range_Value(Worksheet, pIO->sCell))));
  }
  AOutputs = true;
}
}  // namespace

bool Run_Workbook_Model(TModel_Run& ARun) {
  const std::string sSource = Model_File_Path(ARun.Model, true);
  // Under its own name, or a new one when a copy of an earlier run is there.
  std::string sCopy = Get_Dir_KORVAL_Temp(false) + ExtractFileName(sSource);
  Copy_File_With_Mode(sSource, sCopy, false, 2, true);
  Variant Application;
  bool bOutputs = false;
  try {
    Run_In(ARun, Application, sCopy, bOutputs);
  } catch (...) {
    Quit_Excel(Application, false, false);
    throw;
  }
  Quit_Excel(Application, false, false);
  return bOutputs;
}
