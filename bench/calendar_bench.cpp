// The calendar's period search against the plainest hand-written code doing
// the same job on one SQLite file: 20,000 tasks, each with a start, an end, a
// description and a scheduler link to one of 200 machines, every object
// readable. Create_OL_Object_Event of a month on 50 machines (466
// events), against one statement through the sqlite3 C API that finds the
// same events with their three values and scheduled objects into plain structs.
// With LUMDEN_BENCH_BACKEND=mariadb the same rows on the MariaDB server, the
// direct side through ODBC.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data_bench_session.h"
#include "odbc_direct.h"
#include "foundation/database/temp_tables.h"
#include "lumden/calendar.h"
#include "sqlite_file.h"
#include "structure/cache/structure_cache.h"

namespace {
// Machines take the identifiers right after the tasks, 20001 to 20200, and the given machines are
// the first 50 of them, 20001 to 20050.
constexpr int iNb_Tasks = 20000, iNb_Machines = 200, iNb_Given = 50;
// Object type identifiers; Header_Statements gives the task type iTag 1 and the machine type iTag
// 0.
constexpr int iTask = 1, iMachine = 2;
// Attributes: 1 the scheduler link (link type 1), 2 the start, 3 the end, 4 the description.
constexpr double fFirst_Day = 46000, fPeriod_Start = fFirst_Day + 100, fPeriod_End = fFirst_Day + 130;

// The users, types and link type, the same on either database.
std::vector<std::string> Header_Statements() {
  // The user's identifier comes from the session, so the rows here match the user it makes active.
  const std::string sUser = std::to_string(TData_Bench_Session::iUser);
  std::vector<std::string> Statements{
      "INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (" + sUser + ", 'bench')",
      "INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'G', 0)",
      "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, " + sUser + ")"};
  // Each type gets a row in S_Object_Type and right 4 for group 1, the group the user belongs to.
  for (int t : {iTask, iMachine}) {
    Statements.push_back("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, "
                         "bDistinct_Names, bVisible, iTag, sDescription, sProcesses) VALUES (" + std::to_string(t) +
                         ", 'Type', " + std::to_string(t) + ", 1, 0, 0, 0, 1, " + (t == iTask ? "1" : "0") + ", '', '')");
    Statements.push_back("INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (1, " +
                         std::to_string(t) + ", 4)");
  }
  // Link type 1 goes from type 1 (tasks) to type 2 (machines), with both multiplicity flags set.
  Statements.push_back("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, "
                       "ID_S_Object_Type_Destination, bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (1, "
                       "'Planned on', 1, 2, 1, 1, 0)");
  return Statements;
}
// Code, link type and tag of attributes 1 to 4.
const std::vector<std::vector<long long>> Attribute_Rows{{1, 1, 121, 23}, {2, 0, 80, 14}, {3, 0, 80, 15}, {4, 0, 9, 13}};
// Task t starts on day t % 365 and lasts t % 5 days, on machine t % 200.
std::vector<std::vector<long long>> Task_Rows() {
  std::vector<std::vector<long long>> Rows;
  // Each row is {task, start offset, end offset, machine}; for example task 7 gives {7, 7, 9,
  // 20008}, and task 200 gives {200, 200, 200, 20001}, a one-day task on the first machine.
  for (int t = 1; t <= iNb_Tasks; ++t) Rows.push_back({t, t % 365, t % 365 + t % 5, iNb_Tasks + 1 + t % iNb_Machines});
  return Rows;
}

// All rows go in inside one BEGIN/COMMIT, so the file is written in a single transaction rather
// than one per insert.
void Fill(sqlite3* ADB) {
  Bench_Exec(ADB, "BEGIN");
  for (const std::string& sSQL : Header_Statements()) Bench_Exec(ADB, sSQL);
  Bench_Insert_Rows(ADB,
                    "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, "
                    "ID_Type_Lien, Type_Donnee, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, "
                    "bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, iView_Type) VALUES (?1, "
                    "'Attribute ' || ?1, ?1, 0, 1, ?2, ?3, 0, 0, 6, 0, 2, ?4, 1, 0, 1, 1, 0)",
                    Attribute_Rows);
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) VALUES (1, ?1, 4)",
                    {{1}, {2}, {3}, {4}});
  // Objects 1 to 20000 are tasks and 20001 to 20200 are machines; each row is {identifier, type}.
  std::vector<std::vector<long long>> Rows;
  for (int i = 1; i <= iNb_Tasks + iNb_Machines; ++i) Rows.push_back({i, i <= iNb_Tasks ? iTask : iMachine});
  Bench_Insert_Rows(ADB, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) VALUES (?1, 'Object ' || ?1, "
                         "?2, 0)",
                    Rows);
  // Only ?1 is used here, so the same rows that created the objects give every object, machine or
  // task, a right row for group 1.
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (1, 1, ?1)", Rows);
  // From here on each row is a task row: ?2 is the start offset, ?3 the end offset and ?4 the
  // machine, and the fixed 46000 offset matches fFirst_Day.
  Rows = Task_Rows();
  Bench_Insert_Rows(ADB, "INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, 2, 46000 + ?2)",
                    Rows);
  Bench_Insert_Rows(ADB, "INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, 3, 46000 + ?3)",
                    Rows);
  Bench_Insert_Rows(ADB, "INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, 4, 'Task ' "
                         "|| ?1)",
                    Rows);
  // Each task gets exactly one link of type 1, to machine 20001 + t % 200, so 100 tasks hang on
  // each machine.
  Bench_Insert_Rows(ADB, "INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, ?1, ?4)",
                    Rows);
  Bench_Exec(ADB, "COMMIT");
}

// The same rows on the server, a thousand to a statement.
void Fill_Server(TADOConnection& C) {
  C.BeginTrans();
  for (const std::string& sSQL : Header_Statements()) C.Execute(sSQL);
  // The insert callbacks get indexes from 1, matching the attribute identifiers used at 103, so
  // the row lambda steps back one to index the vectors.
  auto Row = [](const std::vector<std::vector<long long>>& ARows, int i) { return ARows[static_cast<size_t>(i - 1)]; };
  Bench_Server_Insert(C, "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, "
                         "ID_Type_Lien, Type_Donnee, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, "
                         "bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, iView_Type) ",
                      static_cast<int>(Attribute_Rows.size()), [&](int i) {
                        const std::vector<long long> R = Row(Attribute_Rows, i);
                        const std::string sID = std::to_string(R[0]);
                        return sID + ", 'Attribute " + sID + "', " + sID + ", 0, 1, " + std::to_string(R[1]) + ", " +
                               std::to_string(R[2]) + ", 0, 0, 6, 0, 2, " + std::to_string(R[3]) + ", 1, 0, 1, 1, 0";
                      });
  Bench_Server_Insert(C, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) ",
                      static_cast<int>(Attribute_Rows.size()), [](int i) { return "1, " + std::to_string(i) + ", 4"; });
  Bench_Server_Insert(C, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) ", iNb_Tasks + iNb_Machines,
                      [](int i) {
                        return std::to_string(i) + ", 'Object " + std::to_string(i) + "', " +
                               std::to_string(i <= iNb_Tasks ? iTask : iMachine) + ", 0";
                      });
  Bench_Server_Insert(C, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) ",
                      iNb_Tasks + iNb_Machines, [](int i) { return "1, 1, " + std::to_string(i); });
  const std::vector<std::vector<long long>> Tasks = Task_Rows();
  // Attribute 2 takes the start offset (column 1) and attribute 3 the end offset (column 2), as
  // the two SQLite inserts do.
  for (int a : {2, 3})
    Bench_Server_Insert(C, "INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) ", iNb_Tasks, [&](int i) {
      const std::vector<long long> R = Row(Tasks, i);
      return std::to_string(R[0]) + ", " + std::to_string(a) + ", " + std::to_string(46000 + R[a == 2 ? 1 : 2]);
    });
  Bench_Server_Insert(C, "INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) ", iNb_Tasks,
                      [](int i) { return std::to_string(i) + ", 4, 'Task " + std::to_string(i) + "'"; });
  Bench_Server_Insert(C, "INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) ", iNb_Tasks,
                      [&](int i) { return "1, " + std::to_string(i) + ", " + std::to_string(Row(Tasks, i)[3]); });
  C.CommitTrans();
  // The tables are analyzed after the commit, so the server plans the timed statements on the
  // filled rows.
  Bench_Server_Analyze(C, "Entite, RM_Right_Object, RM_Users_Group_User, Lien, Donnee_Date, Donnee_Texte");
}

std::unique_ptr<TData_Bench_Session> pSession;
TData_Bench_Session& Session() {
  // The session is built on the first call, so the fill and the loading of the layers happen
  // before the first timed loop.
  if (!pSession)
    pSession = std::make_unique<TData_Bench_Session>(
        "calendar_bench",
        [](TADOConnection& C) {
          // On the server the creating connection is filled directly; otherwise the fill goes
          // through the SQLite file helper.
          if (Bench_On_MariaDB()) return Fill_Server(C);
          Bench_Fill_File("calendar_bench", Fill);
        },
        [] {
          // The user's temporary tables are made before the structure is loaded; both run once the
          // layers are up.
          Create_User_Temp_Tables();
          Load_Structure();
        });
  return *pSession;
}

// The first machines.
std::vector<int> Given() {
  std::vector<int> IDs;
  // For example, i = 0 gives 20001 and i = 49 gives 20050.
  for (int i = 0; i < iNb_Given; ++i) IDs.push_back(iNb_Tasks + 1 + i);
  return IDs;
}
// Filled by the direct code once, to check the library's count.
size_t iExpected = 0;

// One task as the direct code keeps it; Scheduled collects the machine of each link row found for
// the task.
struct TPlain_Event {
  int iID;
  std::string sName, sDescription;
  double fStart, fEnd;
  std::vector<int> Scheduled;
};

// The direct statement: the tasks scheduled on the given machines first,
// then their dates, text and links, AColumns read from them, the period's
// bounds AStart and AEnd (parameters, or the numbers written in).
std::string Direct_SQL(const std::string& AColumns, const std::string& AStart, const std::string& AEnd) {
  std::string sIn;
  // The given identifiers become "20001,20002,...,20050" for the IN list.
  for (int iID : Given()) sIn += (sIn.empty() ? "" : ",") + std::to_string(iID);
  const std::string sReadable = "EXISTS (SELECT 1 FROM RM_Right_Object R INNER JOIN RM_Users_Group_User G ON "
                                "G.ID_RM_Users_Group = R.ID_RM_Users_Group WHERE R.ID_S_Object = %s AND "
                                "G.ID_RM_User = 5)";
  // The rights template is filled in twice, once for the task and once for its linked machine; it
  // names user 5 as a literal.
  auto Readable = [&](const char* AColumn) {
    std::string s = sReadable;
    return s.replace(s.find("%s"), 2, AColumn);
  };
  // The CTE first narrows the work to tasks linked to the given machines. Start and end are inner
  // joins, so tasks lacking either are dropped. The description and links are left joins, so a
  // task repeats once per link. The period test takes a task whose start or end falls in the
  // period, or whose dates span all of it. ORDER BY keeps a task's rows together, and both readers
  // rely on that.
  return
      "WITH C (ID) AS (SELECT DISTINCT K.ID_Entite_Source FROM Lien K WHERE K.ID_Type_Lien = 1 AND "
      "K.ID_Entite_Destination IN (" + sIn + ")) "
      "SELECT " + AColumns + " FROM C "
      "INNER JOIN Entite E ON E.ID_Entite = C.ID "
      "INNER JOIN Donnee_Date S ON S.ID_Entite = E.ID_Entite AND S.ID_Propriete_Entite = 2 "
      "INNER JOIN Donnee_Date F ON F.ID_Entite = E.ID_Entite AND F.ID_Propriete_Entite = 3 "
      "LEFT JOIN Donnee_Texte X ON X.ID_Entite = E.ID_Entite AND X.ID_Propriete_Entite = 4 "
      "LEFT JOIN Lien L ON L.ID_Type_Lien = 1 AND L.ID_Entite_Source = E.ID_Entite "
      "WHERE E.ID_Type_Entite = 1 AND (E.Dossier = 0 OR E.Dossier IS NULL) AND " + Readable("E.ID_Entite") +
      " AND (L.ID_Entite_Destination IS NULL OR " + Readable("L.ID_Entite_Destination") + ") "
      "AND ((S.Valeur >= " + AStart + " AND S.Valeur <= " + AEnd + ") OR (F.Valeur >= " + AStart + " AND F.Valeur <= " +
      AEnd + ") OR (S.Valeur < " + AStart + " AND F.Valeur > " + AEnd + ")) ORDER BY E.ID_Entite";
}

// The same on the server through ODBC: the period written into the statement
// (the library binds it), the numbers bound, the name and description last.
void Direct_Code_ODBC(benchmark::State& State) {
  TODBC_Direct& DB = Session().Direct_ODBC();
  auto Number = [](double f) {
    char s[32];
    // %.17g writes the double with enough digits to read back the same value, so the literal
    // matches the bound parameters of the SQLite side; 46100 prints as "46100".
    snprintf(s, sizeof s, "%.17g", f);
    return std::string(s);
  };
  const std::string sSQL = Direct_SQL("E.ID_Entite, S.Valeur, F.Valeur, L.ID_Entite_Destination, E.Nom, X.Valeur",
                                      Number(fPeriod_Start), Number(fPeriod_End));
  for (auto _ : State) {
    std::vector<TPlain_Event> Events;
    // Each iteration runs the statement again, so running it is part of every timed round.
    TODBC_Direct::TRows Rows(DB, sSQL);
    SQLINTEGER iID = 0, iScheduled = 0;
    double fStart = 0, fEnd = 0;
    // The four numeric columns are bound to the locals once; each Next() refills them for the new
    // row.
    Rows.Bind(1, iID);
    Rows.Bind(2, fStart);
    Rows.Bind(3, fEnd);
    Rows.Bind(4, iScheduled);
    while (Rows.Next()) {
      // A change of identifier starts a new event; a repeated identifier is a further link row of
      // the same task.
      if (Events.empty() || Events.back().iID != iID) {
        // The name is read into a local first, so column 5 is fetched before column 6.
        std::string sName = Rows.Text(5);
        Events.push_back({iID, std::move(sName), Rows.Text(6), fStart, fEnd, {}});
      }
      // A task with no link row gets a null in column 4 and no scheduled entry.
      if (!Rows.Null(4)) Events.back().Scheduled.push_back(iScheduled);
    }
    // Each round stores its count, which BM_Create_OL_Object_Event later compares against.
    iExpected = Events.size();
    if (Events.empty()) State.SkipWithError("no event");
    benchmark::DoNotOptimize(Events);
  }
}

void BM_Direct_Code(benchmark::State& State) {
  // This call builds the session before the timed loop.
  Session();
  if (Session().On_MariaDB()) return Direct_Code_ODBC(State);
  sqlite3* pDB = Session().Direct();
  // The column order differs from the ODBC side: 0 identifier, 1 name, 2 start, 3 end, 4
  // description, 5 machine.
  const std::string sSQL =
      Direct_SQL("E.ID_Entite, E.Nom, S.Valeur, F.Valeur, X.Valeur, L.ID_Entite_Destination", "?1", "?2");
  for (auto _ : State) {
    std::vector<TPlain_Event> Events;
    sqlite3_stmt* pStmt = nullptr;
    // The statement is prepared, bound and finalized inside the loop, so every round pays for
    // preparing it.
    sqlite3_prepare_v2(pDB, sSQL.c_str(), -1, &pStmt, nullptr);
    sqlite3_bind_double(pStmt, 1, fPeriod_Start);
    sqlite3_bind_double(pStmt, 2, fPeriod_End);
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      const int iID = sqlite3_column_int(pStmt, 0);
      if (Events.empty() || Events.back().iID != iID) {
        // A task with no description row gives a null text, which is stored as an empty string.
        const unsigned char* pDescription = sqlite3_column_text(pStmt, 4);
        Events.push_back({iID, reinterpret_cast<const char*>(sqlite3_column_text(pStmt, 1)),
                          pDescription ? reinterpret_cast<const char*>(pDescription) : "",
                          sqlite3_column_double(pStmt, 2), sqlite3_column_double(pStmt, 3), {}});
      }
      // The column type is checked, because sqlite3_column_int would turn a missing link into 0.
      if (sqlite3_column_type(pStmt, 5) != SQLITE_NULL) Events.back().Scheduled.push_back(sqlite3_column_int(pStmt, 5));
    }
    sqlite3_finalize(pStmt);
    iExpected = Events.size();
    if (Events.empty()) State.SkipWithError("no event");
    benchmark::DoNotOptimize(Events);
  }
}

void BM_Create_OL_Object_Event(benchmark::State& State) {
  Session();
  TStringList IDs;
  // The function takes the given machines as strings in a TStringList.
  for (int iID : Given()) IDs.Add(std::to_string(iID));
  for (auto _ : State) {
    std::unique_ptr<TObjectList> Events(Create_OL_Object_Event(&IDs, fPeriod_Start, fPeriod_End));
    // The last event is cast to TS_Object_Event so its description can be checked; an empty list
    // fails the check.
    auto* pLast = Events->Empty() ? nullptr : dynamic_cast<TS_Object_Event*>(Events->Last());
    // The count is compared only once the direct benchmark has set iExpected; while it is still 0,
    // only the last event's description is checked.
    if (!pLast || (iExpected && static_cast<size_t>(Events->Count()) != iExpected) ||
        pLast->Get_Description().empty())
      State.SkipWithError("wrong result");
  }
}
}  // namespace

// The direct benchmark is registered first, so in a full run it sets iExpected before the library
// side is timed.
BENCHMARK(BM_Direct_Code)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Create_OL_Object_Event)->Unit(benchmark::kMillisecond);
// The session goes before the program ends, and its file (or server database) with it.
int main(int argc, char** argv) {
  return Bench_Main(argc, argv, [] { pSession.reset(); });
}
