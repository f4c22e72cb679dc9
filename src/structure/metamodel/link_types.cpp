/*
 * Maps link types between their objects and the S_Link_Type table, and removes them together with
 * the links that use them. Link_Type_Row describes the columns once; both the query constructor
 * and Write go through it, so column changes are made in one place. Write hands Write_Row a
 * deletion callback that routes to Delete_Link_Type. Delete_Link_Type picks which link types to
 * drop by the kind of item being deleted, then runs Delete_Link_Types_Where inside
 * Write_In_Transaction, which clears Lien rows before the S_Link_Type rows.
 */
#include "structure/metamodel/link_types.h"

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/object_types.h"

// Built on the first call and shared by every reader and writer afterwards.
const TRow_Description<TS_Link_Type>& Link_Type_Row() {
  using T = TS_Link_Type;
  // The name, the two ends and the associativity are fixed once the link type exists.
  static const TRow_Description<T> Row(
      "S_Link_Type",
      {Column<&T::sName>("sName", ckText, nrOf_Kind, cwOn_Insert),
       Column<&T::ID_OT_Source>("ID_S_Object_Type_Source", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&T::ID_OT_Destination>("ID_S_Object_Type_Destination", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&T::bMultiplicity>("bMultiplicity", ckFlag), Column<&T::bMultiplicity_Inv>("bMultiplicity_Inv", ckFlag),
       Column<&T::bAssociativity>("bAssociativity", ckFlag, nrOf_Kind, cwOn_Insert),
       Column<&T::ID_Object_Filtering>("ID_S_Object_Filtering", ckInteger, nrNot_Positive),
       Column<&T::ID_Object_Filtering_Inv>("ID_S_Object_Filtering_Inv", ckInteger, nrNot_Positive),
       Column<&T::bTranspose>("bTranspose", ckFlag), Column<&T::bTranspose_Inv>("bTranspose_Inv", ckFlag)});
  return Row;
}

TS_Link_Type::TS_Link_Type() { TD = iTD_Link_Type; }

TS_Link_Type::TS_Link_Type(const TS_Link_Type& ALink_Type) = default;

TS_Link_Type::TS_Link_Type(const TADOQuery& AQuery) : TS_Link_Type() {
  // On an empty result the object keeps the defaults of the delegated constructor, including its
  // type code.
  if (!AQuery.Eof()) Link_Type_Row().Read(AQuery, *this);
}

TS_Link_Type::TS_Link_Type(const TXML_Node& ANode, const std::string& ADir_Files) : TNamed_Object(ANode, ADir_Files) {
  // Sets the same type code as the default constructor, which this constructor does not delegate
  // to.
  TD = iTD_Link_Type;
}

// Drops the commit effects registered for this object, so none of them runs after it is gone.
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
  // The callback deletes through Delete_Link_Type with the link-type code, so a removed row takes
  // its links along.
  Write_Row(Link_Type_Row(), *this, [](int32_t AID) { Delete_Link_Type(AID, iTD_Link_Type); });
}

namespace {
// The links of the chosen link types, then their rows.
void Delete_Link_Types_Where(const std::string& ACondition, int32_t AID) {
  auto Query = Create_Query();
  // Links go first: they name their type by ID_Type_Lien, so they are found through the same
  // condition while the link type rows still exist.
  Query->Set_SQL("DELETE FROM Lien WHERE ID_Type_Lien IN (SELECT ID_S_Link_Type FROM S_Link_Type WHERE " + ACondition +
                 ")");
  Set_Param_Integer(*Query, "pID", AID, false);
  Exec_SQL(*Query, nullptr, true);
  Query->Set_SQL("DELETE FROM S_Link_Type WHERE " + ACondition);
  // Bound again because the statement text was replaced.
  Set_Param_Integer(*Query, "pID", AID, false);
  Exec_SQL(*Query, nullptr, true);
}

int32_t Scalar_Of(const std::string& ASQL, const char* AParam, int32_t AValue) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, AParam, AValue, false);
  Query->Open();
  // No row reads as 0, which callers take as no match.
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}
}  // namespace

void Delete_Link_Type(int32_t AID, int32_t ATD) {
  // Checked before the transaction opens, so a wrong code changes nothing.
  if (ATD != iTD_Link_Type && ATD != iTD_Attribute && ATD != iTD_Object_Type)
    throw EDelete_Function(iTD_Link_Type, ATD);
  Write_In_Transaction([AID, ATD] {
    switch (ATD) {
      case iTD_Link_Type: Delete_Link_Types_Where("ID_S_Link_Type = :pID", AID); break;
      case iTD_Attribute: {
        const int32_t iID_Link_Type =
            Scalar_Of("SELECT ID_Type_Lien FROM Propriete_Entite WHERE ID_Propriete_Entite = :pID", "pID", AID);
        // An attribute that is not a link, or is unknown, has no link type to remove.
        if (iID_Link_Type <= 0) break;
        // The other end's attribute, while it exists, keeps the link type and its links.
        const int32_t iUsers = Scalar_Of(
            "SELECT COUNT(*) FROM Propriete_Entite WHERE Heritee = 0 AND ID_Type_Lien = :pID_LT", "pID_LT",
            iID_Link_Type);
        // The count includes the attribute being deleted while its row exists. A forward attribute
        // whose backward partner still exists gives 2, and the link type is kept; alone it gives
        // 1, and both the type and its links go.
        if (iUsers < 2) Delete_Link_Types_Where("ID_S_Link_Type = :pID", iID_Link_Type);
        break;
      }
      default:
        // The only code left here is the object type. One statement covers both ends, so a link
        // type from the type to itself is deleted once.
        Delete_Link_Types_Where("ID_S_Object_Type_Source = :pID OR ID_S_Object_Type_Destination = :pID", AID);
        break;
    }
  });
}

TS_Link_Type* Create_Link_Type() { return new TS_Link_Type(); }
