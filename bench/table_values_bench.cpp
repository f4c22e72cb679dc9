// The batch value reader on table values against the plainest hand-written
// SQL reading the same rows, on one SQLite file: 2,000 objects, each with one
// table value of 5 series (one of each series type of the table type) of 50
// cells. Create_OL_Data of the tables of the first 400 and of all 2,000
// objects (given as a list of identifiers) against three statements through
// the sqlite3 C API (the tables, their series in the series types' order,
// their cells by series and position) filtered by the same objects (a TEMP
// table filled per call), read into plain structs, the series attached to
// their tables and the cells to their series, the tables in the reader's
// order. Two sizes: the cost per cell should not grow with the number.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/tables/data_tables.h"
#include "data_bench_session.h"
#include "foundation/database/temp_tables.h"
#include "lumden/data_reader.h"
#include "platform/text/string_list.h"
#include "sqlite_file.h"
#include "structure/cache/structure_cache.h"

namespace {
constexpr int iNb_Objects = 2000;
constexpr int iNb_Series = 5;
constexpr int iNb_Cells = 50;
constexpr int iAttribute = 1, iObject_Type = 1, iTable_Type = 1;
constexpr int iUser = TData_Bench_Session::iUser;
static_assert(iUser == 5, "the fill gives the rights to user 5");

void Fill(sqlite3* ADB) {
  Bench_Exec(ADB, "BEGIN");
  Bench_Exec(ADB, "INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (5, 'bench')");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'G', 0)");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, 5)");
  Bench_Exec(ADB, "INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
                  "bVisible, iTag, sDescription, sProcesses) VALUES (1, 'Machine', 1, 1, 0, 0, 0, 1, 0, '', '')");
  Bench_Exec(ADB, "INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (1, 1, 4)");
  Bench_Exec(ADB, "INSERT INTO S_Table_Type (ID_S_Table_Type, sName, iGrapher, sFilename_Settings, bMany_Objects_Handled, "
                  "bSuperposed_Objects_Handled, bMean_Curve_Handled, iGraph_Type, iTag, sDescription) VALUES "
                  "(1, 'Courbe', 0, '', 0, 0, 0, 0, 0, '')");
  std::vector<std::vector<long long>> vRows;
  // Stored in the reverse of their order, so that the order is the reader's work.
  for (int s = 1; s <= iNb_Series; ++s) vRows.push_back({s, iNb_Series - s});
  Bench_Insert_Rows(ADB, "INSERT INTO S_Series_Type (ID_S_Series_Type, sName, iOrder, ID_S_Table_Type, bMultiple, "
                         "bNumerical, ID_S_Unit) VALUES (?1, 'Series type ' || ?1, ?2, 1, 0, 1, NULL)",
                    vRows);
  Bench_Exec(ADB, "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, ID_Type_Lien, "
                  "Type_Donnee, ID_S_Table_Type, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, "
                  "bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, iView_Type) VALUES "
                  "(1, 'Courbe', 1, 0, 1, 0, 6, 1, 0, 0, 6, 0, 2, 0, 1, 0, 1, 1, 0)");
  Bench_Exec(ADB, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) VALUES (1, 1, 4)");
  vRows.clear();
  for (int o = 1; o <= iNb_Objects; ++o) vRows.push_back({o});
  Bench_Insert_Rows(ADB, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) VALUES (?1, 'Object ' || ?1, 1, 0)",
                    vRows);
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (1, 1, ?1)", vRows);
  Bench_Insert_Rows(ADB, "INSERT INTO Donnee_Tableau (ID_Donnee_Tableau, ID_Entite, ID_Propriete_Entite) VALUES (?1, ?1, 1)",
                    vRows);
  vRows.clear();
  for (int o = 1; o <= iNb_Objects; ++o)
    for (int s = 1; s <= iNb_Series; ++s) vRows.push_back({(o - 1) * iNb_Series + s, s, o});
  Bench_Insert_Rows(ADB, "INSERT INTO Donnee_Colonne (ID_Donnee_Colonne, Nom, Ordre, ID_S_Series_Type, ID_Donnee_Tableau, "
                         "Search_Name) VALUES (?1, 'Series ' || ?2, 0, ?2, ?3, 'SERIES ' || ?2)",
                    vRows);
  sqlite3_stmt* pCell = nullptr;
  sqlite3_prepare_v2(ADB, "INSERT INTO Donnee_Valeur_Tableau (Valeur, Ordre, ID_Donnee_Colonne, Search_Value) VALUES "
                          "(?1, ?2, ?3, ?1)", -1, &pCell, nullptr);
  for (int iSeries = 1; iSeries <= iNb_Objects * iNb_Series; ++iSeries)
    for (int c = 0; c < iNb_Cells; ++c) {
      const std::string sValue = std::to_string(iSeries % 97) + "." + std::to_string(c);
      sqlite3_bind_text(pCell, 1, sValue.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(pCell, 2, c);
      sqlite3_bind_int(pCell, 3, iSeries);
      if (sqlite3_step(pCell) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(ADB));
      sqlite3_reset(pCell);
    }
  sqlite3_finalize(pCell);
  Bench_Exec(ADB, "COMMIT");
}

TData_Bench_Session& Session() {
  static auto* pSession = new TData_Bench_Session(
      "table_values_bench",
      [](TADOConnection&) {
        sqlite3* pDB = nullptr;
        sqlite3_open(Bench_Database_Path("table_values_bench").c_str(), &pDB);
        Fill(pDB);
        sqlite3_close(pDB);
      },
      [] {
        Create_User_Temp_Tables();
        Load_Structure();
      });
  return *pSession;
}

void Check(benchmark::State& AState, size_t ATables, size_t ACells, int AObjects) {
  if (ATables != static_cast<size_t>(AObjects) || ACells != static_cast<size_t>(AObjects) * iNb_Series * iNb_Cells)
    AState.SkipWithError("wrong count");
}

void Report(benchmark::State& AState, int AObjects) {
  AState.counters["cells"] = static_cast<double>(AObjects) * iNb_Series * iNb_Cells;
  AState.counters["per_cell"] = benchmark::Counter(static_cast<double>(AObjects) * iNb_Series * iNb_Cells,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_Create_OL_Data_Tables(benchmark::State& State) {
  Session();
  const int iObjects = static_cast<int>(State.range(0));
  TObjectList Attributes(false);
  Attributes.Add(Get_Attribute(iAttribute, true));
  TStringList IDs;
  for (int o = 1; o <= iObjects; ++o) IDs.Add(std::to_string(o));
  for (auto _ : State) {
    std::unique_ptr<TObjectList> List(Create_OL_Data(&Attributes, &IDs, false, armLeft_Link, "", ""));
    size_t iCells = 0;
    for (TObject* p : *List)
      for (TObject* s : *static_cast<TD_Data_Table*>(p)->Get_OL_Series())
        iCells += static_cast<size_t>(static_cast<TD_Series*>(s)->Get_OL_Table_Value()->Count());
    Check(State, static_cast<size_t>(List->Count()), iCells, iObjects);
  }
  Report(State, iObjects);
}

// The plain rows.
struct TPlain_Cell {
  int iKey = 0, iOrder = 0;
  std::string sValue;
};
struct TPlain_Series {
  int iKey = 0, iTable = 0, iType = 0, iOrder = 0;
  std::string sName;
  std::vector<TPlain_Cell> Cells;
};
struct TPlain_Table {
  int iObject = 0, iAttribute = 0, iKey = 0;
  std::vector<TPlain_Series> Series;
};

std::string Text(sqlite3_stmt* AStmt, int AColumn) {
  const unsigned char* p = sqlite3_column_text(AStmt, AColumn);
  return p ? reinterpret_cast<const char*>(p) : std::string();
}

void BM_Direct_Reads_Tables(benchmark::State& State) {
  Session();
  const int iObjects = static_cast<int>(State.range(0));
  sqlite3* pDB = Bench_Open_Direct(Session().File());
  const std::string sTables =
      "SELECT ID_Donnee_Tableau FROM Donnee_Tableau WHERE ID_Entite IN (SELECT ID_Entite FROM Bench_Objects) AND "
      "ID_Propriete_Entite = 1";
  const std::string sTable_SQL =
      "SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Tableau FROM Donnee_Tableau WHERE ID_Entite IN (SELECT "
      "ID_Entite FROM Bench_Objects) AND ID_Propriete_Entite = 1";
  const std::string sSeries_SQL =
      "SELECT C.ID_Donnee_Colonne, C.ID_Donnee_Tableau, C.ID_S_Series_Type, C.Nom, C.Ordre FROM Donnee_Colonne C "
      "LEFT JOIN S_Series_Type ST ON ST.ID_S_Series_Type = C.ID_S_Series_Type WHERE C.ID_Donnee_Tableau IN (" +
      sTables + ") ORDER BY ST.iOrder, C.Ordre";
  const std::string sCell_SQL =
      "SELECT ID_Donnee_Colonne, ID_Donnee_Valeur_Tableau, Valeur, Ordre FROM Donnee_Valeur_Tableau WHERE "
      "ID_Donnee_Colonne IN (SELECT ID_Donnee_Colonne FROM Donnee_Colonne WHERE ID_Donnee_Tableau IN (" +
      sTables + ")) ORDER BY ID_Donnee_Colonne, Ordre";
  std::vector<std::vector<long long>> vObjects;
  for (int o = 1; o <= iObjects; ++o) vObjects.push_back({o});
  for (auto _ : State) {
    Bench_Exec(pDB, "CREATE TEMP TABLE Bench_Objects (ID_Entite int NOT NULL PRIMARY KEY)");
    Bench_Exec(pDB, "BEGIN");
    Bench_Insert_Rows(pDB, "INSERT INTO Bench_Objects (ID_Entite) VALUES (?1)", vObjects);
    Bench_Exec(pDB, "COMMIT");
    std::vector<TPlain_Table> Tables;
    std::unordered_map<int, size_t> Table_Of;
    sqlite3_stmt* pStmt = nullptr;
    sqlite3_prepare_v2(pDB, sTable_SQL.c_str(), -1, &pStmt, nullptr);
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      TPlain_Table T;
      T.iObject = sqlite3_column_int(pStmt, 0);
      T.iAttribute = sqlite3_column_int(pStmt, 1);
      T.iKey = sqlite3_column_int(pStmt, 2);
      Table_Of.emplace(T.iKey, Tables.size());
      Tables.push_back(std::move(T));
    }
    sqlite3_finalize(pStmt);
    sqlite3_prepare_v2(pDB, sSeries_SQL.c_str(), -1, &pStmt, nullptr);
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      auto It = Table_Of.find(sqlite3_column_int(pStmt, 1));
      if (It == Table_Of.end()) continue;
      TPlain_Series S;
      S.iKey = sqlite3_column_int(pStmt, 0);
      S.iTable = sqlite3_column_int(pStmt, 1);
      S.iType = sqlite3_column_int(pStmt, 2);
      S.sName = Text(pStmt, 3);
      S.iOrder = sqlite3_column_int(pStmt, 4);
      Tables[It->second].Series.push_back(std::move(S));
    }
    sqlite3_finalize(pStmt);
    // The series no longer move: their places by key.
    std::unordered_map<int, TPlain_Series*> Series_Of;
    for (TPlain_Table& T : Tables)
      for (TPlain_Series& S : T.Series) Series_Of.emplace(S.iKey, &S);
    sqlite3_prepare_v2(pDB, sCell_SQL.c_str(), -1, &pStmt, nullptr);
    int iLast = 0;
    TPlain_Series* pLast = nullptr;
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      const int iSeries = sqlite3_column_int(pStmt, 0);
      if (iSeries != iLast || !pLast) {
        iLast = iSeries;
        auto It = Series_Of.find(iSeries);
        pLast = It == Series_Of.end() ? nullptr : It->second;
        if (!pLast) continue;
      }
      TPlain_Cell C;
      C.iKey = sqlite3_column_int(pStmt, 1);
      C.sValue = Text(pStmt, 2);
      C.iOrder = sqlite3_column_int(pStmt, 3);
      pLast->Cells.push_back(std::move(C));
    }
    sqlite3_finalize(pStmt);
    std::sort(Tables.begin(), Tables.end(), [](const TPlain_Table& A, const TPlain_Table& B) {
      if (A.iObject != B.iObject) return A.iObject < B.iObject;
      if (A.iAttribute != B.iAttribute) return A.iAttribute < B.iAttribute;
      return A.iKey < B.iKey;
    });
    Bench_Exec(pDB, "DROP TABLE temp.Bench_Objects");
    size_t iCells = 0;
    for (const TPlain_Table& T : Tables)
      for (const TPlain_Series& S : T.Series) iCells += S.Cells.size();
    Check(State, Tables.size(), iCells, iObjects);
    benchmark::DoNotOptimize(Tables);
  }
  sqlite3_close(pDB);
  Report(State, iObjects);
}
}  // namespace

BENCHMARK(BM_Create_OL_Data_Tables)->Arg(400)->Arg(iNb_Objects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Reads_Tables)->Arg(400)->Arg(iNb_Objects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
