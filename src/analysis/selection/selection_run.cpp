// The selection run: each criterion's marks over the values read, the
// aggregation per object and the optimistic order.
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/selection/selection_internal.h"
#include "analysis/selection/selection_scorers.h"
#include "foundation/helpers/text_helpers.h"
#include "lumden/action_log.h"
#include "lumden/attributes.h"
#include "lumden/type_codes.h"
#include "platform/sys_utils.h"

// Runs the selection over a results object that is already preselected. MultiSelect scores each
// criterion for every preselected object, appending the criterion marks in criterion order, then
// marks the sub-lists and folds each object's owned marks, with their weights, into the object's
// own mark. It then applies the recursion step when a recursion criterion exists, resets the
// sorted list to the mark list's order and, for an incomplete object type with recursion, filters
// it. Ordonner_par_Tri_Optimiste may then reorder the sorted list. Marks pass between TSMC_Note
// objects and plain TSMC_Mark values through the two converters at the top.
TSMC_Mark SMC_Mark_Of(const TSMC_Note& N) {
  return {N.fMin, N.fMax, N.iState, N.fMin_Comparison, N.fMax_Comparison, N.iState_Comparison};
}
void SMC_Set_Note(TSMC_Note& N, const TSMC_Mark& M) {
  N.fMin = M.fMin;
  N.fMax = M.fMax;
  N.iState = M.iState;
  N.fMin_Comparison = M.fMin_Comparison;
  N.fMax_Comparison = M.fMax_Comparison;
  N.iState_Comparison = M.iState_Comparison;
}

// Object i is marked through the preselected identifier at i and the mark object at i, so the two
// lists must be parallel. Each score receives the criterion's empty-data treatment before it is
// stored.
void SMC_Add_Marks(TSMC_Resultats& R, const TMCS_Criterion& C, int32_t APosition,
                   const std::function<TSMC_Mark(size_t)>& AScore) {
  for (size_t i = 0; i < R.Arr_ID_Object_Preselected.size(); ++i) {
    auto* p = new TSMC_Note_Critere();
    p->ID_Criterion = C.ID;
    p->iCriterion_Position = APosition;
    TSMC_Mark M = AScore(i);
    SMC_Apply_Empty_Data_Treatment(M, C.iEmpty_Data_Treatment);
    SMC_Set_Note(*p, M);
    static_cast<TSMC_Note_E*>(R.OL_Mark_Obj->Items(static_cast<int>(i)))->OL_Mark->Add(p);
  }
}

namespace {
// AMins and AMaxs: [object][value]; a date's minimum is its maximum.
void Mark_Intervals(TSMC_Resultats& R, const TMCS_Criterion& C, int32_t APosition, const TArr2_Double& AMins,
                    const TArr2_Double& AMaxs, bool ANumber) {
  // Unbounded defaults: when the criterion gives no bounds, every finite value ramps to 1.
  TSMC_Bounds Bounds{-Infinity, -Infinity, Infinity, Infinity, true, true};
  const bool bBounds = SMC_Bounds_Of(C, Bounds);
  // Numbers are scored only when bounds exist; dates are scored without them too, against the
  // unbounded defaults.
  const bool bActive = C.bSelection_Criterion && (bBounds || !ANumber);
  // Equal-to and range-min criteria ask that a value's interval contain the criterion's interval,
  // not lie inside it.
  const bool bContains =
      ANumber && (C.iNumerical_Criterion_Type == nctEqual_To || C.iNumerical_Criterion_Type == nctRange_Min);
  // Every object's values side by side: the target is taken over all of them.
  const size_t n = AMins.size();
  // Starts holds prefix sums of value counts: objects with 2, 0 and 3 values give {0, 2, 2, 5}, so
  // object 1 receives an empty span and is scored as having no value.
  std::vector<uint32_t> Starts(n + 1, 0);
  for (size_t i = 0; i < n; ++i) Starts[i + 1] = Starts[i] + static_cast<uint32_t>(AMins[i].size());
  std::vector<TSMC_Interval> All;
  All.reserve(Starts[n]);
  for (size_t i = 0; i < n; ++i)
    for (size_t v = 0; v < AMins[i].size(); ++v) All.push_back({AMins[i][v], AMaxs[i][v]});
  const TSMC_Target Target = SMC_Target_Of(All, C.iOptimization_Criterion_Type, C.fOptimization_Value);
  const std::span<const TSMC_Interval> Values(All);
  SMC_Add_Marks(R, C, APosition, [&](size_t i) {
    return SMC_Numerical_Mark(Values.subspan(Starts[i], Starts[i + 1] - Starts[i]), Bounds, bContains, bActive,
                              C.iOptimization_Criterion_Type, Target);
  });
}

void Mark_Criterion(TSMC_Resultats& R, TMCS_Criterion& C, int32_t APosition, TS_Attribute* AAttribute) {
  // A null attribute gives type code 0 and an index of -1 below, and so is marked uncomputed.
  const int32_t iTD = AAttribute != nullptr ? AAttribute->Get_TD() : 0;
  // Every criterion keeps its place among an object's marks; one without
  // scorer stays uncomputed, which the aggregation ignores.
  const auto Uncomputed = [](size_t) { return TSMC_Mark{}; };
  if (iTD == iTD_Table) {
    if (!C.bSelection_Criterion) return SMC_Add_Marks(R, C, APosition, Uncomputed);
    SMC_Mark_Table(R, C, APosition);
    return;
  }
  // SMC_Read_Values gives the attribute's slot in the value arrays, negative when nothing was
  // read.
  const int32_t iIndex = AAttribute != nullptr ? SMC_Read_Values(R, AAttribute->ID, iTD) : -1;
  if (!C.bSelection_Criterion || iIndex < 0) return SMC_Add_Marks(R, C, APosition, Uncomputed);
  switch (SMC_Reader_Kind(iTD)) {
    case 'l': return SMC_Mark_Link(R, C, APosition, iTD, AAttribute->Get_ID_Link_Type(), iIndex);
    case 'n': return Mark_Intervals(R, C, APosition, R.arr3_Dec_Min[iIndex], R.arr3_Dec_Max[iIndex], true);
    // A date is a single value, so the same array serves as both minimum and maximum.
    case 'd': return Mark_Intervals(R, C, APosition, R.Arr3_Date[iIndex], R.Arr3_Date[iIndex], false);
    case 'b': {
      const auto& Values = R.Arr3_Boolean[iIndex];
      return SMC_Add_Marks(R, C, APosition,
                           [&](size_t i) { return SMC_Boolean_Mark(Values[i], C.iBoolean_Criterion_Type); });
    }
    case 's': {
      // The search words are the searched value split on spaces, with empty words dropped; with no
      // word at all, every object that has a value matches.
      std::vector<std::string> Words;
      const auto pWords = Create_SL_From_Str(C.sSearched_Value, " ", true);
      for (int w = 0; w < pWords->Count(); ++w)
        if (!(*pWords)[w].empty()) Words.push_back((*pWords)[w]);
      const auto& Values = R.Arr3_String[iIndex];
      return SMC_Add_Marks(R, C, APosition, [&](size_t i) { return SMC_Text_Mark(Values[i], Words); });
    }
    default: return SMC_Add_Marks(R, C, APosition, Uncomputed);
  }
}

// Marks without owner among the list's criteria or sub-lists (the recursion
// mark of an earlier run) take no part in the aggregation.
// The marks of an object are criterion marks (their own type code) or sub-list marks.
bool Is_Criterion_Mark(TObject* AMark) { return static_cast<TSMC_Note*>(AMark)->TD == iTD_Note_Criterion; }

bool Has_Owner(TObject* AMark) {
  if (Is_Criterion_Mark(AMark)) return static_cast<TSMC_Note_Critere*>(AMark)->iCriterion_Position >= 0;
  return static_cast<TSMC_Note_E*>(AMark)->iSub_RL_Position >= 0;
}

// A criterion mark takes the weight of the criterion at its position, a sub-list mark the weight
// of the sub-list at its position.
double Weight_Of(TSMC_Resultats& R, TObject* AMark) {
  if (Is_Criterion_Mark(AMark))
    return static_cast<TMCS_Criterion*>(
               R.rOL_Criterion->Items(static_cast<TSMC_Note_Critere*>(AMark)->iCriterion_Position))
        ->fWeight;
  auto* pE = static_cast<TSMC_Note_E*>(AMark);
  return static_cast<TMCS_Requirement_List*>(R.rOL_Sub_RL->Items(pE->iSub_RL_Position))->fWeight;
}
}  // namespace

int32_t TSMC_Resultats::MultiSelect(bool ALog_Action, TLog_Action_Context AContext) {
  if (ALog_Action) Handle_Action(latMCS, iTD_Requirement_List, ID_RL, AContext, "");
  const int iCriteria = rOL_Criterion != nullptr ? rOL_Criterion->Count() : 0;
  // Reset to -1 for each criterion before marking, so a criterion without a child result reads as
  // having none.
  arr_Child_Of_Criterion.assign(static_cast<size_t>(iCriteria), -1);
  for (int c = 0; c < iCriteria; ++c)
    Mark_Criterion(*this, *static_cast<TMCS_Criterion*>(rOL_Criterion->Items(c)), c,
                   static_cast<TS_Attribute*>(OL_Attribute->Items(c)));
  const int iSub_Lists = rOL_Sub_RL != nullptr ? rOL_Sub_RL->Count() : 0;
  SMC_Mark_Sub_Lists(*this);
  int32_t iCount = 0;
  // With neither criteria nor sub-lists, every object is selected with the mark [1, 1].
  if (iCriteria == 0 && iSub_Lists == 0) {
    for (TObject* p : *OL_Mark_Obj) {
      auto* pE = static_cast<TSMC_Note_E*>(p);
      pE->fMin = pE->fMax = 1.0;
      pE->iState = enSelectionnee;
    }
  } else {
    std::vector<TSMC_Mark> Marks;
    std::vector<TSMC_Weighted_Mark> Weighted;
    for (TObject* p : *OL_Mark_Obj) {
      auto* pE = static_cast<TSMC_Note_E*>(p);
      Marks.clear();
      Weighted.clear();
      // All owned marks are copied first, into a vector reserved for the whole list, so the
      // pointers taken into it below stay valid.
      Marks.reserve(pE->OL_Mark->Count());
      for (TObject* pM : *pE->OL_Mark)
        if (Has_Owner(pM)) Marks.push_back(SMC_Mark_Of(*static_cast<TSMC_Note*>(pM)));
      for (int k = 0, m = 0; k < pE->OL_Mark->Count(); ++k) {
        TObject* pM = pE->OL_Mark->Items(k);
        if (!Has_Owner(pM)) continue;
        // m walks Marks in step with the owned marks. Uncomputed marks get weight 0, and the
        // aggregation skips them.
        Weighted.push_back({&Marks[m], Marks[m].iState != enNon_Calculee ? Weight_Of(*this, pM) : 0.0});
        ++m;
      }
      // The object's current mark is the starting value.
      const TSMC_Mark E = SMC_Aggregate(Weighted, iAggregation, SMC_Mark_Of(*pE));
      SMC_Set_Note(*pE, E);
      if (E.iState == enSelectionnee) ++iCount;
    }
  }
  if (Criterion_Recursive) SMC_Recursion_Marks(*this);
  // The sorted list restarts in mark-list order on every run, and arr_Kept is cleared so that all
  // objects show unless the filter below fills it.
  OL_Mark_Obj_Sorted->Clear();
  OL_Mark_Obj_Sorted->Capacity(OL_Mark_Obj->Count());
  for (TObject* p : *OL_Mark_Obj) OL_Mark_Obj_Sorted->Add(p);
  arr_Kept.clear();
  if (!bComplete_OT && Criterion_Recursive) SMC_Recursion_Filter(*this);
  return iCount;
}

// Reorders only the sorted list; the mark list keeps its order.
void TSMC_Resultats::Ordonner_par_Tri_Optimiste() {
  std::vector<TSMC_Note_E*> Sorted;
  Sorted.reserve(OL_Mark_Obj_Sorted->Count());
  for (TObject* p : *OL_Mark_Obj_Sorted) Sorted.push_back(static_cast<TSMC_Note_E*>(p));
  // Stable: ties keep the identifier order.
  std::stable_sort(Sorted.begin(), Sorted.end(), [](TSMC_Note_E* A, TSMC_Note_E* B) {
    return SMC_Compare_Optimistic(SMC_Mark_Of(*A), A->sName, SMC_Mark_Of(*B), B->sName) < 0;
  });
  OL_Mark_Obj_Sorted->Clear();
  for (TSMC_Note_E* p : Sorted) OL_Mark_Obj_Sorted->Add(p);
}
