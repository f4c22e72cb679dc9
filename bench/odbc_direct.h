// The direct side of the data layer's benchmarks on MariaDB: ODBC itself,
// connected with the same connection string the library gives its driver
// (the ADO string resolved as the library resolves it), in one transaction,
// with prepared statements and bound parameters.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/database/ado_connection_string.h"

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
  void Exec(const std::string& ASQL) {
    SQLHSTMT h = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &h);
    const SQLRETURN r = SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(ASQL.c_str())), SQL_NTS);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) {
      const std::string sError = Diagnostic(SQL_HANDLE_STMT, h);
      SQLFreeHandle(SQL_HANDLE_STMT, h);
      throw std::runtime_error(sError + ": " + ASQL);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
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
