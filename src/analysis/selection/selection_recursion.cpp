// The recursion along a root criterion's link attribute: an object counts as
// selected when it, or an object it reaches through those links, is; and a
// partial preselection keeps the objects that reach it. Links leaving the
// preselection are skipped, and each walk visits an object once, so cycles
// and long chains end.
#include <algorithm>

#include "analysis/selection/selection_internal.h"
#include "lumden/structure_cache.h"

namespace {
// The links reversed, inside the preselection: the positions of the objects
// linking to object i are From[Offsets[i] .. Offsets[i+1]).
struct TReverse_Links {
  std::vector<uint32_t> Offsets, From;
};

TReverse_Links Reverse_Links(TSMC_Resultats& R) {
  const size_t n = R.Arr_ID_Object_Preselected.size();
  TReverse_Links G;
  G.Offsets.assign(n + 1, 0);
  const int32_t iAttribute = R.Criterion_Recursive->ID_Attribute;
  const int32_t iIndex = SMC_Read_Values(R, iAttribute, Get_Attribute_TD(iAttribute));
  if (iIndex < 0 || SMC_Reader_Kind(Get_Attribute_TD(iAttribute)) != 'l') return G;
  const auto& Links = R.Arr3_ID_Obj_Lkd[static_cast<size_t>(iIndex)];
  std::vector<std::pair<uint32_t, uint32_t>> Edges;  // (to, from)
  for (size_t i = 0; i < n; ++i)
    for (int32_t iFar : Links[i]) {
      const int32_t j = SMC_Index_Of(R, iFar);
      if (j >= 0) Edges.emplace_back(static_cast<uint32_t>(j), static_cast<uint32_t>(i));
    }
  for (const auto& E : Edges) ++G.Offsets[E.first + 1];
  for (size_t i = 0; i < n; ++i) G.Offsets[i + 1] += G.Offsets[i];
  G.From.resize(Edges.size());
  std::vector<uint32_t> Next(G.Offsets.begin(), G.Offsets.end() - 1);
  for (const auto& E : Edges) G.From[Next[E.first]++] = E.second;
  return G;
}

// 1 for every object that is a seed or reaches one along the links.
std::vector<uint8_t> Reaching(const TReverse_Links& G, std::vector<uint32_t> ASeeds, size_t AObjects) {
  std::vector<uint8_t> Reached(AObjects, 0);
  for (uint32_t i : ASeeds) Reached[i] = 1;
  while (!ASeeds.empty()) {
    const uint32_t i = ASeeds.back();
    ASeeds.pop_back();
    for (uint32_t k = G.Offsets[i]; k < G.Offsets[i + 1]; ++k)
      if (!Reached[G.From[k]]) {
        Reached[G.From[k]] = 1;
        ASeeds.push_back(G.From[k]);
      }
  }
  return Reached;
}

TSMC_Note_E& Object_Mark(TSMC_Resultats& R, size_t i) {
  return *static_cast<TSMC_Note_E*>(R.OL_Mark_Obj->Items(static_cast<int>(i)));
}
}  // namespace

void SMC_Recursion_Marks(TSMC_Resultats& R) {
  const TRecursivity_Type iType = R.Criterion_Recursive->iRecursivity_Type;
  if (iType != rtSelection && iType != rtBoth) return;
  const size_t n = R.Arr_ID_Object_Preselected.size();
  std::vector<uint32_t> Selected;
  for (size_t i = 0; i < n; ++i)
    if (Object_Mark(R, i).iState == enSelectionnee) Selected.push_back(static_cast<uint32_t>(i));
  const std::vector<uint8_t> Reached = Reaching(Reverse_Links(R), std::move(Selected), n);
  for (size_t i = 0; i < n; ++i) {
    TSMC_Note_E& E = Object_Mark(R, i);
    auto* p = new TSMC_Note_Critere();
    p->ID_Criterion = R.Criterion_Recursive->ID;
    TSMC_Mark M;
    if (Reached[i]) {
      M.iState = enSelectionnee;
      M.fMin = M.fMax = 1.0;
    } else {
      M.iState = enNon_Selectionnee;
    }
    SMC_Apply_Empty_Data_Treatment(M, edtUncertain);
    SMC_Set_Note(*p, M);
    E.OL_Mark->Add(p);
    if (M.iState == enSelectionnee) {
      E.iState = enSelectionnee;
      E.fMin = std::max(E.fMin, M.fMin);
      E.fMax = std::max(E.fMax, M.fMax);
    }
  }
}

void SMC_Recursion_Filter(TSMC_Resultats& R) {
  const size_t n = R.Arr_ID_Object_Preselected.size();
  std::vector<uint32_t> Listed;
  for (int32_t iID : SMC_IDs_Of(R.rSL_ID_Preselected)) {
    const int32_t i = SMC_Index_Of(R, iID);
    if (i >= 0) Listed.push_back(static_cast<uint32_t>(i));
  }
  if (R.Criterion_Recursive->iRecursivity_Type == rtSelection) {
    R.arr_Kept.assign(n, 0);
    for (uint32_t i : Listed) R.arr_Kept[i] = 1;
  } else {
    R.arr_Kept = Reaching(Reverse_Links(R), std::move(Listed), n);
  }
  TObjectList Kept(false);
  Kept.Capacity(R.OL_Mark_Obj_Sorted->Count());
  for (int k = 0; k < R.OL_Mark_Obj_Sorted->Count(); ++k)
    if (R.arr_Kept[static_cast<size_t>(SMC_Index_Of(R, static_cast<TSMC_Note_E*>(R.OL_Mark_Obj_Sorted->Items(k))->ID))])
      Kept.Add(R.OL_Mark_Obj_Sorted->Items(k));
  R.OL_Mark_Obj_Sorted->Clear();
  for (TObject* p : Kept) R.OL_Mark_Obj_Sorted->Add(p);
}
