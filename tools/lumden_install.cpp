// lumden-install: lays out a new, working installation in a folder
// (lumden-install --help lists its options). Installed under a prefix, it
// copies the plug-ins, catalogues and resources installed beside it and
// creates the database from the installed schema; run from the build tree,
// those that the build's sources file beside it names.
#include <filesystem>
#include <string>

#include "tools/installer.h"
#include "tools/installer_program.h"

namespace {
// This program's own folder, or "" when the system does not say.
std::filesystem::path Program_Dir() {
  std::error_code Error;
  const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Error);
  return Error ? std::filesystem::path() : Program.parent_path();
}

// Where the files to copy come from: in the build tree, the sources file the
// build wrote beside the program; installed, the prefix's folders.
void Find_Sources(TInstallation_Options& AOptions) {
  if (Read_Installation_Sources((Program_Dir() / "lumden-install.sources").string(), AOptions)) return;
  Use_Installed_Sources(Program_Dir().string(), AOptions);
}
}  // namespace

int main(int argc, char** argv) {
  TInstallation_Options Options;
  Find_Sources(Options);
  return Run_Installer_Program(argc, argv, std::move(Options));
}
