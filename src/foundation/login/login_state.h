// Login's process-wide state: the active user, the try counters, the
// Windows-session flag, the trash mode and the active language. Cleared when
// the library loads (the try counters start at 0 then and only grow).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "foundation/login/login_calls.h"

// A text that is wiped from memory when it is replaced or freed: the active
// user's password.
class TWiped_Text {
 public:
  TWiped_Text() = default;
  ~TWiped_Text() { Clear(); }
  TWiped_Text(const TWiped_Text&) = delete;
  TWiped_Text& operator=(const TWiped_Text&) = delete;

  void Set(const std::string& AText);
  void Clear();
  const std::string& Get() const { return sText; }

 private:
  std::string sText;
};

struct TLogin_State {
  std::optional<TLogin_User> Active_User;
  TWiped_Text Password;
  // What activation opened, so that deactivation closes each thing once.
  bool bLayer_User_Open = false;
  bool bWF_Session_Open = false;
  bool bOpening_Logged = false;
  std::optional<int32_t> ID_Users_Group;  // computed on first request
  bool bTrash_Mode = false;
  bool bLogged_With_WSession = false;
  // Counted login attempts: one counter for the process, and one per login
  // on the web side, where one server process serves every user.
  int32_t iNb_Tries = 0;
  std::map<std::string, int32_t> Tries_Per_Login;
  // The active language: its identifier (0: none) and code.
  int32_t ID_Active_Language = 0;
  std::string sActive_Language_Code;
};

TLogin_State& Login_State();
void Reset_Login_State();

// Drops every registered temporary table (the user's two first), closes the
// workflow session, logs the closing and frees the active user, each once
// and each guarded: after it nothing of the user stays registered. Serves a
// failed login, a second login and the library's unload.
void Deactivate_Active_User();
