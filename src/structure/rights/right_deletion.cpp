/*
 * Deletes rows of groups' rights on an object, an attribute or a whole object type. Each function
 * first checks that it handles the code ATD and otherwise throws EDelete_Function, built from its
 * own right code and ATD. The SQL always binds :pID and may add a condition on one group.
 * Delete_Rows runs that SQL inside Write_In_Transaction.
 */
#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/dependent_rows.h"
#include "structure/metamodel/object_types.h"
#include "structure/rights/rights.h"
#include "foundation/database/write_support.h"

namespace {
// Rewriting a type's rights may delete the rows of very many objects.
constexpr int iObject_Rights_Timeout = 10000;

void Delete_Rows(const std::string& ASQL, int32_t AID, int32_t AID_Users_Group, int ATimeout = 0) {
  Write_In_Transaction([&] {
    auto Query = Create_Query();
    Query->CommandTimeout = ATimeout;
    Query->Set_SQL(ASQL);
    Set_Param_Integer(*Query, "pID", AID, false);
    // The group is bound only when the text holds its parameter, so the caller decides whether a
    // single group is targeted.
    if (Query->Has_Param("pID_Users_Group")) Set_Param_Integer(*Query, "pID_Users_Group", AID_Users_Group, false);
    Exec_SQL(*Query, nullptr, true);
  });
}

constexpr char sOf_The_Group[] = " AND ID_RM_Users_Group = :pID_Users_Group";
}  // namespace

void Delete_Object_Rights(int32_t ATD, int32_t AID, int32_t AID_Users_Group) {
  if (ATD != iTD_Object && ATD != iTD_Object_Type) throw EDelete_Function(iTD_Right_Object, ATD);
  // With the object-type code, the rows of every object of that type go, found through Entite.
  std::string sSQL = ATD == iTD_Object
                         ? "DELETE FROM RM_Right_Object WHERE ID_S_Object = :pID"
                         : "DELETE FROM RM_Right_Object WHERE ID_S_Object IN "
                           "(SELECT ID_Entite FROM Entite WHERE ID_Type_Entite = :pID)";
  // With a group of 0 or less no condition is added, so every group's rows on the object or type
  // are deleted.
  if (AID_Users_Group > 0) sSQL += sOf_The_Group;
  Delete_Rows(sSQL, AID, AID_Users_Group, iObject_Rights_Timeout);
}

void Delete_Attribute_Rights(int32_t ATD, int32_t AID, int32_t AID_Users_Group) {
  if (ATD != iTD_Attribute && ATD != iTD_Object_Type) throw EDelete_Function(iTD_Right_Attribute, ATD);
  // Unlike object rights, the group condition is always added here, so only rows of
  // AID_Users_Group go. Addressed_Attributes gives the rest of the condition on ID_S_Attribute for
  // the code ATD.
  Delete_Rows("DELETE FROM RM_Right_Attribute WHERE ID_S_Attribute" + Addressed_Attributes(ATD) + sOf_The_Group, AID,
              AID_Users_Group);
}

void Delete_Object_Type_Rights(int32_t ATD, int32_t AID, int32_t AID_Users_Group) {
  // Accepts only the object-type code and likewise always limits the delete to one group.
  if (ATD != iTD_Object_Type) throw EDelete_Function(iTD_Right_Object_Type, ATD);
  Delete_Rows(std::string("DELETE FROM RM_Right_Object_Type WHERE ID_S_Object_Type = :pID") + sOf_The_Group, AID,
              AID_Users_Group);
}
