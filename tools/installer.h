// Lays out a complete, working installation in a folder: the tree the path
// accessors expect, the plug-ins, the key file, an enciphered configuration
// file and a database created from db/schema.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/revisions.h"

struct TInstallation_Options {
  // The folder to lay out (created when missing).
  std::string sDir;
  // Where the built plug-ins (libCipher.so, libLDAP.so, libOffice.so when it was built) are; empty = the build's own.
  std::string sPlugin_Dir;
  // The compiled message catalogues (<code>/LC_MESSAGES/default.mo); empty = the build's own.
  std::string sLocale_Dir;
  // The workflow resources (Marvidor.jnlp, New_Project/); empty = the source tree's resources/workflows.
  std::string sWorkflow_Resources_Dir;
  // The schema folder; empty = the source tree's db/schema.
  std::string sSchema_Dir;
  // An ODBC data source of a MySQL-kind server (MariaDB); empty = an embedded
  // database file "Database/KORVAL.db" in the installation.
  std::string sMySQL_DSN;
  // The database's revision after creation (tests of other revisions).
  int32_t iDB_Revision = LUMDEN_DB_Revision;
};

// Returns the installation directory with its trailing "/". Raises the
// library's errors (database, files, cipher) when a step fails. The database
// gets its administrator (user 1, login "admin", in group 1) with the password
// AAdmin_Password, or, when it is empty, a new random one left in it. A given
// password must pass the strong policy (plain Exception before anything is made).
std::string Create_Installation(const TInstallation_Options& AOptions, std::string& AAdmin_Password);
// The same with a random administrator's password that nobody keeps.
std::string Create_Installation(const TInstallation_Options& AOptions);

class TADOConnection;
// User 1 (login "admin") with its object in a new users object type, group 1
// with every function right, the membership; the password stored hashed.
void Create_Administrator(TADOConnection& AConnection, const std::string& APassword, bool AEmbedded);

// 50 characters of upper-case letters and digits from the system's random source.
std::string New_Installation_Key();
