// ADO connection strings: reading their items and turning them into what the
// database backends open (an SQLite file or an ODBC connection).
#pragma once

#include <string>
#include <utility>
#include <vector>

// One "name=value" item of an ADO connection string, as written.
struct TADO_Item {
  std::string sName;
  std::string sValue;
};

// The items of an ADO connection string in their order. Names are trimmed;
// values are trimmed unless quoted ("..." or '...', the quote doubled inside),
// so a quoted value may hold ";" or "=". An item without "=" is kept with an
// empty value. Never raises.
std::vector<TADO_Item> Parse_ADO_Connection_String(const std::string& AConnection_String);

// The value of the first item whose name equals AName without regard to case
// (blanks inside names count), or "" when there is none.
std::string Get_ADO_Item(const std::vector<TADO_Item>& AItems, const std::string& AName);

// A value written so that Parse_ADO_Connection_String reads it back unchanged:
// as is when it holds nothing special, else between double quotes (also when
// it begins with "=").
std::string Quote_ADO_Value(const std::string& AValue);

// The database engine behind a connection.
enum class TDB_Backend { dbbSQLite, dbbODBC };

// The SQL dialect of a connection, from its provider.
enum class TDB_Dialect { dbdSQLite, dbdSQLServer, dbdMySQL, dbdOracle };

// What a connection string opens.
struct TDB_Target {
  TDB_Backend iBackend = TDB_Backend::dbbSQLite;
  TDB_Dialect iDialect = TDB_Dialect::dbdSQLite;
  std::string sBackend_String;  // SQLite: the file path; ODBC: its connection string
  std::vector<std::string> Secrets;  // texts never to show (passwords), longest first
};

// Reads the provider of an ADO connection string and builds the backend's
// connection: "Microsoft.Jet.OLEDB.4.0" is an SQLite file named by Data Source,
// "SQLOLEDB.1" the FreeTDS driver, "MSDASQL.1" an ODBC data source (the MySQL
// kind), "OraOLEDB.Oracle.1" the Oracle driver. Each value is written as its
// driver reads it back. Raises EDatabaseError for a missing or unknown
// provider, for a missing Data Source, and for a value that the driver cannot
// be given whole ("}" with ";" for FreeTDS and Oracle, blanks at either end for
// the MySQL kind, whose driver trims them).
TDB_Target Resolve_ADO_Connection_String(const std::string& AConnection_String);

// The ODBC driver names used for SQL Server, the MySQL kind (when the string
// names a Server instead of a Data Source) and Oracle: settings, in the
// platform's state, whose defaults "FreeTDS", "MariaDB Unicode" and "Oracle
// ODBC Driver" the library's unload puts back.
struct TODBC_Driver_Names {
  std::string sSQL_Server = "FreeTDS";
  std::string sMySQL = "MariaDB Unicode";
  std::string sOracle = "Oracle ODBC Driver";
};
TODBC_Driver_Names& ODBC_Driver_Names();

// AText with every secret replaced by "***", and with the value of every
// PWD=/Password= item hidden, so that a driver's message never shows a password.
std::string Scrub_Secrets(const std::string& AText, const std::vector<std::string>& ASecrets);
