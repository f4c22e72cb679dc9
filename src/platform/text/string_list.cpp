/*
 * Keeps an ordered list of texts, each with an optional object pointer that the list deletes on
 * removal when it was made to own its objects. A sorted list holds its items in Compare_Strings
 * order and places each new text at the position Find returns; the duplicates setting decides
 * whether an equal text is ignored, refused or added. Bulk adds go through Add_Items, which sorts
 * the new items once and merges them in, leaving the same items and raising the same error as
 * adding them one at a time. Turning sorting on, or changing case sensitivity, sorts the list
 * again.
 */
#include "platform/text/string_list.h"

#include <algorithm>
#include <iterator>

#include "platform/exception.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

TStringList::TStringList(bool AOwns_Objects) : bOwns_Objects(AOwns_Objects) {}

TStringList::~TStringList() { Clear(); }

// ALimit is exclusive; Insert passes Count() + 1 so that the position just past the end is
// allowed.
void TStringList::Check_Index(int AIndex, int ALimit) const {
  if (AIndex < 0 || AIndex >= ALimit)
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
}

void TStringList::Free_Object(TObject* AObject) {
  if (bOwns_Objects) delete AObject;
}

const std::string& TStringList::Strings(int AIndex) const {
  Check_Index(AIndex, Count());
  return vItems[AIndex].sText;
}

void TStringList::Set_String(int AIndex, std::string AText) {
  Check_Index(AIndex, Count());
  // A new text could break the sorted order that Find relies on.
  if (bSorted) throw EListError("Operation not allowed on sorted list");
  vItems[AIndex].sText = std::move(AText);
}

TObject* TStringList::Objects(int AIndex) const {
  Check_Index(AIndex, Count());
  return vItems[AIndex].pObject;
}

void TStringList::Set_Object(int AIndex, TObject* AObject) {
  Check_Index(AIndex, Count());
  // Setting the object the item already holds frees nothing, so that pointer stays valid.
  if (vItems[AIndex].pObject != AObject) Free_Object(vItems[AIndex].pObject);
  vItems[AIndex].pObject = AObject;
}

int TStringList::Compare_Strings(std::string_view A, std::string_view B) const {
  return bCase_Sensitive ? Compare_Str(A, B) : Compare_Text(A, B);
}

int TStringList::Add(std::string AText) { return AddObject(std::move(AText), nullptr); }

int TStringList::AddObject(std::string AText, TObject* AObject) {
  int iIndex = Count();
  if (bSorted) {
    // Find sets iIndex to the insertion position whether or not the text is present.
    if (Find(AText, iIndex)) {
      if (iDuplicates == dupIgnore) {
        // The list does not keep the object, so it must not leak when it owns them.
        if (AObject != vItems[iIndex].pObject) Free_Object(AObject);
        return iIndex;
      }
      if (iDuplicates == dupError) {
        // The list stays unchanged; an owned object is freed before the throw.
        Free_Object(AObject);
        throw EListError("String list does not allow duplicates");
      }
    }
  }
  // With dupAccept this position is before the first equal item, as Find returns it.
  vItems.insert(vItems.begin() + iIndex, TItem{std::move(AText), AObject});
  return iIndex;
}

void TStringList::Insert(int AIndex, std::string AText, TObject* AObject) {
  if (bSorted) throw EListError("Operation not allowed on sorted list");
  Check_Index(AIndex, Count() + 1);
  vItems.insert(vItems.begin() + AIndex, TItem{std::move(AText), AObject});
}

void TStringList::Delete(int AIndex) {
  Check_Index(AIndex, Count());
  TObject* p = vItems[AIndex].pObject;
  // The item is erased before its object is freed, so the list no longer refers to the object
  // while it is destroyed.
  vItems.erase(vItems.begin() + AIndex);
  Free_Object(p);
}

void TStringList::Clear() {
  std::vector<TItem> vOld;
  vOld.swap(vItems);
  for (TItem& it : vOld) Free_Object(it.pObject);
}

void TStringList::Exchange(int AIndex1, int AIndex2) {
  Check_Index(AIndex1, Count());
  Check_Index(AIndex2, Count());
  std::swap(vItems[AIndex1], vItems[AIndex2]);
}

void TStringList::Move(int ACur_Index, int ANew_Index) {
  // Equal indices return at once, before the bounds checks.
  if (ACur_Index == ANew_Index) return;
  Check_Index(ACur_Index, Count());
  Check_Index(ANew_Index, Count());
  TItem it = std::move(vItems[ACur_Index]);
  vItems.erase(vItems.begin() + ACur_Index);
  vItems.insert(vItems.begin() + ANew_Index, std::move(it));
}

void TStringList::AddStrings(const TStringList& AOther) {
  // Add_Items takes its vector by value, so AOther's items are copied, object pointers included.
  Add_Items(AOther.vItems);
}

void TStringList::AddStrings(const std::vector<std::string>& ATexts) {
  std::vector<TItem> vNew;
  vNew.reserve(ATexts.size());
  for (const std::string& s : ATexts) vNew.push_back(TItem{s, nullptr});
  Add_Items(std::move(vNew));
}

// Returns the position in AItems of the first item, in adding order, that one-by-one adding would
// refuse, or AItems.size() when there is none. Example: the list holds b and the new items are c,
// a, c, b. Sorted, they are a(1), b(3), c(0), c(2); b(3) is found in the list, c(2) equals the one
// before it, and the result is 2.
size_t TStringList::First_Duplicate(const std::vector<TItem>& AItems) const {
  // The items by text, equal ones in adding order: in each run of equal texts
  // the first is a duplicate when the list has that text already, the second
  // one always.
  std::vector<size_t> vOrder(AItems.size());
  for (size_t i = 0; i < vOrder.size(); ++i) vOrder[i] = i;
  // stable_sort keeps equal texts in adding order, so the first of each run is the earliest one
  // added.
  std::stable_sort(vOrder.begin(), vOrder.end(),
                   [&](size_t A, size_t B) { return Compare_Strings(AItems[A].sText, AItems[B].sText) < 0; });
  size_t iFirst = AItems.size();
  for (size_t k = 0; k < vOrder.size(); ++k) {
    const bool bSame_As_Previous = k > 0 && Compare_Strings(AItems[vOrder[k - 1]].sText, AItems[vOrder[k]].sText) == 0;
    int iExisting;
    if (bSame_As_Previous || Find(AItems[vOrder[k]].sText, iExisting)) iFirst = std::min(iFirst, vOrder[k]);
  }
  return iFirst;
}

void TStringList::Add_Items(std::vector<TItem> ANew_Items) {
  if (!bSorted) {
    // An empty list takes the new items' vector whole rather than a copy of it.
    if (vItems.empty())
      vItems.swap(ANew_Items);
    else
      vItems.insert(vItems.end(), std::make_move_iterator(ANew_Items.begin()), std::make_move_iterator(ANew_Items.end()));
    return;
  }
  // With dupError, one-by-one adding stops at the first duplicate: the items
  // before it are added, it is refused, the ones after it never come.
  TObject* pRefused_Object = nullptr;
  bool bRefused = false;
  if (iDuplicates == dupError) {
    const size_t iRefused = First_Duplicate(ANew_Items);
    if (iRefused < ANew_Items.size()) {
      bRefused = true;
      pRefused_Object = ANew_Items[iRefused].pObject;
      // Drops the refused item and all the items after it; its object was saved above, to be freed
      // once the rest is merged.
      ANew_Items.resize(iRefused);
    }
  }
  // Equal texts in the order one-by-one adding leaves them: first added first,
  // or last added first when duplicates are accepted (each goes before the
  // equal ones).
  if (iDuplicates == dupAccept) std::reverse(ANew_Items.begin(), ANew_Items.end());
  auto Less = [&](const TItem& A, const TItem& B) { return Compare_Strings(A.sText, B.sText) < 0; };
  std::stable_sort(ANew_Items.begin(), ANew_Items.end(), Less);

  if (iDuplicates == dupIgnore) {
    // Keeps the first of equal texts unless the list has it already.
    size_t iKept = 0;
    for (size_t k = 0; k < ANew_Items.size(); ++k) {
      TItem& Item = ANew_Items[k];
      const TItem* pKept = nullptr;
      int iExisting;
      // A text is already present when it equals the last new item kept, or an item of the list.
      if (iKept > 0 && Compare_Strings(ANew_Items[iKept - 1].sText, Item.sText) == 0)
        pKept = &ANew_Items[iKept - 1];
      else if (!vItems.empty() && Find(Item.sText, iExisting))
        pKept = &vItems[iExisting];
      if (!pKept) {
        // Moves each kept item down into the front of the vector.
        if (iKept != k) ANew_Items[iKept] = std::move(Item);
        ++iKept;
      } else if (Item.pObject != pKept->pObject) {
        // The list does not keep the object, so it must not leak when it owns them.
        Free_Object(Item.pObject);
      }
    }
    ANew_Items.resize(iKept);
  }

  if (vItems.empty()) {
    vItems.swap(ANew_Items);
  } else {
    // New items go before equal ones already there, as Add puts them.
    std::vector<TItem> vMerged;
    vMerged.reserve(vItems.size() + ANew_Items.size());
    // std::merge puts equal elements of its first range before those of the second, so the new
    // items come first.
    std::merge(std::make_move_iterator(ANew_Items.begin()), std::make_move_iterator(ANew_Items.end()),
               std::make_move_iterator(vItems.begin()), std::make_move_iterator(vItems.end()),
               std::back_inserter(vMerged), Less);
    vItems.swap(vMerged);
  }
  // The throw comes only after the items before the refused one are in the list, as one-by-one
  // adding would leave them.
  if (bRefused) {
    Free_Object(pRefused_Object);
    throw EListError("String list does not allow duplicates");
  }
}

void TStringList::Assign(const TStringList& AOther) {
  // Without this check, Clear would also empty AOther.
  if (&AOther == this) return;
  Clear();
  AddStrings(AOther);
}

int TStringList::IndexOf(std::string_view AText) const {
  if (bSorted) {
    int i;
    return Find(AText, i) ? i : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (Compare_Strings(vItems[i].sText, AText) == 0) return i;
  return -1;
}

int TStringList::IndexOfObject(const TObject* AObject) const {
  for (int i = 0; i < Count(); ++i)
    if (vItems[i].pObject == AObject) return i;
  return -1;
}

// Binary search that assumes the items are sorted by Compare_Strings. AIndex receives the first
// position whose text is not less than AText; without dupAccept the search stops at the first
// equal item it reaches. Example: in a, c, e, looking for d tests c and then e, and ends with
// AIndex 2 and false. An empty list gives 0 and false.
bool TStringList::Find(std::string_view AText, int& AIndex) const {
  int lo = 0, hi = Count() - 1;
  bool bFound = false;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int c = Compare_Strings(vItems[mid].sText, AText);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        bFound = true;
        // With duplicates accepted, the first equal item is the one found.
        if (iDuplicates != dupAccept) lo = mid;
      }
    }
  }
  AIndex = lo;
  return bFound;
}

std::string TStringList::Names(int AIndex) const {
  const std::string& s = Strings(AIndex);
  size_t i = s.find('=');
  // The name is the text before the first '='; a text without one has an empty name.
  return i == std::string::npos ? std::string() : s.substr(0, i);
}

std::string TStringList::ValueFromIndex(int AIndex) const {
  const std::string& s = Strings(AIndex);
  size_t i = s.find('=');
  return i == std::string::npos ? std::string() : s.substr(i + 1);
}

int TStringList::IndexOfName(std::string_view AName) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& s = vItems[i].sText;
    size_t iEq = s.find('=');
    // Names are compared with Compare_Strings, so the list's case setting applies, and the first
    // matching item wins.
    if (iEq != std::string::npos && Compare_Strings(std::string_view(s).substr(0, iEq), AName) == 0) return i;
  }
  return -1;
}

std::string TStringList::Values(std::string_view AName) const {
  int i = IndexOfName(AName);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::Set_Value(std::string_view AName, std::string_view AValue) {
  int i = IndexOfName(AName);
  // An empty value removes the name's item instead of storing the name followed by an empty value.
  if (AValue.empty()) {
    if (i >= 0) Delete(i);
    return;
  }
  std::string sItem = std::string(AName) + "=" + std::string(AValue);
  if (i < 0) {
    Add(std::move(sItem));
  } else if (bSorted) {
    // In a sorted list the new text may belong elsewhere, so the item is erased without freeing
    // its object and added again with that object.
    TObject* p = vItems[i].pObject;
    vItems.erase(vItems.begin() + i);
    AddObject(std::move(sItem), p);
  } else {
    vItems[i].sText = std::move(sItem);
  }
}

std::string TStringList::Text() const {
  std::string s;
  for (const TItem& it : vItems) {
    s += it.sText;
    // Every item, the last one included, ends with sLineBreak; an empty list gives an empty text.
    s += sLineBreak;
  }
  return s;
}

void TStringList::Set_Text(std::string_view AText) {
  Clear();
  std::vector<TItem> vLines;
  vLines.reserve(static_cast<size_t>(std::count(AText.begin(), AText.end(), '\n')) + 1);
  size_t iStart = 0;
  for (size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] == '\r' || AText[i] == '\n') {
      vLines.push_back(TItem{std::string(AText.substr(iStart, i - iStart)), nullptr});
      // A CR LF pair counts as one break, and a lone CR or LF counts as one each: a CR LF b LF LF
      // c gives a, b, an empty line and c.
      if (AText[i] == '\r' && i + 1 < AText.size() && AText[i + 1] == '\n') ++i;
      iStart = i + 1;
    }
  }
  // A last line without a break is kept; a break at the very end adds no empty line.
  if (iStart < AText.size()) vLines.push_back(TItem{std::string(AText.substr(iStart)), nullptr});
  // In a sorted list the lines are sorted and the duplicates setting applies, as for AddStrings.
  Add_Items(std::move(vLines));
}

std::string TStringList::Delimited_Text(std::string_view ADelimiter) const {
  std::string s;
  for (int i = 0; i < Count(); ++i) {
    if (i > 0) s += ADelimiter;
    s += vItems[i].sText;
  }
  return s;
}

void TStringList::Set_Sorted(bool ASorted) {
  if (ASorted && !bSorted) {
    bSorted = true;
    Sort();
  } else {
    // Turning sorting off keeps the current order.
    bSorted = ASorted;
  }
}

void TStringList::Set_CaseSensitive(bool ACase_Sensitive) {
  if (ACase_Sensitive == bCase_Sensitive) return;
  bCase_Sensitive = ACase_Sensitive;
  // The list is sorted again because texts that differ only in case may now compare differently.
  if (bSorted) Sort();
}

void TStringList::Sort() {
  std::stable_sort(vItems.begin(), vItems.end(),
                   [&](const TItem& A, const TItem& B) { return Compare_Strings(A.sText, B.sText) < 0; });
}

void TStringList::CustomSort(const TCompare& ACompare) {
  if (!ACompare || Count() < 2) return;
  // The comparator reads items by index, so sort a permutation and apply it.
  std::vector<int> vOrder(Count());
  for (int i = 0; i < Count(); ++i) vOrder[i] = i;
  // The comparator receives the list and two indices and reads the items in place, so they must
  // not move during the sort; the permutation is applied afterwards.
  std::stable_sort(vOrder.begin(), vOrder.end(), [&](int A, int B) { return ACompare(*this, A, B) < 0; });
  std::vector<TItem> vSorted;
  vSorted.reserve(vItems.size());
  for (int i : vOrder) vSorted.push_back(std::move(vItems[i]));
  vItems.swap(vSorted);
}
