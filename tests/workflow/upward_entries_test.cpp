// The upward entries with every layer of the library loaded (analysis,
// exchange and workflow above the data layer): each entry whose filling
// layer is present is filled, the others are empty and act as their rows say,
// and one call (the unload, Clear_Subsystems) empties them all.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "analysis/upward_calls.h"
#include "data/upward_calls.h"
#include "lumden/coded_error.h"
#include "foundation/login/login_calls.h"
#include "foundation/startup/startup.h"
#include "foundation/subsystems.h"
#include "foundation/upward/foundation_upward_calls.h"
#include "foundation/upward/upward_entries.h"
#include "structure/upward_calls.h"
#include "support/layers.h"

namespace {
size_t Filled_Count() {
  size_t i = 0;
  for (const TUpward_Entry_Base* pEntry : Upward_Entries()) i += pEntry->Filled();
  return i;
}

class Upward_Entries_Every_Layer : public testing::Test {
 protected:
  void SetUp() override {
    // Every registry exists before the walk.
    Login_Calls();
    Foundation_Upward_Calls();
    Structure_Upward_Calls();
    Data_Upward_Calls();
    Analysis_Upward_Calls();
    Load_Layers_Up_To<tlWorkflow>();
  }
  void TearDown() override {
    LUMDEN_Unload();
    Clear_Subsystems();
  }
};

TEST_F(Upward_Entries_Every_Layer, Each_Entry_Whose_Filling_Layer_Is_Loaded_Is_Filled_And_No_Other) {
  for (const char* sLayer : {"foundation", "structure", "data", "analysis", "exchange", "workflow"})
    ASSERT_TRUE(Is_Subsystem_Registered(sLayer)) << sLayer;
  std::set<std::string> Filled_By;
  for (const TUpward_Entry_Base* pEntry : Upward_Entries()) {
    // A filled entry whose filler names a family still to come ("analysis
    // (models)") means the family is there: its filler is its layer's name now.
    EXPECT_EQ(pEntry->Filled(), Is_Subsystem_Registered(pEntry->Filling_Layer()))
        << pEntry->Name() << " (filled by " << pEntry->Filling_Layer() << ")";
    if (pEntry->Filled()) Filled_By.insert(pEntry->Filling_Layer());
  }
  // The layers above the data layer fill entries of their own.
  for (const char* sLayer : {"structure", "data", "analysis", "exchange", "workflow"})
    EXPECT_TRUE(Filled_By.count(sLayer)) << sLayer << " fills no entry";
  EXPECT_TRUE(Foundation_Upward_Calls().Check_WF_Services.Filled());
  EXPECT_TRUE(Login_Calls().Open_WF_Session.Filled());
  EXPECT_TRUE(Login_Calls().Close_WF_Session.Filled());
  EXPECT_TRUE(Data_Upward_Calls().Start_WF_Processes_Of_Object.Filled());
  EXPECT_TRUE(Data_Upward_Calls().Start_WF_Kill_Object_Instances.Filled());
  EXPECT_TRUE(Structure_Upward_Calls().Delete_Requirement_Lists.Filled());
  EXPECT_TRUE(Data_Upward_Calls().Get_Requirement_List_Name.Filled());
  EXPECT_TRUE(Structure_Upward_Calls().Delete_Attribute_Sets.Filled());
  EXPECT_TRUE(Structure_Upward_Calls().Execute_Task.Filled());
  EXPECT_TRUE(Analysis_Upward_Calls().Import_XML_Flow.Filled());
  EXPECT_TRUE(Analysis_Upward_Calls().Import_XML_File.Filled());
  EXPECT_TRUE(Data_Upward_Calls().Extract_Library_Report.Filled());
}

TEST_F(Upward_Entries_Every_Layer, Clearing_Empties_Every_Entry_And_A_Load_Fills_Them_Again) {
  const size_t iFirst_Load = Filled_Count();
  LUMDEN_Unload();
  EXPECT_EQ(Filled_Count(), 0u);
  LUMDEN_Load();
  EXPECT_EQ(Filled_Count(), iFirst_Load);
  Clear_Subsystems();
  EXPECT_EQ(Filled_Count(), 0u);
  Load_Layers_Up_To<tlWorkflow>();
  EXPECT_EQ(Filled_Count(), iFirst_Load);
}

// In the whole library an entry of a family still to come is not a forgotten
// fill: an object's creation (its models) and an object type's deletion (its
// owners in those families) go on as though none of their rows existed.
TEST_F(Upward_Entries_Every_Layer, An_Entry_Of_A_Family_Still_To_Come_Acts_As_Its_Row_Says) {
  if (!Data_Upward_Calls().Execute_Model_Applications.Filled()) {
    EXPECT_EQ(Data_Upward_Calls().Execute_Model_Applications(7, 1, 1, std::vector<int32_t>()), "");
  }
  // A model's XML output would be lost without the importation: refused.
  if (!Analysis_Upward_Calls().Import_XML_Flow.Filled()) {
    EXPECT_THROW(Analysis_Upward_Calls().Import_XML_Flow("<XML/>", 1, false), EDev);
    EXPECT_THROW(Analysis_Upward_Calls().Import_XML_File("x.xml", 1, false), EDev);
  }
  using T = TStructure_Upward_Calls;
  for (TUpward_Delete T::*pEntry : {&T::Delete_Exportations, &T::Delete_Extractions, &T::Delete_Bookmarks,
                                    &T::Delete_Model_Applications, &T::Delete_Choice_Guides}) {
    const TUpward_Delete& Entry = Structure_Upward_Calls().*pEntry;
    if (Entry.Filled()) continue;  // its family is there
    EXPECT_NO_THROW((Structure_Upward_Calls().*pEntry)(-1, 1)) << Entry.Name();
  }
}
}  // namespace
