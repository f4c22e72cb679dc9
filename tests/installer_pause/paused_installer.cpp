// lumden-install with the build tree's sources that waits at one step of its
// run, for the tests that stop it there:
//   paused_installer STEP READY_FILE [lumden-install's arguments...]
// At STEP it makes READY_FILE and waits for SIGINT, SIGTERM or SIGHUP, which
// the program's own handler records; then it goes on to the program's check
// for a signal (none at "in place", once the installation is in place).
// SIGKILL ends it where it waits.
#include <signal.h>

#include <fstream>
#include <string>

#include "tools/installer.h"
#include "tools/installer_program.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string sStep = argv[1], sReady = argv[2];
  TInstallation_Options Options;
  Use_Build_Tree_Sources(Options);
  Options.Between_Steps = [&](const char* AStep) {
    if (sStep != AStep) return;
    sigset_t Stops, Before;
    sigemptyset(&Stops);
    for (int iSignal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&Stops, iSignal);
    // Blocked before the test is told, so that a signal sent at once waits for sigsuspend.
    sigprocmask(SIG_BLOCK, &Stops, &Before);
    std::ofstream(sReady).close();
    sigset_t Waiting = Before;
    for (int iSignal : {SIGINT, SIGTERM, SIGHUP}) sigdelset(&Waiting, iSignal);
    sigsuspend(&Waiting);
    sigprocmask(SIG_SETMASK, &Before, nullptr);
  };
  argv[2] = argv[0];
  return Run_Installer_Program(argc - 2, argv + 2, std::move(Options));
}
