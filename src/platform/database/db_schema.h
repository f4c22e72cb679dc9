// Creating a fresh database from the schema files of db/schema/.
#pragma once

#include <string>
#include <vector>

#include "platform/database/ado_connection_string.h"

class TADOConnection;

// The file of a dialect in the schema folder: sqlite.sql, mysql.sql,
// sqlserver.sql or oracle.sql.
std::string Schema_File_Name(TDB_Dialect ADialect);

// The statements of a schema text: each ends with ";" at the end of a line,
// or, for a block (a trigger or BEGIN ... END), with a line holding only "/".
// Comment lines ("--") are left out.
std::vector<std::string> Split_Schema_Statements(const std::string& AText);

// The schema folder of a source tree: $LUMDEN_SOURCE_DIR/db/schema when the
// variable is set, else "". No path of the tree is built in: the library and
// the programs installed with it must not lead into the tree they came from.
std::string Default_Schema_Folder();

// Runs every statement of the connection's dialect file on an empty database;
// without a folder, in Default_Schema_Folder(). EDatabaseError when there is
// no folder, the file is missing or a statement fails.
void Create_Database_From_Schema(TADOConnection& AConnection, const std::string& ASchema_Folder = "");
