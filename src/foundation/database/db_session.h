// The session's database state: the main and the archived-files connections,
// their transaction depths, and the registry and counters of the temporary
// tables. One request at a time, on the host's thread: nothing is locked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/database/db_type.h"

class TADOConnection;

// What a write does to objects in memory once the outermost transaction of
// the main connection commits (see DB_On_Commit): the object it touches, the
// nested level it was registered at, and the effect.
struct TCommit_Effect {
  const void* Owner;
  int32_t iLevel;
  std::function<void()> Run;
};

struct TDB_Session {
  std::unique_ptr<TADOConnection> Main_Connection;
  std::unique_ptr<TADOConnection> Archived_Files_Connection;
  int32_t iTrans_Depth = 0;
  int32_t iTrans_Depth_Archived_Files = 0;
  // An inner level that could not return to its savepoint (the database had
  // ended the whole transaction): the outermost commit rolls back instead.
  bool bTrans_Broken = false;
  bool bTrans_Broken_Archived_Files = false;
  // The archived files live in the main connection's embedded file: one
  // connection serves both, since a second connection to the file could not
  // write while the first holds a transaction.
  bool bArchived_Files_On_Main = false;
  // The main connection's all-or-nothing level (DB_BeginTrans_All_Or_Nothing):
  // its depth (0: none), and whether a level inside it was rolled back.
  int32_t iAll_Or_Nothing_Depth = 0;
  bool bAll_Or_Nothing_Failed = false;
  // The main connection's outermost transactions begun since the library
  // loaded (never reset), and the savepoints its inner levels set and
  // released: what DB_Work_Mark tells apart from the work.
  int64_t iMain_Transactions = 0;
  int64_t iMain_Level_Statements = 0;
  // What writes do to objects in memory once the outermost transaction of the
  // main connection commits, in registration order.
  std::vector<TCommit_Effect> Commit_Effects;

  // Names of the temporary tables created in this session, in creation order.
  std::vector<std::string> Temp_Tables;
  // Object tables are numbered from 1 (start-up sets it so as well).
  int32_t iTemp_Object_Table_Counter = 1;
  // Names of the active user's attribute and link tables (set at activation).
  std::string sTemp_Attribute_Table;
  std::string sTemp_Link_Table;
};

TDB_Session& DB_Session();

// The active user's identifier, from the subsystem that provides it (0 when none).
int32_t Get_Active_User_ID_For_Tables();

// The connections, opened lazily by their users. EDatabaseError when start-up
// has not set them.
TADOConnection& Get_Main_Connection();
TADOConnection& Get_Archived_Files_Connection();

// Sets the two connections (start-up; tests). The archived-files connection
// may be the same string as the main one and is then a connection of its own,
// except for an embedded file, whose archived files go through the main
// connection and its transactions.
void Set_Session_Connections(std::unique_ptr<TADOConnection> AMain,
                             std::unique_ptr<TADOConnection> AArchived_Files);

// Frees the connections and clears depths, registry and counters (unload;
// tests). Does not drop tables.
void Reset_DB_Session();

// The kind of a connection, from its tag.
TDB_Type Connection_Kind(const TADOConnection& AConnection);
