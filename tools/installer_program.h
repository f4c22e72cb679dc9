// The lumden-install program: its command line and help, the run, its report
// and its exit status (0 done, 1 failed, 2 a wrong argument; a run that
// SIGINT, SIGTERM or SIGHUP stops cleans up as a failed one does and then
// ends by that signal; one that such a signal reaches once the installation
// is in place is done, and says so).
#pragma once

#include "tools/installer.h"

// Runs the program on its arguments. AOptions holds the sources the program
// found (its prefix's, or those the build tree names); the arguments may
// replace some. AOptions.Between_Steps, when set, is called at each step
// before the program's own check for a signal (a test pauses there; at
// kStep_In_Place, the installation in place, there is none).
int Run_Installer_Program(int argc, char** argv, TInstallation_Options AOptions);
