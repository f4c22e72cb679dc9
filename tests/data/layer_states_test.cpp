// The structure and data layers' process-wide state: an unload then a load
// give each layer's state what a first load gives, whatever the session left.
#include <memory>
#include <string>

#include "data_fixture.h"
#include "structure/structure_state.h"
#include "structure/cache/structure_cache.h"
#include "lumden/users.h"
#include "support/stateful_statics.h"

namespace {
// Each test starts from layers loaded up to the data layer and ends with the library's unload.
// Each fingerprint reduces one layer's state to a string. A test takes the fingerprint after the
// first load, disturbs the state, asserts the fingerprint moved, then unloads, loads and compares.
// The last test checks for process-wide state held anywhere else.
class Layer_States : public testing::Test {
 protected:
  void SetUp() override { Load_Layers_Up_To<tlData>({.bXML_Tags = true}); }
  void TearDown() override { Unload_Data_As_The_Library(); }

  // Counts and flags are joined with "|", then each section as point:name, so an extra or renamed
  // section changes the string.
  static std::string Structure_Fingerprint() {
    const TStructure_State& S = Structure_State();
    std::string s = std::to_string(S.OL_Language->Count()) + "|" + std::to_string(S.OL_Users_Group->Count()) + "|" +
                    std::to_string(S.bUsers_Groups_Loaded) + "|" + std::to_string(S.Active_User != nullptr) + "|" +
                    std::to_string(S.bLoading) + "|" + std::to_string(S.rOL_Unit != nullptr) + "|" +
                    std::to_string(S.rOL_Attribute != nullptr) + "|" + std::to_string(Get_Structure_Loaded()) + "|";
    for (const auto& [iPoint, Section] : S.Sections) s += std::to_string(iPoint) + ":" + Section.sName + ",";
    return s;
  }
  // Only sizes, the opening date and the object kind keys are compared, not the kinds' contents.
  static std::string Data_Fingerprint() {
    const TData_State& D = Data_State();
    std::string s = std::to_string(D.Value_Kinds.Kinds.size()) + "|" + std::to_string(D.fDate_Session_Opening) + "|" +
                    std::to_string(D.Value_Statements.size()) + "|";
    for (const auto& [iKind, Kind] : D.Object_Kinds) s += std::to_string(iKind) + ",";
    return s;
  }
};

TEST_F(Layer_States, Structure_Unload_Then_Load_Gives_The_State_Of_A_First_Load) {
  const std::string sFirst = Structure_Fingerprint();
  // The first load registers at least one section, so a ":" must appear.
  EXPECT_NE(sFirst.find(":"), std::string::npos) << "the data layer's log section is registered at load";
  Structure_State().OL_Language->Add(new TObject());
  Structure_State().bUsers_Groups_Loaded = true;
  Structure_State().Active_User.reset(Create_User(0));
  Structure_State().bLoading = true;
  TStructure_Section Stray;
  Stray.sName = "stray";
  Stray.iPoint = spChoice_Guides;
  Register_Structure_Section(std::move(Stray));
  // Without this check a disturbance that left the fingerprint unchanged would let the comparison
  // after reload pass trivially.
  ASSERT_NE(Structure_Fingerprint(), sFirst);
  LUMDEN_Unload();
  LUMDEN_Load();
  EXPECT_EQ(Structure_Fingerprint(), sFirst);
}

TEST_F(Layer_States, Data_Unload_Then_Load_Gives_The_State_Of_A_First_Load) {
  const std::string sFirst = Data_Fingerprint();
  Data_State().fDate_Session_Opening = 45000;
  Data_State().Value_Statements["SELECT 1"] = nullptr;
  // Every object kind is removed, leaving only the trailing "|" of that part.
  Data_State().Object_Kinds.erase(Data_State().Object_Kinds.begin(), Data_State().Object_Kinds.end());
  Data_State().Value_Kinds.Kinds.pop_back();
  ASSERT_NE(Data_Fingerprint(), sFirst);
  LUMDEN_Unload();
  LUMDEN_Load();
  EXPECT_EQ(Data_Fingerprint(), sFirst);
}

TEST(Layer_Statics, No_Static_Holds_State_Outside_The_Structure_And_Data_States) {
  // gtest prints an empty container as "{}", so any stateful static found fails with its listing.
  EXPECT_EQ(testing::PrintToString(Stateful_Statics("structure")), "{}");
  EXPECT_EQ(testing::PrintToString(Stateful_Statics("data")), "{}");
}
}  // namespace
