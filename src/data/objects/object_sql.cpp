/*
 * Builds the SQL fragments that the object reads share and checks every outside value before it
 * becomes SQL text. Table names pass only when they are registered temporary tables, and
 * identifier lists are read as integers and de-duplicated. Lists then reach SQL as "=" or IN
 * conditions in slices, or as BETWEEN ranges. Rights_Join with sUser_Condition keeps only objects
 * the active user can read, and Bind_Active_User must then bind that user before the query opens.
 */
#include "data/objects/object_sql.h"

#include <algorithm>
#include <unordered_set>

#include "data/objects/object_type_lookup.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "platform/text/string_list.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

// The MAX over the rights is the one aggregate, so sObject_Group_By must list every other column
// selected here.
const char* const sObject_Columns =
    "Entite.ID_Entite, Entite.Nom, Entite.ID_Type_Entite, Entite.ID_Pere, Entite.Dossier, Entite.A_Des_Enfants, "
    "Entite.Date_Ajout, Entite.ID_Proprietaire, MAX(RM_Right_Object.iRight) AS iRight, Entite.Ordre, Entite.iTag";
const char* const sObject_Group_By =
    " GROUP BY Entite.ID_Entite, Entite.Nom, Entite.ID_Type_Entite, Entite.ID_Pere, Entite.Dossier, "
    "Entite.A_Des_Enfants, Entite.Date_Ajout, Entite.ID_Proprietaire, Entite.Ordre, Entite.iTag ";
const char* const sUser_Condition = "RM_Users_Group_User.ID_RM_User = :pID_User";

std::string Rights_Join(const std::string& AFrom) {
  // The inner joins drop objects that have no right row for any group. AFrom must contain Entite,
  // since the join names Entite.ID_Entite, and the caller adds sUser_Condition.
  return "((" + AFrom +
         " INNER JOIN RM_Right_Object ON RM_Right_Object.ID_S_Object = Entite.ID_Entite) INNER JOIN "
         "RM_Users_Group_User ON RM_Users_Group_User.ID_RM_Users_Group = RM_Right_Object.ID_RM_Users_Group)";
}

void Bind_Active_User(TADOQuery& AQuery) { Set_Param_Integer(AQuery, "pID_User", Active_User(), false); }

void Check_Object_Table(const std::string& ATable_Name, const char* AFunction_Name) {
  // Only a name found among this session's registered temporary tables is ever pasted into SQL.
  if (!Is_Registered_Temp_Table(ATable_Name))
    throw EDev(std::string(AFunction_Name) + ": \"" + ATable_Name + "\" is not a temporary table of this session.");
}

std::vector<int32_t> Read_ID_List(const TStringList* ASL_ID, const char* AFunction_Name) {
  std::vector<int32_t> IDs;
  if (!ASL_ID) return IDs;
  std::unordered_set<int32_t> Seen;
  // Each item is trimmed before parsing, and repeats keep their first place: " 4", "7", "4" give
  // 4, 7.
  for (int i = 0; i < ASL_ID->Count(); ++i) {
    int32_t iID = 0;
    if (!TryStrToInt(Trim(ASL_ID->Strings(i)), iID))
      throw EDev(std::string(AFunction_Name) + ": \"" + ASL_ID->Strings(i) + "\" is not an identifier.");
    if (Seen.insert(iID).second) IDs.push_back(iID);
  }
  return IDs;
}

std::string In_Condition(const std::vector<int32_t>& AIDs, const char* AFunction_Name) {
  // An empty IN list is an SQL syntax error: refuse it before any statement.
  if (AIDs.empty()) throw EDev(std::string(AFunction_Name) + ": no identifier to select.");
  // The cap keeps each statement's IN list within the slice size that For_Each_Slice uses.
  if (AIDs.size() > iMax_IDs_Per_Statement)
    throw EDev(std::string(AFunction_Name) + ": more than 951 identifiers in one statement.");
  // A single identifier uses the "=" form instead of a one-item IN list.
  if (AIDs.size() == 1) return "=" + std::to_string(AIDs[0]) + " ";
  return " IN (" + Join_IDs(AIDs, 0, AIDs.size()) + ") ";
}

std::vector<std::pair<int32_t, int32_t>> ID_Ranges(std::vector<int32_t> AIDs) {
  std::sort(AIDs.begin(), AIDs.end());
  std::vector<std::pair<int32_t, int32_t>> Ranges;
  for (int32_t iID : AIDs) {
    // Comparing in 64 bits keeps the +1 from overflowing at the largest int32. For example 5, 3,
    // 4, 9, 9 sort to 3, 4, 5, 9, 9 and give (3,5) and (9,9).
    if (!Ranges.empty() && static_cast<int64_t>(iID) <= static_cast<int64_t>(Ranges.back().second) + 1) {
      Ranges.back().second = std::max(Ranges.back().second, iID);
      continue;
    }
    // Starting one run past iMax_ID_Ranges gives an empty result, which the caller reads as "use
    // IN lists".
    if (Ranges.size() == iMax_ID_Ranges) return {};
    Ranges.emplace_back(iID, iID);
  }
  return Ranges;
}

std::string Range_Condition(const std::string& AColumn, const std::vector<std::pair<int32_t, int32_t>>& ARanges) {
  std::string sCondition = "(";
  for (const auto& [iFirst, iLast] : ARanges)
    sCondition += (sCondition.size() > 1 ? " OR " : "") + AColumn + " BETWEEN " + std::to_string(iFirst) + " AND " +
                  std::to_string(iLast);
  return sCondition + ")";
}

int32_t For_Each_Slice(const std::vector<int32_t>& AIDs, const char* AFunction_Name,
                       const std::function<int32_t(const std::string&)>& AStatement) {
  int32_t iRows = 0;
  // With slices of 951, 2000 identifiers run as 951, 951 and 98.
  for (size_t iFirst = 0; iFirst < AIDs.size(); iFirst += iMax_IDs_Per_Statement) {
    const size_t iLast = std::min(AIDs.size(), iFirst + iMax_IDs_Per_Statement);
    const std::vector<int32_t> Slice(AIDs.begin() + static_cast<std::ptrdiff_t>(iFirst),
                                     AIDs.begin() + static_cast<std::ptrdiff_t>(iLast));
    iRows += AStatement(In_Condition(Slice, AFunction_Name));
  }
  return iRows;
}

std::unordered_set<int32_t> Readable_Object_IDs(const std::vector<int32_t>& AIDs) {
  std::unordered_set<int32_t> Readable;
  auto Query = Create_Query();
  For_Each_Slice(AIDs, "Readable_Object_IDs", [&](const std::string& ACondition) {
    // One query serves every slice: its text is replaced and the user is bound again for each one,
    // and the slice adds no rows, so it returns 0.
    Query->Set_SQL(
        "SELECT DISTINCT RM_Right_Object.ID_S_Object FROM RM_Right_Object INNER JOIN RM_Users_Group_User ON "
        "RM_Users_Group_User.ID_RM_Users_Group = RM_Right_Object.ID_RM_Users_Group WHERE RM_Right_Object.ID_S_Object" +
        ACondition + "AND " + sUser_Condition);
    Bind_Active_User(*Query);
    for (Query->Open(); !Query->Eof(); Query->Next()) Readable.insert(Query->Fields(0).AsInteger());
    return 0;
  });
  return Readable;
}

// The table is created with the object and dropped in the destructor, so an exception does not
// leave it behind.
TScoped_Object_Table::TScoped_Object_Table() : sName(Create_Temp_Object_Table()) {}
TScoped_Object_Table::~TScoped_Object_Table() { Drop_Temp_Table(sName); }
