// The office step of the statistics: a missing template is refused before
// any application starts; the analysis layer draws through the suite unless
// something else takes its place.
#include <gtest/gtest.h>

#include "analysis/analysis_state.h"
#include "analysis/statistics/statistics_graphs.h"
#include "foundation/office/office_automation.h"
#include "support/temp_folder.h"

namespace {
TEST(Statistics_Graphs, A_Missing_Template_Raises_The_Unopenable_Workbook_Error) {
  TTemp_Folder Folder;
  try {
    Draw_Graphs_With_Office(Folder.Dir() + "Graphs/DM_SPLOM.xlt", Folder.Dir() + "data.tsv", Folder.Dir());
    ADD_FAILURE() << "drawn without a template";
  } catch (const EXLS_Not_Openable& e) {
    EXPECT_EQ(e.iError_Code, 49);
    EXPECT_NE(e.Message().find("DM_SPLOM.xlt"), std::string::npos) << e.Message();
  }
}

TEST(Statistics_Graphs, The_State_Draws_Through_The_Suite_After_A_Reset) {
  Analysis_State().Draw_Graphs = nullptr;
  Reset_Analysis_State();
  ASSERT_TRUE(Analysis_State().Draw_Graphs);
  EXPECT_EQ(*Analysis_State().Draw_Graphs.target<decltype(&Draw_Graphs_With_Office)>(), &Draw_Graphs_With_Office);
}
}  // namespace
