// The active language's object and its translations of structure items; the
// identifier of the active language is login's (foundation).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lumden/login.h"
#include "lumden/translations.h"

// The installation's language of that identifier (borrowed), nullptr when none.
TT_Language* Find_Language(int32_t AID_Language);

// The translation of the item's field in the active language; empty when
// there is none.
std::string Get_Active_Language_Translation(int32_t ATD, int32_t AID, TField_Translated AField);
// False when no language is active or it has no list for that kind; else
// updates the translation (marked dbaModif when its text changes) or adds a
// new one, and true.
bool Set_Active_Language_Translation(int32_t ATD, int32_t AID, const std::string& AText, TField_Translated AField);
// The base classes' name callbacks: the name field in the active language.
std::string Get_Translated_Name(int32_t ATD, int32_t AID);
bool Set_Translated_Name(int32_t ATD, int32_t AID, const std::string& AName);

// Fills login's language entry and installs the name callbacks (start-up).
void Fill_Language_Calls();
void Install_Name_Callbacks();
