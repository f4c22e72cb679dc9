// With the structure loaded and a log of data modifications and usage
// actions: what each operation records, and the creation's models.
#include "lifecycle_fixture.h"

namespace {
class Object_Logging : public Lifecycle_On_Database {
 protected:
  // Type A gets icon 7 before the structure is loaded, so objects created later can take their
  // icon from the type.
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    if (IsSkipped()) return;
    Execute("UPDATE S_Object_Type SET iIcon = 7 WHERE ID_S_Object_Type = " + Str(iType_A));
    iP = Add_Row("P", "NULL", iType_A, 0);
    iQ = Add_Row("Q", "NULL", iType_A, 1);
    iA = Add_Row("a", Str(iP), iType_A, 0);
    Add_Row("b", Str(iA), iType_B, 0);
    // The log is loaded with the structure. The assertion stops each test if the structure did not
    // load.
    Load_Structure_With_A_Log();
    ASSERT_TRUE(Get_Structure_Loaded());
  }
  int32_t iP = 0, iQ = 0, iA = 0;
};

TEST_P(Object_Logging, A_Creation_Runs_Its_Models_Takes_Their_Name_And_Is_Recorded) {
  // The model hook returns key=value pairs joined by '|'. sObject_Name renames the object just
  // created.
  sModel_Result = "sMessage=ok|sObject_Name=Renommé";
  std::unique_ptr<TS_Object> pObject(Create_Object_In_DB("n", iP, iType_A, 0, false, -1, otNone, true, iTD_Object));
  ASSERT_EQ(Model_Calls.size(), 1u);
  // One call, carrying the creation event, the type and the new object's id.
  EXPECT_EQ(Model_Calls[0], std::make_tuple(eOn_Object_Created, iType_A, pObject->ID));
  EXPECT_EQ(pObject->sName, "Renommé");
  // The icon comes from the type, set to 7 in SetUp.
  EXPECT_EQ(pObject->iIcon, 7);
  EXPECT_EQ(Actions(latAdd, pObject->ID), 1);
  // Without the run-models flag no model runs.
  delete Create_Object_In_DB("m", iP, iType_A, 0, false, -1, otNone, false, iTD_Object);
  EXPECT_EQ(Model_Calls.size(), 1u);
}

TEST_P(Object_Logging, A_Failing_Model_Rolls_The_Creation_Back) {
  bFail_Model = true;
  const int iRows = Count("Entite");
  const int iRights = Count("RM_Right_Object");
  try {
    // a is given as the sibling, so the creation would take a place under P before failing in its
    // model.
    delete Create_Object_In_DB("n", iP, iType_A, ID_Of("a"), false, -1, otNone, true, iTD_Object);
    ADD_FAILURE() << "no error";
  } catch (const ECoded_Error& E) {
    EXPECT_EQ(E.iError_Code, 514);
    EXPECT_EQ(E.Message(), "La création de l'Entité \"n\" a échoué.\r\nmodèle en échec");
  }
  EXPECT_EQ(Count("Entite"), iRows);
  EXPECT_EQ(Count("RM_Right_Object"), iRights);
  // The rollback also removes the creation's log entry: MD_Action stays empty.
  EXPECT_EQ(Count("MD_Action"), 0);
  EXPECT_EQ(Names_Under(iP, iType_A), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Flag_Faults(), "");
}

TEST_P(Object_Logging, Renames_Folders_And_Moves_Are_Recorded_Once_Each) {
  // A rename to the name already stored records nothing.
  Rename_Object("a", iType_A, iA, false, "");
  EXPECT_EQ(Count("MD_Action"), 0);
  Rename_Object("a2", iType_A, iA, false, "a");
  // A rename is logged with iType 1 and context 11, and a folder change with context 12. The
  // repeated folder call adds no entry.
  EXPECT_EQ(Count("MD_Action", "iType = 1 AND iContext = 11 AND ID_Object = " + Str(iA)), 1);
  Set_Object_Folder(iType_A, iA, true);
  Set_Object_Folder(iType_A, iA, true);
  EXPECT_EQ(Count("MD_Action", "iType = 1 AND iContext = 12"), 1);
  Move_Object(iA, iType_A, iP, iQ, 0, false, iMove_In_Tree, false);
  auto Query = Create_Query();
  Query->Set_SQL("SELECT sComments FROM MD_Action WHERE iContext = 13");
  Query->Open();
  ASSERT_FALSE(Query->Eof());
  // The move's comment records the new parent and a previous sibling of 0, meaning no sibling was
  // given.
  EXPECT_EQ(Query->Fields(0).AsString(), "ID_Parent=" + Str(iQ) + "|ID_Prev_Sibling_New=0");
}

TEST_P(Object_Logging, A_Deletion_Records_One_Deletion_Per_Object) {
  // Deleting P cascades to a and to b under a: three deletions, one per object.
  Delete_Object(iP, iTD_Object, true, true);
  EXPECT_EQ(Actions(latDel), 3);
  for (int32_t iGone : {iP, iA}) EXPECT_EQ(Actions(latDel, iGone), 1);
}

LUMDEN_ON_BOTH_BACKENDS(Object_Logging);
}  // namespace
