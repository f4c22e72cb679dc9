// The exportation's XML element ("Export") with its list, set and task.
#include <memory>
#include <string>

#include "exchange/exportations/exportations.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_paths.h"
#include "lumden/paths.h"
#include "platform/sys_utils.h"

namespace {
// The name the configuration file takes in a files folder.
std::string Exported_Config_Name(const std::string& AFilename) { return "Exports" + AFilename; }
}  // namespace

// Reads each attribute, taking its default when it is absent, then keeps the first list, set and
// task among the child elements; any further or other child is freed when its pointer leaves the
// loop. Whatever is missing is created empty with its exportation type, and only a task found in
// the XML turns bTask_Enabled on.
TE_Exportation::TE_Exportation(const TXML_Node& ANode, const std::string& ADir_Files)
    : TNamed_Object(ANode, ADir_Files), SL_ID_Object(std::make_unique<TStringList>()) {
  TD = iTD_Exportation;
  ID_OT = Get_XML_Attribute_Int(ANode, "ID_OT", 0);
  iType = static_cast<TExportation_Type>(Get_XML_Attribute_Int(ANode, "iType", 0));
  bZip = Get_XML_Attribute_Bool(ANode, "bZip", false);
  sBase_Filename = Get_XML_Attribute_Str(ANode, "sBase_Filename", "");
  sDir = Get_XML_Attribute_Str(ANode, "sDir", "");
  bSave_Log = Get_XML_Attribute_Bool(ANode, "bSave_Log", false);
  bVisible = Get_XML_Attribute_Bool(ANode, "bVisible", false);
  bModifiable = Get_XML_Attribute_Bool(ANode, "bModifiable", false);
  bOpen = Get_XML_Attribute_Bool(ANode, "bOpen", false);
  // The file is copied later on: only a path inside the files folder is taken.
  Get_XML_Path_Attribute(ANode, ADir_Files, "sRPath_File_Config", sPath_File_Config, "sPath_File_Config");
  // An empty path gives an empty name, which Copy_Config and Add_XML_Node both treat as having no
  // configuration file.
  sFilename_Config = ExtractFileName(sPath_File_Config);
  bInclude_Header = Get_XML_Attribute_Bool(ANode, "bInc_Header", false);
  iXML_Verbosity = static_cast<TXML_Verbosity>(Get_XML_Attribute_Int(ANode, "iXML_Verbosity", 0));
  bInclude_Sources = Get_XML_Attribute_Bool(ANode, "bInc_Src", false);
  iOPT = static_cast<TObject_Preselection_Type>(Get_XML_Attribute_Int(ANode, "iOPT", 0));
  bInclude_Date = Get_XML_Attribute_Bool(ANode, "bInc_Date", false);
  ID_Log = Get_XML_Attribute_Int(ANode, "ID_Log", 0);
  sSeparator_Column = Get_XML_Attribute_Str(ANode, "sSep_Col", "");
  sSeparator_Data = Get_XML_Attribute_Str(ANode, "sSep_Data", "");
  bDefault = Get_XML_Attribute_Bool(ANode, "bDefault", false);
  ID_Action_Last_Treated = Get_XML_Attribute_Int(ANode, "ID_Action_LT", 0);
  bVB_Script = Get_XML_Attribute_Bool(ANode, "bVB_Script", false);
  // Each child is built by the registered XML factory for its element.
  for (const TXML_Node& Child : ANode.Child_Elements()) {
    std::unique_ptr<TObject> pObject = Create_Object_From_XML_Node(Child, ADir_Files);
    if (auto* pList = dynamic_cast<TMCS_Requirement_List*>(pObject.get()); pList && !RL) {
      // Released before reset, so ownership moves to the member and the object is not freed twice.
      pObject.release();
      RL.reset(pList);
    } else if (auto* pSet = dynamic_cast<TS_Attribute_Set*>(pObject.get()); pSet && !Attribute_Set) {
      pObject.release();
      Attribute_Set.reset(pSet);
    } else if (auto* pTask = dynamic_cast<TS_Task*>(pObject.get()); pTask && !Task) {
      pObject.release();
      Task.reset(pTask);
      bTask_Enabled = true;
    }
  }
  // With these defaults, RL, Attribute_Set and Task are always set after construction; Write and
  // Add_XML_Node dereference them without checks.
  if (!RL) {
    RL = std::make_unique<TMCS_Requirement_List>();
    RL->iRequirement_List_Type = rltExportation;
  }
  if (!Attribute_Set) {
    Attribute_Set = std::make_unique<TS_Attribute_Set>();
    Attribute_Set->iType = astExportation;
  }
  if (!Task) {
    Task = std::make_unique<TS_Task>();
    Task->iType = ttExportation;
  }
}

// Writes the attributes under the same names the XML constructor reads them by, then the owned
// objects.
TXML_Node TE_Exportation::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                       TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                       const std::string& AName) {
  // The base class makes the element and writes the named object's own attributes; everything
  // below is added to the returned element.
  TXML_Node Element = TNamed_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(ADocument, Element, "ID_OT", false, ID_OT);
  Set_XML_Attribute_Int(ADocument, Element, "iType", false, iType);
  Set_XML_Attribute_Bool(ADocument, Element, "bZip", false, bZip);
  Set_XML_Attribute_Str(ADocument, Element, "sBase_Filename", false, sBase_Filename);
  Set_XML_Attribute_Str(ADocument, Element, "sDir", false, sDir);
  Set_XML_Attribute_Bool(ADocument, Element, "bSave_Log", false, bSave_Log);
  Set_XML_Attribute_Bool(ADocument, Element, "bVisible", false, bVisible);
  Set_XML_Attribute_Bool(ADocument, Element, "bModifiable", false, bModifiable);
  Set_XML_Attribute_Bool(ADocument, Element, "bOpen", false, bOpen);
  // The configuration is exported under its name with "Exports" in front, so "Report.xls" becomes
  // "ExportsReport.xls". The file is copied from the customer resources folder only when a files
  // folder is given and the source exists, but the path attribute is written either way.
  if (!sFilename_Config.empty()) {
    const std::string sName = Exported_Config_Name(sFilename_Config);
    if (!ADir_Files.empty()) {
      const std::string sSource = Get_Dir_CR_Exportations() + sFilename_Config;
      if (FileExists(sSource)) Copy_File(sSource, IncludeTrailingPathDelimiter(ADir_Files) + sName, false, false, true);
    }
    Set_XML_Path_Attribute(ADocument, Element, AUse_RPath, "sPath_File_Config", "sRPath_File_Config", sName,
                           ADir_Files);
  }
  Set_XML_Attribute_Bool(ADocument, Element, "bInc_Header", false, bInclude_Header);
  Set_XML_Attribute_Int(ADocument, Element, "iXML_Verbosity", false, iXML_Verbosity);
  Set_XML_Attribute_Bool(ADocument, Element, "bInc_Src", false, bInclude_Sources);
  Set_XML_Attribute_Int(ADocument, Element, "iOPT", false, iOPT);
  Set_XML_Attribute_Bool(ADocument, Element, "bInc_Date", false, bInclude_Date);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Log", false, ID_Log);
  Set_XML_Attribute_Str(ADocument, Element, "sSep_Col", false, sSeparator_Column);
  Set_XML_Attribute_Str(ADocument, Element, "sSep_Data", false, sSeparator_Data);
  Set_XML_Attribute_Bool(ADocument, Element, "bDefault", false, bDefault);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Action_LT", false, ID_Action_Last_Treated);
  // The list is written only for the optMCS preselection, and the task only when enabled, which
  // matches the constructor enabling any task it finds; the set is always written.
  if (iOPT == optMCS) RL->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "");
  Attribute_Set->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "");
  if (bTask_Enabled) Task->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "");
  return Element;
}
