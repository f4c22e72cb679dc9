#include "tools/installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include <sodium.h>

#include "foundation/helpers/file_helpers.h"
#include "foundation/login/passwords.h"
#include "platform/files/archiver.h"
#include "foundation/startup/korval_settings.h"
#include "foundation/startup/plugin_loaders.h"
#include "platform/database/ado_connection.h"
#include "platform/database/db_schema.h"
#include "platform/exception.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"
#include "tools/data_source_tables.h"
#include "tools/new_installation.h"

namespace fs = std::filesystem;

namespace {
const char* const kFolders[] = {
    "Administration/Configuration",
    "Administration/Dlls",
    "Customer resources/Exportations",
    "Customer resources/Extractions",
    "Customer resources/Graphs",
    "Customer resources/Models",
    "Customer resources/Texts and illustrations/Banners",
    "Customer resources/Texts and illustrations/Home",
    "Customer resources/Texts and illustrations/Html",
    "Customer resources/Texts and illustrations/Pictures/Icons",
    "Customer resources/Texts and illustrations/Portals",
    "Customer resources/theme/img/bmp",
    "Database",
    "Documents",
    "Exportations",
    "Resources/Exportations",
    "Resources/Extractions",
    "Resources/Graphs/Lib",
    "Resources/Helps",
    "Resources/Html",
    "Resources/Texts and illustrations/Home",
    "Resources/Texts and illustrations/Pictures/Buttons",
    "Resources/Texts and illustrations/Pictures/Icons/Old",
    "Resources/Workflows",
    "Resources/theme/img/bmp",
    "temp",
};

// The preferences of a new installation: the built-in defaults, written out.
const char* const kPreferences =
    "[App]\n"
    "bCopy_Resources=1\n"
    "bClose_Splashscreen=0\n"
    "bSecured_Mode=0\n"
    "\n"
    "[Forms]\n"
    "iList_Ordering_Type=0\n"
    "iData_Numbering_Type=0\n"
    "bBanner_Visible_By_Default=1\n"
    "bDisplay_Object_Path_In_Banner=0\n"
    "iNb_Max_Data_Displayed=50\n"
    "\n"
    "[Extractions]\n"
    "bDisplay_Unit_In_Extractions=0\n"
    "bExtractions_Displayed=0\n"
    "bForce_Win_Extraction=0\n"
    "\n"
    "[Models_Applications]\n"
    "iNb_MA_Max_Loops=50\n"
    "bXLS_Models_Displayed=0\n"
    "\n"
    "[Business_Views]\n"
    "iNb_Max_Path=1\n"
    "\n"
    "[Workflows]\n"
    "iWF_Sleep_Duration=300\n";

void Write_Text(const fs::path& APath, const std::string& AText) {
  std::ofstream File(APath, std::ios::binary | std::ios::trunc);
  File << AText;
  // What stayed in the buffer is written at the close (and fails there on a full disk).
  File.close();
  if (!File) throw EOSError("Cannot write " + APath.string());
}

// The key is a secret of the installation: created readable by its owner only.
void Write_Key_File(const fs::path& APath) {
  int fd = ::open(APath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
  if (fd < 0) throw EOSError("Cannot create " + APath.string());
  ::fchmod(fd, 0600);
  std::string sKey = New_Installation_Key() + "\n";
  bool bOk = ::write(fd, sKey.data(), sKey.size()) == static_cast<ssize_t>(sKey.size());
  ::close(fd);
  if (!bOk) throw EOSError("Cannot write " + APath.string());
}

// The files the installation takes from the resources.
const char* const kResource_Files[] = {"Graphs/DM_SPLOM.xlt",           "Graphs/DM_Attribute.xlt",
                                       "Graphs/DM_SP.xlt",              "Extractions/Quick_Extract.xls",
                                       "Exportations/KORVAL.xsd",       "Exportations/Exportation.xls",
                                       "Exportations/Exportation.dot"};
// A small Word and Excel report of pumps, the templates of the example host's extraction documents.
const char* const kDemo_Templates[] = {"Demo_Pumps.dot", "Demo_Pumps.xlt"};

void Need(const fs::path& APath, const std::string& AWhat, bool AFolder = false) {
  std::error_code Error;
  if (AFolder ? !fs::is_directory(APath, Error) : !fs::is_regular_file(APath, Error))
    throw EOSError(AWhat + " " + APath.string() + " is missing.");
}

bool Holds_A_Catalog(const fs::path& ADir) {
  std::error_code Error;
  for (const auto& Entry : fs::directory_iterator(ADir, Error))
    if (fs::is_regular_file(Entry.path() / "LC_MESSAGES" / "default.mo", Error)) return true;
  return false;
}

// Everything the run copies is there: a missing one stops it before anything is written.
void Check_Sources(const TInstallation_Options& AOptions, TDB_Dialect ADialect) {
  const fs::path Plugins(AOptions.sPlugin_Dir), Resources(AOptions.sResources_Dir);
  for (const char* sName : {"libCipher.so", "libLDAP.so"}) Need(Plugins / sName, "The plug-in");
  Need(AOptions.sLocale_Dir, "The catalogues' folder", true);
  if (!Holds_A_Catalog(AOptions.sLocale_Dir))
    throw EOSError("The catalogues' folder " + AOptions.sLocale_Dir +
                   " holds no compiled message catalogue (CODE/LC_MESSAGES/default.mo).");
  Need(fs::path(AOptions.sSchema_Dir) / Schema_File_Name(ADialect), "The schema file");
  for (const char* sName : kResource_Files) Need(Resources / sName, "The resource");
  for (const char* sName : kDemo_Templates) Need(Resources / "Extractions" / sName, "The resource");
  Need(Resources / "workflows/Marvidor.jnlp", "The resource");
  Need(Resources / "workflows/New_Project", "The resource", true);
}

void Copy_Plugin(const std::string& AFrom_Dir, const char* AName, const fs::path& ATo_Dir) {
  fs::copy_file(fs::path(AFrom_Dir) / AName, ATo_Dir / AName, fs::copy_options::overwrite_existing);
}

// The project's own resource files (the statistics' graph templates, the quick extraction workbook, the
// exchange schema) into the resources folder.
void Copy_Resources(const fs::path& AFrom_Dir, const fs::path& ATo_Dir) {
  for (const char* sName : kResource_Files) {
    fs::create_directories((ATo_Dir / sName).parent_path());
    fs::copy_file(AFrom_Dir / sName, ATo_Dir / sName, fs::copy_options::overwrite_existing);
  }
}

// Every language's compiled catalogue, at locale/<code>/LC_MESSAGES/default.mo.
void Copy_Catalogs(const fs::path& AFrom_Dir, const fs::path& ATo_Dir) {
  for (const auto& Entry : fs::directory_iterator(AFrom_Dir)) {
    const fs::path From = Entry.path() / "LC_MESSAGES" / "default.mo";
    if (!fs::is_regular_file(From)) continue;
    const fs::path To = ATo_Dir / Entry.path().filename() / "LC_MESSAGES";
    fs::create_directories(To);
    fs::copy_file(From, To / "default.mo", fs::copy_options::overwrite_existing);
  }
}

void Make_Archive(const fs::path& AArchive, const std::string& AContents, const char* AWhat) {
  std::optional<int> iExit = Run_Archiver("", {"a", "-t7z", "-r", "--", AArchive.string(), AContents});
  if (!iExit || *iExit != 0) throw EOSError(std::string(AWhat) + " could not be made (is 7za installed?).");
}

void Set_Revision(TADOConnection& AConnection, int32_t ARevision) {
  AConnection.Execute("UPDATE DB_Revision SET iDB_Revision = " + std::to_string(ARevision));
}

// Everything but the database and the configuration file, into ADir.
void Lay_Out_Files(const TInstallation_Options& AOptions, const std::string& ADir) {
  const fs::path Dir(ADir);
  for (const char* sFolder : kFolders) fs::create_directories(Dir / sFolder);
  const std::string& sPlugins = AOptions.sPlugin_Dir;
  Copy_Plugin(sPlugins, "libCipher.so", Dir / "Administration/Dlls");
  Copy_Plugin(sPlugins, "libLDAP.so", Dir / "Administration/Dlls");
  // The office plug-in is built only where the office suite's SDK is.
  if (fs::exists(fs::path(sPlugins) / "libOffice.so")) Copy_Plugin(sPlugins, "libOffice.so", Dir / "Administration/Dlls");
  Copy_Catalogs(AOptions.sLocale_Dir, Dir / "locale");
  // A key beside the configuration is the one that opens it: with a key file
  // named for every host, the installation holds none of its own.
  if (Named_Configuration_Key_File().empty()) Write_Key_File(Dir / "Administration/Configuration/KORVAL.key");
  Write_Text(Dir / "Customer resources/Preferences.ini", kPreferences);
  const fs::path Resources(AOptions.sResources_Dir);
  Copy_Resources(Resources, Dir / "Resources");
  for (const char* sName : kDemo_Templates)
    fs::copy_file(Resources / "Extractions" / sName, Dir / "Customer resources/Extractions" / sName);
  Write_Text(Dir / "Resources/Texts and illustrations/Home/Home.html", "<html><body><h1>KORVAL</h1></body></html>\n");
  // The workflow designer's start file and its new-project archive.
  fs::copy_file(Resources / "workflows/Marvidor.jnlp", Dir / "Resources/Workflows/Marvidor.jnlp");
  Make_Archive(Dir / "Resources/Workflows/New_Project.7z", (Resources / "workflows/New_Project/*").string(),
               "The new workflow project archive");
  // The resources archive that start-up copies to each user's local folder: the
  // folder's contents, not the folder (start-up extracts them into a "Resources/" of its own).
  const fs::path Staging = Dir / "temp/Resources.7z";
  Make_Archive(Staging, ADir + "Resources/*", "The resources archive");
  fs::rename(Staging, Dir / "Resources/Resources.7z");
}
}  // namespace

bool Read_Installation_Sources(const std::string& APath, TInstallation_Options& AOptions) {
  std::ifstream File(APath);
  if (!File) return false;
  const std::pair<const char*, std::string*> Keys[] = {{"plugins=", &AOptions.sPlugin_Dir},
                                                       {"locale=", &AOptions.sLocale_Dir},
                                                       {"schema=", &AOptions.sSchema_Dir},
                                                       {"resources=", &AOptions.sResources_Dir}};
  for (std::string sLine; std::getline(File, sLine);)
    for (const auto& [sKey, pValue] : Keys)
      if (sLine.rfind(sKey, 0) == 0) *pValue = sLine.substr(std::string_view(sKey).size());
  return true;
}

std::string New_Installation_Key() {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device Random;  // the system's random source
  std::uniform_int_distribution<int> Pick(0, 35);
  std::string sKey;
  for (int i = 0; i < 50; ++i) sKey += kAlphabet[Pick(Random)];
  return sKey;
}

std::string Create_Installation(const TInstallation_Options& AOptions) {
  std::string sAdmin_Password;
  std::string sDir = Create_Installation(AOptions, sAdmin_Password);
  sodium_memzero(sAdmin_Password.data(), sAdmin_Password.size());
  return sDir;
}

namespace {
// A run from its first check to its end: what it was given, the folder the
// user named, and the database it creates, reached through Connection (a
// data source's tables held by the run in Tables, which goes before the
// connection it uses).
struct TInstallation_Run {
  explicit TInstallation_Run(const TInstallation_Options& AOptions)
      : Options(AOptions), bEmbedded(AOptions.sMySQL_DSN.empty()) {}

  void Step_Done(const char* AStep) const {
    if (Options.Between_Steps) Options.Between_Steps(AStep);
  }

  const TInstallation_Options& Options;
  const bool bEmbedded;
  fs::path Folder;
  TA_KORVAL_Connection_Settings Settings;
  TADOConnection Connection;
  std::optional<TData_Source_Tables> Tables;
};

// The administrator's password: a new random one when none is given.
void Take_Admin_Password(std::string& APassword) {
  if (APassword.empty())
    APassword = New_Random_Password();
  else if (const std::string sWeak = Admin_Password_Refusal(APassword); !sWeak.empty())
    throw Exception(sWeak);
}

// The folder given (what an unfinished run left for it cleared), and everything
// the run copies: refused before anything is written.
void Take_Folder_And_Check_Sources(TInstallation_Run& ARun) {
  const TInstallation_Options& Options = ARun.Options;
  for (const std::string* pSource :
       {&Options.sPlugin_Dir, &Options.sLocale_Dir, &Options.sSchema_Dir, &Options.sResources_Dir})
    if (pSource->empty())
      throw Exception("The installation's sources (plug-ins, catalogues, schema, resources) must all be given.");
  ARun.Folder = New_Installation_Folder(Options.sDir, Options.Note);
  Check_Sources(Options, ARun.bEmbedded ? TDB_Dialect::dbdSQLite : TDB_Dialect::dbdMySQL);
}

// The database the configuration names, in the new installation whatever the
// process's own is: the embedded file, or the data source.
void Name_Database(TInstallation_Run& ARun) {
  TA_Connection_Settings* pDB = ARun.Settings.Get_Connection_Settings_DB();
  if (ARun.bEmbedded) {
    pDB->Set_DB_Type(dbtACCESS);
    pDB->Set_Path("Database\\");
    pDB->sName = "KORVAL.db";
  } else {
    pDB->Set_DB_Type(dbtMySQL);
    pDB->Set_Path(ARun.Options.sMySQL_DSN);
  }
}

// A data source reached and its database held for the run, before anything is written.
void Hold_Data_Source(TInstallation_Run& ARun) {
  if (ARun.bEmbedded) return;
  const std::string& sDSN = ARun.Options.sMySQL_DSN;
  try {
    ARun.Connection.Open(Get_Connection_String_In(*ARun.Settings.Get_Connection_Settings_DB(), ""));
  } catch (const EDatabaseError& e) {
    throw Exception("The data source " + sDSN + " cannot be reached (" + e.Message() + "): nothing was written.");
  }
  ARun.Tables.emplace(ARun.Connection, ARun.Options.sSchema_Dir, sDSN);
}

// The schema's tables and the administrator; an embedded database is closed again.
void Create_Database(TInstallation_Run& ARun, const std::string& ADir, const std::string& AAdmin_Password) {
  TADOConnection& Connection = ARun.Connection;
  const int32_t iRevision = ARun.Options.iDB_Revision;
  // The database first: what the server refuses stops the run before the files are made.
  fs::create_directories(ADir + "Database");
  if (ARun.bEmbedded) {
    Connection.Create_If_Missing = true;
    Connection.Open(Get_Connection_String_In(*ARun.Settings.Get_Connection_Settings_DB(), ADir));
  }
  // A data source's tables outlive a run that is killed: from the first of
  // them to the run's last step, their revision reads 0, which tells the next
  // run whose they are. An embedded database is seen only once in place.
  if (ARun.Tables)
    ARun.Tables->Create();
  else
    Create_Database_From_Schema(Connection, ARun.Options.sSchema_Dir);
  ARun.Step_Done("tables");
  Create_Administrator(Connection, AAdmin_Password, ARun.bEmbedded);
  if (ARun.bEmbedded && iRevision != LUMDEN_DB_Revision) Set_Revision(Connection, iRevision);
  if (ARun.bEmbedded) Connection.Close();
}

// Every step that writes, in the folder laid out, then the installation put in place.
void Lay_Out(TInstallation_Run& ARun, TNew_Installation_Folder& ANew_Folder, const std::string& AAdmin_Password) {
  const std::string sDir = ANew_Folder.Path();
  ARun.Step_Done("folder");
  Create_Database(ARun, sDir, AAdmin_Password);
  ARun.Step_Done("database");
  Lay_Out_Files(ARun.Options, sDir);
  ARun.Step_Done("files");
  Write_Configuration(ARun.Settings, sDir);
  ARun.Step_Done("configuration");
  if (!ARun.bEmbedded) Set_Revision(ARun.Connection, ARun.Options.iDB_Revision);
  ANew_Folder.Commit();
}

// Undoes what the run made in the database and says why it failed, and what
// to do when the system says so. The folder laid out goes with its owner.
std::string Undo_Failed_Run(TInstallation_Run& ARun, const std::string& ALaid_Out_Dir, const std::exception& AError) {
  if (ARun.bEmbedded) ARun.Connection.Close();
  const std::string sLeft = ARun.Tables ? ARun.Tables->Drop() : "";
  const std::string sFolder = ARun.Folder.string();
  // The user knows the folder he gave, not the one beside it.
  const std::string sCause =
      String_Replace(AError.what(), ALaid_Out_Dir.substr(0, ALaid_Out_Dir.size() - 1), sFolder);
  const auto* pFile_Error = dynamic_cast<const fs::filesystem_error*>(&AError);
  const std::string sTo_Do = pFile_Error ? What_To_Do_For(pFile_Error->code().value(), ARun.Folder) : "";
  return "The installation in " + sFolder + " could not be laid out (" + sCause + "): " +
         (sLeft.empty() ? "nothing of it is left." : "nothing of it is left in the folder. " + sLeft) +
         (sTo_Do.empty() ? "" : " " + sTo_Do);
}
}  // namespace

std::string Admin_Password_Refusal(const std::string& APassword) {
  if (Password_Meets_Policy(APassword, true, false)) return "";
  return "The administrator's password must have at least 7 characters with a lower-case letter, an upper-case "
         "letter, a digit and a sign.";
}

std::string Create_Installation(const TInstallation_Options& AOptions, std::string& AAdmin_Password) {
  TInstallation_Run Run(AOptions);
  // Refused before anything is written.
  Take_Admin_Password(AAdmin_Password);
  Take_Folder_And_Check_Sources(Run);
  Name_Database(Run);
  Hold_Data_Source(Run);

  TNew_Installation_Folder New_Folder(Run.Folder);
  const std::string sLaid_Out_Dir = New_Folder.Path();
  try {
    Lay_Out(Run, New_Folder, AAdmin_Password);
  } catch (const std::exception& e) {
    throw Exception(Undo_Failed_Run(Run, sLaid_Out_Dir, e));
  }
  // Outside the clean-up: nothing undoes an installation in place.
  Run.Step_Done(kStep_In_Place);
  return IncludeTrailingPathDelimiter(Run.Folder.string());
}
