// Lays out a complete, working installation in a folder: the tree the path
// accessors expect, the plug-ins, the key file (none when
// LUMDEN_CONFIGURATION_KEY_FILE names the one hosts take), an enciphered
// configuration file and a database created from db/schema.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lumden/revisions.h"

// The step told once the installation has taken its place.
inline constexpr char kStep_In_Place[] = "in place";

struct TInstallation_Options {
  // The folder to lay out: new (made with its parents), or an empty folder.
  std::string sDir;
  // Where the installation's files come from, each required: the built
  // plug-ins (libCipher.so, libLDAP.so, libOffice.so when it was built), the
  // compiled message catalogues (<code>/LC_MESSAGES/default.mo), the schema
  // folder (one file per dialect) and the resources (Graphs/, Extractions/,
  // Exportations/, workflows/). Nothing of the build is built in:
  // lumden-install takes them from its installed prefix, or from the
  // build tree's sources file beside it; tests from Use_Build_Tree_Sources.
  std::string sPlugin_Dir;
  std::string sLocale_Dir;
  std::string sSchema_Dir;
  std::string sResources_Dir;
  // An ODBC data source of a MySQL-kind server (MariaDB); empty = an embedded
  // database file "Database/KORVAL.db" in the installation.
  std::string sMySQL_DSN;
  // The database's revision after creation (tests of other revisions).
  int32_t iDB_Revision = LUMDEN_DB_Revision;
  // Called between the steps of a run with the step just done: "folder" (the
  // folder to lay out in is made, empty), "tables" (the schema's, before the
  // administrator), "database", "files", "configuration" (the last before the
  // installation takes its place).
  // What it raises stops the run, which then leaves nothing, as a failed
  // step does. Called last with kStep_In_Place once the installation is in
  // place, complete: what it raises then reaches the caller, and the
  // installation stays.
  std::function<void(const char* AStep)> Between_Steps;
  // Told what a run has to say besides its result: what an earlier run that
  // did not finish left, removed or to remove.
  std::function<void(const std::string& ANote)> Note;
};

// Reads the sources of a sources file into AOptions: lines "plugins=DIR",
// "locale=DIR", "schema=DIR" and "resources=DIR" (the build writes one
// beside lumden-install in the build tree). False when it cannot be read.
bool Read_Installation_Sources(const std::string& APath, TInstallation_Options& AOptions);
// The build tree's own sources (lumden_installer_build_tree, for tests).
void Use_Build_Tree_Sources(TInstallation_Options& AOptions);
// The sources of a lumden-install installed in AProgram_Dir: the prefix's
// folders, by their paths from there (lumden_installer_installed).
void Use_Installed_Sources(const std::string& AProgram_Dir, TInstallation_Options& AOptions);

// Returns the installation directory with its trailing "/". Raises the
// library's errors (database, files, cipher) when a step fails. The database
// gets its administrator (user 1, login "admin", in group 1) with the password
// AAdmin_Password, or, when it is empty, a new random one left in it.
// Refused with a plain Exception before anything is written: a given password
// that fails the strong policy, a source folder not given or a file of them
// missing (a catalogues' folder without a catalogue), a folder that is
// neither new nor empty (an installation's above all) or that another run
// lays out, a data source that another run lays out (named after its
// database) or whose database holds a table of the schema. A failure later,
// or a stop asked by Between_Steps before kStep_In_Place, leaves nothing:
// the installation is laid out beside its folder and renamed into place at
// the end, and the tables the run made in a data source's database are
// dropped. Every failure names the folder given, never the one laid out
// beside it.
std::string Create_Installation(const TInstallation_Options& AOptions, std::string& AAdmin_Password);
// The same with a random administrator's password that nobody keeps.
std::string Create_Installation(const TInstallation_Options& AOptions);

// Why Create_Installation refuses APassword as the administrator's (the
// strong policy), "" when it takes it.
std::string Admin_Password_Refusal(const std::string& APassword);

class TADOConnection;
// User 1 (login "admin") with its object in a new users object type, group 1
// with every function right and its right on that object, the membership; the
// password stored hashed.
void Create_Administrator(TADOConnection& AConnection, const std::string& APassword, bool AEmbedded);

// 50 characters of upper-case letters and digits from the system's random source.
std::string New_Installation_Key();
