// The account the process runs under.
#pragma once

#include <string>

// The name of the effective user (getpwuid_r of geteuid); empty when the
// system cannot tell.
std::string Current_Account_Name();

// The domain reported beside the account: a setting of the library, in the
// platform's state, empty until set and again after the library's unload
// (Linux accounts have none of their own).
std::string Account_Domain();
void Set_Account_Domain(const std::string& ADomain);
