// What keeps a failed run of the installer from leaving anything behind, and
// two runs from undoing each other: the folder is checked before anything is
// written, the installation is laid out in a new sibling folder and renamed
// into place only when complete, and the tables a run made in a data source's
// database are dropped again when it fails (data_source_tables.h). A run lays
// out only what it holds locked (its folder, and the data source's database by
// a lock of the server), so a second run is refused before it writes. A run
// that is killed and cannot clean up leaves what the next run recognises: the
// folder it laid out in holds the lock it held, and a data source's revision
// reads 0 until the run's last step.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a run tells its user besides its result.
using TInstallation_Note = std::function<void(const std::string& ANote)>;

// The absolute folder of a new installation: absent, or an empty folder (a
// link to one stands for it). Raises Exception, naming the folder, for a
// folder that holds an installation or anything else, or for a file, and
// while another run lays out an installation for it. What a run that did not
// finish left for the folder (a sibling, or the folder half filled in place)
// is removed first when no run holds it any more, else only named; ANote
// says which. Runs look at the folder, make their own and lock it, and
// rename or remove it each in turn (a lock of the folder that holds it, for
// that moment), so none sees another's folder unlocked.
std::filesystem::path New_Installation_Folder(const std::string& ADir, const TInstallation_Note& ANote = {});

// What to do when AWhere cannot be written, by the error (the user may not
// write to it, its file system is read-only or full); "" for another error.
std::string What_To_Do_For(int AError, const std::filesystem::path& AWhere);

// The lock that a run holds on the folder it lays out in, from its start to
// its end: a file of that folder locked with flock, which the system releases
// however the run ends. Another run tells by it whether a folder it finds is
// still being laid out.
class TLayout_Lock {
 public:
  enum TState { lsHeld, lsFree, lsNone };
  TLayout_Lock() = default;
  ~TLayout_Lock();
  TLayout_Lock(const TLayout_Lock&) = delete;
  TLayout_Lock& operator=(const TLayout_Lock&) = delete;

  // Makes the lock file in ADir and holds it; false (errno set) when it
  // cannot, EEXIST when the folder has one.
  bool Create(const std::filesystem::path& ADir);
  // The lock of ADir's lock file: lsHeld while a run holds it; lsFree when
  // none does (this object then holds it); lsNone without a lock file to
  // tell by (an installer of before the lock; a run's own folder is seen
  // only once it is locked).
  TState Probe(const std::filesystem::path& ADir);
  // Removes the lock file; the lock stays held until Release.
  void Remove_File();
  void Release();

 private:
  int iFd = -1;
  std::filesystem::path Lock_File;
};

// A new, empty sibling of the installation's folder (the missing parents
// made first), where the installation is laid out, readable by its owner
// alone and locked while the run holds it. Commit gives it the mode the
// folder would have had (the umask's, or an empty folder's own) and renames
// it over the folder, which takes the sibling's place; until then, leaving
// the scope removes the sibling and the parents it made. An empty folder
// that no sibling can replace (a mount point, or a folder whose own folder
// the user may not write to) is laid out in place, locked the same way, and
// emptied again when the run fails. Raises Exception naming the folder, and
// saying what to do, when it cannot be made; and while another run lays it
// out, or once an installation or anything else stands in it (looked at
// again just before the sibling is made, in turn with the other runs).
class TNew_Installation_Folder {
 public:
  explicit TNew_Installation_Folder(const std::filesystem::path& AFolder);
  ~TNew_Installation_Folder();
  TNew_Installation_Folder(const TNew_Installation_Folder&) = delete;
  TNew_Installation_Folder& operator=(const TNew_Installation_Folder&) = delete;

  // Where to lay out, with a trailing "/".
  std::string Path() const;
  void Commit();

 private:
  // AExisting_Mode: the mode of the empty folder it replaces, none for a new one.
  void Make_Sibling(std::optional<std::filesystem::perms> AExisting_Mode);
  void Lay_Out_In_Place();
  void Remove_Made();

  std::filesystem::path Folder;
  std::filesystem::path Sibling;
  std::vector<std::filesystem::path> vMade_Parents;  // the deepest last
  std::filesystem::perms Final_Mode = std::filesystem::perms::none;
  TLayout_Lock Lock;
  bool bIn_Place = false;
  bool bCommitted = false;
};
