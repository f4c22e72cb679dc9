// The public declarations, and what stays inside the library: the delete
// functions of users, groups, memberships and function rights, and the
// password check that login uses.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/database/row_description.h"
#include "lumden/users.h"

// The RM_Users_Group_User row: what the group cache selects and a membership
// stores (fixed once inserted).
const TRow_Description<TRM_Users_Group_User>& Users_Group_User_Row();
// The columns of RM_Users_Group, which the groups' reader selects and the group writes.
const TRow_Description<TRM_Users_Group>& Users_Group_Row();

// Each in one nested transaction. Type codes: Delete_Users -11 (the user's
// own groups, its memberships, then its row); Delete_Users_Groups -12 one
// group, -11 the groups owned by the user (each with its memberships,
// function rights, rights rows, attribute sets and tasks); Delete_Users_Group_Users
// -111 one membership, -11 the user's memberships but in the groups it owns;
// Delete_Function_Rights -12 the group's. EDelete_Function for another code.
void Delete_Users(int32_t ATD, int32_t AID);
void Delete_Users_Groups(int32_t ATD, int32_t AID);
void Delete_Users_Group_Users(int32_t ATD, int32_t AID);
void Delete_Function_Rights(int32_t ATD, int32_t AID);

// For login: whether the candidate is the password of the user, read from
// RM_User as stored. A match on a stored value that is not a current hash
// replaces it by the candidate's hash (in its own nested transaction).
// False for an empty candidate, an unknown user or an empty stored value; the
// last two are checked against Dummy_Password_Hash(), as long as a wrong password.
bool Check_User_Password(int32_t AID_User, const std::string& ACandidate);

// Whether one of the user's groups holds the function right, as stored (the
// structure's load asks it for the points and sections a right gates).
bool User_Holds_Function_Right(int32_t AID_User, TFunction_Right ARight);


// The name the user's object is stored with (trimmed), "" without row.
std::string Read_User_Object_Name(int32_t AID_Object);
