/*
 * Starts programs with posix_spawn and passes the arguments as a vector, so no shell parses them.
 * It also tracks children that callers stop waiting for. Spawn does the shared work for
 * Start_Process and Run_Process_Output: it merges the environment, redirects the standard streams,
 * and uses a PATH lookup when the program name has no slash. Released pids sit in a process-wide
 * list that each Spawn and Release_Process call reaps with non-blocking waits. Split_Command_Line
 * turns one Windows-style command text into such a vector.
 */
#include "platform/files/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Processes started without waiting, collected once they have ended.
std::vector<pid_t>& Released_Processes() {
  static std::vector<pid_t> vPids;
  return vPids;
}

void Collect_Released_Processes() {
  auto& vPids = Released_Processes();
  vPids.erase(std::remove_if(vPids.begin(), vPids.end(),
                             [](pid_t APid) {
                               int iStatus = 0;
                               const pid_t iResult = waitpid(APid, &iStatus, WNOHANG);
                               // A pid is dropped once it has been reaped, or when ECHILD says it
                               // is no longer a child; a process still running returns 0 and stays
                               // in the list.
                               return iResult == APid || (iResult < 0 && errno == ECHILD);
                             }),
              vPids.end());
}

int Exit_Code(int AStatus) {
  if (WIFEXITED(AStatus)) return WEXITSTATUS(AStatus);
  // A signal is reported shell-style, so SIGKILL (9) gives 137; any other status gives -1.
  if (WIFSIGNALED(AStatus)) return 128 + WTERMSIG(AStatus);
  return -1;
}

// The caller's environment with the given variables set over it.
std::vector<std::string> Merged_Environment(const std::vector<std::string>& AOverrides) {
  std::vector<std::string> vResult;
  for (char** p = environ; p && *p; ++p) {
    const std::string sEntry = *p;
    const std::string sName = sEntry.substr(0, sEntry.find('='));
    const bool bOverridden = std::any_of(AOverrides.begin(), AOverrides.end(), [&](const std::string& AOverride) {
      // Matching on "NAME=" keeps an override of PATH from also dropping an entry such as PATHEXT.
      return AOverride.compare(0, sName.size() + 1, sName + "=") == 0;
    });
    if (!bOverridden) vResult.push_back(sEntry);
  }
  vResult.insert(vResult.end(), AOverrides.begin(), AOverrides.end());
  return vResult;
}

std::vector<char*> Pointers(std::vector<std::string>& AItems) {
  std::vector<char*> vResult;
  // The pointers alias the strings' buffers, so AItems must outlive every use of the result and
  // must not change size.
  for (std::string& s : AItems) vResult.push_back(s.data());
  vResult.push_back(nullptr);
  return vResult;
}

// Starts with standard output sent to AOutput_Fd when it is 0 or more.
pid_t Spawn(const std::vector<std::string>& AArgv, const TProcess_Options& AOptions, int AOutput_Fd,
            std::string* AError) {
  // Reaping released children here keeps them from piling up as zombies between Release_Process
  // calls.
  Collect_Released_Processes();
  if (AArgv.empty() || AArgv[0].empty()) {
    if (AError) *AError = "no program given";
    return -1;
  }
  std::vector<std::string> vArgs = AArgv;
  // A name with no slash is searched in PATH by posix_spawnp; any other name is used as a path.
  const bool bSearch_Path = vArgs[0].find('/') == std::string::npos;
  if (!bSearch_Path) {
    // A relative program path stays relative to the caller's folder even when
    // the program starts in another one.
    std::error_code ec;
    const auto Absolute = std::filesystem::absolute(vArgs[0], ec);
    if (!ec) vArgs[0] = Absolute.string();
  }
  std::vector<std::string> vEnv = Merged_Environment(AOptions.vEnvironment);
  std::vector<char*> vArg_Ptrs = Pointers(vArgs);
  std::vector<char*> vEnv_Ptrs = Pointers(vEnv);

  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  if (!AOptions.sWorking_Folder.empty())
    posix_spawn_file_actions_addchdir_np(&Actions, AOptions.sWorking_Folder.c_str());
  if (AOptions.bHidden) {
    posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (AOutput_Fd < 0) posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // dup2 clears close-on-exec on the copy, so the pipe's O_CLOEXEC write end still reaches the
  // child as standard output, while the original closes at exec.
  if (AOutput_Fd >= 0) posix_spawn_file_actions_adddup2(&Actions, AOutput_Fd, STDOUT_FILENO);

  pid_t iPid = -1;
  const int iError = bSearch_Path
                         ? posix_spawnp(&iPid, vArgs[0].c_str(), &Actions, nullptr, vArg_Ptrs.data(), vEnv_Ptrs.data())
                         : posix_spawn(&iPid, vArgs[0].c_str(), &Actions, nullptr, vArg_Ptrs.data(), vEnv_Ptrs.data());
  posix_spawn_file_actions_destroy(&Actions);
  if (iError != 0) {
    if (AError) *AError = vArgs[0] + ": " + std::strerror(iError);
    return -1;
  }
  return iPid;
}

}  // namespace

std::vector<std::string> Split_Command_Line(std::string_view ACommand_Line) {
  std::vector<std::string> vArgs;
  size_t i = 0;
  const size_t n = ACommand_Line.size();
  while (i < n && Is_Blank(ACommand_Line[i])) ++i;
  // An empty or all-blank text gives no arguments.
  if (i >= n) return vArgs;

  // The program: quotes group, backslashes are plain.
  {
    std::string sArg;
    bool bQuoted = false;
    // Quotes toggle grouping and are dropped, so the text "a b"c gives the single program argument
    // a bc.
    while (i < n && (bQuoted || !Is_Blank(ACommand_Line[i]))) {
      if (ACommand_Line[i] == '"')
        bQuoted = !bQuoted;
      else
        sArg += ACommand_Line[i];
      ++i;
    }
    vArgs.push_back(std::move(sArg));
  }

  while (true) {
    while (i < n && Is_Blank(ACommand_Line[i])) ++i;
    if (i >= n) break;
    std::string sArg;
    bool bQuoted = false;
    while (i < n && (bQuoted || !Is_Blank(ACommand_Line[i]))) {
      size_t iBackslashes = 0;
      while (i < n && ACommand_Line[i] == '\\') {
        ++iBackslashes;
        ++i;
      }
      if (i < n && ACommand_Line[i] == '"') {
        // A worked case: three backslashes then a quote give one backslash and a literal quote,
        // while two backslashes then a quote give one backslash and toggle the group.
        sArg.append(iBackslashes / 2, '\\');
        if (iBackslashes % 2 == 1) {
          sArg += '"';
        } else if (bQuoted && i + 1 < n && ACommand_Line[i + 1] == '"') {
          sArg += '"';  // "" inside a group
          ++i;
        } else {
          bQuoted = !bQuoted;
        }
        ++i;
      } else {
        sArg.append(iBackslashes, '\\');
        // Backslashes that come before no quote stay as they are. The character after them is
        // taken, unless it is a blank outside a group, which ends the argument.
        if (i < n && (bQuoted || !Is_Blank(ACommand_Line[i]))) sArg += ACommand_Line[i++];
      }
    }
    vArgs.push_back(std::move(sArg));
  }
  return vArgs;
}

pid_t Start_Process(const std::vector<std::string>& AArgv, const TProcess_Options& AOptions, std::string* AError) {
  return Spawn(AArgv, AOptions, -1, AError);
}

std::optional<int> Wait_Process(pid_t APid, std::optional<std::chrono::milliseconds> ALimit) {
  if (APid <= 0) return std::nullopt;
  int iStatus = 0;
  if (!ALimit) {
    while (waitpid(APid, &iStatus, 0) < 0) {
      // A waitpid failure other than an interrupt, including ECHILD for a pid already reaped,
      // gives -1 rather than nothing.
      if (errno != EINTR) return -1;
    }
    return Exit_Code(iStatus);
  }
  const auto Deadline = std::chrono::steady_clock::now() + *ALimit;
  auto Pause = std::chrono::milliseconds(1);
  while (true) {
    const pid_t iResult = waitpid(APid, &iStatus, WNOHANG);
    if (iResult == APid) return Exit_Code(iStatus);
    if (iResult < 0 && errno != EINTR) return -1;
    const auto Now = std::chrono::steady_clock::now();
    if (Now >= Deadline) return std::nullopt;
    // Polls with a pause that doubles from 1 ms up to 50 ms (1, 2, 4, ... 32, 50, 50) and never
    // sleeps past the deadline.
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(Pause, Deadline - Now));
    Pause = std::min(Pause * 2, std::chrono::milliseconds(50));
  }
}

void Release_Process(pid_t APid) {
  if (APid > 0) Released_Processes().push_back(APid);
  Collect_Released_Processes();
}

std::optional<int> Run_Process_Output(const std::vector<std::string>& AArgv, const TProcess_Options& AOptions,
                                      std::string& AOutput, std::string* AError) {
  AOutput.clear();
  int vPipe[2];
  if (pipe2(vPipe, O_CLOEXEC) != 0) {
    if (AError) *AError = std::strerror(errno);
    return std::nullopt;
  }
  const pid_t iPid = Spawn(AArgv, AOptions, vPipe[1], AError);
  // The parent closes its copy of the write end at once, so read sees end of file when the child,
  // the only remaining writer, exits.
  close(vPipe[1]);
  if (iPid < 0) {
    close(vPipe[0]);
    return std::nullopt;
  }
  char vBuffer[65536];
  while (true) {
    // The whole output is read before waiting, because waiting first could block on a child stuck
    // writing to a full pipe.
    const ssize_t iRead = read(vPipe[0], vBuffer, sizeof vBuffer);
    if (iRead > 0)
      AOutput.append(vBuffer, static_cast<size_t>(iRead));
    else if (iRead == 0 || errno != EINTR)
      break;
  }
  close(vPipe[0]);
  return Wait_Process(iPid);
}
