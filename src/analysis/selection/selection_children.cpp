// The child results of a run: one per link criterion, over the linked
// objects, and one per sub-list, each made, preselected and marked inside
// its parent, which owns it; then the parent's marks drawn from them.
#include <memory>

#include "analysis/selection/selection_internal.h"
#include "lumden/structure_cache.h"

namespace {
// Builds an unowned child results for one list or linked type. It adds one attribute per
// criterion, in the criteria's order, so attribute k belongs to criterion k. A null criteria list
// leaves OL_Attribute empty.
std::unique_ptr<TSMC_Resultats> New_Child(int32_t AID_RL, int32_t AID_OT, TAggregation_Function AAggregation,
                                          int32_t AID_Preselection, TObjectList* ACriteria, TObjectList* ASub_RL) {
  auto C = std::make_unique<TSMC_Resultats>(nullptr);
  C->ID_RL = AID_RL;
  C->ID_OT = AID_OT;
  C->iAggregation = AAggregation;
  C->ID_Criterion_Preselection = AID_Preselection;
  C->rOL_Criterion = ACriteria;
  if (ACriteria != nullptr)
    for (TObject* p : *ACriteria)
      C->OL_Attribute->Add(Get_Attribute(static_cast<TMCS_Criterion*>(p)->ID_Attribute, false));
  C->rOL_Sub_RL = ASub_RL;
  return C;
}

// The child joins the parent's children; its index there.
int32_t Adopt(TSMC_Resultats& R, std::unique_ptr<TSMC_Resultats> AChild) {
  // The preselection criterion array grows in step with the children list, so index k in both
  // refers to the same child. The returned index is the new last position.
  R.Arr_ID_Criterion_Preselection.push_back(AChild->ID_Criterion_Preselection);
  // release() hands the child to the children list; from here the unique_ptr no longer owns it.
  R.OL_MCS_Result_Children->Add(AChild.release());
  return R.OL_MCS_Result_Children->Count() - 1;
}

// A plain snapshot of a marked child: its preselected identifiers, one mark per object mark in
// OL_Mark_Obj order (built index for index with the identifiers), and its kept flags.
TSMC_Child_Marks Child_Marks_Of(const TSMC_Resultats& C) {
  TSMC_Child_Marks Marks;
  Marks.IDs = C.Arr_ID_Object_Preselected;
  Marks.Marks.reserve(Marks.IDs.size());
  for (TObject* p : *C.OL_Mark_Obj) Marks.Marks.push_back(SMC_Mark_Of(*static_cast<TSMC_Note*>(p)));
  Marks.Kept = C.arr_Kept;
  return Marks;
}
}  // namespace

void SMC_Mark_Link(TSMC_Resultats& R, TMCS_Criterion& ACriterion, int32_t APosition, int32_t ATD,
                   int32_t AID_Link_Type, int32_t AIndex) {
  const TLink_Criterion_Type q = ACriterion.iLink_Criterion_Type;
  TObjectList* pChildren = ACriterion.Get_OL_Criteres_Enfants(true);
  // Only the first child criterion is taken as the linked-type criterion; any later ones are
  // ignored here.
  auto* L = pChildren != nullptr && pChildren->Count() > 0 ? static_cast<TMCS_Criterion*>(pChildren->Items(0))
                                                          : nullptr;
  // Without linked-type criterion no linked object is selected.
  TSMC_Child_Marks Child;
  if (L != nullptr) {
    // The linked type's own object type when it has one, else the parent's. The aggregation is
    // inherited, and there are no sub-lists.
    auto C = New_Child(R.ID_RL, L->ID_OT > 0 ? L->ID_OT : R.ID_OT, R.iAggregation, L->ID, L->OL_Criterion.get(),
                       nullptr);
    // For these quantifiers the child takes the whole type or the criterion's identifiers,
    // whatever the parent's objects link to. Other quantifiers start from the objects actually
    // linked from the parent's objects.
    if (q == tclTous || q == tclTous_Exclusif)
      SMC_Preselect_From_Criterion(*C, L);
    else
      SMC_Preselect_Linked(*C, R, *L, ATD, AID_Link_Type);
    C->MultiSelect(true, lacMCS_Panel);
    // The marks must be copied before the move below, which leaves C empty.
    Child = Child_Marks_Of(*C);
    // An in-range position records the child's index for its criterion; otherwise the child is
    // still adopted but not recorded.
    if (APosition >= 0 && static_cast<size_t>(APosition) < R.arr_Child_Of_Criterion.size())
      R.arr_Child_Of_Criterion[APosition] = Adopt(R, std::move(C));
    else
      Adopt(R, std::move(C));
  }
  // AIndex selects the link attribute's read values; Links[i] holds the objects that object i
  // links to.
  const auto& Links = R.Arr3_ID_Obj_Lkd[AIndex];
  SMC_Add_Marks(R, ACriterion, APosition, [&](size_t i) {
    return SMC_Link_Mark(Links[i], Child, q, ACriterion.iEmpty_Data_Treatment);
  });
}

void SMC_Mark_Sub_Lists(TSMC_Resultats& R) {
  if (R.rOL_Sub_RL == nullptr) return;
  for (int s = 0; s < R.rOL_Sub_RL->Count(); ++s) {
    auto* pSub = static_cast<TMCS_Requirement_List*>(R.rOL_Sub_RL->Items(s));
    TMCS_Criterion* pRoot = pSub->Get_Preselection_Criterion();
    // A sub-list without a preselection criterion is recorded with preselection criterion 0.
    auto Owned = New_Child(pSub->ID, pSub->Get_ID_OT(), pSub->Get_Aggregation_Function(),
                           pRoot != nullptr ? pRoot->ID : 0, pSub->Get_OL_Criterion(), pSub->Get_OL_Sub_RL());
    SMC_Preselect_Sub_List(*Owned, R, pRoot);
    Owned->MultiSelect(false, lacMCS_Panel);
    // The reference stays valid after the move because the children list holds the same heap
    // object.
    TSMC_Resultats& C = *Owned;
    Adopt(R, std::move(Owned));
    const int32_t iIcon = Get_OT_Icon(pSub->Get_ID_OT());
    // The loop runs from the last object to the first; the i-- > 0 test avoids unsigned underflow
    // and does nothing when the parent has no objects.
    for (size_t i = R.Arr_ID_Object_Preselected.size(); i-- > 0;) {
      auto* p = new TSMC_Note_E();
      p->ID = R.Arr_ID_Object_Preselected[i];
      p->sName = R.arr_Name_Object_Preselected[i];
      p->iIcon = iIcon;
      p->ID_RL = pSub->ID;
      p->iSub_RL_Position = s;
      if (TSMC_Note_E* pFound = C.Get_SMC_Note_E(p->ID)) {
        SMC_Set_Note(*p, SMC_Mark_Of(*pFound));
      } else {
        // Not among the sub-list's objects.
        SMC_Set_Note(*p, {0.0, 0.0, enNon_Preselectionnee, 0.0, 0.0, encCalculee});
      }
      // This relies on OL_Mark_Obj still matching Arr_ID_Object_Preselected index for index. Each
      // sub-list appends one mark to each object.
      static_cast<TSMC_Note_E*>(R.OL_Mark_Obj->Items(static_cast<int>(i)))->OL_Mark->Add(p);
    }
  }
}
