// Settings of the installation for the directory plug-in, read from the
// key=value file "libLDAP.conf" beside the plug-in.
#ifndef LUMDEN_LDAP_SETTINGS_H
#define LUMDEN_LDAP_SETTINGS_H

#include <string>

struct TLDAP_Plugin_Settings {
  bool bAllow_Plain = false;      // plain LDAP without StartTLS, for test directories only
  bool bAllow_Anonymous = false;  // an empty service login binds anonymously
  std::string sCA_File;           // certificates that sign the servers' ones; empty = the system's
  int iTimeout = 10;              // seconds, for connecting and for each operation
};

// Name of the settings file, in the plug-in's own folder.
inline constexpr const char* kLDAP_Settings_File_Name = "libLDAP.conf";

// Folder of the loaded plug-in file, with a trailing "/".
std::string Plugin_Folder();

// Reads the settings file; a missing file leaves the defaults. Returns false
// with a message on a file that cannot be read or holds a bad line.
bool Read_LDAP_Plugin_Settings(const std::string& AFile_Name, TLDAP_Plugin_Settings& ASettings,
                               std::string& AMessage);

#endif
