/*
 * Draws the graphs by opening the template workbook in Excel and running its Create_Graphs macro
 * on the data file and the output folder; Draw_Graphs hands the request to the analysis state.
 */
#include "analysis/statistics/statistics_graphs.h"

#include <filesystem>

#include "analysis/analysis_state.h"
#include "foundation/office/office_automation.h"

void Draw_Graphs_With_Office(const std::string& ATemplate, const std::string& APath_Data,
                             const std::string& ADirectory) {
  // Started without a file, the suite would run the macro of no workbook.
  std::error_code Error;
  if (!std::filesystem::is_regular_file(ATemplate, Error))
    throw EXLS_Not_Openable("\"" + ATemplate + "\"");
  Variant Excel;
  Start_Excel(ATemplate, false, false, Excel);
  try {
    const std::string sWorkbook = Get_Office_Document_Name(Get_XLS_Active_Workbook(Excel));
    Variant Result;
    Execute_XLS_Macro(Excel, sWorkbook, "Create_Graphs", Result, true, {TVarRec(APath_Data), TVarRec(ADirectory)});
  } catch (...) {
    Quit_Excel(Excel, false, false);
    throw;
  }
  Quit_Excel(Excel, false, false);
}

void Draw_Graphs(const std::string& ATemplate, const std::string& APath_Data, const std::string& ADirectory) {
  Analysis_State().Draw_Graphs(ATemplate, APath_Data, ADirectory);
}
