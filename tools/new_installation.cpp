#include "tools/new_installation.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>

#include "platform/exception.h"

namespace fs = std::filesystem;

namespace {
// What only an installation holds.
const char* const kInstallation_Files[] = {"Administration/Configuration/KORVAL.exml",
                                           "Administration/Configuration/KORVAL.key", "Database/KORVAL.db"};

constexpr const char* kRefusal_End = ": nothing was written (give a new or an empty folder).";

// The file of the folder a run lays out in that the run holds locked from its
// start to its end. It is removed before the installation takes its place,
// so no installation holds it.
constexpr const char* kLock_File = ".lumden-install.lock";
constexpr size_t kSuffix_Length = 8;

bool Holds_An_Installation(const fs::path& AFolder) {
  std::error_code Error;
  for (const char* sFile : kInstallation_Files)
    if (fs::exists(fs::symlink_status(AFolder / sFile, Error))) return true;
  return false;
}

std::string Random_Suffix() {
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device Random;
  std::uniform_int_distribution<int> Pick(0, 35);
  std::string s;
  for (size_t i = 0; i < kSuffix_Length; ++i) s += kAlphabet[Pick(Random)];
  return s;
}

std::string Sibling_Prefix(const fs::path& AFolder) { return "." + AFolder.filename().string() + ".new-"; }

bool Is_Sibling_Of(const std::string& AName, const fs::path& AFolder) {
  const std::string sPrefix = Sibling_Prefix(AFolder);
  if (AName.size() != sPrefix.size() + kSuffix_Length || AName.compare(0, sPrefix.size(), sPrefix) != 0) return false;
  for (size_t i = sPrefix.size(); i < AName.size(); ++i)
    if (!std::islower(static_cast<unsigned char>(AName[i])) && !std::isdigit(static_cast<unsigned char>(AName[i])))
      return false;
  return true;
}

std::string Another_Run(const fs::path& AFolder) {
  return "Another run of lumden-install is laying out an installation in " + AFolder.string() +
         ": nothing was written (wait for it to end, or give another folder).";
}

// The lock of the folder that holds the installation's folder, which each run
// holds for a moment: while it looks at what stands in the folder's way, while
// it makes its own folder and locks it, and while it renames that into place
// or removes it. So no run sees another's folder between its making and its
// lock, or between the removal of its lock and its rename, and of two runs
// that start together the second finds the first's folder locked. A folder
// that cannot be opened for it (one the user may not read) goes without.
class TParent_Lock {
 public:
  explicit TParent_Lock(const fs::path& AFolder) {
    iFd = ::open(AFolder.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iFd < 0) return;
    // Held for milliseconds: waited for, but not forever (a run stopped while
    // it holds it), and never blocked in, so that a signal is seen soon after.
    const timespec Pause{0, 5 * 1000 * 1000};
    for (int i = 0; ::flock(iFd, LOCK_EX | LOCK_NB) != 0; ++i) {
      const bool bWait = errno == EWOULDBLOCK || errno == EINTR;
      if (!bWait || i == kTries) {
        bBusy = bWait;
        ::close(iFd);
        iFd = -1;
        return;
      }
      ::nanosleep(&Pause, nullptr);
    }
  }
  ~TParent_Lock() {
    if (iFd >= 0) ::close(iFd);
  }
  TParent_Lock(const TParent_Lock&) = delete;
  TParent_Lock& operator=(const TParent_Lock&) = delete;

  // Held by another for far longer than a run holds it.
  bool Busy() const { return bBusy; }

 private:
  static constexpr int kTries = 2000;  // 10 seconds
  int iFd = -1;
  bool bBusy = false;
};

// The refusal of a folder that cannot be made, naming the user's folder.
std::string Cannot_Make(const fs::path& AFolder, const fs::path& AWhere, int AError) {
  const std::string sTo_Do = What_To_Do_For(AError, AWhere);
  return "The installation in " + AFolder.string() + " cannot be made (" + std::strerror(AError) + "): nothing was written." +
         (sTo_Do.empty() ? "" : " " + sTo_Do);
}

// Empties a folder that only this run, or a run that did not finish, filled;
// the lock file last.
void Empty_Folder(const fs::path& AFolder) {
  std::error_code Error;
  std::vector<fs::path> vEntries;
  for (const auto& Entry : fs::directory_iterator(AFolder, Error))
    if (Entry.path().filename() != kLock_File) vEntries.push_back(Entry.path());
  for (const fs::path& Entry : vEntries) fs::remove_all(Entry, Error);
  fs::remove(AFolder / kLock_File, Error);
}

// The siblings that earlier runs laid out for the folder and left: removed
// when no run holds them, else named; one that a run holds stops this run.
void Clear_Left_Siblings(const fs::path& AFolder, const TInstallation_Note& ANote) {
  std::error_code Error;
  std::vector<fs::path> vSiblings;
  for (const auto& Entry : fs::directory_iterator(AFolder.parent_path(), Error))
    if (Is_Sibling_Of(Entry.path().filename().string(), AFolder) && Entry.is_directory(Error) &&
        !Entry.is_symlink(Error))
      vSiblings.push_back(Entry.path());
  for (const fs::path& Sibling : vSiblings) {
    TLayout_Lock Lock;
    const std::string sLeft = Sibling.string() + " was left beside " + AFolder.string() +
                              " by a run of lumden-install that did not finish";
    switch (Lock.Probe(Sibling)) {
      case TLayout_Lock::lsHeld:
        throw Exception(Another_Run(AFolder));
      case TLayout_Lock::lsFree:
        fs::remove_all(Sibling, Error);
        if (ANote) ANote(Error ? sLeft + "; it may be removed (" + Error.message() + ")." : sLeft + ": removed.");
        break;
      case TLayout_Lock::lsNone:
        // A run's sibling is seen only once it is locked: one without a lock
        // to tell by is an older installer's, or another user's.
        if (ANote) ANote(sLeft + ": once no run lays out " + AFolder.string() + ", it may be removed.");
        break;
    }
  }
}

// A folder that a run laid out in place and did not finish: emptied when no
// run holds it (everything in it is that run's: it was empty), else refused.
void Clear_Left_In_Place(const fs::path& AFolder, const TInstallation_Note& ANote) {
  std::error_code Error;
  if (!fs::exists(fs::symlink_status(AFolder / kLock_File, Error))) return;
  TLayout_Lock Lock;
  switch (Lock.Probe(AFolder)) {
    case TLayout_Lock::lsHeld:
      throw Exception(Another_Run(AFolder));
    case TLayout_Lock::lsFree:
      Empty_Folder(AFolder);
      if (ANote) ANote(AFolder.string() + " was half filled by a run of lumden-install that did not finish: emptied.");
      break;
    case TLayout_Lock::lsNone:
      throw Exception(AFolder.string() + " holds what a run of lumden-install that did not finish left (" +
                      (AFolder / kLock_File).string() + " cannot be read): nothing was written (once no run lays it " +
                      "out, empty it and run again).");
  }
}

// An installation, or anything else, in a folder that is there.
void Refuse_Unless_Empty(const fs::path& AFolder) {
  std::error_code Error;
  if (Holds_An_Installation(AFolder)) throw Exception(AFolder.string() + " already holds an installation" + kRefusal_End);
  if (!fs::is_empty(AFolder, Error) || Error) throw Exception(AFolder.string() + " is not empty" + kRefusal_End);
}

// The look again, under the parent's lock, just before a run makes its own
// folder: what came in the folder's way since the first look. A run that did
// not finish meanwhile is left to the next run.
void Refuse_If_Taken(const fs::path& AFolder) {
  std::error_code Error;
  TLayout_Lock Lock;
  if (fs::is_directory(AFolder, Error)) {
    if (Lock.Probe(AFolder) == TLayout_Lock::lsHeld) throw Exception(Another_Run(AFolder));
    Lock.Release();
    Refuse_Unless_Empty(AFolder);
  }
  for (const auto& Entry : fs::directory_iterator(AFolder.parent_path(), Error))
    if (Is_Sibling_Of(Entry.path().filename().string(), AFolder) && Lock.Probe(Entry.path()) == TLayout_Lock::lsHeld)
      throw Exception(Another_Run(AFolder));
}
}  // namespace

std::string What_To_Do_For(int AError, const fs::path& AWhere) {
  switch (AError) {
    case EACCES:
    case EPERM:
      return "You may not write to " + AWhere.string() + ": give a folder you may write to.";
    case EROFS:
      return AWhere.string() + " is on a read-only file system: give a folder on a file system you may write to.";
    case ENOSPC:
    case EDQUOT:
      return "The file system of " + AWhere.string() + " is full: free some space on it, or give a folder on another.";
    default:
      return "";
  }
}

fs::path New_Installation_Folder(const std::string& ADir, const TInstallation_Note& ANote) {
  fs::path Folder = fs::absolute(ADir).lexically_normal();
  if (!Folder.has_filename()) Folder = Folder.parent_path();
  std::error_code Error;
  const fs::file_status Status = fs::symlink_status(Folder, Error);
  if (fs::is_symlink(Status)) {
    const fs::path Target = fs::canonical(Folder, Error);
    if (!Error) Folder = Target;
  }
  const TParent_Lock Guard(Folder);
  if (Guard.Busy()) throw Exception(Another_Run(Folder));
  if (fs::exists(Status)) {
    if (Error || !fs::is_directory(Folder, Error))
      throw Exception(Folder.string() + " is not a folder" + kRefusal_End);
    Clear_Left_In_Place(Folder, ANote);
    Refuse_Unless_Empty(Folder);
  }
  Clear_Left_Siblings(Folder, ANote);
  return Folder;
}

// --- TLayout_Lock

TLayout_Lock::~TLayout_Lock() { Release(); }

bool TLayout_Lock::Create(const fs::path& ADir) {
  Release();
  const fs::path File = ADir / kLock_File;
  // Closed on exec: a program the run starts must not keep the lock after it.
  const int iNew = ::open(File.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (iNew < 0) return false;
  if (::flock(iNew, LOCK_EX | LOCK_NB) != 0) {
    const int iError = errno;
    ::close(iNew);
    ::unlink(File.c_str());
    errno = iError;
    return false;
  }
  iFd = iNew;
  Lock_File = File;
  return true;
}

TLayout_Lock::TState TLayout_Lock::Probe(const fs::path& ADir) {
  Release();
  const int iFound = ::open((ADir / kLock_File).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (iFound < 0) return lsNone;
  if (::flock(iFound, LOCK_EX | LOCK_NB) == 0) {
    iFd = iFound;
    Lock_File = ADir / kLock_File;
    return lsFree;
  }
  const bool bHeld = errno == EWOULDBLOCK;
  ::close(iFound);
  return bHeld ? lsHeld : lsNone;
}

void TLayout_Lock::Remove_File() {
  if (!Lock_File.empty()) ::unlink(Lock_File.c_str());
  Lock_File.clear();
}

void TLayout_Lock::Release() {
  if (iFd >= 0) ::close(iFd);
  iFd = -1;
  Lock_File.clear();
}

// --- TNew_Installation_Folder

namespace {
// An existing folder that cannot be replaced by a sibling: the mount point of
// a file system of its own (a rename does not cross it), or one that the user
// may write to in a folder he may not.
bool Needs_In_Place(const fs::path& AFolder, int AError_Of_Sibling) {
  if (AError_Of_Sibling == EACCES || AError_Of_Sibling == EPERM || AError_Of_Sibling == EROFS) return true;
  struct stat Folder_Info {}, Parent_Info {};
  return ::stat(AFolder.c_str(), &Folder_Info) == 0 && ::stat(AFolder.parent_path().c_str(), &Parent_Info) == 0 &&
         Folder_Info.st_dev != Parent_Info.st_dev;
}
}  // namespace

TNew_Installation_Folder::TNew_Installation_Folder(const fs::path& AFolder) : Folder(AFolder) {
  const fs::path Parent = Folder.parent_path();
  std::error_code Error;
  const fs::file_status Existing = fs::status(Folder, Error);
  const bool bExisting = !Error && fs::is_directory(Existing);
  if (!bExisting) {
    for (fs::path p = Parent; !p.empty() && !fs::exists(p); p = p.parent_path())
      vMade_Parents.insert(vMade_Parents.begin(), p);
    fs::create_directories(Parent, Error);
    if (Error) {
      // The deepest folder that stood: the one the user may not write to.
      const fs::path Where = vMade_Parents.empty() ? Parent : vMade_Parents.front().parent_path();
      Remove_Made();
      throw Exception(Cannot_Make(Folder, Where, Error.value()));
    }
  }
  const TParent_Lock Guard(Folder);
  try {
    if (Guard.Busy()) throw Exception(Another_Run(Folder));
    Refuse_If_Taken(Folder);
    if (bExisting && Needs_In_Place(Folder, 0)) {
      Lay_Out_In_Place();
      return;
    }
    Make_Sibling(bExisting ? std::optional(Existing.permissions()) : std::nullopt);
  } catch (...) {
    Remove_Made();
    throw;
  }
}

void TNew_Installation_Folder::Make_Sibling(std::optional<fs::perms> AExisting_Mode) {
  const fs::path Parent = Folder.parent_path();
  for (int iTry = 0; Sibling.empty(); ++iTry) {
    const fs::path Candidate = Parent / (Sibling_Prefix(Folder) + Random_Suffix());
    if (::mkdir(Candidate.c_str(), 0777) == 0) {
      Sibling = Candidate;
      break;
    }
    const int iError = errno;
    if (AExisting_Mode && Needs_In_Place(Folder, iError)) {
      Lay_Out_In_Place();
      return;
    }
    if (iError != EEXIST || iTry == 100) throw Exception(Cannot_Make(Folder, Parent, iError));
  }
  // The installation gets the mode a new folder gets (the umask's, as made
  // here), or an empty folder's own that it replaces; until then the sibling
  // holds the key and the administrator's password hash, for its owner alone.
  std::error_code Error;
  const fs::file_status Made = fs::status(Sibling, Error);
  Final_Mode = AExisting_Mode ? *AExisting_Mode : Made.permissions();
  if (Error || ::chmod(Sibling.c_str(), 0700) != 0 || !Lock.Create(Sibling))
    throw Exception(Cannot_Make(Folder, Parent, Error ? Error.value() : errno));
}

void TNew_Installation_Folder::Lay_Out_In_Place() {
  if (!Lock.Create(Folder)) {
    if (errno == EEXIST) throw Exception(Another_Run(Folder));
    throw Exception(Cannot_Make(Folder, Folder, errno));
  }
  bIn_Place = true;
}

TNew_Installation_Folder::~TNew_Installation_Folder() {
  if (bCommitted) return;
  const TParent_Lock Guard(Folder);
  Remove_Made();
}

void TNew_Installation_Folder::Remove_Made() {
  std::error_code Error;
  if (bIn_Place) {
    // The folder was empty: what is in it is this run's.
    Empty_Folder(Folder);
    Lock.Release();
    return;
  }
  if (!Sibling.empty()) fs::remove_all(Sibling, Error);
  Lock.Release();
  // Only the parents this run made, and only while nothing else came into them.
  for (auto it = vMade_Parents.rbegin(); it != vMade_Parents.rend(); ++it) fs::remove(*it, Error);
  vMade_Parents.clear();
  Sibling.clear();
}

std::string TNew_Installation_Folder::Path() const { return (bIn_Place ? Folder : Sibling).string() + "/"; }

void TNew_Installation_Folder::Commit() {
  // The lock file goes first: an installation never holds one, so a run
  // killed at any point here leaves nothing a later run would take for a
  // folder it may empty. No run looks meanwhile.
  const TParent_Lock Guard(Folder);
  Lock.Remove_File();
  if (!bIn_Place) {
    fs::permissions(Sibling, Final_Mode);
    // Replaces an empty folder in the same step; a folder that is no longer
    // empty refuses it, and the new installation goes with the sibling.
    fs::rename(Sibling, Folder);
  }
  bCommitted = true;
  Lock.Release();
}
