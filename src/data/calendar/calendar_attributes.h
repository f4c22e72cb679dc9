// The calendar's attributes, found in the structure cache by their tag, and
// the kind -53 that loaders build as events.
#pragma once

#include <memory>
#include <vector>

#include "lumden/attributes.h"
#include "lumden/object_list.h"

// Borrowed from the structure cache: valid until its next load.
struct TCalendar_Attributes {
  std::vector<TS_Attribute*> Scheduler_Links;  // every atTask_Scheduler_Link, in cache order
  TS_Attribute* pStart = nullptr;              // the first atTask_Date_Start
  TS_Attribute* pEnd = nullptr;                // the first atTask_Date_End
  TS_Attribute* pDescription = nullptr;        // the first atTask_Description
};
TCalendar_Attributes Calendar_Attributes();
// The calendar attribute list (not owning): the scheduler links, then the
// start, end and description attributes that exist.
std::unique_ptr<TObjectList> Create_OL_Calendar_Attribute();

// Kind -53 (empty and from rows), at the data layer's load.
void Register_Event_Kind();
