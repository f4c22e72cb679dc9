// The public declarations, and what stays inside the library: the delete
// functions of rights rows and the one rule that raises an owner's right.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/rights.h"
#include "lumden/type_codes.h"

// The delete code of one object's rights (the kind of an object).

// In one nested transaction, the RM_Right_Object rows of -3 the object AID, or
// -1 every object of the object type AID; of the group when AID_Users_Group is
// positive, else of every group. EDelete_Function naming -132 for another code.
void Delete_Object_Rights(int32_t ATD, int32_t AID, int32_t AID_Users_Group);
// In one nested transaction, the group's RM_Right_Attribute rows of -4 the
// attribute AID, or -1 every attribute of the object type AID.
// EDelete_Function naming -135 for another code.
void Delete_Attribute_Rights(int32_t ATD, int32_t AID, int32_t AID_Users_Group);
// In one nested transaction, the group's RM_Right_Object_Type row of the
// object type AID (-1 only). EDelete_Function naming -133 for another code.
void Delete_Object_Type_Rights(int32_t ATD, int32_t AID, int32_t AID_Users_Group);

// The active user's right on an object from the highest right of the user's
// groups on it: a readable object that the user owns (AOwned_By_Active_User:
// its owner is the active user's own object) is promoted to dbrStructure when
// the user's right on its type is exactly dbrAdd. Every reader of objects
// applies this rule.
TDB_Right Promote_Owned_Object_Right(TDB_Right AObject_Right, TDB_Right AObject_Type_Right,
                                     bool AOwned_By_Active_User);

// Entite.Nom of the object, trimmed; empty when the row is absent. No right check.
std::string Read_Object_Name(int32_t AID_Object);
