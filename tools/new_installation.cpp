#include "tools/new_installation.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "platform/database/ado_connection.h"
#include "platform/database/db_schema.h"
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

std::string Random_Suffix() {
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device Random;
  std::uniform_int_distribution<int> Pick(0, 35);
  std::string s;
  for (int i = 0; i < 8; ++i) s += kAlphabet[Pick(Random)];
  return s;
}

bool Table_Exists(TADOConnection& AConnection, const std::string& ATable) {
  try {
    AConnection.Execute("SELECT 1 FROM " + ATable + " WHERE 1 = 0");
    return true;
  } catch (const EDatabaseError&) {
    return false;
  }
}

// The tables that the schema file of the connection's dialect creates.
std::vector<std::string> Schema_Tables(const std::string& ASchema_Folder, TDB_Dialect ADialect) {
  const std::string sPath = ASchema_Folder + "/" + Schema_File_Name(ADialect);
  std::ifstream File(sPath, std::ios::binary);
  if (!File) throw Exception("The schema file " + sPath + " is missing.");
  std::ostringstream Text;
  Text << File.rdbuf();
  static const std::regex kCreate_Table(R"(^\s*CREATE\s+TABLE\s+(\w+))", std::regex::icase);
  std::vector<std::string> vTables;
  std::smatch Match;
  for (const std::string& sStatement : Split_Schema_Statements(Text.str()))
    if (std::regex_search(sStatement, Match, kCreate_Table)) vTables.push_back(Match[1]);
  return vTables;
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

// --- TNew_Installation_Folder

namespace {
// An existing folder that cannot be replaced by a sibling: the mount point of
// a file system of its own (a rename does not cross it), or one that the user
// may write to in a folder he may not.
bool Lay_Out_In_Place(const fs::path& AFolder, int AError_Of_Sibling) {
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
  if (bExisting && Lay_Out_In_Place(Folder, 0)) {
    bIn_Place = true;
    return;
  }
  for (fs::path p = Parent; !p.empty() && !fs::exists(p); p = p.parent_path())
    vMade_Parents.insert(vMade_Parents.begin(), p);
  try {
    fs::create_directories(Parent);
  } catch (...) {
    Remove_Made();
    throw;
  }
  // Made with the mode a new folder gets (the umask's), as the folder itself would be.
  for (int iTry = 0; Sibling.empty(); ++iTry) {
    const fs::path Candidate = Parent / ("." + Folder.filename().string() + ".new-" + Random_Suffix());
    if (::mkdir(Candidate.c_str(), 0777) == 0) {
      Sibling = Candidate;
    } else if (bExisting && Lay_Out_In_Place(Folder, errno)) {
      bIn_Place = true;
      return;
    } else if (errno != EEXIST || iTry == 100) {
      const int iError = errno;
      Remove_Made();
      throw fs::filesystem_error("Cannot make a folder beside the installation's", Candidate,
                                 std::error_code(iError, std::generic_category()));
    }
  }
  // An empty folder given by the user keeps its mode once replaced.
  if (bExisting) fs::permissions(Sibling, Existing.permissions(), Error);
}

TNew_Installation_Folder::~TNew_Installation_Folder() {
  if (!bCommitted) Remove_Made();
}

void TNew_Installation_Folder::Remove_Made() {
  std::error_code Error;
  if (bIn_Place) {
    // The folder was empty: what is in it is this run's.
    for (const auto& Entry : fs::directory_iterator(Folder, Error)) fs::remove_all(Entry.path(), Error);
    return;
  }
  if (!Sibling.empty()) fs::remove_all(Sibling, Error);
  // Only the parents this run made, and only while nothing else came into them.
  for (auto it = vMade_Parents.rbegin(); it != vMade_Parents.rend(); ++it) fs::remove(*it, Error);
  vMade_Parents.clear();
  Sibling.clear();
}

std::string TNew_Installation_Folder::Path() const { return (bIn_Place ? Folder : Sibling).string() + "/"; }

void TNew_Installation_Folder::Commit() {
  // Replaces an empty folder in the same step; a folder that is no longer
  // empty refuses it, and the new installation goes with the sibling.
  if (!bIn_Place) fs::rename(Sibling, Folder);
  bCommitted = true;
}

// --- TData_Source_Tables

TData_Source_Tables::TData_Source_Tables(TADOConnection& AConnection, const std::string& ASchema_Folder,
                                         const std::string& ADSN)
    : Connection(AConnection), vTables(Schema_Tables(ASchema_Folder, AConnection.Dialect())), sDSN(ADSN) {
  for (const std::string& sTable : vTables)
    if (Table_Exists(Connection, sTable))
      throw Exception("The database of the data source " + sDSN + " already holds the table " + sTable +
                      " of an installation: nothing was written (give a data source of an empty database).");
}

std::string TData_Source_Tables::Drop() {
  std::string sLeft;
  for (const std::string& sTable : vTables) {
    if (!Table_Exists(Connection, sTable)) continue;
    try {
      Connection.Execute("DROP TABLE " + sTable);
    } catch (const EDatabaseError&) {
      sLeft += (sLeft.empty() ? "" : ", ") + sTable;
    }
  }
  if (sLeft.empty()) return "";
  return "The run left these tables in the database of the data source " + sDSN + ": " + sLeft + ".";
}
