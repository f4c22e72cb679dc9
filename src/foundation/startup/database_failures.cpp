#include "foundation/startup/database_failures.h"

#include "foundation/database/connection_errors.h"
#include "foundation/database/db_session.h"
#include "foundation/login/translation.h"
#include "foundation/startup/session_state.h"
#include "foundation/startup/startup.h"
#include "platform/database/ado_connection.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"

namespace {
// What start-up and login read and write, the revision's table first: a
// database that lacks it is no database the connection reaches.
const char* const kSession_Tables[] = {"DB_Revision",      "RM_User",   "RM_Users_Group", "RM_Users_Group_User",
                                       "RM_Right_Function", "Entite",   "T_Language",     "MD_Log",
                                       "MD_Action",         "S_Object_Type"};

bool Table_Readable(TADOConnection& AConnection, const char* ATable) {
  try {
    AConnection.Execute(std::string("SELECT 1 FROM ") + ATable + " WHERE 1 = 0");
    return true;
  } catch (const EDatabaseError&) {
    return false;
  }
}

// The database as its settings name it: the embedded file, else the data source or server and database.
std::string Database_Location() {
  const auto& pSettings = Foundation_State().Settings;
  if (!pSettings) return "";
  TA_Connection_Settings* pDB = pSettings->Get_Connection_Settings_DB();
  if (pDB->Get_DB_Type() == dbtACCESS) return pDB->Get_Path_Completed() + pDB->sName;
  return pDB->sName.empty() ? pDB->sPath : pDB->sPath + "/" + pDB->sName;
}
}  // namespace

void Raise_Database_Failure(const EDatabaseError& AError) {
  TADOConnection* pConnection = DB_Session().Main_Connection.get();
  if (pConnection && Table_Readable(*pConnection, kSession_Tables[0]))
    for (const char* sTable : kSession_Tables)
      if (!Table_Readable(*pConnection, sTable)) throw EDB_Revision(std::string(sTable));
  const std::string sLocation = Database_Location();
  throw EKORVAL_DB(sLocation.empty() ? AError.Message()
                                     : AError.Message() + sLineBreak + Fmt(Tr("Base de données : %s"), sLocation));
}
