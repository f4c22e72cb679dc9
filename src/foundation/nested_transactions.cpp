#include "foundation/nested_transactions.h"

#include "foundation/db_session.h"
#include "platform/ado_connection.h"

namespace {

void Begin(TADOConnection& AConnection, int32_t& ADepth) {
  if (ADepth <= 0) AConnection.BeginTrans();
  ++ADepth;
}

// Returns true when the call reached the database. The outermost end lowers
// the depth only once the database has ended the transaction: a commit
// refused (a busy file) leaves it open at depth 1, to be rolled back or
// committed again. Without a transaction the depth stays at 0.
bool End(TADOConnection& AConnection, int32_t& ADepth, bool ACommit) {
  if (ADepth > 1) {
    --ADepth;
    return false;
  }
  try {
    if (ACommit)
      AConnection.CommitTrans();
    else
      AConnection.RollbackTrans();
  } catch (...) {
    ADepth = AConnection.InTransaction() ? 1 : 0;
    throw;
  }
  ADepth = 0;
  return true;
}

void End_Archived_Files(bool ACommit) {
  TADOConnection& Connection = Get_Archived_Files_Connection();
  if (End(Connection, DB_Session().iTrans_Depth_Archived_Files, ACommit) &&
      Connection_Kind(Connection) != dbtACCESS)
    Connection.Close();
}

}  // namespace

void DB_BeginTrans() { Begin(Get_Main_Connection(), DB_Session().iTrans_Depth); }
void DB_CommitTrans() { End(Get_Main_Connection(), DB_Session().iTrans_Depth, true); }
void DB_RollbackTrans() { End(Get_Main_Connection(), DB_Session().iTrans_Depth, false); }

void DB_BeginTrans_Archived_Files() {
  Begin(Get_Archived_Files_Connection(), DB_Session().iTrans_Depth_Archived_Files);
}
void DB_CommitTrans_Archived_Files() { End_Archived_Files(true); }
void DB_RollbackTrans_Archived_Files() { End_Archived_Files(false); }
