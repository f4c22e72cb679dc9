// A fresh installation in a temporary folder per test, made by the installer,
// with the process's session reset before and after. Suites that install on
// the MariaDB server set bOn_MariaDB: each test then gets a database of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "foundation/coded_error.h"
#include "foundation/session_state.h"
#include "foundation/startup.h"
#include "support/environment.h"
#include "support/temp_folder.h"
#include "support/test_database.h"
#include "tools/installer.h"

// The code of the coded error that the call raises, 0 when it raises none.
inline int Code_Of(const std::function<void()>& ACall) {
  try {
    ACall();
  } catch (const ECoded_Error& e) {
    return e.iError_Code;
  }
  return 0;
}

class Installation : public ::testing::Test {
 protected:
  void SetUp() override {
    if (bOn_MariaDB) {
      Data_Source = std::make_unique<TTest_Data_Source>();
      LUMDEN_REQUIRE_DATABASE(*Data_Source);
      Options.sMySQL_DSN = Data_Source->DSN();
    }
    LUMDEN_Unload();
    sRoot = Temp.Path();
    Options.sDir = sRoot.string();
    Customize(Options);
    sDir = Create_Installation(Options);
    // The test directories speak plain LDAP.
    std::ofstream(sDir + "Administration/Dlls/libLDAP.conf") << "allow_plain=1\n";
    Foundation_State().sDir_KORVAL = sDir;
  }

  void TearDown() override { LUMDEN_Unload(); }

  // Lets a test choose another database or revision before the installation is made.
  virtual void Customize(TInstallation_Options&) {}

  // Set by suites that install on the MariaDB server (they skip when it is absent).
  bool bOn_MariaDB = false;

  TTemp_Folder Temp{"lumden_install"};
  std::filesystem::path sRoot;
  TInstallation_Options Options;
  std::string sDir;
  std::unique_ptr<TTest_Data_Source> Data_Source;
};
