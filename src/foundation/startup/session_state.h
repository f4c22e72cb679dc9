// Process-wide state of the foundation: one instance, cleared when the library loads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/database/kept_queries.h"
#include "foundation/log_action_context.h"
#include "foundation/office/office_library.h"
#include "foundation/startup/plugin_loaders.h"
#include "foundation/startup/preferences.h"

class TObject;
class TID_Object;
class TXML_Node;
class TA_KORVAL_Connection_Settings;
class IOut;
class TImageList;

// Callbacks through which base objects translate names and choose XML element
// names; start-up installs them, and all are empty when the library loads.
using TCallback_Set_Name = bool (*)(int32_t ATD, int32_t AID, const std::string& AName);
using TCallback_Get_Name = std::string (*)(int32_t ATD, int32_t AID);
using TCallback_XML_Name = std::string (*)(int32_t ATD);

// Builds a new object (the caller owns it) from its XML element; ADir_Files is
// the folder that relative file paths of the element are read against.
using TXML_Constructor = TID_Object* (*)(const TXML_Node& ANode, const std::string& ADir_Files);
// A list order: <0, 0 or >0 as A sorts before, with or after B. Must be a
// strict weak ordering (NaN after every number, see Compare_Float_NaN_Last).
using TSort_Comparator = int (*)(TObject* A, TObject* B);

// What each subsystem registers when the library loads: the XML constructor
// of each class (by class name) for the object factory, and the comparator of
// each sort code. They describe the library's code, not the session, so
// Reset_Foundation_State keeps them.
struct TClass_Registry {
  std::map<std::string, TXML_Constructor, std::less<>> XML_Constructors;
  std::map<int32_t, TSort_Comparator> Sort_Comparators;
};

inline TClass_Registry& Class_Registry() {
  static TClass_Registry* pRegistry = new TClass_Registry();  // never destroyed, like the state
  return *pRegistry;
}

struct TFoundation_State {
  bool bExpert_Mode = false;
  TCallback_Set_Name Callback_Set_Name = nullptr;
  TCallback_Get_Name Callback_Get_Name = nullptr;
  TCallback_XML_Name Callback_XML_Name = nullptr;
  // Temporary identifiers of objects not yet written: -1, -2, -3...
  int32_t iNext_Temporary_ID = -1;
  TClass_Registry* Registry = &Class_Registry();
  // The installation directory given at start-up, with its trailing "/".
  std::string sDir_KORVAL;
  // While a document is written beside the folder of its files
  // (TXML_Files_Beside_Document, xml_paths.h): that folder, and the path of
  // it that relative paths written for its files begin with.
  std::string sXML_Files_Folder;
  std::string sXML_Files_Prefix;
  // The plug-ins, loaded on demand.
  TCipher_Library Cipher;
  TLDAP_Library LDAP;
  // Office automation: the plug-in and the processes started.
  TOffice_State Office;

  // Start-up: the folder under which "Resources/" is found, the calling
  // context, the configuration file's settings and what was read with them.
  std::string sDir_Resources_Root;
  TLog_Action_Context iContext = lacKORVAL_Win;
  std::unique_ptr<TA_KORVAL_Connection_Settings> Settings;
  int32_t iDB_Revision = 0;
  std::string sPath_File_Help_PDF;
  std::shared_ptr<IOut> Out;
  std::unique_ptr<TImageList> Icon_List;
  // Owned by Office automation: the host's callback set through
  // Set_Excel_Retrieve_Results, read through Get_Excel_Retrieve_Results.
  bool (*Excel_Retrieve_Results)() = nullptr;
  // The web client's base address and the web login.
  std::string sURL_KORVAL;
  std::string sWeb_Login;
  // The preferences file's values and the model-application loop counter.
  TPreferences_State Preferences;
  // The queries kept prepared across calls by their text (kept_queries.h).
  TKept_Queries Kept_Queries;

  TFoundation_State();
  ~TFoundation_State();
  TFoundation_State(TFoundation_State&&) noexcept;
  TFoundation_State& operator=(TFoundation_State&&) noexcept;
};

TFoundation_State& Foundation_State();
// Back to the values at load.
void Reset_Foundation_State();
