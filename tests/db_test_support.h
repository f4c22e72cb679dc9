// Fresh databases for the tests that run on both backends: an SQLite file in
// a temporary folder, and a database of its own on the MariaDB server that
// scripts/with-mariadb starts (named by LUMDEN_TEST_MYSQL_DSN).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ado_connection.h"
#include "platform/db_schema.h"

enum class TTest_Backend { SQLite, MariaDB };

inline std::string Test_Backend_Name(const ::testing::TestParamInfo<TTest_Backend>& AInfo) {
  return AInfo.param == TTest_Backend::SQLite ? "SQLite" : "MariaDB";
}

inline const char* Test_MySQL_DSN() {
  const char* pDSN = std::getenv("LUMDEN_TEST_MYSQL_DSN");
  return pDSN && *pDSN ? pDSN : nullptr;
}

// Kind numbers of the database kinds used here (ACCESS is the SQLite file).
constexpr int iTest_Kind_Access = 1;
constexpr int iTest_Kind_MySQL = 2;

class TTest_Database {
 public:
  // Leaves Available() false (with the reason) when the backend is not here.
  explicit TTest_Database(TTest_Backend ABackend, bool AWith_Schema = true) : iBackend(ABackend) {
    static std::atomic<int> iNext{0};
    const std::string sUnique = std::to_string(getpid()) + "_" + std::to_string(iNext++);
    if (ABackend == TTest_Backend::SQLite) {
      sFolder = std::filesystem::temp_directory_path() / ("lumden test " + sUnique);
      std::filesystem::create_directories(sFolder);
      sConnection_String = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (sFolder / "korval.db").string();
      iKind = iTest_Kind_Access;
      TADOConnection Creator;  // an embedded database file is only made on purpose
      Creator.Create_If_Missing = true;
      Creator.Open(sConnection_String);
    } else {
      if (!Test_MySQL_DSN()) {
        sSkip_Reason = "LUMDEN_TEST_MYSQL_DSN is not set (run through scripts/with-mariadb)";
        return;
      }
      sDatabase = "lumden_t" + sUnique;
      sServer_String = std::string("Provider=MSDASQL.1;Persist Security Info=True;Data Source=") + Test_MySQL_DSN();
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
      if (!sFolder.empty()) std::filesystem::remove_all(sFolder);
    } catch (...) {
    }
  }

  bool Available() const { return bAvailable; }
  const std::string& Skip_Reason() const { return sSkip_Reason; }
  const std::string& Connection_String() const { return sConnection_String; }
  int Kind() const { return iKind; }
  TTest_Backend Backend() const { return iBackend; }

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
  std::filesystem::path sFolder;
  int iKind = 0;
};

// Skips the test when its backend is not here.
#define LUMDEN_REQUIRE_DATABASE(ADatabase)                              \
  do {                                                                  \
    if (!(ADatabase).Available()) GTEST_SKIP() << (ADatabase).Skip_Reason(); \
  } while (0)
