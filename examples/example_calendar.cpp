// The example host's calendar: a task type with its tagged attributes, an
// event created on a machine, the events of the machine's week listed, an
// event changed in memory and written, the types events can be scheduled on.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

namespace {
// "yyyy-mm-dd" of a TDateTime day (days since 1899-12-30).
std::string Day_Text(TDateTime ADate) {
  // Civil date from a day number (Howard Hinnant's algorithm), days since 1970-01-01.
  long long z = static_cast<long long>(std::floor(ADate)) - 25569 + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long d = doy - (153 * mp + 2) / 5 + 1;
  const long long m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char sText[64];
  std::snprintf(sText, sizeof sText, "%04lld-%02lld-%02lld", y, m, d);
  return sText;
}
}  // namespace

void Show_Calendar() {
  std::cout << "Calendar:\n";
  const int32_t iTask = New_Object_Type("Tâche", 0, ottTask)->Get_ID();
  const int32_t iMachine = New_Object_Type("Machine")->Get_ID();
  const int32_t iScheduled = New_Link_Type("Planifiée sur", iTask, iMachine, true, true);
  New_Attribute(iTask, "Machines", 121, {.ID_Link_Type = iScheduled, .iTag = atTask_Scheduler_Link});
  New_Attribute(iTask, "Début", 80, {.iTag = atTask_Date_Start});
  New_Attribute(iTask, "Fin", 80, {.iTag = atTask_Date_End});
  New_Attribute(iTask, "Description", 9, {.iTag = atTask_Description});
  Load_Structure();

  const int32_t iPress = New_Object("Presse P-200", iMachine);
  TStringList On;
  On.Add(std::to_string(iPress));
  // 2026-03-09 is a Monday: the event runs from Tuesday to Wednesday.
  const TDateTime fMonday = 46090;
  std::unique_ptr<TS_Object_Event> pEvent(
      Create_Object_Event_in_DB("Révision P-200", "Révision annuelle", fMonday + 1, fMonday + 2, &On));
  std::cout << "  event " << pEvent->Get_Name() << " created on " << Get_Object_Name(iPress) << "\n";

  std::unique_ptr<TObjectList> pWeek(Create_OL_Object_Event(&On, fMonday, fMonday + 6));
  std::cout << "  week of " << Day_Text(fMonday) << ": " << pWeek->Count() << " event(s)\n";
  for (TObject* pObject : *pWeek) {
    auto* p = dynamic_cast<TS_Object_Event*>(pObject);
    std::unique_ptr<TStringList> pOn(p->Create_SL_IDs_Lkd());
    std::cout << "    " << p->Get_Name() << ": \"" << p->Get_Description() << "\" from "
              << Day_Text(p->Get_Start_Date()) << " to " << Day_Text(p->Get_End_Date()) << ", on " << pOn->Count()
              << " object(s)\n";
  }

  // Put off by a week: in memory first, then written.
  std::unique_ptr<TS_Object_Event> pLoaded(Create_Object_Event(pEvent->Get_ID()));
  pLoaded->Set_Start_Date(fMonday + 8);
  pLoaded->Set_End_Date(fMonday + 9);
  pLoaded->Set_Description("Révision annuelle (reportée)");
  pLoaded->Write_Data();
  std::unique_ptr<TObjectList> pAfter(Create_OL_Object_Event(&On, fMonday, fMonday + 6));
  std::unique_ptr<TObjectList> pNext(Create_OL_Object_Event(&On, fMonday + 7, fMonday + 13));
  std::cout << "  put off: " << pAfter->Count() << " event(s) this week, " << pNext->Count() << " the next\n";

  std::unique_ptr<TObjectList> pTypes(Create_OL_OT_linked_To_Calendar());
  std::cout << "  events can be scheduled on:";
  for (TObject* pObject : *pTypes) std::cout << " " << dynamic_cast<TS_Object_Type*>(pObject)->Get_Name();
  std::cout << "\n";
}
