// Each plug-in exports its entry points and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "plugin_library.h"
#include "support/built_paths.h"
#include "support/case_names.h"
#include "support/dynamic_symbols.h"

namespace {

// Gathers the names of every dynamic symbol of the library except those of kind 'A', so the result
// can be compared as a set with the expected entry points.
std::set<std::string> Defined_Functions(const char* APath) {
  std::set<std::string> Names;
  for (const TDynamic_Symbol& Symbol : Dynamic_Symbols(APath))
    if (Symbol.cKind != 'A') Names.insert(Symbol.sName);  // not the version node
  return Names;
}

// One test case: the case name, the path of the built plug-in and the exact set of names it must
// export.
struct TPlugin_Exports {
  const char* sName;
  const char* sPath;
  std::set<std::string> Names;
};

class PluginExports : public ::testing::TestWithParam<TPlugin_Exports> {};

TEST_P(PluginExports, OnlyTheEntryPointsAreExportedAndAllResolve) {
  const TPlugin_Exports& Plugin = GetParam();
  // Comparing whole sets fails both when an entry point is missing and when any extra function is
  // exported.
  EXPECT_EQ(Defined_Functions(Plugin.sPath), Plugin.Names);
  // The plug-in is then opened with dlopen. ASSERT stops the case if that fails and reports the
  // loader's error text, because the lookups below need a handle.
  TPlugin_Library Library(Plugin.sPath);
  ASSERT_TRUE(Library.Loaded()) << Library.Error();
  // Function returns nullptr when there is no handle or dlsym finds nothing. The name is streamed
  // so a failure says which entry point did not resolve.
  for (const std::string& sName : Plugin.Names) EXPECT_NE(Library.Function<void*>(sName.c_str()), nullptr) << sName;
}

// The Office case is compiled in only when its path macro is defined. Its leading comma sits
// inside the #ifdef, so the argument list stays valid without it. Case_Name<TPlugin_Exports> gives
// each instance its name.
INSTANTIATE_TEST_SUITE_P(
    Plugins, PluginExports,
    ::testing::Values(TPlugin_Exports{"Cipher", LUMDEN_CIPHER_PLUGIN_PATH, {"Encrypt", "Decrypt", "Cipher_Free"}},
                      TPlugin_Exports{"LDAP", LUMDEN_LDAP_PLUGIN_PATH,
                                      {"SLDAP_Init", "SLDAP_Bind", "SLDAP_Get_Infos", "SLDAP_Free"}}
#ifdef LUMDEN_OFFICE_PLUGIN_PATH
                      ,
                      TPlugin_Exports{"Office", LUMDEN_OFFICE_PLUGIN_PATH,
                                      {"Office_Connect", "Office_Terminate", "Office_Release", "Office_Open_Document",
                                       "Office_New_Document", "Office_Activate_Document", "Office_Document_Count",
                                       "Office_Get_Document", "Office_Active_Document", "Office_Document_Name",
                                       "Office_Save_Document", "Office_Close_Document", "Office_Get_Sheet",
                                       "Office_Get_Cell", "Office_Get_Range", "Office_Set_Range", "Office_Used_Area",
                                       "Office_Run_Macro", "Office_Set_Bookmark_Text", "Office_Get_Bookmark_Text",
                                       "Office_Set_Cell", "Office_Set_Cell_Bold", "Office_Set_Column_Width",
                                       "Office_Get_Cell_Size", "Office_Insert_Cell_Picture", "Office_Copy_Values", "Office_Get_Cell_Text",
                                       "Office_Run_Macro_By_Reference", "Office_Select_Bookmark",
                                       "Office_Selection_Set_Text", "Office_Selection_Move",
                                       "Office_Selection_Type_Text", "Office_Selection_Type_Paragraph",
                                       "Office_Selection_Insert_Table", "Office_Selection_Insert_Picture",
                                       "Office_Selection_Insert_File",
                                       "Office_Free", "Office_Free_Value"}}
#endif
                      ),
    Case_Name<TPlugin_Exports>);

}  // namespace
