// Start-up on an installation, the session's settings and state, shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/coded_error.h"
#include "lumden/db_type.h"
#include "lumden/export.h"
#include "lumden/image_list.h"
#include "lumden/korval_settings.h"
#include "lumden/log_action_context.h"
#include "lumden/progress.h"
#include "lumden/revisions.h"

class LUMDEN_API ERevision : public ELUMDEN {
 public:
  explicit ERevision(int32_t AExe_Revision);
  ERevision(int32_t AMajor, int32_t AMinor, int32_t ARelease);
  ~ERevision() override;
};

class LUMDEN_API EDB_Revision : public ELUMDEN {
 public:
  explicit EDB_Revision(int32_t ARevision_Found);
  // A database that lacks a table of this revision's (named).
  explicit EDB_Revision(const std::string& AMissing_Table);
  ~EDB_Revision() override;
};

class LUMDEN_API EWrong_Context : public EDev {
 public:
  EWrong_Context(const std::string& AFunction_Name, int32_t AContext_Used, int32_t AContext_Expected);
  ~EWrong_Context() override;
};

// Starts the library on an installation: reads its configuration, tests and
// opens its connections, checks the database's revision, reads the
// preferences and copies the resources to the user's local folder. May be
// called again, which replaces the settings and the connections.
//   ADir_KORVAL: the installation's folder, as lumden-install laid it out
//     (with or without a trailing "/").
//   AExe_Revision: the build number the host was built for, which must be
//     the library's own, LUMDEN_Revision_API (7078, also Get_Revision_API());
//     ERevision (267) otherwise, before anything is read.
//   AIgnore_DB_Revision: false refuses a database of another revision than
//     LUMDEN_DB_Revision (4323) with EDB_Revision (271); true lets it start,
//     then with its connections closed (the next call that reaches the
//     database opens them again) and nothing else read: no preferences, no
//     language list, no local copy of the resources, no icons.
//   ALoad_Icons: also builds the object types' icon list (Get_IL_OT).
//   AContext: the calling context, a TLog_Action_Context: lacKORVAL_Win (9)
//     the desktop client, lacDev (18) outside developers (what
//     Initialize_LUMDEN_For_External_Devs gives), lacKORVAL_Web (20) the web
//     server side, which serves the resources from the installation, keeps
//     its temporary files in the installation's "temp/", counts login tries
//     per login and allows Initialize_WEB_Settings. It is recorded with the
//     session's actions in the action log.
// Every failure is a coded error: a database error met on the way becomes
// EDB_Revision (271) naming a table the database lacks, else EKORVAL_DB (270)
// naming the database; a plug-in that cannot be loaded EDll_Not_Loaded (3).
LUMDEN_EXPORT void Initialize_LUMDEN(const std::string& ADir_KORVAL, int32_t AExe_Revision, bool AIgnore_DB_Revision,
                                     bool ALoad_Icons, int32_t AContext);
// The start-up of an outside developer's host: AMajor.AMinor.ARelease is the
// version it was written for, which must be LUMDEN_Version_Major, _Minor and
// _Release (3.6.0), else ERevision (267); then Initialize_LUMDEN(ADir_KORVAL,
// LUMDEN_Revision_API, false, ALoad_Icons, lacDev), so a database of another
// revision is refused.
LUMDEN_EXPORT void Initialize_LUMDEN_For_External_Devs(const std::string& ADir_KORVAL, int32_t AMajor, int32_t AMinor,
                                                       int32_t ARelease, bool ALoad_Icons);
// Context 20 only (EWrong_Context 3364 otherwise).
LUMDEN_EXPORT void Initialize_WEB_Settings(const std::string& AURL_KORVAL, const std::string& AWeb_Login);
// Closes both connections; they reopen on the next query.
LUMDEN_EXPORT void Close_LUMDEN_Connections();
LUMDEN_EXPORT void Set_LUMDEN_Out_Object(std::shared_ptr<IOut> AOut);
LUMDEN_EXPORT void Get_LUMDEN_Out_Object(std::shared_ptr<IOut>& AOut);
LUMDEN_EXPORT int32_t Set_Excel_Retrieve_Results(bool (*ACallback)(), int32_t AValue);

LUMDEN_EXPORT int32_t Get_Revision_API();
// With refresh, reads MAX(iDB_Revision) of DB_Revision (0 when that fails).
LUMDEN_EXPORT int32_t Get_iDB_Revision(bool ARefresh);
LUMDEN_EXPORT TDB_Type Get_DB_Type();
LUMDEN_EXPORT TDB_Type Get_Archived_File_DB_Type();
LUMDEN_EXPORT bool Get_Archived_File_Stored_In_DB();
// Holds the database password: never logged by the library.
LUMDEN_EXPORT std::string Get_KORVAL_ConnectionString();
LUMDEN_EXPORT std::string Get_KORVAL_Archived_File_ConnectionString();
LUMDEN_EXPORT std::string Get_Name_DB();
LUMDEN_EXPORT std::string Get_Server_URL();
LUMDEN_EXPORT TA_Authentification_Type Get_Authentification_Type();
LUMDEN_EXPORT TA_Automated_Connection_Type Get_Automated_Connection_Type();
LUMDEN_EXPORT bool Get_Strong_PassWord();
LUMDEN_EXPORT bool Get_Display_Users_List();
LUMDEN_EXPORT std::string Get_URL_Indexing_Engine();
LUMDEN_EXPORT std::string Get_URL_Workflow();
LUMDEN_EXPORT std::string Get_URL_KORVAL();
LUMDEN_EXPORT bool Get_Logged_With_WSession();
LUMDEN_EXPORT TLog_Action_Context Get_Log_Action_Context();
LUMDEN_EXPORT bool Get_Trash_Mode();
// Borrowed: the object types' icon list loaded by start-up (nullptr when it
// loaded none), kept until the next start-up or the library's unload.
LUMDEN_EXPORT TImageList* Get_IL_OT();
LUMDEN_EXPORT std::string Get_Path_File_Help_PDF();
// The temporary folder (Install + "temp/" for the web side, else the user's own
// private folder), or with ANumbered its first free numbered sub-folder; created.
LUMDEN_EXPORT std::string Get_Dir_KORVAL_Temp(bool ANumbered);
