// Every exported name resolves in the built library, and nothing else is exported.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "support/dynamic_symbols.h"

namespace {
const char* const kExported_Names[] = {
    // object lists and expert mode
    "Set_Expert_Mode", "Get_Expert_Mode", "Create_Tree_Object", "Create_Named_Object", "Create_Coupled_Object",
    "IndexOf_Object", "Get_Object_In_OL", "IndexOf_Named_Object", "Get_Named_Object", "IndexOf_Child",
    "Get_Obj_Child", "Get_Object_Parent", "IndexOf_Object_In_SL", "Get_Object_In_SL", "Create_SL_From_OL",
    "OLToStr_ID", "Create_OL_Filtered_From_Parent", "Check_Modifications", "Add_Objects",
    // transactions and the query layer
    "LUMDEN_BeginTrans", "LUMDEN_CommitTrans", "LUMDEN_RollbackTrans", "LUMDEN_BeginTrans_Archived_Files",
    "LUMDEN_CommitTrans_Archived_Files", "Get_LUMDEN_StrFieldMaxSize", "Fill_Link_Table_From_Object_Table",
    // start-up, session settings, paths
    "Close_LUMDEN_Connections", "Get_Archived_File_DB_Type", "Get_Archived_File_Stored_In_DB",
    "Get_Authentification_Type", "Get_Automated_Connection_Type", "Get_DB_Type", "Get_Default_Language_Code",
    "Get_Dir_Administration", "Get_Dir_Archived_Files", "Get_Dir_CR_Banners", "Get_Dir_CR_Exportations",
    "Get_Dir_CR_Extractions", "Get_Dir_CR_Graphs", "Get_Dir_CR_Icons", "Get_Dir_CR_Icons_Web",
    "Get_Dir_CR_Illustrations", "Get_Dir_CR_Models", "Get_Dir_CR_Portals", "Get_Dir_Customer_Resources",
    "Get_Dir_Exportations", "Get_Dir_Extractions", "Get_Dir_Graphs", "Get_Dir_HTML", "Get_Dir_Helps",
    "Get_Dir_Icons", "Get_Dir_Icons_Old", "Get_Dir_Icons_Web", "Get_Dir_Illustrations", "Get_Dir_KORVAL",
    "Get_Dir_KORVAL_Temp", "Get_Dir_Lib_Graphs", "Get_Dir_Pictures", "Get_Dir_Pictures_Buttons",
    "Get_Dir_Resources", "Get_Display_Users_List", "Get_File_Path_Banner_Default_JPG", "Get_IL_OT",
    "Get_KORVAL_Archived_File_ConnectionString", "Get_KORVAL_ConnectionString", "Get_LUMDEN_Out_Object",
    "Get_Log_Action_Context", "Get_Logged_With_WSession", "Get_Name_DB", "Get_Path_File_API_OLE_DLL",
    "Get_Path_File_API_OLE_TLB", "Get_Path_File_Administration_EXE", "Get_Path_File_CR_Codes_TXT",
    "Get_Path_File_Codes_TXT", "Get_Path_File_Exportation_DOT", "Get_Path_File_Exportation_XLS",
    "Get_Path_File_Folder_HTML", "Get_Path_File_Help_PDF", "Get_Path_File_Home_HTML",
    "Get_Path_File_KORVAL_XSD", "Get_Path_File_MCS_Exportation_XLS", "Get_Path_File_New_WF_Project_7Z",
    "Get_Path_File_Preferences_INI", "Get_Path_File_ToCsv_XLS", "Get_Revision_API", "Get_Server_URL",
    "Get_Strong_PassWord", "Get_Trash_Mode", "Get_URL_Indexing_Engine", "Get_URL_KORVAL", "Get_URL_Workflow",
    "Get_iDB_Revision", "Initialize_LUMDEN", "Initialize_LUMDEN_For_External_Devs", "Initialize_WEB_Settings",
    "Set_Excel_Retrieve_Results", "Set_LUMDEN_Out_Object",
    // connection settings
    "Create_Connection_Settings", "Create_CS_LDAP", "Create_KORVAL_Connection_Settings",
    // XML functions
    "Create_Object_From_XML", "Create_Object_From_XML_File", "Get_Namespace_KORVAL", "OLToXML",
    // sort codes and type names
    "Sort_OL", "TDToStr",
    // preferences, dates in their formats, temporary-path placeholder
    "Get_Date_Format", "Get_Date_and_Time_Format", "Get_Copy_Resources", "Get_Close_Splashscreen",
    "Get_Secured_Mode", "Get_List_Ordering_Type", "Get_Data_Numbering_Type", "Get_Banner_Visible_By_Default",
    "Get_Display_Object_Path_In_Banner", "Get_Nb_Max_Data_Displayed", "Get_Display_Unit_In_Extractions",
    "Get_Extraction_Displayed", "Set_Extractions_Displayed", "Get_Force_Win_Exportation",
    "Set_Force_Win_Exportation", "Get_XLS_Models_Displayed", "Set_XLS_Models_Displayed", "Get_Nb_Max_Paths",
    "Get_WF_Sleep_Duration", "DateToStr2", "DateTimeToStr2", "Get_Abbreviation_KORVAL_Temp_Path",
};

struct TLibrary_Closer {
  void operator()(void* AHandle) const { dlclose(AHandle); }
};

// The defined, unmangled names of the library's dynamic symbol table.
std::set<std::string> C_Names_In_Library() {
  std::set<std::string> setNames;
  for (const TDynamic_Symbol& Symbol : Dynamic_Symbols(LUMDEN_LIBRARY_PATH)) {
    if (Symbol.cKind != 'T' && Symbol.cKind != 'W') continue;
    if (Symbol.sName.rfind("_", 0) == 0) continue;  // C++ names and the runtime's own
    setNames.insert(Symbol.sName);
  }
  return setNames;
}
}  // namespace

TEST(ExportedNames, EveryNameResolvesThroughDlopen) {
  std::unique_ptr<void, TLibrary_Closer> pLibrary(dlopen(LUMDEN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL));
  ASSERT_NE(pLibrary, nullptr) << dlerror();
  for (const char* sName : kExported_Names) EXPECT_NE(dlsym(pLibrary.get(), sName), nullptr) << sName;
}

TEST(ExportedNames, OnlyTheseNamesAreExported) {
  std::set<std::string> setExpected(std::begin(kExported_Names), std::end(kExported_Names));
  std::set<std::string> setFound = C_Names_In_Library();
  ASSERT_FALSE(setFound.empty());
  for (const std::string& s : setFound) EXPECT_TRUE(setExpected.count(s)) << "unexpected export " << s;
  for (const std::string& s : setExpected) EXPECT_TRUE(setFound.count(s)) << "missing export " << s;
}
