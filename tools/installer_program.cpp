#include "tools/installer_program.h"

#include <getopt.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/helpers/coded_error.h"
#include "platform/exception.h"
#include "tools/password_file.h"

namespace {
// --- signals

volatile sig_atomic_t iStop_Signal = 0;

void Record_Stop_Signal(int ASignal) {
  if (iStop_Signal == 0) iStop_Signal = ASignal;
}

// The handlers only record the signal: the run sees it between its steps and
// cleans up as a failed run does. Calls the signal interrupts go on
// (SA_RESTART), so no step fails for it. A signal that whoever started the
// program ignores (nohup, a background job) stays ignored.
void Catch_Stop_Signals() {
  for (int iSignal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction Before {};
    if (sigaction(iSignal, nullptr, &Before) != 0 || Before.sa_handler == SIG_IGN) continue;
    struct sigaction Action {};
    Action.sa_handler = Record_Stop_Signal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    sigaction(iSignal, &Action, nullptr);
  }
}

const char* Signal_Name(int ASignal) {
  switch (ASignal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

void Stop_If_Signalled() {
  if (iStop_Signal != 0) throw Exception(std::string("stopped by ") + Signal_Name(iStop_Signal));
}

// Ends the program by the signal that stopped it, as the signal's own action
// would have: whoever waits for it sees that signal (a shell, 128 + its number).
int End_By_Signal() {
  const int iSignal = iStop_Signal;
  std::cout.flush();
  std::signal(iSignal, SIG_DFL);
  sigset_t Set;
  sigemptyset(&Set);
  sigaddset(&Set, iSignal);
  sigprocmask(SIG_UNBLOCK, &Set, nullptr);
  raise(iSignal);
  return 128 + iSignal;
}

// --- the command line

// The usage lines, in the help and in a refusal.
std::vector<std::string> Usage() {
  return {"lumden-install [OPTION]... [--] DIR", "lumden-install -h | --help", "lumden-install --version"};
}

std::string Usage_Text(const std::vector<std::string>& AUsage) {
  std::string sUsage;
  for (const std::string& sLine : AUsage) sUsage += (sUsage.empty() ? "usage: " : "       ") + sLine + "\n";
  return sUsage;
}

// What the command line gives beside the options of the run.
struct TCommand {
  std::string sAdmin_Password;
  std::string sAdmin_Password_File;  // read once the command line is right
  bool bHelp = false;
  bool bVersion = false;
};

// A revision that reads wholly as a positive 32-bit number; false otherwise.
bool Read_Revision(const std::string& AText, int32_t& ARevision) {
  int32_t iValue = 0;
  const char* pEnd = AText.data() + AText.size();
  const auto [pStop, Error] = std::from_chars(AText.data(), pEnd, iValue);
  if (AText.empty() || Error != std::errc() || pStop != pEnd || iValue <= 0) return false;
  ARevision = iValue;
  return true;
}

// Why the administrator's password is refused, wherever it was given; "" when taken.
std::string Admin_Password_Wrong(const std::string& APassword) {
  if (APassword.empty()) return "the administrator's password cannot be empty";
  // Wrong whatever the folder and the sources: refused with the other arguments.
  return Admin_Password_Refusal(APassword);
}

constexpr char kTwo_Passwords[] = "two passwords given, by --admin-password and --admin-password-file: give one";

// An option and its value: what --help says of it, and how it is taken
// ("" when taken, else why it is refused).
struct TOption {
  const char* sName;
  const char* sValue;
  const char* sWhat;
  std::string (*Default)(const TInstallation_Options& AFound);
  std::string (*Take)(const std::string& AValue, TInstallation_Options& AOptions, TCommand& ACommand);
};

std::string Random_Password_Default(const TInstallation_Options&) {
  return "a new random password, printed once at the end (only its hash is stored)";
}

const TOption kOptions[] = {
    {"--admin-password", "PASSWORD",
     "the password of the administrator, whose login is admin: at least 7 characters with a lower-case letter, an "
     "upper-case letter, a digit and a sign (any user of the machine can read it on the command line while the run "
     "lasts: --admin-password-file keeps it out of sight)",
     Random_Password_Default,
     [](const std::string& AValue, TInstallation_Options&, TCommand& ACommand) -> std::string {
       if (std::string sWrong = Admin_Password_Wrong(AValue); !sWrong.empty()) return sWrong;
       if (!ACommand.sAdmin_Password_File.empty()) return kTwo_Passwords;
       ACommand.sAdmin_Password = AValue;
       return "";
     }},
    {"--admin-password-file", "FILE",
     "a file holding the administrator's password, under the policy of --admin-password, on its only line (the "
     "line end after it is dropped), or - for standard input: the way to choose the password without showing it to "
     "the other users of the machine",
     Random_Password_Default,
     [](const std::string& AValue, TInstallation_Options&, TCommand& ACommand) -> std::string {
       if (AValue.empty()) return "--admin-password-file takes the name of a file, or - for standard input";
       if (!ACommand.sAdmin_Password.empty()) return kTwo_Passwords;
       ACommand.sAdmin_Password_File = AValue;
       return "";
     }},
    {"--mysql-dsn", "DSN",
     "the ODBC data source of a MySQL-kind server (MariaDB) whose database, empty, receives the tables",
     [](const TInstallation_Options&) -> std::string { return "an embedded database, the file DIR/Database/KORVAL.db"; },
     [](const std::string& AValue, TInstallation_Options& AOptions, TCommand&) -> std::string {
       if (AValue.empty()) return "--mysql-dsn takes the name of an ODBC data source";
       AOptions.sMySQL_DSN = AValue;
       return "";
     }},
    {"--revision", "N",
     "the revision the database is given, a whole positive number (a host starts on another revision than the "
     "library's only when it allows it)",
     [](const TInstallation_Options&) -> std::string {
       return std::to_string(LUMDEN_DB_Revision) + ", the library's";
     },
     [](const std::string& AValue, TInstallation_Options& AOptions, TCommand&) -> std::string {
       if (Read_Revision(AValue, AOptions.iDB_Revision)) return "";
       return "--revision takes a whole positive number, not \"" + AValue + "\"";
     }},
    {"--plugins", "FOLDER", "the folder the plug-ins are copied from (libCipher.so, libLDAP.so, libOffice.so if built)",
     [](const TInstallation_Options& AFound) { return AFound.sPlugin_Dir; },
     [](const std::string& AValue, TInstallation_Options& AOptions, TCommand&) -> std::string {
       AOptions.sPlugin_Dir = AValue;
       return "";
     }},
    {"--locale", "FOLDER",
     "the folder the compiled message catalogues are copied from (CODE/LC_MESSAGES/default.mo, one or more)",
     [](const TInstallation_Options& AFound) { return AFound.sLocale_Dir; },
     [](const std::string& AValue, TInstallation_Options& AOptions, TCommand&) -> std::string {
       AOptions.sLocale_Dir = AValue;
       return "";
     }},
};

// The options that print and end the program: no value, no run. -h and
// --help share getopt_long's value 'h'; the other options' values stand
// above every character, so that none is taken for a short option.
struct TPrinting_Option {
  const char* sName;
  int iValue;
  bool TCommand::*pAsked;
};
constexpr int kFirst_Option_Value = 256;
constexpr int kVersion_Value = kFirst_Option_Value + static_cast<int>(std::size(kOptions));
const TPrinting_Option kPrinting_Options[] = {{"--help", 'h', &TCommand::bHelp},
                                              {"--version", kVersion_Value, &TCommand::bVersion}};

// getopt_long's table: the options, then the printing ones, then its end.
std::vector<option> Long_Options() {
  std::vector<option> vLong;
  for (size_t i = 0; i < std::size(kOptions); ++i)
    vLong.push_back({kOptions[i].sName + 2, required_argument, nullptr, kFirst_Option_Value + static_cast<int>(i)});
  for (const TPrinting_Option& Printing : kPrinting_Options)
    vLong.push_back({Printing.sName + 2, no_argument, nullptr, Printing.iValue});
  vLong.push_back({nullptr, 0, nullptr, 0});
  return vLong;
}

// The long option of getopt_long's value, or nullptr for a short option's.
const option* Long_Option_Of(const std::vector<option>& ALong, int AValue) {
  for (const option& Option : ALong)
    if (Option.name && Option.val == AValue) return &Option;
  return nullptr;
}

// What is wrong with the option that getopt_long refused: AArg the argument
// it stood in, AOption its option when getopt_long found one (optopt).
std::string Refused_Option(const std::vector<option>& ALong, const std::string& AArg, int AOption) {
  if (AOption == 0) {
    // A long option that begins no option's name, or more than one's.
    const std::string sName = AArg.substr(0, AArg.find('='));
    std::vector<std::string> vFits;
    for (const option& Option : ALong)
      if (Option.name && sName.size() > 2 && std::string_view(Option.name).starts_with(sName.substr(2)))
        vFits.push_back(std::string("--") + Option.name);
    if (vFits.size() < 2) return "unknown option " + (sName == "--" || !AArg.starts_with("--") ? AArg : sName);
    std::string sFits = vFits.back();
    for (size_t i = vFits.size() - 1; i-- > 0;) sFits = vFits[i] + (i + 2 == vFits.size() ? " or " : ", ") + sFits;
    return "ambiguous option " + sName + ": " + sFits;
  }
  const option* pOption = Long_Option_Of(ALong, AOption);
  if (!pOption) return std::string("unknown option -") + static_cast<char>(AOption);
  const std::string sName = std::string("--") + pOption->name;
  if (pOption->has_arg == no_argument) return sName + " takes no value";
  return sName + " needs a value (" + kOptions[AOption - kFirst_Option_Value].sValue + ")";
}

std::string Take_Folder(const std::string& AArg, TInstallation_Options& AOptions) {
  if (AArg.empty()) return "an empty argument stands for no folder";
  if (!AOptions.sDir.empty()) return "two folders given, " + AOptions.sDir + " and " + AArg + ": give one";
  AOptions.sDir = AArg;
  return "";
}

// Reads the command line into AOptions and ACommand: "" when it is right,
// else what is wrong with it. As GNU programs read theirs, with glibc's
// getopt_long: an option's value is the next argument or follows "=" in the
// same one, a long option may be shortened to a beginning that no other
// option's name shares (a whole name wins over a longer one it begins), "--"
// ends the options; and each option is given once (a second one is more
// likely a mistake than a change of mind). -h, --help and --version end the
// reading.
std::string Read_Command(int argc, char** argv, TInstallation_Options& AOptions, TCommand& ACommand) {
  const std::vector<option> vLong = Long_Options();
  std::vector<int> vGiven;
  // Read afresh, silently: the refusals are the program's own.
  optind = 0;
  opterr = 0;
  // "-": the arguments in their order, each folder returned as 1, whatever
  // POSIXLY_CORRECT says; ":": a missing value told apart.
  for (int iValue; (iValue = getopt_long(argc, argv, "-:h", vLong.data(), nullptr)) != -1;) {
    if (iValue == 1) {
      if (std::string sWrong = Take_Folder(optarg, AOptions); !sWrong.empty()) return sWrong;
      continue;
    }
    if (iValue == '?' || iValue == ':') return Refused_Option(vLong, argv[optind - 1], optopt);
    if (const auto pPrinting = std::find_if(std::begin(kPrinting_Options), std::end(kPrinting_Options),
                                            [&](const TPrinting_Option& AOption) { return AOption.iValue == iValue; });
        pPrinting != std::end(kPrinting_Options)) {
      ACommand.*pPrinting->pAsked = true;
      return "";
    }
    const TOption& Option = kOptions[iValue - kFirst_Option_Value];
    if (std::find(vGiven.begin(), vGiven.end(), iValue) != vGiven.end())
      return std::string(Option.sName) + " given twice: give it once";
    vGiven.push_back(iValue);
    if (std::string sWrong = Option.Take(optarg, AOptions, ACommand); !sWrong.empty()) return sWrong;
  }
  // After "--", every argument is a folder.
  for (int i = optind; i < argc; ++i)
    if (std::string sWrong = Take_Folder(argv[i], AOptions); !sWrong.empty()) return sWrong;
  if (AOptions.sDir.empty()) return "no folder given";
  return "";
}

// Reads the password file the command line names into ACommand, under the
// same policy as a password given on it; "" when taken.
std::string Take_Admin_Password_File(TCommand& ACommand) {
  std::string sPassword;
  if (std::string sWrong = Read_Password_File(ACommand.sAdmin_Password_File, sPassword); !sWrong.empty())
    return sWrong;
  if (std::string sWrong = Admin_Password_Wrong(sPassword); !sWrong.empty()) return sWrong;
  ACommand.sAdmin_Password = std::move(sPassword);
  return "";
}

int Refuse(const std::string& AMessage) {
  std::cerr << "lumden-install: " << AMessage << "\n"
            << Usage_Text(Usage()) << "(lumden-install --help lists the options)\n";
  return 2;
}
}  // namespace

int Run_Installer_Program(int argc, char** argv, TInstallation_Options AOptions) {
  const TInstallation_Options Found = AOptions;
  TCommand Command;
  std::string sWrong = Read_Command(argc, argv, AOptions, Command);
  if (Command.bHelp) {
    std::cout << Installer_Help_Text(Installer_Help(Found));
    return 0;
  }
  if (Command.bVersion) {
    std::cout << Installer_Version_Text();
    return 0;
  }
  // Read once the command line is right, so that a run refused anyway waits
  // on no standard input; and before the signals are caught, so that Ctrl-C
  // ends a read that waits.
  if (sWrong.empty() && !Command.sAdmin_Password_File.empty()) sWrong = Take_Admin_Password_File(Command);
  if (!sWrong.empty()) return Refuse(sWrong);

  Catch_Stop_Signals();
  AOptions.Between_Steps = [Pause = std::move(AOptions.Between_Steps)](const char* AStep) {
    if (Pause) Pause(AStep);
    // Once the installation is in place, a signal no longer stops the run.
    if (std::string_view(AStep) != kStep_In_Place) Stop_If_Signalled();
  };
  AOptions.Note = [](const std::string& ANote) { std::cerr << "lumden-install: " << ANote << "\n"; };
  int iExit = 1;
  std::string sFailure;
  try {
    std::string& sAdmin_Password = Command.sAdmin_Password;
    const bool bGenerated = sAdmin_Password.empty();
    const std::string sDir = Create_Installation(AOptions, sAdmin_Password);
    std::cout << "New installation in " << sDir << " ("
              << (AOptions.sMySQL_DSN.empty() ? "embedded database" : "data source " + AOptions.sMySQL_DSN) << ")\n";
    if (!AOptions.sPlugin_Dir.empty()) std::cout << "Plug-ins from " << AOptions.sPlugin_Dir << "\n";
    std::cout << "Administrator: login admin";
    // Shown this once: only its hash is stored.
    if (bGenerated) std::cout << ", password " << sAdmin_Password << " (keep it: it is not shown again)";
    std::cout << "\n";
    iExit = 0;
  } catch (const ECoded_Error& e) {
    sFailure = "error " + std::to_string(e.iError_Code) + ": " + e.Message();
  } catch (const std::exception& e) {
    sFailure = e.what();
  }
  if (!sFailure.empty()) std::cerr << "lumden-install: " << sFailure << "\n";
  if (iStop_Signal == 0) return iExit;
  // A signal that came once the installation was in place undid nothing: the
  // run is done, and says so.
  if (iExit == 0) {
    std::cerr << "lumden-install: " << Signal_Name(iStop_Signal)
              << " came once the installation was in place: it is complete and whole.\n";
    return 0;
  }
  // Else the signal ends the program once it has said what became of the
  // run. A step that failed with it (a program the run started, stopped by
  // the same Ctrl-C) did not say so.
  if (sFailure.find("stopped by ") == std::string::npos)
    std::cerr << "lumden-install: stopped by " << Signal_Name(iStop_Signal) << "\n";
  return End_By_Signal();
}

TInstaller_Help Installer_Help(const TInstallation_Options& AFound) {
  TInstaller_Help Help;
  Help.vUsage = Usage();
  Help.sDescription =
      "Lays out a new installation in DIR, a new folder or an empty one: the folders the library expects, the "
      "plug-ins, the message catalogues, the resources, a new key (none when LUMDEN_CONFIGURATION_KEY_FILE names "
      "one), the configuration enciphered with the key, and a database at revision " +
      std::to_string(LUMDEN_DB_Revision) + " with its administrator, login admin.";
  for (const TOption& Option : kOptions)
    Help.vOptions.push_back({Option.sName, Option.sValue, std::string(Option.sWhat) + ".", Option.Default(AFound)});
  Help.vOptions.push_back({"-h, --help", "", "prints this text.", ""});
  Help.vOptions.push_back({"--version", "", "prints the API version and the library's SONAME.", ""});
  Help.vNotes = {
      "An option's value is the argument after it, or follows an equals sign in the same one (--revision=" +
          std::to_string(LUMDEN_DB_Revision) +
          "); a long option may be shortened to a beginning that no other option shares (--rev=" +
          std::to_string(LUMDEN_DB_Revision) +
          "), and each option is given once at most. The argument -- ends the options: the one after it is DIR, "
          "even when it begins with a hyphen.",
      "The schema comes from " + AFound.sSchema_Dir + ", the resources from " + AFound.sResources_Dir + ".",
      "The configuration is enciphered with the installation's new key, the file "
      "DIR/Administration/Configuration/KORVAL.key (mode 0600); when the environment variable "
      "LUMDEN_CONFIGURATION_KEY_FILE names a key file, which must exist, with that file's key instead, and the "
      "installation holds no key of its own (hosts then start with the same variable).",
      "A run that fails, or that SIGINT, SIGTERM or SIGHUP stops, leaves nothing of the installation but the "
      "tables it could not drop in a data source's database, which it names with the statement that drops them "
      "(every one when its connection to the server is lost); a signal that "
      "comes once the installation is in place stops nothing, and the run ends as done. A run killed otherwise "
      "leaves the folder it laid out in beside DIR, which the next run on DIR names and removes, and on a data "
      "source its tables, which the next run names with the statement that drops them.",
      "While a run lays out DIR, or the database of a data source (holding a lock of the server named after it), "
      "another run on the same is refused before it writes anything.",
  };
  Help.sExit_Status =
      "0 done, 1 failed, 2 a wrong argument, refused before anything else is looked at (an unknown, ambiguous or "
      "repeated option, a missing or malformed value, an administrator's password that fails the policy or given "
      "twice, a password file that cannot be read or holds more than the password, no folder or two), 128 + the "
      "signal's number when a signal stopped it.";
  return Help;
}

std::string Installer_Help_Text(const TInstaller_Help& AHelp) {
  std::string sHelp = Usage_Text(AHelp.vUsage) + "\n" + AHelp.sDescription + "\n\n";
  for (const TInstaller_Help::TOption_Help& Option : AHelp.vOptions) {
    sHelp += "  " + Option.sNames + (Option.sValue.empty() ? "" : " " + Option.sValue) + "\n      " + Option.sWhat +
             "\n";
    if (!Option.sDefault.empty()) sHelp += "      Default: " + Option.sDefault + "\n";
  }
  sHelp += "\n";
  for (const std::string& sNote : AHelp.vNotes) sHelp += sNote + "\n";
  return sHelp + "Exit status: " + AHelp.sExit_Status + "\n";
}

std::string API_Version_Text() {
  return std::to_string(LUMDEN_Version_Major) + "." + std::to_string(LUMDEN_Version_Minor) + "." +
         std::to_string(LUMDEN_Version_Release);
}

std::string Installer_Version_Text() {
  const std::string sAPI = API_Version_Text();
  return "lumden-install (LUMDEN) " + sAPI + "\nAPI version " + sAPI + ", library SONAME " LUMDEN_LIBRARY_SONAME "\n";
}
