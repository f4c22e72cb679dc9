// A fresh installation in a temporary folder per test, made by the installer,
// with the process's session reset before and after.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "foundation/coded_error.h"
#include "foundation/session_state.h"
#include "foundation/startup.h"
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

// An environment variable, "" when it is not set.
inline const char* Env(const char* AName) {
  const char* s = std::getenv(AName);
  return s ? s : "";
}

class Installation : public ::testing::Test {
 protected:
  void SetUp() override {
    if (sServer_DSN_Variable) {
      const char* sDSN = std::getenv(sServer_DSN_Variable);
      if (!sDSN || !*sDSN) GTEST_SKIP() << "run through scripts/with-mariadb (" << sServer_DSN_Variable << ")";
      Options.sMySQL_DSN = sDSN;
    }
    LUMDEN_Unload();
    static int iNext = 0;
    sRoot = std::filesystem::temp_directory_path() /
            ("lumden install " + std::to_string(getpid()) + "_" + std::to_string(iNext++));
    Options.sDir = sRoot.string();
    Customize(Options);
    sDir = Create_Installation(Options);
    // The test directories speak plain LDAP.
    std::ofstream(sDir + "Administration/Dlls/libLDAP.conf") << "allow_plain=1\n";
    Foundation_State().sDir_KORVAL = sDir;
  }

  void TearDown() override {
    LUMDEN_Unload();
    std::error_code ec;
    std::filesystem::remove_all(sRoot, ec);
  }

  // Lets a test choose another database or revision before the installation is made.
  virtual void Customize(TInstallation_Options&) {}

  // Set by suites that install on the MariaDB server: the variable naming the
  // data source of their own database (they skip when it is absent).
  const char* sServer_DSN_Variable = nullptr;

  std::filesystem::path sRoot;
  TInstallation_Options Options;
  std::string sDir;
};
