// Fresh databases for the tests that run on both backends: an SQLite file in
// a temporary folder, and a database of its own on the MariaDB server that
// scripts/with-mariadb starts (named by LUMDEN_TEST_MYSQL_DSN). Every test
// takes its own and leaves nothing behind:
//   TEST_P over TTest_Backend with TTest_Database  (a connection string), or
//   TTest_Data_Source                              (an ODBC data source name,
//                                                   for code that takes one).
#pragma once

#include <gtest/gtest.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/database/ado_connection.h"
#include "platform/database/db_schema.h"
#include "support/environment.h"
#include "support/temp_folder.h"

enum class TTest_Backend { SQLite, MariaDB };

inline const char* Test_Backend_Text(TTest_Backend ABackend) {
  return ABackend == TTest_Backend::SQLite ? "SQLite" : "MariaDB";
}
// The instance names of a suite over both backends.
inline std::string Test_Backend_Name(const ::testing::TestParamInfo<TTest_Backend>& AInfo) {
  return Test_Backend_Text(AInfo.param);
}
inline void PrintTo(TTest_Backend ABackend, std::ostream* AOut) { *AOut << Test_Backend_Text(ABackend); }

// Runs the suite (TEST_P over TTest_Backend) on both backends, its instances
// named "Backends/<Suite>.<Test>/SQLite" and ".../MariaDB".
#define LUMDEN_ON_BOTH_BACKENDS(ASuite)                                                                         \
  INSTANTIATE_TEST_SUITE_P(Backends, ASuite, ::testing::Values(TTest_Backend::SQLite, TTest_Backend::MariaDB), \
                           Test_Backend_Name)

inline const char* Test_MySQL_DSN() {
  const char* pDSN = std::getenv("LUMDEN_TEST_MYSQL_DSN");
  return pDSN && *pDSN ? pDSN : nullptr;
}

inline constexpr char kNo_MariaDB[] = "LUMDEN_TEST_MYSQL_DSN is not set (run through scripts/with-mariadb)";

// A database name no other test of any process takes.
inline std::string Unique_Test_Name() {
  static std::atomic<int> iNext{0};
  return std::to_string(getpid()) + "_" + std::to_string(iNext++);
}

inline std::string Test_MySQL_Server_String() {
  return std::string("Provider=MSDASQL.1;Persist Security Info=True;Data Source=") + Test_MySQL_DSN();
}

// Kind numbers of the database kinds used here (ACCESS is the SQLite file).
constexpr int iTest_Kind_Access = 1;
constexpr int iTest_Kind_MySQL = 2;

class TTest_Database {
 public:
  // Leaves Available() false (with the reason) when the backend is not here.
  explicit TTest_Database(TTest_Backend ABackend, bool AWith_Schema = true) : iBackend(ABackend) {
    const std::string sUnique = Unique_Test_Name();
    if (ABackend == TTest_Backend::SQLite) {
      Folder.emplace("lumden test");  // a blank in the path, as installations may have
      sConnection_String = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Folder->Path() + "/korval.db";
      iKind = iTest_Kind_Access;
      TADOConnection Creator;  // an embedded database file is only made on purpose
      Creator.Create_If_Missing = true;
      Creator.Open(sConnection_String);
    } else {
      if (!Test_MySQL_DSN()) {
        sSkip_Reason = kNo_MariaDB;
        return;
      }
      sDatabase = "lumden_t" + sUnique;
      sServer_String = Test_MySQL_Server_String();
      TADOConnection Admin;
      Admin.Open(sServer_String);
      Admin.Execute("CREATE DATABASE " + sDatabase + " CHARACTER SET utf8mb4");
      sConnection_String = sServer_String + ";initial catalog=" + sDatabase;
      iKind = iTest_Kind_MySQL;
    }
    if (AWith_Schema) {
      TADOConnection Connection;
      Connection.Open(sConnection_String);
      Create_Database_From_Schema(Connection);
    }
    bAvailable = true;
  }

  ~TTest_Database() {
    try {
      if (!sDatabase.empty() && bAvailable) {
        TADOConnection Admin;
        Admin.Open(sServer_String);
        Admin.Execute("DROP DATABASE " + sDatabase);
      }
    } catch (...) {
    }
  }

  bool Available() const { return bAvailable; }
  const std::string& Skip_Reason() const { return sSkip_Reason; }
  const std::string& Connection_String() const { return sConnection_String; }
  int Kind() const { return iKind; }
  TTest_Backend Backend() const { return iBackend; }
  // The SQL of a column's value as the database itself writes it as text: a
  // date's "yyyy-mm-dd hh:nn:ss" on both kinds.
  std::string As_Text(const std::string& AColumn) const {
    return "CAST(" + AColumn + (iBackend == TTest_Backend::SQLite ? " AS TEXT)" : " AS CHAR)");
  }

  std::unique_ptr<TADOConnection> Open() const {
    auto Connection = std::make_unique<TADOConnection>();
    Connection->Open(sConnection_String);
    Connection->Tag = iKind;
    return Connection;
  }

 private:
  TTest_Backend iBackend;
  bool bAvailable = false;
  std::string sSkip_Reason;
  std::string sConnection_String;
  std::string sServer_String;
  std::string sDatabase;
  std::optional<TTemp_Folder> Folder;
  int iKind = 0;
};

// The lines of the server's data source (LUMDEN_TEST_MYSQL_DSN in ODBCINI)
// but those that start with one of ALeft_Out ("DATABASE="); "" without one.
inline std::string Test_MySQL_Section(const std::vector<std::string>& ALeft_Out = {}) {
  const std::string sIni = Env("ODBCINI");
  if (!Test_MySQL_DSN() || sIni.empty()) return "";
  std::ifstream Source(sIni);
  std::string sSection, sLine;
  bool bIn_Server = false;
  while (std::getline(Source, sLine)) {
    if (!sLine.empty() && sLine[0] == '[') {
      bIn_Server = sLine == std::string("[") + Test_MySQL_DSN() + "]";
      continue;
    }
    bool bKept = bIn_Server && !sLine.empty();
    for (const std::string& sKey : ALeft_Out)
      if (strncasecmp(sLine.c_str(), sKey.c_str(), sKey.size()) == 0) bKept = false;
    if (bKept) sSection += sLine + "\n";
  }
  return sSection;
}

// The server's TCP port, 0 when its data source names none.
inline int Test_MySQL_Port() {
  std::istringstream Lines(Test_MySQL_Section());
  for (std::string sLine; std::getline(Lines, sLine);)
    if (strncasecmp(sLine.c_str(), "PORT=", 5) == 0) return std::atoi(sLine.c_str() + 5);
  return 0;
}

// A fresh, empty database on the MariaDB server and an ODBC data source of
// this process naming it, for code that is given a data source rather than a
// connection string (the installer, start-up on a MySQL-kind installation);
// with AThrough_Port, the data source reaches the server through that port of
// 127.0.0.1 (a relay of the test's) in place of the server's own. The data
// sources of the server stay; ODBCINI points, while the object lives, at a
// copy of them with this one added. Dropped with the object.
class TTest_Data_Source {
 public:
  explicit TTest_Data_Source(int AThrough_Port = 0) {
    const std::string sIni = Env("ODBCINI");
    if (!Test_MySQL_DSN() || sIni.empty()) return;
    std::ifstream Source(sIni);
    std::stringstream Original;
    Original << Source.rdbuf();
    // The server's section, its database (and port) replaced.
    std::string sSection = AThrough_Port > 0 ? Test_MySQL_Section({"DATABASE=", "PORT=", "SERVER="})
                                             : Test_MySQL_Section({"DATABASE="});
    if (sSection.empty()) return;
    if (AThrough_Port > 0) sSection += "SERVER=127.0.0.1\nPORT=" + std::to_string(AThrough_Port) + "\n";

    const std::string sUnique = Unique_Test_Name();
    sDatabase = "lumden_i" + sUnique;
    sDSN = "lumden_installation_" + sUnique;
    {
      TADOConnection Admin;
      Admin.Open(Test_MySQL_Server_String());
      Admin.Execute("CREATE DATABASE " + sDatabase + " CHARACTER SET utf8mb4");
    }
    sSaved_Ini = sIni;
    sIni_Path = Temp.Path() + "/odbc.ini";
    std::ofstream(sIni_Path) << Original.str() << "\n[" << sDSN << "]\n"
                             << sSection << "DATABASE=" << sDatabase << "\n";
    setenv("ODBCINI", sIni_Path.c_str(), 1);
  }

  ~TTest_Data_Source() {
    if (sDatabase.empty()) return;
    setenv("ODBCINI", sSaved_Ini.c_str(), 1);
    try {
      TADOConnection Admin;
      Admin.Open(Test_MySQL_Server_String());
      Admin.Execute("DROP DATABASE " + sDatabase);
    } catch (...) {
    }
  }
  TTest_Data_Source(const TTest_Data_Source&) = delete;
  TTest_Data_Source& operator=(const TTest_Data_Source&) = delete;

  bool Available() const { return !sDatabase.empty(); }
  const char* Skip_Reason() const { return kNo_MariaDB; }
  // The data source's name.
  const std::string& DSN() const { return sDSN; }
  // Its database on the server.
  const std::string& Database() const { return sDatabase; }

 private:
  TTemp_Folder Temp{"lumden_odbc"};
  std::string sDatabase, sDSN, sSaved_Ini, sIni_Path;
};

// Ends the test when its backend is not here (a failure when servers are required).
#define LUMDEN_REQUIRE_DATABASE(ADatabase)                                             \
  do {                                                                                 \
    if (!(ADatabase).Available()) LUMDEN_SKIP_WITHOUT_SERVER((ADatabase).Skip_Reason()); \
  } while (0)
