// The registry of subsystems: load, start-up and unload steps of registered
// subsystems run in layer order (unload in reverse), guarded where they must be.
#include "foundation/subsystems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/database/db_session.h"
#include "foundation/login/login.h"
#include "foundation/login/login_state.h"
#include "foundation/startup/paths.h"
#include "foundation/upward/foundation_upward_calls.h"
#include "installation_fixture.h"

namespace {
std::vector<std::string> vTrace;

// A subsystem that records each of its steps; AFailing_Step throws instead.
TSubsystem Fake_Subsystem(const std::string& AName, const std::string& AFailing_Step = "") {
  auto Step = [AName, AFailing_Step](const std::string& AStep) {
    return [AName, AFailing_Step, AStep] {
      if (AStep == AFailing_Step) throw Exception(AName + " " + AStep + " failed");
      vTrace.push_back(AName + " " + AStep);
    };
  };
  TSubsystem s;
  s.sName = AName;
  s.Load = Step("load");
  s.Startup_Steps[sstBase_Callbacks] = Step("callbacks");
  s.Startup_Steps[sstLanguage_Known] = [AName] { vTrace.push_back(AName + " language " + Get_Default_Language_Code()); };
  s.Startup_Steps[sstResources_Ready] = Step("resources");
  s.Unload = [AName, AFailing_Step] {
    // Unload runs while the session's connection is still there.
    vTrace.push_back(AName + (DB_Session().Main_Connection ? " unload, connected" : " unload"));
    if (AFailing_Step == "unload") throw Exception(AName + " unload failed");
  };
  return s;
}

class Subsystems : public Installation {
 protected:
  void SetUp() override {
    Clear_Subsystems();
    vTrace.clear();
    Installation::SetUp();
  }
  void TearDown() override {
    Installation::TearDown();
    Clear_Subsystems();
  }
};
}  // namespace

TEST_F(Subsystems, StepsRunInLayerOrderAndUnloadInReverse) {
  Register_Subsystem(Fake_Subsystem("structure"));
  Register_Subsystem(Fake_Subsystem("data"));
  LUMDEN_Load();
  Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win);
  LUMDEN_Unload();
  const std::vector<std::string> vExpected = {
      "structure load",       "data load",
      "structure callbacks",  "data callbacks",
      "structure language fr", "data language fr",  // before the configuration file is read
      "structure language fr", "data language fr",  // after
      "structure resources",  "data resources",
      "data unload, connected", "structure unload, connected",
  };
  EXPECT_EQ(vTrace, vExpected);
}

TEST_F(Subsystems, RegisteringANameAgainReplacesItInPlace) {
  Register_Subsystem(Fake_Subsystem("structure"));
  Register_Subsystem(Fake_Subsystem("data"));
  Register_Subsystem(Fake_Subsystem("structure", "load"));
  ASSERT_EQ(Registered_Subsystems().size(), 2u);
  EXPECT_EQ(Registered_Subsystems()[0].sName, "structure");
  LUMDEN_Load();
  EXPECT_EQ(vTrace, std::vector<std::string>{"data load"});
}

TEST_F(Subsystems, LoadAndUnloadFailuresDoNotStopTheOthers) {
  Register_Subsystem(Fake_Subsystem("structure", "unload"));
  Register_Subsystem(Fake_Subsystem("data", "load"));
  Register_Subsystem(Fake_Subsystem("analysis"));
  LUMDEN_Load();
  LUMDEN_Unload();
  const std::vector<std::string> vExpected = {"structure load", "analysis load", "analysis unload", "data unload",
                                              "structure unload"};
  EXPECT_EQ(vTrace, vExpected);
  EXPECT_EQ(Foundation_State().Settings, nullptr);  // the foundation's own release ran after the failure
}

TEST_F(Subsystems, AFailingStartupStepEndsStartupWithItsError) {
  Register_Subsystem(Fake_Subsystem("structure", "resources"));
  Register_Subsystem(Fake_Subsystem("data"));
  EXPECT_THROW(Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win), Exception);
  EXPECT_EQ(vTrace.back(), "data language fr");
}

// What the session's answers read is login's state, whatever layers are registered.
TEST_F(Subsystems, TheSessionsAnswersComeFromLogin) {
  Register_Subsystem(Fake_Subsystem("structure"));
  Register_Subsystem(Fake_Subsystem("data"));
  EXPECT_EQ(Get_Active_User_ID_For_Tables(), 0);
  EXPECT_EQ(Get_Active_Language_Code(), Get_Default_Language_Code());
  EXPECT_FALSE(Get_Trash_Mode());
  EXPECT_FALSE(Get_Logged_With_WSession());
  TLogin_User User;
  User.ID = 9;
  Login_State().Active_User = User;
  Login_State().ID_Active_Language = 2;
  Login_State().sActive_Language_Code = "de";
  Login_State().bTrash_Mode = true;
  EXPECT_EQ(Get_Active_User_ID_For_Tables(), 9);
  EXPECT_EQ(Get_Active_Language_Code(), "de");
  EXPECT_TRUE(Get_Trash_Mode());
  EXPECT_FALSE(Get_Logged_With_WSession());
  Reset_Login_State();
}

TEST_F(Subsystems, UnloadRecordsTheClosingOfAnActiveUsersSessionBeforeTheUpperLayersUnload) {
  // No action log is built: nothing happens.
  Foundation_Upward_Calls().Handle_Action(latAdd, -3, 1, lacNone, "");
  TSubsystem Data = Fake_Subsystem("data");
  // The action log's entry, filled at each load as the data layer fills it.
  Data.Load = [] {
    Foundation_Upward_Calls().Handle_Action = [](TLog_Action_Type AType, int32_t ATD, int32_t AID,
                                                 TLog_Action_Context AContext, const std::string& AComments) {
      vTrace.push_back("action " + std::to_string(AType) + " " + std::to_string(ATD) + " " + std::to_string(AID) +
                       " " + std::to_string(AContext) + " '" + AComments + "'");
    };
  };
  Register_Subsystem(std::move(Data));
  for (int32_t iUser : {0, 7}) {
    LUMDEN_Load();
    Initialize_LUMDEN(sDir, 7078, false, false, lacDev);
    if (iUser) {
      // The user made active as a login does (which records the opening).
      Login_Calls().Open_Active_User = [](int32_t AID) -> std::optional<TLogin_User> {
        TLogin_User User;
        User.ID = AID;
        User.ID_Object = AID * 10;
        return User;
      };
      Set_Active_User(iUser);
      EXPECT_EQ(Get_Active_User_ID_Object(), 70);
    }
    vTrace.clear();
    LUMDEN_Unload();
    std::vector<std::string> vExpected = {"data unload, connected"};
    // Only while a user is active, and before the layers free it.
    if (iUser) vExpected.insert(vExpected.begin(), "action 4 0 0 18 ''");
    EXPECT_EQ(vTrace, vExpected) << "user " << iUser;
  }
}
