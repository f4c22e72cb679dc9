// The query layer against the same work done through SOCI directly, on an
// SQLite file: reading 100,000 rows of four typed columns, and 10,000
// inserts that read back their new key, in one transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include <soci/soci.h>

#include "foundation/query_layer.h"
#include "platform/ado_connection.h"
#include "platform/ado_query.h"

namespace {

constexpr int iNb_Rows = 100000;
constexpr int iNb_Inserts = 10000;

const char* const sSelect = "SELECT ID_Row, sName, fValue, dDate FROM B_Rows ORDER BY ID_Row";

std::filesystem::path Database_Path() {
  static const std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("lumden_bench_" + std::to_string(getpid()) + ".db");
  return Path;
}

std::string Connection_String() { return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Database_Path().string(); }

// The file with its 100,000 rows, made once.
TADOConnection& Shared_Connection() {
  static std::unique_ptr<TADOConnection> Connection = [] {
    std::filesystem::remove(Database_Path());
    auto C = std::make_unique<TADOConnection>();
    C->Create_If_Missing = true;  // the benchmark makes its own file
    C->Open(Connection_String());
    C->Tag = 1;
    C->Execute("CREATE TABLE B_Rows (ID_Row INTEGER PRIMARY KEY AUTOINCREMENT, sName nvarchar(255), fValue float, "
               "dDate datetime)");
    C->Execute("CREATE TABLE B_Insert (ID_B_Insert INTEGER PRIMARY KEY AUTOINCREMENT, sName nvarchar(255), "
               "fValue float)");
    C->BeginTrans();
    TADOQuery Q(C.get());
    Q.Set_SQL("INSERT INTO B_Rows (sName, fValue, dDate) VALUES (:pName, :pValue, :pDate)");
    for (int i = 0; i < iNb_Rows; ++i) {
      Q.Set_String("pName", "Object " + std::to_string(i));
      Q.Set_Float("pValue", i * 0.5);
      Q.Set_DateTime("pDate", 45000.0 + i / 1440.0);
      Q.ExecSQL();
    }
    C->CommitTrans();
    return C;
  }();
  return *Connection;
}

void BM_Read_Query_Layer(benchmark::State& State) {
  TADOConnection& C = Shared_Connection();
  for (auto _ : State) {
    TADOQuery Q(&C);
    Q.Set_SQL(sSelect);
    Q.Open();
    int64_t iSum = 0;
    double fSum = 0;
    size_t iLength = 0;
    while (!Q.Eof()) {
      iSum += Q.Fields(0).AsInteger();
      iLength += Q.Fields(1).AsString().size();
      fSum += Q.Fields(2).AsFloat();
      fSum += Q.Fields(3).AsDateTime();
      Q.Next();
    }
    benchmark::DoNotOptimize(iSum);
    benchmark::DoNotOptimize(fSum);
    benchmark::DoNotOptimize(iLength);
  }
  State.SetItemsProcessed(State.iterations() * iNb_Rows);
}

void BM_Read_SOCI_Direct(benchmark::State& State) {
  soci::session& S = Shared_Connection().Session();
  for (auto _ : State) {
    soci::rowset<soci::row> Rows = (S.prepare << sSelect);
    int64_t iSum = 0;
    double fSum = 0;
    size_t iLength = 0;
    for (const soci::row& R : Rows) {
      if (R.get_indicator(0) != soci::i_null) iSum += R.get<int>(0);
      if (R.get_indicator(1) != soci::i_null) iLength += R.get<std::string>(1).size();
      if (R.get_indicator(2) != soci::i_null) fSum += R.get<double>(2);
      if (R.get_indicator(3) != soci::i_null) {
        std::tm T = R.get<std::tm>(3);
        fSum += T.tm_mday + T.tm_hour / 24.0;
      }
    }
    benchmark::DoNotOptimize(iSum);
    benchmark::DoNotOptimize(fSum);
    benchmark::DoNotOptimize(iLength);
  }
  State.SetItemsProcessed(State.iterations() * iNb_Rows);
}

void BM_Insert_Get_ID_Query_Layer(benchmark::State& State) {
  TADOConnection& C = Shared_Connection();
  for (auto _ : State) {
    C.BeginTrans();
    TADOQuery Q(&C);
    Q.Set_SQL("INSERT INTO B_Insert (sName, fValue) VALUES (:pName, :pValue)");
    int64_t iLast = 0;
    for (int i = 0; i < iNb_Inserts; ++i) {
      Set_Param_String(Q, "pName", "Row");
      Set_Param_Float(Q, "pValue", i * 0.25, 0);
      iLast = Exec_Insert_Get_ID(Q, "B_Insert");
    }
    C.RollbackTrans();
    benchmark::DoNotOptimize(iLast);
  }
  State.SetItemsProcessed(State.iterations() * iNb_Inserts);
}

void BM_Insert_Get_ID_SOCI_Direct(benchmark::State& State) {
  soci::session& S = Shared_Connection().Session();
  for (auto _ : State) {
    S.begin();
    std::string sName;
    double fValue = 0;
    soci::statement St = (S.prepare << "INSERT INTO B_Insert (sName, fValue) VALUES (:pName, :pValue)",
                          soci::use(sName), soci::use(fValue));
    long long iLast = 0;
    for (int i = 0; i < iNb_Inserts; ++i) {
      sName = "Row";
      fValue = i * 0.25;
      St.execute(true);
      if (St.get_affected_rows() > 0) S.get_last_insert_id("B_Insert", iLast);
    }
    S.rollback();
    benchmark::DoNotOptimize(iLast);
  }
  State.SetItemsProcessed(State.iterations() * iNb_Inserts);
}

BENCHMARK(BM_Read_Query_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_SOCI_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert_Get_ID_Query_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert_Get_ID_SOCI_Direct)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove(Database_Path());
  return 0;
}
