// The direct side of the data layer's benchmarks on MariaDB: ODBC itself,
// connected with the same connection string the library gives its driver
// (the ADO string resolved as the library resolves it), in one transaction,
// with prepared statements and bound parameters; its rows read with bound
// columns and SQLGetData. And the server's fill: many rows to a statement.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_connection_string.h"

// The benchmark runs on the MariaDB server rather than an SQLite file.
inline bool Bench_On_MariaDB() {
  const char* pBackend = std::getenv("LUMDEN_BENCH_BACKEND");
  return pBackend && std::strcmp(pBackend, "mariadb") == 0;
}

inline std::string Bench_MySQL_Server_String() {
  const char* pDSN = std::getenv("LUMDEN_TEST_MYSQL_DSN");
  if (!pDSN || !*pDSN) throw std::runtime_error("LUMDEN_TEST_MYSQL_DSN is not set (run through scripts/with-mariadb)");
  return std::string("Provider=MSDASQL.1;Data Source=") + pDSN;
}

// Rows 1..ANb, each given by ARow ("1, 'a', 2": the values of row i, written
// by the benchmark itself), inserted with AInsert ("INSERT INTO T (a, b, c) ")
// a thousand rows to a statement, each statement run by AExecute: one round
// trip per thousand rows, not one per row.
inline void Bench_Multi_Row_Insert(const std::string& AInsert, int ANb, const std::function<std::string(int)>& ARow,
                                   const std::function<void(const std::string&)>& AExecute) {
  constexpr int iRows_Per_Statement = 1000;
  std::string sSQL;
  for (int i = 1; i <= ANb; ++i) {
    sSQL += sSQL.empty() ? AInsert + "VALUES (" : ", (";
    sSQL += ARow(i);
    sSQL += ')';
    if (i % iRows_Per_Statement == 0 || i == ANb) {
      AExecute(sSQL);
      sSQL.clear();
    }
  }
}
// The same through a library connection (the session's fill).
inline void Bench_Server_Insert(TADOConnection& C, const std::string& AInsert, int ANb,
                                const std::function<std::string(int)>& ARow) {
  Bench_Multi_Row_Insert(AInsert, ANb, ARow, [&C](const std::string& ASQL) { C.Execute(ASQL); });
}
// The filled tables' statistics taken at once: the server would otherwise
// take them again in the background some time after the fill, and the plans
// (of both sides) would change in the middle of the runs.
inline void Bench_Server_Analyze(TADOConnection& C, const std::string& ATables) {
  C.Execute("ANALYZE TABLE " + ATables);
}

class TODBC_Direct {
 public:
  explicit TODBC_Direct(const std::string& AADO_Connection_String) {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv);
    SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, hEnv, &hDbc);
    std::string sTarget = Resolve_ADO_Connection_String(AADO_Connection_String).sBackend_String;
    SQLCHAR sOut[1024];
    SQLSMALLINT iOut = 0;
    Check(SQLDriverConnect(hDbc, nullptr, reinterpret_cast<SQLCHAR*>(sTarget.data()), SQL_NTS, sOut, sizeof sOut,
                           &iOut, SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, hDbc);
  }
  ~TODBC_Direct() {
    for (SQLHSTMT h : Statements) SQLFreeHandle(SQL_HANDLE_STMT, h);
    SQLDisconnect(hDbc);
    SQLFreeHandle(SQL_HANDLE_DBC, hDbc);
    SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
  }
  TODBC_Direct(const TODBC_Direct&) = delete;
  TODBC_Direct& operator=(const TODBC_Direct&) = delete;

  void Begin() {
    Check(SQLSetConnectAttr(hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
          SQL_HANDLE_DBC, hDbc);
  }
  void Commit() {
    Check(SQLEndTran(SQL_HANDLE_DBC, hDbc, SQL_COMMIT), SQL_HANDLE_DBC, hDbc);
    SQLSetConnectAttr(hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  }
  // Returns the rows the statement changed.
  long long Exec(const std::string& ASQL) {
    SQLHSTMT h = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &h);
    const SQLRETURN r = SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(ASQL.c_str())), SQL_NTS);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) {
      const std::string sError = Diagnostic(SQL_HANDLE_STMT, h);
      SQLFreeHandle(SQL_HANDLE_STMT, h);
      throw std::runtime_error(sError + ": " + ASQL);
    }
    SQLLEN iRows = 0;
    SQLRowCount(h, &iRows);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return iRows;
  }
  // A statement prepared once, freed with the connection.
  SQLHSTMT Prepare(const std::string& ASQL) {
    SQLHSTMT h = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &h);
    Statements.push_back(h);
    Check(SQLPrepare(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(ASQL.c_str())), SQL_NTS), SQL_HANDLE_STMT, h);
    return h;
  }
  // Binds to the caller's variables, read at each Execute.
  static void Bind_Integer(SQLHSTMT h, int AIndex, SQLINTEGER& AValue) {
    Check(SQLBindParameter(h, static_cast<SQLUSMALLINT>(AIndex), SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                           &AValue, 0, nullptr),
          SQL_HANDLE_STMT, h);
  }
  static void Bind_Double(SQLHSTMT h, int AIndex, double& AValue) {
    Check(SQLBindParameter(h, static_cast<SQLUSMALLINT>(AIndex), SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                           &AValue, 0, nullptr),
          SQL_HANDLE_STMT, h);
  }
  // AText holds at most AColumn_Size characters; ALength is set by the caller (SQL_NTS).
  static void Bind_Text(SQLHSTMT h, int AIndex, char* AText, SQLULEN AColumn_Size, SQLLEN& ALength) {
    Check(SQLBindParameter(h, static_cast<SQLUSMALLINT>(AIndex), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                           AColumn_Size, 0, AText, static_cast<SQLLEN>(AColumn_Size + 1), &ALength),
          SQL_HANDLE_STMT, h);
  }
  static void Execute(SQLHSTMT h) { Check(SQLExecute(h), SQL_HANDLE_STMT, h); }
  // The first column of the first row of a one-value query.
  long long Scalar(const std::string& ASQL) {
    SQLHSTMT h = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &h);
    long long iValue = -1;
    SQLLEN iInd = 0;
    if (SQL_SUCCEEDED(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(ASQL.c_str())), SQL_NTS)) &&
        SQL_SUCCEEDED(SQLFetch(h)))
      SQLGetData(h, 1, SQL_C_SBIGINT, &iValue, 0, &iInd);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return iValue;
  }

  // The rows of one query, run at once: leading columns bound to the caller's
  // variables, the rest (texts of any length) read with SQLGetData, in
  // increasing column order, row by row.
  class TRows {
   public:
    TRows(TODBC_Direct& ADB, const std::string& ASQL) {
      SQLAllocHandle(SQL_HANDLE_STMT, ADB.hDbc, &h);
      const SQLRETURN r = SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(ASQL.c_str())), SQL_NTS);
      if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) {
        const std::string sError = Diagnostic(SQL_HANDLE_STMT, h);
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        throw std::runtime_error(sError + ": " + ASQL);
      }
    }
    ~TRows() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
    TRows(const TRows&) = delete;
    TRows& operator=(const TRows&) = delete;

    void Bind(int AColumn, SQLINTEGER& AValue) {
      Check(SQLBindCol(h, static_cast<SQLUSMALLINT>(AColumn), SQL_C_SLONG, &AValue, 0, &Indicators.at(AColumn)),
            SQL_HANDLE_STMT, h);
    }
    void Bind(int AColumn, double& AValue) {
      Check(SQLBindCol(h, static_cast<SQLUSMALLINT>(AColumn), SQL_C_DOUBLE, &AValue, 0, &Indicators.at(AColumn)),
            SQL_HANDLE_STMT, h);
    }
    // A bound column of the current row is NULL (its variable is left as it was).
    bool Null(int AColumn) const { return Indicators.at(AColumn) == SQL_NULL_DATA; }
    bool Next() { return SQL_SUCCEEDED(SQLFetch(h)); }
    // A number column of the current row through SQLGetData; 0 when NULL.
    SQLINTEGER Integer(int AColumn) { return Number<SQLINTEGER>(AColumn, SQL_C_SLONG); }
    double Real(int AColumn) { return Number<double>(AColumn, SQL_C_DOUBLE); }
    // The column's text, piece by piece when longer than the buffer; empty when NULL.
    std::string Text(int AColumn) {
      std::string sValue;
      char sPiece[256];
      for (;;) {
        SQLLEN iIndicator = 0;
        const SQLRETURN r =
            SQLGetData(h, static_cast<SQLUSMALLINT>(AColumn), SQL_C_CHAR, sPiece, sizeof sPiece, &iIndicator);
        if (r == SQL_NO_DATA || iIndicator == SQL_NULL_DATA) break;
        Check(r, SQL_HANDLE_STMT, h);
        const bool bWhole = r == SQL_SUCCESS && iIndicator != SQL_NO_TOTAL;
        sValue.append(sPiece, bWhole ? static_cast<size_t>(iIndicator) : sizeof sPiece - 1);
        if (bWhole) break;
      }
      return sValue;
    }

   private:
    template <class T>
    T Number(int AColumn, SQLSMALLINT AType) {
      T Value = 0;
      SQLLEN iIndicator = 0;
      Check(SQLGetData(h, static_cast<SQLUSMALLINT>(AColumn), AType, &Value, 0, &iIndicator), SQL_HANDLE_STMT, h);
      return iIndicator == SQL_NULL_DATA ? 0 : Value;
    }

    SQLHSTMT h = nullptr;
    std::vector<SQLLEN> Indicators = std::vector<SQLLEN>(32);
  };

 private:
  static std::string Diagnostic(SQLSMALLINT AType, SQLHANDLE AHandle) {
    SQLCHAR sState[6] = {0}, sText[512] = {0};
    SQLINTEGER iNative = 0;
    SQLSMALLINT iLength = 0;
    SQLGetDiagRec(AType, AHandle, 1, sState, &iNative, sText, sizeof sText, &iLength);
    return std::string(reinterpret_cast<char*>(sState)) + " " + reinterpret_cast<char*>(sText);
  }
  static void Check(SQLRETURN ACode, SQLSMALLINT AType, SQLHANDLE AHandle) {
    if (!SQL_SUCCEEDED(ACode)) throw std::runtime_error(Diagnostic(AType, AHandle));
  }

  SQLHENV hEnv = nullptr;
  SQLHDBC hDbc = nullptr;
  std::vector<SQLHSTMT> Statements;
};
