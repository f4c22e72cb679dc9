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
#include "foundation/helpers/coded_error.h"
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

// The (lower, upper) pairs of the level's links from the objects: an
// associative attribute through its right then its left attribute, any other
// against its own direction.
std::vector<std::pair<int32_t, int32_t>> Climb(const TS_Attribute_Set_Level& ALevel, const std::vector<int32_t>& AIDs) {
  std::vector<std::pair<int32_t, int32_t>> vPairs;
  TScoped_Object_Table Table;
  TStringList SL;
  for (int32_t iID : AIDs) SL.Add(std::to_string(iID));
  Fill_Object_Table_From_Preselection(Table.sName, &SL);
  auto Query = Create_Query();
  const int32_t iAttribute = ALevel.ID_Attribute;
  if (Get_Attribute_Associativity(iAttribute)) {
    Query->Set_SQL("SELECT R.ID_Entite_Destination, L.ID_Entite_Destination FROM (Lien R INNER JOIN Lien L ON "
                   "L.ID_Entite_Source = R.ID_Entite_Source) INNER JOIN " + Table.sName + " T ON T.ID_Entite = "
                   "R.ID_Entite_Destination WHERE R.ID_Type_Lien = :pID_Right AND L.ID_Type_Lien = :pID_Left");
    Set_Param_Integer(*Query, "pID_Right", Get_Attribute_ID_LT(Get_Ass_Attribute_ID_Right_Attribute(iAttribute)), false);
    Set_Param_Integer(*Query, "pID_Left", Get_Attribute_ID_LT(Get_Ass_Attribute_ID_Left_Attribute(iAttribute)), false);
  } else {
    const bool bInverse = Get_Attribute_Inverse(iAttribute);
    const std::string sLower = bInverse ? "ID_Entite_Source" : "ID_Entite_Destination";
    const std::string sUpper = bInverse ? "ID_Entite_Destination" : "ID_Entite_Source";
    Query->Set_SQL("SELECT Lien." + sLower + ", Lien." + sUpper + " FROM Lien INNER JOIN " + Table.sName +
                   " T ON T.ID_Entite = Lien." + sLower + " WHERE Lien.ID_Type_Lien = :pID_Link_Type");
    Set_Param_Integer(*Query, "pID_Link_Type", Get_Attribute_ID_LT(iAttribute), false);
  }
  for (Query->Open(); !Query->Eof(); Query->Next())
    vPairs.emplace_back(Query->Fields(0).AsInteger(), Query->Fields(1).AsInteger());
  std::sort(vPairs.begin(), vPairs.end());
  vPairs.erase(std::unique(vPairs.begin(), vPairs.end()), vPairs.end());
  return vPairs;
}

// Each frontier node gets its chain of ancestors in the object tree; one
// statement per depth for the whole frontier.
void Climb_Tree(TFrontier AFrontier) {
  std::set<std::pair<TReverse_Path*, int32_t>> Seen;
  std::map<TReverse_Path*, std::set<int32_t>> Chain;  // the objects already above each start
  std::map<TReverse_Path*, TReverse_Path*> Start_Of;
  for (auto& [iID, pNode] : AFrontier) {
    Start_Of[pNode] = pNode;
    Chain[pNode].insert(iID);
  }
  while (!AFrontier.empty()) {
    std::vector<int32_t> vIDs;
    for (auto& Item : AFrontier) vIDs.push_back(Item.first);
    std::sort(vIDs.begin(), vIDs.end());
    vIDs.erase(std::unique(vIDs.begin(), vIDs.end()), vIDs.end());
    std::map<int32_t, int32_t> Parent_Of;
    for (size_t iStart = 0; iStart < vIDs.size(); iStart += 951) {
      auto Query = Create_Query();
      Query->Set_SQL("SELECT ID_Entite, ID_Pere FROM Entite WHERE ID_Entite IN (" +
                     Join_IDs(vIDs, iStart, std::min(vIDs.size(), iStart + 951)) + ")");
      for (Query->Open(); !Query->Eof(); Query->Next())
        Parent_Of[Query->Fields(0).AsInteger()] = Query->Fields(1).IsNull() ? 0 : Query->Fields(1).AsInteger();
    }
    TFrontier Next;
    for (auto& [iID, pNode] : AFrontier) {
      const int32_t iParent = Parent_Of.count(iID) ? Parent_Of[iID] : 0;
      if (iParent <= 0) continue;
      TReverse_Path* pStart = Start_Of[pNode];
      if (!Chain[pStart].insert(iParent).second)
        throw EDev("Create_OL_Path_From_Business_View", "The parents of object " + std::to_string(iID) +
                                                            " loop back.");
      TReverse_Path* pUp = Add_Node(*pNode, iParent);
      Start_Of[pUp] = pStart;
      Next.emplace_back(iParent, pUp);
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
    bool bReached_Top = true;
    std::set<int32_t> Levels_Climbed;
    for (TS_Attribute_Set_Level* pCurrent = pLevel; pCurrent;
         pCurrent = pCurrent->ID_Parent > 0 ? Find_Level(*pView, pCurrent->ID_Parent) : nullptr) {
      if (!Levels_Climbed.insert(pCurrent->ID).second) break;  // a loop of levels
      std::vector<int32_t> vIDs;
      for (auto& Item : Frontier) vIDs.push_back(Item.first);
      std::sort(vIDs.begin(), vIDs.end());
      vIDs.erase(std::unique(vIDs.begin(), vIDs.end()), vIDs.end());
      const std::vector<std::pair<int32_t, int32_t>> vPairs = Climb(*pCurrent, vIDs);
      if (vPairs.empty()) {
        // Nothing leads to the object through this level: no path of it reaches a top object.
        bReached_Top = false;
        break;
      }
      TFrontier Next;
      for (const auto& [iLower, iUpper] : vPairs)
        for (auto& [iID, pNode] : Frontier)
          if (iID == iLower) Next.emplace_back(iUpper, Add_Node(*pNode, iUpper));
      Frontier = std::move(Next);
    }
    if (!bReached_Top) continue;
    Climb_Tree(Frontier);
    std::unique_ptr<TObjectList> Paths(Root.Create_OL_Path());
    for (int i = Paths->Count() - 1; i >= 0; --i) {
      auto* pPath = static_cast<TPath*>(Paths->Items(i));
      if (!Returned.insert(pPath->arr_ID).second) continue;
      Result->Add(Paths->Extract(pPath));
    }
  }
  return Result.release();
}
