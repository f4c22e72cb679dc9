// A program of the build run as a user runs it: a child process with its
// standard output and error kept apart, optionally under a file size limit
// (the way a test stands for a full disk without making a small file system:
// a write past the limit fails as a write to a full disk does), or bound by
// file permissions as any user but the super-user is.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

struct TProgram_Run {
  int iExit = -1;  // the exit code, 128 + the signal when a signal ended it
  std::string sOut, sErr;
};

struct TProgram_Options {
  // Bytes a file may grow to (the program's own files and those of its children); 0: no new limit.
  rlim_t iFile_Size_Limit = 0;
  // Without the super-user's overriding of file permissions (whoever runs the tests).
  bool bBound_By_Permissions = false;
};

inline TProgram_Run Run_Program(const std::vector<std::string>& AArgv, const TProgram_Options& AOptions = {}) {
  TTemp_Folder Output{"lumden_program_run"};
  const std::string sOut = Output.Path() + "/out", sErr = Output.Path() + "/err";
  TProgram_Run Run;
  const pid_t iPid = fork();
  if (iPid == 0) {
    const int iOut = open(sOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int iErr = open(sErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (iOut < 0 || iErr < 0 || dup2(iOut, 1) < 0 || dup2(iErr, 2) < 0) _exit(126);
    if (AOptions.iFile_Size_Limit > 0) {
      // A write past the limit then fails (EFBIG) instead of ending the process.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit Limit{AOptions.iFile_Size_Limit, AOptions.iFile_Size_Limit};
      if (setrlimit(RLIMIT_FSIZE, &Limit) != 0) _exit(126);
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
  int iStatus = 0;
  if (iPid < 0 || waitpid(iPid, &iStatus, 0) != iPid) return Run;
  Run.iExit = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);
  for (auto [sPath, pText] : {std::pair{sOut, &Run.sOut}, std::pair{sErr, &Run.sErr}}) {
    std::ifstream File(sPath, std::ios::binary);
    std::ostringstream Text;
    Text << File.rdbuf();
    *pText = Text.str();
  }
  return Run;
}
