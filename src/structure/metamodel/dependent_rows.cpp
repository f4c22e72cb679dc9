/*
 * Writes and removes the database rows that hang off metamodel items, each through one
 * parameterized statement built with Create_Query, bound with Set_Param_Integer and run with
 * Exec_SQL. The two grant functions copy rights into new rows with INSERT ... SELECT over the user
 * groups. For attributes, the shared group statement sGroups_With_OT_Right is extended by
 * Attribute_Condition, whose placeholders decide which parameters the caller must bind. The delete
 * functions take a condition on the identifier column, from Addressed_Attributes or from the
 * caller, and bind it as :pID.
 */
#include "structure/metamodel/dependent_rows.h"

#include "foundation/objects/base_objects.h"
#include "foundation/database/query_layer.h"
#include "structure/metamodel/attributes.h"
#include "structure/languages/translations.h"
#include "lumden/type_codes.h"
#include "lumden/users.h"

namespace {
// Each statement selects every group once at most: the conditions are EXISTS tests.
constexpr char sGroups_With_OT_Right[] =
    "FROM RM_Users_Group G WHERE G.iType = :piType AND EXISTS (SELECT 1 FROM RM_Right_Object_Type R "
    "WHERE R.ID_RM_Users_Group = G.ID_RM_Users_Group AND R.ID_S_Object_Type = :pID_OT AND R.iRight = :piRight_OT) ";

// What a group's right on the object type gives it on a new attribute.
std::string Attribute_Condition(const TS_Attribute& A) {
  // An inherited attribute goes only to groups that already hold a row for the attribute it copies
  // (:pID_Inheritage). This test comes before the link codes, so an inherited link attribute
  // follows its source rather than the link test.
  if (A.bInherited)
    return "AND EXISTS (SELECT 1 FROM RM_Right_Attribute RA WHERE RA.ID_RM_Users_Group = G.ID_RM_Users_Group "
           "AND RA.ID_S_Attribute = :pID_Inheritage)";
  // A link attribute is given only when the other end's object type is granted to some group.
  if (A.TD == iTD_Enumeration || A.TD == iTD_Forward)
    return "AND EXISTS (SELECT 1 FROM S_Link_Type L WHERE L.ID_S_Object_Type_Source = :pID_OT AND EXISTS "
           "(SELECT 1 FROM RM_Right_Object_Type D WHERE D.ID_S_Object_Type = L.ID_S_Object_Type_Destination))";
  if (A.TD == iTD_Backward)
    return "AND EXISTS (SELECT 1 FROM S_Link_Type L WHERE L.ID_S_Object_Type_Destination = :pID_OT AND EXISTS "
           "(SELECT 1 FROM RM_Right_Object_Type D WHERE D.ID_S_Object_Type = L.ID_S_Object_Type_Source))";
  // Any other kind adds no condition, so every standard group holding the matching object-type
  // right receives the row.
  return "";
}
}  // namespace

void Grant_Default_Object_Type_Rights(int32_t AID_Object_Type) {
  auto Query = Create_Query();
  Query->Set_SQL(
      "INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type, iRight_New_Object, "
      "iRight_Lkd_Object) SELECT :piRight, G.ID_RM_Users_Group, :pID_OT, :piRight_New_Object, :piRight_Lkd_Object "
      "FROM RM_Users_Group G WHERE G.iType = :piType AND EXISTS (SELECT 1 FROM RM_Right_Function F "
      "WHERE F.ID_RM_Users_Group = G.ID_RM_Users_Group AND F.iRight = :piFunction_Right)");
  Set_Param_Integer(*Query, "piRight", dbrStructure, false);
  Set_Param_Integer(*Query, "pID_OT", AID_Object_Type, false);
  Set_Param_Integer(*Query, "piRight_New_Object", dbrStructure, false);
  Set_Param_Integer(*Query, "piRight_Lkd_Object", dbrNone, false);
  Set_Param_Integer(*Query, "piType", ugtStandard, false);
  Set_Param_Integer(*Query, "piFunction_Right", fraStructure, false);
  Exec_SQL(*Query, nullptr, true);
}

void Grant_Default_Attribute_Rights(const TS_Attribute& AAttribute) {
  auto Query = Create_Query();
  Query->Set_SQL("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) "
                 "SELECT :piRight, G.ID_RM_Users_Group, :pID_Attribute " +
                 std::string(sGroups_With_OT_Right) + Attribute_Condition(AAttribute));
  // There is one run per object-type right, and each run selects the groups holding exactly that
  // right. For example, a group with dbrAdd on the type gets a dbrModif row, a group with dbrRead
  // gets a dbrRead row, and a group with any other right gets none.
  for (int32_t iRight_OT : {dbrRead, dbrAdd, dbrModif, dbrStructure}) {
    Set_Param_Integer(*Query, "piRight", iRight_OT == dbrRead ? dbrRead : dbrModif, false);
    Set_Param_Integer(*Query, "pID_Attribute", AAttribute.ID, false);
    Set_Param_Integer(*Query, "piType", ugtStandard, false);
    Set_Param_Integer(*Query, "pID_OT", AAttribute.ID_OT, false);
    Set_Param_Integer(*Query, "piRight_OT", iRight_OT, false);
    // Bound only when Attribute_Condition put :pID_Inheritage in the text, since the same flag
    // chose that condition.
    if (AAttribute.bInherited) Set_Param_Integer(*Query, "pID_Inheritage", AAttribute.ID_Attribute_Inheritage, false);
    Exec_SQL(*Query, nullptr, true);
  }
}

std::string Addressed_Attributes(int32_t ATD) {
  // Only iTD_Attribute addresses one attribute; every other code is read as an object type
  // identifier and addresses all Propriete_Entite rows of that type.
  return ATD == iTD_Attribute ? " = :pID"
                              : " IN (SELECT ID_Propriete_Entite FROM Propriete_Entite WHERE ID_Type_Entite = :pID)";
}

void Delete_Rights_Of_Attributes(int32_t ATD, int32_t AID) {
  auto Query = Create_Query();
  Query->Set_SQL("DELETE FROM RM_Right_Attribute WHERE ID_S_Attribute" + Addressed_Attributes(ATD));
  Set_Param_Integer(*Query, "pID", AID, false);
  Exec_SQL(*Query, nullptr, true);
}

void Delete_Rights_Of_Object_Type(int32_t AID_Object_Type) {
  auto Query = Create_Query();
  Query->Set_SQL("DELETE FROM RM_Right_Object_Type WHERE ID_S_Object_Type = :pID");
  Set_Param_Integer(*Query, "pID", AID_Object_Type, false);
  Exec_SQL(*Query, nullptr, true);
}

void Delete_Translations_Of(int32_t AItem_TD, const std::string& ACondition, int32_t AID) {
  const TTranslation_Kind* pKind = Find_Translation_Kind(AItem_TD);
  // A kind without translations has nothing to delete, so no statement runs.
  if (!pKind) return;
  auto Query = Create_Query();
  // ACondition completes the test on the item column and must name :pID, the only parameter bound
  // here.
  Query->Set_SQL(std::string("DELETE FROM ") + pKind->sTable + " WHERE " + pKind->sItem_Column + ACondition);
  Set_Param_Integer(*Query, "pID", AID, false);
  Exec_SQL(*Query, nullptr, true);
}
