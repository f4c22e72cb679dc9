// Login, the active user and the active language.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/connection_errors.h"
#include "lumden/date_time.h"
#include "lumden/export.h"

class TT_Language;

// Code of Authentificate's result when the password is about to expire (not an error class).
inline constexpr int32_t LUMDEN_Password_About_To_Expire = 281;

// Checks a login and, unless ACheck_Only, makes its user active. Never raises a
// coded error: 0 on success, else the error's code with its message in
// AMessage (281 with a warning, and nobody made active, when the password
// expires within 15 days: AID_User is then the user's, whom the host makes
// active with Set_Active_User once it has shown the warning).
// A database that fails it gives 271 naming a table it lacks, else 270
// naming the database.
//   ALogin: the user's login, blanks at its ends ignored (a new
//     installation's administrator is "admin"). The alias "KORVAL\\Admin"
//     (as a C++ literal) names the administrator, user 1, always checked
//     against the users table; an empty login asks for the configuration's
//     automatic login (its default login, or the account the process runs
//     under).
//   APassword: the login's password (not checked for the account's login).
//   AID_User: set to the user's identifier on success and with 281, 0 when
//     the check fails.
//   AMessage: set to the message of a result other than 0, in the active
//     language of the messages.
//   AID_Language: the identifier of one of the installation's languages
//     (Get_OL_Language, TT_Language's ID) that becomes active with the user;
//     0 or an unknown one leaves none active, and messages then follow the
//     configuration's language code.
//   ACheck_Only: checks the login and its password and makes nobody active.
// Tries with a login given are counted for the process (on the web side, for
// that login since its last success): from the third on, a failure returns
// 282, whose message ends with the failure's own.
LUMDEN_EXPORT int32_t Authentificate(const std::string& ALogin, const std::string& APassword, int32_t& AID_User,
                                     std::string& AMessage, int32_t AID_Language, bool ACheck_Only);
// Makes the user active (temporary tables, workflow session, connection log).
// EUser_Already_Connected (3337) while a user is active, EUser_Not_Existing (3338).
LUMDEN_EXPORT void Set_Active_User(int32_t AID_User);

// The active user's data; 0, empty or NaN while nobody is active.
LUMDEN_EXPORT int32_t Get_Active_User_ID();
LUMDEN_EXPORT std::string Get_Active_User_Login();
LUMDEN_EXPORT std::string Get_Active_User_Name();
// The password given at login (never logged; wiped when the user is freed).
LUMDEN_EXPORT std::string Get_Active_User_Password();
LUMDEN_EXPORT int32_t Get_Active_User_ID_Object();
// The users group the active user owns, computed once.
LUMDEN_EXPORT int32_t Get_Active_User_ID_Users_Group();
// The previous connection's date, as loaded at activation.
LUMDEN_EXPORT TDateTime Get_Active_User_Last_Connection_Date();
LUMDEN_EXPORT int32_t Get_Active_User_Function_Right(int32_t AFunction_Right);
// In this order: EBind_Not_Correct (old password wrong), EPassword_Not_Changed,
// EPassword_Not_Correctly_Confirmed, EPassword_Policy_Not_Respected. Nothing
// while nobody is active.
LUMDEN_EXPORT void Update_Active_User_Password(const std::string& AOld_Password, const std::string& ANew_Password,
                                               const std::string& AConfirmation);
LUMDEN_EXPORT std::string Get_URL_Online_Help();

// The active language: borrowed from the installation's language list, or nullptr.
LUMDEN_EXPORT TT_Language* Get_Active_Language();
LUMDEN_EXPORT int32_t Get_Active_Language_ID();
// Its code, or Get_Default_Language_Code() when none is active or its code is empty.
LUMDEN_EXPORT std::string Get_Active_Language_Code();
// The language of that identifier becomes active (none when there is none),
// then the message catalogues switch to Get_Active_Language_Code().
LUMDEN_EXPORT void Set_Active_Language(int32_t AID_Language);
