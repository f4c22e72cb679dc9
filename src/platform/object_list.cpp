/*
 * Keeps an ordered list of TObject pointers in a vector and, when built to own them, deletes an
 * object as the list drops it, whether replaced by Set_Item, removed by Delete or Remove, or
 * released by Clear and the destructor. Extract and Extract_At take an item out without deleting
 * it and hand it back to the caller. Indexed calls go through Check_Index, which throws EListError
 * for an index outside [0, limit). Exchange, Move and Sort only reorder the pointers.
 */
#include "platform/object_list.h"

#include <algorithm>

#include "platform/exception.h"

TObjectList::TObjectList(bool AOwns_Objects) : bOwns_Objects(AOwns_Objects) {}

TObjectList::~TObjectList() { Clear(); }

void TObjectList::Check_Index(int AIndex, int ALimit) const {
  if (AIndex < 0 || AIndex >= ALimit)
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
}

TObject* TObjectList::Items(int AIndex) const {
  Check_Index(AIndex, Count());
  return vItems[AIndex];
}

void TObjectList::Set_Item(int AIndex, TObject* AObject) {
  Check_Index(AIndex, Count());
  TObject* pOld = vItems[AIndex];
  vItems[AIndex] = AObject;
  // Storing the pointer already in the slot deletes nothing, so that object stays alive where it
  // is.
  if (bOwns_Objects && pOld != AObject) delete pOld;
}

int TObjectList::Add(TObject* AObject) {
  vItems.push_back(AObject);
  return Count() - 1;
}

void TObjectList::Insert(int AIndex, TObject* AObject) {
  // The limit is Count()+1, so an index equal to Count appends: a list of 3 accepts 0 to 3.
  Check_Index(AIndex, Count() + 1);
  vItems.insert(vItems.begin() + AIndex, AObject);
}

void TObjectList::Delete(int AIndex) {
  Check_Index(AIndex, Count());
  TObject* pOld = vItems[AIndex];
  // Erased before the delete, so the object's destructor no longer finds itself in the list.
  vItems.erase(vItems.begin() + AIndex);
  if (bOwns_Objects) delete pOld;
}

int TObjectList::Remove(TObject* AObject) {
  int i = IndexOf(AObject);
  // Only the first occurrence goes; the result is its old index, or -1 when the object was not
  // there.
  if (i >= 0) Delete(i);
  return i;
}

TObject* TObjectList::Extract(TObject* AObject) {
  int i = IndexOf(AObject);
  if (i < 0) return nullptr;
  return Extract_At(i);
}

TObject* TObjectList::Extract_At(int AIndex) {
  Check_Index(AIndex, Count());
  TObject* p = vItems[AIndex];
  vItems.erase(vItems.begin() + AIndex);
  return p;
}

void TObjectList::Clear() {
  // Take the items out first, so a destructor that looks at the list sees it empty.
  std::vector<TObject*> vOld;
  vOld.swap(vItems);
  if (bOwns_Objects)
    for (TObject* p : vOld) delete p;
}

int TObjectList::IndexOf(const TObject* AObject) const {
  auto it = std::find(vItems.begin(), vItems.end(), AObject);
  return it == vItems.end() ? -1 : static_cast<int>(it - vItems.begin());
}

void TObjectList::Exchange(int AIndex1, int AIndex2) {
  Check_Index(AIndex1, Count());
  Check_Index(AIndex2, Count());
  std::swap(vItems[AIndex1], vItems[AIndex2]);
}

void TObjectList::Move(int ACur_Index, int ANew_Index) {
  if (ACur_Index == ANew_Index) return;
  Check_Index(ACur_Index, Count());
  // ANew_Index is the item's final position: moving 0 to 2 in [A, B, C] gives [B, C, A].
  Check_Index(ANew_Index, Count());
  TObject* p = vItems[ACur_Index];
  vItems.erase(vItems.begin() + ACur_Index);
  vItems.insert(vItems.begin() + ANew_Index, p);
}

void TObjectList::Sort(const TCompare& ACompare) {
  // An empty comparator leaves the order as it is; otherwise a negative result puts A first and
  // equal items keep their order.
  if (!ACompare) return;
  // A merge sort stays inside the list even when a comparator is not a strict ordering.
  std::stable_sort(vItems.begin(), vItems.end(), [&](TObject* A, TObject* B) { return ACompare(A, B) < 0; });
}
