// Starting programs and waiting for them, never through a shell.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits one command-line text into its arguments with the Windows rules that
// peers use to write them: blanks separate arguments; double quotes group
// blanks into one argument; 2n backslashes before a quote give n backslashes
// and the quote opens or closes the group, 2n+1 give n backslashes and a
// literal quote; "" inside a group is a literal quote; other backslashes are
// plain characters. The first argument (the program) takes no backslash rule:
// its quotes only group.
std::vector<std::string> Split_Command_Line(std::string_view ACommand_Line);

struct TProcess_Options {
  std::string sWorking_Folder;             // empty: the caller's
  bool bHidden = false;                    // no standard input, output or error
  std::vector<std::string> vEnvironment;   // "NAME=value" set over the caller's environment
};

// Starts AArgv[0] (looked up in PATH when it holds no "/") with the arguments.
// Returns the process id, or -1 when it could not start, with the reason in
// AError (the program missing, not executable, a working folder that cannot
// be entered...).
pid_t Start_Process(const std::vector<std::string>& AArgv, const TProcess_Options& AOptions,
                    std::string* AError = nullptr);

// Waits for a started process; without a limit until it ends. Returns its exit
// code (128 + the signal when a signal ended it), or nothing when the limit
// passed first (the process then goes on and can be waited for again).
std::optional<int> Wait_Process(pid_t APid, std::optional<std::chrono::milliseconds> ALimit = std::nullopt);

// A process that is not waited for is collected once it has ended, so that
// none stays behind as a zombie; Start_Process does it for earlier ones.
void Release_Process(pid_t APid);

// Starts, collects the standard output and waits. The exit code, or nothing
// when the program could not start (AError tells why).
std::optional<int> Run_Process_Output(const std::vector<std::string>& AArgv, const TProcess_Options& AOptions,
                                      std::string& AOutput, std::string* AError = nullptr);
