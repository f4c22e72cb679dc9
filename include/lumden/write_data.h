// Writing values and deleting them: Write_Data is the one road by which values
// reach the database. It compares the values given with the stored ones,
// cleans them by their attribute's rules, decides for each whether to insert,
// update, delete or leave it, records the history of tracked attributes,
// writes everything in one transaction, then the values of associative
// objects, runs the model applications the changes trigger and logs the data
// modification.
//
// Nothing here checks the active user's rights: values are written into, and
// deleted from, an object the user may only read, or not read at all, as the
// library's design has it. The host asks Get_Object_Right (and the cached
// attribute's Get_Right) first; the importation checks them itself. An
// attribute the structure cache does not hold (one none of the user's groups
// has a right row on) is unknown: EAttribute_Not_Found (3331).
#pragma once

#include <cstdint>
#include <string>

#include "lumden/coded_error.h"
#include "lumden/data_values.h"
#include "lumden/export.h"
#include "lumden/object_list.h"

// A value given to Write_Data whose class is of another kind than its
// attribute's code (a text for a decimal attribute, a short text for a long
// one): the message names the attribute, its type, the kind given and the
// object. Code 1042.
class LUMDEN_API EData_Of_Wrong_TD : public ELUMDEN {
 public:
  // AKind_Given: the kind's name, already translated.
  EData_Of_Wrong_TD(const std::string& AKind_Given, int32_t AID_Attribute, int32_t AID_Object);
  ~EData_Of_Wrong_TD() override;
};

// Exported. Writes the values of AOL_Data (the caller keeps them). With
// AOL_Data_DB the stored values are the caller's; without, they are read for
// the objects and attributes that have changes, and values of attributes
// inherited through a link are left out. With ATracking each change of a
// tracked attribute gets a tracking row (and its source when it has none),
// written with the values in their transaction. With AModel_Applications the
// model applications of the changed objects run afterwards; AMessage gets
// their texts joined by "|". A table without any pending action (its own, a
// series' or a cell's) writes nothing; one whose series or cells changed
// updates the stored table in place. Of several values given, new or
// changed, for one object and one single-valued attribute, the last one in
// the list is written and the others write nothing. After the call every
// written value is dbaNone with its key, a deleted simple value stays
// dbaDel; a failed write rolls everything back and raises again. A value
// that would write and is not of its attribute's kind raises
// EData_Of_Wrong_TD (1042) before anything is written, whether a value is
// stored or not.
LUMDEN_EXPORT void Write_Data(std::string& AMessage, TObjectList* AOL_Data, TObjectList* AOL_Data_DB, bool ATracking,
                              bool AModel_Applications);
// Exported. Write_Data of one value, with its stored value when given (may be nullptr).
LUMDEN_EXPORT void Write_Single_Data(std::string& AMessage, TD_Data* AData, TD_Data* AData_DB, bool ATracking,
                                     bool AModel_Applications);

// Exported. A new value of the attribute for the object, written with tracking
// and model applications; their message is dropped.
LUMDEN_EXPORT void Write_Data_Boolean(int32_t AID_Attribute, int32_t AID_Object, bool AValue);
// NaN deletes the stored value.
LUMDEN_EXPORT void Write_Data_Numerical(int32_t AID_Attribute, int32_t AID_Object, double AValue);
// An empty text deletes the stored value.
LUMDEN_EXPORT void Write_Data_String(int32_t AID_Attribute, int32_t AID_Object, const std::string& AValue);
// AItems separated by "<v>": object names of the destination type with
// AFrom_Names (names not found are skipped), else object identifiers.
LUMDEN_EXPORT void Write_Data_Link(int32_t AID_Attribute, int32_t AID_Object, const std::string& AItems,
                                   bool AFrom_Names);
// The file at APath published as the attribute's value (a new version of a
// versioned list attribute's file of the same extension).
LUMDEN_EXPORT void Write_Data_File(int32_t AID_Attribute, int32_t AID_Object, const std::string& APath);

// Exported. Deletes every stored value of an object (ATD -3, its links both
// ways too), of every object of an object type (-1) or of an attribute (-4),
// in one nested transaction, with no right check. Links of object types and attributes, archived
// files and graph images stay. Any other code raises EDelete_Function (3333)
// before anything is deleted.
LUMDEN_EXPORT void Delete_Data(int32_t AID, int32_t ATD);
