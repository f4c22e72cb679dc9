#include "tools/data_source_tables.h"

#include <cstdint>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "foundation/database/query_layer.h"
#include "lumden/revisions.h"
#include "platform/database/ado_connection.h"
#include "platform/database/db_schema.h"
#include "platform/exception.h"
#include "platform/text/ustring.h"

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

// The columns that a CREATE TABLE statement gives its table, by name in
// upper case (the server compares column names so): the entries of its
// list, but for the indexes and keys it declares.
std::set<std::string> Columns_Created_By(const std::string& AStatement) {
  static const std::set<std::string> kNot_Columns{"CHECK",   "CONSTRAINT", "FOREIGN", "FULLTEXT",
                                                  "INDEX",   "KEY",        "PERIOD",  "PRIMARY",
                                                  "SPATIAL", "UNIQUE"};
  static const std::regex kFirst_Word(R"(^\s*`?(\w+))");
  std::set<std::string> Columns;
  std::vector<std::string> vEntries;
  int iDepth = 0;
  char cQuote = 0;
  for (const char c : AStatement) {
    if (cQuote != 0) {
      if (c == cQuote) cQuote = 0;
    } else if (c == '\'' || c == '"') {
      cQuote = c;
    } else if (c == '(') {
      if (++iDepth == 1) {
        vEntries.emplace_back();
        continue;
      }
    } else if (c == ')') {
      if (--iDepth == 0) break;
    } else if (c == ',' && iDepth == 1) {
      vEntries.emplace_back();
      continue;
    }
    if (iDepth >= 1) vEntries.back() += c;
  }
  for (const std::string& sEntry : vEntries) {
    std::smatch Match;
    if (!std::regex_search(sEntry, Match, kFirst_Word)) continue;
    const std::string sName = UpperCase(Match[1].str());
    if (!kNot_Columns.contains(sName)) Columns.insert(sName);
  }
  return Columns;
}

// The columns of ATable in the database of the connection, in upper case.
std::set<std::string> Columns_Of(TADOConnection& AConnection, const std::string& ATable) {
  auto Query = New_ADO_Query(AConnection, 0);
  Query->Set_SQL(
      "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :pName");
  Query->Set_String("pName", ATable);
  std::set<std::string> Columns;
  for (Query->Open(); !Query->Eof(); Query->Next()) Columns.insert(UpperCase(Query->Fields(0).AsString()));
  return Columns;
}

// Whether a revision table holds what a run leaves in it: at most one row,
// of revision 0 (until the run's last step) or of the schema's.
bool Holds_A_Run_s_Revision(TADOConnection& AConnection) {
  auto Query = New_ADO_Query(AConnection, 0);
  Query->Set_SQL("SELECT COUNT(*), MAX(iDB_Revision) FROM DB_Revision");
  Query->Open();
  if (Query->Fields(0).AsInteger() == 0) return true;
  if (Query->Fields(0).AsInteger() > 1 || Query->Fields(1).IsNull()) return false;
  const int64_t iRevision = Query->Fields(1).AsInteger();
  return iRevision == 0 || iRevision == LUMDEN_DB_Revision;
}

// Whether a table that the database holds is as a run of the installer makes
// it by AStatement: the columns it creates, by name, and for the revision
// table what a run leaves in it. EDatabaseError when the server does not say.
bool Is_As_A_Run_Makes_It(TADOConnection& AConnection, const std::string& ATable, const std::string& AStatement) {
  if (Columns_Of(AConnection, ATable) != Columns_Created_By(AStatement)) return false;
  return ATable != "DB_Revision" || Holds_A_Run_s_Revision(AConnection);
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

// Names separated by commas, as a statement lists them.
std::string Joined(const std::vector<std::string>& ANames) {
  std::string sJoined;
  for (const std::string& sName : ANames) sJoined += (sJoined.empty() ? "" : ", ") + sName;
  return sJoined;
}

// The statement that drops ATables, for the user to run.
std::string Drop_Statement(const std::vector<std::string>& ATables) { return "DROP TABLE " + Joined(ATables) + ";"; }

// What a run's tables may be dropped after: another run could be making them.
constexpr const char* kOnce_No_Run = "Once no run lays out an installation on this data source, ";

// What a run says of the tables named like the schema's that it finds in the
// database of the data source ADSN: ARun_s are as a run makes them, given
// with the statement that drops them; AOthers are not, and only named.
std::string Refusal_Of_Found_Tables(const std::string& ADSN, const std::vector<std::string>& ARun_s,
                                    const std::vector<std::string>& AOthers, size_t ANb_Schema_Tables) {
  const auto Not_Run_s = [&AOthers](const std::string& ARun) {
    return "tables named like the schema's that are not as " + ARun + " makes them (" + Joined(AOthers) + ")";
  };
  const std::string sHolds = "The database of the data source " + ADSN + " holds ";
  // A host's own tables are never given to drop.
  if (ARun_s.empty())
    return sHolds + Not_Run_s("a run of lumden-install") +
           ": nothing was written (give a data source of an empty database).";
  const std::string sWhich = ARun_s.size() < ANb_Schema_Tables
                                 ? std::to_string(ARun_s.size()) + " of the schema's " +
                                       std::to_string(ANb_Schema_Tables) + " tables"
                                 : "every table of the schema, without its revision";
  const std::string sRun_s = "tables that a run of lumden-install which did not finish left (" + sWhich + ")";
  if (AOthers.empty())
    return sHolds + sRun_s + ": nothing was written. " + kOnce_No_Run + "drop them and run again: " +
           Drop_Statement(ARun_s);
  return sHolds + sRun_s + ", and " + Not_Run_s("a run") + ": nothing was written. " + kOnce_No_Run +
         "the run's tables may be dropped: " + Drop_Statement(ARun_s) +
         " the others are not the installer's to drop (give a data source of an empty database).";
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
  // The tables named like the schema's, each a run's (as a run makes it) or not.
  std::vector<std::string> vPresent, vRun_s, vOthers;
  try {
    for (size_t i = 0; i < vStatements.size(); ++i) {
      const std::string sTable = Table_Created_By(vStatements[i]);
      if (sTable.empty() || !Holds_Table(Connection, sTable)) continue;
      vPresent.push_back(sTable);
      (Is_As_A_Run_Makes_It(Connection, sTable, vStatements[i]) ? vRun_s : vOthers).push_back(sTable);
    }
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
  throw Exception(Refusal_Of_Found_Tables(sDSN, vRun_s, vOthers, vTables.size()));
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
  return "The run could not drop the tables it made in the database of the data source " + sDSN + ". " +
         kOnce_No_Run + "drop them: " + Drop_Statement(vLeft);
}
