/*
 * Chooses and creates the library's temporary folder. In the web context it is the installation's
 * shared "temp/". Elsewhere it is a per-account folder checked by Ensure_Private_Folder,
 * optionally with a freshly numbered sub-folder. Failures raise ETemp_Folder_Not_Created or
 * ETemp_Folder_Unsafe with the folder's path.
 */
#include "foundation/startup/temp_folders.h"

#include <unistd.h>

#include <filesystem>

#include "foundation/login/translation.h"
#include "platform/files/file_system.h"
#include "platform/text/format.h"
#include "platform/files/private_folder.h"
#include "platform/sys_utils.h"

ETemp_Folder_Unsafe::ETemp_Folder_Unsafe(const std::string& APath)
    : ECoded_Error(Fmt(Tr("Le dossier temporaire \"%s\" est refusé : il doit être un dossier de l'utilisateur "
                          "courant, accessible à lui seul."),
                       APath),
                   iEC_ETemp_Folder_Unsafe) {}
ETemp_Folder_Unsafe::~ETemp_Folder_Unsafe() = default;

ETemp_Folder_Not_Created::ETemp_Folder_Not_Created(const std::string& APath)
    : ECoded_Error(Fmt(Tr("Le dossier temporaire \"%s\" n'a pas pu être créé."), APath), iEC_ETemp_Folder_Not_Created) {}
ETemp_Folder_Not_Created::~ETemp_Folder_Not_Created() = default;

// With ATemp_Base "/tmp" and AOwner 1000 the folder is "/tmp/KORVAL-1000/"; numbered, it could be
// "/tmp/KORVAL-1000/3/".
std::string Get_Dir_KORVAL_Temp_In(const std::string& ATemp_Base, uid_t AOwner, bool ANumbered) {
  // One folder per account: a shared "KORVAL/" in the system temporary folder
  // would let any local account read the files or plant links in it.
  const std::string sRoot = IncludeTrailingPathDelimiter(ATemp_Base) + "KORVAL-" + std::to_string(AOwner) + "/";
  switch (Ensure_Private_Folder(sRoot, AOwner)) {
    case TPrivate_Folder_Status::Ready:
      break;
    case TPrivate_Folder_Status::Not_Created:
      throw ETemp_Folder_Not_Created(sRoot);
    // Any status other than Ready or Not_Created refuses the folder.
    default:
      throw ETemp_Folder_Unsafe(sRoot);
  }
  if (!ANumbered) return sRoot;
  int iNumber = 0;
  // Create_Numbered_Folder sets iNumber to the number of the sub-folder it made.
  if (!Create_Numbered_Folder(sRoot, iNumber)) throw ETemp_Folder_Not_Created(sRoot);
  return sRoot + std::to_string(iNumber) + "/";
}

std::string Get_Dir_KORVAL_Temp_For(TLog_Action_Context AContext, const std::string& AInstall_Dir, bool ANumbered) {
  if (AContext == lacKORVAL_Web) {
    const std::string sDir = IncludeTrailingPathDelimiter(AInstall_Dir) + "temp/";
    std::error_code ec;
    // Errors are ignored here: DirectoryExists decides, so a folder that already exists passes.
    std::filesystem::create_directories(sDir, ec);
    if (!DirectoryExists(sDir)) throw ETemp_Folder_Not_Created(sDir);
    return sDir;
  }
  // The owner is the effective user ID of the process.
  return Get_Dir_KORVAL_Temp_In(Temp_Folder(), geteuid(), ANumbered);
}

std::string Get_Abbreviation_KORVAL_Temp_Path() { return "[TEMP]\\"; }
