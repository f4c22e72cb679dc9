// The users suites' fixture: the structure fixture with an active user of the
// tests' own, and helpers that lay out users, objects and groups as rows.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "structure/users/users.h"
#include "structure_fixture.h"

// Nobody is active until a test makes a user active (Set_Test_Active_User).
class Users_On_Database : public Structure_On_Database {
 protected:
  void SetUp() override {
    Structure_On_Database::SetUp();
    if (IsSkipped()) return;
    Set_Test_Active_User(0);
  }
  void TearDown() override {
    Set_Test_Active_User(0);
    Structure_On_Database::TearDown();
  }

  static std::string S(int64_t AValue) { return std::to_string(AValue); }

  // An object row (the object tree's table) with its name.
  static void Add_Object(int32_t AID, int32_t AID_OT, const std::string& AName) {
    Execute("INSERT INTO Entite (ID_Entite, ID_Type_Entite, Nom) VALUES (" + S(AID) + ", " + S(AID_OT) + ", '" + AName +
            "')");
  }
  // A user row joined to its object; bBlocked given as SQL text ("NULL", "0"...).
  static void Add_User_Row(int32_t AID, const std::string& ALogin, const std::string& AName,
                           const std::string& ABlocked = "0") {
    Add_Object(1000 + AID, 0, AName);
    Execute("INSERT INTO RM_User (ID_RM_User, sLogin, ID_S_Object, bBlocked, sPassword) VALUES (" + S(AID) + ", '" +
            ALogin + "', " + S(1000 + AID) + ", " + ABlocked + ", '')");
  }
  static void Add_Group_Row(int32_t AID, const std::string& AName, const std::string& ALogin = "") {
    Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType, sLogin) VALUES (" + S(AID) + ", '" + AName +
            "', 0, '" + ALogin + "')");
  }
  static void Add_Membership_Row(int32_t AID_Group, int32_t AID_User) {
    Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (" + S(AID_Group) + ", " +
            S(AID_User) + ")");
  }
};
