// The database kinds: every SQL text that differs by database is chosen by it.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/db_type.h"

// "SQL", "ACCESS", "MySQL", "ORACLE", "Directory", "LDAP"; "" for another value.
std::string DB_Type_Name(int32_t ADB_Type);
