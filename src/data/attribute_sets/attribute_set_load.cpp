// Loading attribute sets with their levels, as the active user sees them: a
// set when one of the user's groups holds a right on its object type, a level
// when one holds a right on its attribute.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/attribute_sets/attribute_sets.h"
#include "foundation/database/query_layer.h"
#include "foundation/objects/object_lists.h"
#include "lumden/login.h"
#include "structure/cache/structure_cache.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/object_types.h"

namespace {
// Item and highest right of the user's groups, grouped on the integer key
// alone: no backend groups or compares the long texts of the rows.
std::string Rights_Of_User(const std::string& ATable, const std::string& AItem_Column, const std::string& AParam) {
  return "(SELECT R." + AItem_Column + " AS ID_Item, MAX(R.iRight) AS iRight FROM " + ATable +
         " R INNER JOIN RM_Users_Group_User UGU ON UGU.ID_RM_Users_Group = R.ID_RM_Users_Group"
         " INNER JOIN RM_User U ON U.ID_RM_User = UGU.ID_RM_User WHERE U.ID_RM_User = :" + AParam +
         " GROUP BY R." + AItem_Column + ")";
}

// FROM and WHERE shared by both statements: the visible sets of the kinds.
std::string Visible_Sets(TAttribute_Set_Types ATypes, int32_t AID_Data_Table) {
  std::string sIn;
  for (int i = 0; i <= astUsers_Group; ++i)
    if (ATypes & (1u << i)) sIn += (sIn.empty() ? ":pType" : ", :pType") + std::to_string(i + 1);
  std::string s = " INNER JOIN S_Object_Type OT ON OT.ID_S_Object_Type = S.ID_S_Object_Type INNER JOIN " +
                  Rights_Of_User("RM_Right_Object_Type", "ID_S_Object_Type", "pID_User") +
                  " ROT ON ROT.ID_Item = S.ID_S_Object_Type WHERE S.iType IN (" + sIn + ") ";
  if (AID_Data_Table > 0) s += "AND S.ID_D_Data_Table = :pID_Data_Table ";
  return s;
}

void Bind(TADOQuery& AQuery, TAttribute_Set_Types ATypes, int32_t AID_Data_Table, int32_t AID_User) {
  for (int i = 0; i <= astUsers_Group; ++i)
    if (ATypes & (1u << i)) Set_Param_Integer(AQuery, "pType" + std::to_string(i + 1), i, false);
  if (AID_Data_Table > 0) Set_Param_Integer(AQuery, "pID_Data_Table", AID_Data_Table, false);
  Set_Param_Integer(AQuery, "pID_User", AID_User, false);
}

// Moves each level under AID_Parent, then its subtree, into the list.
void Attach(std::map<int32_t, std::vector<TS_Attribute_Set_Level*>>& AChildren, int32_t AID_Parent,
            TObjectList& AList, std::set<TS_Attribute_Set_Level*>& AAttached) {
  auto It = AChildren.find(AID_Parent);
  if (It == AChildren.end()) return;
  for (TS_Attribute_Set_Level* p : It->second) {
    if (!AAttached.insert(p).second) continue;
    AList.Add(p);
    if (p->ID != AID_Parent) Attach(AChildren, p->ID, AList, AAttached);
  }
}
}  // namespace

std::unique_ptr<TObjectList> Create_OL_Attribute_Set(TAttribute_Set_Types ATypes, int32_t AID_Data_Table,
                                                     int32_t AID_User, TStructure_Cache* ACache) {
  auto Result = std::make_unique<TObjectList>(true);
  if (ATypes == 0) return Result;
  if (AID_User == 0) AID_User = Get_Active_User_ID();
  const std::string sSets = Visible_Sets(ATypes, AID_Data_Table);
  std::map<int32_t, TS_Attribute_Set*> Sets;
  {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT " + Attribute_Set_Row().Select_List("S") + " FROM S_Attribute_Set S" + sSets +
                   "ORDER BY S.ID_S_Attribute_Set");
    Bind(*Query, ATypes, AID_Data_Table, AID_User);
    for (Query->Open(); !Query->Eof(); Query->Next()) {
      auto* p = new TS_Attribute_Set(*Query);
      Result->Add(p);
      Sets[p->ID] = p;
    }
  }
  // Keys in C++ order, whatever the database's.
  Result->Sort(Compare_ID_Asc);
  if (Sets.empty()) return Result;

  TObjectList Levels(true);
  {
    auto Query = Create_Query();
    Query->Set_SQL(
        "SELECT " + Attribute_Set_Level_Row().Select_List("L") +
        " FROM S_Attribute_Set_Level L INNER JOIN S_Attribute_Set S ON S.ID_S_Attribute_Set = L.ID_S_Attribute_Set "
        "INNER JOIN Propriete_Entite P ON P.ID_Propriete_Entite = "
        "L.ID_S_Attribute INNER JOIN " + Rights_Of_User("RM_Right_Attribute", "ID_S_Attribute", "pID_User_Att") +
        " RA ON RA.ID_Item = L.ID_S_Attribute" + sSets + "ORDER BY L.ID_S_Attribute_Set_Level");
    Bind(*Query, ATypes, AID_Data_Table, AID_User);
    Set_Param_Integer(*Query, "pID_User_Att", AID_User, false);
    for (Query->Open(); !Query->Eof(); Query->Next()) Levels.Add(new TS_Attribute_Set_Level(*Query));
  }
  Levels.Sort(Compare_ID_Asc);
  // Each level goes to its set's list, depth first, siblings by key; a level
  // whose parent was not read (no right on its attribute) is not attached,
  // nor is anything below it.
  std::map<int32_t, std::vector<TS_Attribute_Set_Level*>> Children;
  for (TObject* p : Levels) {
    auto* pLevel = static_cast<TS_Attribute_Set_Level*>(p);
    Children[pLevel->ID_Parent].push_back(pLevel);
  }
  std::set<TS_Attribute_Set_Level*> Attached;
  for (TS_Attribute_Set_Level* pTop : Children[0]) {
    auto It = Sets.find(pTop->ID_Attribute_Set);
    if (It == Sets.end()) continue;
    Attached.insert(pTop);
    It->second->OL_Level->Add(pTop);
    Attach(Children, pTop->ID, *It->second->OL_Level, Attached);
  }
  Levels.Set_OwnsObjects(false);
  for (TObject* p : Levels)
    if (!Attached.count(static_cast<TS_Attribute_Set_Level*>(p))) delete p;

  if (ACache) {
    // The cache being built is not in place yet: names and icons come from it.
    for (auto& Entry : Sets) {
      TS_Attribute_Set* pSet = Entry.second;
      TS_Object_Type* pOT = pSet->ID_OT > 0 ? ACache->Find_Object_Type(pSet->ID_OT) : nullptr;
      pSet->iIcon = pSet->ID_OT <= 0 ? 0 : pOT ? pOT->iIcon : -1;
      for (TObject* p : *pSet->OL_Level) {
        auto* pLevel = static_cast<TS_Attribute_Set_Level*>(p);
        TS_Attribute* pAttribute = ACache->Find_Attribute(pLevel->ID_Attribute);
        pLevel->sName = pAttribute ? pAttribute->Get_Name() : std::string();
      }
    }
  }
  return Result;
}
