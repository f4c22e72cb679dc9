// The foundation's process-wide state: an unload then a load give the state
// a first load gives, whatever the session left in it.
#include <gtest/gtest.h>

#include <string>

#include "foundation/database/db_session.h"
#include "foundation/login/login_state.h"
#include "foundation/startup/session_state.h"
#include "foundation/startup/startup.h"
#include "foundation/subsystems.h"
#include "support/layers.h"
#include "support/stateful_statics.h"

namespace {
std::string Fingerprint() {
  const TFoundation_State& F = Foundation_State();
  const TLogin_State& L = Login_State();
  const TDB_Session& D = DB_Session();
  return std::to_string(F.bExpert_Mode) + "|" + std::to_string(F.iNext_Temporary_ID) + "|" + F.sDir_KORVAL + "|" +
         std::to_string(F.iDB_Revision) + "|" + F.sURL_KORVAL + "|" + F.sWeb_Login + "|" +
         std::to_string(L.Active_User.has_value()) + "|" + std::to_string(L.iNb_Tries) + "|" +
         std::to_string(L.Tries_Per_Login.size()) + "|" + std::to_string(L.ID_Active_Language) + "|" +
         std::to_string(D.iTrans_Depth) + "|" + std::to_string(D.Temp_Tables.size()) + "|" +
         std::to_string(D.iTemp_Object_Table_Counter) + "|" + std::to_string(D.Commit_Effects.size());
}

TEST(Foundation_State_Reload, Unload_Then_Load_Gives_The_State_Of_A_First_Load) {
  Load_Layers_Up_To<tlFoundation>();
  const std::string sFirst = Fingerprint();
  Foundation_State().bExpert_Mode = !Foundation_State().bExpert_Mode;
  Foundation_State().iNext_Temporary_ID = -50;
  Foundation_State().sWeb_Login = "someone";
  Login_State().iNb_Tries = 2;
  Login_State().Tries_Per_Login["someone"] = 1;
  Login_State().ID_Active_Language = 3;
  DB_Session().iTemp_Object_Table_Counter = 9;
  ASSERT_NE(Fingerprint(), sFirst);
  LUMDEN_Unload();
  LUMDEN_Load();
  EXPECT_EQ(Fingerprint(), sFirst);
  LUMDEN_Unload();
  Clear_Subsystems();
}

TEST(Foundation_Layer_Statics, Only_A_Seam_Stays_Outside_The_State_Objects) {
  // The translator the user-interface language installs, which its reset
  // clears at the unload, and which tests replace (src/foundation/README.md).
  EXPECT_EQ(testing::PrintToString(Stateful_Statics(
                "foundation", {{"foundation/login/translation.cpp", "TTranslate_Function gTranslate = nullptr;"}})),
            "{}");
}
}  // namespace
