#include "structure/metamodel/link_types.h"

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/object_types.h"
#include "foundation/database/write_support.h"

TS_Link_Type::TS_Link_Type() { TD = iTD_Link_Type; }

TS_Link_Type::TS_Link_Type(const TS_Link_Type& ALink_Type) = default;

TS_Link_Type::TS_Link_Type(const TADOQuery& AQuery) : TS_Link_Type() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  sName = Field_Trimmed(AQuery.Fields(1));
  ID_OT_Source = AQuery.Fields(2).AsInteger();
  ID_OT_Destination = AQuery.Fields(3).AsInteger();
  bMultiplicity = AQuery.Fields(4).AsBoolean();
  bMultiplicity_Inv = AQuery.Fields(5).AsBoolean();
  bAssociativity = AQuery.Fields(6).AsBoolean();
  ID_Object_Filtering = AQuery.Fields(7).AsInteger();
  ID_Object_Filtering_Inv = AQuery.Fields(8).AsInteger();
  bTranspose = AQuery.Fields(9).AsBoolean();
  bTranspose_Inv = AQuery.Fields(10).AsBoolean();
  iAction = dbaNone;
}

TS_Link_Type::TS_Link_Type(const TXML_Node& ANode, const std::string& ADir_Files) : TNamed_Object(ANode, ADir_Files) {
  TD = iTD_Link_Type;
}

TS_Link_Type::~TS_Link_Type() { DB_Forget_Commit_Effects(this); }

TID_Object* TS_Link_Type::Copy() { return new TS_Link_Type(*this); }
void TS_Link_Type::Set_ID_OT_Source(int32_t AID_OT) { ID_OT_Source = AID_OT; }
int32_t TS_Link_Type::Get_ID_OT_Source() { return ID_OT_Source; }
void TS_Link_Type::Set_ID_OT_Destination(int32_t AID_OT) { ID_OT_Destination = AID_OT; }
int32_t TS_Link_Type::Get_ID_OT_Destination() { return ID_OT_Destination; }
void TS_Link_Type::Set_Multiplicity(bool AMultiplicity) { bMultiplicity = AMultiplicity; }
bool TS_Link_Type::Get_Multiplicity() { return bMultiplicity; }
void TS_Link_Type::Set_Multiplicity_Inv(bool AMultiplicity) { bMultiplicity_Inv = AMultiplicity; }
bool TS_Link_Type::Get_Multiplicity_Inv() { return bMultiplicity_Inv; }
void TS_Link_Type::Set_Associativity(bool AAssociativity) { bAssociativity = AAssociativity; }
bool TS_Link_Type::Get_Associativity() { return bAssociativity; }
void TS_Link_Type::Set_ID_Object_Filtering(int32_t AID_Object) { ID_Object_Filtering = AID_Object; }
int32_t TS_Link_Type::Get_ID_Object_Filtering() { return ID_Object_Filtering; }
void TS_Link_Type::Set_ID_Object_Filtering_Inv(int32_t AID_Object) { ID_Object_Filtering_Inv = AID_Object; }
int32_t TS_Link_Type::Get_ID_Object_Filtering_Inv() { return ID_Object_Filtering_Inv; }
void TS_Link_Type::Set_Transpose(bool ATranspose) { bTranspose = ATranspose; }
bool TS_Link_Type::Get_Transpose() { return bTranspose; }
void TS_Link_Type::Set_Transpose_Inv(bool ATranspose) { bTranspose_Inv = ATranspose; }
bool TS_Link_Type::Get_Transpose_Inv() { return bTranspose_Inv; }

void TS_Link_Type::Write() {
  Write_In_Transaction([this] {
    int32_t iID = ID;
    switch (iAction) {
      case dbaAdd:
      case dbaModif: {
        auto Query = Create_Query();
        if (iAction == dbaAdd)
          Query->Set_SQL(
              "INSERT INTO S_Link_Type (sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, bMultiplicity, "
              "bMultiplicity_Inv, bAssociativity, ID_S_Object_Filtering, ID_S_Object_Filtering_Inv, bTranspose, "
              "bTranspose_Inv) VALUES (:psName, :pID_S_Object_Type_Source, :pID_S_Object_Type_Destination, "
              ":pbMultiplicity, :pbMultiplicity_Inv, :pbAssociativity, :pID_S_Object_Filtering, "
              ":pID_S_Object_Filtering_Inv, :pbTranspose, :pbTranspose_Inv)");
        else
          // The name and the two ends are fixed once the link type exists.
          Query->Set_SQL(
              "UPDATE S_Link_Type SET bMultiplicity = :pbMultiplicity, bMultiplicity_Inv = :pbMultiplicity_Inv, "
              "ID_S_Object_Filtering = :pID_S_Object_Filtering, ID_S_Object_Filtering_Inv = "
              ":pID_S_Object_Filtering_Inv, bTranspose = :pbTranspose, bTranspose_Inv = :pbTranspose_Inv "
              "WHERE ID_S_Link_Type = :pID");
        Set_Param_Boolean(*Query, "pbMultiplicity", bMultiplicity);
        Set_Param_Boolean(*Query, "pbMultiplicity_Inv", bMultiplicity_Inv);
        Set_Param_Integer(*Query, "pID_S_Object_Filtering", ID_Object_Filtering, true);
        Set_Param_Integer(*Query, "pID_S_Object_Filtering_Inv", ID_Object_Filtering_Inv, true);
        Set_Param_Boolean(*Query, "pbTranspose", bTranspose);
        Set_Param_Boolean(*Query, "pbTranspose_Inv", bTranspose_Inv);
        if (iAction == dbaAdd) {
          Set_Param_String(*Query, "psName", sName);
          Set_Param_Integer(*Query, "pID_S_Object_Type_Source", ID_OT_Source, false);
          Set_Param_Integer(*Query, "pID_S_Object_Type_Destination", ID_OT_Destination, false);
          Set_Param_Boolean(*Query, "pbAssociativity", bAssociativity);
          iID = Exec_Insert_Get_ID(*Query, "S_Link_Type");
        } else {
          Set_Param_Integer(*Query, "pID", ID, false);
          Exec_SQL(*Query, nullptr, true);
        }
        break;
      }
      case dbaDel: Delete_Link_Type(ID, iTD_Link_Type); break;
      case dbaNone: break;
    }
    Commit_Write(this, iID, Action_After_Write(iAction));
  });
}

namespace {
// The links of the chosen link types, then their rows.
void Delete_Link_Types_Where(const std::string& ACondition, int32_t AID) {
  auto Query = Create_Query();
  Query->Set_SQL("DELETE FROM Lien WHERE ID_Type_Lien IN (SELECT ID_S_Link_Type FROM S_Link_Type WHERE " + ACondition +
                 ")");
  Set_Param_Integer(*Query, "pID", AID, false);
  Exec_SQL(*Query, nullptr, true);
  Query->Set_SQL("DELETE FROM S_Link_Type WHERE " + ACondition);
  Set_Param_Integer(*Query, "pID", AID, false);
  Exec_SQL(*Query, nullptr, true);
}

int32_t Scalar_Of(const std::string& ASQL, const char* AParam, int32_t AValue) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, AParam, AValue, false);
  Query->Open();
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}
}  // namespace

void Delete_Link_Type(int32_t AID, int32_t ATD) {
  if (ATD != iTD_Link_Type && ATD != iTD_Attribute && ATD != iTD_Object_Type)
    throw EDelete_Function(iTD_Link_Type, ATD);
  Write_In_Transaction([AID, ATD] {
    switch (ATD) {
      case iTD_Link_Type: Delete_Link_Types_Where("ID_S_Link_Type = :pID", AID); break;
      case iTD_Attribute: {
        const int32_t iID_Link_Type =
            Scalar_Of("SELECT ID_Type_Lien FROM Propriete_Entite WHERE ID_Propriete_Entite = :pID", "pID", AID);
        if (iID_Link_Type <= 0) break;
        // The other end's attribute, while it exists, keeps the link type and its links.
        const int32_t iUsers = Scalar_Of(
            "SELECT COUNT(*) FROM Propriete_Entite WHERE Heritee = 0 AND ID_Type_Lien = :pID_LT", "pID_LT",
            iID_Link_Type);
        if (iUsers < 2) Delete_Link_Types_Where("ID_S_Link_Type = :pID", iID_Link_Type);
        break;
      }
      default:
        Delete_Link_Types_Where("ID_S_Object_Type_Source = :pID OR ID_S_Object_Type_Destination = :pID", AID);
        break;
    }
  });
}

TS_Link_Type* Create_Link_Type() { return new TS_Link_Type(); }
