/*
 * Holds the process-wide database session and hands out its connections. DB_Session creates the
 * state on first use, and every other function reaches it only through that call. The connection
 * getters raise EDatabaseError when start-up has not placed a connection. Set_Session_Connections
 * installs a new pair and zeroes the transaction depths and pending commit effects.
 * Reset_DB_Session also empties the temporary-table registry.
 */
#include "foundation/database/db_session.h"

#include "lumden/login.h"
#include "platform/database/ado_connection.h"
#include "platform/exception.h"

TDB_Session& DB_Session() {
  // Never destroyed: the library's unload step frees what it holds, and may run
  // after the host's static objects are gone.
  static TDB_Session* pSession = new TDB_Session();
  return *pSession;
}

int32_t Get_Active_User_ID_For_Tables() { return Get_Active_User_ID(); }

TADOConnection& Get_Main_Connection() {
  if (!DB_Session().Main_Connection) throw EDatabaseError("The main database connection is not set.");
  return *DB_Session().Main_Connection;
}

TADOConnection& Get_Archived_Files_Connection() {
  // This flag is checked before the archived pointer because Set_Session_Connections empties that
  // pointer whenever it sets the flag.
  if (DB_Session().bArchived_Files_On_Main) return Get_Main_Connection();
  if (!DB_Session().Archived_Files_Connection)
    throw EDatabaseError("The archived-files database connection is not set.");
  return *DB_Session().Archived_Files_Connection;
}

void Set_Session_Connections(std::unique_ptr<TADOConnection> AMain,
                             std::unique_ptr<TADOConnection> AArchived_Files) {
  TDB_Session& S = DB_Session();
  // Example: two ACCESS connections with the same string set the flag. The same string on two SQL
  // Server connections leaves two separate connections.
  S.bArchived_Files_On_Main = AMain && AArchived_Files && Connection_Kind(*AMain) == dbtACCESS &&
                              Connection_Kind(*AArchived_Files) == dbtACCESS &&
                              AMain->ConnectionString() == AArchived_Files->ConnectionString();
  if (S.bArchived_Files_On_Main) AArchived_Files.reset();
  S.Archived_Files_Connection = std::move(AArchived_Files);
  S.Main_Connection = std::move(AMain);
  // iMain_Transactions is not reset here, so a DB_Work_Mark taken on the old connections equals
  // none taken on the new ones.
  S.iTrans_Depth = 0;
  S.iTrans_Depth_Archived_Files = 0;
  S.bTrans_Broken = S.bTrans_Broken_Archived_Files = false;
  S.iAll_Or_Nothing_Depth = 0;
  S.bAll_Or_Nothing_Failed = false;
  S.Commit_Effects.clear();
}

void Reset_DB_Session() {
  TDB_Session& S = DB_Session();
  S.Archived_Files_Connection.reset();
  S.Main_Connection.reset();
  S.bArchived_Files_On_Main = false;
  S.iTrans_Depth = 0;
  S.iTrans_Depth_Archived_Files = 0;
  S.bTrans_Broken = S.bTrans_Broken_Archived_Files = false;
  S.iAll_Or_Nothing_Depth = 0;
  S.bAll_Or_Nothing_Failed = false;
  S.Temp_Tables.clear();
  S.iTemp_Object_Table_Counter = 1;
  S.sTemp_Attribute_Table.clear();
  S.sTemp_Link_Table.clear();
}

TDB_Type Connection_Kind(const TADOConnection& AConnection) {
  // The tag holds the database type that Open_ADO_Connection stored when it opened the connection.
  return static_cast<TDB_Type>(AConnection.Tag);
}
