// A private, empty folder of the test's own (mode 0700, a unique name under the
// system's temporary folder), removed with all it holds when the object goes,
// read-only parts included.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

class TTemp_Folder {
 public:
  explicit TTemp_Folder(const std::string& APrefix = "lumden") {
    std::error_code ec;
    std::string sBase = std::filesystem::temp_directory_path(ec).string();
    if (ec || sBase.empty()) sBase = "/tmp";
    std::string sTemplate = sBase + "/" + APrefix + "_XXXXXX";
    if (!mkdtemp(sTemplate.data())) throw std::runtime_error("no temporary folder in " + sBase);
    sPath = std::filesystem::path(sTemplate).lexically_normal().string();
  }
  ~TTemp_Folder() {
    std::error_code ec;
    for (auto& Entry : std::filesystem::recursive_directory_iterator(sPath, ec))
      if (!Entry.is_symlink(ec))
        std::filesystem::permissions(Entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(sPath, ec);
  }
  TTemp_Folder(const TTemp_Folder&) = delete;
  TTemp_Folder& operator=(const TTemp_Folder&) = delete;

  // The folder, without a trailing "/".
  const std::string& Path() const { return sPath; }
  // The folder with a trailing "/", the form the library's folder paths take.
  std::string Dir() const { return sPath + "/"; }

 private:
  std::string sPath;
};
