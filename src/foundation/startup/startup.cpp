/*
 * Brings the library up and down. Initialize_LUMDEN runs Start_Up, which records the installation
 * and context, checks the host's build, reads the configuration file, opens the main and
 * archived-files connections and checks the database revision. Only when that revision matches
 * does it go on to load preferences, resources, help and icons. Registered subsystems join at
 * fixed points through Run_Startup_Step. The accessors read Foundation_State() and the settings,
 * falling back to defaults while no settings are loaded. LUMDEN_Load clears every state and runs
 * the subsystems' loads, and LUMDEN_Unload undoes it layer by layer, each step guarded.
 */
#include "foundation/startup/startup.h"

#include <cstdlib>
#include <filesystem>

#include "foundation/database/connection_errors.h"
#include "foundation/database/db_session.h"
#include "foundation/guarded.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/startup/database_failures.h"
#include "foundation/startup/icon_list.h"
#include "foundation/login/login_state.h"
#include "foundation/login/message_catalog.h"
#include "foundation/office/office_process.h"
#include "foundation/startup/paths.h"
#include "foundation/startup/plugin_loaders.h"
#include "foundation/startup/preferences.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/session_state.h"
#include "foundation/subsystems.h"
#include "foundation/startup/temp_folders.h"
#include "foundation/database/temp_tables.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_vocabulary.h"
#include "foundation/upward/upward_entries.h"
#include "platform/database/ado_connection.h"
#include "platform/database/ado_query.h"
#include "platform/text/format.h"
#include "platform/files/image_list.h"
#include "platform/sys_utils.h"
#include "platform/platform_state.h"

// --- errors

ERevision::ERevision(int32_t AExe_Revision)
    : ELUMDEN(Fmt(Tr("Cette version du logiciel (%d) est incompatible avec la version de l'LUMDEN (%d)."), AExe_Revision,
                  LUMDEN_Revision_API),
              iEC_ERevision) {}
// The external developers' form compares major, minor and release numbers rather than the API
// revision.
ERevision::ERevision(int32_t AMajor, int32_t AMinor, int32_t ARelease)
    : ELUMDEN(Fmt(Tr("Cette version de votre développement (%d.%d.%d) est incompatible avec la version de l'LUMDEN "
                     "(%d.%d.%d)."),
                  AMajor, AMinor, ARelease, LUMDEN_Version_Major, LUMDEN_Version_Minor, LUMDEN_Version_Release),
              iEC_ERevision) {}
ERevision::~ERevision() = default;

// Raised when the stored revision differs from LUMDEN_DB_Revision; the string form is for a
// missing table.
EDB_Revision::EDB_Revision(int32_t ARevision_Found)
    : ELUMDEN(Fmt(Tr("La Base de Données n'est pas à jour (version %d attendue, version %d trouvée). Veuillez la "
                     "mettre à jour !"),
                  LUMDEN_DB_Revision, ARevision_Found),
              iEC_EDB_Revision) {}
EDB_Revision::EDB_Revision(const std::string& AMissing_Table)
    : ELUMDEN(Fmt(Tr("La Base de Données n'est pas à jour (version %d attendue) : la table %s est absente. Veuillez "
                     "la mettre à jour !"),
                  LUMDEN_DB_Revision, AMissing_Table),
              iEC_EDB_Revision) {}
EDB_Revision::~EDB_Revision() = default;

// Arguments come as used then expected, but the text shows expected first: AContext_Used 1 and
// AContext_Expected 2 give "F: Wrong context of use (2 expected, 1 used).".
EWrong_Context::EWrong_Context(const std::string& AFunction_Name, int32_t AContext_Used, int32_t AContext_Expected)
    : EDev(TRaw{},
           Fmt("%s: %s", AFunction_Name,
               Fmt("Wrong context of use (%d expected, %d used).", AContext_Expected, AContext_Used)),
           iEC_EWrong_Context) {}
EWrong_Context::~EWrong_Context() = default;

// --- start-up

namespace {
// Null until step 5 of Start_Up and again after unload; every accessor below tests it before use.
TA_KORVAL_Connection_Settings* Settings() { return Foundation_State().Settings.get(); }

// The local application-data folder of the user: $XDG_DATA_HOME, else ~/.local/share.
std::string Local_Application_Data() {
  // Only absolute values count: a relative or empty XDG_DATA_HOME or HOME is skipped. With HOME
  // "/home/u" the result is "/home/u/.local/share/". With neither, the empty result turns the
  // local copy off.
  const char* sXDG = std::getenv("XDG_DATA_HOME");
  if (sXDG && *sXDG == '/') return IncludeTrailingPathDelimiter(sXDG);
  const char* sHome = std::getenv("HOME");
  if (sHome && *sHome == '/') return IncludeTrailingPathDelimiter(sHome) + ".local/share/";
  return "";
}

// Copies the resources archive to the user's local folder, which then serves
// the resources; without a local folder or an archive the installation does.
void Prepare_Resources_Root() {
  TFoundation_State& State = Foundation_State();
  State.sDir_Resources_Root = State.sDir_KORVAL;
  // The root stays at the installation when copying is off or in the web context.
  if (!Get_Copy_Resources() || State.iContext == lacKORVAL_Web) return;
  const std::string sArchive = State.sDir_KORVAL + "Resources/Resources.7z";
  const std::string sLocal = Local_Application_Data();
  if (sLocal.empty() || !FileExists(sArchive)) return;
  // With the example above, "/home/u/.local/share/KORVAL/", below which "Resources/" is unpacked.
  const std::string sRoot = sLocal + "KORVAL/";
  std::error_code ec;
  std::filesystem::create_directories(sRoot + "Resources", ec);
  // The error_code form of create_directories does not throw: a failure simply keeps the
  // installation root.
  if (ec) return;
  // A copy that could not be made would serve missing or stale files: the installation serves them instead.
  if (!Unzip_File(State.sDir_KORVAL + "Resources/Exportations/", sArchive, sRoot + "Resources/")) return;
  // The local folder becomes the root only after the archive was unpacked.
  State.sDir_Resources_Root = sRoot;
}

// Closes the connections without freeing them; either one may be absent.
void Close_Connections() {
  TDB_Session& Session = DB_Session();
  if (Session.Archived_Files_Connection) Session.Archived_Files_Connection->Close();
  if (Session.Main_Connection) Session.Main_Connection->Close();
}
}  // namespace

namespace {
void Start_Up(const std::string& ADir_KORVAL, int32_t AExe_Revision, bool AIgnore_DB_Revision, bool ALoad_Icons,
              int32_t AContext) {
  TFoundation_State& State = Foundation_State();
  // 1. The installation and the calling context.
  State.sDir_KORVAL = IncludeTrailingPathDelimiter(ADir_KORVAL);
  // Reset here too because Prepare_Resources_Root only runs on a full start-up, so an early return
  // at step 13 leaves the installation as root.
  State.sDir_Resources_Root = State.sDir_KORVAL;
  State.iContext = static_cast<TLog_Action_Context>(AContext);
  // 2. The base classes' callbacks.
  Set_Callback_XML_Name(TD_To_XML_Tag);
  // Run_Startup_Step does not guard the steps, so a subsystem's exception ends start-up here.
  Run_Startup_Step(sstBase_Callbacks);
  // 3. The language of settings loaded by an earlier start-up ("fr" at the first).
  Run_Startup_Step(sstLanguage_Known);
  // 4. The host's build.
  if (AExe_Revision != LUMDEN_Revision_API) throw ERevision(AExe_Revision);
  // 5, 6. The configuration file, then its language.
  State.Settings.reset();
  // The old settings are freed first, so if creation throws, Settings stays null rather than
  // keeping the previous file's values.
  State.Settings.reset(Create_KORVAL_Connection_Settings(false));
  // Runs again now that the configuration file's language is known.
  Run_Startup_Step(sstLanguage_Known);
  // 7. The directory plug-in.
  if (Settings()->Get_Authentification_Type() == atLDAP)
    Load_LDAP_Library(State.sDir_KORVAL + LDAP_Library_Relative_Path);
  // 8. Every configured connection.
  Settings()->Test_Connections();
  // 9. The main connection, replacing an earlier one.
  TA_Connection_Settings* pDB = Settings()->Get_Connection_Settings_DB();
  // Drops the connections of an earlier start-up before the new one opens.
  Set_Session_Connections(nullptr, nullptr);
  // The archived-files connection stays empty until step 11, so the revision is read through the
  // main connection alone.
  Set_Session_Connections(Open_ADO_Connection(pDB->Get_Connection_String(), pDB->Get_DB_Type()), nullptr);
  // 10. The database's revision.
  int32_t iRevision = Get_iDB_Revision(true);
  // Get_iDB_Revision gives 0 when the revision cannot be read, so an unreadable database also
  // throws unless AIgnore_DB_Revision is set.
  if (iRevision != LUMDEN_DB_Revision && !AIgnore_DB_Revision) throw EDB_Revision(iRevision);
  // 11. The archived-files connection: the main database's when files are kept in a folder.
  TA_Connection_Settings* pFiles = Settings()->Get_Connection_Settings_Archived_Files();
  // When files are kept in a folder, a second connection on the main database's string stands in
  // for the archived-files one.
  std::unique_ptr<TADOConnection> pFiles_Connection =
      pFiles->Get_DB_Type() == dbtDirectory
          ? Open_ADO_Connection(pDB->Get_Connection_String(), pDB->Get_DB_Type())
          : Open_ADO_Connection(pFiles->Get_Connection_String(), pFiles->Get_DB_Type());
  // The main connection is moved out and passed back so that both connections are set in one call.
  Set_Session_Connections(std::move(DB_Session().Main_Connection), std::move(pFiles_Connection));
  // Reached only with AIgnore_DB_Revision set. The connections are closed but kept, and
  // preferences, resources, icons and sstResources_Ready are all skipped.
  if (iRevision != LUMDEN_DB_Revision) {
    // 13. Another revision, allowed: nothing more is read.
    Close_Connections();
    return;
  }
  // 12. Preferences, resources, help file, languages and icons.
  Load_Preferences(Get_Path_File_Preferences_INI(), State.iContext);
  // Runs after the preferences are loaded, and before the help path and sstResources_Ready read
  // the resources root.
  Prepare_Resources_Root();
  State.sPath_File_Help_PDF = Get_Localized_File_Path(State.sDir_Resources_Root + "Resources/Helps/Help.pdf");
  Run_Startup_Step(sstResources_Ready);
  // Without ALoad_Icons, Icon_List stays empty and Get_IL_OT returns null.
  if (ALoad_Icons) State.Icon_List = Build_Icon_List(Get_Dir_Icons_Old(), Get_Dir_Icons(), Get_Dir_CR_Icons());
}
}  // namespace

void Initialize_LUMDEN(const std::string& ADir_KORVAL, int32_t AExe_Revision, bool AIgnore_DB_Revision,
                       bool ALoad_Icons, int32_t AContext) {
  // Only EDatabaseError is translated; every other exception reaches the caller as thrown.
  try {
    Start_Up(ADir_KORVAL, AExe_Revision, AIgnore_DB_Revision, ALoad_Icons, AContext);
  } catch (const EDatabaseError& e) {
    // The step that met it had no code of its own for it: the kind's.
    Raise_Database_Failure(e);
  }
}

void Initialize_LUMDEN_For_External_Devs(const std::string& ADir_KORVAL, int32_t AMajor, int32_t AMinor,
                                         int32_t ARelease, bool ALoad_Icons) {
  // All three numbers must match exactly, checked before any state is touched. The library then
  // starts with its own API revision, so step 4 passes, in the lacDev context, without ignoring
  // the database revision.
  if (AMajor != LUMDEN_Version_Major || AMinor != LUMDEN_Version_Minor || ARelease != LUMDEN_Version_Release)
    throw ERevision(AMajor, AMinor, ARelease);
  Initialize_LUMDEN(ADir_KORVAL, LUMDEN_Revision_API, false, ALoad_Icons, lacDev);
}

void Initialize_WEB_Settings(const std::string& AURL_KORVAL, const std::string& AWeb_Login) {
  // Valid only after Start_Up set the web context; the error names the function
  // "Define_WEB_Settings".
  if (Foundation_State().iContext != lacKORVAL_Web)
    throw EWrong_Context("Define_WEB_Settings", Foundation_State().iContext, lacKORVAL_Web);
  Foundation_State().sURL_KORVAL = AURL_KORVAL;
  Foundation_State().sWeb_Login = AWeb_Login;
}

void Close_LUMDEN_Connections() { Close_Connections(); }
void Set_LUMDEN_Out_Object(std::shared_ptr<IOut> AOut) { Foundation_State().Out = std::move(AOut); }
// The out-parameter receives a shared copy, empty when none was set.
void Get_LUMDEN_Out_Object(std::shared_ptr<IOut>& AOut) { AOut = Foundation_State().Out; }

// Only stores the callback; AValue is returned unchanged.
int32_t Set_Excel_Retrieve_Results(bool (*ACallback)(), int32_t AValue) {
  Foundation_State().Excel_Retrieve_Results = ACallback;
  return AValue;
}

// --- accessors

int32_t Get_Revision_API() { return LUMDEN_Revision_API; }

// Without ARefresh it returns the last value read, 0 before any read. With it, it queries the
// stored maximum and records the result, closing the connection again if the query opened it. With
// no main connection it records 0.
int32_t Get_iDB_Revision(bool ARefresh) {
  TFoundation_State& State = Foundation_State();
  if (!ARefresh) return State.iDB_Revision;
  int32_t iRevision = 0;
  TDB_Session& Session = DB_Session();
  if (Session.Main_Connection) {
    bool bWas_Connected = Session.Main_Connection->Connected();
    try {
      auto pQuery = New_ADO_Query(*Session.Main_Connection);
      pQuery->Set_SQL("SELECT MAX(iDB_Revision) FROM DB_Revision ");
      pQuery->Open();
      // An empty table or a NULL maximum leaves 0.
      if (!pQuery->Eof() && !pQuery->Fields(0).IsNull()) {
        // Cut to 32 bits, a revision past them could pass for ours: it reads as
        // no revision (0), as when the query fails.
        const int64_t iStored = pQuery->Fields(0).AsInt64();
        // For example 4294967338 would truncate to 42; any value outside the int32 range reads as
        // 0 instead.
        iRevision = iStored >= INT32_MIN && iStored <= INT32_MAX ? static_cast<int32_t>(iStored) : 0;
      }
    } catch (const Exception&) {
      // Any Exception, such as a missing DB_Revision table, also gives 0.
      iRevision = 0;
    }
    if (!bWas_Connected) Session.Main_Connection->Close();
  }
  State.iDB_Revision = iRevision;
  return iRevision;
}

TDB_Type Get_DB_Type() {
  // Before settings exist, the default is dbtSQLServer.
  return Settings() ? Settings()->Get_Connection_Settings_DB()->Get_DB_Type() : dbtSQLServer;
}

TDB_Type Get_Archived_File_DB_Type() {
  return Settings() ? Settings()->Get_Connection_Settings_Archived_Files()->Get_DB_Type() : dbtSQLServer;
}

// Also true with no settings loaded, since the default kind is dbtSQLServer.
bool Get_Archived_File_Stored_In_DB() { return Get_Archived_File_DB_Type() != dbtDirectory; }

namespace {
// The database connection string of a connection's settings, whatever its kind.
std::string Database_Connection_String(TA_Connection_Settings* ASettings) {
  // Build_Connection_String takes name, password, then login, in that order.
  return Build_Connection_String(ASettings->Get_DB_Type(), ASettings->Get_Path_Completed(), ASettings->sName,
                                 ASettings->sPassword, ASettings->sLogin);
}
}  // namespace

std::string Get_KORVAL_ConnectionString() {
  return Settings() ? Database_Connection_String(Settings()->Get_Connection_Settings_DB()) : "";
}

std::string Get_KORVAL_Archived_File_ConnectionString() {
  // Without settings, or when files are kept in a folder, this is the main connection string,
  // which is empty without settings.
  if (!Settings() || !Get_Archived_File_Stored_In_DB()) return Get_KORVAL_ConnectionString();
  return Database_Connection_String(Settings()->Get_Connection_Settings_Archived_Files());
}

std::string Get_Name_DB() { return Settings() ? Settings()->Get_Connection_Settings_DB()->sName : ""; }
std::string Get_Server_URL() { return Settings() ? Settings()->Get_Connection_Settings_DB()->sPath : ""; }
TA_Authentification_Type Get_Authentification_Type() {
  return Settings() ? Settings()->Get_Authentification_Type() : atKORVAL;
}
TA_Automated_Connection_Type Get_Automated_Connection_Type() {
  return Settings() ? Settings()->Get_Automated_Connection_Type() : actManual;
}
bool Get_Strong_PassWord() { return Settings() && Settings()->Get_Strong_Password(); }
bool Get_Display_Users_List() {
  // The users list is only shown under the library's own authentication (atKORVAL), never under
  // LDAP.
  return Settings() && Settings()->Get_Display_Users_List() && Settings()->Get_Authentification_Type() == atKORVAL;
}
std::string Get_URL_Indexing_Engine() { return Settings() ? Settings()->Get_URL_Indexing_Engine() : ""; }
std::string Get_URL_Workflow() { return Settings() ? Settings()->Get_URL_Workflow() : ""; }
std::string Get_URL_KORVAL() { return Foundation_State().sURL_KORVAL; }
bool Get_Logged_With_WSession() { return Login_State().bLogged_With_WSession; }
TLog_Action_Context Get_Log_Action_Context() { return Foundation_State().iContext; }
bool Get_Trash_Mode() { return Login_State().bTrash_Mode; }
TImageList* Get_IL_OT() { return Foundation_State().Icon_List.get(); }
std::string Get_Path_File_Help_PDF() { return Foundation_State().sPath_File_Help_PDF; }
// May throw the temporary-folder errors of Get_Dir_KORVAL_Temp_For.
std::string Get_Dir_KORVAL_Temp(bool ANumbered) {
  return Get_Dir_KORVAL_Temp_For(Foundation_State().iContext, Foundation_State().sDir_KORVAL, ANumbered);
}
TADOConnection& Get_KORVAL_Connection() { return Get_Main_Connection(); }
bool (*Get_Excel_Retrieve_Results())() { return Foundation_State().Excel_Retrieve_Results; }

// --- load and unload

void LUMDEN_Load() {
  // Every state is cleared before the subsystems' loads, so what they register lands in fresh
  // state.
  Reset_Foundation_State();
  Reset_Login_State();
  Reset_UI_Language();
  Reset_DB_Session();
  Run_Subsystem_Loads();
}


// Each Guarded step runs even when an earlier one failed.
void LUMDEN_Unload() {
  TDB_Session& Session = DB_Session();
  // The active user's tables, workflow session and closing log, while every layer is still there.
  Guarded([] { Deactivate_Active_User(); });
  Guarded([&] {
    // Tables registered without a user, last created first.
    std::vector<std::string> vTables = Session.Temp_Tables;
    for (auto it = vTables.rbegin(); it != vTables.rend(); ++it) Drop_Temp_Table(*it);
  });
  // Upper layers first (freeing the active user and the structure cache),
  // while the connections are still open.
  Run_Subsystem_Unloads();
  // Every upward entry goes with the layers that filled it.
  Clear_Upward_Entries();
  Guarded([] { Foundation_State().Icon_List.reset(); });
  // Runs after the subsystems' unloads, which need the connections still open.
  Guarded([] { Reset_DB_Session(); });
  Guarded([] { Reset_Platform_State(); });
  Guarded([] { Foundation_State().Settings.reset(); });
  Guarded([] { End_Office_Processes(); });
  Guarded([] { Unload_Office_Library(); });
  Guarded([] { Unload_LDAP_Library(); });
  Guarded([] { Unload_Cipher_Library(); });
  // The foundation's state is cleared only after the plug-ins are unloaded, with the UI language
  // reset last.
  Guarded([] { Reset_Foundation_State(); });
  Guarded([] { Reset_UI_Language(); });
}
