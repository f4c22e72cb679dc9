// The prepared statement a query keeps between runs (shared by the query and
// its fields).
#pragma once

#include <memory>
#include <vector>

#include "platform/database/ado_backend.h"
#include "platform/database/ado_query.h"

struct TADOQuery::TParam : TADO_Param {};

struct TADOQuery::TStatement {
  std::unique_ptr<TADO_Statement> Backend;
  int iGeneration = 0;              // of the connection it was prepared on
  std::vector<TADO_Param*> Bound;   // the parameter of each "?", in order
  int iTimeout = 0;                 // the time-out given to the backend
};
