// The calendar: tasks shown as dated events. An event is an object of the
// task object type whose values of four tagged attributes give its
// description (atTask_Description), its start (atTask_Date_Start) and end
// (atTask_Date_End) dates, and the objects it is scheduled on through every
// scheduler-link attribute (atTask_Scheduler_Link). The attributes are found
// in the structure cache by their tag: the scheduler links, then the first
// start, end and description attribute. Dates are TDateTime days.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/date_time.h"
#include "lumden/export.h"
#include "lumden/object_data.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"

class TADOQuery;

// An event (type code -53, loaded as kind -53). The setters change the event
// in memory only; Write_Data stores them.
class LUMDEN_API TS_Object_Event : public TS_Object_Data {
 public:
  // The object data defaults with the type code -53.
  TS_Object_Event();
  // () then the object fields of the source; its values are not copied.
  TS_Object_Event(const TS_Object_Event& AObject_Event);
  // () then the object of the current row (the object column order).
  explicit TS_Object_Event(const TADOQuery& AQuery);
  ~TS_Object_Event() override;

  // The copy constructor's copy; the caller owns it.
  TID_Object* Copy() override;

  // The description: a new text value (added), a changed text (dbaModif, or
  // still dbaAdd for a value not yet stored); an empty text removes a value
  // not yet stored and marks a stored one for deletion. An unchanged text
  // changes nothing. ETagged_Attribute_Not_Found (535) without a
  // description attribute, as for the other setters and their attributes.
  virtual void Set_Description(const std::string& ADescription);
  // The unformatted text of the description value; "" without value (or
  // attribute, or a value marked for deletion).
  virtual std::string Get_Description();
  // A new date value, or the existing one changed (dbaModif, or still dbaAdd).
  virtual void Set_Start_Date(TDateTime ADate);
  // The start date; today's date (without time) without a dated value.
  virtual TDateTime Get_Start_Date();
  virtual void Set_End_Date(TDateTime ADate);
  virtual TDateTime Get_End_Date();
  // The scheduled objects: the readable objects among the identifiers (read
  // as integers: EDev for any other item). Each scheduler-link value is
  // started empty and then holds the listed objects of its attribute's
  // destination type, each once; an attribute without value gets a new one
  // when at least one listed object matches it. 535 without any
  // scheduler-link attribute.
  virtual void Set_IDs_Lkd(TStringList* ASL_IDs_Lkd);
  // The identifiers linked by the scheduler-link values, attribute after
  // attribute. A new list; the caller owns it.
  virtual TStringList* Create_SL_IDs_Lkd();
};

// --- Exported functions

// The events of the period [AStart, AEnd] scheduled on one of the listed
// objects (identifiers read as integers, EDev otherwise): readable task
// objects that are not folders, linked to one of them through a
// scheduler-link attribute, whose start or end date lies in the period (both
// bounds included) or that start before it and end after it; each once, in
// identifier order, with their calendar values. A new owning list; the
// caller owns it.
LUMDEN_EXPORT TObjectList* Create_OL_Object_Event(TStringList* ASL_ID_Object, TDateTime AStart, TDateTime AEnd);
// The event of that identifier with its calendar values (an empty event, ID
// 0, when it is absent or not readable). The caller owns it.
LUMDEN_EXPORT TS_Object_Event* Create_Object_Event(int32_t AID_Object);
// A new stored event of the task type at the root, with its description,
// dates and scheduled objects, in one nested transaction: a failure leaves
// no event. Errors of the creation (514) and of the values' write
// propagate; 535 for a missing calendar attribute. The caller owns it.
LUMDEN_EXPORT TS_Object_Event* Create_Object_Event_in_DB(const std::string& AName, const std::string& ADescription,
                                                         TDateTime AStart, TDateTime AEnd,
                                                         TStringList* ASL_ID_Object);
// The object types (TS_Object_Type, borrowed from the structure cache) that
// the scheduler-link attributes lead to, each once, in attribute order. A
// new list, not owning; the caller frees the list.
LUMDEN_EXPORT TObjectList* Create_OL_OT_linked_To_Calendar();
