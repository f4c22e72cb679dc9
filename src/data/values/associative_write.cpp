// Writing associative link values: the rows of their associative objects.
// Their values (the links to both ends among them) are written afterwards by
// Write_Data's pass over the associative objects.
#include <string>
#include <utility>
#include <vector>

#include "data/values/link_values.h"
#include "data/objects/object_lifecycle.h"
#include "data/objects/objects.h"
#include "foundation/database/nested_transactions.h"
#include "structure/cache/structure_cache.h"
#include "foundation/database/write_support.h"
#include "lumden/type_codes.h"

namespace {

// The object's own link value of the attribute, nullptr when it has none.
TD_Data_Link* Own_Link(TS_Object_Data& AObject, int32_t AID_Attribute) {
  for (TObject* pObject : *AObject.OL_Data)
    if (auto* p = dynamic_cast<TD_Data_Link*>(pObject); p && p->ID_Attribute == AID_Attribute) return p;
  return nullptr;
}

// The end of the association through that attribute: the object's own link
// when it has one, else a new forward link to AID_End added to its values.
int32_t End_Through(TS_Object_Data& AObject, int32_t AID_Attribute, int32_t AID_End) {
  if (TD_Data_Link* pLink = Own_Link(AObject, AID_Attribute)) return pLink->Get_ID_Object_Lkd();
  auto* pLink = new TD_Data_Link();
  pLink->TD = iTD_Forward;
  pLink->ID_Attribute = AID_Attribute;
  pLink->Set_Value(AID_End, true);
  AObject.OL_Data->Add(pLink);
  return AID_End;
}
}  // namespace

void TD_Data_Link_Ass::Write() {
  int32_t iID_OT = Get_Ass_Attribute_ID_OT_Associative(ID_Attribute);
  int32_t iLeft_Attribute = Get_Ass_Attribute_ID_Left_Attribute(ID_Attribute);
  int32_t iRight_Attribute = Get_Ass_Attribute_ID_Right_Attribute(ID_Attribute);
  TObjectList& Objects = *Get_OL_Object();
  // Inside the caller's transaction when there is one; alone, all or nothing.
  Write_In_Transaction([&] {
    std::vector<std::pair<TS_Object_Associative*, int32_t>> New_Keys;
    for (TObject* pObject : Objects) {
      auto* p = dynamic_cast<TS_Object_Associative*>(pObject);
      if (!p) continue;
      if (p->Get_Action() == dbaAdd) {
        p->Set_ID_Object_Left(End_Through(*p, iLeft_Attribute, p->Get_ID_Object_Left()));
        p->Set_ID_Object_Right(End_Through(*p, iRight_Attribute, p->Get_ID_Object_Right()));
        const int32_t iKey = Create_Associative_Object_In_DB(Get_Object_Name(p->Get_ID_Object_Left()),
                                                             Get_Object_Name(p->Get_ID_Object_Right()), iID_OT);
        New_Keys.emplace_back(p, iKey);
        // Its values are written next, inside the same transaction when the
        // caller holds one: they need the row's key before the commit (a
        // rollback leaves them a key that the next write replaces).
        for (TObject* pValue : *p->OL_Data)
          if (auto* pData = dynamic_cast<TD_Data*>(pValue)) pData->Set_ID_Object(iKey);
      } else if (p->Get_Action() == dbaDel) {
        Delete_Object(p->ID, iTD_Object, true, false);  // with its data and sources
      }
    }
    // Memory follows once the rows are committed: new keys, given to the
    // objects' values; deleted objects leave the list.
    DB_On_Commit(this, [this, New_Keys] {
      for (auto [pObject, iID] : New_Keys) {
        pObject->Set_ID(iID);
        pObject->iAction = dbaNone;
      }
      TObjectList& List = *Get_OL_Object();
      for (int i = List.Count() - 1; i >= 0; --i) {
        auto* p = dynamic_cast<TS_Object_Associative*>(List.Items(i));
        if (!p) continue;
        if (p->Get_Action() == dbaDel) {
          List.Delete(i);
          continue;
        }
        for (TObject* pValue : *p->OL_Data)
          if (auto* pData = dynamic_cast<TD_Data*>(pValue)) pData->Set_ID_Object(p->ID);
      }
    });
  });
}
