/*
 * Wraps one SOCI session, SQLite or ODBC, chosen by resolving the connection string.
 * Set_ConnectionString closes an open session and resolves the string, keeping any parse error
 * silent. Open resolves again, so the error surfaces there, and then builds the session. Close
 * first releases the statement of every registered query. iGeneration rises at each Open and
 * Close, and bIn_Transaction refuses a commit or rollback without a begin. Every error leaves as
 * EDatabaseError, with the target's secrets scrubbed from its message.
 */
#include "platform/ado_connection.h"

#include <filesystem>

#include <soci/odbc/soci-odbc.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <sql.h>
#include <sqlext.h>

#include "platform/ado_query.h"
#include "platform/exception.h"
#include "platform/odbc_diagnostics.h"

TADOConnection::TADOConnection() = default;

TADOConnection::~TADOConnection() {
  // Each query still registered loses its statement and its pointer back here, so no query is left
  // pointing at this connection.
  for (TADOQuery* pQuery : Queries) {
    pQuery->Release_Statement();
    pQuery->rConnection = nullptr;
  }
  Queries.clear();
  try {
    Close();
  } catch (...) {
    // Closing at destruction has nobody to report to.
  }
}

void TADOConnection::Set_ConnectionString(const std::string& AConnection_String) {
  if (Connected()) Close();
  sConnection_String = AConnection_String;
  // Cleared first so that a string that fails to parse leaves an empty target, not the previous
  // one.
  Target = TDB_Target{};
  try {
    Target = Resolve_ADO_Connection_String(sConnection_String);
  } catch (const EDatabaseError&) {
    // Reported when the connection is opened.
  }
}

void TADOConnection::Open(const std::string& AConnection_String) {
  Set_ConnectionString(AConnection_String);
  Open();
}

void TADOConnection::Open() {
  if (Connected()) return;
  Target = Resolve_ADO_Connection_String(sConnection_String);
  try {
    if (Target.iBackend == TDB_Backend::dbbSQLite) {
      // SOCI reads a string without "=" as the file name itself (blanks allowed).
      std::string sConnect = Target.sBackend_String;
      std::error_code ec;
      // A path that cannot be checked also makes is_regular_file false, so it is refused like a
      // missing file; ":memory:" is never checked.
      if (!Create_If_Missing && sConnect != ":memory:" && !std::filesystem::is_regular_file(sConnect, ec))
        throw EDatabaseError("The database file \"" + sConnect + "\" does not exist.");
      // A name holding "=" would be read as key=value pairs, so it is quoted: "a=b.db" becomes
      // db="a=b.db".
      if (sConnect.find('=') != std::string::npos) sConnect = "db=\"" + sConnect + "\"";
      Session_ = std::make_unique<soci::session>(soci::sqlite3, sConnect);
      // Another process holding the file waits a little instead of failing at once.
      *Session_ << "PRAGMA busy_timeout = 5000";
      // SQLite reads the file only at the first statement: read its schema
      // now, so that a file that is not a database fails to open.
      int iSchema_Version = 0;
      *Session_ << "PRAGMA schema_version", soci::into(iSchema_Version);
    } else {
      Session_ = std::make_unique<soci::session>(soci::odbc, Target.sBackend_String);
    }
  } catch (const std::exception& Error) {
    // Dropped so that Connected() stays false after a failed open.
    Session_.reset();
    Raise_Database_Error(Error);
  }
  bIn_Transaction = false;
  ++iGeneration;
}

void TADOConnection::Close() {
  if (!Session_) return;
  Release_Statements();
  // Moved out before closing, so Connected() is false even when close throws, and a second Close
  // does nothing.
  std::unique_ptr<soci::session> Closing = std::move(Session_);
  bIn_Transaction = false;
  ++iGeneration;
  try {
    Closing->close();
  } catch (const std::exception& Error) {
    Raise_Database_Error(Error);
  }
}

bool TADOConnection::Connected() const { return Session_ != nullptr; }

void TADOConnection::Ensure_Connected() {
  if (!Connected()) Open();
}

soci::session& TADOConnection::Session() {
  Ensure_Connected();
  return *Session_;
}

void TADOConnection::BeginTrans() {
  soci::session& S = Session();
  try {
    S.begin();
  } catch (const std::exception& Error) {
    Raise_Database_Error(Error);
  }
  // Set only after begin succeeded. iNb_Database_Transactions counts each begun transaction.
  bIn_Transaction = true;
  ++iNb_Database_Transactions;
}

void TADOConnection::CommitTrans() {
  if (!bIn_Transaction) throw EDatabaseError("No transaction is active on the connection.");
  // Cleared before the commit, so even a failed commit leaves no transaction recorded. Session_
  // needs no check: Open and Close both clear the flag.
  bIn_Transaction = false;
  try {
    Session_->commit();
  } catch (const std::exception& Error) {
    Raise_Database_Error(Error);
  }
}

void TADOConnection::RollbackTrans() {
  if (!bIn_Transaction) throw EDatabaseError("No transaction is active on the connection.");
  bIn_Transaction = false;
  try {
    Session_->rollback();
  } catch (const std::exception& Error) {
    Raise_Database_Error(Error);
  }
}

void TADOConnection::Execute(const std::string& ASQL) {
  soci::session& S = Session();
  // Counted before running, so statements that fail are counted too.
  ++iNb_Statements;
  if (Target.iBackend == TDB_Backend::dbbODBC && S.get_backend_name() == "odbc") {
    // Straight to the driver: SOCI would read ":new" of an Oracle trigger as
    // a parameter.
    auto* pBackend = static_cast<soci::odbc_session_backend*>(S.get_backend());
    SQLHSTMT hStmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, pBackend->hdbc_, &hStmt)))
      throw EDatabaseError(Scrub(ODBC_Diagnostics(SQL_HANDLE_DBC, pBackend->hdbc_)));
    const SQLRETURN iResult =
        SQLExecDirect(hStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(ASQL.c_str())), SQL_NTS);
    // SQL_NO_DATA, such as an UPDATE matching no row, counts as success. The handle is freed on
    // both paths.
    if (!SQL_SUCCEEDED(iResult) && iResult != SQL_NO_DATA) {
      const std::string sMessage = ODBC_Diagnostics(SQL_HANDLE_STMT, hStmt);
      SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
      throw EDatabaseError(Scrub(sMessage));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
    return;
  }
  try {
    S << ASQL;
  } catch (const std::exception& Error) {
    Raise_Database_Error(Error);
  }
}

void TADOConnection::Release_Statements() {
  for (TADOQuery* pQuery : Queries) pQuery->Release_Statement();
}

int64_t TADOConnection::Last_Insert_ID() {
  soci::session& S = Session();
  try {
    // Only SQLite and MySQL can answer. Any other dialect falls through to the error below, as
    // does a MySQL NULL result read as 0.
    if (Target.iDialect == TDB_Dialect::dbdSQLite) {
      long long iID = 0;
      S.get_last_insert_id("", iID);
      return iID;
    }
    if (Target.iDialect == TDB_Dialect::dbdMySQL) {
      long long iID = 0;
      soci::indicator iInd = soci::i_ok;
      S << "SELECT LAST_INSERT_ID()", soci::into(iID, iInd);
      return iInd == soci::i_ok ? iID : 0;
    }
  } catch (const std::exception& Error) {
    Raise_Database_Error(Error);
  }
  throw EDatabaseError("This database returns new keys through an output parameter only.");
}

std::string TADOConnection::Scrub(const std::string& AMessage) const {
  return Scrub_Secrets(AMessage, Target.Secrets);
}

// A database error keeps its own message but is scrubbed again; any other exception is wrapped
// from its what() text.
void TADOConnection::Raise_Database_Error(const std::exception& AError) const {
  if (const auto* pDatabase_Error = dynamic_cast<const EDatabaseError*>(&AError))
    throw EDatabaseError(Scrub(pDatabase_Error->Message()));
  throw EDatabaseError(Scrub(AError.what()));
}
