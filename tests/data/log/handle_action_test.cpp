// Recording actions: which active logs receive an action, what a row holds,
// the session's opening and closing, and the errors.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "action_log_fixture.h"
#include "foundation/helpers/number_helpers.h"
#include "lumden/login.h"
#include "platform/text/ustring.h"

namespace {
// Uses the same database base class as the log tests and is instantiated by the macro at the end
// of the file.
class Handle_Action_Test : public Action_Log_On_Database {};

// Rows an action adds to the logs "Data 1", "Data 2", "Structure", "Usage"
// and "Off" (inactive, every category).
using TRows = std::array<int, 5>;
// One kind of action and the rows it is expected to add to each of the five logs, in the order the
// logs are created below.
struct TRoute {
  const char* sName;
  TLog_Action_Type iType;
  int32_t iTD;
  TRows Rows;
};

// Objects (-3) and object types (-1) split modifications and deletions: an object's go to both
// data logs, a type's go to the structure log. Adds, openings, closings and text searches go to
// the usage log. The inactive log never receives a row, despite having all its flags set.
constexpr TRoute gRoutes[] = {
    {"add an object", latAdd, -3, {0, 0, 0, 1, 0}},
    {"add an object type", latAdd, -1, {0, 0, 0, 1, 0}},
    {"modify an object", latModif, -3, {1, 1, 0, 0, 0}},
    {"modify an object type", latModif, -1, {0, 0, 1, 0, 0}},
    {"delete an object", latDel, -3, {1, 1, 0, 0, 0}},
    {"delete an object type", latDel, -1, {0, 0, 1, 0, 0}},
    {"opening on an object", latOpening, -3, {0, 0, 0, 1, 0}},
    {"opening", latOpening, -1, {0, 0, 0, 1, 0}},
    {"closing on an object", latClosing, -3, {0, 0, 0, 1, 0}},
    {"closing", latClosing, -1, {0, 0, 0, 1, 0}},
    {"text search on an object", latTextSearch, -3, {0, 0, 0, 1, 0}},
    {"text search", latTextSearch, -1, {0, 0, 0, 1, 0}},
};

TEST_P(Handle_Action_Test, Each_Action_Goes_To_The_Active_Logs_Of_Its_Category_When_Its_Flag_Is_On) {
  for (bool bFlags_On : {true, false}) {
    // Both tables are cleared so each round creates its logs afresh.
    Execute("DELETE FROM MD_Action");
    Execute("DELETE FROM MD_Log");
    // The flags come from the logs loaded with the structure: loaded before
    // the logs exist, every flag stays off.
    if (!bFlags_On) Load_Structure();
    const std::vector<int32_t> vLogs = {Add_Log("Data 1", true, false, false), Add_Log("Data 2", true, false, false),
                                        Add_Log("Structure", false, true, false),
                                        Add_Log("Usage", false, false, true), Add_Log("Off", true, true, true, false)};
    if (bFlags_On) Load_Structure();
    for (const TRoute& Route : gRoutes) {
      SCOPED_TRACE(std::string(Route.sName) + (bFlags_On ? ", flags on" : ", flags off"));
      TRows Before, After;
      // Counts are taken before and after each call, so rows from earlier routes do not count.
      for (size_t i = 0; i < vLogs.size(); ++i) Before[i] = Get_Log_Nb_Actions(vLogs[i]);
      Handle_Action(Route.iType, Route.iTD, 7, lacNone, "");
      for (size_t i = 0; i < vLogs.size(); ++i) After[i] = Get_Log_Nb_Actions(vLogs[i]) - Before[i];
      // Without its flag only an opening is recorded.
      const TRows Expected = bFlags_On || Route.iType == latOpening ? Route.Rows : TRows{0, 0, 0, 0, 0};
      EXPECT_EQ(After, Expected);
    }
  }
}

TEST_P(Handle_Action_Test, A_Row_Holds_The_Action_The_Active_Users_Object_And_No_Object_For_An_Identifier_Below_1) {
  const int32_t iLog = Add_Log("Usage", false, false, true);
  Load_Structure();
  // iObject is recorded as given; 0 and -5 are below 1 and are stored without an object.
  Handle_Action(latBrowsing, -3, iObject, lacBV, "seen");
  Handle_Action(latBrowsing, -3, 0, lacBV, "");
  Handle_Action(latBrowsing, -3, -5, lacBV, "");
  // Two rows have a NULL object: the ones for 0 and -5.
  EXPECT_EQ(Count("MD_Action", "ID_Object IS NULL"), 2);
  // The row for iObject holds the log, type, context, object type, the active user's object 50,
  // the comment and a date.
  EXPECT_EQ(Count("MD_Action", "ID_Object = 60 AND ID_MD_Log = " + std::to_string(iLog) +
                                   " AND iType = 5 AND iContext = 2 AND TD_Object = -3 AND ID_S_Object_Owner = 50 AND "
                                   "sComments = 'seen' AND fDate IS NOT NULL"),
            1);
  auto Actions = Actions_Of(iLog);
  ASSERT_EQ(Actions->Count(), 3);
  // Read back, the row shows the owner's name, the object's name and its type's name.
  EXPECT_EQ(Action_At(*Actions, 0)->Get_Text(1), "Alice");
  EXPECT_EQ(Action_At(*Actions, 0)->Get_Text(4), "Pump");
  EXPECT_EQ(Action_At(*Actions, 0)->Get_Text(7), "Machine");
  // A NULL object reads back as 0.
  EXPECT_EQ(Action_At(*Actions, 1)->Get_ID_Object(), 0);
}

TEST_P(Handle_Action_Test, Without_An_Active_User_An_Action_That_Would_Be_Recorded_Raises_No_User_Connected) {
  // No log is loaded, so a modification is simply not recorded and raises nothing. An opening is
  // recorded regardless, so it needs the user.
  Load_Structure();  // no log: only an opening is recorded
  Set_User(0);
  EXPECT_EQ(Error_Code_Of([] { Handle_Action(latModif, -3, 7, lacNone, ""); }), 0);
  EXPECT_EQ(Error_Code_Of([] { Handle_Action(latOpening, 0, 0, lacKORVAL_Win, ""); }), 3336);
  // Neither call wrote a row.
  EXPECT_EQ(Count("MD_Action"), 0);
}

TEST_P(Handle_Action_Test, A_Closing_In_A_Session_Context_Stores_The_Days_Since_The_Opening) {
  const int32_t iLog = Add_Log("Usage", false, false, true);
  Load_Structure();
  // The opening and the closing use the same context within this one test, so the stored gap is
  // under a day.
  Handle_Action(latOpening, 0, 0, lacKORVAL_Win, "");
  // The comment given here is replaced by the number of days since the opening.
  Handle_Action(latClosing, 0, 0, lacKORVAL_Win, "ignored");
  Handle_Action(latClosing, 0, 0, lacNone, "kept");
  auto Actions = Actions_Of(iLog);
  ASSERT_EQ(Actions->Count(), 3);
  // A comment that is not a number becomes -1 and fails the lower bound.
  const double fDays = Str_To_Float_Def(Action_At(*Actions, 1)->Get_Comments(), -1);
  EXPECT_GE(fDays, 0);
  EXPECT_LT(fDays, 1);
  EXPECT_EQ(Action_At(*Actions, 2)->Get_Comments(), "");  // a closing's comment is a number of days
  // The row holds "kept"; only reading it as a closing comment, which must be a number of days,
  // gives an empty text.
  EXPECT_EQ(Count("MD_Action", "sComments = 'kept'"), 1);
}

TEST_P(Handle_Action_Test, A_Comment_Longer_Than_The_Text_Columns_Take_Is_Cut_By_Characters) {
  Add_Log("Data", true, false, false);
  Load_Structure();
  std::string sComments;
  // 5000 characters, which is 10000 bytes.
  for (int i = 0; i < 5000; ++i) sComments += "\xC3\xA9";  // é, two bytes each
  Handle_Action(latModif, -3, iObject, lacMoved, sComments);
  auto Query = Create_Query();
  Query->Set_SQL("SELECT sComments FROM MD_Action");
  Query->Open();
  ASSERT_FALSE(Query->Eof());
  const std::string sStored = Query->Fields(0).AsString();
  // A cut made by bytes could split a two-byte character; valid UTF-8 shows the cut falls between
  // characters.
  EXPECT_TRUE(Is_Valid_UTF8(sStored));
  // The embedded kind takes 4000 characters; MariaDB's column takes any length.
  EXPECT_EQ(Length_Chars(sStored), On_MariaDB() ? 5000u : 4000u);
}

TEST_P(Handle_Action_Test, A_Failed_Insert_Rolls_Back_And_Raises) {
  Add_Log("Usage", false, false, true);
  Load_Structure();
  // With the table gone, the insert fails inside the call.
  Execute("DROP TABLE MD_Action");
  EXPECT_ANY_THROW(Handle_Action(latBrowsing, -3, iObject, lacNone, ""));
  // The failure leaves no open transaction behind: the depth is back to 0.
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
}

TEST_P(Handle_Action_Test, Unloading_The_Library_Logs_The_Closing_Of_The_Session) {
  const int32_t iLog = Add_Log("Usage", false, false, true);
  // The user made active as a host's login makes it.
  Set_User(0);
  Set_Active_User(iUser);
  Load_Structure();
  // Unloading records the closing. The layers are loaded again and a session is opened only to
  // count the rows.
  LUMDEN_Unload();
  Load_Layers();
  Open_Session_On(*Database);
  // Exactly one such row, owned by the active user's object 50, in the usage log.
  EXPECT_EQ(Count("MD_Action", "iType = 4 AND iContext = 9 AND ID_S_Object_Owner = 50 AND ID_MD_Log = " +
                                   std::to_string(iLog)),
            1);
}

LUMDEN_ON_BOTH_BACKENDS(Handle_Action_Test);
}  // namespace
