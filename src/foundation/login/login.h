// Login inside the library: the public declarations, the check of one login
// and the rules of expiry and of the try counter.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/startup/korval_settings.h"
#include "foundation/login/login_calls.h"
#include "lumden/login.h"

// Checks one login against the users table (atKORVAL) or the directory
// servers (atLDAP). 0 on success with AID_User set, else a code with its
// message (a coded error's, or the directory plug-in's own); never raises a
// coded error. An empty password is refused (259) before any check.
int32_t Authentificate_Login(const std::string& ALogin, const std::string& APassword, bool ACheck_Password,
                             std::string& AMessage, int32_t& AID_User, TA_Authentification_Type AType);
// The directory part of it: raises the coded errors; 0 with the user and its
// number of groups, or the plug-in's code and message of one failure.
int32_t Authentificate_Directory_Login(const std::string& ALogin, const std::string& APassword,
                                       bool ACheck_Password, std::string& AMessage, int32_t& AID_User,
                                       int32_t& ANb_UG);

// The expiry rules, on the day of AToday: EAccount_Expired (265) or
// EPassword_Expired (266) raised, 281 when the password expires within 15
// days, else 0. User 1 never has an expired account; a password whose limit
// falls past 9999-12-31 never expires.
int32_t Check_Expiry(const TLogin_User& AUser, TDateTime AToday);

// Counts an attempt of the login: on the web side per login, elsewhere for
// the process; returns the count.
int32_t Count_Login_Attempt(const std::string& ALogin);

// The login of the administrator's alias.
inline constexpr const char* Administrator_Alias = "KORVAL\\Admin";
