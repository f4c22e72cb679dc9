// What keeps a failed run of the installer from leaving anything behind: the
// folder is checked before anything is written, the installation is laid out
// in a new sibling folder and renamed into place only when complete, and the
// tables a run made in a data source's database are dropped again when it
// fails.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class TADOConnection;

// The absolute folder of a new installation: absent, or an empty folder (a
// link to one stands for it). Raises Exception, naming the folder, for a
// folder that holds an installation or anything else, or for a file.
std::filesystem::path New_Installation_Folder(const std::string& ADir);

// A new, empty sibling of the installation's folder (the missing parents
// made first), where the installation is laid out. Commit renames it over
// the folder, which takes the sibling's place (an empty folder keeps its
// mode); until then, leaving the scope removes the sibling and the parents
// it made. An empty folder that no sibling can replace (a mount point, or a
// folder whose own folder the user may not write to) is laid out in place,
// and emptied again when the run fails.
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
  void Remove_Made();

  std::filesystem::path Folder;
  std::filesystem::path Sibling;
  std::vector<std::filesystem::path> vMade_Parents;  // the deepest last
  bool bIn_Place = false;
  bool bCommitted = false;
};

// The schema's tables in the database of a data source that a run makes.
// Raises Exception, naming the data source, when its database holds one of
// them already: it belongs to another installation.
class TData_Source_Tables {
 public:
  TData_Source_Tables(TADOConnection& AConnection, const std::string& ASchema_Folder, const std::string& ADSN);

  // Drops those of the schema's tables that stand in the database (this
  // run's); "" when none is left, else what is left, for the message.
  std::string Drop();

 private:
  TADOConnection& Connection;
  std::vector<std::string> vTables;
  std::string sDSN;
};
