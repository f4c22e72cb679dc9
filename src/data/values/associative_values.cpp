// Associative link values and associative objects: the objects between a
// left object and a right one, matched against the stored ones.
#include <algorithm>
#include <memory>

#include "data/values/link_ids.h"
#include "data/values/link_values.h"
#include "data/values/value_attributes.h"
#include "structure/cache/structure_cache.h"

namespace {
// The kind code that the default constructor of TS_Object_Associative gives to every associative
// object.
constexpr int32_t iTD_Associative = 1200;

// Null when the item at that index is not an associative object, so callers skip it.
TS_Object_Associative* Associative_At(TObjectList& AList, int AIndex) {
  return dynamic_cast<TS_Object_Associative*>(AList.Items(AIndex));
}

// The first stored associative object with that key, else with that right object.
TS_Object_Associative* Find_Stored(TObjectList& AStored, TS_Object_Associative& AObject) {
  // The key match is tried over the whole list first, so a right-object match never wins over a
  // key match found later in the list.
  for (int i = 0; i < AStored.Count(); ++i)
    if (auto* p = Associative_At(AStored, i); p && p->ID == AObject.ID) return p;
  for (int i = 0; i < AStored.Count(); ++i)
    if (auto* p = Associative_At(AStored, i); p && p->Get_ID_Object_Right() == AObject.Get_ID_Object_Right()) return p;
  return nullptr;
}

// Removes (and frees) the object's values of the attribute, for any object.
void Remove_Values_Of(TS_Object_Data& AObject, int32_t AID_Attribute) {
  TObjectList& Values = *AObject.OL_Data;
  // Walks backwards so that removing an item does not shift the items still to visit.
  for (int i = Values.Count() - 1; i >= 0; --i)
    if (auto* p = dynamic_cast<TD_Data*>(Values.Items(i)); p && p->ID_Attribute == AID_Attribute)
      AObject.Remove_Data(p);  // out of its sub-list too
}
}  // namespace

// --- TD_Data_Link_Ass

TD_Data_Link_Ass::TD_Data_Link_Ass() : bInitialized(false) {}
TD_Data_Link_Ass::TD_Data_Link_Ass(const TD_Data_Link_Ass& AData) = default;
TD_Data_Link_Ass::~TD_Data_Link_Ass() = default;

// Deleting the value deletes its associative objects: unwritten ones (key below 1) simply leave
// the list, written ones are marked for deletion, and then the link itself takes the action.
void TD_Data_Link_Ass::Set_Action(TDB_Action AAction) {
  if (AAction == dbaDel) {
    TObjectList& Objects = *Get_OL_Object();
    for (int i = Objects.Count() - 1; i >= 0; --i) {
      auto* p = Associative_At(Objects, i);
      if (!p) continue;
      if (p->ID < 1)
        Objects.Delete(i);  // never written: nothing to delete
      else
        p->Set_Action(dbaDel);
    }
  }
  TD_Data_Link::Set_Action(AAction);
}

// The action comes only from the associative objects: a pending action on any one of them makes
// the value a modification, and otherwise it is dbaNone.
TDB_Action TD_Data_Link_Ass::Get_Action() {
  for (TObject* pObject : *Get_OL_Object())
    if (auto* p = dynamic_cast<TS_Object_Associative*>(pObject); p && p->Get_Action() != dbaNone) return dbaModif;
  return dbaNone;
}

TID_Object* TD_Data_Link_Ass::Copy() { return new TD_Data_Link_Ass(*this); }

// Equal only when both hold the same number of associative objects, in the same order, with the
// same ends and deletion marks, and the base link comparison agrees.
bool TD_Data_Link_Ass::SameValue(TD_Data* AData, bool ACompare_IDs) {
  auto* pOther = dynamic_cast<TD_Data_Link_Ass*>(AData);
  if (!pOther) return false;
  TObjectList& Mine = *Get_OL_Object();
  TObjectList& Theirs = *pOther->Get_OL_Object();
  if (Mine.Count() != Theirs.Count() || !TD_Data_Link::SameValue(AData, ACompare_IDs)) return false;
  for (int i = 0; i < Mine.Count(); ++i) {
    auto* pMine = Associative_At(Mine, i);
    auto* pTheirs = Associative_At(Theirs, i);
    // When either item is not associative, the result is decided here: true only when neither item
    // is associative.
    if (!pMine || !pTheirs) return pMine == pTheirs;
    if (pMine->Get_ID_Object_Left() != pTheirs->Get_ID_Object_Left() ||
        pMine->Get_ID_Object_Right() != pTheirs->Get_ID_Object_Right() ||
        (pMine->Get_Action() == dbaDel) != (pTheirs->Get_Action() == dbaDel))
      return false;
  }
  return true;
}

// Moving the value to another object moves the left end of each associative object with it.
void TD_Data_Link_Ass::Set_ID_Object(int32_t AID_Object) {
  TD_Data_Link::Set_ID_Object(AID_Object);
  for (TObject* pObject : *Get_OL_Object())
    if (auto* p = dynamic_cast<TS_Object_Associative*>(pObject)) p->Set_ID_Object_Left(AID_Object);
}

// Reconciles the objects with the stored value before a write: matched ones take the stored key,
// unmatched ones that are unchanged or deleted leave, and stored ones that nothing matched come
// back marked for deletion.
void TD_Data_Link_Ass::Update_Lists(TD_Data_Link* AData_DB) {
  // The added and deleted lists are rebuilt from scratch on every call.
  Added().Clear();
  Deleted().Clear();
  TObjectList& Objects = *Get_OL_Object();
  if (!AData_DB) {
    // Without a stored value only new objects have anything to write.
    for (int i = Objects.Count() - 1; i >= 0; --i)
      if (auto* p = Associative_At(Objects, i); p && (p->Get_Action() == dbaNone || p->Get_Action() == dbaDel))
        Objects.Delete(i);
    return;
  }
  TObjectList& Stored = *AData_DB->Get_OL_Object();
  int32_t iLeft_Attribute = Get_Ass_Attribute_ID_Left_Attribute(ID_Attribute);
  int32_t iRight_Attribute = Get_Ass_Attribute_ID_Right_Attribute(ID_Attribute);
  std::vector<TS_Object_Associative*> Matched;
  // Example: the stored objects have right ends 5 and 7, and the value holds one with right end 5.
  // That object takes the key of the stored 5, and a deletion copy of the stored 7 is appended.
  for (int i = Objects.Count() - 1; i >= 0; --i) {
    auto* p = Associative_At(Objects, i);
    if (!p) continue;
    if (TS_Object_Associative* pStored = Find_Stored(Stored, *p)) {
      // A matched object takes the stored key and drops any pending add, since its row exists; a
      // deletion mark is kept.
      p->Set_ID(pStored->ID);
      if (p->Get_Action() != dbaDel) p->iAction = dbaNone;
      Matched.push_back(pStored);
    } else if (p->Get_Action() == dbaNone || p->Get_Action() == dbaDel) {
      // Unmatched and not new, so the store has nothing to keep or delete for it.
      Objects.Delete(i);
      continue;
    }
    // Its links to both ends exist already, or are made by Write.
    Remove_Values_Of(*p, iLeft_Attribute);
    Remove_Values_Of(*p, iRight_Attribute);
  }
  // A stored association that no object of the value keeps goes.
  for (int i = 0; i < Stored.Count(); ++i) {
    auto* pStored = Associative_At(Stored, i);
    if (!pStored || std::find(Matched.begin(), Matched.end(), pStored) != Matched.end()) continue;
    // This is a copy without values, so Write deletes only the row, and the stored list keeps its
    // own object.
    auto* pGone = new TS_Object_Associative(*pStored);
    pGone->OL_Data->Clear();
    pGone->iAction = dbaDel;
    Objects.Add(pGone);
  }
}

// --- TS_Object_Associative

TS_Object_Associative::TS_Object_Associative() : ID_Object_Left(0), ID_Object_Right(0) { TD = iTD_Associative; }
TS_Object_Associative::TS_Object_Associative(const TS_Object_Associative& AObject) = default;
TS_Object_Associative::~TS_Object_Associative() = default;

TID_Object* TS_Object_Associative::Copy() { return new TS_Object_Associative(*this); }
void TS_Object_Associative::Set_ID_Object_Left(int32_t AID_Left) { ID_Object_Left = AID_Left; }
int32_t TS_Object_Associative::Get_ID_Object_Left() { return ID_Object_Left; }
void TS_Object_Associative::Set_ID_Object_Right(int32_t AID_Right) { ID_Object_Right = AID_Right; }
int32_t TS_Object_Associative::Get_ID_Object_Right() { return ID_Object_Right; }

// --- exported

TS_Object_Associative* Create_Object_Associative(int32_t AID_Object_Left, int32_t AID_Object_Right) {
  auto* pObject = new TS_Object_Associative();
  pObject->Set_ID_Object_Left(AID_Object_Left);
  pObject->Set_ID_Object_Right(AID_Object_Right);
  return pObject;
}

// Returns the first associative object in the list with that right end, or null for a null list or
// when nothing matches.
TS_Object_Associative* Get_Object_Associative(TObjectList* AOL_Object, int32_t AID_Object_Right) {
  if (!AOL_Object) return nullptr;
  for (TObject* pObject : *AOL_Object)
    if (auto* p = dynamic_cast<TS_Object_Associative*>(pObject); p && p->Get_ID_Object_Right() == AID_Object_Right)
      return p;
  return nullptr;
}
