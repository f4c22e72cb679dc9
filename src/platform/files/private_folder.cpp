/*
 * Creates folders with mode 0700, checks existing ones with lstat, and reports the first check
 * that fails as a status.
 */
#include "platform/files/private_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>

TPrivate_Folder_Status Ensure_Private_Folder(const std::string& APath, uid_t AOwner) {
  // A trailing "/" would make lstat look through a link to what it points to.
  std::string sPath = APath;
  while (sPath.size() > 1 && sPath.back() == '/') sPath.pop_back();
  // EEXIST is not an error here: whatever is already at the path is checked below, just like a
  // folder made now.
  if (mkdir(sPath.c_str(), 0700) != 0 && errno != EEXIST) return TPrivate_Folder_Status::Not_Created;
  struct stat Info;
  if (lstat(sPath.c_str(), &Info) != 0) return TPrivate_Folder_Status::Not_Created;
  if (S_ISLNK(Info.st_mode)) return TPrivate_Folder_Status::Symbolic_Link;
  if (!S_ISDIR(Info.st_mode)) return TPrivate_Folder_Status::Not_A_Folder;
  if (Info.st_uid != AOwner) return TPrivate_Folder_Status::Other_Owner;
  // 077 covers every group and others bit: 0750 gives Open_Access, while 0700 or 0500 gives Ready.
  if ((Info.st_mode & 077) != 0) return TPrivate_Folder_Status::Open_Access;
  return TPrivate_Folder_Status::Ready;
}

bool Create_Numbered_Folder(const std::string& AParent, int& ANumber) {
  std::string sParent = AParent;
  if (sParent.empty() || sParent.back() != '/') sParent += '/';
  for (int n = 0; n < INT_MAX; ++n) {
    if (mkdir((sParent + std::to_string(n)).c_str(), 0700) == 0) {
      ANumber = n;
      return true;
    }
    // mkdir fails atomically on a taken number, so only EEXIST moves on to the next number.
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}
