// Statistics of an attribute over the values the active user can reach:
// the smallest and largest value, and the number of values.
#include <cmath>
#include <string>

#include "data/objects/object_sql.h"
#include "data/values/value_kinds.h"
#include "foundation/database/query_layer.h"
#include "lumden/data_reader.h"
#include "lumden/object_data.h"
#include "platform/database/ado_query.h"
#include "structure/cache/structure_cache.h"

namespace {
// The value's object is one the user's groups hold a right row on (each value
// counted once, however many rows).
const std::string sReadable_Object =
    std::string(" AND EXISTS (SELECT 1 FROM RM_Right_Object INNER JOIN RM_Users_Group_User ON "
                "RM_Users_Group_User.ID_RM_Users_Group = RM_Right_Object.ID_RM_Users_Group WHERE "
                "RM_Right_Object.ID_S_Object = V.ID_Entite AND ") +
    sUser_Condition + ")";

double Extreme_Value(int32_t AID_Attribute, bool AMaximum, const char* AFunction_Name) {
  const int32_t iTD = Get_Attribute_TD(AID_Attribute);
  std::string sColumn, sTable;
  if (iTD >= iTD_Single && iTD <= iTD_Interval_Mean) {
    sTable = "Donnee_Point";
    sColumn = AMaximum ? "MAX(V.Valeur_Max)" : "MIN(V.Valeur_Min)";
  } else if (iTD == iTD_Date_Only || iTD == iTD_Date_Time) {
    sTable = "Donnee_Date";
    sColumn = AMaximum ? "MAX(V.Valeur)" : "MIN(V.Valeur)";
  } else {
    throw EAttribute_Not_Numerical(AFunction_Name, AID_Attribute);
  }
  auto Query = Create_Query();
  Query->Set_SQL("SELECT " + sColumn + " FROM " + sTable + " V WHERE V.ID_Propriete_Entite = :pID_Attribute" +
                 sReadable_Object);
  Set_Param_Integer(*Query, "pID_Attribute", AID_Attribute, false);
  Bind_Active_User(*Query);
  Query->Open();
  if (Query->Eof() || Query->Fields(0).IsNull()) return NAN;
  return Query->Fields(0).AsFloat();
}
}  // namespace

double Get_Attribute_Min_Value(int32_t AID_Attribute) {
  return Extreme_Value(AID_Attribute, false, "Get_Attribute_Min_Value");
}

double Get_Attribute_Max_Value(int32_t AID_Attribute) {
  return Extreme_Value(AID_Attribute, true, "Get_Attribute_Max_Value");
}

int32_t Get_Attribute_Nb_Data(int32_t AID_Attribute) {
  // The kind registry names each kind's table; links have none.
  const TValue_Kind* pKind = Find_Value_Kind(Get_Attribute_TD(AID_Attribute));
  if (!pKind || !*pKind->sTable) return 0;
  auto Query = Create_Query();
  Query->Set_SQL(std::string("SELECT COUNT(*) FROM ") + pKind->sTable +
                 " V WHERE V.ID_Propriete_Entite = :pID_Attribute" + sReadable_Object);
  Set_Param_Integer(*Query, "pID_Attribute", AID_Attribute, false);
  Bind_Active_User(*Query);
  Query->Open();
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}
