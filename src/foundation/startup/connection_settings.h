// The settings of one connection (database, folder or directory server).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/objects/base_objects.h"
#include "foundation/database/db_type.h"
#include "lumden/connection_settings.h"

// A path as the installation's users wrote it, made absolute: an absolute path
// is kept; a relative one gets "\" turned into "/" and the installation
// directory in front; a Windows drive or network path is kept as written (it
// cannot exist here, so the connection test fails on it).
std::string Complete_Path(const std::string& APath);
// The same against another installation directory (the installer's).
std::string Complete_Path(const std::string& APath, const std::string& ADir_KORVAL);
// The connection string of the settings with their paths completed against
// that installation directory.
std::string Get_Connection_String_In(TA_Connection_Settings& ASettings, const std::string& ADir_KORVAL);

