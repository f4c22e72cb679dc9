// Recording stand-ins for what the layers above the foundation give login:
// users in memory, counters of the workflow session, the action log and the
// layer's active user, and the languages "fr" (1) and "en" (2).
#pragma once

#include <map>
#include <string>
#include <utility>

#include "foundation/helpers/coded_error.h"
#include "foundation/login/login_calls.h"
#include "foundation/upward/foundation_upward_calls.h"

// One user kept in memory: the record that login reads back, plus the password, block flag and
// group count that the check and lookup callbacks consult.
struct TFake_User {
  TLogin_User User;
  std::string sPassword;
  bool bBlocked = false;
  // Value that Get_User_Nb_UG returns for this user; it starts at 2 unless a test changes it.
  int32_t iNb_UG = 2;
};

// Holds the users and the counters that Install's callbacks update, so a test can check which
// calls login made and how often. Each callback captures this, so the object must outlive every
// use of what Install put in place.
struct TFake_Login_Layers {
  std::map<int32_t, TFake_User> Users;
  int iChecks = 0, iUser_Opened = 0, iUser_Closed = 0, iWF_Opened = 0, iWF_Closed = 0;
  // Raised only after the step's Fail_At passes, so a failing opening or closing step leaves its
  // counter unchanged.
  int iOpening_Logged = 0, iClosing_Logged = 0;
  int32_t iID_OT_User = 5;
  // Fails the step of that name with a coded error of code 999.
  std::string sFailing_Step;
  // Create_Directory_User takes this identifier and adds one, so the first directory user is 100
  // and the next is 101.
  int32_t iNext_User_ID = 100;
  // What a directory login created: object names and user identifiers.
  std::map<int32_t, std::string> Created_Objects;

  // Inserts or overwrites the user AID. The object identifier is derived as 1000 + AID, so user 3
  // gets 1003. An existing entry keeps its block flag and group count. The returned reference
  // stays valid when other users are added, since std::map does not move its elements.
  TFake_User& Add(int32_t AID, const std::string& ALogin, const std::string& APassword) {
    TFake_User& u = Users[AID];
    u.User.ID = AID;
    u.User.sLogin = ALogin;
    u.User.sName = "Name of " + ALogin;
    u.User.ID_Object = 1000 + AID;
    u.sPassword = APassword;
    return u;
  }
  // Throws only when sFailing_Step equals AStep exactly. Each callback calls it before changing
  // anything, so a failed step leaves its counter or record untouched.
  void Fail_At(const char* AStep) const {
    if (sFailing_Step == AStep) throw ECoded_Error(std::string("failure in ") + AStep, 999);
  }
  // Searches in identifier order and returns the first user with that login, or 0, which the
  // callers treat as not found.
  int32_t Find(const std::string& ALogin) const {
    for (const auto& [iID, u] : Users)
      if (u.User.sLogin == ALogin) return iID;
    return 0;
  }

  // Replaces the login and upward callbacks with lambdas bound to this object; call it before
  // running the code under test.
  void Install() {
    TLogin_Calls& c = Login_Calls();
    c.Check_User_Login = [this](const std::string& ALogin, const std::string& APassword, bool ACheck) {
      ++iChecks;
      const int32_t iID = Find(ALogin);
      // Returns 0 for an unknown or blocked user. The password is compared only when ACheck is
      // set, so a check without it accepts any password. Every call counts, including failing
      // ones.
      if (iID == 0 || Users[iID].bBlocked || (ACheck && Users[iID].sPassword != APassword)) return 0;
      return iID;
    };
    c.Get_User_Login = [this](int32_t AID) { return Users.count(AID) ? Users[AID].User.sLogin : ""; };
    c.Get_ID_User_From_Login = [this](const std::string& ALogin) { return Find(ALogin); };
    c.Is_User_Blocked = [this](int32_t AID) { return Users.count(AID) && Users[AID].bBlocked; };
    c.Get_User_Nb_UG = [this](int32_t AID) { return Users.count(AID) ? Users[AID].iNb_UG : 0; };
    c.Get_ID_OT_User = [this] { return iID_OT_User; };
    c.Read_User = [this](int32_t AID) -> std::optional<TLogin_User> {
      if (!Users.count(AID)) return std::nullopt;
      return Users[AID].User;
    };
    c.Open_Active_User = [this](int32_t AID) -> std::optional<TLogin_User> {
      ++iUser_Opened;
      if (!Users.count(AID)) return std::nullopt;
      return Users[AID].User;
    };
    c.Close_Active_User = [this] { ++iUser_Closed; };
    c.Write_Last_Connection_Date = [this](int32_t AID, TDateTime ADate) {
      Fail_At("last connection");
      Users[AID].User.fLast_Connection_Date = ADate;
    };
    c.Is_User_In_Group = [this](int32_t AID, int32_t AGroup) { return AID == 1 && AGroup == 1; };
    // The group is derived as 500 + user, so user 3 gives 503.
    c.Get_ID_Users_Group_From_User = [](int32_t AID) { return 500 + AID; };
    c.Get_User_Function_Right = [](int32_t AID, int32_t ARight) { return AID == 1 ? 1 : 0; };
    // Passwords of four bytes or more pass: "abc" fails and "abcd" passes.
    c.Check_Password_Policy = [](const std::string& APassword) { return APassword.size() >= 4; };
    c.Write_User_Password = [this](int32_t AID, const std::string& APassword, TDateTime ADate) {
      Users[AID].sPassword = APassword;
      Users[AID].User.fLast_Change_Password_Date = ADate;
    };
    c.Create_User_Object = [this](int32_t AID_OT, const std::string& AName) {
      // Identifiers grow from 5000 with the number of objects already made, so the third object
      // gets 5002.
      const int32_t iID = 5000 + static_cast<int32_t>(Created_Objects.size());
      Created_Objects[iID] = AName;
      return iID;
    };
    c.Create_Directory_User = [this](const std::string& ALogin, const std::string& AName, int32_t AID_Object) {
      // The user is created with an empty password, then given the name and object passed in,
      // replacing what Add derived.
      TFake_User& u = Add(iNext_User_ID++, ALogin, "");
      u.User.sName = AName;
      u.User.ID_Object = AID_Object;
      return u.User.ID;
    };
    // The action log: only the session's opening and closing are counted.
    Foundation_Upward_Calls().Handle_Action = [this](TLog_Action_Type AType, int32_t, int32_t, TLog_Action_Context,
                                                     const std::string&) {
      if (AType != latOpening && AType != latClosing) return;
      Fail_At(AType == latOpening ? "opening" : "closing");
      ++(AType == latOpening ? iOpening_Logged : iClosing_Logged);
    };
    c.Open_WF_Session = [this] {
      Fail_At("workflow");
      ++iWF_Opened;
    };
    c.Close_WF_Session = [this] { ++iWF_Closed; };
    // Only 1 and 2 map to a language; any other identifier gives no value.
    c.Find_Language = [this](int32_t AID) -> std::optional<std::string> {
      Fail_At("language");
      if (AID == 1) return std::string("fr");
      if (AID == 2) return std::string("en");
      return std::nullopt;
    };
  }
};
