/*
 * Wraps POSIX calls and std::filesystem to test, copy and remove file-system entries, and reports
 * every failure as false instead of throwing. Remove_Tree removes whole trees through
 * Empty_Folder_At, which works relative to folder descriptors opened without following links.
 * Permission bits decide read-only state, and folders get their owner bits back before their
 * entries are removed.
 */
#include "platform/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The write bits of owner, group and others; a mode with none of them counts as read-only.
constexpr mode_t cWrite_Bits = S_IWUSR | S_IWGRP | S_IWOTH;

// Empties the folder open as ADir_Fd, entry by entry, relative to that
// descriptor: a folder is only entered through O_NOFOLLOW, so a link that
// replaces a folder meanwhile is never followed. Closes ADir_Fd.
bool Empty_Folder_At(int ADir_Fd) {
  DIR* rDir = fdopendir(ADir_Fd);
  if (!rDir) {
    close(ADir_Fd);
    return false;
  }
  bool bAll_Removed = true;
  while (dirent* rEntry = readdir(rDir)) {
    const std::string sName = rEntry->d_name;
    if (sName == "." || sName == "..") continue;
    struct stat Info{};
    // AT_SYMLINK_NOFOLLOW makes a link report as a link, so it reaches unlinkat below instead of
    // being entered as a folder.
    if (fstatat(ADir_Fd, sName.c_str(), &Info, AT_SYMLINK_NOFOLLOW) != 0) {
      bAll_Removed = false;
      continue;
    }
    if (S_ISDIR(Info.st_mode)) {
      // The folder's own entries can only go when it is writable.
      if ((Info.st_mode & S_IWUSR) == 0) fchmodat(ADir_Fd, sName.c_str(), Info.st_mode | S_IRWXU, 0);
      const int iSub_Fd = openat(ADir_Fd, sName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      // The steps run in order: the sub-folder is emptied (which closes iSub_Fd) before its own
      // entry is removed. A failure at any step makes the result false, but the walk goes on with
      // the other entries.
      if (iSub_Fd < 0 || !Empty_Folder_At(iSub_Fd) || unlinkat(ADir_Fd, sName.c_str(), AT_REMOVEDIR) != 0)
        bAll_Removed = false;
    } else if (unlinkat(ADir_Fd, sName.c_str(), 0) != 0) {
      bAll_Removed = false;
    }
  }
  closedir(rDir);
  return bAll_Removed;
}

}  // namespace

bool Is_Read_Only(const std::string& APath) {
  struct stat Info{};
  // A path that cannot be stat'ed, a missing one included, is not read-only; stat follows links,
  // so a link reports its target's mode.
  if (stat(APath.c_str(), &Info) != 0) return false;
  return (Info.st_mode & cWrite_Bits) == 0;
}

bool Set_Read_Only(const std::string& APath, bool ARead_Only) {
  struct stat Info{};
  if (lstat(APath.c_str(), &Info) != 0) return false;
  if (S_ISLNK(Info.st_mode)) return true;
  // Making writable only adds the owner bit, and making read-only clears all three write bits:
  // 0664 becomes 0444, and 0444 becomes 0644.
  const mode_t iMode = ARead_Only ? (Info.st_mode & ~cWrite_Bits) : (Info.st_mode | S_IWUSR);
  // 07777 keeps the permission, set-id and sticky bits and drops the file-type bits of st_mode.
  return chmod(APath.c_str(), iMode & 07777) == 0;
}

bool Path_Exists(const std::string& APath) {
  struct stat Info{};
  return !APath.empty() && lstat(APath.c_str(), &Info) == 0;
}

bool Is_Symbolic_Link(const std::string& APath) {
  struct stat Info{};
  return lstat(APath.c_str(), &Info) == 0 && S_ISLNK(Info.st_mode);
}

bool Same_File(const std::string& APath1, const std::string& APath2) {
  std::error_code ec;
  return fs::equivalent(APath1, APath2, ec) && !ec;
}

bool Copy_File_Contents(const std::string& ASource, const std::string& ADestination, bool AOverwrite) {
  std::error_code ec;
  if (!fs::is_regular_file(ASource, ec)) return false;
  if (Same_File(ASource, ADestination)) return false;
  const auto Options = AOverwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  return fs::copy_file(ASource, ADestination, Options, ec) && !ec;
}

bool Remove_Entry(const std::string& APath) {
  struct stat Info{};
  if (lstat(APath.c_str(), &Info) != 0) return false;
  if (S_ISDIR(Info.st_mode)) {
    errno = EISDIR;
    return false;
  }
  return unlink(APath.c_str()) == 0;
}

bool Remove_Empty_Folder(const std::string& APath) { return rmdir(APath.c_str()) == 0; }

bool Remove_Tree(const std::string& APath) {
  std::string sPath = APath;
  while (sPath.size() > 1 && sPath.back() == '/') sPath.pop_back();
  struct stat Info{};
  if (sPath.empty() || lstat(sPath.c_str(), &Info) != 0) return false;
  // A file or link at the top is unlinked itself and never followed.
  if (!S_ISDIR(Info.st_mode)) return unlink(sPath.c_str()) == 0;
  // The top folder gets owner rwx back so its entries can be unlinked.
  if ((Info.st_mode & S_IWUSR) == 0) chmod(sPath.c_str(), (Info.st_mode | S_IRWXU) & 07777);
  const int iFd = open(sPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (iFd < 0) return false;
  const bool bEmptied = Empty_Folder_At(iFd);
  // rmdir is tried even when emptying reported a failure; the result is true only when both
  // succeeded.
  return rmdir(sPath.c_str()) == 0 && bEmptied;
}

std::string Temp_Folder() {
  std::error_code ec;
  std::string sPath = fs::temp_directory_path(ec).string();
  // A failing or empty answer falls back to /tmp, and trailing slashes are trimmed while a lone
  // "/" is kept.
  if (ec || sPath.empty()) sPath = "/tmp";
  while (sPath.size() > 1 && sPath.back() == '/') sPath.pop_back();
  return sPath;
}
