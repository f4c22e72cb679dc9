#include "foundation/database/nested_transactions.h"

#include "foundation/database/db_session.h"
#include "platform/database/ado_connection.h"

#include <utility>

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

// Runs, in order, the effects registered in the transaction that just committed.
void Run_Commit_Effects() {
  auto Pending = std::move(DB_Session().Commit_Effects);
  DB_Session().Commit_Effects.clear();
  for (auto& Effect : Pending) Effect.second();
}

}  // namespace

void DB_BeginTrans() { Begin(Get_Main_Connection(), DB_Session().iTrans_Depth); }
void DB_CommitTrans() {
  if (End(Get_Main_Connection(), DB_Session().iTrans_Depth, true)) Run_Commit_Effects();
}
void DB_RollbackTrans() {
  // The outermost rollback undoes the rows whatever the database reports.
  if (DB_Session().iTrans_Depth <= 1) DB_Session().Commit_Effects.clear();
  End(Get_Main_Connection(), DB_Session().iTrans_Depth, false);
}

void DB_On_Commit(const void* AOwner, std::function<void()> AEffect) {
  if (DB_Session().iTrans_Depth <= 0) {
    AEffect();
    return;
  }
  DB_Session().Commit_Effects.emplace_back(AOwner, std::move(AEffect));
}

void DB_Forget_Commit_Effects(const void* AOwner) {
  auto& Effects = DB_Session().Commit_Effects;
  std::erase_if(Effects, [AOwner](const auto& AEffect) { return AEffect.first == AOwner; });
}

// Archived files kept in the main connection's embedded file share its
// transactions (see DB_Session().bArchived_Files_On_Main).
void DB_BeginTrans_Archived_Files() {
  if (DB_Session().bArchived_Files_On_Main) return DB_BeginTrans();
  Begin(Get_Archived_Files_Connection(), DB_Session().iTrans_Depth_Archived_Files);
}
void DB_CommitTrans_Archived_Files() {
  if (DB_Session().bArchived_Files_On_Main) return DB_CommitTrans();
  End_Archived_Files(true);
}
void DB_RollbackTrans_Archived_Files() {
  if (DB_Session().bArchived_Files_On_Main) return DB_RollbackTrans();
  End_Archived_Files(false);
}
