/*
 * Tests the process helpers. Split_Command_Line must follow the quoting and backslash rules.
 * Run_Process_Output captures standard output and the exit code, with a chosen working folder and
 * extra environment. Start_Process returns -1 with an error text when a program cannot start.
 * Wait_Process must honour its time limit and report death by signal as 128 plus the signal. Real
 * commands (sh, sleep, true) are found on the search path.
 */
#include "platform/files/process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TArgs = std::vector<std::string>;

TEST(Command_Line, Splits_With_The_Windows_Rules) {
  struct TCase {
    const char* sLine;
    TArgs vExpected;
  } const Cases[] = {
      {R"("/opt/my tools/run" a b)", {"/opt/my tools/run", "a", "b"}},
      {R"(run "C:\Program Files\x" y)", {"run", R"(C:\Program Files\x)", "y"}},
      {R"(run "a \"q\" b")", {"run", R"(a "q" b)"}},
      {R"(run a\\\\"b c")", {"run", R"(a\\b c)"}},     // 2n backslashes: n, and the quote groups
      {R"(run a\\\"b)", {"run", R"(a\"b)"}},           // 2n+1: n and a literal quote
      {R"(run a\b\c\)", {"run", R"(a\b\c\)"}},          // backslashes alone are plain
      {R"(run "" x)", {"run", "", "x"}},               // an empty argument
      {R"(run "a""b" c)", {"run", R"(a"b)", "c"}},     // "" inside a group
      {"run\t a  \t b  ", {"run", "a", "b"}},
      {R"(run "open end)", {"run", "open end"}},
      {R"("C:\dir\prog.exe" -x)", {R"(C:\dir\prog.exe)", "-x"}},  // no backslash rule for the program
      {R"(run x"y z"w)", {"run", "xy zw"}},
      {"", {}},
      {"   ", {}},
  };
  // Backslashes count only before a quote. For a\\\\"b c" the four backslashes give two, and the
  // quote opens a group that keeps the space, giving a\\b c. With an odd count, the last backslash
  // escapes the quote.
  for (const TCase& Case : Cases) EXPECT_EQ(Split_Command_Line(Case.sLine), Case.vExpected) << Case.sLine;
}

TEST(Process, Exit_Code_Working_Folder_And_Captured_Output) {
  TProcess_Options Options;
  Options.sWorking_Folder = "/";
  // Entries have NAME=VALUE form; the echo proves the value reached the child.
  Options.vEnvironment = {"LUMDEN_TEST_VALUE=42"};
  std::string sOutput;
  // The shell prints the folder, then the value, and exits 3; the output arrives in order and the
  // exit code comes back as an optional.
  const auto iExit = Run_Process_Output({"sh", "-c", "pwd; echo $LUMDEN_TEST_VALUE; exit 3"}, Options, sOutput);
  ASSERT_TRUE(iExit.has_value());
  EXPECT_EQ(*iExit, 3);
  EXPECT_EQ(sOutput, "/\n42\n");
}

TEST(Process, A_Program_That_Cannot_Start_Is_Reported) {
  // mkstemp rewrites the XXXXXX in place, so the array must be writable and afterwards holds the
  // real file name.
  char sPlain_File[] = "/tmp/lumden_not_a_program_XXXXXX";  // a file without execute bits
  const int iFd = mkstemp(sPlain_File);
  ASSERT_GE(iFd, 0);
  close(iFd);
  std::string sError;
  struct TCase {
    TArgs vArgv;
    std::string sFolder;
  } const Cases[] = {
      {{"/nonexistent/program"}, ""},
      {{"lumden-no-such-program-anywhere"}, ""},
      {{sPlain_File}, ""},
      {{"true"}, "/nonexistent/folder"},
      {{}, ""},
  };
  // Each case fails at a different step: an absolute path that is missing, a name not on the
  // search path, a file without execute permission, a missing working folder, and an empty
  // argument list.
  for (const TCase& Case : Cases) {
    TProcess_Options Options;
    Options.sWorking_Folder = Case.sFolder;
    // Clearing the text means a message left by an earlier case cannot satisfy this case's check.
    sError.clear();
    EXPECT_EQ(Start_Process(Case.vArgv, Options, &sError), -1) << (Case.vArgv.empty() ? "" : Case.vArgv[0]);
    EXPECT_FALSE(sError.empty());
  }
  unlink(sPlain_File);
}

TEST(Process, Wait_Limit_Passes_Then_The_Process_Can_Be_Waited_Again) {
  TProcess_Options Options;
  Options.bHidden = true;
  const pid_t iPid = Start_Process({"sleep", "0.3"}, Options);
  ASSERT_GT(iPid, 0);
  // The 10 ms limit runs out before the 0.3 s sleep ends, which gives an empty optional; the
  // process must stay unreaped so the second wait can still get its code.
  EXPECT_FALSE(Wait_Process(iPid, std::chrono::milliseconds(10)).has_value());
  const auto iExit = Wait_Process(iPid, std::chrono::seconds(20));
  ASSERT_TRUE(iExit.has_value());
  EXPECT_EQ(*iExit, 0);
}

TEST(Process, Signal_Gives_128_Plus_The_Signal) {
  TProcess_Options Options;
  const pid_t iPid = Start_Process({"sh", "-c", "kill -9 $$"}, Options);
  ASSERT_GT(iPid, 0);
  // The shell kills itself with signal 9; Wait_Process with no limit waits for the exit and gives
  // 128 + 9 = 137.
  EXPECT_EQ(Wait_Process(iPid), 128 + 9);
}

}  // namespace
