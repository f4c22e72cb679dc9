// The database kinds: every SQL text that differs by database is chosen by it.
#pragma once

#include <cstdint>
#include <string>

enum TDB_Type : int32_t {
  dbtSQLServer = 0,
  dbtACCESS = 1,
  dbtMySQL = 2,
  dbtORACLE = 3,
  dbtDirectory = 4,
  dbtLDAP = 5
};

// "SQL", "ACCESS", "MySQL", "ORACLE", "Directory", "LDAP"; "" for another value.
std::string DB_Type_Name(int32_t ADB_Type);
