// Write_Data of 10,000 new values (2,500 objects, each with a boolean, a
// decimal, a short text and a date; tracking asked, the attributes not
// tracked) against the plainest hand-written prepared inserts of the same rows
// in one transaction through the sqlite3 C API, on one SQLite file opened
// as the library opens it. Write_Data
// reads the stored values first (none), cleans and reconciles, then writes.
// With LUMDEN_BENCH_BACKEND=mariadb the same on the MariaDB server, the direct
// side through ODBC.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/values/data_values.h"
#include "data_bench_session.h"
#include "odbc_direct.h"
#include "sqlite_file.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/helpers/text_helpers.h"
#include "lumden/write_data.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/object_types.h"
#include "structure/cache/structure_cache.h"

namespace {
// Each object gets four values, so one run stores 4 × 2,500 = 10,000 rows; every count check below
// compares against that figure.
constexpr int iNb_Objects = 2500;
constexpr int iType = 1;
// These ids are used three ways: as the Propriete_Entite rows inserted in Fill, as ID_Attribute on
// the built values, and as the bound attribute column on the direct side.
constexpr int iBoolean = 11, iDecimal = 12, iText = 13, iDate = 14;

void Fill(TADOConnection& C) {
  C.Execute("INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (5, 'u')");
  C.Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (10, 'G', 0)");
  // Fill_Bench_Objects below is passed 5, the same number as the user row inserted here.
  C.Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (10, 5)");
  // Each of the four attribute ids gets one Propriete_Entite row, and each row names entity type
  // 1.
  for (int iID : {iBoolean, iDecimal, iText, iDate})
    C.Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, ID_Type_Entite) VALUES (" +
              std::to_string(iID) + ", 'a', 1)");
  // Fills 2,500 objects, each named "o". The lambda ignores the index it is given.
  Fill_Bench_Objects(C, iNb_Objects, 5, [](int) { return std::string("o"); });
}

// The structure the values need, put in place as a load would.
void Install_Structure() {
  // Pairs each attribute id with a code. The decimal's 51 and the date's 80 are the same values
  // set as TD on those values in New_Values.
  Install_Bench_Structure({{iBoolean, 1}, {iDecimal, 51}, {iText, 3}, {iDate, 80}}, dbrNone);
}

std::unique_ptr<TData_Bench_Session> pSession;
TData_Bench_Session& Session() {
  // The session is built on the first call only; later calls return the same one. Its last
  // argument creates the user temp tables before installing the structure.
  if (!pSession) pSession = std::make_unique<TData_Bench_Session>("write_bench", Fill, [] {
    Create_User_Temp_Tables();
    Install_Structure();
  });
  return *pSession;
}

std::string Text_Of(int AObject) { return "Pompe centrifuge " + std::to_string(AObject); }

// Run after every timed pass, so that each pass starts with no stored values and the next count
// sees only its own 10,000 rows.
void Empty_Value_Tables() {
  for (const char* sTable : {"Donnee_Booleen", "Donnee_Point", "Donnee_Chaine", "Donnee_Date"})
    Get_Main_Connection().Execute(std::string("DELETE FROM ") + sTable);
}

int Count_Values() {
  auto Query = Create_Query();
  // Adds the four table counts in one scalar query, so the result is a single field on a single
  // row.
  Query->Set_SQL("SELECT (SELECT COUNT(*) FROM Donnee_Booleen) + (SELECT COUNT(*) FROM Donnee_Point) + "
                 "(SELECT COUNT(*) FROM Donnee_Chaine) + (SELECT COUNT(*) FROM Donnee_Date)");
  Query->Open();
  return Query->Fields(0).AsInteger();
}

// The 10,000 new values, as a host builds them.
std::unique_ptr<TObjectList> New_Values() {
  auto List = std::make_unique<TObjectList>(true);
  for (int i = 1; i <= iNb_Objects; ++i) {
    auto* pBoolean = new TD_Data_Boolean();
    pBoolean->ID_Object = i;
    pBoolean->ID_Attribute = iBoolean;
    // Even objects get true and odd objects false; the direct benchmarks bind -1 and 0 for the
    // same split.
    pBoolean->Set_Value(i % 2 == 0);
    auto* pDecimal = new TD_Data_Decimal();
    pDecimal->TD = 51;
    pDecimal->ID_Object = i;
    pDecimal->ID_Attribute = iDecimal;
    pDecimal->Set_Min(i);
    pDecimal->Set_Max(i + 10.5);
    auto* pText = new TD_Data_String();
    pText->ID_Object = i;
    pText->ID_Attribute = iText;
    pText->Set_Value(Text_Of(i));
    auto* pDate = new TD_Data_Date();
    pDate->TD = 80;
    pDate->ID_Object = i;
    pDate->ID_Attribute = iDate;
    // Dates cycle every 365 objects, e.g. object 400 gets 45000 + 35 = 45035.
    pDate->Set_Value(45000 + i % 365);
    for (TD_Data* p : {static_cast<TD_Data*>(pBoolean), static_cast<TD_Data*>(pDecimal), static_cast<TD_Data*>(pText),
                       static_cast<TD_Data*>(pDate)})
      List->Add(p);
  }
  return List;
}

void BM_Write_Data_New_Values(benchmark::State& State) {
  Session();
  for (auto _ : State) {
    // Building the 10,000 objects is kept out of the measured time, so only Write_Data is timed.
    State.PauseTiming();
    std::unique_ptr<TObjectList> Values = New_Values();
    State.ResumeTiming();
    std::string sMessage;
    Write_Data(sMessage, Values.get(), nullptr, true, false);
    State.PauseTiming();
    // Even when the count fails, the tables are still emptied below, so the bad rows do not carry
    // into the next pass.
    if (Count_Values() != 4 * iNb_Objects) State.SkipWithError("wrong count");
    Empty_Value_Tables();
    // Releasing the list also happens while timing is paused.
    Values.reset();
    State.ResumeTiming();
  }
}

void Check(sqlite3* ADB, int ACode) {
  // Prepare and exec succeed with SQLITE_OK, and a finished insert step returns SQLITE_DONE. Any
  // other code, SQLITE_ROW included, throws with the connection's last message.
  if (ACode != SQLITE_OK && ACode != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(ADB));
}

void Direct_Prepared_Inserts_ODBC(benchmark::State& State) {
  TODBC_Direct& DB = Session().Direct_ODBC();
  // All four statements are prepared once, outside the timed loop, and reused for every pass.
  SQLHSTMT hBoolean =
      DB.Prepare("INSERT INTO Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?, ?, ?)");
  SQLHSTMT hDecimal = DB.Prepare("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, "
                                 "Valeur_Moyenne, ID_Unite) VALUES (?, ?, ?, ?, ?, 0)");
  SQLHSTMT hText =
      DB.Prepare("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur, Search_Value) VALUES (?, ?, ?, ?)");
  SQLHSTMT hDate = DB.Prepare("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?, ?, ?)");
  SQLINTEGER iObject = 0, iBoolean_ID = iBoolean, iDecimal_ID = iDecimal, iText_ID = iText, iDate_ID = iDate,
             iBoolean_Value = 0;
  double fMin = 0, fMax = 0, fMean = 0, fDate = 0;
  char sText[128], sSearch[128];
  SQLLEN iText_Length = SQL_NTS, iSearch_Length = SQL_NTS;
  // Parameters are bound to the addresses of these locals, so each Execute sends their current
  // values; the loop below only assigns to the variables.
  TODBC_Direct::Bind_Integer(hBoolean, 1, iObject);
  TODBC_Direct::Bind_Integer(hBoolean, 2, iBoolean_ID);
  TODBC_Direct::Bind_Integer(hBoolean, 3, iBoolean_Value);
  TODBC_Direct::Bind_Integer(hDecimal, 1, iObject);
  TODBC_Direct::Bind_Integer(hDecimal, 2, iDecimal_ID);
  TODBC_Direct::Bind_Double(hDecimal, 3, fMin);
  TODBC_Direct::Bind_Double(hDecimal, 4, fMax);
  TODBC_Direct::Bind_Double(hDecimal, 5, fMean);
  TODBC_Direct::Bind_Integer(hText, 1, iObject);
  TODBC_Direct::Bind_Integer(hText, 2, iText_ID);
  // Binds 127 of the 128 bytes. With the SQL_NTS indicators, the driver reads each text as
  // null-terminated.
  TODBC_Direct::Bind_Text(hText, 3, sText, 127, iText_Length);
  TODBC_Direct::Bind_Text(hText, 4, sSearch, 127, iSearch_Length);
  TODBC_Direct::Bind_Integer(hDate, 1, iObject);
  TODBC_Direct::Bind_Integer(hDate, 2, iDate_ID);
  TODBC_Direct::Bind_Double(hDate, 3, fDate);
  for (auto _ : State) {
    DB.Begin();
    for (int i = 1; i <= iNb_Objects; ++i) {
      iObject = i;
      iBoolean_Value = i % 2 == 0 ? -1 : 0;
      TODBC_Direct::Execute(hBoolean);
      fMin = i;
      fMax = i + 10.5;
      // The mean is the midpoint of min and max, e.g. i = 4 gives 4, 14.5 and 9.25.
      fMean = i + 5.25;
      TODBC_Direct::Execute(hDecimal);
      const std::string sValue = Text_Of(i);
      // snprintf truncates at 127 characters plus the terminator. A text like "Pompe centrifuge
      // 2500" is 21 characters.
      snprintf(sText, sizeof sText, "%s", sValue.c_str());
      // The search column gets Search_Form of the same text.
      snprintf(sSearch, sizeof sSearch, "%s", Search_Form(sValue).c_str());
      TODBC_Direct::Execute(hText);
      fDate = 45000 + i % 365;
      TODBC_Direct::Execute(hDate);
    }
    DB.Commit();
    State.PauseTiming();
    if (Count_Values() != 4 * iNb_Objects) State.SkipWithError("wrong count");
    Empty_Value_Tables();
    State.ResumeTiming();
  }
}

void BM_Direct_Prepared_Inserts(benchmark::State& State) {
  // On MariaDB the ODBC variant runs instead, and this function returns without touching SQLite.
  if (Session().On_MariaDB()) return Direct_Prepared_Inserts_ODBC(State);
  sqlite3* pDB = Session().Direct();
  auto Prepare = [&](const char* ASQL) {
    sqlite3_stmt* p = nullptr;
    Check(pDB, sqlite3_prepare_v2(pDB, ASQL, -1, &p, nullptr));
    return p;
  };
  for (auto _ : State) {
    Check(pDB, sqlite3_exec(pDB, "BEGIN", nullptr, nullptr, nullptr));
    // Here the statements are prepared inside the timed transaction, on every pass, and finalized
    // before COMMIT, so their preparation is part of the measured time.
    sqlite3_stmt* pBoolean =
        Prepare("INSERT INTO Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, ?2, ?3)");
    sqlite3_stmt* pDecimal = Prepare("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, "
                                     "Valeur_Moyenne, ID_Unite) VALUES (?1, ?2, ?3, ?4, ?5, 0)");
    sqlite3_stmt* pText = Prepare(
        "INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur, Search_Value) VALUES (?1, ?2, ?3, ?4)");
    sqlite3_stmt* pDate = Prepare("INSERT INTO Donnee_Date (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (?1, ?2, ?3)");
    for (int i = 1; i <= iNb_Objects; ++i) {
      sqlite3_bind_int(pBoolean, 1, i);
      sqlite3_bind_int(pBoolean, 2, iBoolean);
      sqlite3_bind_int(pBoolean, 3, i % 2 == 0 ? -1 : 0);
      Check(pDB, sqlite3_step(pBoolean));
      // A reset is needed before the statement can be bound and stepped again for the next object.
      sqlite3_reset(pBoolean);
      sqlite3_bind_int(pDecimal, 1, i);
      sqlite3_bind_int(pDecimal, 2, iDecimal);
      sqlite3_bind_double(pDecimal, 3, i);
      sqlite3_bind_double(pDecimal, 4, i + 10.5);
      sqlite3_bind_double(pDecimal, 5, i + 5.25);
      Check(pDB, sqlite3_step(pDecimal));
      sqlite3_reset(pDecimal);
      const std::string sText = Text_Of(i);
      const std::string sSearch = Search_Form(sText);
      sqlite3_bind_int(pText, 1, i);
      sqlite3_bind_int(pText, 2, iText);
      // SQLITE_TRANSIENT makes SQLite take its own copy, because sText and sSearch are destroyed
      // at the end of each loop iteration.
      sqlite3_bind_text(pText, 3, sText.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(pText, 4, sSearch.c_str(), -1, SQLITE_TRANSIENT);
      Check(pDB, sqlite3_step(pText));
      sqlite3_reset(pText);
      sqlite3_bind_int(pDate, 1, i);
      sqlite3_bind_int(pDate, 2, iDate);
      sqlite3_bind_double(pDate, 3, 45000 + i % 365);
      Check(pDB, sqlite3_step(pDate));
      sqlite3_reset(pDate);
    }
    for (sqlite3_stmt* p : {pBoolean, pDecimal, pText, pDate}) sqlite3_finalize(p);
    Check(pDB, sqlite3_exec(pDB, "COMMIT", nullptr, nullptr, nullptr));
    State.PauseTiming();
    if (Count_Values() != 4 * iNb_Objects) State.SkipWithError("wrong count");
    Empty_Value_Tables();
    State.ResumeTiming();
  }
}
}  // namespace

// Real time is reported in milliseconds, so time spent waiting on the file or the server is
// counted.
BENCHMARK(BM_Write_Data_New_Values)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Direct_Prepared_Inserts)->Unit(benchmark::kMillisecond)->UseRealTime();
// The session goes before the program ends, and its file (or server database) with it.
int main(int argc, char** argv) {
  return Bench_Main(argc, argv, [] { pSession.reset(); });
}
