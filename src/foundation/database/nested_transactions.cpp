#include "foundation/database/nested_transactions.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "foundation/database/all_or_nothing.h"
#include "foundation/database/db_session.h"
#include "platform/database/ado_connection.h"
#include "platform/exception.h"

namespace {

// One connection's nesting: its depth and whether an inner level lost the
// transaction.
struct TNesting {
  TADOConnection& Connection;
  int32_t& iDepth;
  bool& bBroken;
  // The main connection's counts (DB_Work_Mark); none for the archived files.
  int64_t* pTransactions = nullptr;
  int64_t* pLevel_Statements = nullptr;
};

TNesting Main_Nesting() {
  TDB_Session& S = DB_Session();
  return {Get_Main_Connection(), S.iTrans_Depth, S.bTrans_Broken, &S.iMain_Transactions, &S.iMain_Level_Statements};
}
TNesting Archived_Files_Nesting() {
  return {Get_Archived_Files_Connection(), DB_Session().iTrans_Depth_Archived_Files,
          DB_Session().bTrans_Broken_Archived_Files};
}

// A savepoint set or released around a level's work.
void Execute_Level_Statement(const TNesting& ANesting, const std::string& ASQL) {
  ANesting.Connection.Execute(ASQL);
  if (ANesting.pLevel_Statements) ++*ANesting.pLevel_Statements;
}

// The savepoint of a nested level: levels are strictly nested, so the depth names it.
std::string Savepoint_Name(int32_t ALevel) { return "lumden_level_" + std::to_string(ALevel); }

// The statements of a savepoint by kind; an empty text: the kind has none
// (SQL Server and Oracle free their savepoints with the transaction).
std::string Savepoint_SQL(TDB_Type AKind, int32_t ALevel) {
  const std::string sName = Savepoint_Name(ALevel);
  return AKind == dbtSQLServer ? "SAVE TRANSACTION " + sName : "SAVEPOINT " + sName;
}
std::string Rollback_To_SQL(TDB_Type AKind, int32_t ALevel) {
  const std::string sName = Savepoint_Name(ALevel);
  switch (AKind) {
    case dbtSQLServer: return "ROLLBACK TRANSACTION " + sName;
    case dbtACCESS: return "ROLLBACK TO " + sName;
    default: return "ROLLBACK TO SAVEPOINT " + sName;
  }
}
std::string Release_SQL(TDB_Type AKind, int32_t ALevel) {
  const std::string sName = Savepoint_Name(ALevel);
  switch (AKind) {
    case dbtACCESS: return "RELEASE " + sName;
    case dbtMySQL: return "RELEASE SAVEPOINT " + sName;
    default: return "";
  }
}

void Begin(const TNesting& ANesting) {
  if (ANesting.iDepth <= 0) {
    ANesting.Connection.BeginTrans();
    ANesting.bBroken = false;
    if (ANesting.pTransactions) ++*ANesting.pTransactions;
  } else if (!ANesting.bBroken) {
    Execute_Level_Statement(ANesting, Savepoint_SQL(Connection_Kind(ANesting.Connection), ANesting.iDepth + 1));
  }
  ++ANesting.iDepth;
}

// An inner level: a commit releases its savepoint, a rollback undoes its work
// only. A rollback that cannot reach its savepoint (the database ended the
// whole transaction) raises nothing, since it runs on a failure path: the
// outermost commit refuses instead.
void End_Inner(const TNesting& ANesting, bool ACommit) {
  const int32_t iLevel = ANesting.iDepth;
  --ANesting.iDepth;
  if (ANesting.bBroken) return;
  const TDB_Type iKind = Connection_Kind(ANesting.Connection);
  const std::string sRelease = Release_SQL(iKind, iLevel);
  if (ACommit) {
    if (sRelease.empty()) return;
    try {
      Execute_Level_Statement(ANesting, sRelease);
    } catch (...) {
      ANesting.bBroken = true;
      throw;
    }
    return;
  }
  try {
    ANesting.Connection.Execute(Rollback_To_SQL(iKind, iLevel));
    if (!sRelease.empty()) ANesting.Connection.Execute(sRelease);
  } catch (const std::exception&) {
    ANesting.bBroken = true;
    // What runs until the outermost end must not commit on its own: an
    // SQLite file left without a transaction gets one again (ODBC sessions
    // keep automatic commits off until the transaction ends). It takes the
    // write lock at once, as every transaction here: a deferred one that read
    // first could not wait for another process's lock when it writes.
    if (iKind == dbtACCESS) {
      try {
        ANesting.Connection.Execute("BEGIN IMMEDIATE");
      } catch (const std::exception&) {
        // Still inside the transaction, or the lock stayed taken past the
        // wait: a transaction all the same, that takes the lock when it writes.
        try {
          ANesting.Connection.Execute("BEGIN");
        } catch (const std::exception&) {
          // Still inside the transaction: nothing to do.
        }
      }
    }
  }
}

// Returns true when the call reached the database's transaction. The
// outermost end lowers the depth only once the database has ended the
// transaction: a commit refused (a busy file) leaves it open at depth 1, to
// be rolled back or committed again. Without a transaction the depth stays at 0.
bool End(const TNesting& ANesting, bool ACommit) {
  if (ANesting.iDepth > 1) {
    End_Inner(ANesting, ACommit);
    return false;
  }
  const bool bBroken = ANesting.bBroken && ANesting.iDepth == 1;
  try {
    if (ACommit && !bBroken)
      ANesting.Connection.CommitTrans();
    else
      ANesting.Connection.RollbackTrans();
  } catch (...) {
    ANesting.iDepth = ANesting.Connection.InTransaction() ? 1 : 0;
    throw;
  }
  ANesting.iDepth = 0;
  ANesting.bBroken = false;
  if (ACommit && bBroken)
    throw EDatabaseError("The transaction was rolled back: the database had ended it during an inner failure.");
  return true;
}

void End_Archived_Files(bool ACommit) {
  const TNesting Nesting = Archived_Files_Nesting();
  if (End(Nesting, ACommit) && Connection_Kind(Nesting.Connection) != dbtACCESS) Nesting.Connection.Close();
}

// Runs, in order, the effects registered in the transaction that just committed.
// The list's storage serves the next transaction again unless an effect wrote
// new ones, so that a long series of writes does not take it anew each time.
void Run_Commit_Effects() {
  std::vector<TCommit_Effect> Pending;
  Pending.swap(DB_Session().Commit_Effects);
  for (auto& Effect : Pending) Effect.Run();
  Pending.clear();
  if (DB_Session().Commit_Effects.empty()) DB_Session().Commit_Effects.swap(Pending);
}

// A level inside an all-or-nothing level: no savepoint.
bool Inside_All_Or_Nothing(const TDB_Session& ASession) {
  return ASession.iAll_Or_Nothing_Depth > 0 && ASession.iTrans_Depth > ASession.iAll_Or_Nothing_Depth;
}

// What a level that ends registered now belongs to the level around it. The
// effects' levels never decrease along the list (an effect is registered at
// the current depth, and deeper levels have ended), so the level's own are
// at its end: a long transaction of many small levels stays linear.
void Hand_Effects_Up(TDB_Session& ASession, int32_t ALevel) {
  auto& Effects = ASession.Commit_Effects;
  for (auto It = Effects.rbegin(); It != Effects.rend() && It->iLevel >= ALevel; ++It) It->iLevel = ALevel - 1;
}

void Forget_Effects_From(TDB_Session& ASession, int32_t ALevel) {
  auto& Effects = ASession.Commit_Effects;
  auto It = Effects.end();
  while (It != Effects.begin() && std::prev(It)->iLevel >= ALevel) --It;
  Effects.erase(It, Effects.end());
}

}  // namespace

void DB_BeginTrans() {
  TDB_Session& Session = DB_Session();
  if (Session.iAll_Or_Nothing_Depth > 0 && Session.iTrans_Depth >= Session.iAll_Or_Nothing_Depth) {
    // Inside an all-or-nothing level: no savepoint.
    ++Session.iTrans_Depth;
    return;
  }
  Begin(Main_Nesting());
}

void DB_BeginTrans_All_Or_Nothing() {
  TDB_Session& Session = DB_Session();
  const bool bOutermost = Session.iAll_Or_Nothing_Depth == 0;
  DB_BeginTrans();
  if (bOutermost) {
    Session.iAll_Or_Nothing_Depth = Session.iTrans_Depth;
    Session.bAll_Or_Nothing_Failed = false;
  }
}

void DB_CommitTrans() {
  TDB_Session& Session = DB_Session();
  const int32_t iLevel = Session.iTrans_Depth;
  if (Inside_All_Or_Nothing(Session)) {
    --Session.iTrans_Depth;
    return Hand_Effects_Up(Session, iLevel);
  }
  if (iLevel > 0 && iLevel == Session.iAll_Or_Nothing_Depth && Session.bAll_Or_Nothing_Failed) {
    DB_RollbackTrans();
    throw EDatabaseError("The transaction was rolled back: a part of it had failed.");
  }
  if (iLevel == Session.iAll_Or_Nothing_Depth) Session.iAll_Or_Nothing_Depth = 0;
  bool bEnded = false;
  try {
    bEnded = End(Main_Nesting(), true);
  } catch (...) {
    // A broken transaction was rolled back: nothing of it stands.
    if (Session.iTrans_Depth == 0) Session.Commit_Effects.clear();
    throw;
  }
  if (bEnded) return Run_Commit_Effects();
  Hand_Effects_Up(Session, iLevel);
}

void DB_RollbackTrans() {
  TDB_Session& Session = DB_Session();
  // A rolled-back level forgets what it registered, whatever the database reports.
  const int32_t iLevel = Session.iTrans_Depth;
  Forget_Effects_From(Session, iLevel);
  if (Inside_All_Or_Nothing(Session)) {
    --Session.iTrans_Depth;
    Session.bAll_Or_Nothing_Failed = true;
    return;
  }
  if (iLevel == Session.iAll_Or_Nothing_Depth) {
    Session.iAll_Or_Nothing_Depth = 0;
    Session.bAll_Or_Nothing_Failed = false;
  }
  End(Main_Nesting(), false);
}

TDB_Work_Mark DB_Work_Mark() {
  const TDB_Session& S = DB_Session();
  if (S.iTrans_Depth <= 0 || S.bTrans_Broken || !S.Main_Connection) return {};
  return {S.iMain_Transactions, S.Main_Connection->Nb_Statements() - S.iMain_Level_Statements};
}

void DB_On_Commit(const void* AOwner, std::function<void()> AEffect) {
  if (DB_Session().iTrans_Depth <= 0) {
    AEffect();
    return;
  }
  DB_Session().Commit_Effects.push_back({AOwner, DB_Session().iTrans_Depth, std::move(AEffect)});
}

void DB_Forget_Commit_Effects(const void* AOwner) {
  auto& Effects = DB_Session().Commit_Effects;
  std::erase_if(Effects, [AOwner](const TCommit_Effect& AEffect) { return AEffect.Owner == AOwner; });
}

// Archived files kept in the main connection's embedded file share its
// transactions (see DB_Session().bArchived_Files_On_Main).
void DB_BeginTrans_Archived_Files() {
  if (DB_Session().bArchived_Files_On_Main) return DB_BeginTrans();
  Begin(Archived_Files_Nesting());
}
void DB_CommitTrans_Archived_Files() {
  if (DB_Session().bArchived_Files_On_Main) return DB_CommitTrans();
  End_Archived_Files(true);
}
void DB_RollbackTrans_Archived_Files() {
  if (DB_Session().bArchived_Files_On_Main) return DB_RollbackTrans();
  End_Archived_Files(false);
}
