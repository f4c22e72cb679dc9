// The calendar's exported functions: the events of a period on given
// objects, one event, the creation of a stored event, and the object types
// events can be scheduled on.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/calendar/calendar_attributes.h"
#include "data/objects/object_lifecycle.h"
#include "data/objects/object_sql.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/calendar.h"
#include "lumden/coded_error.h"
#include "lumden/object_tree.h"
#include "lumden/structure_cache.h"
#include "platform/database/ado_query.h"

namespace {
// The SQL text of the period search with its parameters, bound once built.
class TPeriod_Search {
 public:
  // A new parameter holding the value; its name in the text.
  std::string Integer(int32_t AValue) {
    Integers.emplace_back(Next_Name(), AValue);
    return ":" + Integers.back().first;
  }
  std::string Float(double AValue) {
    Floats.emplace_back(Next_Name(), AValue);
    return ":" + Floats.back().first;
  }
  void Bind(TADOQuery& AQuery) const {
    for (const auto& [sName, iValue] : Integers) Set_Param_Integer(AQuery, sName, iValue, false);
    for (const auto& [sName, fValue] : Floats) Set_Param_Float(AQuery, sName, fValue, fValue);
  }

 private:
  std::string Next_Name() { return "pV" + std::to_string(++iCount); }
  int iCount = 0;
  std::vector<std::pair<std::string, int32_t>> Integers;
  std::vector<std::pair<std::string, double>> Floats;
};

// The task's date value of the attribute that satisfies the comparison.
std::string Date_Exists(TPeriod_Search& ASearch, int32_t AID_Attribute, const std::string& AComparison) {
  return "EXISTS (SELECT 1 FROM Donnee_Date D WHERE D.ID_Entite = Entite.ID_Entite AND D.ID_Propriete_Entite = " +
         ASearch.Integer(AID_Attribute) + " AND " + AComparison + ")";
}

// The condition on the task's dates: its start or its end in the period, or
// a start before it with an end after it.
std::string Period_Condition(TPeriod_Search& ASearch, const TCalendar_Attributes& AAttributes, TDateTime AStart,
                             TDateTime AEnd) {
  std::vector<std::string> Terms;
  for (TS_Attribute* p : {AAttributes.pStart, AAttributes.pEnd})
    if (p)
      Terms.push_back(Date_Exists(ASearch, p->ID,
                                  "D.Valeur >= " + ASearch.Float(AStart) + " AND D.Valeur <= " + ASearch.Float(AEnd)));
  if (AAttributes.pStart && AAttributes.pEnd)
    Terms.push_back("(" + Date_Exists(ASearch, AAttributes.pStart->ID, "D.Valeur < " + ASearch.Float(AStart)) +
                    " AND " + Date_Exists(ASearch, AAttributes.pEnd->ID, "D.Valeur > " + ASearch.Float(AEnd)) + ")");
  std::string sCondition;
  for (const std::string& sTerm : Terms) sCondition += (sCondition.empty() ? "" : " OR ") + sTerm;
  return sCondition;
}

// The condition that the task is linked to one of the objects of the table
// through a scheduler-link attribute's link type, from the end its kind reads
// (122 backward, 123 both ways). The table appears once: the MySQL kind reads
// a temporary table only once per statement.
std::string Link_Condition(const TCalendar_Attributes& AAttributes, const std::string& AObject_Table) {
  std::vector<int32_t> Forward, Backward;
  for (TS_Attribute* p : AAttributes.Scheduler_Links) {
    const int32_t iID_Link_Type = Get_Attribute_ID_LT(p->ID);
    if (iID_Link_Type <= 0) continue;
    if (p->TD != iTD_Backward) Forward.push_back(iID_Link_Type);
    if (p->TD == iTD_Backward || p->TD == iTD_Both_Ways) Backward.push_back(iID_Link_Type);
  }
  std::string sEnds;
  auto Add = [&](std::vector<int32_t>& ALink_Types, const char* AOwn, const char* AFar) {
    if (ALink_Types.empty()) return;
    std::sort(ALink_Types.begin(), ALink_Types.end());
    ALink_Types.erase(std::unique(ALink_Types.begin(), ALink_Types.end()), ALink_Types.end());
    sEnds += std::string(sEnds.empty() ? "" : " OR ") + "(L.ID_Type_Lien" +
             In_Condition(ALink_Types, "Create_OL_Object_Event") + "AND L." + AOwn + " = Entite.ID_Entite AND L." +
             AFar + " = T.ID_Entite)";
  };
  Add(Forward, "ID_Entite_Source", "ID_Entite_Destination");
  Add(Backward, "ID_Entite_Destination", "ID_Entite_Source");
  if (sEnds.empty()) return "";
  return "EXISTS (SELECT 1 FROM Lien L INNER JOIN " + AObject_Table + " T ON " + sEnds + ")";
}

// The event's calendar values, read as the caller's mode asks.
void Read_Calendar_Values(TObjectList& AEvents, TAssociativity_Reading_Mode AMode) {
  std::unique_ptr<TObjectList> Attributes = Create_OL_Calendar_Attribute();
  Update_OL_Object_Data(&AEvents, Attributes.get(), false, AMode, "");
}
}  // namespace

TObjectList* Create_OL_Object_Event(TStringList* ASL_ID_Object, TDateTime AStart, TDateTime AEnd) {
  const char* const sFunction = "Create_OL_Object_Event";
  auto Events = std::make_unique<TObjectList>(true);
  // Read before any table is made: an item that is not an identifier raises.
  if (Read_ID_List(ASL_ID_Object, sFunction).empty()) return Events.release();
  const TCalendar_Attributes Attributes = Calendar_Attributes();
  const int32_t iID_OT_Task = Get_ID_OT_Task();
  TPeriod_Search Search;
  TScoped_Object_Table Given, Found;
  const std::string sPeriod = Period_Condition(Search, Attributes, AStart, AEnd);
  const std::string sLinks = Link_Condition(Attributes, Given.sName);
  if (iID_OT_Task <= 0 || sPeriod.empty() || sLinks.empty()) return Events.release();
  if (Fill_Object_Table_From_Preselection(Given.sName, ASL_ID_Object) == 0) return Events.release();

  auto Query = Create_Query();
  Query->Set_SQL("INSERT INTO " + Found.sName +
                 " (ID_Entite, Nom_Entite) SELECT Entite.ID_Entite, Entite.Nom FROM Entite WHERE "
                 "Entite.ID_Type_Entite = " + Search.Integer(iID_OT_Task) + " AND (" + sPeriod + ") AND (" + sLinks +
                 ")");
  Search.Bind(*Query);
  if (Exec_SQL(*Query, nullptr, true) == 0) return Events.release();
  Events.reset(Create_OL_Object_From_Table(Found.sName, false, iSort_ID_Asc, iTD_Object_Event));
  Read_Calendar_Values(*Events, armRight_Link);
  return Events.release();
}

TS_Object_Event* Create_Object_Event(int32_t AID_Object) {
  std::unique_ptr<TS_Object> Object(Create_Object(AID_Object, iTD_Object_Event, otNone));
  std::unique_ptr<TS_Object_Event> Event(dynamic_cast<TS_Object_Event*>(Object.get()));
  if (!Event) return new TS_Object_Event();
  Object.release();
  TObjectList One(false);
  One.Add(Event.get());
  Read_Calendar_Values(One, armRight_Link);
  return Event.release();
}

TS_Object_Event* Create_Object_Event_in_DB(const std::string& AName, const std::string& ADescription,
                                           TDateTime AStart, TDateTime AEnd, TStringList* ASL_ID_Object) {
  std::unique_ptr<TS_Object_Event> Event;
  // The creation and the values together: a failed write leaves no event.
  DB_BeginTrans();
  try {
    int32_t iKey = 0;
    std::unique_ptr<TS_Object> Object(Create_Object_In_DB_With_Key(AName, 0, Get_ID_OT_Task(), 0, false, -1, otNone,
                                                                   true, iTD_Object_Event, iKey));
    Event.reset(dynamic_cast<TS_Object_Event*>(Object.get()));
    if (Event) Object.release();
    if (!Event) throw EDev("Create_Object_Event_in_DB", "The kind -53 does not build events.");
    // The new key reaches the object at the outermost commit; its values need it now.
    Event->ID = iKey;
    TObjectList One(false);
    One.Add(Event.get());
    Read_Calendar_Values(One, armLeft_Link);
    Event->Set_Description(ADescription);
    Event->Set_Start_Date(AStart);
    Event->Set_End_Date(AEnd);
    Event->Set_IDs_Lkd(ASL_ID_Object);
    Event->Write_Data();
  } catch (...) {
    DB_RollbackTrans();
    throw;
  }
  DB_CommitTrans();
  return Event.release();
}

TObjectList* Create_OL_OT_linked_To_Calendar() {
  auto Types = std::make_unique<TObjectList>(false);
  std::unordered_set<int32_t> Seen;
  for (TS_Attribute* p : Calendar_Attributes().Scheduler_Links) {
    const int32_t iID_OT = Get_Attribute_ID_OT_Destination(p->ID);
    if (TS_Object_Type* pType = Get_OT(iID_OT); pType && Seen.insert(iID_OT).second) Types->Add(pType);
  }
  return Types.release();
}
