// Sets of objects leaving the tree (into the trash or for good), the
// emptying of the trash, deletions extended by deletion settings, restoring
// objects out of the trash, and copies of objects: plain, along duplication
// settings, and new values from advanced-creation settings.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/objects.h"
#include "lumden/string_list.h"

// Into the trash (AInto_Trash) or for good, the listed objects (identifiers
// as integers; EDev for any other item) with everything below them, in one
// nested transaction; an empty list does nothing. AID_OT -1 takes the type
// of the first object in tree order. Into the trash: every object and
// readable ancestor must have that type (EDelete_Objects_Many_OTs 3357); the
// user's objects of the users' type raise EObject_User (519); every object
// of the subtrees must be untagged and held with the structure right by one
// of the user's groups (EObjects_Not_Deletable 536); each listed object
// becomes a root of the trash, the event-11 model applications run, only
// users group 1 keeps its rights and the links of the duplicable attributes
// are cut. For good: the top objects with their cascade, with no right check
// (the host asks Get_Object_Right first); 536 is the trash's own check.
LUMDEN_EXPORT void Delete_Objects(TStringList* ASL_ID_Object, bool AInto_Trash, int32_t AID_OT);
// Deletes for good the readable roots of the trash of the type, with
// everything below them: reading the roots is the only right checked.
LUMDEN_EXPORT void Empty_Trash(int32_t AID_OT);
// The listed objects and the objects their settings' attributes link to,
// into the trash by destination type, all in one nested transaction, with
// the trash's check of Delete_Objects (536). EDev for unknown settings.
LUMDEN_EXPORT void Delete_Objects_From_Deletion_Settings(TStringList* ASL_ID_Object, int32_t AID_Deletion_Settings);
// Moves the object out of the trash under the parent (at the sibling's place
// when asked), gives it and its readable subtree their default rights again
// and makes their names unique again; returns the object's name as stored.
// No right check on the object or the parent.
LUMDEN_EXPORT std::string Restore_Object(int32_t AID_Object, int32_t AID_OT, const std::string& AName,
                                         int32_t AID_New_Parent, int32_t AID_Sibling, bool ATake_Sibling_Place);
// A copy "Copie de <name>" taking the source's place, with the source's
// values of the attributes (none for a folder); the caller owns it. 518 for
// a source that does not exist or cannot be read, before anything is created.
// Reading the source is the only right checked: a read-only object is copied,
// and the values are written as Write_Data writes them.
LUMDEN_EXPORT TS_Object* Create_Object_Duplicated(int32_t AID_Object_Source, TObjectList* AOL_Attribute, int32_t AKind);
// A copy built along duplication settings, its values imported; the caller
// owns it. EDev for unknown settings and 518 for an unreadable source, before
// anything is created. Reading the source is the only right it checks
// itself; the copy's values then pass TImport::Import_Data's checks (528, 530).
LUMDEN_EXPORT TS_Object* Create_Object_From_Duplication_Settings(int32_t AID_Object_Source,
                                                                 int32_t AID_Duplication_Settings, int32_t AKind);
// A new non-owning list of the type's duplicable attributes: its own ones but
// groups and tabs, and but the links whose opposite direction is single and
// whose link type is not associative, which go to AOL_Excluded_Link when
// given. Empty for a type identifier of 0 or below.
LUMDEN_EXPORT TObjectList* Create_OL_Duplicable_Attribute(int32_t AID_OT, TObjectList* AOL_Excluded_Link);
// Writes, in one call, the values the advanced-creation settings define (a
// value of the level, today's date, the active user), with no right check, as
// Write_Data. EDev for unknown settings.
LUMDEN_EXPORT void Fill_Object_From_Advanced_Creation_Settings(int32_t AID_Object, int32_t AID_Advanced_Creation_Settings);
// A new list of the identifiers of the objects of the type so named, in the
// names' order; names without object are skipped (no right check). The
// caller owns it.
LUMDEN_EXPORT TStringList* Create_SL_ID_Object_From_Names(int32_t AID_OT, TStringList* ASL_Name);
