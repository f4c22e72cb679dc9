/*
 * Drives a TLog subclass that records each written line, view refresh and save, against a clock
 * that the fixture freezes and moves by hand. Each test builds a fresh log from a display mode and
 * a translation flag, then opens and closes tasks. It checks the status lines written, the error
 * and warning counts that rise to parent tasks, and when the refresh and save hooks fire as the
 * clock or the action count advances.
 */
#include "foundation/helpers/task_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/date_time.h"

namespace {

// A host's log: keeps every written line and counts the hooks' calls.
class TRecording_Log : public TLog {
 public:
  using TLog::TLog;
  // Passes the line to the base first, then keeps a copy for the checks.
  void Write_Line(const std::string& ALine) override {
    TLog::Write_Line(ALine);
    vLines.push_back(ALine);
  }
  void Update_View() override { ++iViews; }
  // Records only the directory it was asked to save to, so a test can count the saves.
  void Save(const std::string& ADirectory, std::string& AFile_Path) override {
    vSaved_Dirs.push_back(ADirectory);
  }
  std::vector<std::string> vLines;
  std::vector<std::string> vSaved_Dirs;
  int iViews = 0;
};

// A clock that stands still until the test moves it.
TDateTime gNow = 46000.5;  // a fixed date at noon
// The log reads the time through this function, which SetUp installs with Set_Now_Function.
TDateTime Test_Clock() { return gNow; }

class Task_Log : public ::testing::Test {
 protected:
  // The clock is reset in every test because Advance_Seconds moves the shared value.
  void SetUp() override {
    gNow = 46000.5;
    Set_Now_Function(Test_Clock);
  }
  void TearDown() override { Set_Now_Function(nullptr); }
  // Time is kept in days, so seconds are divided by 86400: 2.5 s adds about 0.0000289 of a day.
  static void Advance_Seconds(double ASeconds) { gNow += ASeconds / 86400.0; }
};

TEST_F(Task_Log, Status_Lines_Of_Closed_Tasks) {
  struct TCase {
    const char* sName;
    void (*Run)(TLog&);
    const char* sLast_Line;
  };
  const TCase Cases[] = {
      {"warning with comment", [](TLog& L) { L.Add_Task("Import"); L.Set_Task_Warning("late"); },
       "Import... [1 WARNING(S) -> late]"},
      {"ok", [](TLog& L) { L.Add_Task("Import"); L.Set_Task_Ok(); }, "Import... [OK]"},
      {"ok with comment", [](TLog& L) { L.Add_Task("Import"); L.Set_Task_Ok("12 rows"); }, "Import... [OK -> 12 rows]"},
      {"error", [](TLog& L) { L.Add_Error("Bad row"); }, "Bad row... [1 ERROR(S)]"},
      {"warnings before errors",
       [](TLog& L) {
         L.Add_Task("Load");
         L.Add_Warning("Unit missing");
         L.Set_Task_Error(true);
       },
       "Load... [1 WARNING(S), 1 ERROR(S)]"},
      {"comment is a container closed without status", [](TLog& L) { L.Add_Comment("Start"); }, "Start"},
      {"container with comment",
       [](TLog& L) {
         L.Add_Task("Group", true);
         L.Set_Task_Ok("done");
       },
       "Group [done]"},
      {"formatted forms",
       [](TLog& L) {
         L.Add_TaskFmt("Import %s (%d)", {"a.xml", 3});
         L.Set_Task_WarningFmt("%d late", {2});
       },
       "Import a.xml (3)... [1 WARNING(S) -> 2 late]"},
  };
  // Each case runs on a fresh log with no time prefix and untranslated texts, and Owns_Active_Task
  // must be false once the case ends.
  for (const TCase& Case : Cases) {
    TRecording_Log Log(ldtNone, false);
    Case.Run(Log);
    ASSERT_FALSE(Log.vLines.empty()) << Case.sName;
    EXPECT_EQ(Log.vLines.back(), Case.sLast_Line) << Case.sName;
    EXPECT_FALSE(Log.Owns_Active_Task()) << Case.sName;
  }
}

// With the translated flag the counts use the French words, and closing as OK still shows the
// counts instead of OK once any were raised.
TEST_F(Task_Log, French_Status_Texts_When_Translated) {
  TRecording_Log Log(ldtNone, true);
  Log.Add_Task("Import");
  Log.Add_Warning("a");
  Log.Add_Error("b");
  Log.Set_Task_Ok();
  EXPECT_EQ(Log.vLines.back(), "Import... [1 ALERTE(S), 1 ERREUR(S)]");
}

// The inner container holds two errors and one warning: closing it returns its error count of 2
// and passes all three counts up to the outer task and then to the root.
TEST_F(Task_Log, Counts_Climb_To_The_Parent) {
  TRecording_Log Log(ldtNone, false);
  Log.Add_Task("Outer", true);
  Log.Add_Task("Group", true);
  Log.Add_Error("one");
  Log.Add_Error("two");
  Log.Add_Warning("three");
  const size_t iLines_Before = Log.vLines.size();
  EXPECT_EQ(Log.Set_Task_Ok(), 2);  // the container's own status does not count
  EXPECT_EQ(Log.vLines.size(), iLines_Before) << "a container closed without comment writes nothing";
  EXPECT_EQ(Log.rActive_Task->Get_Text(), "Outer");
  EXPECT_EQ(Log.rActive_Task->iNb_Errors, 2);
  EXPECT_EQ(Log.rActive_Task->iNb_Warnings, 1);
  EXPECT_EQ(Log.Set_Task_Error(true), 2);  // error status on a container adds nothing
  EXPECT_EQ(Log.Root_Task->iNb_Errors, 2);
  Log.Clear(false);
  EXPECT_EQ(Log.Root_Task->iNb_Errors, 0);
}

// Without keeping parents, one error closes C, B and A in turn. Only the innermost line carries
// the comment, each line shows 1 error, and the root counts it once.
TEST_F(Task_Log, Error_Without_Keeping_Parents_Closes_Every_Open_Task) {
  TRecording_Log Log(ldtNone, false);
  Log.Add_Task("A");
  Log.Add_Task("B");
  Log.Add_Task("C");
  EXPECT_EQ(Log.Set_Task_Error(false, "broken"), 1);
  EXPECT_FALSE(Log.Owns_Active_Task());
  const std::vector<std::string> vTail(Log.vLines.end() - 3, Log.vLines.end());
  EXPECT_EQ(vTail, (std::vector<std::string>{"C... [1 ERROR(S) -> broken]", "B... [1 ERROR(S)]", "A... [1 ERROR(S)]"}));
  EXPECT_EQ(Log.Root_Task->iNb_Errors, 1);
}

// An error at the root is ignored: it returns 0 and writes no line. Closing one task more than was
// opened raises code 81.
TEST_F(Task_Log, Closing_The_Root_Raises_81_But_An_Error_On_The_Root_Is_Ignored) {
  TRecording_Log Log(ldtNone, false);
  EXPECT_EQ(Log.Set_Task_Error(false, "x"), 0);
  EXPECT_TRUE(Log.vLines.empty());
  Log.Add_Task("Only");
  Log.Set_Task_Ok();
  try {
    Log.Set_Task_Ok();
    FAIL() << "closing the root must raise";
  } catch (const ERoot_Task_Not_Closable& E) {
    EXPECT_EQ(E.iError_Code, 81);
    EXPECT_EQ(E.Message(), "The root task is not closable. You are trying to close more tasks than you opened!");
  }
  // A direct close at the root also throws, checked here only as the ELog base.
  EXPECT_THROW(Log.Close_Task(2, ""), ELog);
}

// The opening line shows the start time. The closing line adds the elapsed 2.5 s, written as
// 2:500, before the counts.
TEST_F(Task_Log, Date_Lines_Show_The_Time_And_The_Duration) {
  TRecording_Log Log(ldtDate, false);
  Log.Add_Task("Import");
  EXPECT_EQ(Log.vLines.back(), "[12:00:00] Import...");
  Advance_Seconds(2.5);
  Log.Set_Task_Warning("late");
  EXPECT_EQ(Log.vLines.back(), "[12:00:00] Import... [2:500 - 1 WARNING(S) -> late]");
}

// Only the bracketed prefix and the shape of the closing line are checked in cycle-count mode.
TEST_F(Task_Log, Cycle_Lines_Carry_Counts) {
  TRecording_Log Log(ldtCCC, false);
  Log.Add_Task("Import");
  ASSERT_EQ(Log.vLines.back().front(), '[');
  EXPECT_NE(Log.vLines.back().find("] Import..."), std::string::npos);
  Log.Set_Task_Ok();
  EXPECT_NE(Log.vLines.back().find("... ["), std::string::npos);
  EXPECT_NE(Log.vLines.back().find(" - OK]"), std::string::npos);
}

// A period of 1/24 day is 3600 s: after 1800 s there is no refresh, and after 3601 s in total the
// next action refreshes.
TEST_F(Task_Log, View_Refreshes_By_Period) {
  TRecording_Log Log(ldtNone, false);
  Log.iUpdate_Type = lutPeriod;
  Log.fPeriod_Update = 1.0 / 24;  // one hour
  Log.Add_Task("a");              // the first check is due at once
  EXPECT_EQ(Log.iViews, 1);
  Advance_Seconds(1800);
  Log.Set_Task_Ok();
  Log.Add_Comment("b");
  EXPECT_EQ(Log.iViews, 1);
  Advance_Seconds(1801);
  Log.Add_Task("c");
  EXPECT_EQ(Log.iViews, 2);
}

// The count reaches 3 when the comment closes, which refreshes once and restarts the count, so the
// close that follows leaves it at 1.
TEST_F(Task_Log, View_Refreshes_By_Action_Count) {
  TRecording_Log Log(ldtNone, false);
  Log.iUpdate_Type = lutAction;
  Log.Set_Nb_Actions_Between_Update(3);
  Log.Add_Task("a");    // 1
  Log.Add_Comment("b");  // opened 2, closed 3
  EXPECT_EQ(Log.iViews, 1);
  Log.Set_Task_Ok();  // 1
  EXPECT_EQ(Log.iNb_Actions, 1);
  EXPECT_EQ(Log.iViews, 1);
}

// The check at the comment saves nothing. After 61 s the next action saves once to the configured
// folder, and the close right after does not save again.
TEST_F(Task_Log, Automatic_Saving_Once_The_Period_Is_Past) {
  TRecording_Log Log(ldtNone, false);
  Log.Configure_Automatic_Saving_And_Cleaning("/logs/", 60);
  Log.Add_Comment("a");
  EXPECT_TRUE(Log.vSaved_Dirs.empty());
  Advance_Seconds(61);
  Log.Add_Task("b");
  EXPECT_EQ(Log.vSaved_Dirs, std::vector<std::string>{"/logs/"});
  Log.Set_Task_Ok();
  EXPECT_EQ(Log.vSaved_Dirs.size(), 1u);
  EXPECT_TRUE(Log.Owns_Active_Task() == false);
}

}  // namespace
