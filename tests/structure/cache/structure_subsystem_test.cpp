// The structure layer in the registry of subsystems: after the foundation, its
// load registers its classes, its start-up step reads the language list, and
// its unload frees its state.
#include "structure/structure_subsystem.h"

#include "foundation/xml/xml_factory.h"
#include "structure/languages/languages.h"
#include "structure_fixture.h"

namespace {
class Structure_Subsystem : public Structure_On_Database {};

TEST_P(Structure_Subsystem, Loads_After_The_Foundation_Reads_Languages_At_Start_Up_And_Frees_Them_At_Unload) {
  ASSERT_EQ(Registered_Subsystems().size(), 2u);
  EXPECT_EQ(Registered_Subsystems()[0].sName, "foundation");
  EXPECT_EQ(Registered_Subsystems()[1].sName, "structure");
  for (const char* sClass : {"TS_Unit", "TS_Conversion", "TS_File_Type", "TS_Table_Type", "TS_Series_Type"})
    EXPECT_TRUE(Is_XML_Class_Registered(sClass)) << sClass;

  TT_Language Language;
  Language.sName = "English";
  Language.Set_Code("en");
  Language.Write();
  EXPECT_EQ(Structure_State().OL_Language->Count(), 0);
  Run_Startup_Step(sstResources_Ready);
  ASSERT_EQ(Structure_State().OL_Language->Count(), 1);
  EXPECT_EQ(Structure_State().OL_Language->As<TT_Language>(0)->Get_Code(), "en");

  Run_Subsystem_Unloads();
  EXPECT_EQ(Structure_State().OL_Language->Count(), 0);
}

LUMDEN_ON_BOTH_BACKENDS(Structure_Subsystem);
}  // namespace
