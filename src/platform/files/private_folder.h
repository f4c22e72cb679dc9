// Folders that only their owner may enter, for files other accounts must not
// read or plant.
#pragma once

#include <sys/types.h>

#include <string>

enum class TPrivate_Folder_Status {
  Ready,           // there (or created) as a folder of the owner with mode 0700 or narrower
  Symbolic_Link,   // the path is a symbolic link: refused, never followed
  Not_A_Folder,    // something else is at the path
  Other_Owner,     // a folder of another account
  Open_Access,     // the owner's folder, but the group or others have some access
  Not_Created,     // missing and could not be made (errno holds why)
};

// Makes the folder with mode 0700 when nothing is at the path (its parent must
// exist), then checks what is there without following a link. A folder made
// by another process in between is checked like any other.
TPrivate_Folder_Status Ensure_Private_Folder(const std::string& APath, uid_t AOwner);

// Creates the first sub-folder AParent/N (N = 0, 1, 2...) that does not exist
// yet, with mode 0700, in one step per number, so two processes never get the
// same one. ANumber receives N. False (errno holds why) when a number cannot
// be created for another reason than being taken.
bool Create_Numbered_Folder(const std::string& AParent, int& ANumber);
