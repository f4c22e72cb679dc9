// lumden-install: lays out a new, working installation in a folder.
//   lumden-install [--mysql-dsn DSN] [--revision N] [--plugins DIR] [--locale DIR]
//                  [--admin-password PASSWORD] DIR
//   lumden-install --help
// Without --admin-password the administrator's password is generated and printed once.
// Installed under a prefix, it copies the plug-ins, catalogues and resources
// installed beside it and creates the database from the installed schema; run
// from the build tree, those that the build's sources file beside it names.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "foundation/helpers/coded_error.h"
#include "platform/exception.h"
#include "tools/installer.h"

namespace {
// This program's own folder, or "" when the system does not say.
std::filesystem::path Program_Dir() {
  std::error_code Error;
  const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Error);
  return Error ? std::filesystem::path() : Program.parent_path();
}

// The folder at ARelative from this program's own folder.
std::string Beside_Program(const char* ARelative) { return (Program_Dir() / ARelative).lexically_normal().string(); }

// Where the files to copy come from: in the build tree, the sources file the
// build wrote beside the program; installed, the prefix's folders.
void Find_Sources(TInstallation_Options& AOptions) {
  if (Read_Installation_Sources((Program_Dir() / "lumden-install.sources").string(), AOptions)) return;
  AOptions.sPlugin_Dir = Beside_Program(LUMDEN_INSTALLED_PLUGIN_DIR);
  AOptions.sLocale_Dir = Beside_Program(LUMDEN_INSTALLED_LOCALE_DIR);
  AOptions.sSchema_Dir = Beside_Program(LUMDEN_INSTALLED_SCHEMA_DIR);
  AOptions.sResources_Dir = Beside_Program(LUMDEN_INSTALLED_RESOURCES_DIR);
}

const char kUsage[] =
    "usage: lumden-install [--mysql-dsn DSN] [--revision N] [--plugins DIR] [--locale DIR] "
    "[--admin-password PASSWORD] DIR\n"
    "       lumden-install --help\n";

// A revision that reads wholly as a positive 32-bit number; false otherwise.
bool Read_Revision(const std::string& AText, int32_t& ARevision) {
  int32_t iValue = 0;
  const char* pEnd = AText.data() + AText.size();
  const auto [pStop, Error] = std::from_chars(AText.data(), pEnd, iValue);
  if (AText.empty() || Error != std::errc() || pStop != pEnd || iValue <= 0) return false;
  ARevision = iValue;
  return true;
}

int Refuse(const std::string& AMessage) {
  std::cerr << "lumden-install: " << AMessage << "\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  TInstallation_Options Options;
  Find_Sources(Options);
  std::string sAdmin_Password;
  for (int i = 1; i < argc; ++i) {
    std::string sArg = argv[i];
    if (sArg == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (sArg == "--mysql-dsn" && i + 1 < argc) {
      Options.sMySQL_DSN = argv[++i];
      if (Options.sMySQL_DSN.empty()) return Refuse("--mysql-dsn takes the name of an ODBC data source");
    } else if (sArg == "--revision" && i + 1 < argc) {
      const std::string sRevision = argv[++i];
      if (!Read_Revision(sRevision, Options.iDB_Revision))
        return Refuse("--revision takes a whole positive number, not \"" + sRevision + "\"");
    } else if (sArg == "--admin-password" && i + 1 < argc) {
      sAdmin_Password = argv[++i];
      if (sAdmin_Password.empty()) return Refuse("the administrator's password cannot be empty");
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
