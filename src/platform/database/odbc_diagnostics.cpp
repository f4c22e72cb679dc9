/*
 * Joins every diagnostic record of the handle into one string, one "STATE message" line per
 * record.
 */
#include "platform/database/odbc_diagnostics.h"

#include <sqlext.h>

std::string ODBC_Diagnostics(SQLSMALLINT AHandle_Type, SQLHANDLE AHandle) {
  std::string sResult;
  SQLCHAR sState[6];
  SQLCHAR sMessage[1024];
  SQLINTEGER iNative = 0;
  SQLSMALLINT iLength = 0;
  // Records are numbered from 1; the loop stops at the first call that is not SQL_SUCCESS, which
  // includes a message truncated by the buffer.
  for (SQLSMALLINT i = 1;
       SQLGetDiagRec(AHandle_Type, AHandle, i, sState, &iNative, sMessage, sizeof sMessage, &iLength) == SQL_SUCCESS;
       ++i) {
    if (!sResult.empty()) sResult += "\n";
    sResult += std::string(reinterpret_cast<char*>(sState)) + " " + reinterpret_cast<char*>(sMessage);
  }
  return sResult.empty() ? "ODBC error" : sResult;
}

