// Reconciling the values to write with the stored ones: each value ends with
// the action that brings the database to it, and the key it applies to.
#include "data/tables/data_tables.h"
#include "data/values/link_values.h"
#include "data/values/value_kinds.h"
#include "data/writing/write_data.h"
#include "structure/metamodel/attributes.h"
#include "structure/cache/structure_cache.h"

namespace {
// Whether a new value of the same object and attribute comes after the one at
// AIndex (the list sorted by object, attribute, key: a later value of the
// caller's list has the higher temporary key).
bool Later_New_Value(const TObjectList& AValues, int AIndex) {
  auto* pValue = static_cast<TD_Data*>(AValues.Items(AIndex));
  for (int i = AIndex + 1; i < AValues.Count(); ++i) {
    auto* p = static_cast<TD_Data*>(AValues.Items(i));
    if (p->ID_Attribute != pValue->ID_Attribute || p->ID_Object != pValue->ID_Object) return false;
    if (p->Get_Action() == dbaAdd) return true;
  }
  return false;
}
}  // namespace

const TValue_Run& TValue_Index::Of(int32_t AID_Object, int32_t AID_Attribute) const {
  static const TValue_Run Empty;
  auto It = Runs.find(Key(AID_Object, AID_Attribute));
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
void Reconcile_Table(TD_Data_Table& ATable, const TObjectList& AValues, int AIndex, bool AList, TD_Data* AStored) {
  const bool bNew = ATable.iAction == dbaAdd;
  if (bNew && (AList || !AStored)) return;
  if (bNew && Later_New_Value(AValues, AIndex)) {
    ATable.iAction = dbaNone;
    for (TObject* p : *ATable.Get_OL_Series()) static_cast<TD_Series*>(p)->Set_Action(dbaNone);
    return;
  }
  if (!AStored) {
    // Modified, but nothing stored: a new table.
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
    if (auto* pLink = dynamic_cast<TD_Data_Link*>(pValue)) {
      pLink->Update_Lists(dynamic_cast<TD_Data_Link*>(pFirst));
    } else if (auto* pTable = dynamic_cast<TD_Data_Table*>(pValue); pTable && pValue->Get_Action() != dbaDel) {
      Reconcile_Table(*pTable, AWork.Values, i, bList, bList ? Stored_Of() : pFirst);
    } else if (pValue->Get_Action() == dbaAdd) {
      if (!bList && Later_New_Value(AWork.Values, i)) {
        // One value per object: the last one given replaces the stored one.
        pValue->Set_Action(dbaNone);
      } else if (!bList && pFirst) {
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
    if (ATracking && Attribute.Get_Tracking()) AWork.Tracked.emplace(pValue->ID_Object, pValue->ID_Attribute);
    if (bLog) AWork.Logged.insert(pValue->ID_Object);
  }
}
