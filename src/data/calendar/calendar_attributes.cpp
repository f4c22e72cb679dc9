/*
 * Finds the calendar's attributes in the structure cache by their tags, gathers them into a
 * non-owning list in a fixed order, and registers the event kind. Every lookup goes through
 * Calendar_Attributes, so both callers see the same set.
 */
#include "data/calendar/calendar_attributes.h"

#include <memory>

#include "data/objects/object_kinds.h"
#include "lumden/calendar.h"
#include "lumden/structure_cache.h"

TCalendar_Attributes Calendar_Attributes() {
  TCalendar_Attributes Attributes;
  std::unique_ptr<TObjectList> Links(Create_OL_Attribute_From_Tag(atTask_Scheduler_Link, 0));
  for (TObject* pObject : *Links)
    if (auto* p = dynamic_cast<TS_Attribute*>(pObject)) Attributes.Scheduler_Links.push_back(p);
  // Each of these is null when no attribute carries the tag.
  Attributes.pStart = Get_Attribute_from_Tag(atTask_Date_Start, false, 0);
  Attributes.pEnd = Get_Attribute_from_Tag(atTask_Date_End, false, 0);
  Attributes.pDescription = Get_Attribute_from_Tag(atTask_Description, false, 0);
  return Attributes;
}

std::unique_ptr<TObjectList> Create_OL_Calendar_Attribute() {
  const TCalendar_Attributes Attributes = Calendar_Attributes();
  auto List = std::make_unique<TObjectList>(false);
  for (TS_Attribute* p : Attributes.Scheduler_Links) List->Add(p);
  // The order is the scheduler links first, then start, end and description. Any attribute that is
  // missing is left out.
  for (TS_Attribute* p : {Attributes.pStart, Attributes.pEnd, Attributes.pDescription})
    if (p) List->Add(p);
  return List;
}

void Register_Event_Kind() {
  // Empty events and events built from query rows are both produced as TS_Object_Event.
  Register_Object_Kind(iTD_Object_Event, {[] { return std::make_unique<TS_Object_Event>(); },
                                          [](const TADOQuery& AQuery) -> std::unique_ptr<TS_Object> {
                                            return std::make_unique<TS_Object_Event>(AQuery);
                                          }});
}
