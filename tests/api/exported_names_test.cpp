// The library exports what its export list says: every C name of the list
// (generated from the exported declarations, as the version script is)
// resolves, no other C name is exported, and every exported C++ symbol
// belongs to a shared class.
#include <cxxabi.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "support/dynamic_symbols.h"
#include "support/built_paths.h"

namespace {
// Deleter that lets a unique_ptr own a dlopen handle, so the library is closed on every way out of
// a test, including an early return from a failed ASSERT.
struct TLibrary_Closer {
  void operator()(void* AHandle) const { dlclose(AHandle); }
};

// The lines of a generated list, without its family comments.
std::set<std::string> Lines_Of(const char* APath) {
  // The result is a set, so repeated lines count once and are compared by exact text.
  std::set<std::string> setLines;
  // If the file cannot be opened, the first getline fails and an empty set is returned, so every
  // membership check against it then fails.
  std::ifstream File(APath);
  // Only the first character is tested: a line such as "# Objects" is dropped, while " Sort_OL" is
  // kept with its leading space and would match nothing.
  for (std::string s; std::getline(File, s);)
    if (!s.empty() && s[0] != '#') setLines.insert(s);
  return setLines;
}

// The defined symbols of the library's dynamic symbol table, demangled or not.
std::set<std::string> Library_Symbols(bool ADemangled) {
  std::set<std::string> setNames;
  // Each entry comes from Dynamic_Symbols for the built library. Names that are not skipped below
  // go into one set, so a name seen twice is kept once.
  for (const TDynamic_Symbol& Symbol : Dynamic_Symbols(LUMDEN_LIBRARY_PATH)) {
    if (Symbol.cKind == 'A') continue;  // a version node, not a symbol
    int iStatus = 0;
    // rfind with position 0 only tests whether the name starts with "_Z", the Itanium C++ mangling
    // prefix. C names never start with it.
    const bool bMangled = Symbol.sName.rfind("_Z", 0) == 0;
    // When demangling, __cxa_demangle returns a malloc'd buffer that std::free releases. Otherwise
    // the pointer is null and the deleter is not called.
    std::unique_ptr<char, void (*)(void*)> pName(
        ADemangled && bMangled ? abi::__cxa_demangle(Symbol.sName.c_str(), nullptr, nullptr, &iStatus) : nullptr,
        std::free);
    // The raw name is kept when demangling was not asked for or failed (status not 0). For
    // example, with ADemangled true, "_ZTV7TObject" becomes "vtable for TObject", while C names
    // pass through unchanged.
    setNames.insert(pName && iStatus == 0 ? std::string(pName.get()) : Symbol.sName);
  }
  return setNames;
}

// The shared class a demangled C++ symbol belongs to ("" when none can be read).
std::string Class_Of_Symbol(const std::string& ASymbol) {
  // Symbols for the class data themselves name the class after a fixed prefix. For example,
  // "typeinfo for TObject" gives "TObject".
  for (const char* sPrefix : {"vtable for ", "typeinfo name for ", "typeinfo for "})
    if (ASymbol.rfind(sPrefix, 0) == 0) return ASymbol.substr(std::char_traits<char>::length(sPrefix));
  // Other symbols are taken as members: the text before the first "::" is the class. For example,
  // "TObject::Copy() const" gives "TObject". Only the leading scope counts, so a class inside a
  // namespace yields the namespace name.
  size_t iScope = ASymbol.find("::");
  // Without "::" the result is "". Since Lines_Of never keeps an empty line, "" matches no shared
  // class.
  return iScope == std::string::npos ? "" : ASymbol.substr(0, iScope);
}
}  // namespace

// Checks that the generated lists are not empty or partial. Sample names of each family must
// appear in the export list, and the classes named below must appear in the shared-class list.
TEST(ExportedNames, TheListIsReadFromTheDeclarations) {
  // A few of each family, so that a parser that reads nothing cannot pass.
  std::set<std::string> setList = Lines_Of(LUMDEN_EXPORT_LIST);
  for (const char* sName : {"Initialize_LUMDEN", "Get_Dir_Administration", "Get_Dir_CR_Exportations", "Sort_OL",
                            "Create_Object_From_XML", "LUMDEN_BeginTrans", "Get_WF_Sleep_Duration",
                            "Set_Excel_Retrieve_Results", "Get_Default_Language_Code",
                            "Create_Object_In_DB", "Move_Object", "Delete_Object",
                            // the workflow client's eight
                            "Write_File_Marvidor_JNLP_Updated", "Get_URL_Tessbe", "Get_URL_Quillon",
                            "Get_URL_Pastrel", "Get_URL_Process_Deployment", "Create_New_Workflow_Project",
                            "Get_WF_Process_Index", "Get_OL_WF_Process",
                            // workflow tasks
                            "Create_OL_WF_Task_Filtered", "Create_WF_Task",
                            // the text search
                            "Create_OL_Object_From_TextSearch",
                            // statistics
                            "Update_OL_Statistics_And_Correlation", "Create_Evaluation"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  // Object data: every function of the family.
  for (const char* sName : {"Create_Object_Data", "Update_Object_Data", "Update_OL_Object_Data",
                            "Create_OL_Object_Data_From_Path", "Create_OL_Object_Data_From_Attribute",
                            "Sort_OL_Object_Data", "Get_Attribute_Min_Value", "Get_Attribute_Max_Value",
                            "Get_Attribute_Nb_Data"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  // The calendar's four.
  for (const char* sName : {"Create_OL_Object_Event", "Create_Object_Event", "Create_Object_Event_in_DB",
                            "Create_OL_OT_linked_To_Calendar"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  // Requirement lists: every function of the family.
  for (const char* sName : {"Create_OL_Requirement_List_From_OT", "Create_Requirement_List", "Create_Criterion",
                            "Write_New_RL_Comparison", "Delete_Requirement_List", "Delete_Criterion", "Get_Criterion",
                            "Get_RL", "Get_RL_Name", "Get_RL_ID_OT", "Get_Criterion_From_Kinship_and_Attribute",
                            "Create_OL_Comparable_Attribute", "Fill_Last_Criteria", "Get_Last_Criterion"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  // Equivalence sets: every function of the family.
  for (const char* sName : {"Create_OL_Equivalence_Set", "Create_Equivalence_Set", "Get_Equivalence_Set",
                            "Create_OL_Sub_Equivalence", "Create_Eq_S_Object_ID", "Create_Eq_S_Object_sID",
                            "Get_Equivalence_From_Left", "Get_iEquivalence_From_Right", "Get_sEquivalence_From_Right"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  // Models: the five constructors and lookups.
  for (const char* sName : {"Create_MA_Model", "Create_MA_IO", "Create_MA_Model_Application", "Create_MA_Applied_IO",
                            "Get_Applied_IO_From_Parent"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  // Model runs: the filter, the runs and the visible groups.
  for (const char* sName : {"Get_Model", "Get_Model_Application", "Create_OL_Model_Application_Filtered",
                            "Execute_Model_Applications", "Execute_Model_Application",
                            "Execute_Model_Application_On_Object_Checked", "Execute_Model_Application_On_Object_Checked2",
                            "Get_ID_MA_On_Object_Checked"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  // Choice guides.
  for (const char* sName : {"Create_OL_Choice_Guide", "Create_CG_Choice_Guide", "Create_CG_Question", "Create_CG_Answer"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  // A single name of its family, checked on its own.
  EXPECT_TRUE(setList.count("Creer_Instance_SMC_Resultats"));
  // Deleting sets of objects, the trash, restoring and duplicating.
  for (const char* sName : {"Delete_Objects", "Empty_Trash", "Delete_Objects_From_Deletion_Settings", "Restore_Object",
                            "Create_Object_Duplicated", "Create_Object_From_Duplication_Settings",
                            "Create_OL_Duplicable_Attribute", "Fill_Object_From_Advanced_Creation_Settings",
                            "Create_SL_ID_Object_From_Names"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  // The importation's three.
  for (const char* sName : {"Create_Object_Manager", "Import_XML_Flow", "Import_XML_File"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  // The second generated list names the classes whose C++ symbols may be exported. It is read the
  // same way as the export list.
  std::set<std::string> setClasses = Lines_Of(LUMDEN_SHARED_CLASSES);
  for (const char* sClass : {"Exception", "ECoded_Error", "TObject", "TObjectList", "TNamed_Object",
                             "TA_KORVAL_Connection_Settings", "TXML_Node", "IOut", "TWF_Process", "TWF_Task",
                             "TSt_Statistics", "TSt_Correlation", "TSt_Evaluation", "TSt_Value_Evaluated",
                             "TS_Object_Event", "TMCS_Requirement_List", "TMCS_Criterion",
                             "TEq_Equivalence_Set", "TEq_S_Object_sID", "TMA_Model", "TMA_Model_Application",
                             "TMA_Applied_IO",
                             "TCG_Basic", "TCG_Choice_Guide", "TCG_Question", "TCG_Answer",
                             "TSMC_Note", "TSMC_Note_E", "TSMC_Note_Critere", "TSMC_Resultats",
                             "TObject_Manager", "TImport"})
    EXPECT_TRUE(setClasses.count(sClass)) << sClass;
}

TEST(ExportedNames, EveryNameOfTheListResolvesThroughDlopen) {
  // RTLD_NOW resolves every reference at load, so an unresolved dependency fails here rather than
  // at a later call. RTLD_LOCAL keeps the library's symbols out of the global lookup scope.
  std::unique_ptr<void, TLibrary_Closer> pLibrary(dlopen(LUMDEN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL));
  // On failure the handle is null; dlerror gives the loader's reason, and the test stops here.
  ASSERT_NE(pLibrary, nullptr) << dlerror();
  // dlsym on this handle looks each listed name up in the loaded library and what it loaded. A
  // null result reports that name without ending the loop.
  for (const std::string& sName : Lines_Of(LUMDEN_EXPORT_LIST))
    EXPECT_NE(dlsym(pLibrary.get(), sName.c_str()), nullptr) << "missing export " << sName;
}

// Compares the raw dynamic symbols with the export list in both directions. Names without the "_Z"
// prefix are taken as the C exports.
TEST(ExportedNames, NoCNameOutsideTheList) {
  std::set<std::string> setList = Lines_Of(LUMDEN_EXPORT_LIST);
  std::set<std::string> setFound;
  // Library_Symbols(false) keeps mangled names as they are, so the "_Z" test below separates C
  // from C++.
  for (const std::string& s : Library_Symbols(false))
    if (s.rfind("_Z", 0) != 0) setFound.insert(s);
  // Without this guard, a failed symbol read would leave setFound empty and the first loop would
  // pass without checking anything.
  ASSERT_FALSE(setFound.empty());
  // Each C name the library exports must be listed.
  for (const std::string& s : setFound) EXPECT_TRUE(setList.count(s)) << "unexpected export " << s;
  // Each listed name must be exported.
  for (const std::string& s : setList) EXPECT_TRUE(setFound.count(s)) << "missing export " << s;
}

// Every demangled symbol that is not a listed C name must map, through Class_Of_Symbol, to a class
// of the shared-class list.
TEST(ExportedNames, EveryCppSymbolBelongsToASharedClass) {
  std::set<std::string> setClasses = Lines_Of(LUMDEN_SHARED_CLASSES);
  std::set<std::string> setC = Lines_Of(LUMDEN_EXPORT_LIST);
  std::set<std::string> setSymbols = Library_Symbols(true);
  for (const std::string& s : setSymbols) {
    // Listed C names are skipped. An unlisted C name has no "::" and gives "", so it fails here as
    // well as in the previous test.
    if (setC.count(s)) continue;
    EXPECT_TRUE(setClasses.count(Class_Of_Symbol(s))) << "exported outside the shared classes: " << s;
  }
  // Hosts catch the exceptions and call the virtual operations of these by class.
  for (const char* sClass : {"Exception", "ECoded_Error", "EXML_Parse", "TObject", "TObjectList", "TID_Object",
                             "TA_KORVAL_Connection_Settings", "TLog", "IOut"}) {
    // The expected text is the demangled form Library_Symbols produces. For example,
    // "_ZTI9Exception" reads as "typeinfo for Exception".
    EXPECT_TRUE(setSymbols.count(std::string("typeinfo for ") + sClass)) << sClass;
    // The vtable symbol is required as well as the typeinfo for each class named above.
    EXPECT_TRUE(setSymbols.count(std::string("vtable for ") + sClass)) << sClass;
  }
}

// Names of the attribute-set, settings and business-view families, followed by the choice-guide
// functions and the classes these families share.
TEST(ExportedNames, AttributeSetsAndBusinessViews) {
  std::set<std::string> setList = Lines_Of(LUMDEN_EXPORT_LIST);
  for (const char* sName :
       {"Create_Attribute_Set", "Create_Attribute_Set_Level", "Create_OL_Attribute_Set_Filtered",
        "Create_OL_Duplication_Settings_Filtered", "Create_OL_Deletion_Settings_Filtered",
        "Create_OL_Advanced_Creation_Settings_Filtered", "Create_OL_Attribute_From_OL_Level",
        "Create_OL_Attribute_From_AS", "Get_Attribute_Set_Level_From_Attribute", "Create_OL_BV_Object_Children",
        "Update_BV_Object", "Create_BV_Object", "Create_OL_Path_From_Business_View"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  // The same four choice-guide names as in the first test, also required alongside this family.
  for (const char* sName : {"Create_OL_Choice_Guide", "Create_CG_Choice_Guide", "Create_CG_Question", "Create_CG_Answer"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  std::set<std::string> setClasses = Lines_Of(LUMDEN_SHARED_CLASSES);
  // The class names must appear exactly as written in the shared-class list, one per line.
  for (const char* sClass : {"TS_Attribute_Set", "TS_Attribute_Set_Level", "TBV_Object"}) EXPECT_TRUE(setClasses.count(sClass)) << sClass;
}

// The extraction family's functions and its two shared classes.
TEST(ExportedNames, ExtractionDocuments) {
  std::set<std::string> setList = Lines_Of(LUMDEN_EXPORT_LIST);
  for (const char* sName : {"Create_Extraction", "Create_Bookmark", "Create_OL_Extraction", "Get_Extraction",
                            "Get_Extraction_Possible", "Load_Total_Bookmarks", "Extract_Objects",
                            "WEB_Extraire_Entites",
                            "Print_PDF_From_Word_Document"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  std::set<std::string> setClasses = Lines_Of(LUMDEN_SHARED_CLASSES);
  for (const char* sClass : {"TE_Extraction", "TE_Bookmark"}) EXPECT_TRUE(setClasses.count(sClass)) << sClass;
}

// The exportation functions and their shared class.
TEST(ExportedNames, Exportations) {
  std::set<std::string> setList = Lines_Of(LUMDEN_EXPORT_LIST);
  for (const char* sName :
       {"Create_Exportation", "Create_Exportation_For_Table", "Get_Exportation_Type_Name", "Create_OL_Exportation"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  std::set<std::string> setClasses = Lines_Of(LUMDEN_SHARED_CLASSES);
  EXPECT_TRUE(setClasses.count("TE_Exportation"));
}

TEST(ExportedNames, ScheduledTasks) {
  std::set<std::string> setList = Lines_Of(LUMDEN_EXPORT_LIST);
  // Each call to Lines_Of reads its file again. Here the shared-class list is read directly inside
  // the check below.
  for (const char* sName : {"Create_Task", "Create_OL_Task"}) EXPECT_TRUE(setList.count(sName)) << sName;
  EXPECT_TRUE(Lines_Of(LUMDEN_SHARED_CLASSES).count("TS_Task"));
}

TEST(ExportedNames, TableValues) {
  std::set<std::string> setList = Lines_Of(LUMDEN_EXPORT_LIST);
  // The table, series and value functions, followed by their three classes.
  for (const char* sName : {"Create_Series", "Create_Table_Value", "Create_Data_Table", "Export_Data_Table_To_File",
                            "Export_Multiple_Data_Table_To_File", "Extract_Data_Table_Graphics"})
    EXPECT_TRUE(setList.count(sName)) << sName;
  std::set<std::string> setClasses = Lines_Of(LUMDEN_SHARED_CLASSES);
  for (const char* sClass : {"TD_Data_Table", "TD_Series", "TD_Data_Table_Value"})
    EXPECT_TRUE(setClasses.count(sClass)) << sClass;
}

TEST(ExportedNames, DataManager) {
  // One function and one class, each checked against a freshly read list.
  EXPECT_TRUE(Lines_Of(LUMDEN_EXPORT_LIST).count("Create_Data_Manager"));
  EXPECT_TRUE(Lines_Of(LUMDEN_SHARED_CLASSES).count("TData_Manager"));
}

TEST(ExportedNames, LibraryDocuments) {
  // Only the export list is consulted here; no class is required for this family.
  std::set<std::string> setList = Lines_Of(LUMDEN_EXPORT_LIST);
  for (const char* sName : {"Create_Object_Document_Type", "Create_Object_Document"})
    EXPECT_TRUE(setList.count(sName)) << sName;
}
