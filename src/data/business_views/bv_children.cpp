// The children of a node of a business view: the top-level objects, then the
// objects linked from each node level by level. Linked objects are read for
// every node at once through one temporary object table, and values through
// one batch read per list, so the statements do not grow with the nodes.
#include <map>
#include <memory>
#include <vector>

#include "data/business_views/business_views.h"
#include "data/objects/object_kinds.h"
#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/objects/type_code_sets.h"
#include "lumden/data_values.h"
#include "lumden/link_values.h"
#include "lumden/object_tree.h"
#include "lumden/sort_codes.h"
#include "lumden/structure_cache.h"
#include "platform/text/string_list.h"

namespace {
// The cached attributes of the levels (not owning).
std::unique_ptr<TObjectList> Attributes_Of(const std::vector<TS_Attribute_Set_Level*>& ALevels) {
  auto List = std::make_unique<TObjectList>(false);
  for (TS_Attribute_Set_Level* p : ALevels)
    if (TS_Attribute* pAttribute = Get_Attribute(p->ID_Attribute, false); pAttribute && List->IndexOf(pAttribute) < 0)
      List->Add(pAttribute);
  return List;
}

// The identifiers the node's link value of the attribute holds.
TStringList* Linked_IDs(TS_Object_Data& ANode, int32_t AID_Attribute) {
  auto* pLink = dynamic_cast<TD_Data_Link*>(ANode.Get_Data(AID_Attribute));
  return pLink ? pLink->Get_SL_ID_Object_Lkd() : nullptr;
}
}  // namespace

// The linked identifiers of the node's values of the link attributes, the
// first value of each attribute, each identifier once.
void Add_Linked_IDs(TStringList& AIDs, const std::vector<TS_Attribute_Set_Level*>& ALevels, TS_Object_Data& ANode) {
  for (TS_Attribute_Set_Level* pLevel : ALevels) {
    if (!TD_In(Get_Attribute_TD(pLevel->ID_Attribute), Arr_TD_Link) && !Get_Attribute_Inherited(pLevel->ID_Attribute))
      continue;
    if (TStringList* pIDs = Linked_IDs(ANode, pLevel->ID_Attribute))
      for (int i = 0; i < pIDs->Count(); ++i)
        if (AIDs.IndexOf((*pIDs)[i]) < 0) AIDs.Add((*pIDs)[i]);
  }
}

TObjectList* Create_OL_BV_Object_Children(TBV_Object* AParent, TS_Attribute_Set* AView, bool AAll_Levels) {
  auto Result = std::make_unique<TObjectList>(true);
  if (!AView) return Result.release();
  const int32_t iLevel = AParent ? AParent->ID_Attribute_Set_Level : 0;
  const std::vector<TS_Attribute_Set_Level*> Levels = Child_Levels(*AView, iLevel);
  std::unique_ptr<TObjectList> Level_Attributes = Attributes_Of(Levels);
  std::vector<TS_Attribute_Set_Level*> All_Grandchildren;
  std::map<int32_t, std::vector<TS_Attribute_Set_Level*>> Grandchildren;
  for (TS_Attribute_Set_Level* pLevel : Levels) {
    Grandchildren[pLevel->ID] = Child_Levels(*AView, pLevel->ID);
    All_Grandchildren.insert(All_Grandchildren.end(), Grandchildren[pLevel->ID].begin(),
                             Grandchildren[pLevel->ID].end());
  }

  // Top-level objects.
  std::vector<TS_Object_Data*> Nodes;
  if (iLevel == 0) {
    TScoped_Object_Table Tops;
    if (!AParent)
      Fill_Object_Table_From_OT(Tops.sName, AView->ID_OT, AAll_Levels, true, nullptr);
    else
      Fill_Object_Table_From_Parent(Tops.sName, AParent->ID, AAll_Levels, true, nullptr, AParent->ID_OT);
    std::unique_ptr<TObjectList> Read(Create_OL_Object_From_Table(Tops.sName, true, iSort_Order_Asc, iTD_BV_Object));
    Read->Set_OwnsObjects(false);
    for (TObject* p : *Read) {
      auto* pNode = static_cast<TBV_Object*>(p);
      pNode->ID_Attribute_Set_Level = 0;
      pNode->ID_Attribute_Set = AView->ID;
      Result->Add(pNode);
    }
    if (!Result->Empty()) Update_OL_Object_Data(Result.get(), Level_Attributes.get(), false, armRight_Link, Tops.sName);
    if (!AParent && !AAll_Levels) return Result.release();
    if (AAll_Levels)
      for (TObject* p : *Result) Nodes.push_back(static_cast<TBV_Object*>(p));
  }
  if (AParent) Nodes.push_back(AParent);

  // Linked objects, read once for every node, with the values of every grandchild level.
  TStringList IDs;
  for (TS_Object_Data* pNode : Nodes) Add_Linked_IDs(IDs, Levels, *pNode);
  if (IDs.Empty()) return Result.release();
  TScoped_Object_Table Linked_Table;
  Fill_Object_Table_From_Preselection(Linked_Table.sName, &IDs);
  std::unique_ptr<TObjectList> Linked(Create_OL_Object_From_Table(Linked_Table.sName, false, iSort_ID_Asc, iTD_Object_Data));
  std::unique_ptr<TObjectList> Grandchild_Attributes = Attributes_Of(All_Grandchildren);
  if (!Linked->Empty())
    Update_OL_Object_Data(Linked.get(), Grandchild_Attributes.get(), false, armRight_Link, Linked_Table.sName);
  std::map<int32_t, TS_Object_Data*> By_ID;
  for (TObject* p : *Linked) By_ID[static_cast<TS_Object_Data*>(p)->ID] = static_cast<TS_Object_Data*>(p);

  for (TS_Object_Data* pNode : Nodes)
    for (TS_Attribute_Set_Level* pLevel : Levels) {
      if (!TD_In(Get_Attribute_TD(pLevel->ID_Attribute), Arr_TD_Link) && !Get_Attribute_Inherited(pLevel->ID_Attribute))
        continue;
      TStringList* pIDs = Linked_IDs(*pNode, pLevel->ID_Attribute);
      if (!pIDs) continue;
      std::unique_ptr<TObjectList> Attributes = Attributes_Of(Grandchildren[pLevel->ID]);
      TObjectList Group(false);
      for (int i = 0; i < pIDs->Count(); ++i) {
        auto It = By_ID.find(std::stoi((*pIDs)[i]));
        if (It == By_ID.end()) continue;  // not readable by the user
        TS_Object_Data* pLinked = It->second;
        std::unique_ptr<TBV_Object> pChild(Create_BV_Object(pLinked, pLevel->ID, AView->ID));
        pChild->ID_Parent = pNode->ID;
        pChild->Reinitialize(Attributes.get(), false);
        for (TObject* pAttribute : *Attributes)
          if (TObjectList* pValues = pLinked->Get_OL_Sub_Data(static_cast<TS_Attribute*>(pAttribute)->ID))
            for (TObject* pValue : *pValues) pChild->Add_Data(static_cast<TD_Data*>(pValue), true);
        Group.Add(pChild.release());
      }
      Sort_OL(&Group, iSort_Name_Asc);
      for (TObject* p : Group) Result->Add(p);
    }
  return Result.release();
}
