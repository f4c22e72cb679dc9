// Statements on an ODBC connection through the driver itself: parameters
// bound by type (output parameters included), rows fetched in blocks into
// typed buffers, the driver's own messages in every error.
#pragma once

#include <sql.h>

#include <memory>
#include <string>

#include "platform/database/ado_backend.h"

// A statement prepared on AConnection (which outlives it).
std::unique_ptr<TADO_Statement> Prepare_ODBC_Statement(SQLHDBC AConnection, const std::string& ASQL);
