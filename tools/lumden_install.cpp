// lumden-install: lays out a new, working installation in a folder.
//   lumden-install [--mysql-dsn DSN] [--revision N] [--plugins DIR] [--locale DIR]
//                  [--admin-password PASSWORD] DIR
// Without --admin-password the administrator's password is generated and printed once.
// Installed under a prefix, it copies the plug-ins and catalogues installed beside
// it and creates the database from the installed schema; run from the build tree,
// the build's own.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "foundation/helpers/coded_error.h"
#include "platform/exception.h"
#include "tools/installer.h"

namespace {
// A folder at ARelative from this program's own folder, or "" when there is none.
std::string Beside_Program(const char* ARelative) {
  std::error_code Error;
  const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Error);
  if (Error) return "";
  const std::filesystem::path Dir = (Program.parent_path() / ARelative).lexically_normal();
  return std::filesystem::is_directory(Dir, Error) ? Dir.string() : "";
}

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
  if (Options.sPlugin_Dir.empty()) Options.sPlugin_Dir = Beside_Program(LUMDEN_INSTALLED_PLUGIN_DIR);
  if (Options.sLocale_Dir.empty()) Options.sLocale_Dir = Beside_Program(LUMDEN_INSTALLED_LOCALE_DIR);
  Options.sSchema_Dir = Beside_Program(LUMDEN_INSTALLED_SCHEMA_DIR);
  try {
    const bool bGenerated = sAdmin_Password.empty();
    std::string sDir = Create_Installation(Options, sAdmin_Password);
    std::cout << "New installation in " << sDir << " ("
              << (Options.sMySQL_DSN.empty() ? "embedded database" : "data source " + Options.sMySQL_DSN) << ")\n";
    if (!Options.sPlugin_Dir.empty()) std::cout << "Plug-ins from " << Options.sPlugin_Dir << "\n";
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
