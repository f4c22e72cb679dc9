// The rights of objects: deduced from object-type rights, given to new
// objects, rewritten for groups.
#include <utility>
#include <vector>

#include "foundation/database/db_session.h"
#include "foundation/database/kept_queries.h"
#include "foundation/database/query_layer.h"
#include "lumden/login.h"
#include "platform/text/ustring.h"
#include "structure/rights/rights.h"
#include "structure/cache/structure_cache.h"

namespace {
// The object's type, as a condition on an object-type column.
constexpr char sThe_Object_Type[] = " = (SELECT E.ID_Type_Entite FROM Entite E WHERE E.ID_Entite = :pID_Object)";
}  // namespace

TDB_Right Get_Object_Right_Deduced(TDB_Right ARight_OT) {
  switch (ARight_OT) {
    case dbrRead:
    case dbrAdd: return dbrRead;
    case dbrModif:
    case dbrStructure: return dbrStructure;
    default: return dbrNone;
  }
}

TDB_Right Get_Attribute_Right_Deduced(TDB_Right ARight_OT) {
  switch (ARight_OT) {
    case dbrRead: return dbrRead;
    case dbrAdd:
    case dbrModif:
    case dbrStructure: return dbrModif;
    default: return dbrNone;
  }
}

TDB_Right Promote_Owned_Object_Right(TDB_Right AObject_Right, TDB_Right AObject_Type_Right,
                                     bool AOwned_By_Active_User) {
  // A user who may add objects of a type has full rights on those the user owns.
  if (AObject_Right == dbrRead && AObject_Type_Right == dbrAdd && AOwned_By_Active_User) return dbrStructure;
  return AObject_Right;
}

TDB_Right Get_Object_Right(int32_t AID_Object) {
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT MAX(R.iRight), E.ID_Type_Entite, E.ID_Proprietaire FROM RM_Right_Object R INNER JOIN "
      "RM_Users_Group_User UGU ON UGU.ID_RM_Users_Group = R.ID_RM_Users_Group INNER JOIN Entite E ON "
      "E.ID_Entite = R.ID_S_Object WHERE R.ID_S_Object = :pID_Object AND UGU.ID_RM_User = :pID_User "
      "GROUP BY E.ID_Type_Entite, E.ID_Proprietaire");
  Set_Param_Integer(*Query, "pID_Object", AID_Object, false);
  Set_Param_Integer(*Query, "pID_User", Get_Active_User_ID(), false);
  Query->Open();
  if (Query->Eof()) return dbrNone;
  const auto Right = static_cast<TDB_Right>(Query->Fields(0).AsInteger());
  const int32_t iID_Owner = Query->Fields(2).AsInteger();
  const int32_t iID_User_Object = Get_Active_User_ID_Object();
  return Promote_Owned_Object_Right(Right, Get_OT_Right(Query->Fields(1).AsInteger()),
                                    iID_User_Object > 0 && iID_Owner == iID_User_Object);
}

std::string Read_Object_Name(int32_t AID_Object) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT Nom FROM Entite WHERE ID_Entite = :pID_Object");
  Set_Param_Integer(*Query, "pID_Object", AID_Object, false);
  Query->Open();
  return Query->Eof() ? std::string() : Trim(Query->Fields(0).AsString());
}

void Define_Object_Default_Rights(int32_t AID_Object, int32_t AID_Parent, bool AKeep_Existing) {
  if (!AKeep_Existing) {
    auto Query = Create_Query();
    Query->Set_SQL("DELETE FROM RM_Right_Object WHERE ID_S_Object = :pID_Object");
    Set_Param_Integer(*Query, "pID_Object", AID_Object, false);
    Exec_SQL(*Query, nullptr, true);
  }
  // One row per group, even when a group holds two rows on the type.
  std::string sFrom = " FROM RM_Right_Object_Type R WHERE R.iRight_New_Object > 0 AND R.ID_S_Object_Type" +
                      std::string(sThe_Object_Type);
  // Under a parent, an object is given rights only where its parent has some.
  if (AID_Parent > 0) sFrom += " AND EXISTS (SELECT 1 FROM RM_Right_Object P WHERE P.ID_S_Object = :pID_Parent)";
  sFrom += " GROUP BY R.ID_RM_Users_Group";
  // The texts kept across calls: every creation runs them.
  if (Connection_Kind(Get_Main_Connection()) != dbtACCESS) {
    // On a server the rows go in as they are read, one round trip whatever
    // the groups (read committed: the read takes no locks).
    TADOQuery& Give = Kept_Query(
        "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) SELECT MAX(R.iRight_New_Object), "
        "R.ID_RM_Users_Group, :pID_Object" + sFrom);
    Set_Param_Integer(Give, "pID_Object", AID_Object, false);
    if (AID_Parent > 0) Set_Param_Integer(Give, "pID_Parent", AID_Parent, false);
    Exec_SQL(Give, nullptr, true);
    return;
  }
  // The embedded file reads the groups' rights first and inserts each row
  // alone: an insert of one row needs no statement journal, where an
  // INSERT ... SELECT keeps one (written, then truncated) for every creation.
  TADOQuery& Read = Kept_Query("SELECT MAX(R.iRight_New_Object), R.ID_RM_Users_Group" + sFrom);
  Set_Param_Integer(Read, "pID_Object", AID_Object, false);
  if (AID_Parent > 0) Set_Param_Integer(Read, "pID_Parent", AID_Parent, false);
  std::vector<std::pair<int32_t, int32_t>> Rights;
  for (Read.Open(); !Read.Eof(); Read.Next())
    Rights.emplace_back(Read.Fields(0).AsInteger(), Read.Fields(1).AsInteger());
  Read.Close();
  if (Rights.empty()) return;
  TADOQuery& Insert = Kept_Query(
      "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (:piRight, :pID_Group, :pID_Object)");
  Set_Param_Integer(Insert, "pID_Object", AID_Object, false);
  for (const auto& [iRight, iGroup] : Rights) {
    Set_Param_Integer(Insert, "piRight", iRight, false);
    Set_Param_Integer(Insert, "pID_Group", iGroup, false);
    Exec_SQL(Insert, nullptr, true);
  }
}

void Modify_Object_Rights(int32_t AID_Object, TDB_Right ARight, int32_t AID_Users_Group) {
  if (AID_Users_Group == iID_Users_Group_Administrators) return;
  const std::string sGroups = AID_Users_Group > 0 ? " AND ID_RM_Users_Group = :pID_Users_Group"
                                                  : " AND ID_RM_Users_Group <> :pID_Administrators";
  auto Query = Create_Query();
  Query->Set_SQL("DELETE FROM RM_Right_Object WHERE ID_S_Object = :pID_Object" + sGroups);
  Set_Param_Integer(*Query, "pID_Object", AID_Object, false);
  if (AID_Users_Group > 0)
    Set_Param_Integer(*Query, "pID_Users_Group", AID_Users_Group, false);
  else
    Set_Param_Integer(*Query, "pID_Administrators", iID_Users_Group_Administrators, false);
  Exec_SQL(*Query, nullptr, true);
  if (ARight == dbrNone) return;

  // Groups that read or add objects of the type read the object; those that
  // modify or structure it get the right given.
  Query->Set_SQL(
      "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) SELECT :piRight, ID_RM_Users_Group, "
      ":pID_Object FROM RM_Right_Object_Type WHERE iRight >= :piRight_Min AND iRight <= :piRight_Max AND "
      "ID_S_Object_Type" +
      std::string(sThe_Object_Type) + sGroups + " GROUP BY ID_RM_Users_Group");
  struct TGrant {
    TDB_Right iRight_Min, iRight_Max, iRight;
  };
  for (const TGrant& G : {TGrant{dbrRead, dbrAdd, dbrRead}, TGrant{dbrModif, dbrStructure, ARight}}) {
    Set_Param_Integer(*Query, "piRight", G.iRight, false);
    Set_Param_Integer(*Query, "piRight_Min", G.iRight_Min, false);
    Set_Param_Integer(*Query, "piRight_Max", G.iRight_Max, false);
    Exec_SQL(*Query, nullptr, true);
  }
}
