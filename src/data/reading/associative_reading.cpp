// The associative reading: the associative objects of the associative values
// that the batch reader made, with their own values and those they inherit.
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "data/values/link_ids.h"
#include "data/reading/value_reader.h"
#include "lumden/attributes.h"
#include "structure/cache/structure_cache.h"

namespace {
// What one associative attribute's objects get read: the attributes of the
// associative object type that the mode asks for, and its right attribute.
struct TAssociative_Plan {
  std::vector<TS_Attribute*> Attributes;
  // Stays 0 when the type has no associative link besides the back link, and the caller then gives
  // that attribute's objects no values.
  int32_t iRight_Attribute = 0;
};

// Walks the attributes of the attribute's destination type, skipping groups and tabs. In
// armRight_Link the first associative link other than the back link becomes the right attribute
// and the only one read. In the other modes the last such link is the right attribute and every
// attribute is kept. A type without an attribute list gives an empty plan.
TAssociative_Plan Plan_For(int32_t AID_Attribute, TAssociativity_Reading_Mode AMode) {
  TAssociative_Plan Plan;
  const int32_t iBack_Link_Type = Get_Attribute_ID_LT(AID_Attribute);
  TObjectList* pAttributes = Get_OT_OL_Attribute(Get_Attribute_ID_OT_Destination(AID_Attribute));
  if (!pAttributes) return Plan;
  for (TObject* pObject : *pAttributes) {
    auto* pAttribute = dynamic_cast<TS_Attribute*>(pObject);
    if (!pAttribute || pAttribute->TD == iTD_Group || pAttribute->TD == iTD_Tab) continue;
    const bool bAssociative_Link = pAttribute->ID_Link_Type > 0 && !pAttribute->bInherited &&
                                   Get_Link_Type_Associativity(pAttribute->ID_Link_Type);
    if (bAssociative_Link && pAttribute->ID_Link_Type == iBack_Link_Type) {
      // The link back to the left object.
      if (AMode == armAll2) Plan.Attributes.push_back(pAttribute);
      continue;
    }
    if (bAssociative_Link) {
      Plan.iRight_Attribute = pAttribute->ID;
      if (AMode == armRight_Link) {
        Plan.Attributes = {pAttribute};
        break;
      }
    }
    // Reached by non-link attributes and, outside armRight_Link, by the right link itself.
    if (AMode != armRight_Link) Plan.Attributes.push_back(pAttribute);
  }
  return Plan;
}

// The values read for the associative objects, by object: owned until moved
// into an associative object's list.
class TValues_By_Object {
 public:
  // Every item is taken as a value (static_cast), owned here, and the list is emptied without
  // freeing anything.
  explicit TValues_By_Object(TObjectList& AList) {
    for (TObject* pObject : AList) {
      auto* pValue = static_cast<TD_Data*>(pObject);
      Owned.emplace(pValue, std::unique_ptr<TD_Data>(pValue));
      By_Object[pValue->ID_Object].push_back(pValue);
    }
    AList.Set_OwnsObjects(false);
    AList.Clear();
  }
  // A shared empty vector for objects without values, so callers loop without checking.
  const std::vector<TD_Data*>& Of(int32_t AID_Object) const {
    static const std::vector<TD_Data*> None;
    auto It = By_Object.find(AID_Object);
    return It == By_Object.end() ? None : It->second;
  }
  // The value itself the first time, a copy afterwards.
  TD_Data* Take(TD_Data* AValue) {
    // A value already handed out is no longer in Owned, so a second associative object with the
    // same identifier gets a copy.
    auto It = Owned.find(AValue);
    if (It == Owned.end()) return static_cast<TD_Data*>(AValue->Copy());
    TD_Data* pValue = It->second.release();
    Owned.erase(It);
    return pValue;
  }

 private:
  std::unordered_map<TD_Data*, std::unique_ptr<TD_Data>> Owned;
  std::unordered_map<int32_t, std::vector<TD_Data*>> By_Object;
};

// Fills the object with its own values (taken), then copies of its left object's values and of the
// values of each object its own links reach. Each source object is copied once. The right
// attribute's link sets the right identifier and adds it to the associative value's emptied list.
// The object ends sorted by object, attribute and identifier.
void Fill_Associative_Object(TS_Object_Associative& AObject, TD_Data_Link& AValue, int32_t AID_Right_Attribute,
                             TValues_By_Object& AValues) {
  TObjectList& OL_Data = *AObject.OL_Data;
  // Seeded with the object itself, so a link back to it copies nothing.
  std::unordered_set<int32_t> Copied{AObject.ID};
  auto Add_Copies_Of = [&](int32_t AID_Object) {
    if (!Copied.insert(AID_Object).second) return;
    for (TD_Data* pValue : AValues.Of(AID_Object)) OL_Data.Add(pValue->Copy());
  };
  for (TD_Data* pValue : AValues.Of(AObject.ID)) OL_Data.Add(AValues.Take(pValue));
  Add_Copies_Of(AObject.Get_ID_Object_Left());
  // Own values only: the copies added so far belong to other objects.
  std::vector<TD_Data_Link*> Own_Links;
  for (TObject* pObject : OL_Data)
    if (auto* pLink = dynamic_cast<TD_Data_Link*>(pObject); pLink && pLink->ID_Object == AObject.ID)
      Own_Links.push_back(pLink);
  // Copies are added while walking Own_Links, not OL_Data, which they grow.
  for (TD_Data_Link* pLink : Own_Links) {
    if (pLink->ID_Attribute == AID_Right_Attribute && pLink->Get_SL_ID_Object_Lkd()->Count() > 0) {
      AObject.Set_ID_Object_Right(pLink->Get_ID_Object_Lkd());
      Add_Linked_ID(*AValue.Get_SL_ID_Object_Lkd(), AObject.Get_ID_Object_Right());
    }
    TStringList& SL_ID = *pLink->Get_SL_ID_Object_Lkd();
    for (int i = 0; i < SL_ID.Count(); ++i) Add_Copies_Of(Linked_ID(SL_ID, i));
  }
  OL_Data.Sort(Compare_Data_Object_Attribute);
}
}  // namespace

// Builds one plan per attribute and reads the union of their attributes in one Read_Values over
// each distinct linked identifier. armLeft_Link keeps that nested read from making associative
// objects again.
void Read_Associative_Objects(const std::vector<TD_Data_Link_Ass*>& AValues, TAssociativity_Reading_Mode AMode) {
  std::map<int32_t, TAssociative_Plan> Plans;
  std::map<int32_t, TS_Attribute*> Attributes;
  for (TD_Data_Link_Ass* pValue : AValues) {
    auto [It, bNew] = Plans.try_emplace(pValue->ID_Attribute);
    if (!bNew) continue;
    It->second = Plan_For(pValue->ID_Attribute, AMode);
    for (TS_Attribute* pAttribute : It->second.Attributes) Attributes.emplace(pAttribute->ID, pAttribute);
  }
  // Each linked identifier becomes an associative object, read as stored.
  TValue_Objects Objects;
  std::unordered_set<int32_t> Seen;
  for (TD_Data_Link_Ass* pValue : AValues) {
    TStringList& SL_ID = *pValue->Get_SL_ID_Object_Lkd();
    for (int i = 0; i < SL_ID.Count(); ++i) {
      auto* pObject = new TS_Object_Associative();
      pObject->ID = Linked_ID(SL_ID, i);
      pObject->Set_ID_Object_Left(pValue->ID_Object);
      pObject->iAction = dbaNone;
      pValue->Get_OL_Object()->Add(pObject);
      // Two values linking 42 make two objects but read 42 once: the first filled object takes the
      // values, the second gets copies.
      if (Seen.insert(pObject->ID).second) Objects.IDs.push_back(pObject->ID);
    }
    // The value's list is rebuilt later from the right identifiers only.
    SL_ID.Clear();
  }
  std::vector<TS_Attribute*> To_Read;
  for (const auto& [iID, pAttribute] : Attributes) To_Read.push_back(pAttribute);
  std::unique_ptr<TObjectList> Read = Read_Values(To_Read, Objects, true, armLeft_Link);
  // Values that no associative object takes are freed when Values goes out of scope.
  TValues_By_Object Values(*Read);
  for (TD_Data_Link_Ass* pValue : AValues) {
    const int32_t iRight = Plans[pValue->ID_Attribute].iRight_Attribute;
    if (iRight == 0) continue;
    for (TObject* pObject : *pValue->Get_OL_Object())
      Fill_Associative_Object(*static_cast<TS_Object_Associative*>(pObject), *pValue, iRight, Values);
  }
}
