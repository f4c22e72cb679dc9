// The batch value reader on table values against the plainest hand-written
// SQL reading the same rows, on one SQLite file: 2,000 objects, each with one
// table value of 5 series (one of each series type of the table type) of 50
// cells. Create_OL_Data of the tables of the first 400 and of all 2,000
// objects (given as a list of identifiers) against three statements through
// the sqlite3 C API (the tables, their series in the series types' order,
// their cells by series and position) filtered by the same objects (a TEMP
// table filled per call), read into plain structs, the series attached to
// their tables and the cells to their series, the tables in the reader's
// order. Two sizes: the cost per cell should not grow with the number. With
// LUMDEN_BENCH_BACKEND=mariadb the same rows on the MariaDB server, the direct
// side through ODBC.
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
#include "odbc_direct.h"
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

// The user, the type, the table type, the same on either database.
const char* const Header_Statements[] = {
    "INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (5, 'bench')",
    "INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'G', 0)",
    "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, 5)",
    "INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
    "bVisible, iTag, sDescription, sProcesses) VALUES (1, 'Machine', 1, 1, 0, 0, 0, 1, 0, '', '')",
    "INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (1, 1, 4)",
    "INSERT INTO S_Table_Type (ID_S_Table_Type, sName, iGrapher, sFilename_Settings, bMany_Objects_Handled, "
    "bSuperposed_Objects_Handled, bMean_Curve_Handled, iGraph_Type, iTag, sDescription) VALUES "
    "(1, 'Courbe', 0, '', 0, 0, 0, 0, 0, '')"};
const char sAttribute_Row[] =
    "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, ID_Type_Lien, "
    "Type_Donnee, ID_S_Table_Type, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, "
    "bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, iView_Type) VALUES "
    "(1, 'Courbe', 1, 0, 1, 0, 6, 1, 0, 0, 6, 0, 2, 0, 1, 0, 1, 1, 0)";
const char sAttribute_Right[] =
    "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) VALUES (1, 1, 4)";
std::string Cell_Value(int ASeries, int ACell) { return std::to_string(ASeries % 97) + "." + std::to_string(ACell); }

void Fill(sqlite3* ADB) {
  Bench_Exec(ADB, "BEGIN");
  for (const char* sSQL : Header_Statements) Bench_Exec(ADB, sSQL);
  std::vector<std::vector<long long>> vRows;
  // Stored in the reverse of their order, so that the order is the reader's work.
  for (int s = 1; s <= iNb_Series; ++s) vRows.push_back({s, iNb_Series - s});
  Bench_Insert_Rows(ADB, "INSERT INTO S_Series_Type (ID_S_Series_Type, sName, iOrder, ID_S_Table_Type, bMultiple, "
                         "bNumerical, ID_S_Unit) VALUES (?1, 'Series type ' || ?1, ?2, 1, 0, 1, NULL)",
                    vRows);
  Bench_Exec(ADB, sAttribute_Row);
  Bench_Exec(ADB, sAttribute_Right);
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
      const std::string sValue = Cell_Value(iSeries, c);
      sqlite3_bind_text(pCell, 1, sValue.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(pCell, 2, c);
      sqlite3_bind_int(pCell, 3, iSeries);
      if (sqlite3_step(pCell) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(ADB));
      sqlite3_reset(pCell);
    }
  sqlite3_finalize(pCell);
  Bench_Exec(ADB, "COMMIT");
}

// The same rows on the server, a thousand to a statement.
void Fill_Server(TADOConnection& C) {
  C.BeginTrans();
  for (const char* sSQL : Header_Statements) C.Execute(sSQL);
  // Stored in the reverse of their order, as in the file.
  Bench_Server_Insert(C, "INSERT INTO S_Series_Type (ID_S_Series_Type, sName, iOrder, ID_S_Table_Type, bMultiple, "
                         "bNumerical, ID_S_Unit) ", iNb_Series, [](int s) {
    return std::to_string(s) + ", 'Series type " + std::to_string(s) + "', " + std::to_string(iNb_Series - s) +
           ", 1, 0, 1, NULL";
  });
  C.Execute(sAttribute_Row);
  C.Execute(sAttribute_Right);
  Bench_Server_Insert(C, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) ", iNb_Objects,
                      [](int o) { return std::to_string(o) + ", 'Object " + std::to_string(o) + "', 1, 0"; });
  Bench_Server_Insert(C, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) ", iNb_Objects,
                      [](int o) { return "1, 1, " + std::to_string(o); });
  Bench_Server_Insert(C, "INSERT INTO Donnee_Tableau (ID_Donnee_Tableau, ID_Entite, ID_Propriete_Entite) ", iNb_Objects,
                      [](int o) { return std::to_string(o) + ", " + std::to_string(o) + ", 1"; });
  Bench_Server_Insert(C, "INSERT INTO Donnee_Colonne (ID_Donnee_Colonne, Nom, Ordre, ID_S_Series_Type, ID_Donnee_Tableau, "
                         "Search_Name) ", iNb_Objects * iNb_Series, [](int i) {
    const std::string sType = std::to_string((i - 1) % iNb_Series + 1);
    return std::to_string(i) + ", 'Series " + sType + "', 0, " + sType + ", " + std::to_string((i - 1) / iNb_Series + 1) +
           ", 'SERIES " + sType + "'";
  });
  Bench_Server_Insert(C, "INSERT INTO Donnee_Valeur_Tableau (Valeur, Ordre, ID_Donnee_Colonne, Search_Value) ",
                      iNb_Objects * iNb_Series * iNb_Cells, [](int i) {
    const int iSeries = (i - 1) / iNb_Cells + 1, iCell = (i - 1) % iNb_Cells;
    const std::string sValue = "'" + Cell_Value(iSeries, iCell) + "'";
    return sValue + ", " + std::to_string(iCell) + ", " + std::to_string(iSeries) + ", " + sValue;
  });
  C.CommitTrans();
  Bench_Server_Analyze(C, "Entite, RM_Right_Object, Donnee_Tableau, Donnee_Colonne, Donnee_Valeur_Tableau, S_Series_Type");
}

std::unique_ptr<TData_Bench_Session> pSession;
TData_Bench_Session& Session() {
  if (!pSession)
    pSession = std::make_unique<TData_Bench_Session>(
        "table_values_bench",
        [](TADOConnection& C) {
          if (Bench_On_MariaDB()) return Fill_Server(C);
          Bench_Fill_File("table_values_bench", Fill);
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

// A row of the direct side's statements, its columns read in increasing order.
struct TSQLite_Row {
  sqlite3_stmt* pStmt;
  int Integer(int AColumn) const { return sqlite3_column_int(pStmt, AColumn); }
  std::string String(int AColumn) const { return Text(pStmt, AColumn); }
};
struct TODBC_Row {
  TODBC_Direct::TRows& Rows;
  int Integer(int AColumn) const { return Rows.Integer(AColumn + 1); }
  std::string String(int AColumn) const { return Rows.Text(AColumn + 1); }
};

// The three direct statements, filtered by the objects of Bench_Objects.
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

// The tables, their series and their cells read by ARun (a statement, then
// a function called on each of its rows), assembled and sorted in the reader's order.
template <class TRun>
std::vector<TPlain_Table> Direct_Tables(TRun ARun) {
  std::vector<TPlain_Table> Tables;
  std::unordered_map<int, size_t> Table_Of;
  ARun(sTable_SQL, [&](const auto& R) {
    TPlain_Table T;
    T.iObject = R.Integer(0);
    T.iAttribute = R.Integer(1);
    T.iKey = R.Integer(2);
    Table_Of.emplace(T.iKey, Tables.size());
    Tables.push_back(std::move(T));
  });
  ARun(sSeries_SQL, [&](const auto& R) {
    const int iKey = R.Integer(0);
    auto It = Table_Of.find(R.Integer(1));
    if (It == Table_Of.end()) return;
    TPlain_Series S;
    S.iKey = iKey;
    S.iTable = Tables[It->second].iKey;
    S.iType = R.Integer(2);
    S.sName = R.String(3);
    S.iOrder = R.Integer(4);
    Tables[It->second].Series.push_back(std::move(S));
  });
  // The series no longer move: their places by key.
  std::unordered_map<int, TPlain_Series*> Series_Of;
  for (TPlain_Table& T : Tables)
    for (TPlain_Series& S : T.Series) Series_Of.emplace(S.iKey, &S);
  int iLast = 0;
  TPlain_Series* pLast = nullptr;
  ARun(sCell_SQL, [&](const auto& R) {
    const int iSeries = R.Integer(0);
    if (iSeries != iLast || !pLast) {
      iLast = iSeries;
      auto It = Series_Of.find(iSeries);
      pLast = It == Series_Of.end() ? nullptr : It->second;
      if (!pLast) return;
    }
    TPlain_Cell C;
    C.iKey = R.Integer(1);
    C.sValue = R.String(2);
    C.iOrder = R.Integer(3);
    pLast->Cells.push_back(std::move(C));
  });
  std::sort(Tables.begin(), Tables.end(), [](const TPlain_Table& A, const TPlain_Table& B) {
    if (A.iObject != B.iObject) return A.iObject < B.iObject;
    if (A.iAttribute != B.iAttribute) return A.iAttribute < B.iAttribute;
    return A.iKey < B.iKey;
  });
  return Tables;
}

void Check_Tables(benchmark::State& State, const std::vector<TPlain_Table>& ATables, int AObjects) {
  size_t iCells = 0;
  for (const TPlain_Table& T : ATables)
    for (const TPlain_Series& S : T.Series) iCells += S.Cells.size();
  Check(State, ATables.size(), iCells, AObjects);
}

// On the server through ODBC: the objects in a TEMPORARY table (a thousand to
// an insert), every column read with SQLGetData, row by row.
void Direct_Reads_Tables_ODBC(benchmark::State& State, int AObjects) {
  TODBC_Direct& DB = Session().Direct_ODBC();
  for (auto _ : State) {
    DB.Exec("CREATE TEMPORARY TABLE Bench_Objects (ID_Entite int NOT NULL PRIMARY KEY)");
    DB.Begin();
    Bench_Multi_Row_Insert("INSERT INTO Bench_Objects (ID_Entite) ", AObjects, [](int o) { return std::to_string(o); },
                           [&DB](const std::string& ASQL) { DB.Exec(ASQL); });
    DB.Commit();
    std::vector<TPlain_Table> Tables = Direct_Tables([&](const std::string& ASQL, const auto& ARow) {
      TODBC_Direct::TRows Rows(DB, ASQL);
      while (Rows.Next()) ARow(TODBC_Row{Rows});
    });
    DB.Exec("DROP TEMPORARY TABLE Bench_Objects");
    Check_Tables(State, Tables, AObjects);
    benchmark::DoNotOptimize(Tables);
  }
  Report(State, AObjects);
}

void BM_Direct_Reads_Tables(benchmark::State& State) {
  Session();
  const int iObjects = static_cast<int>(State.range(0));
  if (Session().On_MariaDB()) return Direct_Reads_Tables_ODBC(State, iObjects);
  sqlite3* pDB = Session().Direct();
  std::vector<std::vector<long long>> vObjects;
  for (int o = 1; o <= iObjects; ++o) vObjects.push_back({o});
  for (auto _ : State) {
    Bench_Exec(pDB, "CREATE TEMP TABLE Bench_Objects (ID_Entite int NOT NULL PRIMARY KEY)");
    Bench_Exec(pDB, "BEGIN");
    Bench_Insert_Rows(pDB, "INSERT INTO Bench_Objects (ID_Entite) VALUES (?1)", vObjects);
    Bench_Exec(pDB, "COMMIT");
    std::vector<TPlain_Table> Tables = Direct_Tables([&](const std::string& ASQL, const auto& ARow) {
      sqlite3_stmt* pStmt = nullptr;
      sqlite3_prepare_v2(pDB, ASQL.c_str(), -1, &pStmt, nullptr);
      while (sqlite3_step(pStmt) == SQLITE_ROW) ARow(TSQLite_Row{pStmt});
      sqlite3_finalize(pStmt);
    });
    Bench_Exec(pDB, "DROP TABLE temp.Bench_Objects");
    Check_Tables(State, Tables, iObjects);
    benchmark::DoNotOptimize(Tables);
  }
  Report(State, iObjects);
}
}  // namespace

BENCHMARK(BM_Create_OL_Data_Tables)->Arg(400)->Arg(iNb_Objects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Reads_Tables)->Arg(400)->Arg(iNb_Objects)->Unit(benchmark::kMillisecond)->UseRealTime();
// The session goes before the program ends, and its file (or server database) with it.
int main(int argc, char** argv) {
  return Bench_Main(argc, argv, [] { pSession.reset(); });
}
