// The data layer in the registry of subsystems: after the structure layer,
// loaded and unloaded with the library.
#include "data_fixture.h"

namespace {
class Data_Subsystem : public Data_On_Database {};

TEST_P(Data_Subsystem, Registers_After_The_Structure_Layer) {
  ASSERT_EQ(Registered_Subsystems().size(), 3u);
  EXPECT_EQ(Registered_Subsystems()[0].sName, "foundation");
  EXPECT_EQ(Registered_Subsystems()[1].sName, "structure");
  EXPECT_EQ(Registered_Subsystems()[2].sName, "data");
}

LUMDEN_ON_BOTH_BACKENDS(Data_Subsystem);
}  // namespace
