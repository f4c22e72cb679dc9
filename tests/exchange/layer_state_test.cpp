// The exchange layer keeps no process-wide state of its own (each run and each
// search keeps its working state in the call): what it leaves in the process
// is what its load registers, the structure cache's sections and the upward
// entries it fills. An unload then a load give what a first load gives,
// whatever the session did to them, and no static holds state in its sources.
#include <gtest/gtest.h>

#include <string>

#include "analysis/upward_calls.h"
#include "data/upward_calls.h"
#include "foundation/startup/startup.h"
#include "foundation/subsystems.h"
#include "foundation/upward/upward_entries.h"
#include "foundation/xml/xml_factory.h"
#include "structure/cache/structure_cache.h"
#include "structure/structure_state.h"
#include "structure/upward_calls.h"
#include "support/layers.h"
#include "support/stateful_statics.h"

namespace {
class Exchange_Layer_State : public testing::Test {
 protected:
  void SetUp() override {
    // Every registry the layer fills exists before the walk.
    Structure_Upward_Calls();
    Data_Upward_Calls();
    Analysis_Upward_Calls();
    Load_Layers_Up_To<tlExchange>();
  }
  void TearDown() override {
    LUMDEN_Unload();
    Clear_Subsystems();
  }

  static std::string Fingerprint() {
    std::string s;
    for (const auto& [iPoint, Section] : Structure_State().Sections) s += std::to_string(iPoint) + ":" + Section.sName + ",";
    s += "|";
    for (const TUpward_Entry_Base* pEntry : Upward_Entries())
      if (std::string(pEntry->Filling_Layer()) == "exchange")
        s += std::string(pEntry->Name()) + (pEntry->Filled() ? "+" : "-") + ",";
    return s + "|" + std::to_string(Is_XML_Class_Registered("TE_Exportation"));
  }
};

TEST_F(Exchange_Layer_State, Unload_Then_Load_Gives_The_Registrations_Of_A_First_Load) {
  const std::string sFirst = Fingerprint();
  EXPECT_NE(sFirst.find("exportations"), std::string::npos) << sFirst;
  EXPECT_NE(sFirst.find("Execute_Task+"), std::string::npos) << sFirst;
  Unregister_Structure_Section("extractions");
  Structure_Upward_Calls().Execute_Task.Clear();
  Analysis_Upward_Calls().Import_XML_Flow.Clear();
  ASSERT_NE(Fingerprint(), sFirst);
  LUMDEN_Unload();
  LUMDEN_Load();
  EXPECT_EQ(Fingerprint(), sFirst);
}

TEST(Exchange_Layer_Statics, No_Static_Holds_State_Outside_A_Call) {
  EXPECT_EQ(testing::PrintToString(Stateful_Statics("exchange")), "{}");
}
}  // namespace
