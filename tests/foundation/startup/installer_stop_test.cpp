// lumden-install stopped midway, as a user or a system stops it: by SIGINT,
// SIGTERM or SIGHUP at each step of its run (it cleans up as a failed run
// does, then ends by the signal; once the installation is in place it is
// done), killed with SIGKILL (the next run finds what it left and removes it
// when no run holds it any more, or says what to do), beside another run on
// the same folder or data source, or started together with it (neither
// removes the other's work), and refused where the user may not write or the
// file system is read-only (naming the folder given and what to do).
#include <gtest/gtest.h>

#include <signal.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/startup/installer_runs.h"
#include "support/case_names.h"
#include "tools/installer.h"

namespace fs = std::filesystem;
using namespace installer_runs;

namespace {
const char* Signal_Name(int ASignal) {
  switch (ASignal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "SIGKILL";
  }
}

// --- a signal at each step

using TSignalled = std::tuple<TTest_Backend, const char*, int>;

class Installer_Signalled : public Installer_Stop, public ::testing::WithParamInterface<TSignalled> {
 protected:
  TTest_Backend Backend() const override { return std::get<0>(GetParam()); }
};

std::string Signalled_Name(const ::testing::TestParamInfo<TSignalled>& AInfo) {
  return std::string(Test_Backend_Text(std::get<0>(AInfo.param))) + "_" + std::get<1>(AInfo.param) + "_" +
         Signal_Name(std::get<2>(AInfo.param));
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Steps, Installer_Signalled,
                         ::testing::Combine(::testing::Values(TTest_Backend::SQLite, TTest_Backend::MariaDB),
                                            ::testing::Values("folder", "tables", "database", "files",
                                                              "configuration"),
                                            ::testing::Values(SIGINT, SIGTERM, SIGHUP)),
                         Signalled_Name);

// Whatever step it stood at, the run cleans up as a failed run does (no
// folder, no sibling, no table), says so naming the folder given, and ends by
// the signal; the next run finds nothing in its way. While it lays out, its
// folder is its owner's alone.
TEST_P(Installer_Signalled, Leaves_Nothing_And_Ends_By_The_Signal) {
  const auto& [iBackend, sStep, iSignal] = GetParam();
  const std::string sDir = Dir("KORVAL");
  TProgram_Child Child = Start_Paused(sStep, sDir);
  ASSERT_GT(Child.iPid, 0);
  const std::vector<fs::path> vLaid_Out = Siblings_Of("KORVAL");
  ASSERT_EQ(vLaid_Out.size(), 1u);
  EXPECT_EQ(fs::status(vLaid_Out[0]).permissions(), fs::perms::owner_all);
  const TProgram_Run Run = Stop(Child, iSignal);
  EXPECT_EQ(Run.iExit, 128 + iSignal) << Run.sErr;
  EXPECT_NE(Run.sErr.find(std::string("stopped by ") + Signal_Name(iSignal)), std::string::npos) << Run.sErr;
  EXPECT_NE(Run.sErr.find("The installation in " + sDir), std::string::npos) << Run.sErr;
  EXPECT_NE(Run.sErr.find("nothing of it is left"), std::string::npos) << Run.sErr;
  EXPECT_EQ(Run.sErr.find(".KORVAL.new-"), std::string::npos) << Run.sErr;
  EXPECT_EQ(Run.sOut, "");
  EXPECT_TRUE(Names_In(Temp.Path()).empty());
  EXPECT_FALSE(Database_Has_Schema());
  const TProgram_Run Again = Install(sDir);
  ASSERT_EQ(Again.iExit, 0) << Again.sErr;
  EXPECT_EQ(Again.sErr, "");
  EXPECT_FALSE(fs::exists(sDir + "/.lumden-install.lock"));
}

namespace {
using TSignalled_In_Place = std::tuple<TTest_Backend, int>;

class Installer_Signalled_In_Place : public Installer_Stop, public ::testing::WithParamInterface<TSignalled_In_Place> {
 protected:
  TTest_Backend Backend() const override { return std::get<0>(GetParam()); }
};

std::string Signalled_In_Place_Name(const ::testing::TestParamInfo<TSignalled_In_Place>& AInfo) {
  return std::string(Test_Backend_Text(std::get<0>(AInfo.param))) + "_" + Signal_Name(std::get<1>(AInfo.param));
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Signals, Installer_Signalled_In_Place,
                         ::testing::Combine(::testing::Values(TTest_Backend::SQLite, TTest_Backend::MariaDB),
                                            ::testing::Values(SIGINT, SIGTERM, SIGHUP)),
                         Signalled_In_Place_Name);

// A signal that comes once the installation is in place undoes nothing: the
// run ends as done, saying so, and the installation starts.
TEST_P(Installer_Signalled_In_Place, Ends_As_Done_With_The_Installation_Whole) {
  const int iSignal = std::get<1>(GetParam());
  const std::string sDir = Dir("KORVAL");
  TProgram_Child Child = Start_Paused(kStep_In_Place, sDir);
  ASSERT_GT(Child.iPid, 0);
  EXPECT_EQ(Names_In(Temp.Path()), std::set<std::string>{"KORVAL"});
  const TProgram_Run Run = Stop(Child, iSignal);
  EXPECT_EQ(Run.iExit, 0) << Run.sErr;
  EXPECT_NE(Run.sOut.find("New installation in " + sDir + "/"), std::string::npos) << Run.sOut;
  EXPECT_NE(Run.sErr.find(std::string(Signal_Name(iSignal)) +
                          " came once the installation was in place: it is complete and whole."),
            std::string::npos)
      << Run.sErr;
  EXPECT_EQ(Run.sErr.find("stopped by"), std::string::npos) << Run.sErr;
  EXPECT_EQ(Names_In(Temp.Path()), std::set<std::string>{"KORVAL"});
  EXPECT_EQ(Database_Has_Schema(), Data_Source != nullptr);
  Expect_Start_Up(sDir);
}

namespace {
class Installer_Killed : public On_Each_Backend<Installer_Stop> {};
}  // namespace

LUMDEN_ON_BOTH_BACKENDS(Installer_Killed);

// A run killed while it lays out leaves its sibling, with the key in it, for
// its owner alone, and on a data source its tables. The next run names the
// sibling and removes it, no run holding it any more; it refuses the tables of
// the unfinished run, with the statement that drops them. Once they are
// dropped it lays out the installation, which gets the mode a new folder gets.
TEST_P(Installer_Killed, The_Next_Run_Clears_What_It_Left) {
  const std::string sDir = Dir("KORVAL");
  {
    TProgram_Child Child = Start_Paused("files", sDir);
    ASSERT_GT(Child.iPid, 0);
    EXPECT_EQ(Stop(Child, SIGKILL).iExit, 128 + SIGKILL);
  }
  const std::vector<fs::path> vLeft = Siblings_Of("KORVAL");
  ASSERT_EQ(vLeft.size(), 1u);
  EXPECT_EQ(fs::status(vLeft[0]).permissions(), fs::perms::owner_all);
  EXPECT_TRUE(fs::is_regular_file(vLeft[0] / "Administration/Configuration/KORVAL.key"));
  EXPECT_EQ(Database_Has_Schema(), GetParam() == TTest_Backend::MariaDB);

  TProgram_Run Next = Install(sDir);
  EXPECT_NE(Next.sErr.find(vLeft[0].string() + " was left beside " + sDir), std::string::npos) << Next.sErr;
  EXPECT_NE(Next.sErr.find("removed"), std::string::npos) << Next.sErr;
  EXPECT_FALSE(fs::exists(vLeft[0]));
  if (Data_Source) {
    EXPECT_EQ(Next.iExit, 1);
    EXPECT_NE(Next.sErr.find("did not finish left (every table of the schema, without its revision)"),
              std::string::npos)
        << Next.sErr;
    EXPECT_TRUE(Names_In(Temp.Path()).empty());
    const size_t iDrop = Next.sErr.find("DROP TABLE ");
    ASSERT_NE(iDrop, std::string::npos) << Next.sErr;
    {
      TADOConnection Connection;
      Connection.Open(Build_Connection_String(dbtMySQL, Data_Source->DSN(), "", "", ""));
      Connection.Execute(Next.sErr.substr(iDrop, Next.sErr.find(';', iDrop) - iDrop));
    }
    Next = Install(sDir);
  }
  ASSERT_EQ(Next.iExit, 0) << Next.sErr;
  EXPECT_EQ(Names_In(Temp.Path()), std::set<std::string>{"KORVAL"});
  fs::create_directory(Dir("made by the user"));
  EXPECT_EQ(fs::status(sDir).permissions(), fs::status(Dir("made by the user")).permissions());
  Expect_Start_Up(sDir);
}

namespace {
class Installer_Beside_Another : public On_Each_Backend<Installer_Stop> {};
}  // namespace

LUMDEN_ON_BOTH_BACKENDS(Installer_Beside_Another);

// A second run on a folder that a first one lays out refuses, and the first
// one's work stays whole; the first one then ends as it would alone.
TEST_P(Installer_Beside_Another, Neither_Run_Removes_The_Other_s_Work) {
  const std::string sDir = Dir("KORVAL");
  TProgram_Child First = Start_Paused("database", sDir);
  ASSERT_GT(First.iPid, 0);
  const std::vector<fs::path> vLaid_Out = Siblings_Of("KORVAL");
  ASSERT_EQ(vLaid_Out.size(), 1u);
  const auto Before = Files_Of(vLaid_Out[0]);
  const TProgram_Run Second = Install(sDir);
  EXPECT_EQ(Second.iExit, 1);
  EXPECT_NE(Second.sErr.find("Another run of lumden-install is laying out an installation in " + sDir),
            std::string::npos)
      << Second.sErr;
  EXPECT_EQ(Names_In(Temp.Path()), std::set<std::string>{vLaid_Out[0].filename().string()});
  EXPECT_TRUE(Files_Of(vLaid_Out[0]) == Before);
  EXPECT_EQ(Database_Has_Schema(), GetParam() == TTest_Backend::MariaDB);
  EXPECT_EQ(Stop(First, SIGTERM).iExit, 128 + SIGTERM);
  EXPECT_TRUE(Names_In(Temp.Path()).empty());
  EXPECT_FALSE(Database_Has_Schema());
}

namespace {
class Installer_On_Data_Source : public Installer_Stop {
 protected:
  TTest_Backend Backend() const override { return TTest_Backend::MariaDB; }
};
}  // namespace

// While a run lays out an installation on a data source, a run on the same
// data source is refused before it writes anything, naming the data source;
// once the first one is killed, the server has ended its lock with its
// connection, and the next run lays out.
TEST_F(Installer_On_Data_Source, A_Second_Run_Is_Refused_Until_The_First_Ends) {
  TProgram_Child First = Start_Paused("folder", Dir("KORVAL"));
  ASSERT_GT(First.iPid, 0);
  const TProgram_Run Second = Install(Dir("other"));
  EXPECT_EQ(Second.iExit, 1);
  EXPECT_NE(Second.sErr.find("Another run of lumden-install is laying out an installation on the data source " +
                             Data_Source->DSN() + ": nothing was written"),
            std::string::npos)
      << Second.sErr;
  EXPECT_FALSE(fs::exists(Dir("other")));
  EXPECT_EQ(Stop(First, SIGKILL).iExit, 128 + SIGKILL);
  const TProgram_Run Next = Install(Dir("KORVAL"));
  ASSERT_EQ(Next.iExit, 0) << Next.sErr;
  Expect_Start_Up(Dir("KORVAL"));
}

// --- runs started together

namespace {
struct TTogether {
  const char* sName;
  TTest_Backend iBackend;
  bool bOne_Folder;  // else each its own folder, on one data source
  int iRounds;
};
void PrintTo(const TTogether& ACase, std::ostream* AOut) { *AOut << ACase.sName; }

const TTogether kTogether[] = {
    {"SQLite_One_Folder", TTest_Backend::SQLite, true, 10},
    {"MariaDB_One_Folder", TTest_Backend::MariaDB, true, 4},
    {"MariaDB_Two_Folders", TTest_Backend::MariaDB, false, 4},
};

class Installer_Together : public Installer_Stop, public ::testing::WithParamInterface<TTogether> {
 protected:
  TTest_Backend Backend() const override { return GetParam().iBackend; }
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, Installer_Together, ::testing::ValuesIn(kTogether), Case_Name<TTogether>);

// Two runs started at the same moment, round after round (each on a folder,
// and a database, of its own): one lays out an installation that starts; the
// other is refused before it writes anything, and nothing of the first is
// removed or dropped.
TEST_P(Installer_Together, One_Lays_Out_And_The_Other_Is_Refused) {
  for (int iRound = 0; iRound < GetParam().iRounds; ++iRound) {
    SCOPED_TRACE("round " + std::to_string(iRound));
    const std::string sRound = Dir("round " + std::to_string(iRound));
    const std::string sFirst = sRound + "/KORVAL", sSecond = GetParam().bOne_Folder ? sFirst : sRound + "/other";
    std::unique_ptr<TTest_Data_Source> Round_Source;
    std::vector<std::string> vArgv{sProgram, "--admin-password", kPassword};
    if (Data_Source) {
      Round_Source = std::make_unique<TTest_Data_Source>();
      vArgv.insert(vArgv.end(), {"--mysql-dsn", Round_Source->DSN()});
    }
    std::vector<TProgram_Child> vChildren;
    for (const std::string& sDir : {sFirst, sSecond}) {
      std::vector<std::string> vRun = vArgv;
      vRun.push_back(sDir);
      vChildren.push_back(Start_Program(vRun));
    }
    std::vector<TProgram_Run> vRuns;
    for (TProgram_Child& Child : vChildren) vRuns.push_back(Wait_Program(Child, kBound_Seconds));
    const bool bFirst_Won = vRuns[0].iExit == 0;
    const TProgram_Run &Won = vRuns[bFirst_Won ? 0 : 1], &Refused = vRuns[bFirst_Won ? 1 : 0];
    ASSERT_EQ(Won.iExit, 0) << vRuns[0].sErr << vRuns[1].sErr;
    EXPECT_EQ(Refused.iExit, 1) << Refused.sErr;
    EXPECT_NE(Refused.sErr.find(": nothing was written"), std::string::npos) << Refused.sErr;
    EXPECT_EQ(Refused.sErr.find(" was left beside "), std::string::npos) << Refused.sErr;
    EXPECT_EQ(Refused.sOut, "");
    const std::string& sWon = bFirst_Won ? sFirst : sSecond;
    EXPECT_EQ(Names_In(sRound), std::set<std::string>{fs::path(sWon).filename().string()});
    Expect_Start_Up(sWon);
  }
}

namespace {
class Installer_Left_Over : public Installer_Stop {
 protected:
  TTest_Backend Backend() const override { return TTest_Backend::SQLite; }
};
}  // namespace

// An empty folder laid out in place (in a folder the user may not write to)
// is locked the same way: a second run refuses it while the first one lays
// it out, and the run after a killed one empties it and lays it out.
TEST_F(Installer_Left_Over, A_Folder_Filled_In_Place_Is_Held_Then_Emptied) {
  const TFolder_In_Unwritable_Parent Given(Dir("given"));
  const std::string& sDir = Given.sDir;
  const TProgram_Options Bound{0, true};
  {
    TProgram_Child First = Start_Paused("files", sDir, Bound);
    ASSERT_GT(First.iPid, 0);
    const TProgram_Run Second = Install(sDir, {}, Bound);
    EXPECT_EQ(Second.iExit, 1);
    EXPECT_NE(Second.sErr.find("Another run of lumden-install is laying out an installation in " + sDir),
              std::string::npos)
        << Second.sErr;
    EXPECT_TRUE(fs::exists(sDir + "/Database/KORVAL.db"));
    EXPECT_EQ(Stop(First, SIGKILL).iExit, 128 + SIGKILL);
  }
  const TProgram_Run Next = Install(sDir, {}, Bound);
  ASSERT_EQ(Next.iExit, 0) << Next.sErr;
  EXPECT_NE(Next.sErr.find(sDir + " was half filled by a run of lumden-install that did not finish: emptied"),
            std::string::npos)
      << Next.sErr;
  EXPECT_FALSE(fs::exists(sDir + "/.lumden-install.lock"));
  Expect_Start_Up(sDir);
}

// A sibling without a lock to tell by (an installer of before the lock) is
// named, said to be removable, and left alone.
TEST_F(Installer_Left_Over, A_Sibling_Without_A_Lock_Is_Named_And_Kept) {
  const std::string sLeft = Dir(".KORVAL.new-abcd1234");
  fs::create_directories(sLeft + "/Database");
  std::ofstream(sLeft + "/Database/KORVAL.db") << "left";
  const TProgram_Run Run = Install(Dir("KORVAL"));
  ASSERT_EQ(Run.iExit, 0) << Run.sErr;
  EXPECT_NE(Run.sErr.find(sLeft + " was left beside " + Dir("KORVAL")), std::string::npos) << Run.sErr;
  EXPECT_NE(Run.sErr.find("it may be removed"), std::string::npos) << Run.sErr;
  EXPECT_EQ(Read_File(sLeft + "/Database/KORVAL.db"), "left");
}

// The installation gets the mode it would get without the sibling's owner-only
// mode: a new folder the umask's, an empty folder given its own.
TEST_F(Installer_Left_Over, The_Installation_Gets_The_Mode_Of_The_Folder_It_Replaces) {
  fs::create_directories(Dir("given"));
  fs::permissions(Dir("given"), fs::perms(0750));
  ASSERT_EQ(Install(Dir("given")).iExit, 0);
  EXPECT_EQ(fs::status(Dir("given")).permissions(), fs::perms(0750));
  ASSERT_EQ(Install(Dir("new")).iExit, 0);
  fs::create_directory(Dir("made by the user"));
  EXPECT_EQ(fs::status(Dir("new")).permissions(), fs::status(Dir("made by the user")).permissions());
}

// A data source whose database holds some of the schema's tables (a run
// killed while it made them) is refused with what to drop.
TEST(Installer_Data_Source, Some_Tables_Of_The_Schema_Are_Said_To_Be_An_Unfinished_Run_s) {
  LUMDEN_Unload();
  TTest_Data_Source Data_Source;
  LUMDEN_REQUIRE_DATABASE(Data_Source);
  {
    TADOConnection Connection;
    Connection.Open(Build_Connection_String(dbtMySQL, Data_Source.DSN(), "", "", ""));
    Create_As_The_Schema_Does(Connection, "DB_Revision");
    Create_As_The_Schema_Does(Connection, "Entite");
  }
  TTemp_Folder Temp{"lumden_installer_dsn"};
  const TProgram_Run Run = Run_Program({LUMDEN_INSTALL_PROGRAM, "--admin-password", kPassword, "--mysql-dsn",
                                        Data_Source.DSN(), Temp.Path() + "/K"});
  EXPECT_EQ(Run.iExit, 1);
  EXPECT_NE(Run.sErr.find("did not finish left (2 of the schema's"), std::string::npos) << Run.sErr;
  EXPECT_NE(Run.sErr.find("DROP TABLE DB_Revision, Entite;"), std::string::npos) << Run.sErr;
  EXPECT_TRUE(Names_In(Temp.Path()).empty());
}

// --- folders the user may not write to

namespace {
struct TUnwritable {
  const char* sName;
  bool bRead_Only;  // else bound by permissions: the folder given and its own folder not writable
  bool bGiven_Empty;
  bool bSaid_Of_The_Folder;  // what to do is said of the folder given, else of its own folder
};
void PrintTo(const TUnwritable& ACase, std::ostream* AOut) { *AOut << ACase.sName; }

const TUnwritable kUnwritable[] = {
    {"A_New_Folder_In_One_The_User_May_Not_Write_To", false, false, false},
    {"An_Empty_Folder_The_User_May_Not_Write_To", false, true, true},
    {"A_New_Folder_On_A_Read_Only_File_System", true, false, false},
    {"An_Empty_Folder_On_A_Read_Only_File_System", true, true, true},
};

class Installer_Unwritable : public Installer_Stop, public ::testing::WithParamInterface<TUnwritable> {
 protected:
  TTest_Backend Backend() const override { return TTest_Backend::SQLite; }
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, Installer_Unwritable, ::testing::ValuesIn(kUnwritable), Case_Name<TUnwritable>);

// Refused naming the folder given, never a sibling, and saying what to do;
// nothing is written.
TEST_P(Installer_Unwritable, Is_Refused_With_What_To_Do) {
  const std::string sParent = Dir("given"), sDir = sParent + "/KORVAL";
  fs::create_directories(GetParam().bGiven_Empty ? sDir : sParent);
  TProgram_Options Options;
  const fs::perms Write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (GetParam().bRead_Only) {
    Options.sRead_Only_Folder = sParent;
  } else {
    Options.bBound_By_Permissions = true;
    fs::permissions(sParent, Write, fs::perm_options::remove);
    if (GetParam().bGiven_Empty) fs::permissions(sDir, Write, fs::perm_options::remove);
  }
  struct TRestore {
    std::string sParent, sDir;
    ~TRestore() {
      std::error_code Error;
      fs::permissions(sParent, fs::perms::owner_write, fs::perm_options::add, Error);
      fs::permissions(sDir, fs::perms::owner_write, fs::perm_options::add, Error);
    }
  } Restore{sParent, sDir};
  const TProgram_Run Run = Install(sDir, {}, Options);
  if (Run.iExit == kNo_Read_Only_Folder) GTEST_SKIP() << "no mount namespace can be made for the installer here";
  EXPECT_EQ(Run.iExit, 1) << Run.sErr;
  const std::string sWhere = GetParam().bSaid_Of_The_Folder ? sDir : sParent;
  const std::string sTo_Do = GetParam().bRead_Only
                                 ? sWhere + " is on a read-only file system: give a folder on a file system you may write to."
                                 : "You may not write to " + sWhere + ": give a folder you may write to.";
  EXPECT_NE(Run.sErr.find("The installation in " + sDir + " "), std::string::npos) << Run.sErr;
  EXPECT_NE(Run.sErr.find(sTo_Do), std::string::npos) << Run.sErr;
  EXPECT_EQ(Run.sErr.find(".KORVAL.new-"), std::string::npos) << Run.sErr;
  EXPECT_EQ(Names_In(sParent), GetParam().bGiven_Empty ? std::set<std::string>{"KORVAL"} : std::set<std::string>{});
  if (GetParam().bGiven_Empty) {
    EXPECT_TRUE(Names_In(sDir).empty());
  }
}
