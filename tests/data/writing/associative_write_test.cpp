// Associative values written: new associative objects get their rows (named
// after both ends) and their links to both ends; deleting the value deletes
// the written ones with their values and drops the unwritten ones.
#include <memory>
#include <string>

#include "data/values/link_values.h"
#include "foundation/database/temp_tables.h"
#include "lumden/write_data.h"
#include "lifecycle_fixture.h"
#include "platform/text/format.h"
#include "test_structure.h"

namespace {
constexpr int32_t iComposition = 100;  // on the left type, to the associative objects
constexpr int32_t iLeft = 201;         // on the associative type, back to the left object
constexpr int32_t iRight = 202;        // on the associative type, to the right object
constexpr int32_t iShare = 203;        // a value of the association itself

class Associative_Write : public Lifecycle_On_Database {
 protected:
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    if (IsSkipped()) return;
    iType_Ass = Add_Type("Composition", 81);
    TTest_Structure Structure;
    Structure.Object_Type(iType_A, "Type A");
    Structure.Object_Type(iType_B, "Type B");
    Structure.Object_Type(iType_Ass, "Composition", 81);
    Structure.Link_Type(5, iType_Ass, iType_A, false, true, true);
    Structure.Link_Type(6, iType_Ass, iType_B, false, true, true);
    Structure.Attribute(iComposition, iType_A, 122, "Composition", 5);
    Structure.Attribute(iLeft, iType_Ass, 121, "Composé", 5);
    Structure.Attribute(iRight, iType_Ass, 121, "Composant", 6);
    Structure.Attribute(iShare, iType_Ass, 50, "Part");
    Structure.Install();
    iLeft_Object = Add_Row("Pompe", "NULL", iType_A, 1);
    iRight_Object = Add_Row("Acier", "NULL", iType_B, 1);
  }
  // The associative object's links to its left (type 5) and right (type 6) objects.
  int Links_To_Both_Ends(int32_t AID_Associative) const {
    return Count("Lien", Fmt("(ID_Type_Lien = 5 AND ID_Entite_Source = %d AND ID_Entite_Destination = %d) OR "
                             "(ID_Type_Lien = 6 AND ID_Entite_Source = %d AND ID_Entite_Destination = %d)",
                             AID_Associative, iLeft_Object, AID_Associative, iRight_Object));
  }
  int32_t iType_Ass = 0, iLeft_Object = 0, iRight_Object = 0;
};

TEST_P(Associative_Write, New_Objects_Get_Rows_And_Links_And_Deleted_Ones_Go_With_Their_Values) {
  ASSERT_EQ(Get_Ass_Attribute_ID_Right_Attribute(iComposition), iRight);
  TD_Data_Link_Ass Value;
  Value.ID_Attribute = iComposition;
  Value.TD = 122;
  Value.Set_ID_Object(iLeft_Object);
  TS_Object_Associative* pNew = Create_Object_Associative(0, iRight_Object);
  auto* pShare = new TD_Data_Decimal();
  pShare->TD = 50;
  pShare->ID_Attribute = iShare;
  pShare->Set_Min(0.3);
  pNew->OL_Data->Add(pShare);
  Value.Get_OL_Object()->Add(pNew);
  Value.Set_ID_Object(iLeft_Object);
  Value.Update_Lists(nullptr);
  Value.Write();

  ASSERT_GT(pNew->ID, 0);
  EXPECT_EQ(pNew->Get_Action(), dbaNone);
  EXPECT_EQ(Count("Entite", Fmt("ID_Entite = %d AND Nom = 'Pompe - Acier' AND ID_Type_Entite = %d", pNew->ID,
                                iType_Ass)),
            1);
  EXPECT_EQ(pShare->ID_Object, pNew->ID);
  // Its links to both ends are values of its own, written with its other values.
  TObjectList& Own = *pNew->OL_Data;
  ASSERT_EQ(Own.Count(), 3);
  for (TObject* pObject : Own) {
    auto* pData = dynamic_cast<TD_Data*>(pObject);
    ASSERT_NE(pData, nullptr);
    if (auto* pLink = dynamic_cast<TD_Data_Link*>(pData)) pLink->Update_Lists(nullptr);
    pData->Write();
  }
  EXPECT_EQ(Links_To_Both_Ends(pNew->ID), 2);
  EXPECT_EQ(Count("Donnee_Point", Fmt("ID_Entite = %d", pNew->ID)), 1);

  // Deleting the value: the written object goes with its values and links, an unwritten one is dropped.
  int32_t iWritten = pNew->ID;
  Value.Get_OL_Object()->Add(Create_Object_Associative(iLeft_Object, iRight_Object));
  Value.Set_Action(dbaDel);
  ASSERT_EQ(Value.Get_OL_Object()->Count(), 1);
  Value.Write();
  EXPECT_EQ(Value.Get_OL_Object()->Count(), 0);
  EXPECT_EQ(Count("Entite", Fmt("ID_Entite = %d", iWritten)), 0);
  EXPECT_EQ(Count("Donnee_Point"), 0);
  EXPECT_EQ(Count("Lien"), 0);
}

TEST_P(Associative_Write, A_Rolled_Back_Write_Leaves_The_Objects_Unwritten) {
  TD_Data_Link_Ass Value;
  Value.ID_Attribute = iComposition;
  Value.Get_OL_Object()->Add(Create_Object_Associative(0, iRight_Object));
  Value.Set_ID_Object(iLeft_Object);
  DB_BeginTrans();
  Value.Write();
  DB_RollbackTrans();
  auto* pObject = Value.Get_OL_Object()->As<TS_Object_Associative>(0);
  EXPECT_EQ(pObject->ID, 0);
  EXPECT_EQ(pObject->Get_Action(), dbaAdd);
  EXPECT_EQ(Count("Entite", Fmt("ID_Type_Entite = %d", iType_Ass)), 0);
}

TEST_P(Associative_Write, Write_Data_Writes_The_Objects_Then_Their_Values) {
  Create_User_Temp_Tables();
  for (int32_t iID : {iComposition, iLeft, iRight, iShare})
    Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom) VALUES (%d, 'a')", iID));
  TObjectList Values;
  auto* pValue = Add_Value<TD_Data_Link_Ass>(Values, 122, iComposition, 0);
  TS_Object_Associative* pNew = Create_Object_Associative(0, iRight_Object);
  auto* pShare = Add_Value<TD_Data_Decimal>(*pNew->OL_Data, 50, iShare, 0);
  pShare->Set_Min(0.3);
  pValue->Get_OL_Object()->Add(pNew);
  pValue->Set_ID_Object(iLeft_Object);
  std::string sMessage;
  // Inside the caller's transaction: the objects' keys reach them only at its commit, their values need them before.
  DB_BeginTrans();
  Write_Data(sMessage, &Values, nullptr, false, false);
  DB_CommitTrans();

  ASSERT_GT(pNew->ID, 0);
  EXPECT_EQ(Count("Donnee_Point", "ID_Entite = 0"), 0);
  EXPECT_EQ(Count("Donnee_Point", Fmt("ID_Entite = %d AND Valeur_Min = 0.3", pNew->ID)), 1);
  EXPECT_EQ(pShare->Get_Action(), dbaNone);
  EXPECT_EQ(Links_To_Both_Ends(pNew->ID), 2);
  EXPECT_EQ(pValue->Get_Action(), dbaNone);
}

LUMDEN_ON_BOTH_BACKENDS(Associative_Write);
}  // namespace
