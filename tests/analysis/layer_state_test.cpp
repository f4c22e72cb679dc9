// The analysis layer's process-wide state: an unload then a load give it what
// a first load gives, whatever the session left in it; and the layer keeps no
// state outside its state object.
#include <string>

#include "analysis_fixture.h"
#include "analysis/equivalences/equivalences.h"
#include "support/stateful_statics.h"

namespace {
class Analysis_Layer_State : public testing::Test {
 protected:
  void SetUp() override { Load_Layers_Up_To<tlAnalysis>({.bXML_Tags = true}); }
  void TearDown() override { Unload_Data_As_The_Library(); }

  static std::string Fingerprint() {
    const TAnalysis_State& A = Analysis_State();
    return std::string(A.Draw_Graphs.target_type().name()) + "|" + std::to_string(A.OL_Equivalence_Set->Count()) +
           "|" + std::to_string(A.OL_Equivalence_Set->OwnsObjects()) + "|" +
           std::to_string(A.iNext_Recursion_Criterion_ID) + "|" + std::to_string(A.bModels_Right_Of_Load);
  }
};

TEST_F(Analysis_Layer_State, Unload_Then_Load_Gives_The_State_Of_A_First_Load) {
  const std::string sFirst = Fingerprint();
  TAnalysis_State& A = Analysis_State();
  A.Draw_Graphs = [](const std::string&, const std::string&, const std::string&) {};
  A.OL_Equivalence_Set->Add(new TEq_Equivalence_Set());
  A.iNext_Recursion_Criterion_ID = -7;
  A.bModels_Right_Of_Load = true;
  ASSERT_NE(Fingerprint(), sFirst);
  LUMDEN_Unload();
  LUMDEN_Load();
  EXPECT_EQ(Fingerprint(), sFirst);
}

TEST(Analysis_Layer_Statics, No_Static_Holds_State_Outside_The_State_Object) {
  EXPECT_EQ(testing::PrintToString(Stateful_Statics("analysis")), "{}");
}
}  // namespace
