// Equivalence sets: the loader, the process-wide cache of sets loaded on
// demand, and the lookups by left or right identifier.
#include <algorithm>
#include <string>

#include "analysis/analysis_state.h"
#include "analysis/equivalences/equivalences.h"
#include "foundation/database/query_layer.h"
#include "foundation/objects/object_lists.h"
#include "foundation/objects/sort_codes.h"
#include "platform/text/ustring.h"

namespace {
// Loads equivalence sets and their equivalences from the database and looks equivalences up by
// left or right side. Create_OL_Equivalence_Set reads the set rows ordered by key. It then runs
// one query per kind present, which appends each row to its set ordered by left identifier.
// Get_Equivalence_Set keeps the sets it loads in the analysis state's list and sorts that list by
// ID after each addition. The lookups use a binary search when the caller says the list is sorted
// by the compared key, and a linear scan otherwise. Finally, the three comparators are registered
// under their sort codes.
int Sign(int64_t A) { return A < 0 ? -1 : (A > 0 ? 1 : 0); }

// Binary search of a list ordered by ACompare_Key (negative: the item sorts
// before the key); the index of a match, -1 when none.
template <class TCompare_Key>
int Binary_Search(TObjectList& AList, TCompare_Key ACompare_Key) {
  int iLow = 0;
  int iHigh = AList.Count() - 1;
  while (iLow <= iHigh) {
    // This form of the midpoint cannot overflow, whereas iLow + iHigh could for large counts.
    const int iMid = iLow + (iHigh - iLow) / 2;
    const int iCmp = ACompare_Key(AList.Items(iMid));
    if (iCmp == 0) return iMid;
    // A negative result means the item sorts before the key, so the search moves right.
    if (iCmp < 0)
      iLow = iMid + 1;
    else
      iHigh = iMid - 1;
  }
  return -1;
}

template <class TCompare_Key>
int Find(TObjectList& AList, bool ASorted, TCompare_Key ACompare_Key) {
  // ASorted must describe the order of the key being compared, or the binary search can miss a
  // present item.
  if (ASorted) return Binary_Search(AList, ACompare_Key);
  for (int i = 0; i < AList.Count(); ++i)
    if (ACompare_Key(AList.Items(i)) == 0) return i;
  return -1;
}

// Any kind other than the first three builds an attribute string equivalence.
TEq_Equivalence* New_Equivalence(int AKind, const TADOQuery& AQuery) {
  switch (AKind) {
    case estObject_ID:
      return new TEq_S_Object_ID(AQuery);
    case estObject_sID:
      return new TEq_S_Object_sID(AQuery);
    case estAttribute_ID:
      return new TEq_S_Attribute_ID(AQuery);
    default:
      return new TEq_S_Attribute_sID(AQuery);
  }
}

// Appends the rows of one kind's table to their sets (the list sorted by identifier).
void Load_Equivalences(TObjectList& ASets, int AKind, int32_t AID) {
  const TRow_Layout& Row = Equivalence_Row(AKind);
  const std::string sTable = Row.Table();
  // The position of the set key in the kind's layout, used to read each row's set.
  const int iSet = Row.Position("ID_Eq_Equivalence_Set");
  auto Query = Create_Query();
  std::string sSQL = "SELECT " + Row.Select_List(sTable) + " FROM " + sTable +
                     " INNER JOIN Eq_Equivalence_Set ON Eq_Equivalence_Set.ID_Eq_Equivalence_Set = " + sTable +
                     ".ID_Eq_Equivalence_Set ";
  // With AID above 0, only that set's rows are read; otherwise every row of every set of this
  // kind.
  if (AID > 0)
    sSQL += "WHERE Eq_Equivalence_Set.ID_Eq_Equivalence_Set = :pID_Eq_Equivalence_Set ";
  else
    sSQL += "WHERE Eq_Equivalence_Set.iEquivalence_Set_Type = :pEquivalence_Set_Type ";
  // Rows come in ascending left order, so each set's list is sorted by left, as
  // Create_OL_Sub_Equivalence requires.
  sSQL += "ORDER BY " + sTable + "." + Equivalence_Tables[AKind].sLeft;
  Query->Set_SQL(sSQL);
  if (AID > 0)
    Set_Param_Integer(*Query, "pID_Eq_Equivalence_Set", AID, false);
  else
    Set_Param_Integer(*Query, "pEquivalence_Set_Type", AKind, false);
  Query->Open();
  TEq_Equivalence_Set* pSet = nullptr;
  for (; !Query->Eof(); Query->Next()) {
    const int32_t iID_Set = Query->Fields(iSet).AsInteger();
    // The set is looked up again only when the set key differs from the previous row's.
    if (!pSet || pSet->ID != iID_Set)
      pSet = static_cast<TEq_Equivalence_Set*>(Get_Object_In_OL(&ASets, iID_Set, true));
    // Rows whose set is not in the list, or whose set has another kind, are skipped. When
    // filtering by AID, the query does not check the kind, so this test does.
    if (!pSet || pSet->iEquivalence_Set_Type != AKind) continue;
    pSet->OL_Equivalence->Add(New_Equivalence(AKind, *Query));
  }
}
}  // namespace

int Compare_sEquivalence_Right(TObject* A, TObject* B) {
  return Sign(Compare_Text(static_cast<TEq_sEquivalence*>(A)->sID_Right, static_cast<TEq_sEquivalence*>(B)->sID_Right));
}
int Compare_iEquivalence_Right(TObject* A, TObject* B) {
  // The subtraction is widened to 64 bits: 2147483647 - (-2) would overflow 32 bits.
  return Sign(int64_t{static_cast<TEq_iEquivalence*>(A)->ID_Right} - static_cast<TEq_iEquivalence*>(B)->ID_Right);
}
int Compare_Equivalence_Left(TObject* A, TObject* B) {
  return Sign(int64_t{static_cast<TEq_Equivalence*>(A)->ID_Left} - static_cast<TEq_Equivalence*>(B)->ID_Left);
}

void Register_Equivalence_Sort_Codes() {
  Register_Sort_Comparator(iSort_Equivalence_Right_Text, Compare_sEquivalence_Right);
  Register_Sort_Comparator(iSort_Equivalence_Right_Integer, Compare_iEquivalence_Right);
  Register_Sort_Comparator(iSort_Equivalence_Left, Compare_Equivalence_Left);
}

TObjectList* Create_OL_Equivalence_Set(int32_t AID) {
  auto OL = std::make_unique<TObjectList>(true);
  auto Query = Create_Query();
  const TRow_Layout& Row = Equivalence_Set_Row();
  std::string sSQL = Row.Select() + " ";
  // AID of 0 or below loads every set.
  if (AID > 0) sSQL += "WHERE " + Row.Key() + " = :pID_Eq_Equivalence_Set ";
  sSQL += "ORDER BY " + Row.Key();
  Query->Set_SQL(sSQL);
  if (AID > 0) Set_Param_Integer(*Query, "pID_Eq_Equivalence_Set", AID, false);
  Query->Open();
  for (; !Query->Eof(); Query->Next()) OL->Add(new TEq_Equivalence_Set(*Query));
  Query->Close();
  if (!OL->Empty())
    for (int iKind = estObject_ID; iKind <= estAttribute_sID; ++iKind) {
      const bool bAny = std::any_of(OL->begin(), OL->end(), [iKind](TObject* p) {
        return static_cast<TEq_Equivalence_Set*>(p)->iEquivalence_Set_Type == iKind;
      });
      if (bAny) Load_Equivalences(*OL, iKind, AID);
    }
  return OL.release();
}

TEq_Equivalence_Set* Create_Equivalence_Set(int32_t AID) {
  if (AID > 0) {
    std::unique_ptr<TObjectList> OL(Create_OL_Equivalence_Set(AID));
    if (!OL->Empty()) return static_cast<TEq_Equivalence_Set*>(OL->Extract_At(0));
  }
  return new TEq_Equivalence_Set();
}

TEq_Equivalence_Set* Get_Equivalence_Set(int32_t AID, bool ALoad) {
  TObjectList& Cache = *Analysis_State().OL_Equivalence_Set;
  if (auto* p = static_cast<TEq_Equivalence_Set*>(Get_Object_In_OL(&Cache, AID, true))) return p;
  // On a cache miss, the result is null unless loading is asked for and AID is positive.
  if (!ALoad || AID <= 0) return nullptr;
  std::unique_ptr<TEq_Equivalence_Set> Set(Create_Equivalence_Set(AID));
  // A new empty set stands for one that is not stored: nothing to cache.
  if (Set->ID != AID) return nullptr;
  TEq_Equivalence_Set* pSet = Set.release();
  Cache.Add(pSet);
  // The cache is re-sorted by ascending ID after each addition.
  Cache.Sort(Compare_ID_Asc);
  return pSet;
}

// The input must be sorted by left. The result is created with false, unlike the owning lists, and
// points at items that stay in AOL_Equivalence.
TObjectList* Create_OL_Sub_Equivalence(TObjectList* AOL_Equivalence, int32_t AID_Left) {
  auto OL = std::make_unique<TObjectList>(false);
  if (!AOL_Equivalence) return OL.release();
  auto Key = [AID_Left](TObject* p) {
    return Sign(int64_t{static_cast<TEq_Equivalence*>(p)->ID_Left} - AID_Left);
  };
  const int iFound = Binary_Search(*AOL_Equivalence, Key);
  if (iFound < 0) return OL.release();
  int iFirst = iFound;
  while (iFirst > 0 && Key(AOL_Equivalence->Items(iFirst - 1)) == 0) --iFirst;
  for (int i = iFirst; i < AOL_Equivalence->Count() && Key(AOL_Equivalence->Items(i)) == 0; ++i)
    OL->Add(AOL_Equivalence->Items(i));
  return OL.release();
}

TEq_S_Object_ID* Create_Eq_S_Object_ID() { return new TEq_S_Object_ID(); }
TEq_S_Object_sID* Create_Eq_S_Object_sID() { return new TEq_S_Object_sID(); }

// An unsorted scan returns the first match; a binary search returns any match in a run.
TEq_Equivalence* Get_Equivalence_From_Left(TObjectList* AOL_Equivalence, int32_t AID_Left, bool ASorted) {
  if (!AOL_Equivalence) return nullptr;
  const int i = Find(*AOL_Equivalence, ASorted, [AID_Left](TObject* p) {
    return Sign(int64_t{static_cast<TEq_Equivalence*>(p)->ID_Left} - AID_Left);
  });
  return i < 0 ? nullptr : static_cast<TEq_Equivalence*>(AOL_Equivalence->Items(i));
}

TEq_iEquivalence* Get_iEquivalence_From_Right(TObjectList* AOL_Equivalence, int32_t AID_Right, bool ASorted) {
  if (!AOL_Equivalence) return nullptr;
  const int i = Find(*AOL_Equivalence, ASorted, [AID_Right](TObject* p) {
    return Sign(int64_t{static_cast<TEq_iEquivalence*>(p)->ID_Right} - AID_Right);
  });
  return i < 0 ? nullptr : static_cast<TEq_iEquivalence*>(AOL_Equivalence->Items(i));
}

TEq_sEquivalence* Get_sEquivalence_From_Right(TObjectList* AOL_Equivalence, const std::string& AID_Right,
                                              bool ASorted) {
  if (!AOL_Equivalence) return nullptr;
  const int i = Find(*AOL_Equivalence, ASorted, [&AID_Right](TObject* p) {
    // Compare_Text decides equality here, the same comparison code 12 sorts with, so a sorted
    // lookup needs a list sorted by that comparator.
    return Sign(Compare_Text(static_cast<TEq_sEquivalence*>(p)->sID_Right, AID_Right));
  });
  return i < 0 ? nullptr : static_cast<TEq_sEquivalence*>(AOL_Equivalence->Items(i));
}
