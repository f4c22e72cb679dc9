// lumden-install: lays out a new, working installation in a folder.
//   lumden-install [--mysql-dsn DSN] [--revision N] [--plugins DIR] [--locale DIR]
//                  [--admin-password PASSWORD] DIR
// Without --admin-password the administrator's password is generated and printed once.
#include <cstdlib>
#include <iostream>
#include <string>

#include "foundation/helpers/coded_error.h"
#include "platform/exception.h"
#include "tools/installer.h"

namespace {
const char kUsage[] =
    "usage: lumden-install [--mysql-dsn DSN] [--revision N] [--plugins DIR] [--locale DIR] "
    "[--admin-password PASSWORD] DIR\n";
}

int main(int argc, char** argv) {
  TInstallation_Options Options;
  std::string sAdmin_Password;
  for (int i = 1; i < argc; ++i) {
    std::string sArg = argv[i];
    if (sArg == "--mysql-dsn" && i + 1 < argc) {
      Options.sMySQL_DSN = argv[++i];
    } else if (sArg == "--revision" && i + 1 < argc) {
      Options.iDB_Revision = std::atoi(argv[++i]);
    } else if (sArg == "--admin-password" && i + 1 < argc) {
      sAdmin_Password = argv[++i];
      if (sAdmin_Password.empty()) {
        std::cerr << "lumden-install: the administrator's password cannot be empty\n";
        return 2;
      }
    } else if (sArg == "--plugins" && i + 1 < argc) {
      Options.sPlugin_Dir = argv[++i];
    } else if (sArg == "--locale" && i + 1 < argc) {
      Options.sLocale_Dir = argv[++i];
    } else if (!sArg.empty() && sArg[0] != '-' && Options.sDir.empty()) {
      Options.sDir = sArg;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (Options.sDir.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    const bool bGenerated = sAdmin_Password.empty();
    std::string sDir = Create_Installation(Options, sAdmin_Password);
    std::cout << "New installation in " << sDir << " ("
              << (Options.sMySQL_DSN.empty() ? "embedded database" : "data source " + Options.sMySQL_DSN) << ")\n";
    std::cout << "Administrator: login admin";
    // Shown this once: only its hash is stored.
    if (bGenerated) std::cout << ", password " << sAdmin_Password << " (keep it: it is not shown again)";
    std::cout << "\n";
    return 0;
  } catch (const ECoded_Error& e) {
    std::cerr << "lumden-install: error " << e.iError_Code << ": " << e.Message() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "lumden-install: " << e.what() << "\n";
  }
  return 1;
}
