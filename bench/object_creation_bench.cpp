// Create_Object_In_DB of 300, 1,000, 10,000 and 30,000 objects under one parent in
// one transaction, against the plainest prepared inserts of the same rows
// through the sqlite3 C API on the same file opened as the library opens it:
// the object's row with its order, its rights row, the parent's has-children
// flag; and the same inserts with a savepoint per object, as the library's
// creations are each a nested level. The cost per object should not grow
// with the siblings already there. With LUMDEN_BENCH_BACKEND=mariadb the same
// on the MariaDB server, the direct side through ODBC.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "data/objects/object_lifecycle.h"
#include "data/objects/objects.h"
#include "data_bench_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "odbc_direct.h"
#include "sqlite_file.h"
#include "structure/cache/structure_cache.h"

namespace {
constexpr int iType = 1, iParent = 1, iGroup = 10;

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

// The same rows through ODBC on the MariaDB server: the rights row takes the
// object's key from the server (LAST_INSERT_ID()), with no round trip of its own.
void Direct_Inserts_ODBC(benchmark::State& State, bool AOwn_Level) {
  const int iCount = static_cast<int>(State.range(0));
  TODBC_Direct DB(Session().Connection_String());
  SQLHSTMT hObject = DB.Prepare(
      "INSERT INTO Entite (Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, ID_Proprietaire, Date_Ajout, "
      "Search_Name, iTag) VALUES (?, ?, ?, 0, 0, ?, 900, '2024-01-02 00:00:00', ?, 0)");
  SQLHSTMT hRight =
      DB.Prepare("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (3, ?, LAST_INSERT_ID())");
  char sName[64], sSearch[64];
  SQLLEN iName = SQL_NTS, iSearch = SQL_NTS;
  SQLINTEGER iParent_Value = iParent, iOrder = 0, iType_Value = iType, iGroup_Value = iGroup;
  TODBC_Direct::Bind_Text(hObject, 1, sName, 63, iName);
  TODBC_Direct::Bind_Integer(hObject, 2, iParent_Value);
  TODBC_Direct::Bind_Integer(hObject, 3, iOrder);
  TODBC_Direct::Bind_Integer(hObject, 4, iType_Value);
  TODBC_Direct::Bind_Text(hObject, 5, sSearch, 63, iSearch);
  TODBC_Direct::Bind_Integer(hRight, 1, iGroup_Value);
  for (auto _ : State) {
    DB.Begin();
    for (int i = 0; i < iCount; ++i) {
      if (AOwn_Level) DB.Exec("SAVEPOINT creation");
      snprintf(sName, sizeof sName, "%s", Name_Of(i).c_str());
      snprintf(sSearch, sizeof sSearch, "POMPE %d", i);
      iOrder = i;
      TODBC_Direct::Execute(hObject);
      TODBC_Direct::Execute(hRight);
      if (AOwn_Level) DB.Exec("RELEASE SAVEPOINT creation");
    }
    DB.Exec("UPDATE Entite SET A_Des_Enfants = 1 WHERE ID_Entite = 1");
    DB.Commit();
    Check_And_Remove_Children(State, iCount);
  }
  Count_Per_Object(State, iCount);
}

// AOwn_Level: each object's rows inside a savepoint of their own, released
// after them, as each creation is a level of the caller's transaction (a
// failed creation undoes its own rows only).
void Direct_Inserts(benchmark::State& State, bool AOwn_Level) {
  if (Session().On_MariaDB()) return Direct_Inserts_ODBC(State, AOwn_Level);
  const int iCount = static_cast<int>(State.range(0));
  sqlite3* pDB = Bench_Open_Direct(Session().File());
  for (auto _ : State) {
    Check(pDB, sqlite3_exec(pDB, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt *pObject = nullptr, *pRight = nullptr;
    Check(pDB, sqlite3_prepare_v2(pDB,
                                  "INSERT INTO Entite (Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, "
                                  "ID_Proprietaire, Date_Ajout, Search_Name, iTag) VALUES (?1, ?2, ?3, 0, 0, ?4, 900, "
                                  "'2024-01-02 00:00:00', ?5, 0)",
                                  -1, &pObject, nullptr));
    Check(pDB, sqlite3_prepare_v2(pDB, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (3, ?1, ?2)",
                                  -1, &pRight, nullptr));
    for (int i = 0; i < iCount; ++i) {
      if (AOwn_Level) Check(pDB, sqlite3_exec(pDB, "SAVEPOINT creation", nullptr, nullptr, nullptr));
      const std::string sName = Name_Of(i);
      const std::string sSearch = "POMPE " + std::to_string(i);
      sqlite3_bind_text(pObject, 1, sName.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(pObject, 2, iParent);
      sqlite3_bind_int(pObject, 3, i);
      sqlite3_bind_int(pObject, 4, iType);
      sqlite3_bind_text(pObject, 5, sSearch.c_str(), -1, SQLITE_TRANSIENT);
      Check(pDB, sqlite3_step(pObject));
      sqlite3_reset(pObject);
      sqlite3_bind_int(pRight, 1, iGroup);
      sqlite3_bind_int64(pRight, 2, sqlite3_last_insert_rowid(pDB));
      Check(pDB, sqlite3_step(pRight));
      sqlite3_reset(pRight);
      if (AOwn_Level) Check(pDB, sqlite3_exec(pDB, "RELEASE creation", nullptr, nullptr, nullptr));
    }
    sqlite3_finalize(pObject);
    sqlite3_finalize(pRight);
    Check(pDB, sqlite3_exec(pDB, "UPDATE Entite SET A_Des_Enfants = 1 WHERE ID_Entite = 1", nullptr, nullptr, nullptr));
    Check(pDB, sqlite3_exec(pDB, "COMMIT", nullptr, nullptr, nullptr));
    Check_And_Remove_Children(State, iCount);
  }
  sqlite3_close(pDB);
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
  return Bench_Main(argc, argv, [] { pSession.reset(); });
}
