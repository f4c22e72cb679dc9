#include "tools/new_installation.h"

#include "platform/exception.h"

namespace fs = std::filesystem;

namespace {
// What only an installation holds.
const char* const kInstallation_Files[] = {"Administration/Configuration/KORVAL.exml",
                                           "Administration/Configuration/KORVAL.key", "Database/KORVAL.db"};

constexpr const char* kRefusal_End = ": nothing was written (give a new or an empty folder).";

bool Holds_An_Installation(const fs::path& AFolder) {
  std::error_code Error;
  for (const char* sFile : kInstallation_Files)
    if (fs::exists(fs::symlink_status(AFolder / sFile, Error))) return true;
  return false;
}
}  // namespace

fs::path New_Installation_Folder(const std::string& ADir) {
  fs::path Folder = fs::absolute(ADir).lexically_normal();
  if (!Folder.has_filename()) Folder = Folder.parent_path();
  std::error_code Error;
  const fs::file_status Status = fs::symlink_status(Folder, Error);
  if (!fs::exists(Status)) return Folder;
  if (fs::is_symlink(Status)) Folder = fs::canonical(Folder, Error);
  if (Error || !fs::is_directory(Folder, Error))
    throw Exception(Folder.string() + " is not a folder" + kRefusal_End);
  if (Holds_An_Installation(Folder)) throw Exception(Folder.string() + " already holds an installation" + kRefusal_End);
  if (!fs::is_empty(Folder, Error) || Error) throw Exception(Folder.string() + " is not empty" + kRefusal_End);
  return Folder;
}
