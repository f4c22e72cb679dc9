// The preselection of a results object in its temporary object table.
#include <algorithm>

#include "analysis/selection/selection_internal.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/database/write_support.h"
#include "lumden/type_codes.h"
#include "lumden/object_tree.h"
#include "lumden/structure_cache.h"
#include "analysis/analysis_state.h"
#include "foundation/helpers/web_fields.h"
#include "lumden/login.h"

// Shared through R.Table, so a sub-list using its parent's table keeps it alive. An empty name
// drops nothing.
TSMC_Table_Holder::~TSMC_Table_Holder() {
  if (!sName.empty()) Drop_Temp_Table(sName);
}

// Items that Parse_Strict_Int rejects are skipped. For example {"7","3","x","7"} gives {3,7}, and
// a null list gives an empty vector.
std::vector<int32_t> SMC_IDs_Of(const TStringList* AIDs) {
  std::vector<int32_t> IDs;
  if (AIDs == nullptr) return IDs;
  for (int i = 0; i < AIDs->Count(); ++i) {
    int32_t iID = 0;
    if (Parse_Strict_Int((*AIDs)[i], iID)) IDs.push_back(iID);
  }
  std::sort(IDs.begin(), IDs.end());
  IDs.erase(std::unique(IDs.begin(), IDs.end()), IDs.end());
  return IDs;
}

// Binary search relies on the ascending order from the ORDER BY in the load. With {3,7,12}, the
// identifier 7 gives 1; 8 lands on 12 and gives -1.
int32_t SMC_Index_Of(const TSMC_Resultats& R, int32_t AID) {
  const auto& IDs = R.Arr_ID_Object_Preselected;
  const auto it = std::lower_bound(IDs.begin(), IDs.end(), AID);
  return it != IDs.end() && *it == AID ? static_cast<int32_t>(it - IDs.begin()) : -1;
}

void SMC_Load_Preselection(TSMC_Resultats& R) {
  auto Query = Create_Query();
  // The ORDER BY gives the ascending identifiers that SMC_Index_Of needs, and the names stay
  // aligned with them index for index.
  Query->Set_SQL("SELECT ID_Entite, Nom_Entite FROM " + R.sTable + " ORDER BY ID_Entite");
  R.Arr_ID_Object_Preselected.clear();
  R.arr_Name_Object_Preselected.clear();
  for (Query->Open(); !Query->Eof(); Query->Next()) {
    R.Arr_ID_Object_Preselected.push_back(Query->Fields(0).AsInteger());
    R.arr_Name_Object_Preselected.push_back(Field_Trimmed(Query->Fields(1)));
  }
  SMC_Add_Object_Marks(R);
}

void SMC_Add_Object_Marks(TSMC_Resultats& R) {
  const int32_t iIcon = Get_OT_Icon(R.ID_OT);
  // Each object gets a mark per criterion and per sub-list: room for them at once.
  const int iMarks = (R.rOL_Criterion != nullptr ? R.rOL_Criterion->Count() : 0) +
                     (R.rOL_Sub_RL != nullptr ? R.rOL_Sub_RL->Count() : 0);
  // Previous marks are cleared so a reload never leaves marks for objects no longer in the arrays.
  R.OL_Mark_Obj->Clear();
  R.OL_Mark_Obj->Capacity(static_cast<int>(R.Arr_ID_Object_Preselected.size()));
  for (size_t i = 0; i < R.Arr_ID_Object_Preselected.size(); ++i) {
    auto* p = new TSMC_Note_E();
    p->ID = R.Arr_ID_Object_Preselected[i];
    p->sName = R.arr_Name_Object_Preselected[i];
    p->iIcon = iIcon;
    p->ID_RL = R.ID_RL;
    // Only reserves room; the criterion and sub-list marks are appended later.
    p->OL_Mark->Capacity(iMarks);
    R.OL_Mark_Obj->Add(p);
  }
}

namespace {
void New_Table(TSMC_Resultats& R) {
  // Replacing R.Table releases the previous holder, which drops its table if it was the last
  // holder.
  R.Table = std::make_shared<TSMC_Table_Holder>(Create_Temp_Object_Table());
  R.sTable = R.Table->sName;
}

// A null or empty list leaves the table empty, so nothing is preselected.
void Fill_From_IDs(const std::string& ATable, TStringList* AIDs) {
  if (AIDs != nullptr && AIDs->Count() > 0) Fill_Object_Table_From_Preselection(ATable, AIDs);
}

// With ALinks, the statement takes the link type and the user.
void Run(const std::string& ASQL, bool ALinks, int32_t AID_Link_Type) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  if (ALinks) {
    Set_Param_Integer(*Query, "pID_Link_Type", AID_Link_Type, false);
    Set_Param_Integer(*Query, "pID_User", Get_Active_User_ID(), false);
  }
  Exec_SQL(*Query, nullptr, true);
}

// The objects at the far end of the links from the parent's objects that the
// user can read, each once; with AOnly_New, those not in the table yet.
std::string Linked_Insert(const std::string& ATable, const std::string& AParent, bool AReverse, bool AOnly_New) {
  // AReverse swaps the ends. Forward, the parent's objects are the link sources and destinations
  // are inserted; reversed, sources are inserted.
  const std::string sNear = AReverse ? "Lien.ID_Entite_Destination" : "Lien.ID_Entite_Source";
  const std::string sFar = AReverse ? "Lien.ID_Entite_Source" : "Lien.ID_Entite_Destination";
  std::string sSQL = "INSERT INTO " + ATable +
                     " (ID_Entite, Nom_Entite) SELECT DISTINCT Entite.ID_Entite, Entite.Nom FROM (Entite INNER JOIN "
                     "Lien ON Entite.ID_Entite = " +
                     sFar + ") INNER JOIN " + AParent + " ON " + AParent + ".ID_Entite = " + sNear +
                     " WHERE Lien.ID_Type_Lien = :pID_Link_Type AND EXISTS (SELECT * FROM RM_Right_Object INNER JOIN "
                     "RM_Users_Group_User ON RM_Right_Object.ID_RM_Users_Group = RM_Users_Group_User.ID_RM_Users_Group "
                     "WHERE RM_Right_Object.ID_S_Object = Entite.ID_Entite AND RM_Users_Group_User.ID_RM_User = "
                     ":pID_User)";
  // Used on the reverse pass of a both-ways link, so objects already inserted by the forward pass
  // are not added again.
  if (AOnly_New)
    sSQL += " AND NOT EXISTS (SELECT 1 FROM " + ATable + " Already WHERE Already.ID_Entite = Entite.ID_Entite)";
  return sSQL;
}
}  // namespace

void SMC_Preselect_From_Criterion(TSMC_Resultats& R, TMCS_Criterion* C) {
  // A null criterion means the whole type.
  R.bComplete_OT = C == nullptr || C->bComplete_Object_Type;
  R.rSL_ID_Preselected = C != nullptr ? C->SL_IDs.get() : nullptr;
  // A criterion on an attribute recurses along its links: the whole type is read.
  if (C != nullptr && C->ID_Attribute > 0) {
    auto pRecursive = std::make_unique<TMCS_Criterion>();
    // The counter is decremented on every use, so each recursion criterion gets its own
    // identifier.
    pRecursive->ID = Analysis_State().iNext_Recursion_Criterion_ID--;
    pRecursive->ID_Attribute = C->ID_Attribute;
    pRecursive->iCriterion_Type = tcPE_Lien;
    pRecursive->iLink_Criterion_Type = tclAu_Moins_Un;
    pRecursive->iRecursivity_Type = C->iRecursivity_Type;
    R.Criterion_Recursive = std::move(pRecursive);
  }
  New_Table(R);
  // The objects of the criterion's type (a linked-type criterion names the linked type).
  const int32_t iOT = C != nullptr && C->ID_OT > 0 ? C->ID_OT : R.ID_OT;
  // With recursion the whole type is loaded even if identifiers are listed. Those identifiers stay
  // in rSL_ID_Preselected, where SMC_Recursion_Filter uses them later.
  if (R.bComplete_OT || R.Criterion_Recursive)
    Fill_Object_Table_From_OT(R.sTable, iOT, true, false, nullptr);
  else
    Fill_From_IDs(R.sTable, R.rSL_ID_Preselected);
  SMC_Load_Preselection(R);
}

void SMC_Preselect_Linked(TSMC_Resultats& R, const TSMC_Resultats& AParent, TMCS_Criterion& L, int32_t ATD,
                          int32_t AID_Link_Type) {
  // A linked-type criterion on an attribute ignores the parent's links and is preselected like a
  // root criterion.
  if (L.ID_Attribute > 0) return SMC_Preselect_From_Criterion(R, &L);
  R.bComplete_OT = false;
  R.rSL_ID_Preselected = L.SL_IDs.get();
  New_Table(R);
  // Forward runs for every kind but backward, and reverse runs for backward and both-ways. For
  // example, both-ways runs both passes and backward runs only the reverse.
  if (ATD != iTD_Backward) Run(Linked_Insert(R.sTable, AParent.sTable, false, false), true, AID_Link_Type);
  if (ATD == iTD_Backward || ATD == iTD_Both_Ways)
    Run(Linked_Insert(R.sTable, AParent.sTable, true, ATD == iTD_Both_Ways), true, AID_Link_Type);
  if (!L.bComplete_Object_Type) {
    // A local holder, so this filter table is dropped when the block ends. With no identifiers it
    // stays empty and the DELETE removes every row.
    TSMC_Table_Holder Wanted(Create_Temp_Object_Table());
    Fill_From_IDs(Wanted.sName, L.SL_IDs.get());
    Run("DELETE FROM " + R.sTable + " WHERE NOT EXISTS (SELECT * FROM " + Wanted.sName + " WHERE " + R.sTable +
            ".ID_Entite = " + Wanted.sName + ".ID_Entite)",
        false, 0);
  }
  SMC_Load_Preselection(R);
}

void SMC_Preselect_Sub_List(TSMC_Resultats& R, const TSMC_Resultats& AParent, TMCS_Criterion* ARoot) {
  if (ARoot != nullptr && ARoot->ID_Attribute > 0) return SMC_Preselect_From_Criterion(R, ARoot);
  R.bComplete_OT = ARoot == nullptr || ARoot->bComplete_Object_Type;
  R.rSL_ID_Preselected = ARoot != nullptr ? ARoot->SL_IDs.get() : nullptr;
  bool bShare = R.bComplete_OT;
  // The equal count is a cheap first test. For parent {3,7,12}, the list {"12","3","7"} shares,
  // while {"3","3","7"} has count 3 but only two distinct identifiers and gets its own table.
  if (!bShare && R.rSL_ID_Preselected != nullptr &&
      static_cast<size_t>(R.rSL_ID_Preselected->Count()) == AParent.Arr_ID_Object_Preselected.size()) {
    const std::vector<int32_t> IDs = SMC_IDs_Of(R.rSL_ID_Preselected);
    bShare = IDs.size() == AParent.Arr_ID_Object_Preselected.size() &&
             std::all_of(IDs.begin(), IDs.end(), [&](int32_t i) { return SMC_Index_Of(AParent, i) >= 0; });
  }
  if (!bShare) {
    New_Table(R);
    Fill_From_IDs(R.sTable, R.rSL_ID_Preselected);
    return SMC_Load_Preselection(R);
  }
  // Copying the holder keeps the shared table alive until both results are gone. The arrays are
  // copied, and the marks are rebuilt under this child's list identifier.
  R.Table = AParent.Table;
  R.sTable = AParent.sTable;
  R.Arr_ID_Object_Preselected = AParent.Arr_ID_Object_Preselected;
  R.arr_Name_Object_Preselected = AParent.arr_Name_Object_Preselected;
  SMC_Add_Object_Marks(R);
}
