// lumden-install: lays out a new, working installation in a folder.
//   lumden-install [--mysql-dsn DSN] [--revision N] [--plugins DIR] [--locale DIR] DIR
#include <cstdlib>
#include <iostream>
#include <string>

#include "foundation/coded_error.h"
#include "platform/exception.h"
#include "tools/installer.h"

int main(int argc, char** argv) {
  TInstallation_Options Options;
  for (int i = 1; i < argc; ++i) {
    std::string sArg = argv[i];
    if (sArg == "--mysql-dsn" && i + 1 < argc) {
      Options.sMySQL_DSN = argv[++i];
    } else if (sArg == "--revision" && i + 1 < argc) {
      Options.iDB_Revision = std::atoi(argv[++i]);
    } else if (sArg == "--plugins" && i + 1 < argc) {
      Options.sPlugin_Dir = argv[++i];
    } else if (sArg == "--locale" && i + 1 < argc) {
      Options.sLocale_Dir = argv[++i];
    } else if (!sArg.empty() && sArg[0] != '-' && Options.sDir.empty()) {
      Options.sDir = sArg;
    } else {
      std::cerr << "usage: lumden-install [--mysql-dsn DSN] [--revision N] [--plugins DIR] [--locale DIR] DIR\n";
      return 2;
    }
  }
  if (Options.sDir.empty()) {
    std::cerr << "usage: lumden-install [--mysql-dsn DSN] [--revision N] [--plugins DIR] [--locale DIR] DIR\n";
    return 2;
  }
  try {
    std::string sDir = Create_Installation(Options);
    std::cout << "New installation in " << sDir << " ("
              << (Options.sMySQL_DSN.empty() ? "embedded database" : "data source " + Options.sMySQL_DSN) << ")\n";
    return 0;
  } catch (const ECoded_Error& e) {
    std::cerr << "lumden-install: error " << e.iError_Code << ": " << e.Message() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "lumden-install: " << e.what() << "\n";
  }
  return 1;
}
