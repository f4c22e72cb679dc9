// The applications an event keeps: by event, object type, enabled flag,
// platform of the session, read/write mode and triggering attributes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/startup/session_state.h"
#include "model_run_fixture.h"

namespace {
using namespace model_run;

class Model_Filter : public Model_Run_On_Database {
 protected:
  // The identifiers kept, in cache order.
  static std::vector<int32_t> Kept(TEvent AEvent, int32_t AID_OT, const std::vector<int32_t>& AAttributes,
                                   TRW_Mode AMode = rwmUndefined) {
    // The list is freed by the unique_ptr when Kept returns; its items are read as model
    // applications and only their identifiers are copied out.
    std::unique_ptr<TObjectList> List(Create_OL_Model_Application_Filtered(AEvent, AID_OT, AAttributes, AMode));
    std::vector<int32_t> IDs;
    for (TObject* p : *List) IDs.push_back(static_cast<TMA_Model_Application*>(p)->ID);
    return IDs;
  }
};

// pAB triggers on flow and note, and pNone on nothing set by Add_Application, since it has no
// applied inputs. Writing note keeps pAB only, writing running keeps neither, and giving no
// attributes keeps both.
TEST_P(Model_Filter, Triggers_Platform_Mode_And_Enabled_Flag_Decide) {
  TMA_Model* pModel = Library_Model("Echo", {{"a"}}, {});
  TMA_Model_Application* pAB = Add_Application(*pModel, eOn_Write, iOT_Pump, {}, {});
  pAB->Set_Arr_ID_Attribute_Triggering({iFlow, iNote});
  TMA_Model_Application* pNone = Add_Application(*pModel, eOn_Write, iOT_Pump, {}, {});  // triggers {0}
  struct TCase {
    const char* sName;
    std::vector<int32_t> Attributes;
    std::vector<int32_t> Kept;
  };
  for (const TCase& C : std::initializer_list<TCase>{{"B written", {iNote}, {pAB->ID}},
                                                    {"C only", {iRunning}, {}},
                                                    {"nothing given", {}, {pAB->ID, pNone->ID}}})
    EXPECT_EQ(Kept(eOn_Write, iOT_Pump, C.Attributes), C.Kept) << C.sName;
  // Other events do not look at the attributes; another type keeps nothing; no type keeps every type.
  TMA_Model_Application* pMenu = Add_Application(*pModel, eMA_Menu, iOT_Pump, {}, {});
  // pMenu has no triggers that include iRunning, yet it is kept for eMA_Menu.
  EXPECT_EQ(Kept(eMA_Menu, iOT_Pump, {iRunning}), std::vector<int32_t>{pMenu->ID});
  EXPECT_EQ(Kept(eMA_Menu, iOT_Part, {}), std::vector<int32_t>{});
  EXPECT_EQ(Kept(eMA_Menu, 0, {}), std::vector<int32_t>{pMenu->ID});

  // The flag is set back so that the platform and mode cases below start from an enabled
  // application.
  pMenu->bEnabled = false;
  EXPECT_TRUE(Kept(eMA_Menu, iOT_Pump, {}).empty()) << "disabled";
  pMenu->bEnabled = true;

  struct TPlatform {
    TModel_Compatibility_Mode iMode;
    TLog_Action_Context iContext;
    bool bKept;
  };
  // An mcmWEB application is kept only in the web context, an mcmWindows one only in the Windows
  // context, and an mcmBoth one in either.
  for (const TPlatform& P : std::initializer_list<TPlatform>{{mcmWEB, lacKORVAL_Win, false},
                                                            {mcmWEB, lacKORVAL_Web, true},
                                                            {mcmWindows, lacKORVAL_Web, false},
                                                            {mcmWindows, lacKORVAL_Win, true},
                                                            {mcmBoth, lacKORVAL_Win, true},
                                                            {mcmBoth, lacKORVAL_Web, true}}) {
    pMenu->iModel_Compatibility_Mode = P.iMode;
    // The session context lives in process-wide state, so after the loop it is put back to the
    // Windows context, and the application back to mcmBoth, before the read/write cases.
    Foundation_State().iContext = P.iContext;
    EXPECT_EQ(Kept(eMA_Menu, iOT_Pump, {}).size(), P.bKept ? 1u : 0u) << P.iMode << " in " << P.iContext;
  }
  Foundation_State().iContext = lacKORVAL_Win;
  pMenu->iModel_Compatibility_Mode = mcmBoth;

  struct TMode {
    TRW_Mode iApplication, iAsked;
    bool bKept;
  };
  // An application that only writes is dropped when a read is asked, but rwmUndefined, Kept's
  // default, keeps it whatever its own mode.
  for (const TMode& M : std::initializer_list<TMode>{{rwmRead, rwmRead, true},
                                                    {rwmBoth, rwmRead, true},
                                                    {rwmWrite, rwmRead, false},
                                                    {rwmWrite, rwmUndefined, true}}) {
    pMenu->iRW_Mode = M.iApplication;
    EXPECT_EQ(Kept(eMA_Menu, iOT_Pump, {}, M.iAsked).size(), M.bKept ? 1u : 0u)
        << M.iApplication << " asked " << M.iAsked;
  }
}

TEST_P(Model_Filter, Lookups_By_Identifier) {
  TMA_Model* pModel = Library_Model("Echo", {}, {});
  TMA_Model_Application* pApplication = Add_Application(*pModel, eMA_Menu, iOT_Pump, {}, {});
  // With nullptr, Get_Model searches the cache; with a list given, only that list is searched, so
  // an empty list finds nothing even for a cached identifier.
  EXPECT_EQ(Get_Model(pModel->ID, nullptr), pModel);
  // Identifiers come from iNext_ID starting at 5000 and this test makes only a few, so adding 1000
  // names no model.
  EXPECT_EQ(Get_Model(pModel->ID + 1000, nullptr), nullptr);
  TObjectList Own(true);
  EXPECT_EQ(Get_Model(pModel->ID, &Own), nullptr) << "the list given is searched";
  EXPECT_EQ(Get_Model_Application(pApplication->ID), pApplication);
  EXPECT_EQ(Get_Model_Application(-7), nullptr);
}

LUMDEN_ON_BOTH_BACKENDS(Model_Filter);
}  // namespace
