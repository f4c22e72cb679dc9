// The upward entries of every layer, with every built layer loaded: each
// entry whose filling layer is present is filled, the others are empty, and
// one call (the unload, Clear_Subsystems) empties them all.
#include <set>
#include <string>

#include "data_fixture.h"
#include "foundation/login/login_calls.h"
#include "foundation/upward/foundation_upward_calls.h"
#include "foundation/upward/upward_entries.h"
#include "structure/upward_calls.h"

namespace {
class Upward_Entries_Test : public testing::Test {
 protected:
  void SetUp() override {
    // Every registry exists before the walk.
    Login_Calls();
    Foundation_Upward_Calls();
    Structure_Upward_Calls();
    Data_Upward_Calls();
    Load_Layers_Up_To<tlData>({.bXML_Tags = true});
  }
  void TearDown() override { Unload_Data_As_The_Library(); }
};

TEST_F(Upward_Entries_Test, Each_Entry_Whose_Filling_Layer_Is_Loaded_Is_Filled_And_No_Other) {
  std::set<std::string> Names;
  size_t iFilled = 0;
  for (const TUpward_Entry_Base* pEntry : Upward_Entries()) {
    EXPECT_TRUE(Names.insert(pEntry->Name()).second) << pEntry->Name() << " listed twice";
    EXPECT_EQ(pEntry->Filled(), Is_Subsystem_Registered(pEntry->Filling_Layer()))
        << pEntry->Name() << " (filled by " << pEntry->Filling_Layer() << ")";
    iFilled += pEntry->Filled();
  }
  // The four registries are all there, and the loaded layers fill some of them.
  EXPECT_TRUE(Names.count("Login_Calls().Check_User_Login"));
  EXPECT_TRUE(Names.count("Foundation_Upward_Calls().Check_WF_Services"));
  EXPECT_TRUE(Names.count("Structure_Upward_Calls().Delete_Data"));
  EXPECT_TRUE(Names.count("Data_Upward_Calls().Execute_Model_Applications"));
  EXPECT_GT(iFilled, 10u);
}

TEST_F(Upward_Entries_Test, Clearing_Empties_Every_Entry_And_A_Load_Fills_Them_Again) {
  auto Filled_Count = [] {
    size_t i = 0;
    for (const TUpward_Entry_Base* pEntry : Upward_Entries()) i += pEntry->Filled();
    return i;
  };
  const size_t iFirst_Load = Filled_Count();
  LUMDEN_Unload();
  EXPECT_EQ(Filled_Count(), 0u);
  LUMDEN_Load();
  EXPECT_EQ(Filled_Count(), iFirst_Load);
  Clear_Subsystems();
  EXPECT_EQ(Filled_Count(), 0u);
  Load_Layers_Up_To<tlData>({.bXML_Tags = true});
  EXPECT_EQ(Filled_Count(), iFirst_Load);
}

// A forgotten fill no longer drops work: an empty entry of a loaded layer raises.
TEST_F(Upward_Entries_Test, An_Empty_Entry_Of_A_Loaded_Layer_Raises_EDev_Naming_It) {
  Structure_Upward_Calls().Delete_Data.Clear();
  try {
    Structure_Upward_Calls().Delete_Data(-4, 1);
    FAIL() << "no error";
  } catch (const EDev& e) {
    EXPECT_NE(e.Message().find("Structure_Upward_Calls().Delete_Data"), std::string::npos) << e.Message();
  }
}
}  // namespace
