// The embedded database backend: an SQLite file through the sqlite3 C API,
// with statements prepared once and values read by their own type.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "platform/database/ado_backend.h"

struct sqlite3;
struct TSQLite_Statement_Cache;

// The settings every connection of the library gets on an SQLite file (page
// cache, memory map, temporary storage in memory); code that reads the same
// file directly, such as a benchmark's plain side, opens it the same way.
// EDatabaseError when SQLite refuses one.
void Tune_SQLite_Connection(sqlite3* ADB);

// How long a statement waits for other processes to let go of the file
// before it fails with EDatabase_Busy. Eight processes writing at once for
// 40 s (creations, values, importations, the trash, their logins) held the
// lock 0.12 s at the most per transaction and waited 1.3 s at the most for
// it; 30 s leaves that margin many times over for longer transactions (a
// large importation, a cascade) and more processes, and still tells a user
// within half a minute, before a web request is cut off, that a process holds
// the file (one stopped inside a transaction, say).
inline constexpr int iSQLite_Busy_Wait_Seconds = 30;

// The state of a connection's wait for the file (see Wait_For_File).
struct TSQLite_Busy_Wait {
  std::chrono::steady_clock::time_point Since;
  std::minstd_rand Random;
};

class TSQLite_Database {
 public:
  // Opens the file named by APath as it stands: no character of it is read as
  // an option. Creates a missing file only with ACreate. EDatabaseError with
  // SQLite's message when the file cannot be opened or is not a database.
  TSQLite_Database(const std::string& APath, bool ACreate);
  ~TSQLite_Database();
  TSQLite_Database(const TSQLite_Database&) = delete;
  TSQLite_Database& operator=(const TSQLite_Database&) = delete;

  // Runs one statement to its end.
  void Execute(const std::string& ASQL);
  // True while a transaction is open, whatever the last BEGIN, COMMIT or
  // ROLLBACK did: SQLite keeps a transaction open when COMMIT finds the file busy.
  bool In_Transaction() const;
  int64_t Last_Insert_ID() const;
  // How many statements were prepared (kept ones taken again are not counted).
  int64_t Nb_Prepared() const;
  std::unique_ptr<TADO_Statement> Prepare(const std::string& ASQL);

 private:
  sqlite3* pDB = nullptr;
  std::unique_ptr<TSQLite_Busy_Wait> Busy_Wait;
  // Statements of finished queries, kept prepared by their text.
  std::shared_ptr<TSQLite_Statement_Cache> Cache;
};
