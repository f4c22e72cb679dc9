// lumden-install given the administrator's password in a file or on its
// standard input, out of the command line that every user of the machine
// reads: stored on either database, each form the file may take, and the
// files it refuses before anything is written, never showing what they hold.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/startup/installer_runs.h"
#include "platform/text/ustring.h"
#include "support/case_names.h"
#include "tools/password_file.h"

namespace fs = std::filesystem;
using namespace installer_runs;

namespace {
void Write_Bytes(const std::string& APath, const std::string& ABytes) {
  std::ofstream(APath, std::ios::binary | std::ios::trunc) << ABytes;
}

class Installer_Password_File : public On_Each_Backend<Installer_Runs> {};
}  // namespace

LUMDEN_ON_BOTH_BACKENDS(Installer_Password_File);

// The file's password is the administrator's, on either database, and the
// program does not print it.
TEST_P(Installer_Password_File, Gives_The_Administrator_s_Password) {
  Write_Bytes(Dir("password"), "File-Pass-7\n");
  vPassword_Arguments = {"--admin-password-file", Dir("password")};
  const TProgram_Run Run = Install(Dir("KORVAL"));
  ASSERT_EQ(Run.iExit, 0) << Run.sErr;
  EXPECT_EQ(Run.sOut.find("password"), std::string::npos) << Run.sOut;
  EXPECT_TRUE(Admin_Password_Is(Dir("KORVAL"), "File-Pass-7"));
  EXPECT_FALSE(Admin_Password_Is(Dir("KORVAL"), "File-Pass-7\n"));
}

namespace {
// The bytes of a file, given as vArgs name it ("{file}", or "-" for standard
// input, which then holds them), and the password they give.
struct TPassword_Form {
  const char* sName;
  std::vector<std::string> vArgs;
  std::string sBytes;
  std::string sPassword;
};
void PrintTo(const TPassword_Form& ACase, std::ostream* AOut) { *AOut << ACase.sName; }

// A file as long as a password file may be, and its password.
const std::string kLongest_File = std::string(kPassword_File_Limit - 12, 'a') + "File-Pass-7\n";
const std::string kLongest_Password = kLongest_File.substr(0, kLongest_File.size() - 1);

const TPassword_Form kPassword_Forms[] = {
    {"A_Line_Without_Its_Line_End", {"--admin-password-file", "{file}"}, "File-Pass-7", "File-Pass-7"},
    {"A_Line_Ending_As_On_Windows", {"--admin-password-file", "{file}"}, "File-Pass-7\r\n", "File-Pass-7"},
    {"Blanks_Around_And_Inside", {"--admin-password-file", "{file}"}, " File Pass 7 \n", " File Pass 7 "},
    {"A_Carriage_Return_Inside", {"--admin-password-file", "{file}"}, "File\rPass-7\n", "File\rPass-7"},
    {"The_Longest_File", {"--admin-password-file", "{file}"}, kLongest_File, kLongest_Password},
    {"Standard_Input", {"--admin-password-file", "-"}, "File-Pass-7\n", "File-Pass-7"},
    {"Standard_Input_Without_A_Line_End", {"--admin-password-file=-"}, "File-Pass-7", "File-Pass-7"},
    {"After_An_Equals_Sign", {"--admin-password-file={file}"}, "File-Pass-7\n", "File-Pass-7"},
    {"Abbreviated", {"--admin-password-f", "{file}"}, "File-Pass-7\n", "File-Pass-7"},
};

class Installer_Password_Forms : public ::testing::TestWithParam<TPassword_Form> {
 protected:
  void SetUp() override { LUMDEN_Unload(); }
  void TearDown() override { LUMDEN_Unload(); }
  TTemp_Folder Temp{"lumden_installer_password"};
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, Installer_Password_Forms, ::testing::ValuesIn(kPassword_Forms),
                         Case_Name<TPassword_Form>);

// The line is taken whole, blanks and all, from where it was given: a file's
// case has another password on standard input, which is not read.
TEST_P(Installer_Password_Forms, Are_Taken) {
  const TPassword_Form& Case = GetParam();
  const std::string sFile = Temp.Path() + "/password", sInput = Temp.Path() + "/input";
  const bool bStandard_Input = Case.vArgs.back().ends_with("-");
  Write_Bytes(sFile, Case.sBytes);
  Write_Bytes(sInput, bStandard_Input ? Case.sBytes : "Input-Pass-8\n");
  std::vector<std::string> vArgv{LUMDEN_INSTALL_PROGRAM};
  for (const std::string& sArg : Case.vArgs) vArgv.push_back(String_Replace(sArg, "{file}", sFile));
  vArgv.push_back(Temp.Path() + "/KORVAL");
  TProgram_Options Options;
  Options.sStandard_Input = sInput;
  const TProgram_Run Run = Run_Program(vArgv, Options);
  ASSERT_EQ(Run.iExit, 0) << Run.sErr;
  EXPECT_TRUE(Admin_Password_Is(Temp.Path() + "/KORVAL", Case.sPassword));
  EXPECT_FALSE(Admin_Password_Is(Temp.Path() + "/KORVAL", "Input-Pass-8"));
}

namespace {
constexpr char kWeak[] = "The administrator's password must have at least 7 characters";

// A password file that is refused: vArgs before the folder, where "{file}"
// is a file holding sBytes (also on standard input), "{missing}" a file that
// does not exist, "{folder}" a folder; the file's mode is iMode. sSaid is
// what the refusal says, with the same names.
struct TPassword_File_Refusal {
  const char* sName;
  std::vector<std::string> vArgs;
  std::string sBytes;
  std::string sSaid;
  mode_t iMode = 0600;
  bool bFolder = true;
};
void PrintTo(const TPassword_File_Refusal& ACase, std::ostream* AOut) { *AOut << ACase.sName; }

const std::string kBeyond_The_Limit = std::string(kPassword_File_Limit - 13, 'a') + "Secret-Pass-1\n";

const TPassword_File_Refusal kPassword_File_Refusals[] = {
    {"A_Missing_File", {"--admin-password-file", "{missing}"}, "",
     "cannot read the administrator's password from {missing}: No such file or directory"},
    {"A_File_It_May_Not_Read", {"--admin-password-file", "{file}"}, "Secret-Pass-1\n",
     "cannot read the administrator's password from {file}: Permission denied", 0},
    {"A_Folder", {"--admin-password-file", "{folder}"}, "", "{folder} is a folder"},
    {"An_Empty_File", {"--admin-password-file", "{file}"}, "", "{file} holds no administrator's password"},
    {"A_Line_End_Alone", {"--admin-password-file", "{file}"}, "\n", "{file} holds no administrator's password"},
    {"Two_Lines", {"--admin-password-file", "{file}"}, "Secret-Pass-1\nSecret-Pass-2\n",
     "{file} holds more than one line"},
    {"An_Empty_Line_After_The_Password", {"--admin-password-file", "{file}"}, "Secret-Pass-1\n\n",
     "{file} holds more than one line"},
    {"A_NUL_Byte", {"--admin-password-file", "{file}"}, std::string("Secret\0-Pass-1\n", 15),
     "{file} holds a NUL byte"},
    {"A_File_One_Byte_Too_Long", {"--admin-password-file", "{file}"}, kBeyond_The_Limit,
     "{file} holds more than 4096 bytes"},
    {"A_Weak_Password", {"--admin-password-file", "{file}"}, "Secret\n", kWeak},
    {"A_Weak_Password_On_Standard_Input", {"--admin-password-file", "-"}, "Secret\n", kWeak},
    {"An_Empty_Standard_Input", {"--admin-password-file", "-"}, "", "standard input holds no administrator's password"},
    {"Two_Lines_On_Standard_Input", {"--admin-password-file", "-"}, "Secret-Pass-1\nSecret-Pass-2\n",
     "standard input holds more than one line"},
    {"A_Megabyte_On_Standard_Input", {"--admin-password-file", "-"}, std::string(1 << 20, 'S'),
     "standard input holds more than 4096 bytes"},
    // Refused as the command line is, before the file is read.
    {"A_Password_Given_Before", {"--admin-password", "Secret-Pass-1", "--admin-password-file", "{file}"},
     "Secret-Pass-2\n", "two passwords given, by --admin-password and --admin-password-file: give one"},
    {"A_Password_Given_After", {"--admin-password-file={file}", "--admin-password=Secret-Pass-1"}, "Secret-Pass-2\n",
     "two passwords given, by --admin-password and --admin-password-file: give one"},
    {"A_Password_File_Given_Twice", {"--admin-password-file", "{file}", "--admin-password-file={file}"},
     "Secret-Pass-1\n", "--admin-password-file given twice: give it once"},
    {"An_Empty_File_Name", {"--admin-password-file="}, "Secret-Pass-1\n",
     "--admin-password-file takes the name of a file, or - for standard input"},
    {"No_File_Name", {"--admin-password-file"}, "Secret-Pass-1\n", "--admin-password-file needs a value (FILE)", 0600,
     false},
    {"A_Missing_File_With_Two_Folders", {"--admin-password-file", "{missing}", "other"}, "",
     "two folders given, other and "},
};

class Installer_Password_File_Refusals : public ::testing::TestWithParam<TPassword_File_Refusal> {
 protected:
  TTemp_Folder Files{"lumden_installer_password"};
  TTemp_Folder Target{"lumden_installer_target"};
};

std::string With_Names(std::string AText, const std::string& AFiles) {
  for (const char* sName : {"file", "missing", "folder"})
    AText = String_Replace(AText, std::string("{") + sName + "}", AFiles + "/" + sName);
  return AText;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, Installer_Password_File_Refusals, ::testing::ValuesIn(kPassword_File_Refusals),
                         Case_Name<TPassword_File_Refusal>);

// Refused with a wrong argument's status, naming the file and never what it
// holds, before anything is written: the folder is not even made.
TEST_P(Installer_Password_File_Refusals, Are_Refused_Before_Anything_Is_Written) {
  const TPassword_File_Refusal& Case = GetParam();
  const std::string sFile = Files.Path() + "/file";
  Write_Bytes(sFile, Case.sBytes);
  fs::permissions(sFile, static_cast<fs::perms>(Case.iMode));
  fs::create_directory(Files.Path() + "/folder");
  std::vector<std::string> vArgv{LUMDEN_INSTALL_PROGRAM};
  for (const std::string& sArg : Case.vArgs) vArgv.push_back(With_Names(sArg, Files.Path()));
  if (Case.bFolder) vArgv.push_back(Target.Path() + "/KORVAL");
  TProgram_Options Options;
  Options.bBound_By_Permissions = true;
  Options.sStandard_Input = Files.Path() + "/input";
  Write_Bytes(Options.sStandard_Input, Case.sBytes);
  const TProgram_Run Run = Run_Program(vArgv, Options);
  EXPECT_EQ(Run.iExit, 2) << Run.sErr;
  EXPECT_NE(Run.sErr.find("lumden-install: " + With_Names(Case.sSaid, Files.Path())), std::string::npos) << Run.sErr;
  EXPECT_EQ(Run.sErr.find("Secret"), std::string::npos) << "the password is shown:\n" << Run.sErr;
  EXPECT_EQ(Run.sOut, "");
  EXPECT_TRUE(Names_In(Target.Path()).empty());
}

// A run that waits for its password on a pipe ends by SIGTERM at once, as by
// Ctrl-C: nothing is laid out yet, nothing is to clean up.
TEST(Installer_Password_Wait, Ends_By_A_Stop_Signal) {
  TTemp_Folder Temp{"lumden_installer_wait"};
  const std::string sPipe = Temp.Path() + "/pipe";
  ASSERT_EQ(mkfifo(sPipe.c_str(), 0600), 0);
  TProgram_Child Child = Start_Program({LUMDEN_INSTALL_PROGRAM, "--admin-password-file", sPipe, Temp.Path() + "/K"});
  // The pipe opens for writing once the program has opened it to read the password.
  int iWriter = -1, iStatus = 0;
  const timespec Pause{0, 10 * 1000 * 1000};
  while ((iWriter = open(sPipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && errno == ENXIO) {
    if (!Program_Runs(Child.iPid, iStatus)) {
      Child.iPid = -1;  // reaped
      FAIL() << "the program ended before it opened the pipe";
    }
    nanosleep(&Pause, nullptr);
  }
  ASSERT_GE(iWriter, 0) << std::error_code(errno, std::generic_category()).message();
  kill(Child.iPid, SIGTERM);
  // Past the signal, the end of the pipe would refuse an empty password.
  close(iWriter);
  const TProgram_Run Run = Wait_Program(Child);
  EXPECT_EQ(Run.iExit, 128 + SIGTERM) << Run.sErr;
  EXPECT_EQ(Names_In(Temp.Path()), std::set<std::string>{"pipe"});
}

// The help says which way to give the password keeps it to its user.
TEST(Installer_Password_Help, Recommends_The_File) {
  const TProgram_Run Run = Run_Program({LUMDEN_INSTALL_PROGRAM, "--help"});
  ASSERT_EQ(Run.iExit, 0) << Run.sErr;
  const size_t iAt = Run.sOut.find("\n  --admin-password PASSWORD\n");
  ASSERT_NE(iAt, std::string::npos) << Run.sOut;
  const std::string sParagraph = Run.sOut.substr(iAt, Run.sOut.find("\n  -", iAt + 1) - iAt);
  EXPECT_NE(sParagraph.find("--admin-password-file keeps it out of sight"), std::string::npos) << sParagraph;
}
