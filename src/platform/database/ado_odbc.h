// Statements on an ODBC connection through the driver itself: parameters
// bound by type (output parameters included), rows fetched in blocks into
// typed buffers, the driver's own messages in every error.
#pragma once

#include <sql.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/database/ado_backend.h"

struct TODBC_Idle_Statements;

// The statements of one ODBC connection. Those of finished queries are kept
// prepared by their text for the next query of the same text: on a server
// each preparation is a round trip, and the lifecycle's calls build a query
// per call. A statement in use is never kept, so two queries of one text at
// once each have their own.
class TODBC_Statements {
 public:
  explicit TODBC_Statements(SQLHDBC AConnection);
  // Frees the kept statements; the connection must still be open.
  ~TODBC_Statements();
  TODBC_Statements(const TODBC_Statements&) = delete;
  TODBC_Statements& operator=(const TODBC_Statements&) = delete;

  // A statement of the text, kept or prepared now.
  std::unique_ptr<TADO_Statement> Prepare(const std::string& ASQL);
  // After a commit or a rollback: drivers that delete prepared statements at
  // the end of a transaction lose the kept ones.
  void Transaction_Ended();
  // How many statements were prepared on the driver (kept ones taken again
  // are not counted).
  int64_t Nb_Prepared() const;

 private:
  std::shared_ptr<TODBC_Idle_Statements> Idle;
};
