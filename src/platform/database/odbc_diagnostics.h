// The messages of an ODBC handle, for the data-access layer's errors.
#pragma once

#include <sql.h>

#include <string>

// Every diagnostic record of the handle as "STATE message", one a line;
// "ODBC error" when the driver gave none.
std::string ODBC_Diagnostics(SQLSMALLINT AHandle_Type, SQLHANDLE AHandle);
