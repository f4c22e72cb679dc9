// Update_OL_Statistics_And_Correlation over 20 numerical attributes of 2,000,
// 5,000 and 20,000 objects of one SQLite file (2,000 and 20,000: how the cost
// grows for 10 times the objects), the pictures left out through the
// analysis state's seam, against plain code on a connection opened as the
// library opens its own and kept across repetitions: the same objects (a
// list put in a temporary table), the same rows through the sqlite3 C API by
// the same plan, the same sums (per object means, per attribute mean and
// variance, per pair the common objects' means, variances, covariance, line
// and r), the values sorted for the quantiles and the same matrix file. With
// LUMDEN_BENCH_BACKEND=mariadb (under scripts/with-mariadb) the same rows on
// the server, the direct side through ODBC (bench/odbc_direct.h). Then
// an evaluation by proximity of one attribute of 5,000 objects, whose peak
// memory shows that similarities are not kept as a matrix (run it alone with
// --benchmark_filter to read its peak).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/analysis_subsystem.h"
#include "analysis/statistics/statistics.h"
#include "data_bench_session.h"
#include "foundation/database/temp_tables.h"
#include "structure/cache/structure_cache.h"

namespace {
constexpr int iNb_Objects = 20000, iNb_Attributes = 20;
constexpr int iType = 1;

// Object o's value of attribute a; attribute 1 is missing on every tenth object.
bool Known(int a, int o) { return a != 1 || o % 10 != 0; }
double Value_Of(int a, int o) { return ((o * 7919 + a * 104729) % 1000) / 10.0 + 0.01 * a * o; }

void Fill(sqlite3* ADB) {
  Bench_Exec(ADB, "BEGIN");
  Bench_Exec(ADB, "INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (" + std::to_string(TData_Bench_Session::iUser) +
                      ", 'bench')");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'G', 0)");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, " +
                      std::to_string(TData_Bench_Session::iUser) + ")");
  Bench_Exec(ADB, "INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
                  "bVisible, iTag, sDescription, sProcesses) VALUES (1, 'Type', 1, 1, 0, 0, 0, 1, 0, '', '')");
  Bench_Exec(ADB, "INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (1, 1, 4)");
  std::vector<std::vector<long long>> vRows;
  for (int a = 1; a <= iNb_Attributes; ++a) vRows.push_back({a, a});
  Bench_Insert_Rows(ADB,
                    "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, "
                    "ID_Type_Lien, Type_Donnee, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, "
                    "bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, iView_Type) VALUES (?1, "
                    "'Attribute ' || ?1, ?2, 0, 1, 0, 50, 0, 0, 6, 0, 2, 0, 1, 0, 1, 1, 0)",
                    vRows);
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) VALUES (1, ?1, 4)",
                    vRows);
  vRows.clear();
  for (int o = 1; o <= iNb_Objects; ++o) vRows.push_back({o, iType});
  Bench_Insert_Rows(ADB, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) VALUES (?1, 'Object ' || ?1, ?2, 0)",
                    vRows);
  sqlite3_stmt* pPoint = nullptr;
  sqlite3_prepare_v2(ADB,
                     "INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, "
                     "Valeur_Moyenne, ID_Unite) VALUES (?1, ?2, ?3, ?3, ?3, NULL)",
                     -1, &pPoint, nullptr);
  for (int o = 1; o <= iNb_Objects; ++o)
    for (int a = 1; a <= iNb_Attributes; ++a) {
      if (!Known(a, o)) continue;
      sqlite3_bind_int(pPoint, 1, o);
      sqlite3_bind_int(pPoint, 2, a);
      sqlite3_bind_double(pPoint, 3, Value_Of(a, o));
      if (sqlite3_step(pPoint) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(ADB));
      sqlite3_reset(pPoint);
    }
  sqlite3_finalize(pPoint);
  Bench_Exec(ADB, "COMMIT");
}

// The same rows on the server, in the same order, a thousand to a statement.
void Fill_Server(TADOConnection& C) {
  const std::string sUser = std::to_string(TData_Bench_Session::iUser);
  C.BeginTrans();
  C.Execute("INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (" + sUser + ", 'bench')");
  C.Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'G', 0)");
  C.Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, " + sUser + ")");
  C.Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
            "bVisible, iTag, sDescription, sProcesses) VALUES (1, 'Type', 1, 1, 0, 0, 0, 1, 0, '', '')");
  C.Execute("INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (1, 1, 4)");
  Bench_Server_Insert(C,
                      "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, "
                      "ID_Type_Lien, Type_Donnee, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, "
                      "bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, iView_Type) ",
                      iNb_Attributes, [](int a) {
                        const std::string sA = std::to_string(a);
                        return sA + ", 'Attribute " + sA + "', " + sA + ", 0, 1, 0, 50, 0, 0, 6, 0, 2, 0, 1, 0, 1, 1, 0";
                      });
  Bench_Server_Insert(C, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) ", iNb_Attributes,
                      [](int a) { return "1, " + std::to_string(a) + ", 4"; });
  Bench_Server_Insert(C, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) ", iNb_Objects, [](int o) {
    return std::to_string(o) + ", 'Object " + std::to_string(o) + "', " + std::to_string(iType) + ", 0";
  });
  std::vector<std::pair<int, int>> vKnown;
  for (int o = 1; o <= iNb_Objects; ++o)
    for (int a = 1; a <= iNb_Attributes; ++a)
      if (Known(a, o)) vKnown.emplace_back(o, a);
  Bench_Server_Insert(C,
                      "INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, "
                      "Valeur_Moyenne, ID_Unite) ",
                      static_cast<int>(vKnown.size()), [&](int i) {
                        const auto [o, a] = vKnown[i - 1];
                        char sValue[32];
                        std::snprintf(sValue, sizeof sValue, "%.17g", Value_Of(a, o));
                        return std::to_string(o) + ", " + std::to_string(a) + ", " + sValue + ", " + sValue + ", " +
                               sValue + ", NULL";
                      });
  C.CommitTrans();
  Bench_Server_Analyze(C, "Entite, Donnee_Point");
}

TData_Bench_Session* pSession = nullptr;

TData_Bench_Session& Session() {
  if (!pSession) pSession = new TData_Bench_Session(
      "statistics_bench",
      [](TADOConnection& C) {
        if (Bench_On_MariaDB())
          Fill_Server(C);
        else
          Bench_Fill_File("statistics_bench", Fill);
      },
      [] {
        Register_Analysis_Subsystem();
        Reset_Analysis_State();
        // The pictures are left out: only the numbers are measured.
        Analysis_State().Draw_Graphs = [](const std::string&, const std::string&, const std::string&) {};
        Create_User_Temp_Tables();
        Load_Structure();
      });
  return *pSession;
}

std::string Folder() {
  static const std::string s = std::filesystem::temp_directory_path().string() + "/";
  return s;
}

void Report_Peak(benchmark::State& AState) {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  AState.counters["peak_rss_MiB"] = static_cast<double>(Usage.ru_maxrss) / 1024;
}

void Lists(int ANb_Objects, TStringList& AAttributes, TStringList& AObjects) {
  for (int a = 1; a <= iNb_Attributes; ++a) AAttributes.Add(std::to_string(a));
  for (int o = 1; o <= ANb_Objects; ++o) AObjects.Add(std::to_string(o));
}

void BM_Update_OL_Statistics_And_Correlation(benchmark::State& State) {
  Session();
  TStringList Attributes, Objects;
  Lists(static_cast<int>(State.range(0)), Attributes, Objects);
  for (auto _ : State) {
    TObjectList Statistics(true), Correlations(true);
    Update_OL_Statistics_And_Correlation(Folder(), &Attributes, &Objects, &Statistics, &Correlations);
    if (Correlations.Count() != iNb_Attributes * (iNb_Attributes - 1) / 2) State.SkipWithError("wrong count");
    benchmark::DoNotOptimize(static_cast<TSt_Correlation*>(Correlations[0])->fCorrelation);
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

struct TPlain_Pair {
  double fCovariance, fA, fB, fR;
};

// The library's filter: the objects of a temporary table, the attributes
// without an index of their own ("+"), which leaves the plan to walk each
// object's values by the object's index.
std::string Values_SQL() {
  std::string sAttributes;
  for (int a = 1; a <= iNb_Attributes; ++a) sAttributes += (a > 1 ? ", " : "") + std::to_string(a);
  return "SELECT ID_Entite, ID_Propriete_Entite, Valeur_Moyenne FROM Donnee_Point WHERE ID_Entite IN (SELECT "
         "ID_Entite FROM Bench_Objects) AND +ID_Propriete_Entite IN (" + sAttributes + ")";
}

// The direct side's connection, opened as the library opens its own (a file
// opened by Bench_Open_Direct, or ODBC with the library's connection string)
// and kept across repetitions as the library keeps its one; the objects'
// table and the statements are made once with it.
struct TDirect {
  sqlite3* pDB = nullptr;
  sqlite3_stmt *pInsert = nullptr, *pValues = nullptr;
  std::unique_ptr<TODBC_Direct> Server;
};
TDirect Direct_Side;
TDirect& Direct() {
  TDirect& D = Direct_Side;
  if (D.pDB || D.Server) return D;
  if (Session().On_MariaDB()) {
    D.Server = std::make_unique<TODBC_Direct>(Session().Connection_String());
    D.Server->Exec("CREATE TEMPORARY TABLE Bench_Objects (ID_Entite int NOT NULL PRIMARY KEY)");
    return D;
  }
  D.pDB = Bench_Open_Direct(Session().File());
  Bench_Exec(D.pDB, "CREATE TEMP TABLE Bench_Objects (ID_Entite int NOT NULL PRIMARY KEY)");
  sqlite3_prepare_v2(D.pDB, "INSERT INTO Bench_Objects (ID_Entite) VALUES (?1)", -1, &D.pInsert, nullptr);
  if (sqlite3_prepare_v2(D.pDB, Values_SQL().c_str(), -1, &D.pValues, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(D.pDB));
  return D;
}
void Close_Direct() {
  TDirect& D = Direct_Side;
  D.Server.reset();
  if (!D.pDB) return;
  sqlite3_finalize(D.pInsert);
  sqlite3_finalize(D.pValues);
  sqlite3_close(D.pDB);
  D = {};
}

// Each attribute's sum and count by the object's place in the list.
struct TSums {
  std::vector<std::vector<double>> vSum;
  std::vector<std::vector<int>> vCount;
  void Add(int AObject, int AAttribute, double AValue) {
    vSum[AAttribute][AObject] += AValue;
    ++vCount[AAttribute][AObject];
  }
};

// The objects put in the temporary table in one transaction, then the rows.
void Read_File(TDirect& D, const std::vector<int>& AIDs, std::unordered_map<int, int>& AIndex, TSums& ASums) {
  Bench_Exec(D.pDB, "BEGIN");
  Bench_Exec(D.pDB, "DELETE FROM Bench_Objects");
  for (int iID : AIDs) {
    sqlite3_bind_int(D.pInsert, 1, iID);
    if (sqlite3_step(D.pInsert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(D.pDB));
    sqlite3_reset(D.pInsert);
  }
  Bench_Exec(D.pDB, "COMMIT");
  sqlite3_stmt* pStmt = D.pValues;
  while (sqlite3_step(pStmt) == SQLITE_ROW)
    ASums.Add(AIndex[sqlite3_column_int(pStmt, 0)], sqlite3_column_int(pStmt, 1) - 1, sqlite3_column_double(pStmt, 2));
  sqlite3_reset(pStmt);
}
// The same on the server: the objects a thousand to a statement, the rows
// through bound columns.
void Read_Server(TODBC_Direct& ADB, const std::vector<int>& AIDs, std::unordered_map<int, int>& AIndex,
                 TSums& ASums) {
  ADB.Begin();
  ADB.Exec("DELETE FROM Bench_Objects");
  Bench_Multi_Row_Insert("INSERT INTO Bench_Objects (ID_Entite) ", static_cast<int>(AIDs.size()),
                         [&](int i) { return std::to_string(AIDs[i - 1]); },
                         [&ADB](const std::string& ASQL) { ADB.Exec(ASQL); });
  ADB.Commit();
  TODBC_Direct::TRows Rows(ADB, Values_SQL());
  SQLINTEGER iObject = 0, iAttribute = 0;
  double fMean = 0;
  Rows.Bind(1, iObject);
  Rows.Bind(2, iAttribute);
  Rows.Bind(3, fMean);
  while (Rows.Next()) ASums.Add(AIndex[iObject], iAttribute - 1, fMean);
}

void Append_Number(std::string& AText, double AValue) {
  char s[32];
  AText.append(s, std::to_chars(s, s + sizeof s, AValue, std::chars_format::general, 15).ptr);
}

// The same objects (a list of identifiers, put in a temporary table), the same
// rows by the same plan into dense per-attribute arrays, the same averaging,
// the values sorted for the quantiles, the same centred sums, and the same
// matrix file. A function of its own (never inlined) for callgrind's
// --toggle-collect=*Direct_Pass*.
[[gnu::noinline]] void Direct_Pass(TDirect& D, const std::vector<int>& AIDs, const std::string& AFolder) {
  const int n = static_cast<int>(AIDs.size());
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  std::unordered_map<int, int> Index;
  Index.reserve(AIDs.size());
  for (int o = 0; o < n; ++o) Index.emplace(AIDs[o], o);
  TSums Sums{std::vector<std::vector<double>>(iNb_Attributes, std::vector<double>(n, 0)),
             std::vector<std::vector<int>>(iNb_Attributes, std::vector<int>(n, 0))};
  if (D.Server)
    Read_Server(*D.Server, AIDs, Index, Sums);
  else
    Read_File(D, AIDs, Index, Sums);
  std::vector<std::vector<double>> v(iNb_Attributes, std::vector<double>(n, NaN));
  std::vector<double> vMean(iNb_Attributes), vVariance(iNb_Attributes);
  std::vector<std::vector<std::pair<double, int>>> vSorted(iNb_Attributes);
  for (int a = 0; a < iNb_Attributes; ++a) {
    std::vector<double> vKnown;
    for (int o = 0; o < n; ++o)
      if (Sums.vCount[a][o]) {
        vKnown.push_back(v[a][o] = Sums.vSum[a][o] / Sums.vCount[a][o]);
        vSorted[a].emplace_back(v[a][o], AIDs[o]);
      }
    std::sort(vSorted[a].begin(), vSorted[a].end());
    const TMean_Variance MV = Mean_And_Variance(vKnown);
    vMean[a] = MV.fMean;
    vVariance[a] = MV.fVariance;
  }
  std::vector<TPlain_Pair> vPairs;
  std::vector<double> vX1, vX2;
  for (int i = 0; i < iNb_Attributes; ++i)
    for (int j = i + 1; j < iNb_Attributes; ++j) {
      vX1.clear();
      vX2.clear();
      for (int o = 0; o < n; ++o)
        if (!std::isnan(v[i][o]) && !std::isnan(v[j][o])) {
          vX1.push_back(v[i][o]);
          vX2.push_back(v[j][o]);
        }
      const TMean_Variance M1 = Mean_And_Variance(vX1), M2 = Mean_And_Variance(vX2);
      const double fCovariance = Covariance(vX1, M1.fMean, vX2, M2.fMean);
      const double fA = fCovariance / M2.fVariance;
      vPairs.push_back({fCovariance, fA, M1.fMean - fA * M2.fMean, fCovariance / std::sqrt(M1.fVariance * M2.fVariance)});
    }
  std::string sMatrix = "\xEF\xBB\xBF";
  for (int a = 0; a < iNb_Attributes; ++a) sMatrix += (a ? "\t" : "") + std::to_string(a + 1);
  sMatrix += "\r\n";
  for (int o = 0; o < n; ++o) {
    for (int a = 0; a < iNb_Attributes; ++a) {
      if (a) sMatrix += '\t';
      if (!std::isnan(v[a][o])) Append_Number(sMatrix, v[a][o]);
    }
    sMatrix += "\r\n";
  }
  std::FILE* pFile = std::fopen((AFolder + "data.tsv").c_str(), "wb");
  const bool bWritten = pFile && std::fwrite(sMatrix.data(), 1, sMatrix.size(), pFile) == sMatrix.size();
  if (pFile) std::fclose(pFile);
  if (!bWritten) throw std::runtime_error("cannot write " + AFolder + "data.tsv");
  benchmark::DoNotOptimize(vPairs.data());
  benchmark::DoNotOptimize(vMean.data());
  benchmark::DoNotOptimize(vSorted.data());
}

void BM_Direct(benchmark::State& State) {
  Session();
  std::vector<int> vIDs;
  for (int o = 1; o <= State.range(0); ++o) vIDs.push_back(o);
  // Beside the library's own file, which goes in the temporary folder.
  const std::string sFolder = Folder() + "lumden_statistics_direct/";
  std::filesystem::create_directories(sFolder);
  TDirect& D = Direct();
  for (auto _ : State) Direct_Pass(D, vIDs, sFolder);
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_Evaluation_By_Proximity(benchmark::State& State) {
  Session();
  TStringList Attributes, Objects;
  Lists(static_cast<int>(State.range(0)), Attributes, Objects);
  TObjectList Statistics(true), Correlations(true);
  Update_OL_Statistics_And_Correlation(Folder(), &Attributes, &Objects, &Statistics, &Correlations);
  for (auto _ : State) {
    std::unique_ptr<TSt_Evaluation> E(Create_Evaluation(&Statistics, 1, emProximity, false));
    E->Random_Seed = 1;
    E->Evaluate();
    benchmark::DoNotOptimize(E->fError_Mean);
  }
  Report_Peak(State);
}
}  // namespace

BENCHMARK(BM_Update_OL_Statistics_And_Correlation)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Evaluation_By_Proximity)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
// The session goes before the program ends, and its file with it.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Close_Direct();
  delete pSession;
  return 0;
}
