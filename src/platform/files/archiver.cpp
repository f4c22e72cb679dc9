/*
 * Picks the 7za program from a given folder, or by bare name, and runs it hidden with the caller's
 * arguments, waiting for its exit code.
 */
#include "platform/files/archiver.h"

#include <unistd.h>

#include <filesystem>

#include "platform/files/process.h"

namespace fs = std::filesystem;

std::string Archiver_Program(const std::string& AFolder) {
  if (!AFolder.empty()) {
    std::string sPath = AFolder;
    // A folder given with or without a trailing slash gives the same path.
    if (sPath.back() != '/') sPath += '/';
    sPath += "7za";
    std::error_code ec;
    // A missing, non-regular or non-executable file falls back to the bare program name.
    if (fs::is_regular_file(sPath, ec) && access(sPath.c_str(), X_OK) == 0) return sPath;
  }
  return "7za";
}

std::optional<int> Run_Archiver(const std::string& AFolder, const std::vector<std::string>& AArgs,
                                std::string* AError) {
  std::vector<std::string> vArgv{Archiver_Program(AFolder)};
  vArgv.insert(vArgv.end(), AArgs.begin(), AArgs.end());
  TProcess_Options Options;
  Options.bHidden = true;
  // Names on disk are UTF-8 whatever the caller's locale is.
  Options.vEnvironment = {"LC_ALL=C.UTF-8"};
  const pid_t iPid = Start_Process(vArgv, Options, AError);
  // A negative process id means the program never started.
  if (iPid < 0) return std::nullopt;
  return Wait_Process(iPid);
}
