// The object a business view shows, and the refresh of its values.
#include <memory>
#include <string>

#include "data/business_views/business_views.h"
#include "foundation/login/translation.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/data_values.h"
#include "lumden/sort_codes.h"
#include "lumden/structure_cache.h"
#include "platform/text/format.h"

// A level of 0 marks a top-level object of the view, and Get_Hint then shows only the base hint.
TBV_Object::TBV_Object() : ID_Attribute_Set_Level(0), ID_Attribute_Set(0) { TD = iTD_BV_Object; }
TBV_Object::TBV_Object(const TBV_Object& AObject) = default;
TBV_Object::TBV_Object(const TADOQuery& AQuery) : TS_Object_Data(AQuery), ID_Attribute_Set_Level(0), ID_Attribute_Set(0) {
  TD = iTD_BV_Object;
}
// Empties the value list first, because the values in it were added from other lists by
// Update_BV_Object and by the children builder.
TBV_Object::~TBV_Object() { OL_Data->Clear(); }

TID_Object* TBV_Object::Copy() { return new TBV_Object(*this); }

// Below the top level, the hint is prefixed with the name of the link attribute of the node's
// level. If the view or the level cannot be found, the plain hint is kept.
std::string TBV_Object::Get_Hint() {
  std::string sHint = TS_Object_Data::Get_Hint();
  if (ID_Attribute_Set_Level <= 0) return sHint;
  TS_Attribute_Set* pView = Get_Business_View(ID_Attribute_Set);
  TS_Attribute_Set_Level* pLevel = pView ? Find_Level(*pView, ID_Attribute_Set_Level) : nullptr;
  if (!pLevel) return sHint;
  return Fmt(Tr("Caractéristique lien utilisée : %s."), Get_Attribute_Name(pLevel->ID_Attribute)) + "\r\n" + sHint;
}

int32_t TBV_Object::Get_ID_Attribute_Set() { return ID_Attribute_Set; }
int32_t TBV_Object::Get_ID_Attribute_Set_Level() { return ID_Attribute_Set_Level; }

// A linear scan of the view's levels that returns the first level whose ID matches.
TS_Attribute_Set_Level* Find_Level(TS_Attribute_Set& AView, int32_t AID_Level) {
  for (TObject* p : *AView.OL_Level)
    if (auto* pLevel = static_cast<TS_Attribute_Set_Level*>(p); pLevel->ID == AID_Level) return pLevel;
  return nullptr;
}

// A level whose parent is itself is left out, so it is never listed as its own child. Passing 0
// gives the top levels.
std::vector<TS_Attribute_Set_Level*> Child_Levels(TS_Attribute_Set& AView, int32_t AID_Level) {
  std::vector<TS_Attribute_Set_Level*> vLevels;
  for (TObject* p : *AView.OL_Level)
    if (auto* pLevel = static_cast<TS_Attribute_Set_Level*>(p); pLevel->ID_Parent == AID_Level && pLevel->ID != AID_Level)
      vLevels.push_back(pLevel);
  return vLevels;
}

// The identity fields are copied from AObject when it is given. A null AObject yields a node that
// holds only its level and view.
TBV_Object* Create_BV_Object(TS_Object* AObject, int32_t AID_Level, int32_t AID_View) {
  auto p = std::make_unique<TBV_Object>();
  if (AObject) {
    p->ID = AObject->ID;
    p->iRight = AObject->iRight;
    p->sName = AObject->Get_Name();
    p->iIcon = AObject->iIcon;
    p->ID_OT = AObject->ID_OT;
    p->ID_Parent = AObject->ID_Parent;
  }
  p->ID_Attribute_Set_Level = AID_Level;
  p->ID_Attribute_Set = AID_View;
  p->iAction = dbaNone;
  return p.release();
}

// Each child level of the object's level takes the first value in AOL_Data that has that level's
// attribute and this object's ID. For example, with two child levels where one has a new differing
// value and the other has none, the first value is replaced and the second is removed, so the call
// returns true.
bool Update_BV_Object(TBV_Object* AObject, TObjectList* AOL_Data) {
  if (!AObject) return false;
  TS_Attribute_Set* pView = Get_Business_View(AObject->ID_Attribute_Set);
  if (!pView) return false;
  bool bChanged = false;
  for (TS_Attribute_Set_Level* pLevel : Child_Levels(*pView, AObject->ID_Attribute_Set_Level)) {
    TD_Data* pNew = nullptr;
    if (AOL_Data)
      for (TObject* p : *AOL_Data)
        if (auto* pData = dynamic_cast<TD_Data*>(p);
            pData && pData->ID_Attribute == pLevel->ID_Attribute && pData->ID_Object == AObject->ID) {
          pNew = pData;
          break;
        }
    TD_Data* pOwn = AObject->Get_Data(pLevel->ID_Attribute);
    // A list without a value of the attribute adds nothing; the object's own goes.
    if (!pNew) {
      if (pOwn) {
        AObject->Remove_Data(pOwn);
        bChanged = true;
      }
      continue;
    }
    // An equal value is left in place, so it alone neither marks a change nor causes a re-sort.
    if (pOwn && pOwn->SameValue(pNew, false)) continue;
    if (pOwn) AObject->Remove_Data(pOwn);
    AObject->Add_Data(pNew, true);
    bChanged = true;
  }
  // The values are re-sorted only after an addition or removal.
  if (bChanged) Sort_OL(AObject->OL_Data.get(), iSort_Data_Object_Attribute);
  return bChanged;
}
