// The set-up that the example files share: a new object type, a link type,
// the type's attributes and its objects, each written at once. Link types,
// attributes and objects are known by their identifiers afterwards (a host
// keeps identifiers, never the structure cache's pointers); the object type
// is handed back, for the example to delete it once it has shown its part.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <lumden/lumden.h>

// A new object type of the kind AKind (0 standard, 21 sources...: TS_Object_Type)
// with the role ATag, written; the caller's. Deleting it (Set_Action(dbaDel),
// then Write) deletes what hangs on it: its attributes and link types, its
// objects with their values, the lists and sets made on it.
std::unique_ptr<TS_Object_Type> New_Object_Type(const std::string& AName, int32_t AKind = 0,
                                                TObject_Type_Tag ATag = ottNone);

// The administrators' group (1) gets the structure right on the object type,
// and on its new objects the right that this one implies.
void Give_Administrators_Structure_Right(int32_t AID_OT);

// A new link type from objects of one type to objects of another: AMultiplicity,
// a source may link several objects; AMultiplicity_Inv, an object may be linked
// from several sources.
int32_t New_Link_Type(const std::string& AName, int32_t AID_OT_Source, int32_t AID_OT_Destination,
                      bool AMultiplicity, bool AMultiplicity_Inv);

// What an attribute may have besides its name and data type.
struct TAttribute_Options {
  int32_t ID_Link_Type = 0;  // the link type of a link attribute (121)
  TAttribute_Tag iTag = atNone;
  bool bTracking = false;  // its changes kept as a history on the value's source
};

// A new attribute of the object type holding values of the data type ATD
// (lumden/type_codes.h).
int32_t New_Attribute(int32_t AID_OT, const std::string& AName, int32_t ATD, const TAttribute_Options& AOptions = {});

// A new object of the type, a root or under AID_Parent; a name taken in the
// type gets a number.
int32_t New_Object(const std::string& AName, int32_t AID_OT, int32_t AID_Parent = 0, bool AFolder = false);
