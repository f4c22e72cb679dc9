// Models and applications in the structure cache after Load_Structure: read
// with the models right only, ordered, triggering attributes marked, and the
// applications of a deleted object type gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/models/models.h"
#include "analysis_fixture.h"
#include "lumden/progress.h"
#include "lumden/startup.h"
#include "lumden/structure_cache.h"
#include "platform/text/format.h"
#include "structure/cache/structure_cache.h"
#include "structure/metamodel/object_types.h"
#include "structure/upward_calls.h"

namespace {
// Fixed ids for the test's user, group, object type and two attributes. iFlow becomes a triggering
// attribute; iMass is the control that stays unmarked.
constexpr int32_t iUser = 5, iGroup = 10, iOT = 40, iFlow = 401, iMass = 402;

// What the load tells the host.
class TCounting_Out : public IOut {
 public:
  // Keeps the last maximum announced and the sum of all steps, to compare how much work a load
  // announces against how much it reports.
  void Start(int32_t AMax, const std::string&) override { iMax = AMax; }
  void Step(int32_t ASteps, const std::string&) override { iSteps += ASteps; }
  void Finish() override {}
  int32_t iMax = 0, iSteps = 0;
};

class Model_Section : public Analysis_On_Database {
 protected:
  void SetUp() override {
    Analysis_On_Database::SetUp();
    // When the base setup skipped the test or failed fatally, nothing is inserted.
    if (IsSkipped() || HasFatalFailure()) return;
    Set_Test_Active_User(iUser);
    // The user row may already be present on the database, so it is inserted only when missing.
    if (Count("RM_User", Fmt("ID_RM_User = %d", iUser)) == 0)
      Execute(Fmt("INSERT INTO RM_User (ID_RM_User) VALUES (%d)", iUser));
    Execute(Fmt("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (%d, %d)", iGroup, iUser));
    Execute(Fmt("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
                "bVisible, iTag) VALUES (%d, 'Pompe', 1, 0, 0, 0, 0, 1, 0)",
                iOT));
    // The group gets a right on the object type, and below a right on each attribute. The models
    // right is granted separately so that tests can run with or without it.
    Execute(Fmt("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type) VALUES (4, %d, %d)",
                iGroup, iOT));
    for (int32_t iAttribute : {iFlow, iMass}) {
      Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, "
                  "Type_Donnee, Heritee) VALUES (%d, 'A%d', 0, 0, %d, 51, 0)",
                  iAttribute, iAttribute, iOT));
      Execute(Fmt("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (3, %d, %d)",
                  iGroup, iAttribute));
    }
  }
  static void Grant_Models_Right() {
    // Inserts the group's function right. Without this row, the load shows no models or
    // applications, as the second test checks.
    Execute(Fmt("INSERT INTO RM_Right_Function (iRight, ID_RM_Users_Group) VALUES (8, %d)", iGroup));
  }
  // A model with inputs of orders 1 and 0, an enabled application on writes
  // reading iFlow as a trigger through its set, and a folder without model.
  void Write_Model_And_Application() {
    std::unique_ptr<TMA_Model> pModel(Create_MA_Model());
    pModel->sName = "M";
    pModel->iAction = dbaAdd;
    // The model is written first so that its inputs can take its id.
    pModel->Write();
    std::vector<int32_t> vIO;
    // Orders are written as 1 then 0, so the cache's reordering by order is visible when the
    // structure is read back.
    for (int32_t iOrder : {1, 0}) {
      std::unique_ptr<TMA_IO> pIO(Create_MA_IO());
      pIO->ID_Model = pModel->ID;
      pIO->iOrder = iOrder;
      pIO->sName = Fmt("in%d", iOrder);
      pIO->iAction = dbaAdd;
      pIO->Write();
      vIO.push_back(pIO->ID);
    }
    std::unique_ptr<TMA_Model_Application> pFolder(Create_MA_Model_Application());
    pFolder->sName = "Dossier";
    pFolder->ID_S_Object_Type = iOT;
    pFolder->iEvent = eMA_Menu;
    pFolder->iAction = dbaAdd;
    // The folder is written before the application so that its id can become the application's
    // parent.
    pFolder->Write();
    std::unique_ptr<TMA_Model_Application> pApplication(Create_MA_Model_Application());
    pApplication->sName = "App";
    pApplication->ID_Model = pModel->ID;
    pApplication->ID_S_Object_Type = iOT;
    pApplication->ID_Parent = pFolder->ID;
    pApplication->iEvent = eOn_Write;
    pApplication->iAction = dbaAdd;
    pApplication->Write();
    for (size_t i = 0; i < vIO.size(); ++i) {
      std::unique_ptr<TMA_Applied_IO> pApplied(Create_MA_Applied_IO());
      pApplied->ID_Model_Application = pApplication->ID;
      pApplied->ID_IO = vIO[i];
      // Both applied inputs get a set with an iFlow level: the first (order 1) as data, the second
      // (order 0) as a constant.
      pApplied->iApplied_IO_Type = i == 0 ? aiotData : aiotConst;
      pApplied->Attribute_Set->Set_ID_OT(iOT);
      auto* pLevel = Create_Attribute_Set_Level();
      pLevel->ID_Attribute = iFlow;
      pLevel->iAction = dbaAdd;
      pApplied->Attribute_Set->OL_Level->Add(pLevel);
      pApplied->iAction = dbaAdd;
      pApplied->Write();
    }
    iApplication = pApplication->ID;
    iFolder = pFolder->ID;
  }
  int32_t iApplication = 0, iFolder = 0;
};

TEST_P(Model_Section, A_User_With_The_Models_Right_Sees_Models_Applications_And_Triggers) {
  Grant_Models_Right();
  Write_Model_And_Application();
  // Only one set is stored for the two applied inputs: the constant's set is not kept on write.
  EXPECT_EQ(Count("S_Attribute_Set", Fmt("iType = 1 AND ID_S_Object_Type = %d AND ID_MA_Applied_IO > 0", iOT)), 1);
  Load_Structure();
  TObjectList* Models = Get_OL_Model();
  ASSERT_EQ(Models->Count(), 1);
  auto* pModel = Models->As<TMA_Model>(0);
  ASSERT_EQ(pModel->OL_Input->Count(), 2);
  EXPECT_EQ(pModel->OL_Input->As<TMA_IO>(0)->iOrder, 0);
  EXPECT_EQ(pModel->OL_Input->As<TMA_IO>(1)->iOrder, 1);
  TObjectList* Applications = Get_OL_Model_Application();
  ASSERT_EQ(Applications->Count(), 2);
  auto* pFolder = Applications->As<TMA_Model_Application>(0);
  auto* pApplication = Applications->As<TMA_Model_Application>(1);
  EXPECT_EQ(pFolder->ID, iFolder) << "tree order: the folder before its child";
  // The folder has no model and is read as a folder.
  EXPECT_TRUE(pFolder->bFolder);
  ASSERT_EQ(pApplication->ID, iApplication);
  ASSERT_EQ(pApplication->OL_Applied_Input->Count(), 2);
  // By the order of their model inputs: the second written (order 0) first.
  EXPECT_EQ(pApplication->OL_Applied_Input->As<TMA_Applied_IO>(0)->iOrder, 0);
  EXPECT_EQ(pApplication->OL_Applied_Input->As<TMA_Applied_IO>(0)->iApplied_IO_Type, aiotConst);
  auto* pData = pApplication->OL_Applied_Input->As<TMA_Applied_IO>(1);
  ASSERT_NE(pData->Get_Attribute_Set(), nullptr);
  // The data input's set points back at its applied input.
  EXPECT_EQ(pData->Get_Attribute_Set()->ID_Applied_IO, pData->ID);
  EXPECT_EQ(pApplication->Arr_ID_Attribute, (std::vector<int32_t>{iFlow}));
  // Only iFlow, the attribute the application reads, is marked as triggering; iMass is not.
  EXPECT_TRUE(Structure_Cache().Find_Attribute(iFlow)->bTriggering_MA);
  EXPECT_FALSE(Structure_Cache().Find_Attribute(iMass)->bTriggering_MA);
}

TEST_P(Model_Section, A_User_Without_The_Right_Sees_None_And_Progress_Counts_The_Same) {
  Write_Model_And_Application();
  // The first pass loads without the right and the second with it. The right stays granted once
  // inserted, so the passes must run in this order.
  for (bool bRight : {false, true}) {
    SCOPED_TRACE(bRight ? "with the models right" : "without");
    if (bRight) Grant_Models_Right();
    auto Out = std::make_shared<TCounting_Out>();
    // The counter is unset right after the load, so each pass records only its own load.
    Set_LUMDEN_Out_Object(Out);
    Load_Structure();
    Set_LUMDEN_Out_Object(nullptr);
    // The maximum (25) and the sum of the steps (24) are the same with or without the right, so
    // reading models changes no progress count.
    EXPECT_EQ(Out->iMax, 25);
    EXPECT_EQ(Out->iSteps, 24);
    EXPECT_EQ(Get_OL_Model()->Count(), bRight ? 1 : 0);
    EXPECT_EQ(Get_OL_Model_Application()->Count(), bRight ? 2 : 0);
  }
}

TEST_P(Model_Section, Deleting_The_Object_Type_Removes_Its_Applications) {
  Grant_Models_Right();
  Write_Model_And_Application();
  // Deleting the object type removes its application rows, including the folder's. The model row
  // is kept, as the count of 1 after the load shows.
  Delete_Object_Type(iTD_Object_Type, iOT);
  EXPECT_EQ(Count("MA_Model_Application"), 0);
  Load_Structure();
  EXPECT_TRUE(Get_OL_Model_Application()->Empty());
  EXPECT_EQ(Get_OL_Model()->Count(), 1);
}

LUMDEN_ON_BOTH_BACKENDS(Model_Section);
}  // namespace
