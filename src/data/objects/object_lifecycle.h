// The object lifecycle: the exported functions and what only the library uses.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/object_lifecycle.h"

// Create_Object_In_DB, giving also the new row's key at once: the object
// takes it only when the outermost transaction commits, and a caller inside
// a transaction (a user created with its object) needs it before. AWritten_Name
// (when given) receives the name the creation wrote to the row, as the commit
// will give it to the object; a model application run on the creation may
// have renamed the row since.
TS_Object* Create_Object_In_DB_With_Key(const std::string& AName, int32_t AID_Parent, int32_t AID_OT,
                                        int32_t AID_Sibling, bool AFolder, int32_t AOrder, TObject_Tag ATag,
                                        bool ARun_Model_Applications, int32_t AKind, int32_t& AKey,
                                        std::string* AWritten_Name = nullptr);
// The identifier of a new associative object of the type named "left - right",
// at the root, last among the roots of its type, owned by the active user's
// object. Nothing is logged and no model application or process runs.
int32_t Create_Associative_Object_In_DB(const std::string& ALeft_Name, const std::string& ARight_Name,
                                        int32_t AID_OT);
// The new object's row with its default rights and its parent's flag, as
// Insert_In_DB writes it but inside the caller's open level (no level of its
// own: a creation's level covers it). AParent_Flag_Set: the parent's locked
// row showed its flag set already, so the flag's update (which would write
// nothing) is not sent. The new row's key; AWritten_Name (when given) receives
// the name written, normalised and, where the type requires it, made unique.
int32_t Insert_Object_Row(TS_Object& AObject, bool AParent_Flag_Set = false, std::string* AWritten_Name = nullptr);
// The order of a new object: the sibling's when one is given, else the
// highest order of the objects of the type under the parent plus one (it goes last).
int32_t Get_Creation_Order(int32_t AID_Parent, int32_t AID_OT, int32_t AID_Sibling);
