// Reconciling the values to write with the stored ones: each value ends with
// the action that brings the database to it, and the key it applies to.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/tables/data_tables.h"
#include "data/values/link_values.h"
#include "data/values/value_kinds.h"
#include "data/writing/write_data.h"
#include "structure/metamodel/attributes.h"
#include "structure/cache/structure_cache.h"
#include "platform/object_cast.h"

namespace {
// A value that writes a content of its own: new or changed (a table also with
// a change in a series or a cell); links compute their changes apart.
bool Writes_Content(TD_Data* AValue) {
  if (Cast_To<TD_Data_Link>(AValue)) return false;
  const TDB_Action iAction = AValue->Get_Action();
  if (iAction == dbaAdd || iAction == dbaModif) return true;
  return iAction == dbaNone && Cast_To<TD_Data_Table>(AValue);
}

bool Same_Pair(TD_Data* A, TD_Data* B) { return A->ID_Object == B->ID_Object && A->ID_Attribute == B->ID_Attribute; }

// The values that give way: of several values writing a content for one
// object and one single-valued attribute, all but the last one given. The
// working list holds each pair's values together; the caller's order is
// looked up only for pairs given more than once.
std::unordered_set<TD_Data*> Giving_Way(TWrite_Work& AWork) {
  std::unordered_set<TD_Data*> Out;
  std::unordered_map<const TObject*, int> Given;
  const int iCount = AWork.Values.Count();
  for (int iStart = 0; iStart < iCount;) {
    auto* pFirst = static_cast<TD_Data*>(AWork.Values.Items(iStart));
    std::vector<TD_Data*> Writers;
    int iEnd = iStart;
    for (; iEnd < iCount && Same_Pair(pFirst, static_cast<TD_Data*>(AWork.Values.Items(iEnd))); ++iEnd)
      if (auto* p = static_cast<TD_Data*>(AWork.Values.Items(iEnd)); Writes_Content(p)) Writers.push_back(p);
    iStart = iEnd;
    if (Writers.size() < 2 || AWork.Attribute_Of(*pFirst).Get_List()) continue;
    if (Given.empty()) {
      int i = 0;
      for (TObject* p : *AWork.pGiven) Given.emplace(p, i++);
    }
    TD_Data* pLast = *std::max_element(Writers.begin(), Writers.end(),
                                       [&](TD_Data* A, TD_Data* B) { return Given.at(A) < Given.at(B); });
    for (TD_Data* p : Writers)
      if (p != pLast) Out.insert(p);
  }
  return Out;
}

// A value that gives way writes nothing: a table neither, nor its series and cells.
void Give_Way(TD_Data& AValue) {
  AValue.iAction = dbaNone;
  if (auto* pTable = Cast_To<TD_Data_Table>(&AValue))
    for (TObject* p : *pTable->Get_OL_Series()) static_cast<TD_Series*>(p)->Set_Action(dbaNone);
}
}  // namespace

const TValue_Run& TValue_Index::Of(int32_t AID_Object, int32_t AID_Attribute) const {
  static const TValue_Run Empty;
  auto It = Runs.find({AID_Object, AID_Attribute});
  return It == Runs.end() ? Empty : It->second;
}

TD_Data* TValue_Index::By_Key(int32_t AID_Object, int32_t AID_Attribute, int32_t ATD, int32_t AID) const {
  for (TD_Data* p : Of(AID_Object, AID_Attribute))
    if (p->ID == AID && Same_Value_Table(p->TD, ATD)) return p;
  return nullptr;
}

namespace {
// A table's comparison sets the actions of its series and cells: its own
// action is set plainly around it, never passed on to them.
void Reconcile_Table(TD_Data_Table& ATable, bool AList, TD_Data* AStored) {
  if (ATable.iAction == dbaAdd && (AList || !AStored)) return;
  if (!AStored) {
    // Changed, but nothing stored: a new table.
    ATable.ID = 0;
    ATable.iAction = dbaAdd;
    return;
  }
  ATable.ID = AStored->ID;
  ATable.iAction = dbaNone;
  const bool bSame = ATable.SameValue(AStored, true);
  if (ATable.iAction != dbaDel) ATable.iAction = bSame ? dbaNone : dbaModif;
}
}  // namespace

bool Same_Value_Table(int32_t ATD1, int32_t ATD2) { return Value_Family_Of(ATD1) == Value_Family_Of(ATD2); }

void Reconcile_Values(TWrite_Work& AWork, bool ATracking) {
  const bool bLog = Get_Any_Log_Data_Modif();
  const std::unordered_set<TD_Data*> Giving = Giving_Way(AWork);
  for (int i = 0; i < AWork.Values.Count(); ++i) {
    auto* pValue = static_cast<TD_Data*>(AWork.Values.Items(i));
    TS_Attribute& Attribute = AWork.Attribute_Of(*pValue);
    const bool bList = Attribute.Get_List();
    const TValue_Run& Stored = AWork.Stored_Index.Of(pValue->ID_Object, pValue->ID_Attribute);
    TD_Data* pFirst = Stored.empty() ? nullptr : Stored.front();
    // A list attribute's stored value is the one of the same key, a single one's the only one.
    auto Stored_Of = [&]() -> TD_Data* {
      return bList ? AWork.Stored_Index.By_Key(pValue->ID_Object, pValue->ID_Attribute, pValue->TD, pValue->ID)
                   : pFirst;
    };
    if (auto* pLink = Cast_To<TD_Data_Link>(pValue)) {
      pLink->Update_Lists(Cast_To<TD_Data_Link>(pFirst));
    } else if (Giving.contains(pValue)) {
      // One value per object: the last one given replaces the stored one.
      Give_Way(*pValue);
    } else if (auto* pTable = Cast_To<TD_Data_Table>(pValue); pTable && pValue->Get_Action() != dbaDel) {
      Reconcile_Table(*pTable, bList, bList ? Stored_Of() : pFirst);
    } else if (pValue->Get_Action() == dbaAdd) {
      if (!bList && pFirst) {
        pValue->ID = pFirst->ID;
        pValue->Set_Action(dbaNone);
        if (!pValue->SameValue(pFirst, true)) pValue->Set_Action(dbaModif);
      }
    } else if (pValue->Get_Action() == dbaModif) {
      if (TD_Data* pDB = Stored_Of()) {
        pValue->ID = pDB->ID;
        if (pValue->SameValue(pDB, true)) pValue->Set_Action(dbaNone);
      } else {
        pValue->ID = 0;
        pValue->iAction = dbaAdd;
      }
    } else if (pValue->Get_Action() == dbaDel) {
      if (TD_Data* pDB = Stored_Of())
        pValue->Set_ID(pDB->ID);
      else
        pValue->Set_Action(dbaNone);
    }
    if (pValue->Get_Action() == dbaNone) continue;
    if (ATracking && Attribute.Get_Tracking()) AWork.Tracked.insert(Key_Of(*pValue));
    if (bLog) AWork.Logged.insert(pValue->ID_Object);
  }
  if (Giving.empty()) return;
  // Out of the working list: a table that gave way keeps its series and
  // cells without keys out of the write too.
  TObjectList Kept(false);
  Kept.Capacity(AWork.Values.Count());
  for (TObject* p : AWork.Values)
    if (!Giving.contains(static_cast<TD_Data*>(p))) Kept.Add(p);
  AWork.Values.Clear();
  for (TObject* p : Kept) AWork.Values.Add(p);
}
