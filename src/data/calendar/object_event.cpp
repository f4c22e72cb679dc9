// The event class: an object whose calendar values give its description,
// dates and scheduled objects; its getters and its setters in memory.
#include <cmath>
#include <memory>
#include <unordered_set>

#include "data/calendar/calendar_attributes.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/calendar.h"
#include "lumden/coded_error.h"
#include "lumden/data_reader.h"
#include "lumden/data_values.h"
#include "lumden/link_values.h"
#include "lumden/object_tree.h"
#include "lumden/structure_cache.h"
#include "platform/text/date_time.h"

namespace {
// The attribute of the tag, or 535 for a setter.
TS_Attribute* Required(TS_Attribute* AAttribute, TAttribute_Tag ATag) {
  // Setters pass through here, so a missing calendar attribute stops the write with an error
  // naming the tag; the getters test the pointer themselves and fall back to an empty result
  // instead.
  if (!AAttribute) throw ETagged_Attribute_Not_Found(ATag);
  return AAttribute;
}
// A value that is only waiting to be deleted counts as none for the getters.
bool Present(TD_Data* AValue) { return AValue && AValue->iAction != dbaDel; }
// A value changed in memory: one not yet stored stays to be added.
void Mark_Changed(TD_Data& AValue) {
  // A value still marked dbaAdd keeps that mark so that it is still added. Any other action,
  // dbaDel included, becomes dbaModif, which is how a value marked for deletion is brought back by
  // a setter.
  if (AValue.iAction != dbaAdd) AValue.Set_Action(dbaModif);
}
}  // namespace

// The other constructors delegate here, so the type code is set before copying or filling from a
// query.
TS_Object_Event::TS_Object_Event() { TD = iTD_Object_Event; }

TS_Object_Event::TS_Object_Event(const TS_Object_Event& AObject_Event) : TS_Object_Event() {
  // Copy_From takes a non-const pointer, hence the cast.
  Copy_From(const_cast<TS_Object_Event*>(&AObject_Event));
}

TS_Object_Event::TS_Object_Event(const TADOQuery& AQuery) : TS_Object_Event() { Fill_From_Query(AQuery); }

TS_Object_Event::~TS_Object_Event() = default;

// The object is made with new through the copy constructor; the caller takes ownership of it.
TID_Object* TS_Object_Event::Copy() { return new TS_Object_Event(*this); }

void TS_Object_Event::Set_Description(const std::string& ADescription) {
  TS_Attribute* pAttribute = Required(Calendar_Attributes().pDescription, atTask_Description);
  TD_Data* pValue = Get_Data(pAttribute->ID);
  // An empty description clears the value. A value never stored (dbaAdd) is removed outright, a
  // stored one is only marked dbaDel, and with no value there is nothing to do.
  if (ADescription.empty()) {
    if (!pValue) return;
    if (pValue->iAction == dbaAdd)
      Remove_Data(pValue);
    else
      pValue->Set_Action(dbaDel);
    return;
  }
  if (!pValue) {
    // The first non-empty description creates a string value for this object.
    Add_Data(Create_Data_String(pAttribute->ID, ID, ADescription), false);
    return;
  }
  auto* pText = dynamic_cast<TD_Data_String*>(pValue);
  // A value of another class under this attribute is left untouched.
  if (!pText) return;
  // A value marked for deletion comes back even with its old text.
  if (pText->Get_Value() == ADescription && pText->iAction != dbaDel) return;
  pText->Set_Value(ADescription);
  Mark_Changed(*pText);
}

std::string TS_Object_Event::Get_Description() {
  TS_Attribute* pAttribute = Calendar_Attributes().pDescription;
  TD_Data* pValue = pAttribute ? Get_Data(pAttribute->ID) : nullptr;
  // A value marked dbaDel reads as an empty string, the same as no value.
  return Present(pValue) ? pValue->ToString(false, false, nullptr) : std::string();
}

namespace {
// Same rules as the description setter, except that there is no clearing: an existing date value
// is overwritten and marked (a deleted one revives), and a value of another class is ignored.
void Set_Date(TS_Object_Data& AEvent, TS_Attribute* AAttribute, TAttribute_Tag ATag, TDateTime ADate) {
  TS_Attribute* pAttribute = Required(AAttribute, ATag);
  TD_Data* pValue = AEvent.Get_Data(pAttribute->ID);
  if (!pValue) {
    AEvent.Add_Data(Create_Data_Numerical(pAttribute->ID, AEvent.ID, ADate), false);
    return;
  }
  if (auto* pDate = dynamic_cast<TD_Data_Date*>(pValue)) {
    pDate->Set_Value(ADate);
    Mark_Changed(*pDate);
  }
}
// Falls back to Date() when the attribute or value is missing, is marked dbaDel, is not a date
// value or holds NaN.
TDateTime Get_Date(TS_Object_Data& AEvent, TS_Attribute* AAttribute) {
  TD_Data* pValue = AAttribute ? AEvent.Get_Data(AAttribute->ID) : nullptr;
  auto* pDate = Present(pValue) ? dynamic_cast<TD_Data_Date*>(pValue) : nullptr;
  // An absent date (NaN) is no date either.
  if (pDate && !std::isnan(pDate->Get_Value())) return pDate->Get_Value();
  return Date();
}
}  // namespace

void TS_Object_Event::Set_Start_Date(TDateTime ADate) {
  Set_Date(*this, Calendar_Attributes().pStart, atTask_Date_Start, ADate);
}
TDateTime TS_Object_Event::Get_Start_Date() { return Get_Date(*this, Calendar_Attributes().pStart); }
void TS_Object_Event::Set_End_Date(TDateTime ADate) {
  Set_Date(*this, Calendar_Attributes().pEnd, atTask_Date_End, ADate);
}
TDateTime TS_Object_Event::Get_End_Date() { return Get_Date(*this, Calendar_Attributes().pEnd); }

void TS_Object_Event::Set_IDs_Lkd(TStringList* ASL_IDs_Lkd) {
  const TCalendar_Attributes Attributes = Calendar_Attributes();
  // At least one scheduler link attribute is required. A null list is read as an empty one, so
  // every link is reset and no object is applied.
  if (Attributes.Scheduler_Links.empty()) throw ETagged_Attribute_Not_Found(atTask_Scheduler_Link);
  TStringList None;
  std::unique_ptr<TObjectList> Readable(
      Create_OL_Object_From_Preselection(ASL_IDs_Lkd ? ASL_IDs_Lkd : &None, iSort_Order_Asc, iTD_Object));
  for (TS_Attribute* pAttribute : Attributes.Scheduler_Links) {
    const int32_t iID_OT = Get_Attribute_ID_OT_Destination(pAttribute->ID);
    auto* pLink = dynamic_cast<TD_Data_Link*>(Get_Data(pAttribute->ID));
    if (pLink) {
      // An existing link is first reset with Set_Value(0, true), and a pending deletion becomes a
      // modification, so the link value is kept even when no object of its type is given.
      pLink->Set_Value(0, true);
      if (pLink->iAction == dbaDel) pLink->Set_Action(dbaModif);
    }
    std::unordered_set<int32_t> Seen;
    for (TObject* pObject : *Readable) {
      auto* p = dynamic_cast<TS_Object*>(pObject);
      // Only objects of the link's destination type count, each once per attribute. Seen is
      // rebuilt for each attribute, so an object can land in several link attributes that share a
      // destination type.
      if (!p || p->Get_ID_OT() != iID_OT || !Seen.insert(p->ID).second) continue;
      if (!pLink) {
        // The unique_ptr frees the new value if the cast fails, and the break then ends this
        // attribute's objects only. On success ownership passes to Add_Data, and later objects go
        // to the same link.
        std::unique_ptr<TD_Data> New_Link(Create_Data_Link(pAttribute->ID, ID, std::to_string(p->ID), false));
        pLink = dynamic_cast<TD_Data_Link*>(New_Link.get());
        if (!pLink) break;
        Add_Data(New_Link.release(), false);
      } else {
        pLink->Set_Value(p->ID, false);
      }
    }
  }
}

// Identifiers are gathered attribute by attribute, in each link's own order, without removing
// repeats and whatever the link's action. The caller owns the returned list.
TStringList* TS_Object_Event::Create_SL_IDs_Lkd() {
  auto List = std::make_unique<TStringList>();
  for (TS_Attribute* pAttribute : Calendar_Attributes().Scheduler_Links) {
    auto* pLink = dynamic_cast<TD_Data_Link*>(Get_Data(pAttribute->ID));
    if (!pLink) continue;
    const TStringList& IDs = *pLink->Get_SL_ID_Object_Lkd();
    for (int i = 0; i < IDs.Count(); ++i) List->Add(IDs[i]);
  }
  return List.release();
}
