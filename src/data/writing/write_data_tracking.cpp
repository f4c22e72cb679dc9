// The history of tracked attributes: one MD_Tracking row per change, on the
// source of the value's object and attribute. The rows are planned while the
// values still hold their actions, and written with the values in their
// transaction, so that a failed write leaves no history of a change that
// never happened.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/sources/sources.h"
#include "data/writing/write_data.h"
#include "foundation/database/query_layer.h"
#include "lumden/login.h"
#include "platform/text/date_time.h"
#include "platform/text/string_list.h"
#include "structure/cache/structure_cache.h"

namespace {
std::string Text_Of(TD_Data& AValue) { return AValue.ToString(true, true, nullptr); }

TD_Data* With_Key(const TValue_Run& ARun, const TD_Data& AValue) {
  for (TD_Data* p : ARun)
    if (p->ID == AValue.ID && Same_Value_Table(p->TD, AValue.TD)) return p;
  return nullptr;
}
}  // namespace

std::vector<TTracking_Row> Plan_Tracking(TWrite_Work& AWork) {
  std::vector<TTracking_Row> Rows;
  if (AWork.Tracked.empty()) return Rows;
  TValue_Index Working;
  for (TObject* pObject : AWork.Values) {
    auto* p = static_cast<TD_Data*>(pObject);
    if (AWork.Tracked.count(Key_Of(*p))) Working.Add(p);
  }
  for (auto [iID_Object, iID_Attribute] : AWork.Tracked) {
    const TValue_Run& Values = Working.Of(iID_Object, iID_Attribute);
    const TValue_Run& Stored = AWork.Stored_Index.Of(iID_Object, iID_Attribute);
    auto Add = [&](TDB_Action AType, std::string AText) {
      Rows.push_back({iID_Object, iID_Attribute, AType, std::move(AText)});
    };
    // Only changes are history: a value left as it is, or a stored value the
    // call does not delete, records nothing.
    for (TD_Data* p : Values) {
      const TDB_Action iAction = p->Get_Action();
      TD_Data* pDB = With_Key(Stored, *p);
      if (!pDB && iAction != dbaNone && iAction != dbaDel)
        Add(dbaAdd, Text_Of(*p));
      else if (pDB && iAction == dbaModif)
        Add(dbaModif, Text_Of(*p) + "|" + Text_Of(*pDB));
    }
    for (TD_Data* pDB : Stored) {
      TD_Data* p = With_Key(Values, *pDB);
      if (p && p->Get_Action() == dbaDel) Add(dbaDel, Text_Of(*pDB));
    }
  }
  if (Rows.empty()) return Rows;
  // The stored sources, read before the values' transaction.
  TObjectList Attributes(false);
  std::set<int32_t> Attribute_IDs, Object_IDs;
  for (const TTracking_Row& Row : Rows) {
    if (Attribute_IDs.insert(Row.ID_Attribute).second) Attributes.Add(Get_Attribute(Row.ID_Attribute, true));
    Object_IDs.insert(Row.ID_Object);
  }
  TStringList Objects;
  for (int32_t iID : Object_IDs) Objects.Add(std::to_string(iID));
  AWork.Sources.reset(Create_OL_Source(&Attributes, &Objects, false));
  return Rows;
}

void Write_Tracking(const TWrite_Work& AWork, const std::vector<TTracking_Row>& ARows) {
  if (ARows.empty()) return;
  TObjectList& Sources = *AWork.Sources;
  std::map<TMD_Source*, int32_t> New_Keys;
  const int32_t iID_User_Object = Get_Active_User_ID_Object();
  const double fNow = Now();
  auto Query = Create_Query();
  Query->Set_SQL("INSERT INTO MD_Tracking (ID_MD_Source, ID_S_Object_User, iAction_Type, sComments, "
                 "fModification_Date) VALUES (:pID_MD_Source, :pID_S_Object_User, :piAction_Type, :psComments, "
                 ":pfModification_Date)");
  for (const TTracking_Row& Row : ARows) {
    TMD_Source* pSource = Get_Source(&Sources, Row.ID_Object, Row.ID_Attribute);
    int32_t iID_Source = pSource ? pSource->ID : 0;
    if (!pSource) {
      pSource = new TMD_Source();
      pSource->Set_ID_Object(Row.ID_Object);
      pSource->Set_ID_Attribute(Row.ID_Attribute);
      Sources.Add(pSource);
      // Its key reaches it only at the outermost commit; the rows need it now.
      iID_Source = New_Keys[pSource] = Write_Source(*pSource).ID;
    } else if (auto It = New_Keys.find(pSource); It != New_Keys.end()) {
      iID_Source = It->second;
    }
    Set_Param_Integer(*Query, "pID_MD_Source", iID_Source, false);
    Set_Param_Integer(*Query, "pID_S_Object_User", iID_User_Object, false);
    Set_Param_Integer(*Query, "piAction_Type", Row.iAction_Type, false);
    Set_Param_String(*Query, "psComments", Row.sComments);
    Set_Param_Float(*Query, "pfModification_Date", fNow, fNow);
    Exec_SQL(*Query, nullptr, true);
  }
}
