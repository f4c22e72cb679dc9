// The platform's process-wide state: its reset (the library's unload) gives
// what a first load has, whatever the session set; the layer keeps no other
// state but what must outlive an unload or is a seam for tests; and the check
// that says so sees what it should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/account.h"
#include "platform/database/ado_connection_string.h"
#include "platform/platform_state.h"
#include "platform/text/format_settings.h"
#include "support/built_paths.h"
#include "support/stateful_statics.h"

namespace {
std::string Fingerprint() {
  const TFormatSettings& F = FormatSettings();
  const TODBC_Driver_Names& D = ODBC_Driver_Names();
  return std::string(1, F.DecimalSeparator) + F.ThousandSeparator + F.DateSeparator + F.TimeSeparator + "|" +
         F.ShortDateFormat + "|" + F.LongDateFormat + "|" + F.ShortTimeFormat + "|" + F.LongTimeFormat + "|" +
         F.CurrencyString + "|" + std::to_string(F.CurrencyDecimals) + "|" + D.sSQL_Server + "|" + D.sMySQL + "|" +
         D.sOracle + "|" + Account_Domain();
}

TEST(Platform_State_Reset, Gives_The_Settings_Of_A_First_Load) {
  Reset_Platform_State();
  const std::string sFirst = Fingerprint();
  FormatSettings().DecimalSeparator = ',';
  FormatSettings().ShortDateFormat = "yyyy-mm-dd";
  ODBC_Driver_Names().sSQL_Server = "ODBC Driver 18 for SQL Server";
  Set_Account_Domain("CORP");
  ASSERT_NE(Fingerprint(), sFirst);
  Reset_Platform_State();
  EXPECT_EQ(Fingerprint(), sFirst);
}

TEST(Platform_Layer_Statics, Only_What_Outlives_An_Unload_Or_Is_A_Seam_Stays_Outside_The_State_Object) {
  // Each with its reason in src/platform/README.md.
  const std::vector<TKept_Static> Kept = {
      {"platform/files/process.cpp", "static std::vector<pid_t> vPids;"},
      {"platform/text/date_time.cpp", "TNow_Function gNow = nullptr;"},
      {"platform/web/http_transport.cpp", "static std::once_flag Once;"},
      {"platform/xml/xml_resource_guard.cpp", "thread_local TXML_Resource_Guard* pActive_Guard = nullptr;"},
      {"platform/xml/xml_resource_guard.cpp", "xmlExternalEntityLoader Previous_Loader = nullptr;"},
      {"platform/xml/xml_resource_guard.cpp", "static std::once_flag Once;"}};
  EXPECT_EQ(testing::PrintToString(Stateful_Statics("platform", Kept)), "{}");
}

// A tree of each kind of variable that holds state, and of constants,
// accessors, types and look-alikes in literals and comments that do not.
TEST(Platform_Layer_Statics, The_Check_Finds_Each_Kind_Of_State_And_Nothing_Else) {
  const std::vector<std::string> Found =
      Stateful_Statics_In(Source_Path("tests/layer_check/stateful_statics/src"), "sample",
                          {{"sample/holds_state.cpp", "int iSeam = 0;"}, {"sample/holds_none.cpp", "int iGone"}});
  EXPECT_EQ(testing::PrintToString(Found),
            testing::PrintToString(std::vector<std::string>{
                "sample/holds_state.cpp:6: int iCalls = 0;", "sample/holds_state.cpp:7: thread_local int iDepth = 0;",
                "sample/holds_state.cpp:10: std::string sLast_Name;",
                "sample/holds_state.cpp:11: static std::vector<int> Seen;",
                "sample/holds_state.cpp:15:   static int iCount = 0;",
                "sample/holds_state.cpp:20:   static int iInstances;",
                "sample/holds_state.cpp:22: int TCounter::iInstances = 0;",
                "sample/holds_none.cpp: int iGone: kept, but not found"}));
}
}  // namespace
