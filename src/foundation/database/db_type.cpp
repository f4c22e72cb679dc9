/*
 * Maps a database kind number, from 0 to 5, to its display name.
 */
#include "foundation/database/db_type.h"

std::string DB_Type_Name(int32_t ADB_Type) {
  static const char* const Names[] = {"SQL", "ACCESS", "MySQL", "ORACLE", "Directory", "LDAP"};
  return ADB_Type >= 0 && ADB_Type <= 5 ? Names[ADB_Type] : "";
}
