// A users group's rights on object types, attributes and objects: the rules
// that set them, and the refresh of a business group's linked objects.
#include <algorithm>
#include <set>

#include "foundation/helpers/coded_error.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/object_types.h"
#include "structure/rights/rights.h"
#include "structure/cache/structure_cache.h"
#include "structure/metamodel/object_types.h"
#include "structure/upward_calls.h"
#include "structure/users/users.h"
#include "lumden/type_codes.h"

namespace {
// These kinds are kept apart. Detect_OT_Linkable refuses them, and Define_Lkd_Objects_Rights never
// clears rights on objects of these kinds.
bool Is_Special_Kind(int32_t AKind) {
  return AKind == iOT_Kind_Source || AKind == iOT_Kind_Information || AKind == iOT_Kind_Listing || AKind == iOT_Kind_Portal;
}

template <class TRight>
TRight* Find_Right(TObjectList* AList, int32_t AID_Item) {
  // A null list, as with object rights that could not be loaded, yields nullptr.
  if (!AList) return nullptr;
  for (TObject* pObject : *AList)
    if (auto* p = dynamic_cast<TRight*>(pObject); p && p->ID_Object == AID_Item) return p;
  return nullptr;
}

template <class TRight>
TRight* Add_Right(TObjectList* AList, int32_t AID_Group, int32_t AID_Item, int32_t AID_OT) {
  // A new right starts at dbrNone. AList must not be null, because it is dereferenced without a
  // check.
  auto* p = new TRight();
  p->ID_Users_Group = AID_Group;
  p->ID_Object = AID_Item;
  p->ID_Object_Type = AID_OT;
  p->iRight = dbrNone;
  AList->Add(p);
  return p;
}
}  // namespace

TRM_Right_Object_Type* TRM_Users_Group::Get_Right_Object_Type(int32_t AID_OT, bool ACreate) {
  // With ACreate false, a missing type gives nullptr and the list is left unchanged.
  auto* p = Find_Right<TRM_Right_Object_Type>(OL_Right_OT.get(), AID_OT);
  if (p || !ACreate) return p;
  // For an object-type right, the item and the type are the same ID.
  p = Add_Right<TRM_Right_Object_Type>(OL_Right_OT.get(), ID, AID_OT, AID_OT);
  // A type that the links reach takes its objects' rights from the refresh.
  if (Detect_OT_Linked(AID_OT)) p->iRight_New_Object = dbrNone;
  return p;
}

TRM_Right_Attribute* TRM_Users_Group::Get_Right_Attribute(int32_t AID_Attribute, int32_t AID_OT, bool ACreate) {
  auto* p = Find_Right<TRM_Right_Attribute>(OL_Right_Attribute.get(), AID_Attribute);
  if (p || !ACreate) return p;
  return Add_Right<TRM_Right_Attribute>(OL_Right_Attribute.get(), ID, AID_Attribute, AID_OT);
}

TRM_Right_Object* TRM_Users_Group::Get_Right_Object(int32_t AID_Object, int32_t AID_OT, bool ACreate) {
  // This may load the object rights from the database, which can first write the group's pending
  // changes.
  TObjectList* pList = Get_OL_Right_Object();
  auto* p = Find_Right<TRM_Right_Object>(pList, AID_Object);
  if (p || !ACreate) return p;
  return Add_Right<TRM_Right_Object>(pList, ID, AID_Object, AID_OT);
}

// These getters create a dbrNone entry when none exists, so merely reading a right grows the
// lists.
TDB_Right TRM_Users_Group::Get_Object_Type_Right(int32_t AID_OT) { return Get_Right_Object_Type(AID_OT, true)->iRight; }
TDB_Right TRM_Users_Group::Get_Attribute_Right(int32_t AID_Attribute, int32_t AID_OT) {
  // The created entry keeps AID_OT as the type of the attribute.
  return Get_Right_Attribute(AID_Attribute, AID_OT, true)->iRight;
}
TDB_Right TRM_Users_Group::Get_Object_Right(int32_t AID_Object, int32_t AID_OT) {
  // The same applies to object rights, and this can trigger their load.
  return Get_Right_Object(AID_Object, AID_OT, true)->iRight;
}

// Returns true only when the right actually changed. Note that the entry is created at the next
// step, even if a rule below then refuses the change.
bool TRM_Users_Group::Set_Right_Object_Type(int32_t AID_OT, TDB_Right ARight) {
  if (AID_OT < 1) return false;
  TRM_Right_Object_Type* pRight = Get_Right_Object_Type(AID_OT, true);
  // On a business group, linked and linkable types are constrained separately.
  const bool bBusiness = iType == ugtBusiness;
  const bool bLinked = bBusiness && Detect_OT_Linked(AID_OT);
  if (bBusiness) {
    // A business group cannot drop its own type to none.
    if (AID_OT == Get_ID_OT() && ARight == dbrNone) return false;
    // A type reached by the links keeps at least read. None, add and structure are all refused for
    // it.
    if (bLinked && (ARight == dbrNone || ARight == dbrAdd || ARight == dbrStructure)) return false;
    // A linkable type that the links do not reach may only be set to none.
    if (!bLinked && Detect_OT_Linkable(AID_OT) && ARight != dbrNone) return false;
  }
  const int32_t iKind = Get_OT_Type(AID_OT);
  // Adding is refused on source, information and associative kinds.
  if (ARight == dbrAdd && (iKind == iOT_Kind_Source || iKind == iOT_Kind_Information || iKind == iOT_Kind_Associative))
    return false;
  // The structure right requires the group's fraStructure function right.
  if (ARight == dbrStructure && !Get_Function_Right(fraStructure)) return false;
  if (pRight->iRight == ARight) return false;
  pRight->iRight = ARight;
  pRight->Set_Action(dbaModif);
  // The cascade runs through Set_Right_Attribute for each attribute of the type. For an
  // enumeration, that call can in turn grant read on its destination type.
  const TDB_Right iAttribute_Right = Get_Attribute_Right_Deduced(ARight);
  if (TObjectList* pAttributes = Get_OT_OL_Attribute(AID_OT))
    for (TObject* pObject : *pAttributes)
      if (auto* pAttribute = dynamic_cast<TS_Attribute*>(pObject))
        Set_Right_Attribute(pAttribute->ID, AID_OT, iAttribute_Right);
  const TDB_Right iObject_Right = Get_Object_Right_Deduced(ARight);
  // For a linked type, only the right for linked objects is stored, and Define_Lkd_Objects_Rights
  // applies it later. Otherwise the type sets the default for new objects and overwrites every
  // object right of that type that is already loaded. Unloaded object rights are not loaded here.
  if (bLinked) {
    pRight->iRight_Lkd_Object = iObject_Right;
  } else {
    pRight->iRight_New_Object = iObject_Right;
    if (OL_Right_Object)
      for (TObject* pObject : *OL_Right_Object)
        if (auto* p = dynamic_cast<TRM_Right_Object*>(pObject); p && p->ID_Object_Type == AID_OT) {
          p->iRight = iObject_Right;
          p->Set_Action(dbaModif);
        }
  }
  return true;
}

bool TRM_Users_Group::Set_Right_Attribute(int32_t AID_Attribute, int32_t AID_OT, TDB_Right ARight) {
  if (AID_Attribute < 1) return false;
  // A business group cannot set to none an attribute that belongs to its attribute set.
  if (ARight == dbrNone && iType == ugtBusiness && Detect_Attribute_Linked(AID_Attribute)) return false;
  TRM_Right_Attribute* pRight = Get_Right_Attribute(AID_Attribute, AID_OT, true);
  if (pRight->iRight == ARight) return false;
  pRight->iRight = ARight;
  pRight->Set_Action(dbaModif);
  // An enumeration shows the names of its destination's objects.
  TS_Attribute* pAttribute = Get_Attribute(AID_Attribute, false);
  // For a non-inherited enumeration, the destination type gets read only when the group has no
  // entry for it. An existing entry, even dbrNone, is kept.
  if (pAttribute && pAttribute->TD == iTD_Enumeration && !pAttribute->Get_Inherited()) {
    const int32_t iID_Destination = Get_Attribute_ID_OT_Destination(AID_Attribute);
    if (iID_Destination > 0 && !Get_Right_Object_Type(iID_Destination, false))
      Set_Right_Object_Type(iID_Destination, dbrRead);
  }
  return true;
}

bool TRM_Users_Group::Set_Right_Object(int32_t AID_Object, int32_t AID_OT, TDB_Right ARight) {
  // IDs below 1 are refused, and so are unchanged values.
  if (AID_Object < 1) return false;
  TRM_Right_Object* pRight = Get_Right_Object(AID_Object, AID_OT, true);
  if (pRight->iRight == ARight) return false;
  pRight->iRight = ARight;
  pRight->Set_Action(dbaModif);
  return true;
}

bool TRM_Users_Group::Detect_Attribute_Linked(int32_t AID_Attribute) {
  // Only a business group that has an attribute set can have linked attributes.
  if (iType != ugtBusiness || !Attribute_Set) return false;
  return Structure_Upward_Calls().Attribute_Set_Has_Attribute(
      *Attribute_Set, AID_Attribute);
}

bool TRM_Users_Group::Detect_OT_Linkable(int32_t AID_OT) {
  // The group's own type is never linkable. Any other ordinary kind is linkable.
  if (iType != ugtBusiness || AID_OT == Get_ID_OT()) return false;
  return !Is_Special_Kind(Get_OT_Type(AID_OT));
}

bool TRM_Users_Group::Detect_OT_Linked(int32_t AID_OT) {
  // Which types are reached is decided from the group's attribute set.
  if (iType != ugtBusiness || !Attribute_Set || AID_OT == Get_ID_OT()) return false;
  return Structure_Upward_Calls().Get_Relevancy(*Attribute_Set, AID_OT);
}

// This only runs for business groups. Reached objects get the linked-object right of their type.
// The starting and reached objects keep their entries, and every other ordinary object loses its
// right. The group is then written.
void TRM_Users_Group::Define_Lkd_Objects_Rights() {
  static const std::string sFunction = "Define_Objects_Strings_Rights";
  if (iType != ugtBusiness) throw EUsers_Group_Not_Business(sFunction);
  // 2-3. The starting objects and what their links reach.
  const TBusiness_Reach Reach = Structure_Upward_Calls().Reach_Business_Objects(*this);
  // 4. The object rights as stored.
  OL_Right_Object.reset();
  // The reset forces a fresh load of the stored object rights before they are adjusted.
  Get_OL_Right_Object();
  // 5. Reached objects take the linked-object right of their type.
  std::set<int32_t> Kept(Reach.Starting_Objects.begin(), Reach.Starting_Objects.end());
  TRM_Right_Object_Type* pRight_OT = nullptr;
  for (const auto& [iID_Object, iID_OT] : Reach.Reached_Objects) {
    Kept.insert(iID_Object);
    // The type's right is looked up again only when the type changes between consecutive reached
    // objects.
    if (!pRight_OT || pRight_OT->ID_Object != iID_OT) {
      pRight_OT = Get_Right_Object_Type(iID_OT, false);
      // The type must already have a right. It is not created here, and a missing one aborts
      // before anything is written.
      if (!pRight_OT) throw EUsers_Group_Missing_Right_OT_For_Business(sFunction);
    }
    TRM_Right_Object* pRight = Get_Right_Object(iID_Object, iID_OT, true);
    // Only changed rights are marked, so unchanged ones are not written.
    if (pRight->iRight != pRight_OT->iRight_Lkd_Object) {
      pRight->iRight = pRight_OT->iRight_Lkd_Object;
      pRight->Set_Action(dbaModif);
    }
  }
  // 6. Other rights on ordinary objects go.
  for (TObject* pObject : *OL_Right_Object)
    if (auto* p = dynamic_cast<TRM_Right_Object*>(pObject);
        p && !Kept.contains(p->ID_Object) && !Is_Special_Kind(Get_OT_Type(p->ID_Object_Type))) {
      p->iRight = dbrNone;
      p->Set_Action(dbaModif);
    }
  // 7.
  Write();
}
