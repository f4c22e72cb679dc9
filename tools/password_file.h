// The administrator's password read from a file, or from standard input: how
// lumden-install takes it without showing it on its command line, which any
// user of the machine reads (ps, /proc) while the run lasts.
#pragma once

#include <cstddef>
#include <string>

// The most bytes a password file may hold, its line end included: a password
// is a line, not a document.
inline constexpr size_t kPassword_File_Limit = 4096;

// Reads the password that APath holds ("-" for standard input, which stays
// open) into APassword: the file's only line, its line end dropped ("\n", or
// "\r\n" as a file written on Windows ends). Returns "" when read, else why it
// is refused, naming the file and never what it holds: it cannot be read (no
// such file, no right to it, a folder), it is empty, longer than
// kPassword_File_Limit, or holds a NUL byte or a second line. The password
// policy is the caller's to apply.
std::string Read_Password_File(const std::string& APath, std::string& APassword);
