// lumden-install on a MariaDB data source where its run goes wrong there:
// the run's connection lost midway (killed from another connection, the
// server gone, or gone and back), the run killed while it lays out, or a
// database that holds tables named like the schema's. What a run says is left
// is what the database holds, with the statement that clears what a run made,
// and never a statement that drops a table of the host's own.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/startup/installer_runs.h"
#include "support/case_names.h"
#include "support/tcp_relay.h"
#include "tools/installer.h"

namespace fs = std::filesystem;
using namespace installer_runs;

namespace {
// The tables the connection's database holds.
std::set<std::string> Tables_Of(TADOConnection& AConnection) {
  auto Query = New_ADO_Query(AConnection, 0);
  Query->Set_SQL("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()");
  std::set<std::string> Tables;
  for (Query->Open(); !Query->Eof(); Query->Next()) Tables.insert(Query->Fields(0).AsString());
  return Tables;
}

// The tables of the schema file of MariaDB.
std::set<std::string> Schema_Tables() {
  const std::regex Create(R"(^CREATE TABLE (\w+))");
  std::set<std::string> Tables;
  std::smatch Match;
  for (const std::string& sStatement : Split_Schema_Statements(Read_File(Default_Schema_Folder() + "/mysql.sql")))
    if (std::regex_search(sStatement, Match, Create)) Tables.insert(Match[1]);
  return Tables;
}

// The "DROP TABLE ...;" statement in a message, "" when it gives none.
std::string Drop_Statement_In(const std::string& AMessage) {
  const size_t iStart = AMessage.find("DROP TABLE ");
  if (iStart == std::string::npos) return "";
  const size_t iEnd = AMessage.find(';', iStart);
  return AMessage.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart);
}

// The tables that a "DROP TABLE a, b" statement names.
std::set<std::string> Tables_Dropped_By(const std::string& AStatement) {
  std::set<std::string> Tables;
  if (AStatement.rfind("DROP TABLE ", 0) != 0) return Tables;
  std::istringstream Names(AStatement.substr(std::string("DROP TABLE ").size()));
  for (std::string sName; std::getline(Names, sName, ',');) Tables.insert(sName.substr(sName.find_first_not_of(' ')));
  return Tables;
}

// The revision rows of the database: how many, and the highest revision (0 for none).
std::pair<int, int> Revision_Rows(TADOConnection& AConnection) {
  auto Query = New_ADO_Query(AConnection, 0);
  Query->Set_SQL("SELECT COUNT(*), MAX(iDB_Revision) FROM DB_Revision");
  Query->Open();
  return {Query->Fields(0).AsInteger(), Query->Fields(1).IsNull() ? 0 : Query->Fields(1).AsInteger()};
}

class Installer_On_MariaDB : public Installer_Stop {
 protected:
  TTest_Backend Backend() const override { return TTest_Backend::MariaDB; }
};

// --- a connection lost midway

enum class TLoss { Killed, Server_Gone, Server_Back };
struct TLost_Connection {
  const char* sName;
  TLoss iLoss;
};
void PrintTo(const TLost_Connection& ACase, std::ostream* AOut) { *AOut << ACase.sName; }

const TLost_Connection kLost_Connections[] = {
    {"Killed_From_Another_Connection", TLoss::Killed},
    {"The_Server_Shut_Down", TLoss::Server_Gone},
    {"The_Server_Stopped_And_Started_Again", TLoss::Server_Back},
};

class Installer_Connection_Lost : public Installer_On_MariaDB, public ::testing::WithParamInterface<TLost_Connection> {
 protected:
  void SetUp() override {
    Installer_On_MariaDB::SetUp();
    if (GetParam().iLoss == TLoss::Killed || !Data_Source) return;
    // The server is the other tests' too: the run reaches it through a relay that stands for it.
    Relay.emplace(Test_MySQL_Port());
    Data_Source.reset();
    Data_Source = std::make_unique<TTest_Data_Source>(Relay->Port());
  }

  // The run standing at a step loses its connection to the server.
  void Lose_The_Connection(TADOConnection& ATest_s) {
    switch (GetParam().iLoss) {
      case TLoss::Killed: {
        // The run's connection is the one that holds its lock of the server.
        auto Query = New_ADO_Query(ATest_s, 0);
        Query->Set_SQL("SELECT IS_USED_LOCK(:pName)");
        Query->Set_String("pName", "lumden-install " + Data_Source->Database());
        Query->Open();
        ASSERT_FALSE(Query->Fields(0).IsNull()) << "no run holds the lock";
        ATest_s.Execute("KILL CONNECTION " + std::to_string(Query->Fields(0).AsInteger()));
        break;
      }
      case TLoss::Server_Gone:
        Relay->Cut();
        break;
      case TLoss::Server_Back:
        Relay->Cut();
        Relay->Resume();
        break;
    }
  }

  std::optional<TTCP_Relay> Relay;
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, Installer_Connection_Lost, ::testing::ValuesIn(kLost_Connections),
                         Case_Name<TLost_Connection>);

// A run stopped once its connection is lost cannot drop its tables: it says
// that it left them, each named in the statement that drops them, which
// clears the database for the next run. Its folder goes as ever.
TEST_P(Installer_Connection_Lost, The_Run_Names_The_Tables_It_Could_Not_Drop) {
  const std::string sDir = Dir("KORVAL");
  const auto Test_s = Open_Database_Of(*Data_Source);
  TProgram_Child Child = Start_Paused("database", sDir);
  ASSERT_GT(Child.iPid, 0);
  Lose_The_Connection(*Test_s);
  const TProgram_Run Run = Stop(Child, SIGTERM);
  EXPECT_EQ(Run.iExit, 128 + SIGTERM) << Run.sErr;
  EXPECT_TRUE(Names_In(Temp.Path()).empty());
  EXPECT_EQ(Run.sErr.find("nothing of it is left."), std::string::npos) << Run.sErr;
  EXPECT_NE(Run.sErr.find("nothing of it is left in the folder."), std::string::npos) << Run.sErr;
  EXPECT_NE(Run.sErr.find(Data_Source->DSN()), std::string::npos) << Run.sErr;
  const std::string sDrop = Drop_Statement_In(Run.sErr);
  ASSERT_NE(sDrop, "") << Run.sErr;
  EXPECT_EQ(Tables_Dropped_By(sDrop), Schema_Tables()) << sDrop;
  EXPECT_EQ(Tables_Of(*Test_s), Schema_Tables());
  Test_s->Execute(sDrop);
  EXPECT_TRUE(Tables_Of(*Test_s).empty());
  if (Relay) Relay->Resume();
  const TProgram_Run Next = Install(sDir);
  ASSERT_EQ(Next.iExit, 0) << Next.sErr;
  EXPECT_EQ(Next.sErr, "");
  Expect_Start_Up(sDir);
}

// --- a run killed once its tables can be seen

namespace {
class Installer_Killed_At_A_Step : public Installer_On_MariaDB, public ::testing::WithParamInterface<const char*> {};

std::string Step_Name(const ::testing::TestParamInfo<const char*>& AInfo) { return AInfo.param; }
}  // namespace

INSTANTIATE_TEST_SUITE_P(Steps, Installer_Killed_At_A_Step, ::testing::Values("tables", "database", "configuration"),
                         Step_Name);

// From its first table to its last step, a run's revision reads 0 to another
// connection: the run after a killed one takes its tables for an unfinished
// run's and gives the statement that drops them all. Once they are dropped a
// run lays out an installation of the schema's revision.
TEST_P(Installer_Killed_At_A_Step, Its_Revision_Reads_0_And_The_Next_Run_Gives_The_Drop) {
  const std::string sDir = Dir("KORVAL");
  const auto Test_s = Open_Database_Of(*Data_Source);
  {
    TProgram_Child Child = Start_Paused(GetParam(), sDir);
    ASSERT_GT(Child.iPid, 0);
    const auto [iRows, iRevision] = Revision_Rows(*Test_s);
    EXPECT_LE(iRows, 1);
    EXPECT_EQ(iRevision, 0);
    EXPECT_EQ(Stop(Child, SIGKILL).iExit, 128 + SIGKILL);
  }
  TProgram_Run Next = Install(sDir);
  EXPECT_EQ(Next.iExit, 1);
  EXPECT_NE(Next.sErr.find("did not finish left (every table of the schema, without its revision)"),
            std::string::npos)
      << Next.sErr;
  const std::string sDrop = Drop_Statement_In(Next.sErr);
  EXPECT_EQ(Tables_Dropped_By(sDrop), Schema_Tables()) << Next.sErr;
  Test_s->Execute(sDrop);
  Next = Install(sDir);
  ASSERT_EQ(Next.iExit, 0) << Next.sErr;
  EXPECT_EQ(Revision_Rows(*Test_s), std::make_pair(1, static_cast<int>(LUMDEN_DB_Revision)));
  Expect_Start_Up(sDir);
}

// --- tables named like the schema's

namespace {
// Tables made in an empty database: vSchema_s as the schema makes them, then
// what vHost_Statements do. Of those, Run_s are recognisably a run's (given
// the statement that drops them), Not_Run_s are named apart.
struct TFound_Tables {
  const char* sName;
  std::vector<std::string> vSchema_s;
  std::vector<std::string> vHost_Statements;
  std::set<std::string> Run_s, Not_Run_s;
};
void PrintTo(const TFound_Tables& ACase, std::ostream* AOut) { *AOut << ACase.sName; }

const TFound_Tables kFound_Tables[] = {
    {"A_Host_s_Own_Table_Alone",
     {},
     {"CREATE TABLE Entite (sNote varchar(40))", "INSERT INTO Entite (sNote) VALUES ('the host''s')"},
     {},
     {"Entite"}},
    {"A_Run_s_Tables_Beside_A_Host_s",
     {"DB_Revision", "Entite"},
     {"INSERT INTO DB_Revision (iDB_Revision) VALUES (0)", "CREATE TABLE RM_User (sNote varchar(40))",
      "INSERT INTO RM_User (sNote) VALUES ('the host''s')"},
     {"DB_Revision", "Entite"},
     {"RM_User"}},
    {"A_Run_s_Tables_Beside_Tables_Of_Other_Names",
     {"DB_Revision", "Entite"},
     {"INSERT INTO DB_Revision (iDB_Revision) VALUES (4323)", "CREATE TABLE Customers (sNote varchar(40))"},
     {"DB_Revision", "Entite"},
     {}},
    {"A_Revision_Table_Of_Two_Rows",
     {"DB_Revision", "Entite"},
     {"INSERT INTO DB_Revision (iDB_Revision) VALUES (0)", "INSERT INTO DB_Revision (iDB_Revision) VALUES (0)"},
     {"Entite"},
     {"DB_Revision"}},
    {"A_Revision_Table_Of_Another_Revision",
     {"DB_Revision"},
     {"INSERT INTO DB_Revision (iDB_Revision) VALUES (4322)"},
     {},
     {"DB_Revision"}},
    {"A_Table_With_A_Column_More", {"Entite"}, {"ALTER TABLE Entite ADD sNote varchar(40)"}, {}, {"Entite"}},
    {"A_Table_Without_One_Of_Its_Columns",
     {"DB_Revision", "Entite"},
     {"ALTER TABLE Entite DROP COLUMN iTag"},
     {"DB_Revision"},
     {"Entite"}},
};

class Installer_Found_Tables : public Installer_On_MariaDB, public ::testing::WithParamInterface<TFound_Tables> {};

// Each table of the database with its number of rows.
std::map<std::string, int64_t> Contents_Of(TADOConnection& AConnection) {
  std::map<std::string, int64_t> Contents;
  for (const std::string& sTable : Tables_Of(AConnection)) {
    auto Query = New_ADO_Query(AConnection, 0);
    Query->Set_SQL("SELECT COUNT(*) FROM " + sTable);
    Query->Open();
    Contents[sTable] = Query->Fields(0).AsInteger();
  }
  return Contents;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, Installer_Found_Tables, ::testing::ValuesIn(kFound_Tables),
                         Case_Name<TFound_Tables>);

// Refused before anything is written. Only the tables that are as a run makes
// them are said to be an unfinished run's, in the statement that drops them;
// the others are named apart, never dropped, and the database is never said
// to hold "only" some tables. Following the statement leaves every other table
// and its rows.
TEST_P(Installer_Found_Tables, Only_A_Run_s_Tables_Are_Given_To_Drop) {
  const TFound_Tables& Case = GetParam();
  const auto Test_s = Open_Database_Of(*Data_Source);
  for (const std::string& sTable : Case.vSchema_s) Create_As_The_Schema_Does(*Test_s, sTable);
  for (const std::string& sStatement : Case.vHost_Statements) Test_s->Execute(sStatement);
  const auto Before = Contents_Of(*Test_s);

  const TProgram_Run Run = Install(Dir("KORVAL"));
  EXPECT_EQ(Run.iExit, 1) << Run.sErr;
  EXPECT_NE(Run.sErr.find(Data_Source->DSN()), std::string::npos) << Run.sErr;
  EXPECT_NE(Run.sErr.find(": nothing was written"), std::string::npos) << Run.sErr;
  EXPECT_EQ(Run.sErr.find(" only "), std::string::npos) << Run.sErr;
  EXPECT_TRUE(Names_In(Temp.Path()).empty());
  EXPECT_EQ(Contents_Of(*Test_s), Before);

  const std::string sDrop = Drop_Statement_In(Run.sErr);
  if (Case.Run_s.empty()) {
    EXPECT_EQ(sDrop, "") << Run.sErr;
  } else {
    EXPECT_EQ(Tables_Dropped_By(sDrop), Case.Run_s) << Run.sErr;
  }
  std::string sApart = Run.sErr;
  if (!sDrop.empty()) sApart.erase(sApart.find(sDrop), sDrop.size());
  for (const std::string& sTable : Case.Not_Run_s)
    EXPECT_TRUE(std::regex_search(sApart, std::regex("\\b" + sTable + "\\b"))) << sTable << ": " << Run.sErr;

  if (sDrop.empty()) return;
  Test_s->Execute(sDrop);
  auto Kept = Before;
  for (const std::string& sTable : Case.Run_s) Kept.erase(sTable);
  EXPECT_EQ(Contents_Of(*Test_s), Kept);
}
