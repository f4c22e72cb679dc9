// The batch value reader against the plainest hand-written SQL reading the
// same rows, on one SQLite file: 20,000 objects with a value of each of ten
// simple attributes (booleans, short texts, decimals of the three kinds, a
// long text, a date, a URL) and one link each to a readable object of another
// type. Create_OL_Data of every value of the 20,000 objects (given as a list
// of identifiers, and as a temporary table already filled) against one
// statement per table through the sqlite3 C API into plain structs, filtered
// by the same objects (a TEMP table filled per call, or filled once), the
// links with the same rights condition, put in the reader's order by sorting
// their keys. The memory the result holds is reported per value. With LUMDEN_BENCH_BACKEND=mariadb the same rows on the MariaDB
// server, the direct side through ODBC (a TEMPORARY table of its own).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/objects/objects.h"
#include "data_bench_session.h"
#include "odbc_direct.h"
#include "value_bench_file.h"
#include "data/objects/object_sql.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "lumden/data_reader.h"
#include "platform/database/ado_connection.h"
#include "platform/text/string_list.h"
#include "structure/cache/structure_cache.h"
#include "sqlite_file.h"

namespace {
const int iNb_Values = iNb_Objects * 11;

// The file (or server database), made once, and the library's session on it with an active user.
std::unique_ptr<TData_Bench_Session> pSession;
TData_Bench_Session& Session() {
  if (!pSession)
    pSession = std::make_unique<TData_Bench_Session>(
        "value_bench",
        [](TADOConnection& C) { Fill_Value_Bench(C, "value_bench"); },
        [] {
          Create_User_Temp_Tables();
          Load_Structure();
        });
  return *pSession;
}
void Prepare_Session() { Session(); }

std::unique_ptr<TObjectList> Attributes() {
  auto List = std::make_unique<TObjectList>(false);
  for (int a = 1; a <= iLink_Attribute; ++a) List->Add(Get_Attribute(a, true));
  return List;
}
std::unique_ptr<TStringList> Object_IDs() {
  auto List = std::make_unique<TStringList>();
  for (int o = 1; o <= iNb_Objects; ++o) List->Add(std::to_string(o));
  return List;
}

// The process's peak resident memory so far, in MiB: run one benchmark alone
// (--benchmark_filter) to read its own peak.
void Report_Peak(benchmark::State& AState) {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  AState.counters["peak_rss_MiB"] = static_cast<double>(Usage.ru_maxrss) / 1024;
}

void Check(benchmark::State& AState, size_t ACount) {
  if (ACount != static_cast<size_t>(iNb_Values)) AState.SkipWithError("wrong count");
}

void BM_Create_OL_Data_From_List(benchmark::State& State) {
  Prepare_Session();
  auto Attribute_List = Attributes();
  auto IDs = Object_IDs();
  size_t iBytes = 0;
  for (auto _ : State) {
    const size_t iBefore = mallinfo2().uordblks;
    std::unique_ptr<TObjectList> List(Create_OL_Data(Attribute_List.get(), IDs.get(), false, armLeft_Link, "", ""));
    iBytes = mallinfo2().uordblks - iBefore;
    Check(State, List->Count());
  }
  State.counters["bytes_per_value"] = static_cast<double>(iBytes) / iNb_Values;
  Report_Peak(State);
}

void BM_Create_OL_Data_From_Table(benchmark::State& State) {
  Prepare_Session();
  auto Attribute_List = Attributes();
  TScoped_Object_Table Table;
  Fill_Object_Table_From_Preselection(Table.sName, Object_IDs().get());
  for (auto _ : State) {
    std::unique_ptr<TObjectList> List(Create_OL_Data(Attribute_List.get(), nullptr, false, armLeft_Link, Table.sName, ""));
    Check(State, List->Count());
  }
  Report_Peak(State);
}

// The plain rows: object, attribute, key and the kind's columns.
struct TPlain_Value {
  int iObject = 0, iAttribute = 0, iKey = 0;
  double fMin = 0, fMax = 0, fMean = 0;
  int iInt = 0;
  std::string sText;
};

// The direct statements, one per value table and the links, filtered by the
// objects of Bench_Objects; the attribute condition with the "+" of the
// reader's own statements, so that both take the same plan (each object's
// values walked by the object's index, not an index search per object and
// attribute).
struct TStatement {
  const char* sSQL;
  int iKind;  // 0 integer, 1 text, 2 three floats, 3 one float, 4 text and integer, 5 link
};
const TStatement Statements[] = {
    {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Booleen, Valeur FROM Donnee_Booleen WHERE "
     "ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND +ID_Propriete_Entite IN (1,10)", 0},
    {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Chaine, Valeur FROM Donnee_Chaine WHERE "
     "ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND +ID_Propriete_Entite IN (2,3)", 1},
    {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Point, Valeur_Min, Valeur_Max, Valeur_Moyenne, ID_Unite "
     "FROM Donnee_Point WHERE ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND +ID_Propriete_Entite IN (4,5,6)",
     2},
    {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Texte, Valeur FROM Donnee_Texte WHERE "
     "ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND +ID_Propriete_Entite = 7", 1},
    {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Date, Valeur FROM Donnee_Date WHERE "
     "ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND +ID_Propriete_Entite = 8", 3},
    {"SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_URL, Valeur, Visualisation_URL FROM Donnee_URL WHERE "
     "ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND +ID_Propriete_Entite = 9", 4},
    {"SELECT L.ID_Entite_Source, 11, 0, L.ID_Entite_Destination FROM Lien L WHERE L.ID_Type_Lien = 1 AND "
     "L.ID_Entite_Source IN (SELECT ID_Entite FROM Bench_Objects) AND EXISTS "
     "(SELECT 1 FROM RM_Right_Object R INNER JOIN RM_Users_Group_User G ON G.ID_RM_Users_Group = "
     "R.ID_RM_Users_Group WHERE R.ID_S_Object = L.ID_Entite_Destination AND G.ID_RM_User = 5)", 5}};

// The values in the reader's order (object, attribute, key): the keys are
// sorted with each value's place, not the values themselves.
struct TPlain_Key {
  int iObject, iAttribute, iKey;
  uint32_t iPlace;
};
std::vector<TPlain_Key> Sorted_Keys(const std::vector<TPlain_Value>& AValues) {
  std::vector<TPlain_Key> Keys;
  Keys.reserve(AValues.size());
  for (size_t i = 0; i < AValues.size(); ++i)
    Keys.push_back({AValues[i].iObject, AValues[i].iAttribute, AValues[i].iKey, static_cast<uint32_t>(i)});
  std::sort(Keys.begin(), Keys.end(), [](const TPlain_Key& A, const TPlain_Key& B) {
    if (A.iObject != B.iObject) return A.iObject < B.iObject;
    if (A.iAttribute != B.iAttribute) return A.iAttribute < B.iAttribute;
    return A.iKey < B.iKey;
  });
  return Keys;
}

// The objects' identifiers in a TEMP table of the direct connection, filled
// in one transaction, as plain code would hand a list of 20,000 to SQL.
void Direct_Fill_Objects(sqlite3* ADB) {
  Bench_Exec(ADB, "CREATE TEMP TABLE Bench_Objects (ID_Entite int NOT NULL PRIMARY KEY)");
  Bench_Exec(ADB, "BEGIN");
  std::vector<std::vector<long long>> vRows;
  for (int o = 1; o <= iNb_Objects; ++o) vRows.push_back({o});
  Bench_Insert_Rows(ADB, "INSERT INTO Bench_Objects (ID_Entite) VALUES (?1)", vRows);
  Bench_Exec(ADB, "COMMIT");
}

// The same on the server: the identifiers in a TEMPORARY table of the direct
// connection (a thousand to an insert, in one transaction), each statement's
// rows read row by row (bound numbers, texts through SQLGetData).
void Direct_Fill_Objects_ODBC(TODBC_Direct& ADB) {
  ADB.Exec("CREATE TEMPORARY TABLE Bench_Objects (ID_Entite int NOT NULL PRIMARY KEY)");
  ADB.Begin();
  Bench_Multi_Row_Insert("INSERT INTO Bench_Objects (ID_Entite) ", iNb_Objects, [](int o) { return std::to_string(o); },
                         [&ADB](const std::string& ASQL) { ADB.Exec(ASQL); });
  ADB.Commit();
}

void Direct_Reads_ODBC(benchmark::State& State, bool AFrom_List) {
  TODBC_Direct& DB = Session().Direct_ODBC();
  if (!AFrom_List) Direct_Fill_Objects_ODBC(DB);
  for (auto _ : State) {
    if (AFrom_List) Direct_Fill_Objects_ODBC(DB);
    std::vector<TPlain_Value> Values;
    for (const TStatement& S : Statements) {
      TODBC_Direct::TRows Rows(DB, S.sSQL);
      SQLINTEGER iObject = 0, iAttribute = 0, iKey = 0, iInt = 0;
      double fMin = 0, fMax = 0, fMean = 0;
      Rows.Bind(1, iObject);
      Rows.Bind(2, iAttribute);
      Rows.Bind(3, iKey);
      if (S.iKind == 0 || S.iKind == 5) Rows.Bind(4, iInt);
      if (S.iKind == 2 || S.iKind == 3) Rows.Bind(4, fMin);
      if (S.iKind == 2) {
        Rows.Bind(5, fMax);
        Rows.Bind(6, fMean);
        Rows.Bind(7, iInt);
      }
      while (Rows.Next()) {
        TPlain_Value V;
        V.iObject = iObject;
        V.iAttribute = iAttribute;
        V.iKey = iKey;
        switch (S.iKind) {
          case 0:
          case 5: V.iInt = iInt; break;
          case 2:
            V.fMin = fMin;
            V.fMax = fMax;
            V.fMean = fMean;
            V.iInt = Rows.Null(7) ? 0 : iInt;
            break;
          case 3: V.fMin = fMin; break;
          default:
            V.sText = Rows.Text(4);
            if (S.iKind == 4) V.iInt = Rows.Integer(5);
        }
        Values.push_back(std::move(V));
      }
    }
    const std::vector<TPlain_Key> Order = Sorted_Keys(Values);
    if (AFrom_List) DB.Exec("DROP TEMPORARY TABLE Bench_Objects");
    Check(State, Order.size());
    benchmark::DoNotOptimize(Values);
    benchmark::DoNotOptimize(Order);
  }
  // The connection is kept: its table goes with the run.
  if (!AFrom_List) DB.Exec("DROP TEMPORARY TABLE Bench_Objects");
  Report_Peak(State);
}

// The same rows as Create_OL_Data: filtered by the objects, every value of the
// eleven attributes, in the reader's order (object, attribute, key); the
// number of values. A function of its own, so that callgrind counts it alone
// (--toggle-collect), as it counts Create_OL_Data.
[[gnu::noinline]] size_t Direct_Read_Values(sqlite3* ADB, bool AFrom_List) {
  if (AFrom_List) Direct_Fill_Objects(ADB);
  std::vector<TPlain_Value> Values;
  for (const TStatement& S : Statements) {
    sqlite3_stmt* pStmt = nullptr;
    sqlite3_prepare_v2(ADB, S.sSQL, -1, &pStmt, nullptr);
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      TPlain_Value V;
      V.iObject = sqlite3_column_int(pStmt, 0);
      V.iAttribute = sqlite3_column_int(pStmt, 1);
      V.iKey = sqlite3_column_int(pStmt, 2);
      switch (S.iKind) {
        case 0:
        case 5: V.iInt = sqlite3_column_int(pStmt, 3); break;
        case 2:
          V.fMin = sqlite3_column_double(pStmt, 3);
          V.fMax = sqlite3_column_double(pStmt, 4);
          V.fMean = sqlite3_column_double(pStmt, 5);
          V.iInt = sqlite3_column_int(pStmt, 6);
          break;
        case 3: V.fMin = sqlite3_column_double(pStmt, 3); break;
        default:
          if (const unsigned char* p = sqlite3_column_text(pStmt, 3)) V.sText = reinterpret_cast<const char*>(p);
          if (S.iKind == 4) V.iInt = sqlite3_column_int(pStmt, 4);
      }
      Values.push_back(std::move(V));
    }
    sqlite3_finalize(pStmt);
  }
  const std::vector<TPlain_Key> Order = Sorted_Keys(Values);
  if (AFrom_List) Bench_Exec(ADB, "DROP TABLE temp.Bench_Objects");
  benchmark::DoNotOptimize(Values);
  benchmark::DoNotOptimize(Order);
  return Order.size();
}

void Direct_Reads(benchmark::State& State, bool AFrom_List) {
  Prepare_Session();
  if (Session().On_MariaDB()) return Direct_Reads_ODBC(State, AFrom_List);
  sqlite3* pDB = Session().Direct();
  if (!AFrom_List) Direct_Fill_Objects(pDB);
  for (auto _ : State) Check(State, Direct_Read_Values(pDB, AFrom_List));
  // The connection is kept: its table goes with the run.
  if (!AFrom_List) Bench_Exec(pDB, "DROP TABLE temp.Bench_Objects");
  Report_Peak(State);
}
void BM_Direct_Reads_From_List(benchmark::State& State) { Direct_Reads(State, true); }
void BM_Direct_Reads_From_Table(benchmark::State& State) { Direct_Reads(State, false); }
}  // namespace

BENCHMARK(BM_Create_OL_Data_From_List)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Create_OL_Data_From_Table)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Reads_From_List)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Reads_From_Table)->Unit(benchmark::kMillisecond)->UseRealTime();
// The session goes before the program ends, and its file (or server database) with it.
int main(int argc, char** argv) {
  return Bench_Main(argc, argv, [] { pSession.reset(); });
}
