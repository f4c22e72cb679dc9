// A program of the build run as a user runs it: a child process with its
// standard output and error kept apart, optionally under a file size limit
// (the way a test stands for a full disk without making a small file system:
// a write past the limit fails as a write to a full disk does), bound by
// file permissions as any user but the super-user is, seeing one folder on
// a read-only file system, or reading a file as its standard input. Run_Program waits for it; Start_Program and
// Wait_Program let a test act on it meanwhile (signal it, run another).
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

struct TProgram_Run {
  int iExit = -1;  // the exit code, 128 + the signal when a signal ended it
  std::string sOut, sErr;
  bool bTimed_Out = false;  // killed by Wait_Program when its time was up
};

struct TProgram_Options {
  // Bytes a file may grow to (the program's own files and those of its children); 0: no new limit.
  rlim_t iFile_Size_Limit = 0;
  // Without the super-user's overriding of file permissions (whoever runs the tests).
  bool bBound_By_Permissions = false;
  // A folder the program sees on a read-only file system (a read-only bind
  // mount in a mount namespace of its own), or "".
  std::string sRead_Only_Folder = {};
  // A file the program reads as its standard input, or "" for the test's own.
  std::string sStandard_Input = {};
};

// The exit code of a child that could not be given its read-only folder.
inline constexpr int kNo_Read_Only_Folder = 125;

// A started program; one that still runs when this goes (a test that
// stopped early) is killed, so that no test leaves a process behind.
struct TProgram_Child {
  pid_t iPid = -1;
  std::unique_ptr<TTemp_Folder> Output;  // its standard output and error

  TProgram_Child() = default;
  TProgram_Child(TProgram_Child&& AChild) noexcept
      : iPid(std::exchange(AChild.iPid, -1)), Output(std::move(AChild.Output)) {}
  TProgram_Child& operator=(TProgram_Child&&) = delete;
  ~TProgram_Child() {
    if (iPid <= 0) return;
    kill(iPid, SIGKILL);
    waitpid(iPid, nullptr, 0);
  }
};

inline TProgram_Child Start_Program(const std::vector<std::string>& AArgv, const TProgram_Options& AOptions = {}) {
  TProgram_Child Child;
  Child.Output = std::make_unique<TTemp_Folder>("lumden_program_run");
  const std::string sOut = Child.Output->Path() + "/out", sErr = Child.Output->Path() + "/err";
  Child.iPid = fork();
  if (Child.iPid == 0) {
    const int iOut = open(sOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int iErr = open(sErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (iOut < 0 || iErr < 0 || dup2(iOut, 1) < 0 || dup2(iErr, 2) < 0) _exit(126);
    if (!AOptions.sStandard_Input.empty()) {
      const int iIn = open(AOptions.sStandard_Input.c_str(), O_RDONLY);
      if (iIn < 0 || dup2(iIn, 0) < 0) _exit(126);
    }
    if (AOptions.iFile_Size_Limit > 0) {
      // A write past the limit then fails (EFBIG) instead of ending the process.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit Limit{AOptions.iFile_Size_Limit, AOptions.iFile_Size_Limit};
      if (setrlimit(RLIMIT_FSIZE, &Limit) != 0) _exit(126);
    }
    if (!AOptions.sRead_Only_Folder.empty()) {
      const char* sFolder = AOptions.sRead_Only_Folder.c_str();
      // Mounts of its own, none of them shared back with the system's.
      if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount(sFolder, sFolder, nullptr, MS_BIND, nullptr) != 0 ||
          mount(nullptr, sFolder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        _exit(kNo_Read_Only_Folder);
    }
    if (AOptions.bBound_By_Permissions) {
      // Out of the bounding set, these capabilities are not given back at the exec.
      for (int iCapability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        if (prctl(PR_CAPBSET_DROP, iCapability, 0, 0, 0) != 0 && geteuid() == 0) _exit(126);
    }
    std::vector<char*> vArgv;
    for (const std::string& s : AArgv) vArgv.push_back(const_cast<char*>(s.c_str()));
    vArgv.push_back(nullptr);
    execv(vArgv[0], vArgv.data());
    _exit(127);
  }
  return Child;
}

// Whether the child still runs (it is reaped, and AStatus set, once it ended).
inline bool Program_Runs(pid_t APid, int& AStatus) { return waitpid(APid, &AStatus, WNOHANG) == 0; }

// Waits for the child to end; after ATimeout_Seconds (0: no bound) it is
// killed and bTimed_Out set: a test that goes wrong ends instead of hanging.
inline TProgram_Run Wait_Program(TProgram_Child& AChild, int ATimeout_Seconds = 0) {
  TProgram_Run Run;
  if (AChild.iPid < 0) return Run;
  int iStatus = 0;
  if (ATimeout_Seconds <= 0) {
    if (waitpid(AChild.iPid, &iStatus, 0) != AChild.iPid) return Run;
  } else {
    const timespec Pause{0, 10 * 1000 * 1000};
    for (long i = 0; Program_Runs(AChild.iPid, iStatus); ++i) {
      if (i == ATimeout_Seconds * 100L) {
        kill(AChild.iPid, SIGKILL);
        waitpid(AChild.iPid, &iStatus, 0);
        Run.bTimed_Out = true;
        break;
      }
      nanosleep(&Pause, nullptr);
    }
  }
  AChild.iPid = -1;
  Run.iExit = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);
  for (auto [sName, pText] : {std::pair{"/out", &Run.sOut}, std::pair{"/err", &Run.sErr}}) {
    std::ifstream File(AChild.Output->Path() + sName, std::ios::binary);
    std::ostringstream Text;
    Text << File.rdbuf();
    *pText = Text.str();
  }
  return Run;
}

inline TProgram_Run Run_Program(const std::vector<std::string>& AArgv, const TProgram_Options& AOptions = {}) {
  TProgram_Child Child = Start_Program(AArgv, AOptions);
  return Wait_Program(Child);
}
