/*
 * Finds, filters, copies and orders the objects of object lists and string lists, reading each
 * item through the class it casts to: identified objects by Get_ID, named ones by sName and
 * iOrder, tree ones by ID_Parent. Items of another class are skipped by the linear searches, sort
 * first in the ascending comparators and stay at the top level of a tree sort. The binary-search
 * paths rely on the caller's flag that the list already ascends by the searched key; on an
 * unordered list they can miss objects that are there.
 */
#include "foundation/objects/object_lists.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/object_cast.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
TID_Object* As_ID(TObject* AObject) { return Cast_To<TID_Object>(AObject); }
TNamed_Object* As_Named(TObject* AObject) { return Cast_To<TNamed_Object>(AObject); }
TTree_Object* As_Tree(TObject* AObject) { return Cast_To<TTree_Object>(AObject); }

// Compares rather than subtracts, so the result stays in -1..1 for any pair: INT32_MIN against 1
// gives -1, where a 32-bit difference would overflow.
int Sign(int64_t A, int64_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

// Objects of another class sort first, so that comparators stay orderings.
template <class T, class TKey>
int Compare_By(TObject* A, TObject* B, TKey AKey) {
  T* a = Cast_To<T>(A);
  T* b = Cast_To<T>(B);
  // Each pointer counts as 1 when it is of class T, so a foreign A against a T-typed B gives
  // Sign(0, 1) = -1 and A sorts first, while two foreign objects compare equal.
  if (!a || !b) return Sign(a != nullptr, b != nullptr);
  return AKey(a, b);
}

// The range [first, last] of objects whose parent is AID_Parent, found by
// halves in a list ordered by ID_Parent; empty when none.
std::pair<int, int> Parent_Range(const TObjectList* AList, int32_t AID_Parent) {
  // An item that is not a tree object reads as parent INT32_MIN, which is where
  // Compare_ID_Parent_Asc puts it, so the halving still steers correctly.
  int lo = 0, hi = AList->Count() - 1, iHit = -1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    TTree_Object* p = As_Tree(AList->Items(mid));
    int32_t iParent = p ? p->ID_Parent : INT32_MIN;
    if (iParent == AID_Parent) {
      iHit = mid;
      break;
    }
    if (iParent < AID_Parent)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  if (iHit < 0) return {0, -1};
  auto Same_Parent = [&](int i) {
    TTree_Object* p = As_Tree(AList->Items(i));
    return p && p->ID_Parent == AID_Parent;
  };
  // The halving stops on any one of several equal parents: with parents 1, 2, 2, 2, 5 and
  // AID_Parent 2 it may hit index 2, and the two walks widen that to indexes 1 to 3.
  int iFirst = iHit, iLast = iHit;
  while (iFirst > 0 && Same_Parent(iFirst - 1)) --iFirst;
  while (iLast + 1 < AList->Count() && Same_Parent(iLast + 1)) ++iLast;
  return {iFirst, iLast};
}

std::vector<TTree_Object*> Children_Of(const TObjectList* AList, int32_t AID_Parent, bool ASorted) {
  std::vector<TTree_Object*> vChildren;
  int iFirst = 0, iLast = AList->Count() - 1;
  // Only a sorted list with a nonzero parent narrows the scan to a range; otherwise the whole list
  // is scanned, and the test in the loop picks the children either way.
  if (ASorted && AID_Parent != 0) std::tie(iFirst, iLast) = Parent_Range(AList, AID_Parent);
  for (int i = iFirst; i <= iLast; ++i) {
    TTree_Object* p = As_Tree(AList->Items(i));
    if (p && p->ID_Parent == AID_Parent) vChildren.push_back(p);
  }
  return vChildren;
}
}  // namespace

bool Set_Expert_Mode(bool AExpert_Mode) {
  Foundation_State().bExpert_Mode = AExpert_Mode;
  return AExpert_Mode;
}

bool Get_Expert_Mode() { return Foundation_State().bExpert_Mode; }
TTree_Object* Create_Tree_Object() { return new TTree_Object(); }
TNamed_Object* Create_Named_Object() { return new TNamed_Object(); }
TCoupled_Object* Create_Coupled_Object(TTree_Object* ATree_Object, TObject* AObject) {
  return new TCoupled_Object(ATree_Object, AObject);
}

// With ASorted_By_ID the list must ascend by Get_ID, and among equal identifiers the index found
// may be any of them; the linear scan returns the first. A null list gives -1.
int32_t IndexOf_Object(TObjectList* AList, int32_t AID, bool ASorted_By_ID) {
  if (!AList) return -1;
  if (ASorted_By_ID) {
    int lo = 0, hi = AList->Count() - 1;
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      TID_Object* p = As_ID(AList->Items(mid));
      int32_t iID = p ? p->Get_ID() : INT32_MIN;
      if (iID == AID) return mid;
      if (iID < AID)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    return -1;
  }
  for (int i = 0; i < AList->Count(); ++i) {
    TID_Object* p = As_ID(AList->Items(i));
    if (p && p->Get_ID() == AID) return i;
  }
  return -1;
}

TID_Object* Get_Object_In_OL(TObjectList* AList, int32_t AID, bool ASorted_By_ID) {
  int i = IndexOf_Object(AList, AID, ASorted_By_ID);
  return i < 0 ? nullptr : As_ID(AList->Items(i));
}

int32_t IndexOf_Named_Object(TObjectList* AList, const std::string& AName, bool ASkip_Deleted, bool ASorted_By_Name) {
  if (!AList) return -1;
  // The name must match exactly, with case; an object marked dbaDel fails only when ASkip_Deleted
  // is set.
  auto Matches = [&](TNamed_Object* p) { return p && p->sName == AName && !(ASkip_Deleted && p->iAction == dbaDel); };
  if (ASorted_By_Name) {
    int lo = 0, hi = AList->Count() - 1;
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      TNamed_Object* p = As_Named(AList->Items(mid));
      // The halving uses Compare_Text, without regard to case, so the list must be ordered as
      // Compare_Name_Asc orders it: with names apple, Beta, beta and AName beta it lands in the
      // Beta/beta run, steps back to its start and returns index 2.
      int c = p ? Compare_Text(p->sName, AName) : -1;
      if (c == 0) {
        // Names equal without case sit side by side: the exact, live match
        // may be any of them.
        auto Same_Without_Case = [&](int i) {
          TNamed_Object* q = As_Named(AList->Items(i));
          return q && Compare_Text(q->sName, AName) == 0;
        };
        int iFirst = mid;
        while (iFirst > 0 && Same_Without_Case(iFirst - 1)) --iFirst;
        for (int i = iFirst; i < AList->Count() && Same_Without_Case(i); ++i)
          if (Matches(As_Named(AList->Items(i)))) return i;
        // Every exact match is also equal without case, so none in this run means none anywhere.
        return -1;
      }
      if (c < 0)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    return -1;
  }
  for (int i = 0; i < AList->Count(); ++i)
    if (Matches(As_Named(AList->Items(i)))) return i;
  return -1;
}

TNamed_Object* Get_Named_Object(TObjectList* AList, const std::string& AName, bool ASkip_Deleted,
                                bool ASorted_By_Name) {
  int i = IndexOf_Named_Object(AList, AName, ASkip_Deleted, ASorted_By_Name);
  return i < 0 ? nullptr : As_Named(AList->Items(i));
}

int32_t IndexOf_Child(TObjectList* AList, int32_t AID) {
  if (!AList) return -1;
  for (int i = 0; i < AList->Count(); ++i) {
    TTree_Object* p = As_Tree(AList->Items(i));
    if (p && p->ID_Parent == AID) return i;
  }
  return -1;
}

TTree_Object* Get_Obj_Child(TObjectList* AList, int32_t AID) {
  int i = IndexOf_Child(AList, AID);
  return i < 0 ? nullptr : As_Tree(AList->Items(i));
}

// Climbs to the root of the chain, the first object whose ID_Parent is 0, and returns that root,
// not the direct parent: with 3 under 2 under 1 and 1 at the top, AID 3 gives object 1. A missing
// link gives nullptr.
TTree_Object* Get_Object_Parent(TObjectList* AList, int32_t AID) {
  if (!AList) return nullptr;
  TTree_Object* p = As_Tree(Get_Object_In_OL(AList, AID, false));
  // A chain longer than the list means the parents loop.
  for (int iSteps = 0; p && iSteps <= AList->Count(); ++iSteps) {
    if (p->ID_Parent == 0) return p;
    p = As_Tree(Get_Object_In_OL(AList, p->ID_Parent, false));
  }
  return nullptr;
}

// An entry without an object matches when its text parses as AID, e.g. the text 42 for AID 42; the
// AClass and deletion filters apply only to entries holding an object.
int32_t IndexOf_Object_In_SL(TStringList* AList, int32_t AID, TClass AClass, bool AInclude_Deleted) {
  if (!AList) return -1;
  for (int i = 0; i < AList->Count(); ++i) {
    TObject* pObject = AList->Objects(i);
    if (!pObject) {
      int32_t iValue;
      if (TryStrToInt(AList->Strings(i), iValue) && iValue == AID) return i;
      continue;
    }
    TID_Object* p = As_ID(pObject);
    if (!p || p->Get_ID() != AID) continue;
    if (AClass && !AClass(pObject)) continue;
    if (!AInclude_Deleted && p->Get_Action() == dbaDel) continue;
    return i;
  }
  return -1;
}

TObject* Get_Object_In_SL(TStringList* AList, int32_t AID, TClass AClass, bool AInclude_Deleted) {
  int i = IndexOf_Object_In_SL(AList, AID, AClass, AInclude_Deleted);
  return i < 0 ? nullptr : AList->Objects(i);
}

// The new list belongs to the caller; dupIgnore keeps a repeated identifier once, and folders are
// left out unless AInclude_Folders is set.
TStringList* Create_SL_From_OL(TObjectList* AList, bool AInclude_Folders) {
  auto* pResult = new TStringList();
  pResult->Set_Sorted(true);
  pResult->Set_Duplicates(dupIgnore);
  if (!AList) return pResult;
  std::vector<std::string> vIDs;
  for (TObject* pObject : *AList) {
    TTree_Object* p = As_Tree(pObject);
    if (!p || (p->bFolder && !AInclude_Folders)) continue;
    vIDs.push_back(IntToStr(p->Get_ID()));
  }
  pResult->AddStrings(vIDs);  // sorted once, not item by item
  return pResult;
}

// The separator goes only between identifiers: IDs 3 and 7 joined with a comma give 3,7.
std::string OLToStr_ID(TObjectList* AList, const std::string& ASeparator) {
  std::string s;
  if (!AList) return s;
  bool bFirst = true;
  for (TObject* pObject : *AList) {
    TID_Object* p = As_ID(pObject);
    if (!p) continue;
    if (!bFirst) s += ASeparator;
    s += IntToStr(p->Get_ID());
    bFirst = false;
  }
  return s;
}

// Collects the descendants of AID_Parent in depth-first pre-order, or only its children when
// ARecursive is false: children A and B in list order, with C under A, give A, C, B. With AOwns
// each collected object is extracted from AList, so only the new list owns it.
TObjectList* Create_OL_Filtered_From_Parent(TObjectList* AList, int32_t AID_Parent, bool ASorted_By_Parent,
                                            bool AOwns, bool ARecursive) {
  auto* pResult = new TObjectList(AOwns);
  if (!AList) return pResult;
  std::unordered_set<TObject*> setTaken;
  // Depth-first pre-order with our own stack: deep trees cannot overflow the call stack.
  std::vector<TTree_Object*> vStack;
  auto Push_Children = [&](int32_t AParent) {
    std::vector<TTree_Object*> vChildren = Children_Of(AList, AParent, ASorted_By_Parent);
    for (auto it = vChildren.rbegin(); it != vChildren.rend(); ++it) vStack.push_back(*it);
  };
  Push_Children(AID_Parent);
  while (!vStack.empty()) {
    TTree_Object* p = vStack.back();
    vStack.pop_back();
    if (!setTaken.insert(p).second) continue;  // parents loop back here
    pResult->Add(p);
    if (ARecursive) Push_Children(p->Get_ID());
  }
  if (AOwns)
    for (TObject* p : *pResult) AList->Extract(p);
  return pResult;
}

bool Check_Modifications(TObjectList* AList) {
  if (!AList) return false;
  for (TObject* pObject : *AList) {
    TID_Object* p = As_ID(pObject);
    if (p && p->Get_Action() != dbaNone) return true;
  }
  return false;
}

// ACopy wins over AUnion, and copying skips objects that are not identified; AUnion looks for each
// object in the whole destination by pointer. AClear empties the destination even when the source
// is null.
void Add_Objects(TObjectList* ASource, TObjectList* ADestination, bool ACopy, bool AUnion, bool AClear) {
  if (!ADestination) return;
  if (AClear) ADestination->Clear();
  if (!ASource) return;
  // Onto itself only copies add anything; the same objects twice would be
  // freed twice by an owning list.
  if (ASource == ADestination && !ACopy) return;
  // The objects as they are now: copies appended to the same list are not copied again.
  const std::vector<TObject*> vSource(ASource->begin(), ASource->end());
  for (TObject* pObject : vSource) {
    if (ACopy) {
      TID_Object* p = As_ID(pObject);
      if (p) ADestination->Add(p->Copy());
    } else if (AUnion) {
      if (ADestination->IndexOf(pObject) < 0) ADestination->Add(pObject);
    } else {
      ADestination->Add(pObject);
    }
  }
}

void Sort_Tree_OL(TObjectList* AList) {
  if (!AList || AList->Count() < 2) return;
  // Taken out last to first, then ordered by iOrder.
  std::vector<TObject*> vWork;
  while (AList->Count() > 0) vWork.push_back(AList->Extract_At(AList->Count() - 1));
  // Ties in iOrder keep their order in vWork, the reverse of the incoming list: siblings X then Y
  // with equal iOrder come out as Y then X.
  std::stable_sort(vWork.begin(), vWork.end(),
                   [](TObject* A, TObject* B) { return Compare_Order_Asc(A, B) < 0; });
  const int n = static_cast<int>(vWork.size());
  std::vector<int> vParent(n, -1);
  std::vector<std::vector<int>> vChildren(n);
  // emplace keeps the first index of a repeated identifier, so children of a duplicated ID hang
  // under its copy that was latest in the incoming list.
  std::unordered_map<int32_t, int> mapByID;
  for (int i = 0; i < n; ++i) {
    TTree_Object* p = As_Tree(vWork[i]);
    if (p) mapByID.emplace(p->Get_ID(), i);
  }
  auto Inside = [&](int AInner, int AOuter) {  // AInner in the subtree of AOuter
    for (int j = AInner; j >= 0; j = vParent[j])
      if (j == AOuter) return true;
    return false;
  };
  // Going downward and inserting at the front leaves each children vector in ascending vWork
  // index, that is ascending iOrder; an object naming itself as parent is Inside its own subtree
  // and stays at the top.
  for (int i = n - 1; i >= 0; --i) {
    TTree_Object* p = As_Tree(vWork[i]);
    if (!p) continue;
    auto it = mapByID.find(p->ID_Parent);
    // A parent inside this object's own subtree would close a loop and lose
    // the whole subtree: such an object stays at the top level.
    if (it == mapByID.end() || Inside(it->second, i)) continue;
    vParent[i] = it->second;
    vChildren[it->second].insert(vChildren[it->second].begin(), i);
  }
  std::vector<int> vStack;
  // Roots are pushed last index first and children in reverse, so the lowest index pops first and
  // the output is a pre-order walk in iOrder.
  for (int i = n - 1; i >= 0; --i)
    if (vParent[i] < 0) vStack.push_back(i);
  while (!vStack.empty()) {
    int i = vStack.back();
    vStack.pop_back();
    AList->Add(vWork[i]);
    for (auto it = vChildren[i].rbegin(); it != vChildren[i].rend(); ++it) vStack.push_back(*it);
  }
}

void Add_IDs_To_SL(TObjectList* AList, TStringList* ASL) {
  if (!AList || !ASL) return;
  std::vector<std::string> vIDs;
  for (TObject* pObject : *AList) {
    TID_Object* p = As_ID(pObject);
    if (p) vIDs.push_back(IntToStr(p->Get_ID()));
  }
  ASL->AddStrings(vIDs);  // a sorted list is sorted once, not item by item
}

// The descending comparators negate the ascending ones, so objects of another class, first when
// ascending, come last when descending.
int Compare_ID_Asc(TObject* A, TObject* B) {
  return Compare_By<TID_Object>(A, B, [](TID_Object* a, TID_Object* b) { return Sign(a->Get_ID(), b->Get_ID()); });
}
int Compare_ID_Desc(TObject* A, TObject* B) { return -Compare_ID_Asc(A, B); }
int Compare_Order_Asc(TObject* A, TObject* B) {
  return Compare_By<TNamed_Object>(A, B,
                                   [](TNamed_Object* a, TNamed_Object* b) { return Sign(a->iOrder, b->iOrder); });
}
int Compare_Order_Desc(TObject* A, TObject* B) { return -Compare_Order_Asc(A, B); }
int Compare_Name_Asc(TObject* A, TObject* B) {
  return Compare_By<TNamed_Object>(A, B,
                                   [](TNamed_Object* a, TNamed_Object* b) { return Compare_Text(a->sName, b->sName); });
}
int Compare_Name_Desc(TObject* A, TObject* B) { return -Compare_Name_Asc(A, B); }
int Compare_ID_Parent_Asc(TObject* A, TObject* B) {
  return Compare_By<TTree_Object>(A, B,
                                  [](TTree_Object* a, TTree_Object* b) { return Sign(a->ID_Parent, b->ID_Parent); });
}
int Compare_ID_Parent_Desc(TObject* A, TObject* B) { return -Compare_ID_Parent_Asc(A, B); }
