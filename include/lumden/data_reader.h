// Reading values: the factories that make a value of the right class, the
// batch reader that reads every value of a set of objects and attributes in a
// number of statements that does not grow with the objects, the searches in a
// list already read, and the typed getters.
//
// Object sets given by a host: a temporary object table of this session, or
// the condition "= n" / "IN (n, ...)" of integer identifiers; anything else
// raises EDev before any statement. Lists of identifiers must hold integers.
//
// Rights: the objects given are read whatever the active user's right on
// them (the host gives readable ones, Get_Object_Right); only a read over an
// attribute's whole object type keeps to readable objects. Links, and the
// values inherited through them, are read only towards objects one of the
// user's groups holds a right row on. Attributes are not checked beyond the
// structure cache, which holds only those the user's groups hold a row on.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/coded_error.h"
#include "lumden/data_values.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/objects.h"
#include "lumden/string_list.h"

// What the batch reader reads of associative values: only the links to the
// associative objects (armLeft_Link); the associative objects with their link
// to the right object only (armRight_Link); with all their values but the
// link back to the left object (armAll); or with that one too (armAll2).
enum TAssociativity_Reading_Mode : uint8_t { armLeft_Link = 0, armRight_Link = 1, armAll = 2, armAll2 = 3 };

// The getters' errors: the value found is of another family. The message names
// the attribute (from the structure cache) after the calling function's name.
class LUMDEN_API EAttribute_Not_Numerical : public EDev {
 public:
  EAttribute_Not_Numerical(const std::string& AFunction_Name, int32_t AID_Attribute);
  ~EAttribute_Not_Numerical() override;
};
class LUMDEN_API EAttribute_Not_Link : public EDev {
 public:
  EAttribute_Not_Link(const std::string& AFunction_Name, int32_t AID_Attribute);
  ~EAttribute_Not_Link() override;
};
class LUMDEN_API EAttribute_Not_Boolean : public EDev {
 public:
  EAttribute_Not_Boolean(const std::string& AFunction_Name, int32_t AID_Attribute);
  ~EAttribute_Not_Boolean() override;
};
class LUMDEN_API EAttribute_Not_String : public EDev {
 public:
  EAttribute_Not_String(const std::string& AFunction_Name, int32_t AID_Attribute);
  ~EAttribute_Not_String() override;
};

// --- Factories (each returns a new value the caller owns, or nullptr)

// By key (above 0): the stored row of the kind's table, with its class's own
// code (links are not read by key); else from the web string; else empty. The
// last two take the code asked for. nullptr for a code without a kind.
LUMDEN_EXPORT TD_Data* Create_Data_From_TD(int32_t ATD, bool AAssociative, int32_t AID, const std::string& AWEB_String);
// With ARead, the stored value of the attribute for the object (EAttribute_List
// for a list attribute); else, or when none is stored, a new empty one
// (dbaAdd) of the attribute's code, with its main unit for a number.
// EAttribute_Not_Found for an attribute the cache does not hold.
LUMDEN_EXPORT TD_Data* Create_Data(int32_t AID_Attribute, int32_t AID_Object, bool ARead);
// New values set from a plain argument; NaN, or an empty text, gives a value
// marked for deletion. Intervals (51, 52) take the number as minimum, maximum
// and mean; a date attribute (80, 81) takes it as its day number
// (lumden/date_time.h). Another family raises EAttribute_Not_Numerical / _String /
// _Boolean / _Link.
LUMDEN_EXPORT TD_Data* Create_Data_Numerical(int32_t AID_Attribute, int32_t AID_Object, double AValue);
LUMDEN_EXPORT TD_Data* Create_Data_String(int32_t AID_Attribute, int32_t AID_Object, const std::string& AValue);
LUMDEN_EXPORT TD_Data* Create_Data_Boolean(int32_t AID_Attribute, int32_t AID_Object, bool AValue);
// Items separated by "<v>": identifiers, or with AFrom_Names names of objects
// of the attribute's destination type (names matching none are skipped).
LUMDEN_EXPORT TD_Data* Create_Data_Link(int32_t AID_Attribute, int32_t AID_Object, const std::string& AItems,
                                        bool AFrom_Names);

// --- Batch readers: new owning lists sorted by object, attribute, key (sort
// code 8); the caller frees them.

// Every value of the attributes (TS_Attribute objects) for the objects: the
// listed identifiers, or the temporary object table and/or the condition
// (both given: the objects in both).
// With AInherited, the values inherited through links too (kept with the
// linked object and the source attribute; Create_OL_Data_Filtered resolves
// them). Links are read only to objects one of the active user's groups has a
// right row on. Nothing given: an empty list without any statement.
LUMDEN_EXPORT TObjectList* Create_OL_Data(TObjectList* AOL_Attribute, TStringList* ASL_ID_Object, bool AInherited,
                                          TAssociativity_Reading_Mode AMode, const std::string& AObject_Table,
                                          const std::string& AObject_Condition);
// One object (an identifier below 1 gives an empty list).
LUMDEN_EXPORT TObjectList* Create_OL_Data_From_Object(TObjectList* AOL_Attribute, int32_t AID_Object, bool AInherited,
                                                      TAssociativity_Reading_Mode AMode);
// One attribute of one object, inherited values included (armAll for a 122
// attribute). EAttribute_Not_Found for an unknown attribute.
LUMDEN_EXPORT TObjectList* Create_OL_Data_From_Attribute_And_Object(int32_t AID_Attribute, int32_t AID_Object);
// One attribute over the listed objects (whatever the user's right on them),
// or without a list over every readable object of its object type (folders
// left out). EAttribute_Not_Found for an unknown attribute.
LUMDEN_EXPORT TObjectList* Create_OL_Data_From_Attribute(int32_t AID_Attribute, TStringList* ASL_ID_Object,
                                                         TAssociativity_Reading_Mode AMode);

// --- Searches in a list already read: non-owning results, pointing into it.

// The values of the attribute (0: any) and object (0: any), in list order; an
// inherited attribute is resolved through its link values, in their linked
// objects' value lists with AFrom_Linked_Objects (the first value found),
// else in the list itself. ASorted: the list is sorted by object then
// attribute (binary search). A new list, not owning; the caller frees it.
LUMDEN_EXPORT TObjectList* Create_OL_Data_Filtered(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object,
                                                   bool ASorted, bool AFrom_Linked_Objects);
// The first value found so (borrowed), nullptr when none.
LUMDEN_EXPORT TD_Data* Get_Data(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ASorted);
// The first value with that key whose code is of the same table (borrowed).
LUMDEN_EXPORT TD_Data* Get_Data_From_ID(TObjectList* AOL_Data, int32_t ATD, int32_t AID);

// --- Typed getters: the default when there is no value; a value of another
// family raises the matching error above. Numbers: 50 the minimum, 51 and 5
// the middle of the interval, 52 the mean, dates the date-time.
LUMDEN_EXPORT double Get_Data_fValue(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ASorted,
                                     double ADefault);
LUMDEN_EXPORT bool Get_Data_bValue(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ASorted,
                                   bool ADefault);
LUMDEN_EXPORT std::string Get_Data_sValue(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object,
                                          bool ASorted, const std::string& ADefault);
// Links (the search is always sorted; AFlag is not read): the first linked
// identifier; the value's own linked objects and identifiers (borrowed,
// nullptr without a value); the first linked object (borrowed).
LUMDEN_EXPORT int32_t Get_Data_ID_Object_Linked(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object,
                                                bool AFlag, int32_t ADefault);
LUMDEN_EXPORT TObjectList* Get_Data_OL_Object_Linked(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object,
                                                     bool AFlag);
LUMDEN_EXPORT TStringList* Get_Data_SL_ID_Object_Linked(TObjectList* AOL_Data, int32_t AID_Attribute,
                                                        int32_t AID_Object, bool AFlag);
LUMDEN_EXPORT TS_Object* Get_Data_Object_Linked(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object,
                                                bool AFlag);

// The number as the attribute shows it: 50-52 with its float format (and its
// main unit's name with ADisplay_Unit), 80 the date, 81 the date and time;
// NaN gives ADefault, any other code "".
LUMDEN_EXPORT std::string DecToStrF_From_Attribute(double AValue, int32_t AID_Attribute, bool ADisplay_Unit,
                                                   const std::string& ADefault);
