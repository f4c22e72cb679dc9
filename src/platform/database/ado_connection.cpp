#include "platform/database/ado_connection.h"

#include <charconv>
#include <filesystem>
#include <string_view>

#include <soci/odbc/soci-odbc.h>
#include <soci/soci.h>
#include <sql.h>
#include <sqlext.h>

#include "platform/database/ado_backend.h"
#include "platform/database/ado_odbc.h"
#include "platform/database/ado_query.h"
#include "platform/database/ado_sqlite.h"
#include "platform/exception.h"
#include "platform/text/ustring.h"
#include "platform/database/odbc_diagnostics.h"

namespace {

// The driver's connection handle behind a SOCI session. The backend's type
// information is not exported: its name tells instead.
SQLHDBC ODBC_Handle(soci::session& ASession) {
  if (ASession.get_backend_name() != "odbc") throw EDatabaseError("The connection is not an ODBC connection.");
  return static_cast<soci::odbc_session_backend*>(ASession.get_backend())->hdbc_;
}

// What the driver says of the server (no round trip: the handshake told it).
std::string DBMS_Info(SQLHDBC AHandle, SQLUSMALLINT AInfo) {
  char sValue[256] = {};
  SQLSMALLINT iLength = 0;
  if (!SQL_SUCCEEDED(SQLGetInfo(AHandle, AInfo, sValue, sizeof sValue, &iLength))) return "";
  return sValue;
}

bool Mentions_MariaDB(const std::string& AText) { return LowerCase(AText).find("mariadb") != std::string::npos; }

// Checks and orders made after a parent's row is locked must see what other
// writers committed before the lock was granted; InnoDB's default repeatable
// read shows a transaction the rows of its first read instead. The other
// server kinds read committed rows already. A server that logs statements
// refuses InnoDB writes at this level, so it keeps its own.
void Read_Committed_Rows(soci::session& ASession) {
  int iLog_Bin = 0;
  std::string sFormat;
  ASession << "SELECT @@log_bin, @@binlog_format", soci::into(iLog_Bin), soci::into(sFormat);
  if (iLog_Bin != 0 && sFormat == "STATEMENT") return;
  ASession << "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED";
}

}  // namespace

bool Server_Returns_Inserted_Keys(const std::string& ADBMS_Name, const std::string& ADBMS_Version) {
  if (!Mentions_MariaDB(ADBMS_Name) && !Mentions_MariaDB(ADBMS_Version)) return false;
  std::string_view sVersion = ADBMS_Version;
  // MariaDB 10 and later announce themselves as "5.5.5-<version>" to clients
  // that would take a major version of 10 for an old one.
  if (sVersion.substr(0, 6) == "5.5.5-") sVersion.remove_prefix(6);
  int iMajor = 0, iMinor = 0;
  const char* pEnd = sVersion.data() + sVersion.size();
  const auto Major = std::from_chars(sVersion.data(), pEnd, iMajor);
  if (Major.ec != std::errc() || Major.ptr == pEnd || *Major.ptr != '.') return false;
  const auto Minor = std::from_chars(Major.ptr + 1, pEnd, iMinor);
  if (Minor.ec != std::errc()) return false;
  return iMajor > 10 || (iMajor == 10 && iMinor >= 5);
}

EDatabase_Busy::EDatabase_Busy(const std::string& ADatabase)
    : EDatabaseError("The database \"" + ADatabase + "\" was kept busy by another process past the wait."),
      sDatabase(ADatabase) {}
EDatabase_Busy::~EDatabase_Busy() = default;

TADOConnection::TADOConnection() = default;

TADOConnection::~TADOConnection() {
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
  bServer_Returns_Inserted_Keys = bReturns_Inserted_Keys = false;
  try {
    if (Target.iBackend == TDB_Backend::dbbSQLite) {
      const std::string& sPath = Target.sBackend_String;
      const bool bMemory = sPath == ":memory:";
      std::error_code ec;
      if (!Create_If_Missing && !bMemory && !std::filesystem::is_regular_file(sPath, ec))
        throw EDatabaseError("The database file \"" + sPath + "\" does not exist.");
      SQLite_ = std::make_unique<TSQLite_Database>(sPath, Create_If_Missing || bMemory);
    } else {
      Session_ = std::make_unique<soci::session>(soci::odbc, Target.sBackend_String);
      const SQLHDBC hDbc = ODBC_Handle(*Session_);
      ODBC_Statements = std::make_unique<TODBC_Statements>(hDbc);
      bServer_Returns_Inserted_Keys =
          Server_Returns_Inserted_Keys(DBMS_Info(hDbc, SQL_DBMS_NAME), DBMS_Info(hDbc, SQL_DBMS_VER));
      bReturns_Inserted_Keys = bServer_Returns_Inserted_Keys;
      if (Target.iDialect == TDB_Dialect::dbdMySQL) Read_Committed_Rows(*Session_);
    }
  } catch (const std::exception& Error) {
    ODBC_Statements.reset();
    SQLite_.reset();
    Session_.reset();
    Raise_Database_Error(Error);
  }
  bIn_Transaction = false;
  ++iGeneration;
}

void TADOConnection::Close() {
  if (!Connected()) return;
  Release_Statements();
  // Closing ends an open transaction without committing it.
  bIn_Transaction = false;
  ++iGeneration;
  iNb_Prepared_Before = Nb_Prepared_Statements();
  SQLite_.reset();
  // The kept statements go while their connection is still open.
  ODBC_Statements.reset();
  if (!Session_) return;
  std::unique_ptr<soci::session> Closing = std::move(Session_);
  try {
    Closing->close();
  } catch (const std::exception& Error) {
    Raise_Database_Error(Error);
  }
}

bool TADOConnection::Connected() const { return SQLite_ != nullptr || Session_ != nullptr; }

void TADOConnection::Ensure_Connected() {
  if (!Connected()) Open();
}

soci::session& TADOConnection::Session() {
  Ensure_Connected();
  if (!Session_) throw EDatabaseError("An embedded database has no SOCI session.");
  return *Session_;
}

std::unique_ptr<TADO_Statement> TADOConnection::Prepare_Statement(const std::string& ASQL) {
  Ensure_Connected();
  if (SQLite_) return SQLite_->Prepare(ASQL);
  return ODBC_Statements->Prepare(ASQL);
}

int64_t TADOConnection::Nb_Prepared_Statements() const {
  if (SQLite_) return iNb_Prepared_Before + SQLite_->Nb_Prepared();
  if (ODBC_Statements) return iNb_Prepared_Before + ODBC_Statements->Nb_Prepared();
  return iNb_Prepared_Before;
}

void TADOConnection::BeginTrans() {
  Ensure_Connected();
  try {
    // Transactions here write: taking the file's write lock at the start lets a
    // second writer wait for the first (busy timeout) instead of failing when
    // both read first and then both want to write.
    if (SQLite_)
      SQLite_->Execute("BEGIN IMMEDIATE");
    else
      Session_->begin();
  } catch (const std::exception& Error) {
    Raise_Database_Error(Error);
  }
  bIn_Transaction = true;
  ++iNb_Database_Transactions;
}

void TADOConnection::Settle_Transaction() {
  if (SQLite_) {
    bIn_Transaction = SQLite_->In_Transaction();
  } else if (Session_) {
    // SOCI leaves automatic commits off when ending the transaction failed.
    SQLUINTEGER iAutocommit = SQL_AUTOCOMMIT_ON;
    SQLGetConnectAttr(ODBC_Handle(*Session_), SQL_ATTR_AUTOCOMMIT, &iAutocommit, 0, nullptr);
    bIn_Transaction = iAutocommit == SQL_AUTOCOMMIT_OFF;
  } else {
    bIn_Transaction = false;
  }
}

void TADOConnection::CommitTrans() { End_Transaction(TTransaction_End::teCommit); }

void TADOConnection::RollbackTrans() { End_Transaction(TTransaction_End::teRollback); }

void TADOConnection::End_Transaction(TTransaction_End AEnd) {
  if (!bIn_Transaction || !Connected()) throw EDatabaseError("No transaction is active on the connection.");
  const bool bCommit = AEnd == TTransaction_End::teCommit;
  try {
    if (SQLite_)
      SQLite_->Execute(bCommit ? "COMMIT" : "ROLLBACK");
    else if (bCommit)
      Session_->commit();
    else
      Session_->rollback();
  } catch (const std::exception& Error) {
    Settle_Transaction();
    End_Of_Transaction();
    Raise_Database_Error(Error);
  }
  bIn_Transaction = false;
  End_Of_Transaction();
}

void TADOConnection::End_Of_Transaction() {
  if (ODBC_Statements) ODBC_Statements->Transaction_Ended();
}

void TADOConnection::Execute(const std::string& ASQL) {
  Ensure_Connected();
  ++iNb_Statements;
  if (SQLite_) {
    try {
      SQLite_->Execute(ASQL);
    } catch (const std::exception& Error) {
      Raise_Database_Error(Error);
    }
    return;
  }
  // Straight to the driver: SOCI would read ":new" of an Oracle trigger as a
  // parameter.
  const SQLHDBC hDbc = ODBC_Handle(*Session_);
  SQLHSTMT hStmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &hStmt)))
    throw EDatabaseError(Scrub(ODBC_Diagnostics(SQL_HANDLE_DBC, hDbc)));
  const SQLRETURN iResult =
      SQLExecDirect(hStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(ASQL.c_str())), SQL_NTS);
  if (!SQL_SUCCEEDED(iResult) && iResult != SQL_NO_DATA) {
    const std::string sMessage = ODBC_Diagnostics(SQL_HANDLE_STMT, hStmt);
    SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
    throw EDatabaseError(Scrub(sMessage));
  }
  SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
}

void TADOConnection::Release_Statements() {
  for (TADOQuery* pQuery : Queries) pQuery->Release_Statement();
}

int64_t TADOConnection::Last_Insert_ID() {
  Ensure_Connected();
  if (SQLite_) return SQLite_->Last_Insert_ID();
  try {
    if (Target.iDialect == TDB_Dialect::dbdMySQL) {
      // A kept statement: asked after every insertion, it would otherwise be
      // prepared again each time (two round trips instead of one).
      const std::unique_ptr<TADO_Statement> Statement = Prepare_Statement("SELECT LAST_INSERT_ID()");
      if (!Statement->Execute({}, true) || Statement->Kind(0) == TADO_Value_Kind::vkNull) return 0;
      return Statement->Integer(0);
    }
  } catch (const std::exception& Error) {
    Raise_Database_Error(Error);
  }
  throw EDatabaseError("This database returns new keys through an output parameter only.");
}

std::string TADOConnection::Scrub(const std::string& AMessage) const {
  return Scrub_Secrets(AMessage, Target.Secrets);
}

void TADOConnection::Raise_Database_Error(const std::exception& AError) const {
  if (const auto* pBusy = dynamic_cast<const EDatabase_Busy*>(&AError)) {
    if (Raise_Busy) Raise_Busy(pBusy->Database());
    throw EDatabase_Busy(pBusy->Database());
  }
  if (const auto* pDatabase_Error = dynamic_cast<const EDatabaseError*>(&AError))
    throw EDatabaseError(Scrub(pDatabase_Error->Message()));
  throw EDatabaseError(Scrub(AError.what()));
}
