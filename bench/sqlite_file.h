// What the benchmarks on one SQLite file share: the file's path and ADO
// connection string, and the direct sqlite3 statements that fill it.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/database/ado_sqlite.h"

// A benchmark's size given in the environment (the scaling runs: the same
// benchmark at three sizes), else its usual one.
inline int Bench_Size(const char* AVariable, int ADefault) {
  const char* pValue = std::getenv(AVariable);
  const int iValue = pValue && *pValue ? std::atoi(pValue) : 0;
  return iValue > 0 ? iValue : ADefault;
}

// A file of this process in the temporary folder, named after the benchmark.
inline std::filesystem::path Bench_Database_Path(const std::string& AName) {
  return std::filesystem::temp_directory_path() / ("lumden_" + AName + "_" + std::to_string(getpid()) + ".db");
}
// Fills the benchmark's file through the C API (as fast as the file can take
// rows), after the library has made its schema there.
inline void Bench_Fill_File(const std::string& AName, const std::function<void(sqlite3*)>& AFill) {
  sqlite3* pDB = nullptr;
  sqlite3_open(Bench_Database_Path(AName).c_str(), &pDB);
  AFill(pDB);
  sqlite3_close(pDB);
}
inline std::string Bench_Connection_String(const std::filesystem::path& APath) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + APath.string();
}

// A direct connection to the file opened as the library opens its own: no
// mutex per call, and the library's cache, memory map and temporary storage.
inline sqlite3* Bench_Open_Direct(const std::filesystem::path& APath, int AFlags = SQLITE_OPEN_READWRITE) {
  sqlite3* pDB = nullptr;
  if (sqlite3_open_v2(APath.c_str(), &pDB, AFlags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    throw std::runtime_error(pDB ? sqlite3_errmsg(pDB) : "out of memory");
  Tune_SQLite_Connection(pDB);
  return pDB;
}

inline void Bench_Exec(sqlite3* ADB, const std::string& ASQL) {
  char* pError = nullptr;
  if (sqlite3_exec(ADB, ASQL.c_str(), nullptr, nullptr, &pError) != SQLITE_OK) {
    std::string sError = pError ? pError : "?";
    sqlite3_free(pError);
    throw std::runtime_error(sError + ": " + ASQL);
  }
}

// Runs one prepared insert per row of integers, bound as ?1, ?2...
inline void Bench_Insert_Rows(sqlite3* ADB, const std::string& ASQL, const std::vector<std::vector<long long>>& ARows) {
  sqlite3_stmt* pStmt = nullptr;
  if (sqlite3_prepare_v2(ADB, ASQL.c_str(), -1, &pStmt, nullptr) != SQLITE_OK) throw std::runtime_error(ASQL);
  for (const auto& vRow : ARows) {
    sqlite3_reset(pStmt);
    for (size_t i = 0; i < vRow.size(); ++i) sqlite3_bind_int64(pStmt, static_cast<int>(i + 1), vRow[i]);
    if (sqlite3_step(pStmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(ADB));
  }
  sqlite3_finalize(pStmt);
}
