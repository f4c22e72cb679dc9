// Files and folders: the few operations the file helpers build on.
#pragma once

#include <string>

// "Read-only" is the absence of every write bit.
bool Is_Read_Only(const std::string& APath);
// Removes every write bit, or gives the owner the write bit back. A symbolic
// link is left alone (its mode is not its own). False when the mode cannot change.
bool Set_Read_Only(const std::string& APath, bool ARead_Only);

// True when anything is at the path, a dangling symbolic link included.
bool Path_Exists(const std::string& APath);
bool Is_Symbolic_Link(const std::string& APath);
// Two paths that name the same existing file.
bool Same_File(const std::string& APath1, const std::string& APath2);

// Copies a regular file's contents and mode; with AOverwrite an existing
// destination file is replaced. Never copies a file onto itself.
bool Copy_File_Contents(const std::string& ASource, const std::string& ADestination, bool AOverwrite);

// Removes one entry that is not a folder (a file or a symbolic link itself).
// errno holds the reason of a failure.
bool Remove_Entry(const std::string& APath);
// Removes an empty folder.
bool Remove_Empty_Folder(const std::string& APath);

// Removes a folder and everything below it. Symbolic links met on the way are
// removed as links and never followed, so nothing outside the folder is
// touched; read-only entries are removed too. A path that is itself a
// symbolic link loses only the link. False when anything stayed.
bool Remove_Tree(const std::string& APath);

// The system's temporary folder (TMPDIR, else /tmp), without trailing "/".
std::string Temp_Folder();
