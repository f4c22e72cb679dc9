/*
 * Builds a fresh database by reading the connection dialect's schema file whole and running its
 * statements in file order. Split_Schema_Statements cuts the text line by line into statements,
 * and Create_Database_From_Schema connects, chooses the folder, reads the file and executes each
 * statement.
 */
#include "platform/database/db_schema.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_values.h"
#include "platform/exception.h"

#ifndef LUMDEN_DEFAULT_SCHEMA_DIR
#define LUMDEN_DEFAULT_SCHEMA_DIR ""
#endif

namespace {
std::string Upper(std::string AText) {
  for (char& c : AText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return AText;
}

}  // namespace

std::string Schema_File_Name(TDB_Dialect ADialect) {
  switch (ADialect) {
    case TDB_Dialect::dbdSQLite: return "sqlite.sql";
    case TDB_Dialect::dbdMySQL: return "mysql.sql";
    case TDB_Dialect::dbdSQLServer: return "sqlserver.sql";
    case TDB_Dialect::dbdOracle: return "oracle.sql";
  }
  return "";
}

std::vector<std::string> Split_Schema_Statements(const std::string& AText) {
  std::vector<std::string> Statements;
  std::istringstream Input(AText);
  std::string sLine;
  std::string sCurrent;
  bool bBlock = false;
  // Ends the current statement. A plain statement loses its closing ";". A block keeps it, since
  // its END; belongs to the block's text. The block flag is reset for the next statement.
  auto Flush = [&]() {
    std::string s(Trim_Blanks(sCurrent));
    if (!bBlock && !s.empty() && s.back() == ';') s.pop_back();
    s = std::string(Trim_Blanks(s));
    if (!s.empty()) Statements.push_back(s);
    sCurrent.clear();
    bBlock = false;
  };
  while (std::getline(Input, sLine)) {
    // Lines ending in CR LF are read as if they ended in LF.
    if (!sLine.empty() && sLine.back() == '\r') sLine.pop_back();
    const std::string sTrimmed(Trim_Blanks(sLine));
    // Only lines that begin with "--" after their blanks are dropped; "--" after code stays in the
    // statement.
    if (sTrimmed.rfind("--", 0) == 0) continue;
    if (sTrimmed == "/") {
      Flush();
      continue;
    }
    // A statement's kind is settled by its first line. For "CREATE TRIGGER t ...", the inner lines
    // ending in ";" do not end it; only a "/" line does.
    if (Trim_Blanks(sCurrent).empty()) {
      const std::string sUpper = Upper(sTrimmed);
      bBlock = sUpper.rfind("BEGIN", 0) == 0 || sUpper.rfind("DECLARE", 0) == 0 ||
               (sUpper.rfind("CREATE", 0) == 0 && sUpper.find("TRIGGER") != std::string::npos);
    }
    sCurrent += sLine + "\n";
    if (!bBlock && !sTrimmed.empty() && sTrimmed.back() == ';') Flush();
  }
  // A last statement with neither ";" nor "/" is still kept.
  Flush();
  return Statements;
}

std::string Default_Schema_Folder() {
  if (const char* pSource = std::getenv("LUMDEN_SOURCE_DIR"); pSource && *pSource)
    return std::string(pSource) + "/db/schema";
  return "";
}

void Create_Database_From_Schema(TADOConnection& AConnection, const std::string& ASchema_Folder) {
  AConnection.Ensure_Connected();
  const std::string sFolder = ASchema_Folder.empty() ? Default_Schema_Folder() : ASchema_Folder;
  if (sFolder.empty()) throw EDatabaseError("No schema folder is given (LUMDEN_SOURCE_DIR names the source tree).");
  const std::string sPath = sFolder + "/" + Schema_File_Name(AConnection.Dialect());
  std::ifstream File(sPath, std::ios::binary);
  if (!File) throw EDatabaseError("The schema file \"" + sPath + "\" cannot be read.");
  std::ostringstream Text;
  Text << File.rdbuf();
  // A failing statement stops the run, and the statements before it stay executed.
  for (const std::string& sStatement : Split_Schema_Statements(Text.str())) AConnection.Execute(sStatement);
}
