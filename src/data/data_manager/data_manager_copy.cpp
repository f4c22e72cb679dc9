// Copying what a manager read into the caller's lists: attribute by
// attribute, or arranged by the levels of an attribute set, with linked
// objects built into trees through the child managers.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <typeinfo>
#include <vector>

#include "data/data_manager/data_manager.h"
#include "data/reading/value_reader.h"
#include "data/values/link_ids.h"
#include "foundation/objects/object_lists.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/attributes.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "lumden/sources.h"
#include "lumden/type_codes.h"
#include "platform/object_cast.h"
#include "structure/cache/structure_cache.h"

namespace {
// Handing out the manager's own values into a list that owns its objects
// would free them twice: refused before anything is added.
void Check_Handing_Out(TObjectList* AList, bool ADuplicate, const char* AOperation) {
  if (AList && !ADuplicate && AList->OwnsObjects())
    throw EDev(AOperation, "Without duplication the list must not own its objects.");
}

bool Is_Link_Value(TD_Data& AValue) {
  return Cast_To<TD_Data_Link>(&AValue) != nullptr || TD_In(AValue.TD, Arr_TD_Link);
}

// A value is skipped when the list holds one of the same kind with its key,
// or for a link the same attribute and object; whatever the list's order.
bool Holds_Value(TObjectList& AList, TD_Data& AValue) {
  const bool bLink = Is_Link_Value(AValue);
  for (TObject* p : AList) {
    if (!bLink) {
      // Same kind first: then the item is a value and needs no cast by search.
      if (p && typeid(*p) == typeid(AValue) && static_cast<TD_Data*>(p)->ID == AValue.ID) return true;
      continue;
    }
    auto* pHeld = Cast_To<TD_Data>(p);
    if (pHeld && pHeld->ID_Attribute == AValue.ID_Attribute && pHeld->ID_Object == AValue.ID_Object &&
        Is_Link_Value(*pHeld))
      return true;
  }
  return false;
}

bool Holds_Source(TObjectList& AList, TMD_Source& ASource) {
  return std::any_of(AList.begin(), AList.end(), [&](TObject* p) {
    auto* pHeld = Cast_To<TMD_Source>(p);
    return pHeld && pHeld->ID == ASource.ID;
  });
}

// The values of the list for the object (every object when not positive),
// as a range of the list itself. The manager's lists are sorted by object
// (sort code 8 at the read): one object's values are found by halves, so
// that copying the values of every object read stays linear in the objects.
std::span<TObject* const> Values_In(TObjectList* AList, int32_t AID_Object) {
  if (!AList) return {};
  auto First = AList->begin(), Last = AList->end();
  if (AID_Object > 0) {
    First = std::lower_bound(First, Last, AID_Object,
                             [](TObject* p, int32_t AID) { return static_cast<TD_Data*>(p)->ID_Object < AID; });
    Last = First;
    while (Last != AList->end() && static_cast<TD_Data*>(*Last)->ID_Object == AID_Object) ++Last;
  }
  return {First, Last};
}

std::vector<TD_Data*> Values_Of(TObjectList* AList, int32_t AID_Object) {
  std::vector<TD_Data*> Values;
  for (TObject* p : Values_In(AList, AID_Object)) Values.push_back(static_cast<TD_Data*>(p));
  return Values;
}

std::vector<TMD_Source*> Sources_Of(TObjectList& AList, int32_t AID_Attribute, int32_t AID_Object) {
  std::vector<TMD_Source*> Sources;
  for (TObject* p : AList) {
    auto* pSource = static_cast<TMD_Source*>(p);
    if (pSource->ID_Attribute == AID_Attribute && (AID_Object <= 0 || pSource->ID_Object == AID_Object))
      Sources.push_back(pSource);
  }
  return Sources;
}

// Whether the list is in Compare_ID_Asc's order (objects without an
// identifier first, then ascending identifiers), each object cast once.
bool In_ID_Order(TObjectList& AList) {
  bool bIdentified = false;
  int32_t iPrevious = 0;
  for (TObject* p : AList) {
    auto* pID = Cast_To<TID_Object>(p);
    if (!pID) {
      if (bIdentified) return false;
      continue;
    }
    const int32_t iID = pID->Get_ID();
    if (bIdentified && iID < iPrevious) return false;
    bIdentified = true;
    iPrevious = iID;
  }
  return true;
}

// The copy's list by identifier, ascending. Most copies append their values
// in that order: a list found sorted is left as it is, as the stable sort
// would leave it, which spares a sort per call.
void Sort_By_ID(TObjectList& AList) {
  const TSort_Comparator Compare = Get_Sort_Comparator(iSort_ID_Asc);
  const bool bSorted =
      Compare == &Compare_ID_Asc
          ? In_ID_Order(AList)
          : Compare && std::is_sorted(AList.begin(), AList.end(),
                                      [&](TObject* A, TObject* B) { return Compare(A, B) < 0; });
  if (!bSorted) Sort_OL(&AList, iSort_ID_Asc);
}

void Append_Value(TObjectList& AList, TD_Data* AValue, bool ADuplicate) {
  if (Holds_Value(AList, *AValue)) return;
  AList.Add(ADuplicate ? AValue->Copy() : AValue);
}
void Append_Source(TObjectList& AList, TMD_Source* ASource, bool ADuplicate) {
  if (Holds_Source(AList, *ASource)) return;
  AList.Add(ADuplicate ? ASource->Copy() : ASource);
}

// A level of the walk: inherited levels are replaced by the link's level
// with the copied attribute's level under it.
struct TWalk_Level {
  int32_t iID, iParent, iAttribute;
};

std::vector<TWalk_Level> Walk_Levels(TS_Attribute_Set& ASet) {
  std::vector<TWalk_Level> Levels;
  int32_t iNext = 0;
  if (TObjectList* pLevels = ASet.Get_OL_Level())
    for (TObject* p : *pLevels) {
      auto* pLevel = static_cast<TS_Attribute_Set_Level*>(p);
      Levels.push_back({pLevel->ID, pLevel->ID_Parent, pLevel->ID_Attribute});
      iNext = std::min(iNext, pLevel->ID - 1);
    }
  for (size_t i = Levels.size(); i-- > 0;) {
    const TWalk_Level Replaced = Levels[i];
    if (!Get_Attribute_Inherited(Replaced.iAttribute)) continue;
    const int32_t iLink = Get_Attribute_ID_Attribute_Lnk_Inheritage(Replaced.iAttribute);
    const int32_t iCopied = Get_Attribute_ID_Attribute_Inheritage(Replaced.iAttribute);
    Levels.erase(Levels.begin() + static_cast<std::ptrdiff_t>(i));
    auto Find = [&](int32_t AParent, int32_t AAttribute) -> int32_t {
      for (const TWalk_Level& L : Levels)
        if (L.iParent == AParent && L.iAttribute == AAttribute) return L.iID;
      Levels.push_back({iNext, AParent, AAttribute});
      return iNext--;
    };
    const int32_t iLink_Level = Find(Replaced.iParent, iLink);
    // Levels under the replaced one now hang under the copied attribute's level.
    const int32_t iCopied_Level = Find(iLink_Level, iCopied);
    for (TWalk_Level& L : Levels)
      if (L.iParent == Replaced.iID) L.iParent = iCopied_Level;
  }
  std::stable_sort(Levels.begin(), Levels.end(),
                   [](const TWalk_Level& A, const TWalk_Level& B) { return A.iParent < B.iParent; });
  return Levels;
}

std::vector<const TWalk_Level*> Children_Of(const std::vector<TWalk_Level>& ALevels, int32_t AParent) {
  std::vector<const TWalk_Level*> Children;
  for (const TWalk_Level& L : ALevels)
    if (L.iParent == AParent) Children.push_back(&L);
  return Children;
}
}  // namespace

// --- Attribute forms

namespace {
// The caller's list as one copy sees it, taken once the first value comes:
// each item's identifier (Compare_ID_Asc's order: objects without one first)
// and, for a value, the value. When the list is in that order each value
// goes to its place after the equal identifiers, which is where the stable
// sort of the appended list would put it, and the skip test finds a value's
// key by halves; otherwise values are appended and the caller sorts as
// before.
class TCopy_Target {
 public:
  explicit TCopy_Target(TObjectList& AList) : List(AList), Items(std::move(Spare())) { Items.clear(); }
  ~TCopy_Target() { Spare() = std::move(Items); }
  TCopy_Target(const TCopy_Target&) = delete;
  TCopy_Target& operator=(const TCopy_Target&) = delete;

  void Append(TD_Data* AValue, bool ALink, bool ADuplicate) {
    if (!bTaken) Take();
    if (Holds(*AValue, ALink)) return;
    auto* pAdded = ADuplicate ? static_cast<TD_Data*>(AValue->Copy()) : AValue;
    const TItem Item{pAdded->Get_ID(), pAdded};
    if (!bOrdered) {
      List.Add(pAdded);
      Items.push_back(Item);
      return;
    }
    const auto It = std::upper_bound(Items.begin(), Items.end(), Item.iKey,
                                     [](int64_t AKey, const TItem& I) { return AKey < I.iKey; });
    List.Insert(static_cast<int>(It - Items.begin()), pAdded);
    Items.insert(It, Item);
  }
  // Whether the list was found, and kept, in identifier order.
  bool Ordered() const { return bTaken && bOrdered; }

  TObjectList& List;

 private:
  struct TItem {
    int64_t iKey;
    TD_Data* pValue;  // nullptr when the item is not a value
  };
  static constexpr int64_t iNo_ID = std::numeric_limits<int64_t>::min();

  // One buffer reused by the copies (a nested one makes its own).
  static std::vector<TItem>& Spare() {
    thread_local std::vector<TItem> Buffer;
    return Buffer;
  }

  void Take() {
    bTaken = true;
    bOrdered = Get_Sort_Comparator(iSort_ID_Asc) == &Compare_ID_Asc;
    Items.reserve(static_cast<size_t>(List.Count()) + 4);
    for (TObject* p : List) {
      TItem Item{iNo_ID, Cast_To<TD_Data>(p)};
      if (Item.pValue)
        Item.iKey = Item.pValue->Get_ID();
      else if (auto* pID = Cast_To<TID_Object>(p))
        Item.iKey = pID->Get_ID();
      if (!Items.empty() && Item.iKey < Items.back().iKey) bOrdered = false;
      Items.push_back(Item);
    }
  }

  // Holds_Value on the items taken.
  bool Holds(TD_Data& AValue, bool ALink) const {
    if (ALink) {
      for (const TItem& I : Items)
        if (I.pValue && I.pValue->ID_Attribute == AValue.ID_Attribute && I.pValue->ID_Object == AValue.ID_Object &&
            Is_Link_Value(*I.pValue))
          return true;
      return false;
    }
    // A value of the same class has its key as identifier.
    auto Same = [&](const TItem& I) {
      return I.pValue && I.pValue->ID == AValue.ID && typeid(*I.pValue) == typeid(AValue);
    };
    if (!bOrdered) return std::any_of(Items.begin(), Items.end(), Same);
    auto It = std::lower_bound(Items.begin(), Items.end(), static_cast<int64_t>(AValue.ID),
                               [](const TItem& I, int64_t AKey) { return I.iKey < AKey; });
    for (; It != Items.end() && It->iKey == AValue.ID; ++It)
      if (Same(*It)) return true;
    return false;
  }

  std::vector<TItem> Items;
  bool bTaken = false, bOrdered = false;
};

// The values of one attribute of one object appended to the list (an
// inherited attribute: its link values, each after the linked objects' values
// that the child appends); false when the manager did not read the attribute.
// The list is sorted once, by the first caller: a stable sort after all the
// appends orders them as sorting after each level's would.
bool Append_Values(TData_Manager& AManager, TCopy_Target& ATarget, int32_t AID_Attribute, int32_t AID_Object,
                   bool ADuplicate) {
  const bool bInherited = Get_Attribute_Inherited(AID_Attribute);
  const int i = Index_Of_Attribute(AManager.Arr_ID_Attribute,
                                   bInherited ? Get_Attribute_ID_Attribute_Lnk_Inheritage(AID_Attribute) : AID_Attribute);
  if (i < 0) return false;
  TData_Manager* pChild = bInherited ? AManager.DM_Child.get() : nullptr;
  const int32_t iCopied = pChild ? Get_Attribute_ID_Attribute_Inheritage(AID_Attribute) : 0;
  TObjectList* pFrom = AManager.OL2_Data[static_cast<size_t>(i)].get();
  std::span<TObject* const> Values = Values_In(pFrom, AID_Object);
  // Read in place, unless the values go into the very list they are read from.
  std::vector<TObject*> Snapshot;
  if (pFrom == &ATarget.List) {
    Snapshot.assign(Values.begin(), Values.end());
    Values = Snapshot;
  }
  for (TObject* p : Values) {
    auto* pValue = static_cast<TD_Data*>(p);
    auto* pLink = Cast_To<TD_Data_Link>(pValue);
    if (pLink && pChild && Reads_Data(*pChild)) {
      TStringList& SL_ID = *pLink->Get_SL_ID_Object_Lkd();
      for (int k = 0; k < SL_ID.Count(); ++k)
        Append_Values(*pChild, ATarget, iCopied, Linked_ID(SL_ID, k), ADuplicate);
    }
    ATarget.Append(pValue, pLink || TD_In(pValue->TD, Arr_TD_Link), ADuplicate);
  }
  return true;
}
}  // namespace

void TData_Manager::Copy_Values(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ADuplicate) {
  if (!AOL_Data || !Data_Wanted()) return;
  TCopy_Target Target(*AOL_Data);
  if (Append_Values(*this, Target, AID_Attribute, AID_Object, ADuplicate) && !Target.Ordered())
    Sort_By_ID(*AOL_Data);
}

void TData_Manager::Copy_Sources(TObjectList* AOL_Source, int32_t AID_Attribute, int32_t AID_Object,
                                 bool ADuplicate) {
  if (!AOL_Source || !Sources_Wanted()) return;
  const int32_t iAttribute =
      Get_Attribute_Inherited(AID_Attribute) ? Get_Attribute_ID_Attribute_Lnk_Inheritage(AID_Attribute) : AID_Attribute;
  for (TMD_Source* pSource : Sources_Of(*OL_Source, iAttribute, AID_Object))
    Append_Source(*AOL_Source, pSource, ADuplicate);
  Sort_OL(AOL_Source, iSort_ID_Asc);
}

void TData_Manager::Update_OL_Data_And_Source(TObjectList* AOL_Data, TObjectList* AOL_Source, int32_t AID_Attribute,
                                              int32_t AID_Object, bool ADuplicate) {
  Check_Handing_Out(AOL_Data, ADuplicate, "Update_OL_Data");
  Check_Handing_Out(AOL_Source, ADuplicate, "Update_OL_Source");
  Copy_Values(AOL_Data, AID_Attribute, AID_Object, ADuplicate);
  Copy_Sources(AOL_Source, AID_Attribute, AID_Object, ADuplicate);
}
void TData_Manager::Update_OL_Data(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object,
                                   bool ADuplicate) {
  Update_OL_Data_And_Source(AOL_Data, nullptr, AID_Attribute, AID_Object, ADuplicate);
}
void TData_Manager::Update_OL_Source(TObjectList* AOL_Source, int32_t AID_Attribute, int32_t AID_Object,
                                     bool ADuplicate) {
  Update_OL_Data_And_Source(nullptr, AOL_Source, AID_Attribute, AID_Object, ADuplicate);
}

void TData_Manager::Update_OL_Data_And_Source(TObjectList* AOL_Data, TObjectList* AOL_Source,
                                              TObjectList* AOL_Attribute, int32_t AID_Object, bool ADuplicate) {
  if (!AOL_Attribute) return;
  for (TObject* p : *AOL_Attribute)
    if (auto* pAttribute = Cast_To<TS_Attribute>(p))
      Update_OL_Data_And_Source(AOL_Data, AOL_Source, pAttribute->ID, AID_Object, ADuplicate);
}
void TData_Manager::Update_OL_Data(TObjectList* AOL_Data, TObjectList* AOL_Attribute, int32_t AID_Object,
                                   bool ADuplicate) {
  Update_OL_Data_And_Source(AOL_Data, nullptr, AOL_Attribute, AID_Object, ADuplicate);
}
void TData_Manager::Update_OL_Source(TObjectList* AOL_Source, TObjectList* AOL_Attribute, int32_t AID_Object,
                                     bool ADuplicate) {
  Update_OL_Data_And_Source(nullptr, AOL_Source, AOL_Attribute, AID_Object, ADuplicate);
}

// --- Set forms

namespace {
struct TWalk {
  TData_Manager* pManager;
  TObjectList* pData;
  TObjectList* pSource;
  const std::vector<TWalk_Level>* pLevels;
  TData_Formating_Type iDFT;
  bool bDuplicate;
};

// The value's copy; a link value gets one built object per linked identifier.
TD_Data* Copy_With_Objects(TData_Manager& AManager, TD_Data* AValue) {
  auto* pCopy = static_cast<TD_Data*>(AValue->Copy());
  auto* pLink = Cast_To<TD_Data_Link>(pCopy);
  if (!pLink) return pCopy;
  const bool bAssociative = Cast_To<TD_Data_Link_Ass>(pCopy) != nullptr;
  pLink->Get_OL_Object()->Clear();
  const int32_t iOT = Get_Attribute_ID_OT_Destination(pLink->ID_Attribute);
  TStringList& SL_ID = *pLink->Get_SL_ID_Object_Lkd();
  for (int i = 0; i < SL_ID.Count(); ++i) {
    TS_Object_Data* pObject;
    if (bAssociative) {
      auto* pAssociative = new TS_Object_Associative();
      pAssociative->Set_ID_Object_Left(pLink->ID_Object);
      pObject = pAssociative;
    } else {
      pObject = new TS_Object_Data();
    }
    pObject->ID = Linked_ID(SL_ID, i);
    pObject->Set_ID_OT(iOT);
    pObject->iAction = dbaNone;
    pObject->sName = AManager.Get_Linked_Object_Name(pObject->ID);
    pLink->Get_OL_Object()->Add(pObject);
  }
  return pCopy;
}

// The source's copy with its source object and that object's values (every
// attribute of the sources' object type), when the manager read those values.
TMD_Source* Copy_With_Object_Values(TData_Manager& AManager, TMD_Source* ASource) {
  auto* pCopy = static_cast<TMD_Source*>(ASource->Copy());
  if ((AManager.DMQs & (1u << dmqData_Source)) && pCopy->Get_ID_Object_Source() > 0) {
    TS_Object_Data* pObject = pCopy->Get_Object_Source();
    AManager.Update_OL_Data(pObject->OL_Data.get(), Get_OT_OL_Attribute(Get_ID_OT_Source()), pObject->ID, true);
  }
  return pCopy;
}

void Walk(const TWalk& AWalk, int32_t AID_Object, int32_t AParent);

// The child's walk for each object linked by the values, into the same lists.
void Walk_Linked(const TWalk& AWalk, const std::vector<TD_Data*>& AValues, int32_t ALevel, bool AData, bool ASources) {
  TData_Manager* pChild = AWalk.pManager->Get_DM_Child();
  if (!pChild) return;
  TWalk Child_Walk = AWalk;
  Child_Walk.pManager = pChild;
  if (!AData) Child_Walk.pData = nullptr;
  if (!ASources) Child_Walk.pSource = nullptr;
  for (TD_Data* pValue : AValues)
    if (auto* pLink = Cast_To<TD_Data_Link>(pValue)) {
      TStringList& SL_ID = *pLink->Get_SL_ID_Object_Lkd();
      for (int i = 0; i < SL_ID.Count(); ++i) Walk(Child_Walk, Linked_ID(SL_ID, i), ALevel);
    }
}

// The manager's values of the attribute for the object (none when it read no
// such attribute).
std::vector<TD_Data*> Level_Values(TData_Manager& AManager, int32_t AID_Attribute, int32_t AID_Object) {
  const int iIndex = Index_Of_Attribute(AManager.Arr_ID_Attribute, AID_Attribute);
  if (iIndex < 0) return {};
  return Values_Of(AManager.OL2_Data[static_cast<size_t>(iIndex)].get(), AID_Object);
}

// One level of the walk for one object: the level's children, and the
// object's values and sources of the level's attribute.
struct TWalk_Step {
  const TWalk& Walk;
  const TWalk_Level& Level;
  bool bData, bSources;
  std::vector<const TWalk_Level*> Children;
  std::vector<TD_Data*> Values;
  std::vector<TMD_Source*> Sources;

  // The values and the sources into the walk's lists, each once.
  void Append_Values_And_Sources() const {
    if (bData)
      for (TD_Data* pValue : Values) Append_Value(*Walk.pData, pValue, Walk.bDuplicate);
    if (bSources)
      for (TMD_Source* pSource : Sources) Append_Source(*Walk.pSource, pSource, Walk.bDuplicate);
  }
  // The children's walk for each linked object: their values, then their sources.
  void Walk_Linked_Values_And_Sources() const {
    Walk_Linked(Walk, Values, Level.iID, true, false);
    Walk_Linked(Walk, Values, Level.iID, false, true);
  }
};

// The tree form: each value's copy once, a link value's objects each given
// the children's walk into their own lists (associative ones their right
// object), and the sources' copies with their objects' values.
void Walk_As_Tree(const TWalk_Step& AStep) {
  const TWalk& AWalk = AStep.Walk;
  TData_Manager& M = *AWalk.pManager;
  if (AStep.bData)
    for (TD_Data* pValue : AStep.Values) {
      if (Holds_Value(*AWalk.pData, *pValue)) continue;
      TD_Data* pCopy = Copy_With_Objects(M, pValue);
      AWalk.pData->Add(pCopy);
      auto* pLink = Cast_To<TD_Data_Link>(pCopy);
      if (!pLink || AStep.Children.empty() || !M.Get_DM_Child()) continue;
      const int32_t iRight =
          Cast_To<TD_Data_Link_Ass>(pCopy) ? Get_Ass_Attribute_ID_Right_Attribute(pLink->ID_Attribute) : 0;
      for (TObject* p : *pLink->Get_OL_Object()) {
        auto* pObject = static_cast<TS_Object_Data*>(p);
        TWalk Child_Walk{M.Get_DM_Child(), pObject->OL_Data.get(),
                         AStep.bSources ? pObject->OL_Source.get() : nullptr, AWalk.pLevels, dftTree, true};
        Walk(Child_Walk, pObject->ID, AStep.Level.iID);
        if (auto* pAssociative = Cast_To<TS_Object_Associative>(pObject); pAssociative && iRight > 0)
          pAssociative->Set_ID_Object_Right(
              Get_Data_ID_Object_Linked(pObject->OL_Data.get(), iRight, pObject->ID, false, 0));
      }
    }
  if (AStep.bSources)
    for (TMD_Source* pSource : AStep.Sources)
      if (!Holds_Source(*AWalk.pSource, *pSource)) AWalk.pSource->Add(Copy_With_Object_Values(M, pSource));
}

// The linear form: every level's values and sources, the children's after them.
void Walk_Linear(const TWalk_Step& AStep) {
  AStep.Append_Values_And_Sources();
  if (!AStep.Children.empty()) AStep.Walk_Linked_Values_And_Sources();
}

// The deepest form: the values and sources of the levels without children only.
void Walk_To_Deepest(const TWalk_Step& AStep) {
  if (AStep.Children.empty())
    AStep.Append_Values_And_Sources();
  else
    AStep.Walk_Linked_Values_And_Sources();
}

// The form before the deepest: the values and sources of the levels whose
// children have none.
void Walk_To_Before_Deepest(const TWalk_Step& AStep) {
  if (AStep.Children.empty()) return;
  if (!Children_Of(*AStep.Walk.pLevels, AStep.Children.front()->iID).empty()) {
    // Deeper: values only follow, so that sources stay with the level
    // whose values are taken.
    Walk_Linked(AStep.Walk, AStep.Values, AStep.Level.iID, true, false);
  } else {
    AStep.Append_Values_And_Sources();
  }
}

void Walk(const TWalk& AWalk, int32_t AID_Object, int32_t AParent) {
  TData_Manager& M = *AWalk.pManager;
  const bool bData = AWalk.pData && ((M.DMQs & ((1u << dmqData) | (1u << dmqData_Source))) != 0);
  const bool bSources = AWalk.pSource && ((M.DMQs & ((1u << dmqSource) | (1u << dmqData_Source))) != 0);
  for (const TWalk_Level* pLevel : Children_Of(*AWalk.pLevels, AParent)) {
    const TWalk_Step Step{AWalk,
                          *pLevel,
                          bData,
                          bSources,
                          Children_Of(*AWalk.pLevels, pLevel->iID),
                          Level_Values(M, pLevel->iAttribute, AID_Object),
                          bSources ? Sources_Of(*M.OL_Source, pLevel->iAttribute, AID_Object)
                                   : std::vector<TMD_Source*>{}};
    switch (AWalk.iDFT) {
      case dftTree: Walk_As_Tree(Step); break;
      case dftLinear: Walk_Linear(Step); break;
      case dftDeepest: Walk_To_Deepest(Step); break;
      case dftBefore_Deepest: Walk_To_Before_Deepest(Step); break;
    }
  }
  if (AWalk.pData) Sort_Values_By_Object(AWalk.pData);
  if (AWalk.pSource) Sort_OL(AWalk.pSource, iSort_Source_Object_Attribute);
}
}  // namespace


void TData_Manager::Update_OL_Data_And_Source(TObjectList* AOL_Data, TObjectList* AOL_Source,
                                              TS_Attribute_Set* AAttribute_Set, TData_Formating_Type ADFT,
                                              int32_t AID_Object, bool ADuplicate) {
  if (ADFT == dftTree && !ADuplicate) throw EDM_Copy_Required_For_DFT("Update_OL_Data");
  if (!AAttribute_Set) throw EEmpty_Reference("Update_OL_Data", "AAttribute_Set");
  Check_Handing_Out(AOL_Data, ADuplicate, "Update_OL_Data");
  Check_Handing_Out(AOL_Source, ADuplicate, "Update_OL_Source");
  const std::vector<TWalk_Level> Levels = Walk_Levels(*AAttribute_Set);
  Walk({this, AOL_Data, AOL_Source, &Levels, ADFT, ADuplicate}, AID_Object, 0);
}
void TData_Manager::Update_OL_Data(TObjectList* AOL_Data, TS_Attribute_Set* AAttribute_Set,
                                   TData_Formating_Type ADFT, int32_t AID_Object, bool ADuplicate) {
  Update_OL_Data_And_Source(AOL_Data, nullptr, AAttribute_Set, ADFT, AID_Object, ADuplicate);
}
void TData_Manager::Update_OL_Source(TObjectList* AOL_Source, TS_Attribute_Set* AAttribute_Set,
                                     TData_Formating_Type ADFT, int32_t AID_Object, bool ADuplicate) {
  Update_OL_Data_And_Source(nullptr, AOL_Source, AAttribute_Set, ADFT, AID_Object, ADuplicate);
}

void TData_Manager::Update_Object(TS_Object_Data* AObject, TS_Attribute_Set* AAttribute_Set) {
  if (!AObject) throw EEmpty_Reference("Update_Object", "AObject");
  Update_OL_Data_And_Source(AObject->OL_Data.get(), AObject->OL_Source.get(), AAttribute_Set, dftTree, AObject->ID,
                            true);
}
void TData_Manager::Update_OL_Object(TObjectList* AOL_Object, TS_Attribute_Set* AAttribute_Set) {
  if (!AOL_Object) return;
  for (TObject* p : *AOL_Object)
    if (auto* pObject = Cast_To<TS_Object_Data>(p)) Update_Object(pObject, AAttribute_Set);
}
