// Several host processes on one embedded database file, through the built
// library: forked children of this program, each starting the library on the
// installation and logging in after the fork (this process opens no
// connection before), creating objects under one folder, writing one
// single-valued attribute of one object, importing the same objects and
// putting objects into the trash and back, all at once. No operation may
// fail, and every write a child reports is in the file afterwards, read
// there with SQLite itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lumden/lumden.h"
#include "support/administrator_steps.h"
#include "support/built_paths.h"
#include "support/temp_folder.h"

namespace {

constexpr char kPassword[] = "Processes-2-Files!";
// Enough processes and rounds that each waits for the others many times.
constexpr int kChildren = 8;
constexpr int kRounds = 10;
// A bound against a hang, never a measure: a child still running then is
// killed and counts as failed.
constexpr auto kBound = std::chrono::seconds(120);

// What the setup child made, for the others.
struct TPlan {
  int32_t iType = 0, iReference = 0, iFolder = 0, iTarget = 0;
};

// The library started and the administrator logged in; a refused login
// raises, with its code and message, for the child's report.
void Start_Library(const std::string& ADir) {
  std::string sMessage;
  const int32_t iCode = Start_As_Administrator(ADir, kPassword, sMessage);
  if (iCode != 0) throw std::runtime_error("login " + std::to_string(iCode) + ": " + sMessage);
}

// The structure and the two objects the children share, written by a child
// of its own.
TPlan Set_Up(const std::string& ADir) {
  Start_Library(ADir);
  TPlan Plan;
  New_Administered_Type("Sources", 21);  // the tracked attribute's history needs one
  Plan.iType = New_Administered_Type("Pompe");
  Plan.iReference = New_Type_Attribute(Plan.iType, "Référence", 3, true);
  Load_Structure();
  std::unique_ptr<TS_Object> pFolder(Create_Object_In_DB("Dossier", 0, Plan.iType, 0, true, -1, otNone, false, -3));
  std::unique_ptr<TS_Object> pTarget(Create_Object_In_DB("Cible", 0, Plan.iType, 0, false, -1, otNone, false, -3));
  Plan.iFolder = pFolder->Get_ID();
  Plan.iTarget = pTarget->Get_ID();
  return Plan;
}

// The children import three objects between them, by name.
constexpr int kImported = 3;
std::string Imported_Name(int ARound) { return "Importée " + std::to_string(ARound % kImported); }

// A message on one line of a report.
std::string One_Line(std::string AText) {
  for (char& c : AText)
    if (c == '\n' || c == '\r') c = ' ';
  return AText;
}

// One child's work; each line it reports is flushed at once.
void Work(const std::string& ADir, const TPlan& APlan, int AChild, FILE* AReport) {
  auto Run = [&](const char* AOperation, const std::function<std::string()>& AOperation_Body) {
    try {
      const std::string sLine = AOperation_Body();
      if (!sLine.empty()) std::fprintf(AReport, "%s\n", sLine.c_str());
    } catch (const ECoded_Error& e) {
      std::fprintf(AReport, "failed %s: %d %s\n", AOperation, e.iError_Code, One_Line(e.Message()).c_str());
    } catch (const std::exception& e) {
      std::fprintf(AReport, "failed %s: %s\n", AOperation, One_Line(e.what()).c_str());
    }
    std::fflush(AReport);
  };
  bool bLogged_In = false;
  Run("login", [&] {
    Start_Library(ADir);
    bLogged_In = true;
    return "";
  });
  if (!bLogged_In) return;
  const std::string sChild = std::to_string(AChild);
  for (int iRound = 0; iRound < kRounds; ++iRound) {
    const std::string sRound = sChild + "." + std::to_string(iRound);
    Run("creation", [&] {
      std::unique_ptr<TS_Object> p(
          Create_Object_In_DB("Pompe " + sRound, APlan.iFolder, APlan.iType, 0, false, -1, otNone, false, -3));
      return "created " + std::to_string(p->Get_ID());
    });
    Run("write", [&] {
      Write_Data_String(APlan.iReference, APlan.iTarget, "v" + sRound);
      return "wrote v" + sRound;
    });
    Run("importation", [&] {
      const std::string sXML = "<Obj xmlns=\"" + Get_Namespace_KORVAL() + "\" sName=\"" + Imported_Name(iRound) +
                               "\" ID_OT=\"" + std::to_string(APlan.iType) + "\"><Data><DStr ID_Att=\"" +
                               std::to_string(APlan.iReference) + "\" sVal=\"i" + sRound + "\"/></Data></Obj>";
      Import_XML_Flow(sXML, 0, ormMixed, false, "");
      return "imported " + std::to_string(iRound % 3) + " i" + sRound;
    });
    Run("trash", [&] {
      std::unique_ptr<TS_Object> p(
          Create_Object_In_DB("Corbeille " + sRound, 0, APlan.iType, 0, false, -1, otNone, false, -3));
      TStringList IDs;
      IDs.Add(std::to_string(p->Get_ID()));
      Delete_Objects(&IDs, true, APlan.iType);
      Restore_Object(p->Get_ID(), APlan.iType, p->Get_Name(), 0, 0, false);
      return "restored " + std::to_string(p->Get_ID());
    });
  }
}

// Runs ABody in a child, which ends without the exit handlers of this
// program (they remove its temporary folder).
pid_t Fork_Child(const std::function<int()>& ABody) {
  const pid_t iPid = fork();
  if (iPid == 0) {
    int iCode = 3;
    try {
      iCode = ABody();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
    }
    _exit(iCode);
  }
  return iPid;
}

// The child's exit code, -1 when it was killed at the bound.

int Wait_Child(pid_t APid, std::chrono::steady_clock::time_point ADeadline) {
  int iStatus = 0;
  while (waitpid(APid, &iStatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > ADeadline) {
      kill(APid, SIGKILL);
      waitpid(APid, &iStatus, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
}

// The file read with SQLite itself, read-only.
class TFile_Reader {
 public:
  explicit TFile_Reader(const std::string& APath) {
    if (sqlite3_open_v2(APath.c_str(), &pDB, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(pDB);
      pDB = nullptr;
    }
  }
  ~TFile_Reader() { sqlite3_close(pDB); }
  bool Open() const { return pDB != nullptr; }
  // Every row of the statement, its columns as texts ("" for NULL).
  std::vector<std::vector<std::string>> Rows(const std::string& ASQL) const {
    std::vector<std::vector<std::string>> Result;
    sqlite3_stmt* pStmt = nullptr;
    if (sqlite3_prepare_v2(pDB, ASQL.c_str(), -1, &pStmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << ASQL << ": " << sqlite3_errmsg(pDB);
      return Result;
    }
    while (sqlite3_step(pStmt) == SQLITE_ROW) {
      std::vector<std::string> Row;
      for (int i = 0; i < sqlite3_column_count(pStmt); ++i) {
        const auto* pText = sqlite3_column_text(pStmt, i);
        Row.emplace_back(pText ? reinterpret_cast<const char*>(pText) : "");
      }
      Result.push_back(std::move(Row));
    }
    sqlite3_finalize(pStmt);
    return Result;
  }

 private:
  sqlite3* pDB = nullptr;
};

// The user's data folder, where the library copies the resources, in the
// test's folder while the test runs.
class TData_Home {
 public:
  explicit TData_Home(const std::string& APath) {
    if (const char* p = getenv("XDG_DATA_HOME")) sOld = p;
    bHad = getenv("XDG_DATA_HOME") != nullptr;
    setenv("XDG_DATA_HOME", APath.c_str(), 1);
  }
  ~TData_Home() {
    if (bHad)
      setenv("XDG_DATA_HOME", sOld.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }

 private:
  std::string sOld;
  bool bHad = false;
};

TEST(Embedded_File_Processes, Hosts_Writing_At_Once_Fail_No_Operation_And_Lose_No_Write) {
  TTemp_Folder Temp("lumden_processes");
  const TData_Home Data_Home(Temp.Dir() + "data");
  const std::string sDir = Temp.Dir() + "installation/";
  const pid_t iInstaller = fork();
  if (iInstaller == 0) {
    execl(LUMDEN_INSTALL_PROGRAM, LUMDEN_INSTALL_PROGRAM, "--admin-password", kPassword, sDir.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto Deadline = std::chrono::steady_clock::now() + kBound;
  ASSERT_EQ(Wait_Child(iInstaller, Deadline), 0) << "the installer failed";

  const std::string sPlan_Path = Temp.Dir() + "plan";
  const pid_t iSetup = Fork_Child([&] {
    const TPlan Plan = Set_Up(sDir);
    std::ofstream(sPlan_Path) << Plan.iType << ' ' << Plan.iReference << ' ' << Plan.iFolder << ' ' << Plan.iTarget;
    return 0;
  });
  ASSERT_EQ(Wait_Child(iSetup, Deadline), 0) << "the setup failed";
  TPlan Plan;
  std::ifstream(sPlan_Path) >> Plan.iType >> Plan.iReference >> Plan.iFolder >> Plan.iTarget;
  ASSERT_GT(Plan.iTarget, 0);

  // All children start together.
  int Start[2];
  ASSERT_EQ(pipe(Start), 0);
  std::vector<pid_t> Children;
  auto Report_Path = [&](int AChild) { return Temp.Dir() + "child_" + std::to_string(AChild); };
  for (int iChild = 0; iChild < kChildren; ++iChild)
    Children.push_back(Fork_Child([&, iChild] {
      close(Start[1]);
      char c = 0;
      if (read(Start[0], &c, 1) != 1) return 4;
      FILE* pReport = std::fopen(Report_Path(iChild).c_str(), "w");
      if (!pReport) return 5;
      Work(sDir, Plan, iChild, pReport);
      std::fclose(pReport);
      return 0;
    }));
  close(Start[0]);
  const std::string sGo(Children.size(), 'g');
  ASSERT_EQ(write(Start[1], sGo.data(), sGo.size()), static_cast<ssize_t>(sGo.size()));
  close(Start[1]);
  for (pid_t iPid : Children) EXPECT_EQ(Wait_Child(iPid, Deadline), 0);

  // What the children report.
  std::set<std::string> Created, Restored;
  std::multiset<std::string> Written;
  std::map<std::string, std::multiset<std::string>> Imported;  // by the name's number
  for (int iChild = 0; iChild < kChildren; ++iChild) {
    std::ifstream Report(Report_Path(iChild));
    int iLines = 0;
    for (std::string sLine; std::getline(Report, sLine); ++iLines) {
      std::istringstream Items(sLine);
      std::string sWhat, sItem, sValue;
      Items >> sWhat >> sItem >> sValue;
      if (sWhat == "created") Created.insert(sItem);
      else if (sWhat == "wrote") Written.insert(sItem);
      else if (sWhat == "imported") Imported[sItem].insert(sValue);
      else if (sWhat == "restored") Restored.insert(sItem);
      else ADD_FAILURE() << "child " << iChild << ": " << sLine;
    }
    EXPECT_EQ(iLines, 4 * kRounds) << "child " << iChild;
  }

  // What the file holds.
  TFile_Reader File(sDir + "Database/KORVAL.db");
  ASSERT_TRUE(File.Open());
  std::set<std::string> In_Folder;
  for (const auto& Row : File.Rows("SELECT ID_Entite FROM Entite WHERE ID_Pere = " + std::to_string(Plan.iFolder)))
    In_Folder.insert(Row[0]);
  EXPECT_EQ(In_Folder, Created);
  for (const std::string& sID : Restored)
    EXPECT_EQ(File.Rows("SELECT ID_Entite FROM Entite WHERE ID_Entite = " + sID +
                        " AND (ID_Pere IS NULL OR ID_Pere <> -1000)")
                  .size(),
              1u)
        << "restored " << sID;
  // An object's history of the attribute: one change per write reported
  // (every value written differs), each from the value the one before left,
  // and the last one stored.
  auto Expect_Every_Write = [&](const std::string& AID_Object, const std::multiset<std::string>& AWritten) {
    const auto History = File.Rows(
        "SELECT T.sComments FROM MD_Tracking T INNER JOIN MD_Source S ON S.ID_MD_Source = T.ID_MD_Source WHERE "
        "S.ID_S_Object = " + AID_Object + " AND S.ID_S_Attribute = " + std::to_string(Plan.iReference) +
        " ORDER BY T.ID_MD_Tracking");
    std::multiset<std::string> Changed;
    std::string sPrevious;
    for (const auto& Row : History) {
      const std::string& sComment = Row[0];
      const size_t iBar = sComment.find('|');
      const std::string sNew = sComment.substr(0, iBar);
      EXPECT_EQ(iBar == std::string::npos ? "" : sComment.substr(iBar + 1), sPrevious) << AID_Object << ": " << sComment;
      Changed.insert(sNew);
      sPrevious = sNew;
    }
    EXPECT_EQ(Changed, AWritten) << AID_Object;
    const auto Stored = File.Rows("SELECT Valeur FROM Donnee_Chaine WHERE ID_Entite = " + AID_Object +
                                  " AND ID_Propriete_Entite = " + std::to_string(Plan.iReference));
    ASSERT_EQ(Stored.size(), 1u) << AID_Object;
    EXPECT_EQ(Stored[0][0], sPrevious) << AID_Object;
  };
  Expect_Every_Write(std::to_string(Plan.iTarget), Written);
  // Each object imported is there once, whoever imported it first.
  ASSERT_EQ(Imported.size(), static_cast<size_t>(kImported));
  for (const auto& [sNumber, Values] : Imported) {
    const auto Objects = File.Rows("SELECT ID_Entite FROM Entite WHERE Nom = 'Importée " + sNumber + "'");
    ASSERT_EQ(Objects.size(), 1u) << sNumber;
    Expect_Every_Write(Objects[0][0], Values);
  }
}

}  // namespace
