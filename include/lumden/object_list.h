// A list of objects that may own them: hosts receive and pass these lists.
#pragma once

#include <functional>
#include <vector>

#include "lumden/object.h"

// Holds pointers to objects in order. When OwnsObjects is set, the list frees
// an object when it is deleted, replaced or cleared, and frees all of them when
// the list itself is freed; Extract hands an object back without freeing it.
class LUMDEN_API TObjectList : public TObject {
 public:
  // -1, 0 or 1 as the first object sorts before, with or after the second.
  using TCompare = std::function<int(TObject*, TObject*)>;

  explicit TObjectList(bool AOwns_Objects = true);
  ~TObjectList() override;
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;

  bool OwnsObjects() const { return bOwns_Objects; }
  void Set_OwnsObjects(bool AOwns) { bOwns_Objects = AOwns; }

  int Count() const { return static_cast<int>(vItems.size()); }
  bool Empty() const { return vItems.empty(); }
  // EListError when the index is outside the list.
  TObject* Items(int AIndex) const;
  TObject* operator[](int AIndex) const { return Items(AIndex); }
  // The item cast to a class, nullptr when it is of another class.
  template <class T>
  T* As(int AIndex) const {
    return dynamic_cast<T*>(Items(AIndex));
  }
  // Replaces an item; the old one is freed when the list owns its objects.
  void Set_Item(int AIndex, TObject* AObject);
  TObject* First() const { return Items(0); }
  TObject* Last() const { return Items(Count() - 1); }

  int Add(TObject* AObject);
  void Insert(int AIndex, TObject* AObject);
  // Removes the item at the index, freeing it when the list owns its objects.
  void Delete(int AIndex);
  // Removes the object (first occurrence) like Delete; returns its former index or -1.
  int Remove(TObject* AObject);
  // Removes the object without freeing it; nullptr when it is not in the list.
  TObject* Extract(TObject* AObject);
  TObject* Extract_At(int AIndex);
  // Removes every item, freeing them when the list owns its objects.
  void Clear();
  int IndexOf(const TObject* AObject) const;
  void Exchange(int AIndex1, int AIndex2);
  void Move(int ACur_Index, int ANew_Index);
  // Orders the items with the comparator (not a stable sort).
  void Sort(const TCompare& ACompare);
  void Capacity(int ACapacity) { vItems.reserve(ACapacity); }

  std::vector<TObject*>::const_iterator begin() const { return vItems.begin(); }
  std::vector<TObject*>::const_iterator end() const { return vItems.end(); }

 private:
  void Check_Index(int AIndex, int ALimit) const;

  std::vector<TObject*> vItems;
  bool bOwns_Objects;
};
