// The lumden-install program: its command line and help, the run, its report
// and its exit status (0 done, 1 failed, 2 a wrong argument; a run that
// SIGINT, SIGTERM or SIGHUP stops cleans up as a failed one does and then
// ends by that signal; one that such a signal reaches once the installation
// is in place is done, and says so).
#pragma once

#include <string>
#include <vector>

#include "tools/installer.h"

// Runs the program on its arguments. AOptions holds the sources the program
// found (its prefix's, or those the build tree names); the arguments may
// replace some. AOptions.Between_Steps, when set, is called at each step
// before the program's own check for a signal (a test pauses there; at
// kStep_In_Place, the installation in place, there is none).
int Run_Installer_Program(int argc, char** argv, TInstallation_Options AOptions);

// What --help says, in its parts (the manual page shows the same parts): the
// usage lines, a paragraph on what the program does, each option with what
// it does and its default (none for an option without a value), the notes
// and the exit status. AFound: the sources the program found, the defaults.
struct TInstaller_Help {
  struct TOption_Help {
    std::string sNames;  // "--revision", "-h, --help"
    std::string sValue;  // "N", or "" for an option without a value
    std::string sWhat;   // a sentence
    std::string sDefault;
  };
  std::vector<std::string> vUsage;  // "lumden-install [OPTION]... DIR", ...
  std::string sDescription;
  std::vector<TOption_Help> vOptions;
  std::vector<std::string> vNotes;  // paragraphs
  std::string sExit_Status;         // "0 done, ..."
};
TInstaller_Help Installer_Help(const TInstallation_Options& AFound);
// The text of --help, from the parts.
std::string Installer_Help_Text(const TInstaller_Help& AHelp);
// The API version hosts are written for, "3.6.0" (lumden/revisions.h).
std::string API_Version_Text();
// What --version prints: the API version and the library's SONAME.
std::string Installer_Version_Text();
