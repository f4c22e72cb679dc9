// Update_OL_Statistics_And_Correlation over 20 numerical attributes of 5,000
// and 20,000 objects of one SQLite file, the pictures left out through the
// analysis state's seam, against plain code that reads the same rows through
// the sqlite3 C API and computes the same sums (per object means, per
// attribute mean and variance, per pair the common objects' means,
// variances, covariance, line and r). Then an evaluation by proximity of one
// attribute of 5,000 objects, whose peak memory shows that similarities are
// not kept as a matrix (run it alone with --benchmark_filter to read its peak).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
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

TData_Bench_Session* pSession = nullptr;

TData_Bench_Session& Session() {
  if (!pSession) pSession = new TData_Bench_Session(
      "statistics_bench",
      [](TADOConnection&) { Bench_Fill_File("statistics_bench", Fill); },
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

// The same rows through the C API into dense per-attribute arrays, the same
// averaging and the same centred sums.
void BM_Direct(benchmark::State& State) {
  Session();
  const int n = static_cast<int>(State.range(0));
  sqlite3* pDB = nullptr;
  sqlite3_open_v2(Session().File().c_str(), &pDB, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* pStmt = nullptr;
  sqlite3_prepare_v2(pDB,
                     "SELECT ID_Entite, ID_Propriete_Entite, Valeur_Moyenne FROM Donnee_Point INDEXED BY IX_Donnee_Point_Object WHERE "
                     "ID_Entite BETWEEN 1 AND ?2 AND ID_Propriete_Entite BETWEEN 1 AND ?1",
                     -1, &pStmt, nullptr);
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  for (auto _ : State) {
    std::vector<std::vector<double>> vSum(iNb_Attributes, std::vector<double>(n, 0));
    std::vector<std::vector<int>> vCount(iNb_Attributes, std::vector<int>(n, 0));
    sqlite3_reset(pStmt);
    sqlite3_bind_int(pStmt, 1, iNb_Attributes);
    sqlite3_bind_int(pStmt, 2, n);
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      const int o = sqlite3_column_int(pStmt, 0) - 1, a = sqlite3_column_int(pStmt, 1) - 1;
      vSum[a][o] += sqlite3_column_double(pStmt, 2);
      ++vCount[a][o];
    }
    std::vector<std::vector<double>> v(iNb_Attributes, std::vector<double>(n, NaN));
    std::vector<double> vMean(iNb_Attributes), vVariance(iNb_Attributes);
    for (int a = 0; a < iNb_Attributes; ++a) {
      std::vector<double> vKnown;
      for (int o = 0; o < n; ++o)
        if (vCount[a][o]) vKnown.push_back(v[a][o] = vSum[a][o] / vCount[a][o]);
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
    benchmark::DoNotOptimize(vPairs.data());
    benchmark::DoNotOptimize(vMean.data());
  }
  sqlite3_finalize(pStmt);
  sqlite3_close(pDB);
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

BENCHMARK(BM_Update_OL_Statistics_And_Correlation)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Evaluation_By_Proximity)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
// The session goes before the program ends, and its file with it.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete pSession;
  return 0;
}
