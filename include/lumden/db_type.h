// The database kinds: every SQL text that differs by database is chosen by it.
#pragma once

#include <cstdint>

enum TDB_Type : int32_t {
  dbtSQLServer = 0,
  dbtACCESS = 1,
  dbtMySQL = 2,
  dbtORACLE = 3,
  dbtDirectory = 4,
  dbtLDAP = 5
};
