// The object tree against the plainest hand-written SQL giving the same rows,
// on one SQLite file: 100,000 objects in a tree of depth 6 under one root,
// each with rights rows for a user in three groups. Create_OL_Object of all
// levels under the root against one recursive query read with the sqlite3 C
// API into plain structs; the recursive set by parent against one INSERT of
// that recursive query. With LUMDEN_BENCH_BACKEND=mariadb the same on the
// MariaDB server, the direct side through ODBC.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "data/objects/object_sql.h"
#include "data_bench_session.h"
#include "odbc_direct.h"
#include "data/objects/objects.h"
#include "foundation/database/db_session.h"
#include "foundation/database/query_layer.h"
#include "platform/database/ado_connection.h"
#include "structure/cache/structure_cache.h"
#include "sqlite_file.h"

namespace {
// 100,000 objects unless LUMDEN_BENCH_OBJECTS says otherwise.
const int iNb_Objects = Bench_Size("LUMDEN_BENCH_OBJECTS", 100000);
// Levels below the root; Tree_Rows stops at this depth or once iNb_Objects ids are given out,
// whichever comes first.
constexpr int iDepth = 6;

void Run(TADOConnection& C, const std::string& ASQL) { C.Execute(ASQL); }

// One object of the tree: its id, its parent's id (0 for the root, written as NULL) and its rank
// among its siblings.
struct TTree_Row {
  int iID, iParent, iOrder;
};
// The root (1), then six levels of a fan-out of 7, the last one cut to reach
// 100,000 objects.
std::vector<TTree_Row> Tree_Rows() {
  std::vector<TTree_Row> Rows{{1, 0, 0}};
  std::vector<int> Previous{1};
  int iNext = 2;
  // The count test also ends the loop early, so a small LUMDEN_BENCH_OBJECTS gives a shallower
  // tree with exactly that many rows, ids 1 to iNb_Objects.
  for (int iLevel = 1; iLevel <= iDepth && iNext <= iNb_Objects; ++iLevel) {
    std::vector<int> Current;
    // Level sizes run 1, 7, 49, 343, 2401, 16807, which is 19,608 objects through level 5. Level 6
    // would hold 117,649 but is cut at 80,392, so 100,000 in all.
    for (size_t k = 0; k < Previous.size() * 7 && iNext <= iNb_Objects; ++k) {
      Current.push_back(iNext);
      // Children are dealt out round-robin over the previous level, so after a cut the parents
      // differ by at most one child. For example, at level 2 with k = 9, the parent is Previous[2]
      // = 4 and the order is 9 / 7 = 1. With 80,392 on level 6, each level-5 parent gets 4 or 5
      // children.
      Rows.push_back({iNext++, Previous[k % Previous.size()], static_cast<int>(k / Previous.size())});
    }
    Previous = std::move(Current);
  }
  return Rows;
}
// The groups' rights on an object: two groups of the user read every object,
// a third one a third of them.
std::vector<std::pair<int, int>> Rights_Of(int AID) {
  std::vector<std::pair<int, int>> Rights;
  for (int g : {10, 11, 12}) {
    // Groups 10 and 11 give rights on every object and group 12 only on multiples of 3. So object
    // 6 has three rows and object 7 has two, and MAX(iRight) is always 3 through group 11.
    if (g == 12 && AID % 3 != 0) continue;
    Rights.emplace_back(g, g == 11 ? 3 : 1);
  }
  return Rights;
}

// On the server a thousand rows to a statement.
void Fill_Tree_Server(TADOConnection& C, const std::vector<TTree_Row>& ARows) {
  C.BeginTrans();
  const int iNb = static_cast<int>(ARows.size());
  Bench_Server_Insert(C, "INSERT INTO Entite (ID_Entite, Nom, ID_Pere, Ordre, Dossier, ID_Type_Entite, "
                         "ID_Proprietaire, Date_Ajout, iTag) ", iNb, [&](int i) {
    // Bench_Server_Insert numbers rows from 1, hence the i - 1.
    const TTree_Row& R = ARows[static_cast<size_t>(i - 1)];
    return std::to_string(R.iID) + ", 'Object " + std::to_string(R.iID) + "', " +
           (R.iParent > 0 ? std::to_string(R.iParent) : "NULL") + ", " + std::to_string(R.iOrder) +
           ", 0, 1, 900, '2024-01-02 00:00:00', 0";
  });
  // The rights are flattened first so that their total is known for the 1-based row callback.
  std::vector<std::string> Rights;
  for (const TTree_Row& R : ARows)
    for (const auto& [iGroup, iRight] : Rights_Of(R.iID))
      Rights.push_back(std::to_string(iRight) + ", " + std::to_string(iGroup) + ", " + std::to_string(R.iID));
  Bench_Server_Insert(C, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) ",
                      static_cast<int>(Rights.size()), [&](int i) { return Rights[static_cast<size_t>(i - 1)]; });
  C.CommitTrans();
  // Runs after the commit, so the statistics cover the committed rows.
  Bench_Server_Analyze(C, "Entite, RM_Right_Object, RM_Users_Group_User");
}

void Fill(TADOConnection& C) {
  // These rows go in on both backends: user 5 in groups 10, 11 and 12, and object type 1 with a
  // right for group 10.
  Run(C, "INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (5, 'u')");
  for (int g : {10, 11, 12}) {
    Run(C, "INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (" + std::to_string(g) + ", 'G', 0)");
    Run(C, "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (" + std::to_string(g) + ", 5)");
  }
  Run(C, "INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
         "bVisible, iTag) VALUES (1, 'T', 1, 7, 0, 0, 0, 1, 0)");
  Run(C, "INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type) VALUES (1, 10, 1)");
  const std::vector<TTree_Row> Rows = Tree_Rows();
  // The server is filled in multi-row statements; the SQLite file below uses one prepared insert
  // per row, inside one transaction.
  if (Bench_On_MariaDB()) return Fill_Tree_Server(C, Rows);
  C.BeginTrans();
  TADOQuery Object(&C), Right(&C);
  Object.Set_SQL("INSERT INTO Entite (ID_Entite, Nom, ID_Pere, Ordre, Dossier, ID_Type_Entite, ID_Proprietaire, "
                 "Date_Ajout, iTag) VALUES (:pID, :pName, :pParent, :pOrder, 0, 1, 900, '2024-01-02 00:00:00', 0)");
  Right.Set_SQL("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (:pRight, :pGroup, :pID)");
  for (const TTree_Row& R : Rows) {
    Object.Set_Integer("pID", R.iID);
    Object.Set_String("pName", "Object " + std::to_string(R.iID));
    // The root has no parent, so its ID_Pere is a typed NULL rather than 0.
    if (R.iParent > 0)
      Object.Set_Integer("pParent", R.iParent);
    else
      Object.Set_Null("pParent", TParam_Kind::pkInteger);
    Object.Set_Integer("pOrder", R.iOrder);
    Object.ExecSQL();
    for (const auto& [iGroup, iRight] : Rights_Of(R.iID)) {
      Right.Set_Integer("pRight", iRight);
      Right.Set_Integer("pGroup", iGroup);
      Right.Set_Integer("pID", R.iID);
      Right.ExecSQL();
    }
  }
  C.CommitTrans();
}

// Starts from the children of object 1, so the root itself is never in the set and every check
// expects iNb_Objects - 1 rows. Each object is reached once, through its single parent.
const char* const sSubtree =
    "WITH RECURSIVE Sub(ID) AS (SELECT ID_Entite FROM Entite WHERE ID_Pere = 1 UNION ALL SELECT Entite.ID_Entite "
    "FROM Entite INNER JOIN Sub ON Entite.ID_Pere = Sub.ID) ";
// Joins every rights row of the user's groups, so each object appears two or three times until
// GROUP BY collapses it. The trailing space is needed before the GROUP BY that follows.
const char* const sReadable =
    "FROM ((Entite INNER JOIN Sub ON Sub.ID = Entite.ID_Entite) INNER JOIN RM_Right_Object ON "
    "RM_Right_Object.ID_S_Object = Entite.ID_Entite) INNER JOIN RM_Users_Group_User ON "
    "RM_Users_Group_User.ID_RM_Users_Group = RM_Right_Object.ID_RM_Users_Group WHERE RM_Users_Group_User.ID_RM_User "
    "= 5 ";

// The row as direct code would keep it; both direct reads fill every field.
struct TPlain_Object {
  int iID, iType, iParent, iOwner, iRight, iOrder, iTag;
  bool bFolder, bChildren;
  std::string sName, sDate;
};

std::unique_ptr<TData_Bench_Session> pSession;
TData_Bench_Session& Session() {
  // Built by the first benchmark to run, which calls Session() before its timed loop, so the fill
  // and Load_Structure are never timed. pSession is reset by main.
  if (!pSession) pSession = std::make_unique<TData_Bench_Session>("tree_bench", Fill, [] { Load_Structure(); });
  return *pSession;
}

void BM_Create_OL_Object_All_Levels(benchmark::State& State) {
  Session();
  for (auto _ : State) {
    std::unique_ptr<TObjectList> List(Create_OL_Object(0, 1, true, true, false, iTD_Object));
    // The list is checked on every iteration; a short list stops the benchmark rather than
    // reporting a time for fewer rows.
    if (List->Count() != iNb_Objects - 1) State.SkipWithError("wrong count");
  }
}

// The same rows through ODBC: the numbers bound, then the name and the date
// through SQLGetData (which reads only the columns after the bound ones).
void Direct_Subtree_Read_ODBC(benchmark::State& State) {
  TODBC_Direct& DB = Session().Direct_ODBC();
  // The nine integer columns come first and the two texts last, so that every SQLGetData column
  // follows the bound ones.
  const std::string sSQL = std::string(sSubtree) +
                           "SELECT Entite.ID_Entite, Entite.ID_Type_Entite, Entite.ID_Pere, Entite.Dossier, "
                           "Entite.A_Des_Enfants, Entite.ID_Proprietaire, MAX(RM_Right_Object.iRight), Entite.Ordre, "
                           "Entite.iTag, Entite.Nom, Entite.Date_Ajout " + sReadable +
                           "GROUP BY Entite.ID_Entite ORDER BY Entite.ID_Pere, Entite.Ordre";
  for (auto _ : State) {
    // The statement runs and is freed on every iteration, so execution and transfer are both in
    // the time.
    TODBC_Direct::TRows Rows(DB, sSQL);
    SQLINTEGER Columns[9] = {};
    // ODBC columns are numbered from 1; Next writes each row's values straight into Columns.
    for (int i = 0; i < 9; ++i) Rows.Bind(i + 1, Columns[i]);
    std::vector<TPlain_Object> Objects;
    while (Rows.Next()) {
      TPlain_Object O;
      O.iID = Columns[0];
      O.iType = Columns[1];
      O.iParent = Columns[2];
      O.bFolder = Columns[3] != 0;
      O.bChildren = Columns[4] != 0;
      O.iOwner = Columns[5];
      O.iRight = Columns[6];
      O.iOrder = Columns[7];
      O.iTag = Columns[8];
      // Columns 10 and 11 must be read in this order within each row.
      O.sName = Rows.Text(10);
      O.sDate = Rows.Text(11);
      Objects.push_back(std::move(O));
    }
    if (Objects.size() != static_cast<size_t>(iNb_Objects - 1)) State.SkipWithError("wrong count");
    benchmark::DoNotOptimize(Objects);
  }
}

void BM_Direct_Subtree_Read(benchmark::State& State) {
  Session();
  if (Session().On_MariaDB()) return Direct_Subtree_Read_ODBC(State);
  sqlite3* pDB = Session().Direct();
  // The sqlite3 side can read columns in any order, so it keeps the table's column order with
  // 0-based indices.
  const std::string sSQL = std::string(sSubtree) +
                           "SELECT Entite.ID_Entite, Entite.Nom, Entite.ID_Type_Entite, Entite.ID_Pere, Entite.Dossier, "
                           "Entite.A_Des_Enfants, Entite.Date_Ajout, Entite.ID_Proprietaire, MAX(RM_Right_Object.iRight), "
                           "Entite.Ordre, Entite.iTag " + sReadable +
                           "GROUP BY Entite.ID_Entite ORDER BY Entite.ID_Pere, Entite.Ordre";
  for (auto _ : State) {
    sqlite3_stmt* pStmt = nullptr;
    // Preparing on each iteration puts the prepare cost in the time, as on the ODBC side where the
    // statement is run afresh.
    sqlite3_prepare_v2(pDB, sSQL.c_str(), -1, &pStmt, nullptr);
    std::vector<TPlain_Object> Objects;
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      TPlain_Object O;
      O.iID = sqlite3_column_int(pStmt, 0);
      O.sName = reinterpret_cast<const char*>(sqlite3_column_text(pStmt, 1));
      O.iType = sqlite3_column_int(pStmt, 2);
      O.iParent = sqlite3_column_int(pStmt, 3);
      O.bFolder = sqlite3_column_int(pStmt, 4) != 0;
      O.bChildren = sqlite3_column_int(pStmt, 5) != 0;
      O.sDate = reinterpret_cast<const char*>(sqlite3_column_text(pStmt, 6));
      O.iOwner = sqlite3_column_int(pStmt, 7);
      O.iRight = sqlite3_column_int(pStmt, 8);
      O.iOrder = sqlite3_column_int(pStmt, 9);
      O.iTag = sqlite3_column_int(pStmt, 10);
      Objects.push_back(std::move(O));
    }
    // Finalizing on each iteration releases the statement before the next prepare.
    sqlite3_finalize(pStmt);
    if (Objects.size() != static_cast<size_t>(iNb_Objects - 1)) State.SkipWithError("wrong count");
    benchmark::DoNotOptimize(Objects);
  }
}

void BM_Fill_Object_Table_From_Parent(benchmark::State& State) {
  Session();
  // Created once outside the loop; the timed call fills it and the paused Clear_Table empties it,
  // so each iteration starts from an empty set.
  TScoped_Object_Table Table;
  for (auto _ : State) {
    if (Fill_Object_Table_From_Parent(Table.sName, 1, true, true, nullptr, 0) != iNb_Objects - 1)
      State.SkipWithError("wrong count");
    State.PauseTiming();
    Clear_Table(Table.sName, Get_Main_Connection(), nullptr, true);
    State.ResumeTiming();
  }
}

// The set a TEMPORARY table of the direct connection, as the library's sets are on the MySQL kind.
void Direct_Subtree_Insert_ODBC(benchmark::State& State) {
  TODBC_Direct& DB = Session().Direct_ODBC();
  // The table is created before the loop and dropped after it, so only the INSERT … SELECT is
  // timed.
  DB.Exec("CREATE TEMPORARY TABLE Direct_Set (ID_Entite int NOT NULL PRIMARY KEY, Nom_Entite VARCHAR(255) CHARACTER "
          "SET utf8mb4 NULL)");
  const std::string sSQL = std::string("INSERT INTO Direct_Set (ID_Entite, Nom_Entite) ") + sSubtree +
                           "SELECT Entite.ID_Entite, Entite.Nom " + sReadable + "GROUP BY Entite.ID_Entite, Entite.Nom";
  for (auto _ : State) {
    // Exec returns SQLRowCount, the number of rows the insert wrote.
    if (DB.Exec(sSQL) != iNb_Objects - 1) State.SkipWithError("wrong count");
    State.PauseTiming();
    // Emptying between runs keeps the primary key from rejecting the next run's ids; the delete is
    // not timed.
    DB.Exec("DELETE FROM Direct_Set");
    State.ResumeTiming();
  }
  DB.Exec("DROP TEMPORARY TABLE Direct_Set");
}

void BM_Direct_Subtree_Insert(benchmark::State& State) {
  Session();
  if (Session().On_MariaDB()) return Direct_Subtree_Insert_ODBC(State);
  // Opened as the library opens the file; the set is a TEMP table, as the library's sets are.
  sqlite3* pDB = Session().Direct();
  // ID_Entite is the primary key, and the GROUP BY makes one row per object, so one run never
  // inserts an id twice.
  sqlite3_exec(pDB, "CREATE TEMP TABLE Direct_Set (ID_Entite int NOT NULL PRIMARY KEY, Nom_Entite nvarchar(255) NULL)",
               nullptr, nullptr, nullptr);
  const std::string sSQL = std::string("INSERT INTO Direct_Set (ID_Entite, Nom_Entite) ") + sSubtree +
                           "SELECT Entite.ID_Entite, Entite.Nom " + sReadable + "GROUP BY Entite.ID_Entite, Entite.Nom";
  for (auto _ : State) {
    sqlite3_exec(pDB, sSQL.c_str(), nullptr, nullptr, nullptr);
    // sqlite3_changes counts the rows of this last INSERT only.
    if (sqlite3_changes(pDB) != iNb_Objects - 1) State.SkipWithError("wrong count");
    State.PauseTiming();
    sqlite3_exec(pDB, "DELETE FROM Direct_Set", nullptr, nullptr, nullptr);
    State.ResumeTiming();
  }
  sqlite3_exec(pDB, "DROP TABLE Direct_Set", nullptr, nullptr, nullptr);
}
}  // namespace

// Real time rather than CPU time, so that work done by the server process on the MariaDB backend
// is counted too.
BENCHMARK(BM_Create_OL_Object_All_Levels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Subtree_Read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Fill_Object_Table_From_Parent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Subtree_Insert)->Unit(benchmark::kMillisecond)->UseRealTime();
// The session goes before the program ends, and its file (or server database) with it.
int main(int argc, char** argv) {
  // The callback resets the session, so the session is released within Bench_Main rather than left
  // to the end of the program.
  return Bench_Main(argc, argv, [] { pSession.reset(); });
}
