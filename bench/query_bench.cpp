// The query layer against the plainest direct code on the same rows: the
// sqlite3 C API on an SQLite file (reading 100,000 rows of four typed columns,
// and 10,000 inserts that read back their new key, in one transaction), and,
// when LUMDEN_TEST_MYSQL_DSN names a MariaDB data source (scripts/with-mariadb),
// ODBC itself on the same read from the server.
#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/database/query_layer.h"
#include "platform/database/ado_connection.h"
#include "platform/database/ado_query.h"
#include "sqlite_file.h"

namespace {

constexpr int iNb_Rows = 100000;
constexpr int iNb_Inserts = 10000;

const char* const sSelect = "SELECT ID_Row, sName, fValue, dDate FROM B_Rows ORDER BY ID_Row";
const char* const sInsert = "INSERT INTO B_Insert (sName, fValue) VALUES (:pName, :pValue)";

std::filesystem::path Database_Path() {
  static const std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("lumden_bench_" + std::to_string(getpid()) + ".db");
  return Path;
}

std::string SQLite_Connection_String() {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Database_Path().string();
}

// The sums a read makes of every value, so that none is skipped.
struct TRead_Sums {
  int64_t iSum = 0;
  double fSum = 0;
  size_t iLength = 0;
  void Keep() {
    benchmark::DoNotOptimize(iSum);
    benchmark::DoNotOptimize(fSum);
    benchmark::DoNotOptimize(iLength);
  }
};

// Days since 1899-12-30 of a calendar date and time, as direct code computes them.
double Direct_Days(int y, int m, int d, int h, int mi, int s) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int days = era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 693594;
  return days + (h * 3600 + mi * 60 + s) / 86400.0;
}

// "yyyy-mm-dd hh:nn:ss", the text an SQLite file holds for a date.
double Direct_Date(const unsigned char* p) {
  auto n = [p](int i, int w) {
    int v = 0;
    for (int k = 0; k < w; ++k) v = v * 10 + (p[i + k] - '0');
    return v;
  };
  return Direct_Days(n(0, 4), n(5, 2), n(8, 2), n(11, 2), n(14, 2), n(17, 2));
}

// --- the embedded file ---------------------------------------------------------

void Fill_Rows(TADOConnection& C) {
  C.BeginTrans();
  TADOQuery Q(&C);
  Q.Set_SQL("INSERT INTO B_Rows (sName, fValue, dDate) VALUES (:pName, :pValue, :pDate)");
  for (int i = 0; i < iNb_Rows; ++i) {
    Q.Set_String("pName", "Object " + std::to_string(i));
    Q.Set_Float("pValue", i * 0.5);
    Q.Set_DateTime("pDate", 45000.0 + i / 1440.0);
    Q.ExecSQL();
  }
  C.CommitTrans();
}

// The file with its 100,000 rows, made once.
TADOConnection& SQLite_Connection() {
  static std::unique_ptr<TADOConnection> Connection = [] {
    std::filesystem::remove(Database_Path());
    auto C = std::make_unique<TADOConnection>();
    C->Create_If_Missing = true;  // the benchmark makes its own file
    C->Open(SQLite_Connection_String());
    C->Tag = 1;
    C->Execute("CREATE TABLE B_Rows (ID_Row INTEGER PRIMARY KEY AUTOINCREMENT, sName nvarchar(255), fValue float, "
               "dDate datetime)");
    C->Execute("CREATE TABLE B_Insert (ID_B_Insert INTEGER PRIMARY KEY AUTOINCREMENT, sName nvarchar(255), "
               "fValue float)");
    Fill_Rows(*C);
    return C;
  }();
  return *Connection;
}

// A connection of the sqlite3 C API on the same file, opened once as the
// library opens its own and kept across repetitions, as the layer keeps its
// connection.
sqlite3* SQLite_Direct() {
  static sqlite3* pDB = [] {
    SQLite_Connection();
    return Bench_Open_Direct(Database_Path());
  }();
  return pDB;
}

// A statement of the direct connection, prepared once: the layer keeps its
// statements prepared by their text too.
sqlite3_stmt* Direct_Statement(const char* ASQL) {
  sqlite3_stmt* pStmt = nullptr;
  if (sqlite3_prepare_v2(SQLite_Direct(), ASQL, -1, &pStmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(SQLite_Direct()));
  return pStmt;
}

// One read of every row, each side in a function of its own (not inlined) so
// that callgrind can count it alone: --toggle-collect='*Read_Rows_*'.
[[gnu::noinline]] TRead_Sums Read_Rows_Through_Layer(TADOConnection& C) {
  TADOQuery Q(&C);
  Q.Set_SQL(sSelect);
  Q.Open();
  TRead_Sums Sums;
  while (!Q.Eof()) {
    Sums.iSum += Q.Fields(0).AsInteger();
    Sums.iLength += Q.Fields(1).AsString().size();
    Sums.fSum += Q.Fields(2).AsFloat();
    Sums.fSum += Q.Fields(3).AsDateTime();
    Q.Next();
  }
  return Sums;
}

[[gnu::noinline]] TRead_Sums Read_Rows_Directly(sqlite3_stmt* pStmt) {
  TRead_Sums Sums;
  while (sqlite3_step(pStmt) == SQLITE_ROW) {
    Sums.iSum += sqlite3_column_int64(pStmt, 0);
    // The text as a caller gets it from the layer: a string of its own.
    if (sqlite3_column_type(pStmt, 1) != SQLITE_NULL) {
      const auto* pText = reinterpret_cast<const char*>(sqlite3_column_text(pStmt, 1));
      const std::string sName(pText, static_cast<size_t>(sqlite3_column_bytes(pStmt, 1)));
      Sums.iLength += sName.size();
    }
    Sums.fSum += sqlite3_column_double(pStmt, 2);
    if (const unsigned char* pDate = sqlite3_column_text(pStmt, 3)) Sums.fSum += Direct_Date(pDate);
  }
  sqlite3_reset(pStmt);
  return Sums;
}

void Read_Through_Layer(benchmark::State& State, TADOConnection& C) {
  for (auto _ : State) Read_Rows_Through_Layer(C).Keep();
  State.SetItemsProcessed(State.iterations() * iNb_Rows);
}

void BM_SQLite_Read_Query_Layer(benchmark::State& State) { Read_Through_Layer(State, SQLite_Connection()); }

void BM_SQLite_Read_Direct(benchmark::State& State) {
  static sqlite3_stmt* const pStmt = Direct_Statement(sSelect);
  for (auto _ : State) Read_Rows_Directly(pStmt).Keep();
  State.SetItemsProcessed(State.iterations() * iNb_Rows);
}

void BM_SQLite_Insert_Get_ID_Query_Layer(benchmark::State& State) {
  TADOConnection& C = SQLite_Connection();
  for (auto _ : State) {
    C.BeginTrans();
    TADOQuery Q(&C);
    Q.Set_SQL(sInsert);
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

void BM_SQLite_Insert_Get_ID_Direct(benchmark::State& State) {
  sqlite3* pDB = SQLite_Direct();
  static sqlite3_stmt* const pStmt = Direct_Statement("INSERT INTO B_Insert (sName, fValue) VALUES (?, ?)");
  for (auto _ : State) {
    sqlite3_exec(pDB, "BEGIN", nullptr, nullptr, nullptr);
    int64_t iLast = 0;
    for (int i = 0; i < iNb_Inserts; ++i) {
      sqlite3_bind_text(pStmt, 1, "Row", 3, SQLITE_TRANSIENT);
      sqlite3_bind_double(pStmt, 2, i * 0.25);
      sqlite3_step(pStmt);
      sqlite3_reset(pStmt);
      if (sqlite3_changes(pDB) > 0) iLast = sqlite3_last_insert_rowid(pDB);
    }
    sqlite3_exec(pDB, "ROLLBACK", nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(iLast);
  }
  State.SetItemsProcessed(State.iterations() * iNb_Inserts);
}

// --- the MySQL kind through ODBC ------------------------------------------------

const char* MySQL_DSN() {
  const char* pDSN = std::getenv("LUMDEN_TEST_MYSQL_DSN");
  return pDSN && *pDSN ? pDSN : nullptr;
}

std::string MySQL_Database() { return "lumden_bench_" + std::to_string(getpid()); }

std::string MySQL_Server_String() { return std::string("Provider=MSDASQL.1;Data Source=") + MySQL_DSN(); }

// A database of its own on the server with the same 100,000 rows, made once
// (in statements of many rows: one round trip each).
TADOConnection& MySQL_Connection() {
  static std::unique_ptr<TADOConnection> Connection = [] {
    {
      TADOConnection Admin;
      Admin.Open(MySQL_Server_String());
      Admin.Execute("CREATE DATABASE " + MySQL_Database() + " CHARACTER SET utf8mb4");
    }
    auto C = std::make_unique<TADOConnection>();
    C->Open(MySQL_Server_String() + ";initial catalog=" + MySQL_Database());
    C->Tag = 2;
    C->Execute("CREATE TABLE B_Rows (ID_Row INT AUTO_INCREMENT PRIMARY KEY, sName VARCHAR(255), fValue DOUBLE, "
               "dDate DATETIME)");
    for (int iFirst = 0; iFirst < iNb_Rows; iFirst += 1000) {
      std::string sSQL = "INSERT INTO B_Rows (sName, fValue, dDate) VALUES ";
      for (int i = iFirst; i < iFirst + 1000; ++i)
        sSQL += (i > iFirst ? "," : "") + std::string("('Object ") + std::to_string(i) + "', " +
                std::to_string(i * 0.5) + ", DATE_ADD('2023-03-15', INTERVAL " + std::to_string(i) + " MINUTE))";
      C->Execute(sSQL);
    }
    return C;
  }();
  return *Connection;
}

void Drop_MySQL_Database() {
  TADOConnection Admin;
  Admin.Open(MySQL_Server_String());
  Admin.Execute("DROP DATABASE IF EXISTS " + MySQL_Database());
}

void BM_ODBC_Read_Query_Layer(benchmark::State& State) { Read_Through_Layer(State, MySQL_Connection()); }

// The direct ODBC connection, made at the first read and kept across
// repetitions, as the layer keeps its own; closed before the database goes.
struct TODBC_Direct {
  SQLHENV hEnv = SQL_NULL_HENV;
  SQLHDBC hDbc = SQL_NULL_HDBC;
  bool bConnected = false;
  TODBC_Direct() {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv);
    SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, hEnv, &hDbc);
    std::string sConnect = std::string("DSN=") + MySQL_DSN() + ";DATABASE=" + MySQL_Database();
    bConnected = SQL_SUCCEEDED(SQLDriverConnect(hDbc, nullptr, reinterpret_cast<SQLCHAR*>(sConnect.data()), SQL_NTS,
                                                nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
  }
  ~TODBC_Direct() {
    if (bConnected) SQLDisconnect(hDbc);
    SQLFreeHandle(SQL_HANDLE_DBC, hDbc);
    SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
  }
  TODBC_Direct(const TODBC_Direct&) = delete;
  TODBC_Direct& operator=(const TODBC_Direct&) = delete;
};
std::unique_ptr<TODBC_Direct> ODBC_Direct;

void BM_ODBC_Read_Direct(benchmark::State& State) {
  MySQL_Connection();
  if (!ODBC_Direct) ODBC_Direct = std::make_unique<TODBC_Direct>();
  const TODBC_Direct& Direct = *ODBC_Direct;
  if (!Direct.bConnected) {
    State.SkipWithError("cannot connect through ODBC");
    return;
  }
  for (auto _ : State) {
    SQLHSTMT hStmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, Direct.hDbc, &hStmt);
    SQLExecDirect(hStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sSelect)), SQL_NTS);
    long long iID = 0;
    char sName[1024];
    double fValue = 0;
    SQL_TIMESTAMP_STRUCT Date{};
    SQLLEN iInd[4];
    SQLBindCol(hStmt, 1, SQL_C_SBIGINT, &iID, 0, &iInd[0]);
    SQLBindCol(hStmt, 2, SQL_C_CHAR, sName, sizeof sName, &iInd[1]);
    SQLBindCol(hStmt, 3, SQL_C_DOUBLE, &fValue, 0, &iInd[2]);
    SQLBindCol(hStmt, 4, SQL_C_TYPE_TIMESTAMP, &Date, 0, &iInd[3]);
    TRead_Sums Sums;
    while (SQL_SUCCEEDED(SQLFetch(hStmt))) {
      if (iInd[0] != SQL_NULL_DATA) Sums.iSum += iID;
      if (iInd[1] != SQL_NULL_DATA) Sums.iLength += static_cast<size_t>(iInd[1]);
      if (iInd[2] != SQL_NULL_DATA) Sums.fSum += fValue;
      if (iInd[3] != SQL_NULL_DATA)
        Sums.fSum += Direct_Days(Date.year, Date.month, Date.day, Date.hour, Date.minute, Date.second);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
    Sums.Keep();
  }
  State.SetItemsProcessed(State.iterations() * iNb_Rows);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RegisterBenchmark("SQLite_Read_Query_Layer", BM_SQLite_Read_Query_Layer)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SQLite_Read_Direct", BM_SQLite_Read_Direct)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SQLite_Insert_Get_ID_Query_Layer", BM_SQLite_Insert_Get_ID_Query_Layer)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SQLite_Insert_Get_ID_Direct", BM_SQLite_Insert_Get_ID_Direct)
      ->Unit(benchmark::kMillisecond);
  if (MySQL_DSN()) {
    benchmark::RegisterBenchmark("ODBC_Read_Query_Layer", BM_ODBC_Read_Query_Layer)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ODBC_Read_Direct", BM_ODBC_Read_Direct)->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove(Database_Path());
  ODBC_Direct.reset();
  if (MySQL_DSN()) Drop_MySQL_Database();
  return 0;
}
