// The database connection of the data-access layer: what the library uses of
// an ADO connection, over the sqlite3 C API (SQLite files) and SOCI's ODBC
// session (ODBC data sources).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/database/ado_connection_string.h"
#include "platform/exception.h"

namespace soci {
class session;
}
class TADOQuery;
class TADO_Statement;
class TODBC_Statements;
class TSQLite_Database;

// Whether a server that the driver names and versions so gives the key of a
// new row in the insertion's own result (INSERT ... RETURNING): MariaDB from
// 10.5 on; never a MySQL server, whatever its version. The version as the
// driver ("10.11.000019") or VERSION() ("10.11.6-MariaDB-log", and
// "5.5.5-10.6.4-MariaDB" behind the prefix older clients are sent) gives it.
bool Server_Returns_Inserted_Keys(const std::string& ADBMS_Name, const std::string& ADBMS_Version);

// A database that other processes kept busy past the backend's wait (an
// SQLite file whose lock they held): it names the database, never with the
// engine's bare "database is locked".
class EDatabase_Busy : public EDatabaseError {
 public:
  explicit EDatabase_Busy(const std::string& ADatabase);
  ~EDatabase_Busy() override;
  const std::string& Database() const { return sDatabase; }

 private:
  std::string sDatabase;
};

class TADOConnection {
 public:
  TADOConnection();
  ~TADOConnection();
  TADOConnection(const TADOConnection&) = delete;
  TADOConnection& operator=(const TADOConnection&) = delete;

  // The ADO connection string, kept as given: it is what settings store and
  // show. Changing it closes an open connection.
  void Set_ConnectionString(const std::string& AConnection_String);
  const std::string& ConnectionString() const { return sConnection_String; }

  // An integer that the owner attaches (the database kind of the connection).
  int Tag = 0;

  // An embedded database file must exist, as an Access file must: a mistyped
  // path fails instead of opening a new empty database. Only whoever creates
  // a database sets this.
  bool Create_If_Missing = false;

  // What the owner raises in place of EDatabase_Busy (its own error naming
  // the database): called with the database's name, from inside the handler
  // of the failure; without it EDatabase_Busy reaches the caller.
  std::function<void(const std::string& ADatabase)> Raise_Busy;

  // Opens with the connection string; EDatabaseError (with the database's own
  // message and never the password) when it cannot.
  void Open();
  void Open(const std::string& AConnection_String);
  void Close();
  bool Connected() const;
  // Opens when closed; does nothing otherwise.
  void Ensure_Connected();

  // The dialect and backend that the provider selected (valid once opened or
  // once a connection string is set).
  TDB_Dialect Dialect() const { return Target.iDialect; }
  TDB_Backend Backend() const { return Target.iBackend; }

  void BeginTrans();
  // A commit or rollback that fails leaves the transaction as the database
  // left it: still open after a COMMIT refused as busy (roll back or retry),
  // closed when the database ended it.
  void CommitTrans();
  void RollbackTrans();
  bool InTransaction() const { return bIn_Transaction; }
  // How many transactions reached the database since the connection object
  // was made: lets nested callers check that only the outermost one did.
  int Nb_Database_Transactions() const { return iNb_Database_Transactions; }
  // How many statements ran on this connection: lets callers check how many
  // round trips an operation makes.
  int64_t Nb_Statements() const { return iNb_Statements; }
  // How many statements the database prepared for queries since the
  // connection object was made: a query of a text run before, now finished,
  // takes its kept statement instead.
  int64_t Nb_Prepared_Statements() const;

  // Runs a statement without parameters or rows.
  void Execute(const std::string& ASQL);

  // The key of the last row inserted on this connection (this session only):
  // sqlite3_last_insert_rowid on SQLite, LAST_INSERT_ID() on the MySQL kind.
  // EDatabaseError on the other dialects, which return keys through an
  // output parameter.
  int64_t Last_Insert_ID();
  // Whether an insertion can return its new key itself (known at Open from
  // what the driver says of the server, without a round trip). Setting it
  // off makes insertions read the key afterwards (tests of that form); it
  // cannot be set on where the server lacks the form.
  bool Returns_Inserted_Keys() const { return bReturns_Inserted_Keys; }
  void Set_Returns_Inserted_Keys(bool AOn) { bReturns_Inserted_Keys = AOn && bServer_Returns_Inserted_Keys; }

  // Grows each time the connection opens: statements prepared before are void.
  int Generation() const { return iGeneration; }

  // The SOCI session of an ODBC connection, opened when closed (for
  // benchmarks). EDatabaseError on an embedded file, which has none.
  soci::session& Session();
  // Error text of the connection, the secrets of its string removed.
  std::string Scrub(const std::string& AMessage) const;
  // The error that a failure of the backend reaches callers as: an
  // EDatabaseError with the message scrubbed, or for a busy database what
  // Raise_Busy raises.
  [[noreturn]] void Raise_Database_Error(const std::exception& AError) const;

 private:
  friend class TADOQuery;
  // Queries free their statements before the session they belong to goes.
  void Release_Statements();
  // A statement of the backend, prepared on the open connection.
  std::unique_ptr<TADO_Statement> Prepare_Statement(const std::string& ASQL);
  enum class TTransaction_End { teCommit, teRollback };
  // CommitTrans and RollbackTrans: the same checks and the same handling of
  // a failure, only the statement (or the ODBC session's call) differs.
  void End_Transaction(TTransaction_End AEnd);
  // After a failed commit or rollback: whether the database still holds the transaction.
  void Settle_Transaction();
  // Kept statements that the driver deletes at the end of a transaction go.
  void End_Of_Transaction();
  std::vector<TADOQuery*> Queries;

  std::string sConnection_String;
  TDB_Target Target;
  std::unique_ptr<TSQLite_Database> SQLite_;
  std::unique_ptr<soci::session> Session_;
  std::unique_ptr<TODBC_Statements> ODBC_Statements;  // of Session_
  int64_t iNb_Prepared_Before = 0;                     // by the connections closed since
  bool bServer_Returns_Inserted_Keys = false;
  bool bReturns_Inserted_Keys = false;
  bool bIn_Transaction = false;
  int iNb_Database_Transactions = 0;
  int iGeneration = 0;
  int64_t iNb_Statements = 0;
};
