// The installation's connection and authentication settings: the enciphered
// configuration file "Administration/Configuration/KORVAL.exml".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/startup/connection_settings.h"
#include "lumden/korval_settings.h"
#include "platform/object_list.h"

// The configuration file and the installation's key file, under the session's
// installation directory or another one (the installer's).
std::string Get_Path_File_Configuration();
std::string Get_Path_File_Configuration(const std::string& ADir_KORVAL);
std::string Get_Path_File_Configuration_Key();
std::string Get_Path_File_Configuration_Key(const std::string& ADir_KORVAL);
// The key file that LUMDEN_CONFIGURATION_KEY_FILE names, "" when it names
// none (the installation's own key then opens its configuration).
std::string Named_Configuration_Key_File();
// The installation's key: the key file named by LUMDEN_CONFIGURATION_KEY_FILE
// when set, else Administration/Configuration/KORVAL.key; EKORVAL_EXML when missing,
// or when others than its owner and group may read or write it (naming the file
// and the chmod that mends it).
std::string Read_Configuration_Key();
std::string Read_Configuration_Key(const std::string& ADir_KORVAL);
// Enciphers the settings into the configuration file of the installation in
// ADir_KORVAL (what TA_KORVAL_Connection_Settings::Write does for the session's).
void Write_Configuration(TA_KORVAL_Connection_Settings& ASettings, const std::string& ADir_KORVAL);

// Probe of the workflow server: the entry Foundation_Upward_Calls().
// Check_WF_Services, which the workflow client fills in its Load; until then a
// configured workflow address cannot be checked (code 289).

