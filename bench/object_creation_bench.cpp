// Create_Object_In_DB of 300, 1,000, 10,000 and 30,000 objects under one parent in
// one transaction, against the plainest prepared statements of the same rows
// through the sqlite3 C API on the same file opened as the library opens it:
// the object's row with its order, its rights row, the parent's has-children
// flag. The rights row is what the groups' rights for new objects of the type
// give, where the parent has rights: read for each object, as the library
// must (they may change between two creations), and inserted. The baseline
// gives each object a savepoint of its own, as each of the library's
// creations is a nested level; the bare inserts stand beside it.
// The direct connection is opened once and kept across repetitions, as the
// library's is. The cost per object should not grow with the siblings already
// there. With LUMDEN_BENCH_BACKEND=mariadb the same on the MariaDB server, the
// direct side through ODBC; statements_per_object counts the library's round
// trips there (every statement is one; the transaction's begin and commit
// are not counted).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/objects/object_lifecycle.h"
#include "data/objects/objects.h"
#include "data_bench_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "odbc_direct.h"
#include "sqlite_file.h"
#include "structure/cache/structure_cache.h"

namespace {
constexpr int iType = 1, iParent = 1;

void Fill(TADOConnection& C) {
  Fill_Bench_User_And_Type(C, 3);
  C.Execute("INSERT INTO Entite (ID_Entite, Nom, ID_Pere, Ordre, Dossier, ID_Type_Entite, ID_Proprietaire, iTag) "
            "VALUES (1, 'Parent', NULL, 0, 1, 1, 900, 0)");
  C.Execute("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (3, 10, 1)");
}

std::unique_ptr<TData_Bench_Session> pSession;
TData_Bench_Session& Session() {
  if (!pSession) pSession = std::make_unique<TData_Bench_Session>("creation_bench", Fill, [] { Load_Structure(); });
  return *pSession;
}

std::string Name_Of(int i) { return "Pompe " + std::to_string(i); }

int Count_Children() {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT COUNT(*), COALESCE(MAX(Ordre), -1) FROM Entite WHERE ID_Pere = 1");
  Query->Open();
  return Query->Fields(0).AsInteger() == Query->Fields(1).AsInteger() + 1 ? Query->Fields(0).AsInteger() : -1;
}

void Remove_Children() {
  Get_Main_Connection().Execute("DELETE FROM RM_Right_Object WHERE ID_S_Object <> 1");
  Get_Main_Connection().Execute("DELETE FROM Entite WHERE ID_Entite <> 1");
  Get_Main_Connection().Execute("DELETE FROM MD_Action");
}

// Untimed: the children are all there with their orders, then go.
void Check_And_Remove_Children(benchmark::State& State, int ACount) {
  State.PauseTiming();
  if (Count_Children() != ACount) State.SkipWithError("wrong children");
  Remove_Children();
  State.ResumeTiming();
}

void Count_Per_Object(benchmark::State& State, int ACount) {
  State.counters["per_object_us"] =
      benchmark::Counter(static_cast<double>(ACount) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

void BM_Create_Object_In_DB(benchmark::State& State) {
  Session();
  const int iCount = static_cast<int>(State.range(0));
  TADOConnection& Connection = Get_Main_Connection();
  int64_t iStatements = 0, iPrepared = 0;
  for (auto _ : State) {
    const int64_t iStatements_Before = Connection.Nb_Statements(), iPrepared_Before = Connection.Nb_Prepared_Statements();
    DB_BeginTrans();
    for (int i = 0; i < iCount; ++i)
      delete Create_Object_In_DB(Name_Of(i), iParent, iType, 0, false, -1, otNone, false, iTD_Object);
    DB_CommitTrans();
    iStatements = Connection.Nb_Statements() - iStatements_Before;
    iPrepared = Connection.Nb_Prepared_Statements() - iPrepared_Before;
    Check_And_Remove_Children(State, iCount);
  }
  Count_Per_Object(State, iCount);
  // What one creation asks of the database (the last run's).
  State.counters["statements_per_object"] = static_cast<double>(iStatements) / iCount;
  State.counters["prepared_per_object"] = static_cast<double>(iPrepared) / iCount;
}

void Check(sqlite3* ADB, int ACode) {
  if (ACode != SQLITE_OK && ACode != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(ADB));
}

// The direct side's connection, opened once and kept across repetitions as
// the library keeps its own, with its statements prepared once: each
// repetition then runs warm on both sides.
struct TODBC_Side {
  std::unique_ptr<TODBC_Direct> DB;
  SQLHSTMT hObject = SQL_NULL_HSTMT, hRights = SQL_NULL_HSTMT;
  char sName[64] = {}, sSearch[64] = {};
  SQLLEN iName = SQL_NTS, iSearch = SQL_NTS;
  SQLINTEGER iParent_Value = iParent, iOrder = 0, iType_Value = iType;
};
std::unique_ptr<TODBC_Side> pODBC_Side;

// Opened as the library opens its connections: committed rows read (unless
// the server logs statements).
TODBC_Side& ODBC_Side() {
  if (pODBC_Side) return *pODBC_Side;
  pODBC_Side = std::make_unique<TODBC_Side>();
  TODBC_Side& S = *pODBC_Side;
  S.DB = std::make_unique<TODBC_Direct>(Session().Connection_String());
  if (S.DB->Scalar("SELECT @@log_bin = 0 OR @@binlog_format <> 'STATEMENT'") == 1)
    S.DB->Exec("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
  S.hObject = S.DB->Prepare(
      "INSERT INTO Entite (Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, ID_Proprietaire, Date_Ajout, "
      "Search_Name, iTag) VALUES (?, ?, ?, 0, 0, ?, 900, '2024-01-02 00:00:00', ?, 0)");
  S.hRights = S.DB->Prepare(
      "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) SELECT MAX(iRight_New_Object), "
      "ID_RM_Users_Group, LAST_INSERT_ID() FROM RM_Right_Object_Type WHERE iRight_New_Object > 0 AND "
      "ID_S_Object_Type = ? AND EXISTS (SELECT 1 FROM RM_Right_Object WHERE ID_S_Object = ?) "
      "GROUP BY ID_RM_Users_Group");
  TODBC_Direct::Bind_Text(S.hObject, 1, S.sName, 63, S.iName);
  TODBC_Direct::Bind_Integer(S.hObject, 2, S.iParent_Value);
  TODBC_Direct::Bind_Integer(S.hObject, 3, S.iOrder);
  TODBC_Direct::Bind_Integer(S.hObject, 4, S.iType_Value);
  TODBC_Direct::Bind_Text(S.hObject, 5, S.sSearch, 63, S.iSearch);
  TODBC_Direct::Bind_Integer(S.hRights, 1, S.iType_Value);
  TODBC_Direct::Bind_Integer(S.hRights, 2, S.iParent_Value);
  return S;
}

// The same rows through ODBC on the MariaDB server: the rights rows go in as
// they are read, taking the object's key from the server (LAST_INSERT_ID()),
// with no round trip of their own.
void Direct_Inserts_ODBC(benchmark::State& State, bool AOwn_Level) {
  const int iCount = static_cast<int>(State.range(0));
  TODBC_Side& S = ODBC_Side();
  for (auto _ : State) {
    S.DB->Begin();
    for (int i = 0; i < iCount; ++i) {
      if (AOwn_Level) S.DB->Exec("SAVEPOINT creation");
      snprintf(S.sName, sizeof S.sName, "%s", Name_Of(i).c_str());
      snprintf(S.sSearch, sizeof S.sSearch, "POMPE %d", i);
      S.iOrder = i;
      TODBC_Direct::Execute(S.hObject);
      TODBC_Direct::Execute(S.hRights);
      if (AOwn_Level) S.DB->Exec("RELEASE SAVEPOINT creation");
    }
    S.DB->Exec("UPDATE Entite SET A_Des_Enfants = 1 WHERE ID_Entite = 1");
    S.DB->Commit();
    Check_And_Remove_Children(State, iCount);
  }
  Count_Per_Object(State, iCount);
}

// The file opened as the library opens it, once, with every statement
// prepared once (the library keeps its statements, its savepoints' too).
struct TSQLite_Side {
  sqlite3* pDB = nullptr;
  sqlite3_stmt *pBegin = nullptr, *pCommit = nullptr, *pSavepoint = nullptr, *pRelease = nullptr;
  sqlite3_stmt *pObject = nullptr, *pRights = nullptr, *pRight = nullptr, *pFlag = nullptr;
  ~TSQLite_Side() {
    for (sqlite3_stmt* p : {pBegin, pCommit, pSavepoint, pRelease, pObject, pRights, pRight, pFlag})
      sqlite3_finalize(p);
    sqlite3_close(pDB);
  }
};
std::unique_ptr<TSQLite_Side> pSQLite_Side;

sqlite3_stmt* Prepare(sqlite3* ADB, const char* ASQL) {
  sqlite3_stmt* p = nullptr;
  Check(ADB, sqlite3_prepare_v3(ADB, ASQL, -1, SQLITE_PREPARE_PERSISTENT, &p, nullptr));
  return p;
}

TSQLite_Side& SQLite_Side() {
  if (pSQLite_Side) return *pSQLite_Side;
  pSQLite_Side = std::make_unique<TSQLite_Side>();
  TSQLite_Side& S = *pSQLite_Side;
  S.pDB = Bench_Open_Direct(Session().File());
  // A writing transaction takes the file's lock at its start, as the library's.
  S.pBegin = Prepare(S.pDB, "BEGIN IMMEDIATE");
  S.pCommit = Prepare(S.pDB, "COMMIT");
  S.pSavepoint = Prepare(S.pDB, "SAVEPOINT creation");
  S.pRelease = Prepare(S.pDB, "RELEASE creation");
  S.pObject = Prepare(S.pDB,
                      "INSERT INTO Entite (Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, "
                      "ID_Proprietaire, Date_Ajout, Search_Name, iTag) VALUES (?1, ?2, ?3, 0, 0, ?4, 900, "
                      "'2024-01-02 00:00:00', ?5, 0)");
  S.pRights = Prepare(S.pDB,
                      "SELECT MAX(iRight_New_Object), ID_RM_Users_Group FROM RM_Right_Object_Type WHERE "
                      "iRight_New_Object > 0 AND ID_S_Object_Type = ?1 AND EXISTS (SELECT 1 FROM RM_Right_Object "
                      "WHERE ID_S_Object = ?2) GROUP BY ID_RM_Users_Group");
  S.pRight =
      Prepare(S.pDB, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (?1, ?2, ?3)");
  S.pFlag = Prepare(S.pDB, "UPDATE Entite SET A_Des_Enfants = 1 WHERE ID_Entite = 1");
  return S;
}

void Step(sqlite3* ADB, sqlite3_stmt* AStmt) {
  Check(ADB, sqlite3_step(AStmt));
  sqlite3_reset(AStmt);
}

// AOwn_Level: each object's rows inside a savepoint of their own, released
// after them, as each creation is a level of the caller's transaction (a
// failed creation undoes its own rows only).
void Direct_Inserts(benchmark::State& State, bool AOwn_Level) {
  if (Session().On_MariaDB()) return Direct_Inserts_ODBC(State, AOwn_Level);
  const int iCount = static_cast<int>(State.range(0));
  TSQLite_Side& S = SQLite_Side();
  sqlite3* pDB = S.pDB;
  std::vector<std::pair<int, int>> Rights;
  for (auto _ : State) {
    Step(pDB, S.pBegin);
    for (int i = 0; i < iCount; ++i) {
      if (AOwn_Level) Step(pDB, S.pSavepoint);
      const std::string sName = Name_Of(i);
      const std::string sSearch = "POMPE " + std::to_string(i);
      sqlite3_bind_text(S.pObject, 1, sName.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(S.pObject, 2, iParent);
      sqlite3_bind_int(S.pObject, 3, i);
      sqlite3_bind_int(S.pObject, 4, iType);
      sqlite3_bind_text(S.pObject, 5, sSearch.c_str(), -1, SQLITE_TRANSIENT);
      Step(pDB, S.pObject);
      const sqlite3_int64 iID = sqlite3_last_insert_rowid(pDB);
      // The groups' rights read, then each inserted alone (no statement journal).
      Rights.clear();
      sqlite3_bind_int(S.pRights, 1, iType);
      sqlite3_bind_int(S.pRights, 2, iParent);
      while (sqlite3_step(S.pRights) == SQLITE_ROW)
        Rights.emplace_back(sqlite3_column_int(S.pRights, 0), sqlite3_column_int(S.pRights, 1));
      sqlite3_reset(S.pRights);
      for (const auto& [iRight, iGroup_Of_Right] : Rights) {
        sqlite3_bind_int(S.pRight, 1, iRight);
        sqlite3_bind_int(S.pRight, 2, iGroup_Of_Right);
        sqlite3_bind_int64(S.pRight, 3, iID);
        Step(pDB, S.pRight);
      }
      if (AOwn_Level) Step(pDB, S.pRelease);
    }
    Step(pDB, S.pFlag);
    Step(pDB, S.pCommit);
    Check_And_Remove_Children(State, iCount);
  }
  Count_Per_Object(State, iCount);
}

void BM_Direct_Prepared_Inserts(benchmark::State& State) { Direct_Inserts(State, false); }
void BM_Direct_Prepared_Inserts_Savepoint_Each(benchmark::State& State) { Direct_Inserts(State, true); }
}  // namespace

BENCHMARK(BM_Create_Object_In_DB)->Arg(300)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Prepared_Inserts)->Arg(300)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Prepared_Inserts_Savepoint_Each)->Arg(300)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();
// The session goes before the program ends, and its file (or server database) with it.
int main(int argc, char** argv) {
  return Bench_Main(argc, argv, [] {
    pSQLite_Side.reset();
    pODBC_Side.reset();
    pSession.reset();
  });
}
