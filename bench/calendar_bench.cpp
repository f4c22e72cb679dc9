// The calendar's period search against the plainest hand-written code doing
// the same job on one SQLite file: 20,000 tasks, each with a start, an end, a
// description and a scheduler link to one of 200 machines, every object
// readable. Create_OL_Object_Event of a month on 50 machines (466
// events), against one statement through the sqlite3 C API that finds the
// same events with their three values and scheduled objects into plain structs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "data_bench_session.h"
#include "foundation/database/temp_tables.h"
#include "lumden/calendar.h"
#include "sqlite_file.h"
#include "structure/cache/structure_cache.h"

namespace {
constexpr int iNb_Tasks = 20000, iNb_Machines = 200, iNb_Given = 50;
constexpr int iTask = 1, iMachine = 2;
// Attributes: 1 the scheduler link (link type 1), 2 the start, 3 the end, 4 the description.
constexpr double fFirst_Day = 46000, fPeriod_Start = fFirst_Day + 100, fPeriod_End = fFirst_Day + 130;

void Fill(sqlite3* ADB) {
  const std::string sUser = std::to_string(TData_Bench_Session::iUser);
  Bench_Exec(ADB, "BEGIN");
  Bench_Exec(ADB, "INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (" + sUser + ", 'bench')");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (1, 'G', 0)");
  Bench_Exec(ADB, "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, " + sUser + ")");
  for (int t : {iTask, iMachine}) {
    Bench_Exec(ADB, "INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, "
                    "bDistinct_Names, bVisible, iTag, sDescription, sProcesses) VALUES (" + std::to_string(t) +
                        ", 'Type', " + std::to_string(t) + ", 1, 0, 0, 0, 1, " + (t == iTask ? "1" : "0") + ", '', '')");
    Bench_Exec(ADB, "INSERT INTO RM_Right_Object_Type (ID_RM_Users_Group, ID_S_Object_Type, iRight) VALUES (1, " +
                        std::to_string(t) + ", 4)");
  }
  Bench_Exec(ADB, "INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, "
                  "ID_S_Object_Type_Destination, bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (1, "
                  "'Planned on', 1, 2, 1, 1, 0)");
  // Code, link type and tag of attributes 1 to 4.
  Bench_Insert_Rows(ADB,
                    "INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, "
                    "ID_Type_Lien, Type_Donnee, Heritee, Liste, Aff_Precision, Aff_Format, Aff_Digits, iTag, "
                    "bDisplay_Table, bTranspose, bDisplay_Series_Name, bDisplay_Indexes, iView_Type) VALUES (?1, "
                    "'Attribute ' || ?1, ?1, 0, 1, ?2, ?3, 0, 0, 6, 0, 2, ?4, 1, 0, 1, 1, 0)",
                    {{1, 1, 121, 23}, {2, 0, 80, 14}, {3, 0, 80, 15}, {4, 0, 9, 13}});
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Attribute (ID_RM_Users_Group, ID_S_Attribute, iRight) VALUES (1, ?1, 4)",
                    {{1}, {2}, {3}, {4}});
  std::vector<std::vector<long long>> Rows;
  for (int i = 1; i <= iNb_Tasks + iNb_Machines; ++i) Rows.push_back({i, i <= iNb_Tasks ? iTask : iMachine});
  Bench_Insert_Rows(ADB, "INSERT INTO Entite (ID_Entite, Nom, ID_Type_Entite, Dossier) VALUES (?1, 'Object ' || ?1, "
                         "?2, 0)",
                    Rows);
  Bench_Insert_Rows(ADB, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (1, 1, ?1)", Rows);
  Rows.clear();
  // Task t starts on day t % 365 and lasts t % 5 days, on machine t % 200.
  for (int t = 1; t <= iNb_Tasks; ++t) Rows.push_back({t, t % 365, t % 365 + t % 5, iNb_Tasks + 1 + t % iNb_Machines});
  Bench_Insert_Rows(ADB, "INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, 2, 46000 + ?2)",
                    Rows);
  Bench_Insert_Rows(ADB, "INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, 3, 46000 + ?3)",
                    Rows);
  Bench_Insert_Rows(ADB, "INSERT INTO Donnee_Texte (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, 4, 'Task ' "
                         "|| ?1)",
                    Rows);
  Bench_Insert_Rows(ADB, "INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (1, ?1, ?4)",
                    Rows);
  Bench_Exec(ADB, "COMMIT");
}

TData_Bench_Session& Session() {
  static auto* pSession = new TData_Bench_Session(
      "calendar_bench",
      [](TADOConnection&) {
        sqlite3* pDB = nullptr;
        sqlite3_open(Bench_Database_Path("calendar_bench").c_str(), &pDB);
        Fill(pDB);
        sqlite3_close(pDB);
      },
      [] {
        Create_User_Temp_Tables();
        Load_Structure();
      });
  return *pSession;
}

// The first machines.
std::vector<int> Given() {
  std::vector<int> IDs;
  for (int i = 0; i < iNb_Given; ++i) IDs.push_back(iNb_Tasks + 1 + i);
  return IDs;
}
// Filled by the direct code once, to check the library's count.
size_t iExpected = 0;

struct TPlain_Event {
  int iID;
  std::string sName, sDescription;
  double fStart, fEnd;
  std::vector<int> Scheduled;
};

void BM_Direct_Code(benchmark::State& State) {
  Session();
  sqlite3* pDB = Bench_Open_Direct(Session().File(), SQLITE_OPEN_READONLY);
  std::string sIn;
  for (int iID : Given()) sIn += (sIn.empty() ? "" : ",") + std::to_string(iID);
  const std::string sReadable = "EXISTS (SELECT 1 FROM RM_Right_Object R INNER JOIN RM_Users_Group_User G ON "
                                "G.ID_RM_Users_Group = R.ID_RM_Users_Group WHERE R.ID_S_Object = %s AND "
                                "G.ID_RM_User = 5)";
  auto Readable = [&](const char* AColumn) {
    std::string s = sReadable;
    return s.replace(s.find("%s"), 2, AColumn);
  };
  // The tasks scheduled on the given machines first, then their dates, text and links.
  const std::string sSQL =
      "WITH C (ID) AS (SELECT DISTINCT K.ID_Entite_Source FROM Lien K WHERE K.ID_Type_Lien = 1 AND "
      "K.ID_Entite_Destination IN (" + sIn + ")) "
      "SELECT E.ID_Entite, E.Nom, S.Valeur, F.Valeur, X.Valeur, L.ID_Entite_Destination FROM C "
      "INNER JOIN Entite E ON E.ID_Entite = C.ID "
      "INNER JOIN Donnee_Date S ON S.ID_Entite = E.ID_Entite AND S.ID_Propriete_Entite = 2 "
      "INNER JOIN Donnee_Date F ON F.ID_Entite = E.ID_Entite AND F.ID_Propriete_Entite = 3 "
      "LEFT JOIN Donnee_Texte X ON X.ID_Entite = E.ID_Entite AND X.ID_Propriete_Entite = 4 "
      "LEFT JOIN Lien L ON L.ID_Type_Lien = 1 AND L.ID_Entite_Source = E.ID_Entite "
      "WHERE E.ID_Type_Entite = 1 AND (E.Dossier = 0 OR E.Dossier IS NULL) AND " + Readable("E.ID_Entite") +
      " AND (L.ID_Entite_Destination IS NULL OR " + Readable("L.ID_Entite_Destination") + ") "
      "AND ((S.Valeur >= ?1 AND S.Valeur <= ?2) OR (F.Valeur >= ?1 AND F.Valeur <= ?2) OR (S.Valeur < ?1 AND "
      "F.Valeur > ?2)) ORDER BY E.ID_Entite";
  for (auto _ : State) {
    std::vector<TPlain_Event> Events;
    sqlite3_stmt* pStmt = nullptr;
    sqlite3_prepare_v2(pDB, sSQL.c_str(), -1, &pStmt, nullptr);
    sqlite3_bind_double(pStmt, 1, fPeriod_Start);
    sqlite3_bind_double(pStmt, 2, fPeriod_End);
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      const int iID = sqlite3_column_int(pStmt, 0);
      if (Events.empty() || Events.back().iID != iID) {
        const unsigned char* pDescription = sqlite3_column_text(pStmt, 4);
        Events.push_back({iID, reinterpret_cast<const char*>(sqlite3_column_text(pStmt, 1)),
                          pDescription ? reinterpret_cast<const char*>(pDescription) : "",
                          sqlite3_column_double(pStmt, 2), sqlite3_column_double(pStmt, 3), {}});
      }
      if (sqlite3_column_type(pStmt, 5) != SQLITE_NULL) Events.back().Scheduled.push_back(sqlite3_column_int(pStmt, 5));
    }
    sqlite3_finalize(pStmt);
    iExpected = Events.size();
    if (Events.empty()) State.SkipWithError("no event");
    benchmark::DoNotOptimize(Events);
  }
  sqlite3_close(pDB);
}

void BM_Create_OL_Object_Event(benchmark::State& State) {
  Session();
  TStringList IDs;
  for (int iID : Given()) IDs.Add(std::to_string(iID));
  for (auto _ : State) {
    std::unique_ptr<TObjectList> Events(Create_OL_Object_Event(&IDs, fPeriod_Start, fPeriod_End));
    auto* pLast = Events->Empty() ? nullptr : dynamic_cast<TS_Object_Event*>(Events->Last());
    if (!pLast || (iExpected && static_cast<size_t>(Events->Count()) != iExpected) ||
        pLast->Get_Description().empty())
      State.SkipWithError("wrong result");
  }
}
}  // namespace

BENCHMARK(BM_Direct_Code)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Create_OL_Object_Event)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
