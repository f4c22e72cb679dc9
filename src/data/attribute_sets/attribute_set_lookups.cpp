// Lookups over sets and levels: where a level leads, the deepest levels, the
// order of sort code 22, and the exported filters over the cached settings.
#include <cstdint>
#include <memory>

#include "data/attribute_sets/attribute_sets.h"
#include "lumden/structure_cache.h"
#include "structure/cache/structure_cache.h"

namespace {
// Casts without checking the type, so callers must pass only levels; the namespace helpers use it
// on the members of a set's level list.
TS_Attribute_Set_Level* Level_Of(TObject* AObject) { return static_cast<TS_Attribute_Set_Level*>(AObject); }

// Returns a new list that does not own its items: the caller deletes the list, but the sets stay
// with AList. A null list gives an empty list, and items that are not sets are skipped.
TObjectList* Filtered(TObjectList* AList, int32_t AID_OT) {
  auto Result = std::make_unique<TObjectList>(false);
  if (AList)
    for (TObject* p : *AList)
      if (auto* pSet = dynamic_cast<TS_Attribute_Set*>(p); pSet && pSet->ID_OT == AID_OT) Result->Add(pSet);
  return Result.release();
}

// The chain of first children from the top: its last two levels.
void Deepest_Two(TS_Attribute_Set& ASet, TS_Attribute_Set_Level*& ADeepest, TS_Attribute_Set_Level*& ABefore) {
  // Starts at parent 0 and, at each depth, takes the first level in list order whose parent is the
  // current one. For example, with A (key 5, parent 0), B (7, parent 5) and C (9, parent 7),
  // ADeepest is C and ABefore is B.
  ADeepest = ABefore = nullptr;
  int32_t iParent = 0;
  // No chain is longer than the list, whatever the parents say.
  for (int iDepth = 0; iDepth <= ASet.OL_Level->Count(); ++iDepth) {
    TS_Attribute_Set_Level* pNext = nullptr;
    for (TObject* p : *ASet.OL_Level)
      if (Level_Of(p)->ID_Parent == iParent && Level_Of(p) != ADeepest) {
        pNext = Level_Of(p);
        break;
      }
    if (!pNext) return;
    ABefore = ADeepest;
    ADeepest = pNext;
    iParent = pNext->ID;
  }
}

// With AAll_Types, ATypes is ignored. An attribute that Get_Attribute does not find is skipped,
// and an attribute used by two levels is added twice.
void Add_Attributes_Of(TObjectList& AResult, TObjectList* ALevels, TLevel_Types ATypes, bool AAll_Types) {
  if (!ALevels) return;
  for (TObject* p : *ALevels) {
    auto* pLevel = dynamic_cast<TS_Attribute_Set_Level*>(p);
    if (!pLevel || (!AAll_Types && !(ATypes & Level_Type_Bit(pLevel->iType)))) continue;
    if (TS_Attribute* pAttribute = Get_Attribute(pLevel->ID_Attribute, false)) AResult.Add(pAttribute);
  }
}
}  // namespace

int32_t Get_Level_Next_OT(const TS_Attribute_Set_Level& ALevel, bool AThrough_Associative) {
  if (AThrough_Associative && Get_Attribute_Associativity(ALevel.ID_Attribute))
    return Get_Ass_Attribute_ID_OT_Right(ALevel.ID_Attribute);
  return Get_Attribute_ID_OT_Destination(ALevel.ID_Attribute);
}

// Each of these two calls walks the level list again through Deepest_Two.
int32_t Get_ID_Attribute_Deepest_Level(TS_Attribute_Set& ASet) {
  TS_Attribute_Set_Level *pDeepest, *pBefore;
  Deepest_Two(ASet, pDeepest, pBefore);
  return pDeepest ? pDeepest->ID_Attribute : 0;
}

int32_t Get_ID_Attribute_Before_Deepest_Level(TS_Attribute_Set& ASet) {
  TS_Attribute_Set_Level *pDeepest, *pBefore;
  Deepest_Two(ASet, pDeepest, pBefore);
  return pBefore ? pBefore->ID_Attribute : 0;
}

namespace {
// A key that orders levels as their keys will once saved: stored keys first,
// ascending; temporary ones (-1, -2, ...) after them in the order they were
// given, as saving hands out the next keys.
int64_t Saved_Order(int32_t AID) { return AID > 0 ? AID : int64_t(INT32_MAX) - AID; }
}  // namespace

// Objects that are not levels sort after levels. Saved_Order works in 64 bits, so -AID cannot
// overflow: key 5 stays 5, -1 becomes INT32_MAX+1 and -2 becomes INT32_MAX+2.
int Compare_Level_Col(TObject* A, TObject* B) {
  auto* a = dynamic_cast<TS_Attribute_Set_Level*>(A);
  auto* b = dynamic_cast<TS_Attribute_Set_Level*>(B);
  if (!a || !b) return a ? -1 : b ? 1 : 0;
  auto Sign = [](int64_t x, int64_t y) { return x < y ? -1 : x > y ? 1 : 0; };
  // A top level has no parent; a temporary parent is a parent.
  const bool bTop_A = a->ID_Parent == 0, bTop_B = b->ID_Parent == 0;
  if (bTop_A != bTop_B) return bTop_A ? -1 : 1;
  // Siblings come together because the parent decides the order before the column does.
  if (int c = Sign(Saved_Order(a->ID_Parent), Saved_Order(b->ID_Parent))) return c;
  if (int c = Sign(a->iCol, b->iCol)) return c;
  return Sign(Saved_Order(a->ID), Saved_Order(b->ID));
}

TS_Attribute_Set* Create_Attribute_Set() { return new TS_Attribute_Set(); }
TS_Attribute_Set_Level* Create_Attribute_Set_Level() { return new TS_Attribute_Set_Level(); }

// The exported filters all share Filtered: each returns a new non-owning list, and the sets stay
// owned by the source list or by the cache.
TObjectList* Create_OL_Attribute_Set_Filtered(TObjectList* AOL_Attribute_Set, int32_t AID_OT) {
  return Filtered(AOL_Attribute_Set, AID_OT);
}
TObjectList* Create_OL_Duplication_Settings_Filtered(int32_t AID_OT) {
  return Filtered(Structure_Cache().OL_Duplication_Settings.get(), AID_OT);
}
TObjectList* Create_OL_Deletion_Settings_Filtered(int32_t AID_OT) {
  return Filtered(Structure_Cache().OL_Deletion_Settings.get(), AID_OT);
}
TObjectList* Create_OL_Advanced_Creation_Settings_Filtered(int32_t AID_OT) {
  return Filtered(Structure_Cache().OL_Advanced_Creation.get(), AID_OT);
}

TObjectList* Create_OL_Attribute_From_OL_Level(TObjectList* AOL_Level) {
  auto Result = std::make_unique<TObjectList>(false);
  Add_Attributes_Of(*Result, AOL_Level, 0, true);
  return Result.release();
}

// Duplication settings are searched first, so a key found there is never looked up among advanced
// creation settings. An unknown key gives an empty list.
TObjectList* Create_OL_Attribute_From_AS(int32_t AID_Settings, TLevel_Types ALevel_Types) {
  auto Result = std::make_unique<TObjectList>(false);
  TS_Attribute_Set* pSettings = Get_Duplication_Settings(AID_Settings);
  if (!pSettings) pSettings = Get_Advanced_Creation_Settings(AID_Settings);
  if (pSettings) Add_Attributes_Of(*Result, pSettings->OL_Level.get(), ALevel_Types, false);
  return Result.release();
}

// Returns the first match in list order. An AID_Parent_Level of 0 matches top levels.
TS_Attribute_Set_Level* Get_Attribute_Set_Level_From_Attribute(TObjectList* AOL_Level, int32_t AID_Attribute,
                                                               int32_t AID_Parent_Level) {
  if (!AOL_Level) return nullptr;
  for (TObject* p : *AOL_Level)
    if (auto* pLevel = dynamic_cast<TS_Attribute_Set_Level*>(p);
        pLevel && pLevel->ID_Attribute == AID_Attribute && pLevel->ID_Parent == AID_Parent_Level)
      return pLevel;
  return nullptr;
}
