// Models, applications and applied inputs and outputs written on both
// backends: the keys handed to the children, the object type's NULL rule, the
// attribute set's drop rule, and the delete codes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/models/models.h"
#include "analysis_fixture.h"
#include "lumden/coded_error.h"
#include "lumden/paths.h"
#include "lumden/sort_codes.h"
#include "platform/text/format.h"
#include "structure/upward_calls.h"

namespace {

class Model_Write : public Analysis_On_Database {
 protected:
  // Returns a new input marked for adding, with a name and order only; the caller owns it.
  static TMA_IO* New_Input(const char* AName, int32_t AOrder) {
    auto* p = Create_MA_IO();
    p->sName = AName;
    p->iOrder = AOrder;
    p->iAction = dbaAdd;
    return p;
  }
  // Writes an application with no model and no parent, and returns the id the write gave it.
  static int32_t Write_Application(TEvent AEvent, int32_t AID_OT) {
    std::unique_ptr<TMA_Model_Application> p(Create_MA_Model_Application());
    p->sName = "App";
    p->iEvent = AEvent;
    p->ID_S_Object_Type = AID_OT;
    p->iAction = dbaAdd;
    p->Write();
    return p->ID;
  }
};

TEST_P(Model_Write, A_New_Model_Hands_Its_Key_To_Its_Inputs_Which_Stay_Pending) {
  std::unique_ptr<TMA_Model> pModel(Create_MA_Model());
  pModel->sName = "Pression";
  pModel->sRPath_File = "calc/pression.so";
  pModel->bWait = true;
  pModel->iAction = dbaAdd;
  pModel->OL_Input->Add(New_Input("a", 0));
  pModel->OL_Input->Add(New_Input("b", 1));
  // Writing the model stores only its own row: its id is set and its action cleared, but no input
  // row exists yet.
  pModel->Write();
  ASSERT_GT(pModel->ID, 0);
  EXPECT_EQ(pModel->iAction, dbaNone);
  EXPECT_EQ(Count("MA_Model", "sRPath = 'calc/pression.so' AND bWait <> 0"), 1);
  EXPECT_EQ(Count("MA_IO"), 0);
  // Each input receives the model's new id yet keeps its add action until it is written itself.
  for (TObject* p : *pModel->OL_Input) {
    EXPECT_EQ(static_cast<TMA_IO*>(p)->ID_Model, pModel->ID);
    EXPECT_EQ(static_cast<TMA_IO*>(p)->iAction, dbaAdd);
  }
  EXPECT_EQ(pModel->Get_Action(), dbaModif);  // through its pending inputs
  // Once each input is written, the model reports no pending action.
  for (TObject* p : *pModel->OL_Input) static_cast<TMA_IO*>(p)->Write();
  EXPECT_EQ(Count("MA_IO", Fmt("ID_MA_Model = %d", pModel->ID)), 2);
  EXPECT_EQ(pModel->Get_Action(), dbaNone);

  auto pRead = Read_Row<TMA_Model>(
      "SELECT ID_MA_Model,sName,sDescription,sRPath,sFunction_Name,iModel_Type,bWait,sPath_File_Inputs,"
      "sPath_File_Outputs FROM MA_Model");
  EXPECT_EQ(pRead->sRPath_File, "calc/pression.so");
  EXPECT_TRUE(pRead->bWait);
  // The row read back carries the model's TD.
  EXPECT_EQ(pRead->TD, iTD_Model);
}

TEST_P(Model_Write, A_Model_Read_Back_Names_Its_File_Below_The_Models_Folder_Or_At_Its_Absolute_Path) {
  for (const char* sRPath : {"calc/pression.so", "/opt/modeles/pression.so"}) {
    // The table is emptied each pass, so Read_Row sees only the model written in that pass.
    Execute("DELETE FROM MA_Model");
    std::unique_ptr<TMA_Model> pModel(Create_MA_Model());
    pModel->sName = "Pression";
    pModel->sRPath_File = sRPath;
    pModel->iAction = dbaAdd;
    pModel->Write();
    auto pRead = Read_Row<TMA_Model>(
        "SELECT ID_MA_Model,sName,sDescription,sRPath,sFunction_Name,iModel_Type,bWait,sPath_File_Inputs,"
        "sPath_File_Outputs FROM MA_Model");
    EXPECT_EQ(pRead->sRPath_File, sRPath);
    // An absolute path is kept as the file path. A relative one is placed below the models folder:
    // "calc/pression.so" becomes Get_Dir_CR_Models() + "calc/pression.so".
    EXPECT_EQ(pRead->sPath_File, sRPath[0] == '/' ? std::string(sRPath) : Get_Dir_CR_Models() + sRPath);
  }
}

TEST_P(Model_Write, Only_An_Application_Run_At_Login_Stores_No_Object_Type) {
  const int32_t iLogin = Write_Application(eOn_Authentificated, 0);
  const int32_t iCreated = Write_Application(eOn_Object_Created, 0);
  // The login application, written with object type 0, stores NULL. The creation application
  // stores 0.
  EXPECT_EQ(Count("MA_Model_Application",
                  Fmt("ID_MA_Model_Application = %d AND ID_S_Object_Type IS NULL", iLogin)), 1);
  EXPECT_EQ(Count("MA_Model_Application",
                  Fmt("ID_MA_Model_Application = %d AND ID_S_Object_Type = 0", iCreated)), 1);
  // Neither application sets a model or a parent, and both store NULL for them.
  EXPECT_EQ(Count("MA_Model_Application", "ID_MA_Model IS NULL AND ID_MA_Model_Application_Parent IS NULL"), 2);
}

struct TDrop_Case {
  // The case's name, used as the trace.
  const char* sName;
  TApplied_IO_Type iType;
  bool bStored_Set;      // the set is stored before the write
  bool bLevels_Deleted;  // every level is pending deletion
  int iSets_After;       // rows of S_Attribute_Set after the write
  bool bDropped;
};

TEST_P(Model_Write, The_Attribute_Set_Of_An_Applied_IO_Is_Dropped_Or_Keyed_By_Its_Kind) {
  // A constant's set that was never stored is dropped. A data set whose every level is deleted is
  // dropped and its stored row removed (one row before, none after). A data set with a live level
  // is stored with its applied IO's key.
  const TDrop_Case Cases[] = {
      {"constant with a set never stored", aiotConst, false, false, 0, true},
      {"data with every level to delete", aiotData, true, true, 0, true},
      {"data with a live level", aiotData, false, false, 1, false},
  };
  for (const TDrop_Case& C : Cases) {
    SCOPED_TRACE(C.sName);
    Execute("DELETE FROM S_Attribute_Set");
    Execute("DELETE FROM S_Attribute_Set_Level");
    std::unique_ptr<TMA_Applied_IO> p(Create_MA_Applied_IO());
    p->iApplied_IO_Type = C.iType;
    p->ID_Model_Application = 1;
    p->iAction = dbaAdd;
    TS_Attribute_Set* pSet = p->Get_Attribute_Set();
    ASSERT_NE(pSet, nullptr);
    EXPECT_EQ(pSet->iType, astApplied_IO);
    auto* pLevel = Create_Attribute_Set_Level();
    pLevel->ID_Attribute = 7;
    pLevel->iAction = dbaAdd;
    pSet->OL_Level->Add(pLevel);
    if (C.bStored_Set) {
      pSet->Write();
      ASSERT_EQ(Count("S_Attribute_Set"), 1);
    }
    // Only the level's action changes. It is still in the set's list when the applied IO is
    // written.
    if (C.bLevels_Deleted) pLevel->Set_Action(dbaDel);
    p->Write();
    ASSERT_GT(p->ID, 0);
    EXPECT_EQ(Count("S_Attribute_Set"), C.iSets_After);
    if (C.bDropped) {
      // A dropped set is left as a new, empty set on the applied IO, ready to be written again.
      EXPECT_EQ(p->Get_Attribute_Set()->iAction, dbaAdd);
      EXPECT_TRUE(p->Get_Attribute_Set()->OL_Level->Empty());
    } else {
      EXPECT_EQ(Count("S_Attribute_Set", Fmt("ID_MA_Applied_IO = %d", p->ID)), 1);
    }
  }
}

TEST_P(Model_Write, Delete_Codes) {
  Write_Application(eOn_Object_Created, 30);
  Write_Application(eOn_Write, 30);
  const int32_t iOther = Write_Application(eOn_Write, 31);
  // The upward call with -1 removes every application of object type 30, whatever its event, and
  // leaves the one of type 31.
  Structure_Upward_Calls().Delete_Model_Applications(-1, 30);
  EXPECT_EQ(Count("MA_Model_Application"), 1);
  EXPECT_EQ(Count("MA_Model_Application", Fmt("ID_MA_Model_Application = %d", iOther)), 1);
  // Called with -15, Delete_Model_Applications raises EDelete_Function with code 3333, and the
  // text mentions TD=-16.
  try {
    Delete_Model_Applications(iOther, -15);
    ADD_FAILURE() << "no error";
  } catch (const EDelete_Function& E) {
    EXPECT_EQ(E.iError_Code, 3333);
    EXPECT_NE(std::string(E.what()).find("TD=-16"), std::string::npos) << E.what();
  }
  // Each delete function raises for a code it does not take. Only the call with -16 below removes
  // the application.
  EXPECT_THROW(Delete_Models(1, -16), EDelete_Function);
  EXPECT_THROW(Delete_IOs(1, -15), EDelete_Function);
  EXPECT_THROW(Delete_Applied_IOs(1, -151), EDelete_Function);
  Delete_Model_Applications(iOther, -16);
  EXPECT_EQ(Count("MA_Model_Application"), 0);
}

TEST(Model_Sort, Applied_IOs_With_A_Model_IO_Come_First_By_Order_Then_The_Others_By_Key) {
  // Each pair after the id is (model IO, order). Applied IOs with a model IO come first by order:
  // 2 (order 1), then 1 (order 2). Those without one follow by id: 3, then 9. Together that gives
  // "2 1 3 9".
  TObjectList OL(true);
  auto Add = [&OL](int32_t AID, int32_t AID_IO, int32_t AOrder) {
    auto* p = Create_MA_Applied_IO();
    p->ID = AID;
    p->ID_IO = AID_IO;
    p->iOrder = AOrder;
    OL.Add(p);
  };
  Add(9, 0, 0);
  Add(1, 4, 2);
  Add(3, 0, 5);
  Add(2, 5, 1);
  OL.Sort(Compare_Applied_IO);
  std::string s;
  for (TObject* p : OL) s += std::to_string(static_cast<TMA_Applied_IO*>(p)->ID) + " ";
  EXPECT_EQ(s, "2 1 3 9 ");
  // The lookup matches on the model IO id: 4 finds applied IO 1. An unknown id, or a null list,
  // gives null.
  EXPECT_EQ(Get_Applied_IO_From_Parent(&OL, 4)->ID, 1);
  EXPECT_EQ(Get_Applied_IO_From_Parent(&OL, 8), nullptr);
  EXPECT_EQ(Get_Applied_IO_From_Parent(nullptr, 4), nullptr);
}

TEST(Model_Copy, Copies_Own_Their_Children_The_Attribute_Set_And_The_Triggering_Attributes) {
  TMA_Model Model;
  Model.OL_Input->Add(Create_MA_IO());
  Model.OL_Output->Add(Create_MA_IO());
  // The model's copy has its own input and output objects, not pointers to the original's.
  std::unique_ptr<TMA_Model> pModel_Copy(static_cast<TMA_Model*>(Model.Copy()));
  ASSERT_EQ(pModel_Copy->OL_Input->Count(), 1);
  ASSERT_EQ(pModel_Copy->OL_Output->Count(), 1);
  EXPECT_NE(pModel_Copy->OL_Input->Items(0), Model.OL_Input->Items(0));

  TMA_Model_Application Application;
  // The triggering attributes are copied with the application.
  Application.Set_Arr_ID_Attribute_Triggering({401, 402});
  auto* pApplied = Create_MA_Applied_IO();
  pApplied->Attribute_Set->OL_Level->Add(Create_Attribute_Set_Level());
  Application.OL_Applied_Input->Add(pApplied);
  Application.OL_Applied_Output->Add(Create_MA_Applied_IO());
  std::unique_ptr<TMA_Model_Application> pCopy(static_cast<TMA_Model_Application*>(Application.Copy()));
  EXPECT_EQ(pCopy->Arr_ID_Attribute, (std::vector<int32_t>{401, 402}));
  ASSERT_EQ(pCopy->OL_Applied_Input->Count(), 1);
  ASSERT_EQ(pCopy->OL_Applied_Output->Count(), 1);
  auto* pApplied_Copy = pCopy->OL_Applied_Input->As<TMA_Applied_IO>(0);
  ASSERT_NE(pApplied_Copy, pApplied);
  ASSERT_NE(pApplied_Copy->Get_Attribute_Set(), pApplied->Get_Attribute_Set());
  // Clearing the original's levels leaves the copy with its one level, so the copy's set holds its
  // own level list.
  pApplied->Attribute_Set->OL_Level->Clear();
  EXPECT_EQ(pApplied_Copy->Get_Attribute_Set()->OL_Level->Count(), 1) << "the levels are the copy's own";
}

// Every Model_Write test runs once on each database backend.
LUMDEN_ON_BOTH_BACKENDS(Model_Write);
}  // namespace
