#include "platform/database/ado_sqlite.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <deque>
#include <iterator>
#include <memory>
#include <random>
#include <thread>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_values.h"
#include "platform/exception.h"
#include "platform/files/mapped_file.h"

namespace {

// The file the connection works on, to name it in errors.
std::string Database_Name(sqlite3* ADB) {
  const char* pFile = sqlite3_db_filename(ADB, "main");
  return pFile && *pFile ? pFile : ":memory:";
}

// The error of a result that is not a success: a file that other processes
// kept locked past the wait names the file.
[[noreturn]] void Fail(sqlite3* ADB, int AResult) {
  if ((AResult & 0xFF) == SQLITE_BUSY) throw EDatabase_Busy(Database_Name(ADB));
  throw EDatabaseError(sqlite3_errmsg(ADB));
}
[[noreturn]] void Fail(sqlite3* ADB) { Fail(ADB, sqlite3_extended_errcode(ADB)); }

// SQLite's own wait sleeps longer and longer between its tries (100 ms from
// the twelfth on): with several processes writing in turn, the file was taken
// again between two of its tries each time, and a waiter gave up after its 5 s
// although no transaction held the file for more than a fraction of a second.
// Tries about a millisecond apart take the file as soon as it is free; the
// pause is drawn at random so that waiters do not wake together. ACount is
// the number of tries made for this lock already.
int Wait_For_File(void* AWait, int ACount) {
  auto& Wait = *static_cast<TSQLite_Busy_Wait*>(AWait);
  const auto Now = std::chrono::steady_clock::now();
  if (ACount == 0)
    Wait.Since = Now;
  else if (Now - Wait.Since >= std::chrono::seconds(iSQLite_Busy_Wait_Seconds))
    return 0;
  std::uniform_int_distribution<int> Pause_Microseconds(500, 1500);
  std::this_thread::sleep_for(std::chrono::microseconds(Pause_Microseconds(Wait.Random)));
  return 1;
}

// Dates have no storage class of their own: a column declared as a date or a
// time holds them as text.
bool Is_Date_Declaration(const char* ADeclared) {
  if (!ADeclared) return false;
  std::string s(ADeclared);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s.find("date") != std::string::npos || s.find("time") != std::string::npos;
}

}  // namespace

// Statements whose query went away, kept prepared for the next query of the
// same text: the lifecycle's calls build a query per call, and preparing
// again was a sixth of a creation's time. Bounded; the oldest goes first.
// A reset statement holds no lock, so a kept one stops no writer.
struct TSQLite_Statement_Cache {
  static constexpr size_t iCapacity = 64;
  std::deque<std::pair<std::string, sqlite3_stmt*>> Idle;  // oldest first
  bool bClosed = false;
  int64_t iNb_Prepared = 0;

  sqlite3_stmt* Take(const std::string& ASQL) {
    for (auto it = Idle.rbegin(); it != Idle.rend(); ++it)
      if (it->first == ASQL) {
        sqlite3_stmt* p = it->second;
        Idle.erase(std::next(it).base());
        return p;
      }
    return nullptr;
  }
  void Give(std::string ASQL, sqlite3_stmt* AStmt) {
    if (bClosed) {
      sqlite3_finalize(AStmt);
      return;
    }
    if (Idle.size() >= iCapacity) {
      sqlite3_finalize(Idle.front().second);
      Idle.pop_front();
    }
    Idle.emplace_back(std::move(ASQL), AStmt);
  }
  void Close() {
    for (auto& [sSQL, p] : Idle) sqlite3_finalize(p);
    Idle.clear();
    bClosed = true;
  }
};

namespace {

class TSQLite_Statement final : public TADO_Statement {
 public:
  TSQLite_Statement(sqlite3* ADB, const std::string& ASQL, std::shared_ptr<TSQLite_Statement_Cache> ACache)
      : pDB(ADB), sSQL(ASQL), Cache(std::move(ACache)) {
    pStmt = Cache->Take(ASQL);
    if (pStmt) return;
    ++Cache->iNb_Prepared;
    const int iResult = sqlite3_prepare_v2(pDB, ASQL.c_str(), static_cast<int>(ASQL.size()), &pStmt, nullptr);
    if (iResult != SQLITE_OK) Fail(pDB, iResult);
    if (!pStmt) throw EDatabaseError("The query has no SQL text.");
  }
  ~TSQLite_Statement() override {
    sqlite3_reset(pStmt);
    sqlite3_clear_bindings(pStmt);
    Files.clear();
    Cache->Give(std::move(sSQL), pStmt);
  }
  TSQLite_Statement(const TSQLite_Statement&) = delete;
  TSQLite_Statement& operator=(const TSQLite_Statement&) = delete;

  bool Execute(const std::vector<TADO_Param*>& AParams, bool AFor_Rows) override {
    Close();
    Release_Files();
    for (size_t k = 0; k < AParams.size(); ++k) Bind(static_cast<int>(k) + 1, *AParams[k]);
    if (AFor_Rows) Describe();
    const bool bHas_Row = Step();
    // A statement that is done reads its files no more.
    if (!bHas_Row) Release_Files();
    return bHas_Row;
  }

  bool Fetch() override { return bRow && Step(); }

  void Close() override {
    if (!bReset) sqlite3_reset(pStmt);
    bReset = true;
    bRow = false;
  }

  int64_t Affected_Rows() const override { return iChanges; }
  const std::vector<std::string>& Column_Names() const override { return Names; }

  // The value is taken once by Kind and read from there: one call into SQLite
  // less for each value (the connection is used by one thread at a time).
  // Its storage class too is looked up once per row: a field read as IsNull
  // then as a number asks SQLite once.
  TADO_Value_Kind Kind(int AColumn) const override {
    TCell& Cell = Cells[AColumn];
    if (Cell.iRow == iRow) return static_cast<TADO_Value_Kind>(Cell.iKind);
    Cell.pValue = sqlite3_column_value(pStmt, AColumn);
    const int iType = sqlite3_value_type(Cell.pValue);
    // A text is of its column's kind: a date where the column is declared as one.
    Cell.iKind = iType == SQLITE_TEXT ? Text_Kinds[AColumn] : Kind_Of_Type[iType];
    Cell.iRow = iRow;
    return static_cast<TADO_Value_Kind>(Cell.iKind);
  }
  int64_t Integer(int AColumn) const override { return sqlite3_value_int64(Cells[AColumn].pValue); }
  double Float(int AColumn) const override { return sqlite3_value_double(Cells[AColumn].pValue); }
  std::string_view Text(int AColumn) const override {
    if (Cells[AColumn].iKind == static_cast<int8_t>(TADO_Value_Kind::vkBlob)) {
      const auto* pBytes = static_cast<const char*>(sqlite3_value_blob(Cells[AColumn].pValue));
      return {pBytes, pBytes ? static_cast<size_t>(sqlite3_value_bytes(Cells[AColumn].pValue)) : 0};
    }
    const auto* pText = reinterpret_cast<const char*>(sqlite3_value_text(Cells[AColumn].pValue));
    if (!pText) return {};
    return {pText, static_cast<size_t>(sqlite3_value_bytes(Cells[AColumn].pValue))};
  }
  bool Date(int AColumn, TDateTime& AValue) const override {
    const auto* pText = reinterpret_cast<const char*>(sqlite3_value_text(Cells[AColumn].pValue));
    return pText &&
           Text_To_DateTime(std::string_view(pText, static_cast<size_t>(sqlite3_value_bytes(Cells[AColumn].pValue))), AValue);
  }

 private:
  void Bind(int AIndex, const TADO_Param& AParam) {
    int iResult = SQLITE_OK;
    if (AParam.bNull) {
      iResult = sqlite3_bind_null(pStmt, AIndex);
    } else {
      switch (AParam.iKind) {
        case TParam_Kind::pkString:
          iResult = sqlite3_bind_text(pStmt, AIndex, AParam.sValue.data(), static_cast<int>(AParam.sValue.size()),
                                      SQLITE_TRANSIENT);
          break;
        case TParam_Kind::pkInteger: iResult = sqlite3_bind_int64(pStmt, AIndex, AParam.iValue); break;
        case TParam_Kind::pkFloat: iResult = sqlite3_bind_double(pStmt, AIndex, AParam.fValue); break;
        case TParam_Kind::pkDateTime: {
          const std::string sText = Tm_To_SQL_Text(AParam.tValue);
          iResult = sqlite3_bind_text(pStmt, AIndex, sText.data(), static_cast<int>(sText.size()), SQLITE_TRANSIENT);
          break;
        }
        case TParam_Kind::pkBlobFile: {
          // SQLite copies the bytes into its pages as it writes them: the
          // mapping stays until the statement is done.
          Files.push_back(std::make_unique<TMapped_File>(AParam.sValue));
          const TMapped_File& File = *Files.back();
          iResult = File.Size() == 0 ? sqlite3_bind_zeroblob(pStmt, AIndex, 0)
                                     : sqlite3_bind_blob64(pStmt, AIndex, File.Data(), File.Size(), SQLITE_STATIC);
          break;
        }
        case TParam_Kind::pkNone: iResult = sqlite3_bind_null(pStmt, AIndex); break;
      }
    }
    if (iResult != SQLITE_OK) Fail(pDB);
  }

  void Release_Files() {
    if (Files.empty()) return;
    sqlite3_clear_bindings(pStmt);
    Files.clear();
  }

  void Describe() {
    const int iCount = sqlite3_column_count(pStmt);
    Names.resize(iCount);
    Text_Kinds.resize(iCount);
    Cells.assign(iCount, TCell{});
    for (int i = 0; i < iCount; ++i) {
      const char* pName = sqlite3_column_name(pStmt, i);
      Names[i] = pName ? pName : "";
      Text_Kinds[i] = static_cast<int8_t>(Is_Date_Declaration(sqlite3_column_decltype(pStmt, i)) ? TADO_Value_Kind::vkDate
                                                                                                  : TADO_Value_Kind::vkText);
    }
  }

  bool Step() {
    bReset = false;
    const int iResult = sqlite3_step(pStmt);
    if (iResult == SQLITE_ROW) {
      ++iRow;
      return bRow = true;
    }
    bRow = false;
    if (iResult != SQLITE_DONE) {
      const std::string sMessage = sqlite3_errmsg(pDB);
      Close();
      if ((iResult & 0xFF) == SQLITE_BUSY) throw EDatabase_Busy(Database_Name(pDB));
      throw EDatabaseError(sMessage);
    }
    iChanges = sqlite3_changes64(pDB);
    // A finished read gives its lock back at once.
    Close();
    return false;
  }

  sqlite3* pDB;
  std::string sSQL;
  std::shared_ptr<TSQLite_Statement_Cache> Cache;
  sqlite3_stmt* pStmt = nullptr;
  bool bRow = false;
  bool bReset = true;
  int64_t iChanges = 0;
  std::vector<std::string> Names;
  std::vector<int8_t> Text_Kinds;  // the kind of a text in each column
  static constexpr int8_t iUnknown_Kind = -1;
  // The kind of each of SQLite's storage classes, by its number (a text's is its column's).
  static constexpr std::array<int8_t, 6> Kind_Of_Type = [] {
    std::array<int8_t, 6> Kinds{iUnknown_Kind, iUnknown_Kind, iUnknown_Kind, iUnknown_Kind, iUnknown_Kind, iUnknown_Kind};
    Kinds[SQLITE_INTEGER] = static_cast<int8_t>(TADO_Value_Kind::vkInteger);
    Kinds[SQLITE_FLOAT] = static_cast<int8_t>(TADO_Value_Kind::vkFloat);
    Kinds[SQLITE_TEXT] = static_cast<int8_t>(TADO_Value_Kind::vkText);
    Kinds[SQLITE_BLOB] = static_cast<int8_t>(TADO_Value_Kind::vkBlob);
    Kinds[SQLITE_NULL] = static_cast<int8_t>(TADO_Value_Kind::vkNull);
    return Kinds;
  }();
  // A value of the current row as Kind took it: its cell holds it from then
  // on until the next row (a new row needs no clearing of the cells).
  struct TCell {
    sqlite3_value* pValue = nullptr;
    uint64_t iRow = 0;  // the row it was taken on (rows count from 1)
    int8_t iKind = iUnknown_Kind;
  };
  mutable std::vector<TCell> Cells;
  uint64_t iRow = 0;  // of the statement's life
  std::vector<std::unique_ptr<TMapped_File>> Files;  // bound by the current run
};

}  // namespace

void Tune_SQLite_Connection(sqlite3* ADB) {
  // A knowledge base's working set (objects, values, links and their
  // indexes) is tens of megabytes: SQLite's default 2 MiB page cache misses
  // on every large set. 64 MiB of cache and 256 MiB mapped keep a large base
  // in memory without a read call per page; the session's TEMP tables and
  // the sorts' spill stay in memory and never sync.
  for (const char* sPragma : {"PRAGMA cache_size = -65536", "PRAGMA mmap_size = 268435456", "PRAGMA temp_store = MEMORY"}) {
    char* pError = nullptr;
    if (sqlite3_exec(ADB, sPragma, nullptr, nullptr, &pError) != SQLITE_OK) {
      const std::string sMessage = pError ? pError : sqlite3_errmsg(ADB);
      sqlite3_free(pError);
      throw EDatabaseError(sMessage);
    }
  }
}

TSQLite_Database::TSQLite_Database(const std::string& APath, bool ACreate) {
  Cache = std::make_shared<TSQLite_Statement_Cache>();
  // A name beginning with "file:" would be read as a URI with options where
  // URIs are on by default: the same file named relatively is not.
  const std::string sPath = APath.rfind("file:", 0) == 0 ? "./" + APath : APath;
  const int iFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (ACreate ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(sPath.c_str(), &pDB, iFlags, nullptr) != SQLITE_OK) {
    const std::string sMessage = pDB ? sqlite3_errmsg(pDB) : "out of memory";
    sqlite3_close_v2(pDB);
    pDB = nullptr;
    throw EDatabaseError("The database file \"" + APath + "\" cannot be opened: " + sMessage);
  }
  try {
    // Another process holding the file is waited for (Wait_For_File) instead of failing at once.
    Busy_Wait = std::make_unique<TSQLite_Busy_Wait>();
    Busy_Wait->Random.seed(static_cast<unsigned>(getpid()) ^ static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    sqlite3_busy_handler(pDB, Wait_For_File, Busy_Wait.get());
    // SQLite reads the file only at the first statement: read its schema now,
    // so that a file that is not a database fails to open.
    Execute("PRAGMA schema_version");
    Tune_SQLite_Connection(pDB);
  } catch (...) {
    sqlite3_close_v2(pDB);
    pDB = nullptr;
    throw;
  }
}

TSQLite_Database::~TSQLite_Database() {
  Cache->Close();
  sqlite3_close_v2(pDB);
}

void TSQLite_Database::Execute(const std::string& ASQL) {
  // The savepoints of nested levels come here at every level: kept prepared
  // like the queries' statements. A text of several statements runs once
  // prepared and is not kept (only its first statement would be).
  sqlite3_stmt* pStmt = Cache->Take(ASQL);
  const char* pTail = nullptr;
  if (!pStmt) ++Cache->iNb_Prepared;
  if (!pStmt) {
    const int iResult = sqlite3_prepare_v2(pDB, ASQL.c_str(), static_cast<int>(ASQL.size()), &pStmt, &pTail);
    if (iResult != SQLITE_OK) Fail(pDB, iResult);
  }
  const bool bKeep = pStmt && (!pTail || *pTail == '\0');
  int iResult = SQLITE_DONE;
  if (pStmt)
    while ((iResult = sqlite3_step(pStmt)) == SQLITE_ROW) {
    }
  if (iResult != SQLITE_DONE) {
    const std::string sMessage = sqlite3_errmsg(pDB);
    sqlite3_finalize(pStmt);
    if ((iResult & 0xFF) == SQLITE_BUSY) throw EDatabase_Busy(Database_Name(pDB));
    throw EDatabaseError(sMessage);
  }
  if (bKeep) {
    sqlite3_reset(pStmt);
    Cache->Give(ASQL, pStmt);
  } else {
    sqlite3_finalize(pStmt);
  }
}

bool TSQLite_Database::In_Transaction() const { return sqlite3_get_autocommit(pDB) == 0; }

int64_t TSQLite_Database::Nb_Prepared() const { return Cache->iNb_Prepared; }

int64_t TSQLite_Database::Last_Insert_ID() const { return sqlite3_last_insert_rowid(pDB); }

std::unique_ptr<TADO_Statement> TSQLite_Database::Prepare(const std::string& ASQL) {
  return std::make_unique<TSQLite_Statement>(pDB, ASQL, Cache);
}
