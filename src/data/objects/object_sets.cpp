// The sets of objects built in temporary object tables: by parent (with the
// walk down the subtree), by type, by preselection, by attribute.
#include <functional>
#include <string>
#include <vector>

#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/db_session.h"
#include "foundation/database/db_type.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "data/values/value_kinds.h"
#include "platform/text/string_list.h"

namespace {
const char* const sNot_Folder = " AND (Entite.Dossier = 0 OR Entite.Dossier IS NULL) ";

std::string Insert_Into(const std::string& ATable_Name) {
  return "INSERT INTO " + ATable_Name + " (ID_Entite, Nom_Entite) SELECT Entite.ID_Entite, Entite.Nom FROM ";
}
// Rows already in the target are not inserted again, so a table that already
// holds some of the set keeps its key and the count is of new rows.
std::string Not_Yet_In(const std::string& ATable_Name) {
  return " AND NOT EXISTS (SELECT 1 FROM " + ATable_Name + " Already WHERE Already.ID_Entite = Entite.ID_Entite) ";
}

bool Table_Is_Empty(const std::string& ATable_Name) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_Entite FROM " + ATable_Name);
  Query->Open();
  return Query->Eof();
}

int32_t Run(const std::string& ASQL, const std::function<void(TADOQuery&)>& ABind = {}) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  if (ABind) ABind(*Query);
  return Exec_SQL(*Query, nullptr, true);
}

// The readable rows of the objects, for the walk's conditions.
std::string Readable_By_User() {
  return std::string(" AND EXISTS (SELECT 1 FROM RM_Right_Object INNER JOIN RM_Users_Group_User ON "
                     "RM_Users_Group_User.ID_RM_Users_Group = RM_Right_Object.ID_RM_Users_Group WHERE "
                     "RM_Right_Object.ID_S_Object = Entite.ID_Entite AND ") +
         sUser_Condition + ")";
}

// The whole subtree in one recursive statement, inserted into the target:
// the first generation (the parent condition, the type when asked), then the
// children of each generation. With rights, only readable objects are taken
// and walked through. A walk can only come back to an object through one it
// started from, so leaving those out ends any loop of parents.
int32_t Insert_Subtree(const std::string& ATarget, const std::string& AParent_Condition, int32_t AID_Parent,
                       int32_t AID_OT, const std::string& AStarts_Condition, bool AWith_Rights) {
  const std::string sRights = AWith_Rights ? Readable_By_User() : "";
  std::string sFirst = "SELECT Entite.ID_Entite FROM Entite WHERE Entite.ID_Pere " + AParent_Condition + sRights;
  if (AID_OT > 0) sFirst += " AND Entite.ID_Type_Entite = :pID_OT";
  const std::string sNext = "SELECT Entite.ID_Entite FROM Entite INNER JOIN Subtree ON Entite.ID_Pere = Subtree.ID "
                            "WHERE NOT (Entite.ID_Entite " + AStarts_Condition + ")" + sRights;
  const TDB_Type iKind = Connection_Kind(Get_Main_Connection());
  const bool bRecursive_Keyword = iKind == dbtACCESS || iKind == dbtMySQL;
  const std::string sWith = std::string("WITH ") + (bRecursive_Keyword ? "RECURSIVE " : "") + "Subtree (ID) AS (" +
                            sFirst + " UNION ALL " + sNext + ") ";
  const std::string sInsert = "INSERT INTO " + ATarget + " (ID_Entite, Nom_Entite) ";
  // Reading the target while inserting into it makes the database set the
  // whole result aside first: an empty target needs no such guard.
  const std::string sSelect = "SELECT Entite.ID_Entite, Entite.Nom FROM Entite INNER JOIN Subtree ON Subtree.ID = "
                              "Entite.ID_Entite" + (Table_Is_Empty(ATarget) ? "" : " WHERE 1 = 1" + Not_Yet_In(ATarget));
  // SQL Server puts the common table expression before the INSERT.
  const std::string sSQL = iKind == dbtSQLServer ? sWith + sInsert + sSelect : sInsert + sWith + sSelect;
  return Run(sSQL, [&](TADOQuery& AQuery) {
    if (AQuery.Has_Param("pID_Parent")) Set_Param_Integer(AQuery, "pID_Parent", AID_Parent, false);
    if (AID_OT > 0) Set_Param_Integer(AQuery, "pID_OT", AID_OT, false);
    if (AWith_Rights) Bind_Active_User(AQuery);
  });
}

// The readable (or all) children matching the parent condition, inserted into the table.
int32_t Insert_First_Generation(const std::string& AInto_Table, const std::string& AParent_Condition,
                                bool AWith_Rights, int32_t AID_Parent, int32_t AID_OT) {
  std::string sSQL = Insert_Into(AInto_Table) + (AWith_Rights ? Rights_Join("Entite") : std::string("Entite")) +
                     " WHERE Entite.ID_Pere " + AParent_Condition + Not_Yet_In(AInto_Table);
  if (AID_OT > 0) sSQL += " AND Entite.ID_Type_Entite = :pID_OT ";
  if (AWith_Rights) sSQL += std::string(" AND ") + sUser_Condition + " GROUP BY Entite.ID_Entite, Entite.Nom ";
  return Run(sSQL, [&](TADOQuery& AQuery) {
    if (AParent_Condition.find(":pID_Parent") != std::string::npos)
      Set_Param_Integer(AQuery, "pID_Parent", AID_Parent, false);
    if (AID_OT > 0) Set_Param_Integer(AQuery, "pID_OT", AID_OT, false);
    if (AWith_Rights) Bind_Active_User(AQuery);
  });
}
}  // namespace

int32_t Fill_Object_Table_From_Parent(const std::string& ATable_Name, int32_t AID_Parent, bool ARecursive,
                                      bool AWith_Rights, TStringList* ASL_ID_Parent, int32_t AID_OT) {
  const char* const sFunction = "Fill_Object_Table_From_Parent";
  Check_Object_Table(ATable_Name, sFunction);
  std::vector<int32_t> Parents;
  const bool bList = ASL_ID_Parent != nullptr;
  if (bList) {
    Parents = Read_ID_List(ASL_ID_Parent, sFunction);
    if (Parents.empty()) return 0;
  } else if (AID_Parent > 0 || AID_Parent == iID_Trash) {
    Parents.push_back(AID_Parent);
  } else {
    throw EDev(std::string(sFunction) + ": a positive parent, the trash or a list of parents is needed.");
  }
  // A single positive parent lists its children of every type.
  const int32_t iID_OT = (bList || Parents[0] == iID_Trash) ? AID_OT : 0;

  // Without the walk the children go straight into the target.
  auto First_Generation_Into = [&](const std::string& AInto_Table) {
    if (Parents.size() == 1)
      return Insert_First_Generation(AInto_Table, " = :pID_Parent ", AWith_Rights, Parents[0], iID_OT);
    return For_Each_Slice(Parents, sFunction, [&](const std::string& ACondition) {
      return Insert_First_Generation(AInto_Table, ACondition, AWith_Rights, 0, iID_OT);
    });
  };
  if (!ARecursive) return First_Generation_Into(ATable_Name);

  // The walk starts from the first generation alone, never from rows the
  // target held before; later generations are not filtered by type.
  const std::string sStarts = In_Condition(Parents, sFunction);
  if (Parents.size() == 1) return Insert_Subtree(ATable_Name, " = :pID_Parent ", Parents[0], iID_OT, sStarts, AWith_Rights);
  return Insert_Subtree(ATable_Name, sStarts, 0, iID_OT, sStarts, AWith_Rights);
}

int32_t Fill_Object_Table_From_OT(const std::string& ATable_Name, int32_t AID_OT, bool AAll_Levels,
                                  bool AWith_Folders, TStringList* ASL_ID_OT) {
  const char* const sFunction = "Fill_Object_Table_From_OT";
  Check_Object_Table(ATable_Name, sFunction);
  std::vector<int32_t> Types;
  if (ASL_ID_OT) {
    Types = Read_ID_List(ASL_ID_OT, sFunction);
    if (Types.empty()) return 0;
  } else if (AID_OT > 0) {
    Types.push_back(AID_OT);
  } else {
    throw EDev(std::string(sFunction) + ": a positive object type or a list of object types is needed.");
  }
  // Each object once without grouping the rights' rows: readable is one
  // right row that exists. The slices' types are disjoint, so a table empty
  // at the start needs no guard against rows already in it.
  const bool bGuard = !Table_Is_Empty(ATable_Name);
  return For_Each_Slice(Types, sFunction, [&](const std::string& ACondition) {
    std::string sSQL = Insert_Into(ATable_Name) + "Entite WHERE Entite.ID_Type_Entite " + ACondition +
                       Readable_By_User() + (bGuard ? Not_Yet_In(ATable_Name) : std::string());
    if (!AAll_Levels) sSQL += std::string(" AND ") + sRoot_Condition;
    if (!AWith_Folders) sSQL += sNot_Folder;
    return Run(sSQL, Bind_Active_User);
  });
}

int32_t Fill_Object_Table_From_Single_Object(const std::string& ATable_Name, int32_t AID_Object, bool AEmpty_First) {
  Check_Object_Table(ATable_Name, "Fill_Object_Table_From_Single_Object");
  if (AEmpty_First) Clear_Table(ATable_Name, Get_Main_Connection(), nullptr, true);
  return Run(Insert_Into(ATable_Name) + "Entite WHERE Entite.ID_Entite = :pID_Object" + Not_Yet_In(ATable_Name),
             [AID_Object](TADOQuery& AQuery) { Set_Param_Integer(AQuery, "pID_Object", AID_Object, false); });
}

int32_t Fill_Object_Table_From_Preselection(const std::string& ATable_Name, TStringList* ASL_ID) {
  const char* const sFunction = "Fill_Object_Table_From_Preselection";
  Check_Object_Table(ATable_Name, sFunction);
  return Fill_Object_Table_From_Distinct_IDs(ATable_Name, Read_ID_List(ASL_ID, sFunction), false);
}

int32_t Fill_Object_Table_From_Distinct_IDs(const std::string& ATable_Name, const std::vector<int32_t>& AIDs,
                                            bool AEmpty_Table) {
  // The slices of distinct identifiers are disjoint: a table empty at the
  // start needs no guard against rows already in it (reading the target while
  // inserting into it makes the database set each slice's rows aside first).
  int32_t iRows = 0;
  // A table found empty needs no guard either.
  const bool bGuard = !AIDs.empty() && !AEmpty_Table && !Table_Is_Empty(ATable_Name);
  // More than one slice's identifiers in few runs: one statement by range.
  if (AIDs.size() > iMax_IDs_Per_Statement)
    if (const std::vector<std::pair<int32_t, int32_t>> Ranges = ID_Ranges(AIDs); !Ranges.empty())
      return Run(Insert_Into(ATable_Name) + "Entite WHERE " + Range_Condition("Entite.ID_Entite", Ranges) +
                 (bGuard ? Not_Yet_In(ATable_Name) : std::string()));
  for (size_t iFirst = 0; iFirst < AIDs.size(); iFirst += iMax_IDs_Per_Statement) {
    const size_t iLast = std::min(AIDs.size(), iFirst + iMax_IDs_Per_Statement);
    if (iLast - iFirst == 1 && bGuard) {
      iRows += Fill_Object_Table_From_Single_Object(ATable_Name, AIDs[iFirst], false);
      continue;
    }
    iRows += Run(Insert_Into(ATable_Name) + "Entite WHERE Entite.ID_Entite IN (" + Join_IDs(AIDs, iFirst, iLast) + ")" +
                 (bGuard ? Not_Yet_In(ATable_Name) : std::string()));
  }
  return iRows;
}

int32_t Fill_Object_Table_From_ID(const std::string& ATable_Name, int32_t AID_Object) {
  TStringList SL_ID;
  SL_ID.Add(std::to_string(AID_Object));
  return Fill_Object_Table_From_Preselection(ATable_Name, &SL_ID);
}

int32_t Fill_Object_Table_From_Attribute(const std::string& ATable_Name, int32_t AID_Attribute, int32_t AData_Kind) {
  const char* const sFunction = "Fill_Object_Table_From_Attribute";
  Check_Object_Table(ATable_Name, sFunction);
  const std::string sValues = Value_Table_Of(AData_Kind);
  if (sValues.empty()) throw ETD_Not_Handled(sFunction, AData_Kind);
  return Run(Insert_Into(ATable_Name) + "Entite WHERE EXISTS (SELECT 1 FROM " + sValues + " V WHERE V.ID_Entite = "
                 "Entite.ID_Entite AND V.ID_Propriete_Entite = :pID_Attribute)" + Not_Yet_In(ATable_Name),
             [AID_Attribute](TADOQuery& AQuery) { Set_Param_Integer(AQuery, "pID_Attribute", AID_Attribute, false); });
}
