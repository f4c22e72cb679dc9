#include "tools/data_source_tables.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "foundation/database/query_layer.h"
#include "platform/database/ado_connection.h"
#include "platform/database/db_schema.h"
#include "platform/exception.h"

namespace {

// The revision a database holds, 0 when it holds none (a run that did not finish).
int32_t Stored_Revision(TADOConnection& AConnection) {
  try {
    auto Query = New_ADO_Query(AConnection, 0);
    Query->Set_SQL("SELECT MAX(iDB_Revision) FROM DB_Revision");
    Query->Open();
    return Query->Eof() || Query->Fields(0).IsNull() ? 0 : Query->Fields(0).AsInteger();
  } catch (const EDatabaseError&) {
    return 0;
  }
}

// The statements of the schema file of the connection's dialect.
std::vector<std::string> Schema_Statements(const std::string& ASchema_Folder, TDB_Dialect ADialect) {
  const std::string sPath = ASchema_Folder + "/" + Schema_File_Name(ADialect);
  std::ifstream File(sPath, std::ios::binary);
  if (!File) throw Exception("The schema file " + sPath + " is missing.");
  std::ostringstream Text;
  Text << File.rdbuf();
  return Split_Schema_Statements(Text.str());
}

// The table that a statement creates, "" for another statement.
std::string Table_Created_By(const std::string& AStatement) {
  static const std::regex kCreate_Table(R"(^\s*CREATE\s+TABLE\s+(\w+))", std::regex::icase);
  std::smatch Match;
  return std::regex_search(AStatement, Match, kCreate_Table) ? std::string(Match[1]) : std::string();
}

// Whether a statement is the schema's row of the revision table, which gives
// the schema's revision.
bool Inserts_The_Revision(const std::string& AStatement) {
  static const std::regex kInsert_Revision(R"(^\s*INSERT\s+INTO\s+DB_Revision\b)", std::regex::icase);
  return std::regex_search(AStatement, kInsert_Revision);
}

// The schema's revision row, which other connections see only once it reads
// 0: the tables of a run are an installation only from its last step, which
// sets the revision. A run that ends before the commit leaves the table
// empty, which reads 0 too.
void Insert_Revision_0(TADOConnection& AConnection, const std::string& AStatement) {
  AConnection.BeginTrans();
  try {
    AConnection.Execute(AStatement);
    AConnection.Execute("UPDATE DB_Revision SET iDB_Revision = 0");
    AConnection.CommitTrans();
  } catch (const EDatabaseError&) {
    if (AConnection.InTransaction()) {
      try {
        AConnection.RollbackTrans();
      } catch (const EDatabaseError&) {
        // The server ends the transaction with the connection.
      }
    }
    throw;
  }
}

// A single value of the server, "" for NULL.
std::string Server_Value(TADOConnection& AConnection, const std::string& ASQL, const std::string& AParameter = "") {
  auto Query = New_ADO_Query(AConnection, 0);
  Query->Set_SQL(ASQL);
  if (!AParameter.empty()) Query->Set_String("pName", AParameter);
  Query->Open();
  return Query->Eof() || Query->Fields(0).IsNull() ? "" : Query->Fields(0).AsString();
}

// Whether the database of the connection holds ATable, as its server lists
// its tables (names compared as the server compares them). EDatabaseError
// when the server does not say, over a lost connection above all: a failed
// look is never taken for an absence.
bool Holds_Table(TADOConnection& AConnection, const std::string& ATable) {
  return !Server_Value(AConnection,
                       "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                       "TABLE_NAME = :pName",
                       ATable)
              .empty();
}

// The statement that drops ATables, for the user to run.
std::string Drop_Statement(const std::vector<std::string>& ATables) {
  std::string sStatement = "DROP TABLE ";
  for (size_t i = 0; i < ATables.size(); ++i) sStatement += (i == 0 ? "" : ", ") + ATables[i];
  return sStatement + ";";
}

// The server's lock of the layout of ADatabase. Lock names are the server's
// own, shared by every database: this one says whose it is, within the 64
// characters MySQL takes.
std::string Layout_Lock_Name(const std::string& ADatabase) {
  const std::string sName = "lumden-install " + ADatabase;
  return sName.size() <= 64 ? sName : ADatabase;
}
}  // namespace

TData_Source_Tables::TData_Source_Tables(TADOConnection& AConnection, const std::string& ASchema_Folder,
                                         const std::string& ADSN)
    : Connection(AConnection), vStatements(Schema_Statements(ASchema_Folder, AConnection.Dialect())), sDSN(ADSN) {
  for (const std::string& sStatement : vStatements)
    if (std::string sTable = Table_Created_By(sStatement); !sTable.empty()) vTables.push_back(std::move(sTable));
  // The lock first: what the run finds afterwards no other run is making.
  std::string sDatabase, sTaken;
  try {
    sDatabase = Server_Value(Connection, "SELECT DATABASE()");
    if (!sDatabase.empty()) sTaken = Server_Value(Connection, "SELECT GET_LOCK(:pName, 0)", Layout_Lock_Name(sDatabase));
  } catch (const EDatabaseError& e) {
    throw Exception("The data source " + sDSN + " cannot be locked for the run (" + e.Message() +
                    "): nothing was written.");
  }
  if (sDatabase.empty())
    throw Exception("The data source " + sDSN +
                    " names no database: nothing was written (give a data source of an empty database).");
  if (sTaken != "1")
    throw Exception("Another run of lumden-install is laying out an installation on the data source " + sDSN +
                    ": nothing was written (wait for it to end, or give another data source).");
  sLock = Layout_Lock_Name(sDatabase);
  std::vector<std::string> vPresent;
  try {
    for (const std::string& sTable : vTables)
      if (Holds_Table(Connection, sTable)) vPresent.push_back(sTable);
  } catch (const EDatabaseError& e) {
    throw Exception("The database of the data source " + sDSN + " cannot be read (" + e.Message() +
                    "): nothing was written.");
  }
  if (vPresent.empty()) return;
  // A finished run leaves every table and its revision; a run that did not
  // finish leaves fewer, or its revision 0.
  if (vPresent.size() == vTables.size() && Stored_Revision(Connection) > 0)
    throw Exception("The database of the data source " + sDSN + " already holds the table " + vPresent.front() +
                    " of an installation: nothing was written (give a data source of an empty database).");
  const std::string sWhich = vPresent.size() < vTables.size()
                                 ? std::to_string(vPresent.size()) + " of the schema's " +
                                       std::to_string(vTables.size()) + " tables"
                                 : "every table of the schema, without its revision";
  throw Exception("The database of the data source " + sDSN + " holds only the tables that a run of " +
                  "lumden-install which did not finish left (" + sWhich + "): nothing was written. Once no run " +
                  "lays out an installation on this data source, drop them and run again: " + Drop_Statement(vPresent));
}

TData_Source_Tables::~TData_Source_Tables() {
  if (sLock.empty()) return;
  try {
    Server_Value(Connection, "SELECT RELEASE_LOCK(:pName)", sLock);
  } catch (const std::exception&) {
    // The server ends it with the connection.
  }
}

void TData_Source_Tables::Create() {
  for (const std::string& sStatement : vStatements) {
    if (Inserts_The_Revision(sStatement))
      Insert_Revision_0(Connection, sStatement);
    else
      Connection.Execute(sStatement);
    if (std::string sTable = Table_Created_By(sStatement); !sTable.empty()) vMade.push_back(std::move(sTable));
  }
}

std::string TData_Source_Tables::Drop() {
  std::vector<std::string> vLeft;
  for (const std::string& sTable : vMade) {
    try {
      Connection.Execute("DROP TABLE " + sTable);
    } catch (const EDatabaseError&) {
      // Gone only when the server says so: a lost connection fails the look too.
      try {
        if (!Holds_Table(Connection, sTable)) continue;
      } catch (const EDatabaseError&) {
      }
      vLeft.push_back(sTable);
    }
  }
  vMade.clear();
  if (vLeft.empty()) return "";
  return "The run could not drop the tables it made in the database of the data source " + sDSN +
         ". Once no run lays out an installation on this data source, drop them: " + Drop_Statement(vLeft);
}
