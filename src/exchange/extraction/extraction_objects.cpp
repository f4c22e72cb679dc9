// The desktop report run: the application started, the Excel quick mode or
// the report writers, the report saved or left open.
#include <memory>
#include <string>

#include "exchange/extraction/extraction_reports.h"
#include "exchange/extraction/extraction_run.h"
#include "exchange/extraction/extractions.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/office/office_automation.h"
#include "lumden/action_log.h"
#include "lumden/paths.h"
#include "lumden/preferences.h"
#include "platform/exception.h"

namespace {
// The template's own macro says whether the quick mode builds it; a missing
// or failing macro says no.
bool Quick_Mode_Compatible(const Variant& AExcel, TE_Extraction& ADocument, TObjectList* AOL_Bookmark_Selected) {
  if (!Quick_Mode_Possible(AOL_Bookmark_Selected)) return false;
  Variant Workbook = Add_XLS_Workbook(AExcel, Extraction_Template_Path(ADocument.sPath_File));
  Variant Result;
  Execute_XLS_Macro_Def(AExcel, Get_Office_Document_Name(Workbook), "Get_Compatibility_Quick_Extract", Result,
                        Variant(false));
  Close_XLS_Workbook(Workbook, false, false);
  try {
    return Result.As_Boolean();
  } catch (const Exception&) {
    return false;
  }
}

// The resources' "Quick_Extract.xls" builds the report from the index and
// data files, leaving it the first open workbook.
void Run_Excel_Quick_Mode(const Variant& AExcel, const std::string& APath_Templates) {
  Variant Workbook = Open_XLS_Workbook(AExcel, Get_Dir_Extractions() + "Quick_Extract.xls");
  try {
    Variant Result;
    Execute_XLS_Macro(AExcel, Get_Office_Document_Name(Workbook), "Extract_Data", Result, true,
                      {TVarRec(APath_Templates)});
  } catch (...) {
    Close_XLS_Workbook(Workbook, false, false);
    throw;
  }
  Close_XLS_Workbook(Workbook, false, true);
}

void Quit(Variant& AApplication, bool AExcel) {
  if (AApplication.Is_Empty()) return;
  if (AExcel)
    Quit_Excel(AApplication, false, false);
  else
    Quit_Word(AApplication, false, false);
}
}  // namespace

void Extract_Objects(Variant& AOLE_Application, TE_Extraction* AExtraction_Document,
                     TObjectList* AOL_Bookmark_Selected, TObjectList* AOL_Object, TStringList* ASL_ID_Object,
                     bool AInline_Links, int32_t AID_RL, bool AReserved, TStringList* ASL_Log,
                     const std::string& APath_File) {
  AOLE_Application = Variant();
  if (!AExtraction_Document) throw ENil_Input_Value("Extract_Objects", "AExtraction_Document");
  const bool bVisible = Get_Extraction_Displayed();
  if ((!AOL_Object || AOL_Object->Empty()) && (!ASL_ID_Object || ASL_ID_Object->Empty())) return;
  Handle_Action(latExtraction, iTD_Extraction_Model, AExtraction_Document->ID, lacNone, "");
  const bool bExcel = Is_Excel_Extraction(AExtraction_Document->iExtraction_Type);
  Variant Excel_Second;
  try {
    auto Run = std::make_unique<TDonnee_Extraction>(AExtraction_Document, AOL_Bookmark_Selected, ASL_Log);
    TObjectList* pObjects = Run->Initialize_Run_Objects(AOL_Object, ASL_ID_Object);
    if (bExcel) {
      Start_Excel("", bVisible, false, AOLE_Application);
      if (Quick_Mode_Compatible(AOLE_Application, *AExtraction_Document, AOL_Bookmark_Selected)) {
        Run_Excel_Quick_Mode(AOLE_Application, Write_Excel_Quick_Mode_Files(*Run, pObjects, AInline_Links, AID_RL));
      } else {
        int32_t iLast_Row = 1, iLast_Col = 1;
        Variant Worksheet;
        Extract_Excel_Document(AOLE_Application, *Run, pObjects, AInline_Links, AID_RL, ASL_Log, iLast_Row,
                               iLast_Col, Worksheet);
      }
    } else {
      Start_Word("", bVisible, false, AOLE_Application);
      // Tables and Excel sub-documents of a Word report.
      Start_Excel("", bVisible, false, Excel_Second);
      Extract_Word_Object(AOLE_Application, Excel_Second, *Run, pObjects, false, AInline_Links, AID_RL, AReserved,
                          ASL_Log, 0);
    }
    // Freeing the run state leaves the report open.
    Run->OLE_Document = Variant();
    Run.reset();
    Quit(Excel_Second, true);
    if (!APath_File.empty()) {
      if (bExcel)
        Save_XLS_Workbook(Get_Office_Document(AOLE_Application, 1), APath_File, true);
      else
        Save_Word_Document(Get_Word_Active_Document(AOLE_Application), APath_File, true);
      Quit(AOLE_Application, bExcel);
    }
  } catch (...) {
    // A failed run leaves no process of the suite behind.
    Quit(Excel_Second, true);
    Quit(AOLE_Application, bExcel);
    throw;
  }
}
