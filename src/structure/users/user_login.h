// What login asks of the users layer: the users table's check, the users
// met in a directory, the active user's object and its password change.
#pragma once

#include "lumden/users.h"

// Fills login's entries for users and groups (at the layer's load).
void Fill_User_Login_Calls();

// The active user as loaded at activation (borrowed), nullptr while nobody is active.
TRM_User* Get_Active_User();
