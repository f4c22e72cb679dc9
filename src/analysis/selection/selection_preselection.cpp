// The preselection of a results object in its temporary object table.
#include <algorithm>

#include "analysis/selection/selection_internal.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/database/write_support.h"
#include "lumden/object_tree.h"
#include "lumden/structure_cache.h"

TSMC_Table_Holder::~TSMC_Table_Holder() {
  if (!sName.empty()) Drop_Temp_Table(sName);
}

int32_t SMC_Index_Of(const TSMC_Resultats& R, int32_t AID) {
  const auto& IDs = R.Arr_ID_Object_Preselected;
  const auto it = std::lower_bound(IDs.begin(), IDs.end(), AID);
  return it != IDs.end() && *it == AID ? static_cast<int32_t>(it - IDs.begin()) : -1;
}

void SMC_Load_Preselection(TSMC_Resultats& R) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_Entite, Nom_Entite FROM " + R.sTable + " ORDER BY ID_Entite");
  R.Arr_ID_Object_Preselected.clear();
  R.arr_Name_Object_Preselected.clear();
  R.OL_Mark_Obj->Clear();
  const int32_t iIcon = Get_OT_Icon(R.ID_OT);
  for (Query->Open(); !Query->Eof(); Query->Next()) {
    R.Arr_ID_Object_Preselected.push_back(Query->Fields(0).AsInteger());
    R.arr_Name_Object_Preselected.push_back(Field_Trimmed(Query->Fields(1)));
  }
  R.OL_Mark_Obj->Capacity(static_cast<int>(R.Arr_ID_Object_Preselected.size()));
  for (size_t i = 0; i < R.Arr_ID_Object_Preselected.size(); ++i) {
    auto* p = new TSMC_Note_E();
    p->ID = R.Arr_ID_Object_Preselected[i];
    p->sName = R.arr_Name_Object_Preselected[i];
    p->iIcon = iIcon;
    p->ID_RL = R.ID_RL;
    R.OL_Mark_Obj->Add(p);
  }
}

void SMC_Preselect_From_Criterion(TSMC_Resultats& R, TMCS_Criterion* C) {
  R.bComplete_OT = C == nullptr || C->bComplete_Object_Type;
  R.rSL_ID_Preselected = C != nullptr ? C->SL_IDs.get() : nullptr;
  R.Table = std::make_shared<TSMC_Table_Holder>(Create_Temp_Object_Table());
  R.sTable = R.Table->sName;
  // A root criterion on an attribute recurses along it: the whole type is read.
  const bool bRecursive = C != nullptr && C->ID_Attribute > 0;
  if (R.bComplete_OT || bRecursive)
    Fill_Object_Table_From_OT(R.sTable, R.ID_OT, true, false, nullptr);
  else if (R.rSL_ID_Preselected != nullptr && R.rSL_ID_Preselected->Count() > 0)
    Fill_Object_Table_From_Preselection(R.sTable, R.rSL_ID_Preselected);
  SMC_Load_Preselection(R);
}
