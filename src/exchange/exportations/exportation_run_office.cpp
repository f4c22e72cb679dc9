// The office outputs: the workbook built by the configuration workbook's
// macros from the separated-values file (or the script that does it in the
// web client), and the document built by the template's macros.
#include <memory>
#include <string>
#include <vector>

#include "exchange/exportations/exportation_run.h"
#include "exchange/vbscript_text.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/objects/var_rec_helpers.h"
#include "foundation/office/office_automation.h"
#include "lumden/archived_files.h"
#include "lumden/data_files.h"
#include "lumden/data_reader.h"
#include "lumden/data_values.h"
#include "lumden/login.h"
#include "lumden/metamodel_functions.h"
#include "lumden/object_data.h"
#include "lumden/office.h"
#include "lumden/paths.h"
#include "lumden/preferences.h"
#include "lumden/startup.h"
#include "lumden/structure_cache.h"
#include "lumden/type_codes.h"
#include "lumden/type_names.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"

namespace {
// The separated-values file the workbook's macros read.
std::string Write_Exported_Data_File(TExportation_Run& ARun) {
  // The data file is written beside the output file with the extension ".csv". The last two
  // characters of the text are cut before saving; a text shorter than two characters is saved
  // unchanged.
  const std::string sPath = ChangeFileExt(ARun.Output.sPath_File, ".csv");
  std::string sText = Separated_Values_Text(ARun);
  if (sText.size() >= 2) sText.resize(sText.size() - 2);
  Save_Str_To_File(sText, sPath);
  return sPath;
}

// The 13 inputs of "Initialize" after the output folder.
std::vector<std::string> Initialize_Labels() {
  // Seven type names come first, then the date format and the date-and-time format, then three
  // labels. Both the desktop run and the web script pass these after the output folder, in this
  // order.
  std::vector<std::string> Labels;
  for (int32_t iTD : {iTD_Date_Only, iTD_Date_Time, iTD_Interval, iTD_Interval_Mean, iTD_Table, iTD_Link, iTD_Enumeration})
    Labels.push_back(TDToStr(iTD));
  Labels.push_back(Get_Date_Format());
  Labels.push_back(Get_Date_and_Time_Format());
  for (const char* s : {"Min", "Max", "Moy"}) Labels.push_back(s);
  return Labels;
}

// The text becomes the body of a VBScript literal with kVBScript_Excel_Join, then is wrapped in
// double quotes.
std::string Quoted(const std::string& AText) { return "\"" + VBScript_Literal_Body(AText, kVBScript_Excel_Join) + "\""; }

std::string URL_Of(const std::string& APath) {
  // An empty path stays empty, so the script then passes "" instead of a URL.
  return APath.empty() ? std::string() : Path_To_URL(APath, Get_Dir_KORVAL(), Get_URL_KORVAL(), false);
}

// Quits the application the run started unless it was handed to the caller.
struct TApplication_Guard {
  Variant Application;
  bool bWord = false;
  bool bHanded = false;
  // Destructors also run while an exception unwinds the stack. Every exception from quitting is
  // caught so that none leaves the destructor. A handed or empty application is left running.
  ~TApplication_Guard() {
    if (bHanded || Application.Is_Empty()) return;
    try {
      if (bWord) Quit_Word(Application, false, false);
      else Quit_Excel(Application, false, false);
    } catch (...) {
    }
  }
};

Variant Packed_Or_Kept(TExportation_Run& ARun, TApplication_Guard& AGuard, const std::string& APath,
                       bool ADelete_After) {
  TE_Exportation& E = ARun.E;
  // A zipped result is the archive (".../Stem.doc" gives ".../Stem.7z"), opened when visible.
  // Otherwise a visible run hands over the running application, which the guard then leaves open.
  // In the remaining case the result is the path.
  if (E.bZip) {
    const std::string sArchive = ChangeFileExt(APath, ".7z");
    Pack_Exported_File(APath, sArchive, ADelete_After);
    if (E.bVisible) Open_Exported(sArchive);
    return Variant(sArchive);
  }
  if (E.bVisible) {
    AGuard.bHanded = true;
    return AGuard.Application;
  }
  return Variant(APath);
}
}  // namespace

std::string Excel_Web_Script(TExportation_Run& ARun, const std::string& AData_File) {
  // The output folder's URL comes first, then each label as a quoted literal, each preceded by ",
  // ". Both macros run in the opened workbook by its name.
  std::vector<std::string> Initialize{URL_Of(ARun.Output.sDir_Output)};
  for (const std::string& s : Initialize_Labels()) Initialize.push_back(s);
  std::string sInitialize;
  for (const std::string& s : Initialize) sInitialize += ", " + Quoted(s);
  const std::string sLanguage = VBScript_Literal_Body(Get_Active_Language_Code(), kVBScript_Excel_Join);
  return "<script language=\"vbscript\">\r\n"
         "On Error Resume Next\r\n"
         "Dim XL, WB\r\n"
         "Set XL = CreateObject(\"Excel.Application\")\r\n"
         "If Err.Number <> 0 Then window.location.href = \"../Activation_ActiveX_" + sLanguage + ".htm\"\r\n" +
         "XL.Visible = False\r\n"
         "XL.DisplayAlerts = True\r\n"
         "XL.Workbooks.Open " + Quoted(URL_Of(ARun.E.sPath_File_Config)) + "\r\n" +
         "Set WB = XL.ActiveWorkbook\r\n"
         "XL.Run WB.Name & \"!Initialize\"" + sInitialize + "\r\n" +
         "XL.Run WB.Name & \"!Treat_Data_File\", " + Quoted(URL_Of(ARun.sDir_Config)) + ", " +
         Quoted(URL_Of(AData_File)) + "\r\n" +
         "WB.Close\r\n"
         "XL.Visible = True\r\n"
         "Set XL = Nothing\r\n"
         "</script>";
}

Variant Run_Excel_Exportation(TExportation_Run& ARun) {
  TE_Exportation& E = ARun.E;
  // The data file is written before the script choice, so a web run also leaves it on disk for the
  // script to read.
  const std::string sData_File = Write_Exported_Data_File(ARun);
  if (E.bVB_Script) return Variant(Excel_Web_Script(ARun, sData_File));
  // A missing or empty configuration path raises before Excel is started.
  if (E.sPath_File_Config.empty() || !FileExists(E.sPath_File_Config))
    throw EFile_Config_Not_Correctly_Defined(E.sPath_File_Config);
  TApplication_Guard Guard;
  Start_Excel(E.sPath_File_Config, false, false, Guard.Application);
  const Variant Config = Get_XLS_Active_Workbook(Guard.Application);
  const std::string sWorkbook = Get_Office_Document_Name(Config);
  TVarRecs Inputs{Str_To_VarRec(ARun.Output.sDir_Output)};
  for (const std::string& s : Initialize_Labels()) Inputs.push_back(Str_To_VarRec(s));
  Variant Ignored, Workbook;
  Execute_XLS_Macro(Guard.Application, sWorkbook, "Initialize", Ignored, false, Inputs);
  // Treat_Data_File returns the workbook it built. The configuration workbook is then closed.
  Execute_XLS_Macro(Guard.Application, sWorkbook, "Treat_Data_File", Workbook, true,
                    {Str_To_VarRec(ARun.sDir_Config), Str_To_VarRec(sData_File)});
  Close_XLS_Workbook(Config, false, false);
  const std::string& sPath = ARun.Output.sPath_File;
  // The workbook is saved only when there is an output path and the macro returned a workbook.
  const bool bSaved = !sPath.empty() && Workbook.As_Dispatch() != nullptr;
  if (bSaved) Save_XLS_Workbook(Workbook, sPath, true);
  if (E.bZip) {
    // No archive of a workbook that was never written.
    if (!bSaved) throw EFile_Not_Copied(sPath, ChangeFileExt(sPath, ".7z"));
    // In a zipped run Excel is quit before packing. The workbook file is deleted after packing, so
    // the archive is all that remains.
    Quit_Excel(Guard.Application, false, false);
    return Packed_Or_Kept(ARun, Guard, sPath, true);
  }
  return Packed_Or_Kept(ARun, Guard, sPath, false);
}

Variant Run_Word_Exportation(TExportation_Run& ARun) {
  TE_Exportation& E = ARun.E;
  // Unlike the XML run, all objects' values are attached at once before Word starts.
  ARun.DM->Update_OL_Object(ARun.OL_Object.get(), ARun.Set.get());
  TApplication_Guard Guard;
  Guard.bWord = true;
  Start_Word("", false, false, Guard.Application);
  const Variant Document = Add_Word_Document(Guard.Application, E.sPath_File_Config);
  Variant Ignored;
  // The last argument decides whether a failing macro raises. Initialize and Add_Doc_Object run
  // with it false; every later macro runs with it true.
  auto Run = [&](const char* AMacro, const TVarRecs& AInputs, bool ARaise) {
    Execute_Word_Macro(Guard.Application, AMacro, AInputs, Ignored, ARaise);
  };
  Run("Initialize",
      {Str_To_VarRec(ARun.sDir_Config), Str_To_VarRec(Get_OT_Name(E.ID_OT)), Str_To_VarRec(Get_Active_User_Name())},
      false);
  for (TObject* p : *ARun.OL_Object) {
    auto* pObject = static_cast<TS_Object_Data*>(p);
    Run("Add_Doc_Object", {Str_To_VarRec(pObject->Get_Name())}, false);
    int32_t iTab = 0;
    std::string sTab;
    for (size_t c = 0; c < ARun.Columns.size(); ++c) {
      TS_Attribute* pAttribute = ARun.Columns[c];
      const int32_t iAttribute = pAttribute->ID;
      std::unique_ptr<TObjectList> Values(
          Create_OL_Data_Filtered(pObject->OL_Data.get(), iAttribute, pObject->ID, false, false));
      if (Values->Count() == 0) continue;
      // This flag is true when at least one column follows. It is passed as the last input of a
      // column's last insert, while headings always pass true.
      const bool bFurther = c + 1 < ARun.Columns.size();
      // The tab name is looked up again only when the tab changes or none is known yet. It is
      // inserted before every column that has values.
      if (Get_Attribute_ID_Tab(iAttribute) != iTab || sTab.empty()) {
        iTab = Get_Attribute_ID_Tab(iAttribute);
        sTab = Get_Attribute_Name(iTab);
      }
      Run("Insert_Text", {Str_To_VarRec(sTab), TVarRec(true)}, true);
      // The title reads "attribute (type name)", or "attribute (type name, unit name)" when the
      // unit ID is above 0.
      std::string sTitle = Get_Attribute_Name(iAttribute) + " (" + Get_Attribute_TD_Name(pAttribute, nullptr, nullptr);
      if (const int32_t iUnit = Get_Attribute_ID_Unit(iAttribute); iUnit > 0) sTitle += ", " + Get_Unit_Name(iUnit);
      Run("Insert_Text", {Str_To_VarRec(sTitle + ")"), TVarRec(true)}, true);
      if (Get_Attribute_TD(iAttribute) == iTD_File) {
        std::vector<std::string> Pictures, Others;
        for (TObject* q : *Values) {
          auto* pFile = static_cast<TD_Data_File*>(q);
          TD_Archived_File* pArchived = pFile->Get_Archived_File();
          // Pictures are extracted into the output folder only when there is one. Other files, and
          // pictures that cannot be placed there, are listed by name instead.
          if (pArchived && Is_Image_File(pFile->Get_Filename()) && !ARun.Output.sDir_Output.empty()) {
            const std::string sPicture =
                pArchived->Extract_File(ARun.Output.sDir_Output + Exported_File_Name(pFile->Get_Filename()));
            if (!sPicture.empty()) Pictures.push_back(sPicture);
          } else {
            Others.push_back(pFile->Get_Filename());
          }
        }
        for (size_t i = 0; i < Pictures.size(); ++i)
          Run("Insert_Picture",
              {Str_To_VarRec(Pictures[i]), TVarRec(i + 1 == Pictures.size() && bFurther && Others.empty())}, true);
        if (!Others.empty()) {
          std::string sNames;
          // Names and values are joined with " ; ", so three values give "a ; b ; c".
          for (size_t i = 0; i < Others.size(); ++i) sNames += (i ? " ; " : "") + Others[i];
          Run("Insert_Text", {Str_To_VarRec(sNames), TVarRec(bFurther)}, true);
        }
      } else {
        std::string sText;
        for (int i = 0; i < Values->Count(); ++i)
          sText += (i ? " ; " : "") + static_cast<TD_Data*>(Values->Items(i))->ToString(E.bFormat_Data, false, nullptr);
        Run("Insert_Text", {Str_To_VarRec(sText), TVarRec(bFurther)}, true);
      }
    }
    Run("Close_Doc_Object", {}, true);
  }
  Run("Finalize", {}, true);
  const std::string& sPath = ARun.Output.sPath_File;
  // The document is saved only when there is an output path. A zipped run also closes the document
  // after saving.
  if (!sPath.empty()) {
    Save_Word_Document(Document, sPath, true);
    if (E.bZip) Close_Word_Document(Document, false, false);
  }
  // A visible run that is not zipped hands Word to the caller even without a path. Otherwise
  // Packed_Or_Kept packs the document and keeps the file, since it is not deleted after packing.
  if (!E.bZip && E.bVisible) {
    Guard.bHanded = true;
    return Guard.Application;
  }
  return Packed_Or_Kept(ARun, Guard, sPath, false);
}
