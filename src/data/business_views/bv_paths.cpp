// Every path by which an object is reached in a business view: its tree path
// when it is of the view's type, then, for each level that leads to its type,
// the links of that level and of each level above it followed backwards for
// the whole frontier at once (one statement per level), then the object tree
// climbed from the top-level objects (one statement per depth).
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "data/business_views/business_views.h"
#include "data/objects/object_sql.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/database/db_session.h"
#include "foundation/helpers/coded_error.h"
#include "lumden/login.h"
#include "lumden/object_paths.h"
#include "lumden/object_tree.h"
#include "lumden/structure_cache.h"
#include "platform/text/string_list.h"

namespace {
using TFrontier = std::vector<std::pair<int32_t, TReverse_Path*>>;

TReverse_Path* Add_Node(TReverse_Path& AParent, int32_t AID) {
  auto* p = new TReverse_Path(AID);
  AParent.OL_Reverse_Path->Add(p);
  return p;
}

// Clears the user's link table, fills it with the (lower, upper) pairs that
// the statement selects from the objects of the table, reads them back in
// order and replaces the objects of the table by the upper ends.
std::vector<std::pair<int32_t, int32_t>> Step_Up(TADOQuery& ASelect_Pairs, const std::string& AObject_Table) {
  const std::string L = Get_Temp_Link_Table_Name();
  if (L.empty()) throw ENo_User_Connected();
  Clear_Table(L, Get_Main_Connection(), nullptr, true);
  Exec_SQL(ASelect_Pairs, nullptr, true);
  std::vector<std::pair<int32_t, int32_t>> vPairs;
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_S_Object_Source, ID_S_Object_Destination FROM " + L);
  for (Query->Open(); !Query->Eof(); Query->Next())
    vPairs.emplace_back(Query->Fields(0).AsInteger(), Query->Fields(1).AsInteger());
  std::sort(vPairs.begin(), vPairs.end());
  vPairs.erase(std::unique(vPairs.begin(), vPairs.end()), vPairs.end());
  if (!vPairs.empty()) Fill_Object_Table_From_Link_Table(AObject_Table, true);
  return vPairs;
}

std::string Insert_Pairs() {
  return "INSERT INTO " + Get_Temp_Link_Table_Name() + " (ID_S_Object_Source, ID_S_Object_Destination) ";
}

// The level's links followed backwards from the objects of the table: an
// associative attribute through its right then its left attribute, any other
// against its own direction.
std::vector<std::pair<int32_t, int32_t>> Climb(const TS_Attribute_Set_Level& ALevel, const std::string& ATable) {
  auto Query = Create_Query();
  const int32_t iAttribute = ALevel.ID_Attribute;
  if (Get_Attribute_Associativity(iAttribute)) {
    // Each end of the associative object is read from its attribute's own direction.
    const int32_t iLeft = Get_Ass_Attribute_ID_Left_Attribute(iAttribute);
    const int32_t iRight = Get_Ass_Attribute_ID_Right_Attribute(iAttribute);
    const bool bRight_Inverse = Get_Attribute_Inverse(iRight), bLeft_Inverse = Get_Attribute_Inverse(iLeft);
    const std::string sR_Associative = bRight_Inverse ? "R.ID_Entite_Destination" : "R.ID_Entite_Source";
    const std::string sR_Lower = bRight_Inverse ? "R.ID_Entite_Source" : "R.ID_Entite_Destination";
    const std::string sL_Associative = bLeft_Inverse ? "L.ID_Entite_Destination" : "L.ID_Entite_Source";
    const std::string sL_Upper = bLeft_Inverse ? "L.ID_Entite_Source" : "L.ID_Entite_Destination";
    Query->Set_SQL(Insert_Pairs() + "SELECT " + sR_Lower + ", " + sL_Upper + " FROM (Lien R INNER JOIN Lien L ON " +
                   sL_Associative + " = " + sR_Associative + ") INNER JOIN " + ATable + " T ON T.ID_Entite = " +
                   sR_Lower + " WHERE R.ID_Type_Lien = :pID_Right AND L.ID_Type_Lien = :pID_Left");
    Set_Param_Integer(*Query, "pID_Right", Get_Attribute_ID_LT(iRight), false);
    Set_Param_Integer(*Query, "pID_Left", Get_Attribute_ID_LT(iLeft), false);
  } else {
    const bool bInverse = Get_Attribute_Inverse(iAttribute);
    const std::string sLower = bInverse ? "ID_Entite_Source" : "ID_Entite_Destination";
    const std::string sUpper = bInverse ? "ID_Entite_Destination" : "ID_Entite_Source";
    Query->Set_SQL(Insert_Pairs() + "SELECT Lien." + sLower + ", Lien." + sUpper + " FROM Lien INNER JOIN " + ATable +
                   " T ON T.ID_Entite = Lien." + sLower + " WHERE Lien.ID_Type_Lien = :pID_Link_Type");
    Set_Param_Integer(*Query, "pID_Link_Type", Get_Attribute_ID_LT(iAttribute), false);
  }
  return Step_Up(*Query, ATable);
}

// Each frontier node gets its chain of ancestors in the object tree, the
// whole frontier one depth at a time; a loop of parents raises EDev.
void Climb_Tree(TFrontier AFrontier, const std::string& ATable) {
  std::map<TReverse_Path*, std::set<int32_t>> Chain;  // the objects already on each start's chain
  std::map<TReverse_Path*, TReverse_Path*> Start_Of;
  for (auto& [iID, pNode] : AFrontier) {
    Start_Of[pNode] = pNode;
    Chain[pNode].insert(iID);
  }
  while (!AFrontier.empty()) {
    auto Query = Create_Query();
    Query->Set_SQL(Insert_Pairs() + "SELECT Entite.ID_Entite, Entite.ID_Pere FROM Entite INNER JOIN " + ATable +
                   " T ON T.ID_Entite = Entite.ID_Entite WHERE Entite.ID_Pere > 0");
    const std::vector<std::pair<int32_t, int32_t>> vPairs = Step_Up(*Query, ATable);
    std::map<int32_t, int32_t> Parent_Of(vPairs.begin(), vPairs.end());
    TFrontier Next;
    for (auto& [iID, pNode] : AFrontier) {
      auto It = Parent_Of.find(iID);
      if (It == Parent_Of.end()) continue;
      TReverse_Path* pStart = Start_Of[pNode];
      if (!Chain[pStart].insert(It->second).second)
        throw EDev("Create_OL_Path_From_Business_View",
                   "The parents of object " + std::to_string(iID) + " loop back.");
      TReverse_Path* pUp = Add_Node(*pNode, It->second);
      Start_Of[pUp] = pStart;
      Next.emplace_back(It->second, pUp);
    }
    AFrontier = std::move(Next);
  }
}
}  // namespace

TObjectList* Create_OL_Path_From_Business_View(int32_t AID_View, int32_t AID_Object) {
  auto Result = std::make_unique<TObjectList>(true);
  TS_Attribute_Set* pView = Get_Business_View(AID_View);
  if (!pView) return Result.release();
  const int32_t iOT = Get_Object_ID_OT(AID_Object);
  std::set<std::vector<int32_t>> Returned;
  if (pView->ID_OT == iOT) {
    TPath* pPath = Create_Path(AID_Object);
    Returned.insert(pPath->arr_ID);
    Result->Add(pPath);
  }
  for (TObject* pObject : *pView->OL_Level) {
    auto* pLevel = static_cast<TS_Attribute_Set_Level*>(pObject);
    if (Get_Level_Next_OT(*pLevel, true) != iOT) continue;
    // A tree of its own per level, so that each path is returned once.
    TReverse_Path Root(AID_Object);
    TFrontier Frontier{{AID_Object, &Root}};
    TScoped_Object_Table Table;
    Fill_Object_Table_From_Single_Object(Table.sName, AID_Object, true);
    bool bReached_Top = true;
    std::map<TReverse_Path*, TReverse_Path*> Parent_Of;
    std::set<int32_t> Levels_Climbed;
    for (TS_Attribute_Set_Level* pCurrent = pLevel; pCurrent;
         pCurrent = pCurrent->ID_Parent > 0 ? Find_Level(*pView, pCurrent->ID_Parent) : nullptr) {
      if (!Levels_Climbed.insert(pCurrent->ID).second) break;  // a loop of levels
      const std::vector<std::pair<int32_t, int32_t>> vPairs = Climb(*pCurrent, Table.sName);
      if (vPairs.empty()) {
        // Nothing leads to the object through this level: no path of it reaches a top object.
        bReached_Top = false;
        break;
      }
      TFrontier Next;
      std::set<TReverse_Path*> Extended;
      for (const auto& [iLower, iUpper] : vPairs)
        for (auto& [iID, pNode] : Frontier)
          if (iID == iLower) {
            TReverse_Path* pUp = Add_Node(*pNode, iUpper);
            Parent_Of[pUp] = pNode;
            Extended.insert(pNode);
            Next.emplace_back(iUpper, pUp);
          }
      // A node that leads no higher is no path: it goes with the branch only it kept.
      for (auto& [iID, pNode] : Frontier)
        for (TReverse_Path* p = pNode; p != &Root && !Extended.count(pNode) && p->OL_Reverse_Path->Empty();) {
          TReverse_Path* pParent = Parent_Of[p];
          pParent->OL_Reverse_Path->Remove(p);
          p = pParent;
        }
      Frontier = std::move(Next);
    }
    if (!bReached_Top) continue;
    Climb_Tree(Frontier, Table.sName);
    std::unique_ptr<TObjectList> Paths(Root.Create_OL_Path());
    for (int i = Paths->Count() - 1; i >= 0; --i) {
      auto* pPath = static_cast<TPath*>(Paths->Items(i));
      if (!Returned.insert(pPath->arr_ID).second) continue;
      Result->Add(Paths->Extract(pPath));
    }
  }
  return Result.release();
}
