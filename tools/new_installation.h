// What keeps a run of the installer from harming what is there: the folder
// is checked before anything is written.
#pragma once

#include <filesystem>
#include <string>

// The absolute folder of a new installation: absent, or an empty folder (a
// link to one stands for it). Raises Exception, naming the folder, for a
// folder that holds an installation or anything else, or for a file.
std::filesystem::path New_Installation_Folder(const std::string& ADir);
