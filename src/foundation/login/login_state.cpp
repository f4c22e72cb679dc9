/*
 * Holds the login's single process-wide state and tears down what an activation opened.
 * Reset_Login_State only forgets values and closes nothing. Deactivate_Active_User closes the open
 * items first, using the flags in TLogin_State, and then forgets the user, so it is meant to run
 * before a reset or a new login.
 */
#include "foundation/login/login_state.h"

#include <string.h>

#include <vector>

#include "foundation/database/db_session.h"
#include "foundation/guarded.h"
#include "foundation/startup/session_state.h"
#include "foundation/database/temp_tables.h"
#include "foundation/upward/foundation_upward_calls.h"

void TWiped_Text::Set(const std::string& AText) {
  // Wipes the old text first, so its bytes are zeroed before the assignment can reuse or replace
  // the buffer.
  Clear();
  sText = AText;
}

void TWiped_Text::Clear() {
  // The whole buffer, not only the text: a shorter text may have replaced a longer one.
  if (sText.capacity() > 0) explicit_bzero(sText.data(), sText.capacity());
  sText.clear();
}

TLogin_State& Login_State() {
  // The state lives for the whole process: this function creates it on its first call and every
  // later call returns the same object.
  static auto* pState = new TLogin_State();  // never destroyed, like the foundation's
  return *pState;
}

void Reset_Login_State() {
  TLogin_State& State = Login_State();
  State.Password.Clear();
  State.Active_User.reset();
  // Only the flags are cleared here; whatever they marked as open is left as it is, unlike in
  // Deactivate_Active_User.
  State.bLayer_User_Open = State.bWF_Session_Open = State.bOpening_Logged = false;
  State.ID_Users_Group.reset();
  State.bTrash_Mode = State.bLogged_With_WSession = false;
  State.iNb_Tries = 0;
  State.Tries_Per_Login.clear();
  State.ID_Active_Language = 0;
  State.sActive_Language_Code.clear();
}


void Deactivate_Active_User() {
  TLogin_State& State = Login_State();
  TDB_Session& Session = DB_Session();
  if (State.Active_User) Guarded([&] {
    // The two user tables are dropped only if a name is set, and each name is cleared either way.
    for (std::string* pTable : {&Session.sTemp_Link_Table, &Session.sTemp_Attribute_Table}) {
      if (!pTable->empty()) Drop_Temp_Table(*pTable);
      pTable->clear();
    }
    // Loops over a copy, newest entry first, so that what Drop_Temp_Table does to
    // Session.Temp_Tables cannot disturb the loop.
    std::vector<std::string> vTables = Session.Temp_Tables;
    for (auto it = vTables.rbegin(); it != vTables.rend(); ++it) Drop_Temp_Table(*it);
  });
  if (State.bWF_Session_Open) {
    // Each flag is cleared before its close runs, so a close that fails is not tried again by a
    // later deactivation.
    State.bWF_Session_Open = false;
    Guarded([] {
      Login_Calls().Close_WF_Session();
    });
  }
  if (State.bOpening_Logged) {
    State.bOpening_Logged = false;
    Guarded([] { Foundation_Upward_Calls().Handle_Action(latClosing, 0, 0, Foundation_State().iContext, ""); });
  }
  if (State.bLayer_User_Open) {
    State.bLayer_User_Open = false;
    Guarded([] {
      Login_Calls().Close_Active_User();
    });
  }
  State.Active_User.reset();
  State.Password.Clear();
  State.ID_Users_Group.reset();
  State.bTrash_Mode = false;
  State.bLogged_With_WSession = false;
}
