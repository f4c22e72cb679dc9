// Users: writing and reading them, their passwords, the blocked rule, logins
// made unique, lookups and memberships.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/login/passwords.h"
#include "foundation/xml/xml_factory.h"
#include "users_fixture.h"

namespace {
// Returns an empty string when the user has no row, rather than reading a field from an empty
// result.
std::string Stored_Password(int32_t AID_User) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT sPassword FROM RM_User WHERE ID_RM_User = " + std::to_string(AID_User));
  Query->Open();
  return Query->Eof() ? "" : Query->Fields(0).AsString();
}
}  // namespace

// Adds no rows of its own; each test builds the users and groups it needs.
class Users : public Users_On_Database {};

TEST_P(Users, ANewUserWithoutObjectIsRefusedAndStaysToBeAdded) {
  TRM_User User;
  User.sLogin = "nobody";
  User.Set_Password("Secret-42");
  // Without an object, the write is refused, the user stays marked dbaAdd and no row is inserted.
  EXPECT_NE(Error_Code_Of([&] { User.Write(); }), 0);
  EXPECT_EQ(User.Get_Action(), dbaAdd);
  EXPECT_EQ(Count("RM_User"), 0);
}

TEST_P(Users, AWrittenUserKeepsOnlyAHashAndALoadedOneNoPassword) {
  Add_Object(7, 0, "Jean Martin");
  std::unique_ptr<TRM_User> pUser(Create_User(0));
  pUser->sName = "Jean Martin";
  pUser->Set_ID_Object(7);
  pUser->Set_Login("jmartin");
  // The clear password is given to the object, but the row must receive only a hash of it.
  pUser->Set_Password("Secret-42");
  pUser->Write();
  ASSERT_GT(pUser->ID, 0);
  EXPECT_EQ(pUser->Get_Action(), dbaNone);
  const std::string sStored = Stored_Password(pUser->ID);
  EXPECT_TRUE(Is_Password_Hash(sStored));
  EXPECT_EQ(sStored.find("Secret-42"), std::string::npos);

  // A user loaded by ID never carries the clear password back, and an unset expiration date reads
  // as NaN.
  std::unique_ptr<TRM_User> pLoaded(Create_User(pUser->ID));
  EXPECT_EQ(pLoaded->Get_Password(), "");
  EXPECT_EQ(pLoaded->sName, "Jean Martin");
  EXPECT_EQ(pLoaded->Get_Login(), "jmartin");
  EXPECT_TRUE(std::isnan(pLoaded->Get_Account_Expiration_Date()));
  EXPECT_TRUE(Check_User_Password(pUser->ID, "Secret-42"));
  // The check is exact: a change of case or a trailing blank fails.
  EXPECT_FALSE(Check_User_Password(pUser->ID, "secret-42"));
  EXPECT_FALSE(Check_User_Password(pUser->ID, "Secret-42 "));

  // A change without a new password keeps the stored one.
  pLoaded->Set_Blocked(true);
  // The loaded user has no clear password, so writing it after the blocked change leaves sPassword
  // as it was.
  pLoaded->Set_Action(dbaModif);
  pLoaded->Write();
  EXPECT_EQ(Stored_Password(pUser->ID), sStored);
  // XML carries the stored form, never the clear password.
  pUser->Set_Password("Other-43");
  // The XML carries the stored form of the new password. The read object has no clear password,
  // but its stored value still matches Other-43.
  const std::string sXML = pUser->ToXML(xmlvBusiness_View, "", false, "");
  EXPECT_EQ(sXML.find("Other-43"), std::string::npos);
  std::unique_ptr<TObject> pRead(Create_Object_From_XML(sXML, ""));
  auto* pUser_Read = dynamic_cast<TRM_User*>(pRead.get());
  ASSERT_NE(pUser_Read, nullptr);
  EXPECT_EQ(pUser_Read->Get_Password(), "");
  EXPECT_EQ(pUser_Read->Get_ID_Object(), 7);
  EXPECT_TRUE(Check_Password("Other-43", pUser_Read->Get_Stored_Password()).bMatch);
}

TEST_P(Users, TheObjectIsRenamedThroughTheObjectTreeOrTheChangeIsRefused) {
  Add_Object(7, 0, "Jean Martin");
  TRM_User User;
  User.sName = "Jean Martin";
  // ID_Object is set directly; this first Write adds the row.
  User.ID_Object = 7;
  User.Write();
  User.sName = "Jean-Pierre Martin";
  User.Set_Action(dbaModif);
  // Renaming the user needs the Rename_Object hook. Without it, Write fails and the user stays
  // marked dbaModif, ready to be written again.
  EXPECT_NE(Error_Code_Of([&] { User.Write(); }), 0) << "without the object tree the name would be lost";
  EXPECT_EQ(User.Get_Action(), dbaModif);
  std::vector<std::string> Calls;
  // The hook records the name and object ID it is called with.
  Structure_Upward_Calls().Rename_Object = [&](const std::string& AName, int32_t, int32_t AID_Object) {
    Calls.push_back(AName + "/" + std::to_string(AID_Object));
  };
  // With the hook in place, the retry renames object 7 once with the new name.
  User.Write();
  EXPECT_EQ(Calls, std::vector<std::string>{"Jean-Pierre Martin/7"});
}

TEST_P(Users, AnOlderScrambleLogsInAndIsReplacedByAHash) {
  Add_User_Row(5, "zoe", "Zoé");
  // "z" and "Z" scramble to a blank and to 0: the stored value keeps them.
  const std::string sPassword = "zaZ-9!Zz";
  // The scramble is written straight into the row, so the check meets the legacy form.
  auto Query = Create_Query();
  Query->Set_SQL("UPDATE RM_User SET sPassword = :pPassword WHERE ID_RM_User = 5");
  Set_Param_String(*Query, "pPassword", Scramble_Password(sPassword));
  Query->ExecSQL();
  ASSERT_EQ(Stored_Password(5), Scramble_Password(sPassword));
  // A prefix of the password does not match, and the failed check leaves the scramble in place.
  EXPECT_FALSE(Check_User_Password(5, "zaZ-9!Z"));
  EXPECT_FALSE(Is_Password_Hash(Stored_Password(5)));
  // The matching check replaces the scramble with a hash. Checking again goes through the hash,
  // and an empty password fails.
  EXPECT_TRUE(Check_User_Password(5, sPassword));
  EXPECT_TRUE(Is_Password_Hash(Stored_Password(5)));
  EXPECT_TRUE(Check_User_Password(5, sPassword));
  EXPECT_FALSE(Check_User_Password(5, ""));
}

TEST_P(Users, BlockedIsAnyValueButZeroAndNullIsNot) {
  struct {
    const char* sBlocked;
    bool bBlocked;
  } Cases[] = {{"NULL", false}, {"0", false}, {"1", true}, {"-1", true}};
  int32_t iID = 1;
  for (const auto& c : Cases) {
    // The fourth argument goes into bBlocked as an SQL literal, so NULL stores a null.
    Add_User_Row(iID, "u" + S(iID), "User " + S(iID), c.sBlocked);
    ++iID;
  }
  // true lists every user; false lists only those not blocked.
  std::unique_ptr<TObjectList> pAll(Create_OL_User(true));
  std::unique_ptr<TObjectList> pOpen(Create_OL_User(false));
  ASSERT_EQ(pAll->Count(), 4);
  // Blocked reads the same in the list and when one user is loaded by ID: 0 and NULL are open, 1
  // and -1 blocked. The loop assumes the list keeps the order in which the rows were added.
  for (int i = 0; i < 4; ++i) {
    auto* p = pAll->As<TRM_User>(i);
    EXPECT_EQ(p->Get_Blocked(), Cases[i].bBlocked) << Cases[i].sBlocked;
    std::unique_ptr<TRM_User> pOne(Create_User(p->ID));
    EXPECT_EQ(pOne->Get_Blocked(), Cases[i].bBlocked) << Cases[i].sBlocked;
  }
  // Only u1 (NULL) and u2 (0) are open.
  ASSERT_EQ(pOpen->Count(), 2);
  EXPECT_EQ(pOpen->As<TRM_User>(0)->sLogin, "u1");
  EXPECT_EQ(pOpen->As<TRM_User>(1)->sLogin, "u2");
}

TEST_P(Users, ThePolicyOfTheSessionsSettings) {
  // Without settings: neither the strong rule nor a directory.
  EXPECT_TRUE(Check_Password_Policy("abcd"));
  // With no settings, four characters pass and three do not.
  EXPECT_FALSE(Check_Password_Policy("abc"));
  // An empty login gives no generated password, while a real one gives a password the policy check
  // accepts.
  EXPECT_EQ(Get_Generated_Password(""), "");
  const std::string sGenerated = Get_Generated_Password("jpmartin");
  EXPECT_TRUE(Password_Meets_Policy(sGenerated, true, false));
}

TEST_P(Users, UniqueLogins) {
  // Here the initials j and p and the last name Martin give jpmartin.
  EXPECT_EQ(Get_Unique_Login("Jean-Pierre Martin"), "jpmartin");
  Add_User_Row(2, "jpmartin", "Jean-Pierre Martin");
  // A taken login gets _2. A group login of JPMartin_2 also takes _2, whatever its case, so the
  // next one is _3.
  EXPECT_EQ(Get_Unique_Login("Jean-Pierre Martin"), "jpmartin_2");
  Add_Group_Row(9, "Group", "JPMartin_2");  // taken whatever the case, on every database
  EXPECT_EQ(Get_Unique_Login("Jean-Pierre Martin"), "jpmartin_3");
  // Blanks are trimmed and " O'Neil " gives neil, while "A B c" gives no login.
  EXPECT_EQ(Get_Unique_Login(" O'Neil "), "neil");
  EXPECT_EQ(Get_Unique_Login("A B c"), "");
  // Group names get the same suffix when taken, and a free name is kept as is.
  EXPECT_EQ(Get_Unique_Users_Group_Name("Group"), "Group_2");
  EXPECT_EQ(Get_Unique_Users_Group_Name("Other"), "Other");
}

TEST_P(Users, LookupsGiveTheSameAnswerOnEveryDatabase) {
  Add_User_Row(2, "jpmartin", "Jean-Pierre Martin");
  // The fourth argument blocks user 3.
  Add_User_Row(3, "JDoe", "John Doe", "1");
  Add_Group_Row(4, "Doe", "ugu_jdoe");
  // Group 4 becomes user 3's own group.
  Execute("UPDATE RM_Users_Group SET ID_RM_User = 3 WHERE ID_RM_Users_Group = 4");
  Add_Membership_Row(4, 3);
  Add_Membership_Row(1, 3);
  // Logins, names, group logins and group names are matched whatever their case. An empty login or
  // object ID 0 gives 0.
  EXPECT_EQ(Get_ID_User_From_Login("jdoe"), 3);
  EXPECT_EQ(Get_ID_User_From_Login("JDoe"), 3);
  EXPECT_EQ(Get_ID_User_From_Login(""), 0);
  EXPECT_EQ(Get_ID_User_From_Name("john doe"), 3);
  EXPECT_EQ(Get_ID_User_From_ID_Object(1002), 2);
  EXPECT_EQ(Get_ID_User_From_ID_Object(0), 0);
  EXPECT_EQ(Get_User_ID_Object(3), 1003);
  EXPECT_EQ(Get_User_Name(3), "John Doe");
  EXPECT_EQ(Get_User_Login_From_Name("Jean-Pierre Martin"), "jpmartin");
  EXPECT_EQ(Get_User_Nb_UG(3), 2);
  EXPECT_EQ(Get_ID_Users_Group_From_User(3), 4);
  // User 2 owns no group, so the answer is 0.
  EXPECT_EQ(Get_ID_Users_Group_From_User(2), 0);
  EXPECT_EQ(Get_ID_Users_Group_From_User(1), 1) << "without reading the database";
  EXPECT_EQ(Get_ID_Users_Group_From_Login("UGU_JDOE"), 4);
  EXPECT_EQ(Get_ID_Users_Group_From_Name("doe"), 4);
  EXPECT_TRUE(std::isnan(Get_User_Expiration_Date(3)));
  // An unknown user gives NaN for its last connection.
  EXPECT_TRUE(std::isnan(Get_Date_Last_Connection(99)));
  EXPECT_EQ(Get_User_Duration_password_validity(0), 0);
  EXPECT_TRUE(Test_Binding_Between_User_And_Users_Group(3, 4));
  EXPECT_FALSE(Test_Binding_Between_User_And_Users_Group(2, 4));
  // An unknown ID gives an empty user, numbered 0 and marked dbaAdd.
  std::unique_ptr<TRM_User> pUnknown(Create_User(77));
  EXPECT_EQ(pUnknown->ID, 0);
  EXPECT_EQ(pUnknown->Get_Action(), dbaAdd);
}

TEST_P(Users, BindingAndUnbinding) {
  Add_User_Row(1, "admin", "Administrateur");
  Add_User_Row(2, "jpmartin", "Jean-Pierre Martin");
  Add_Group_Row(1, "Administrateurs");
  Add_Membership_Row(1, 1);
  Bind_Users_Group_And_User(1, 2);
  // Adding a membership that Bind has just made does not insert a second row.
  Add_User_To_Users_Group(1, 2);
  EXPECT_EQ(Count("RM_Users_Group_User", "ID_RM_User = 2"), 1);
  // Unbinding user 1 from group 1 is refused with 3363 and deletes nothing.
  EXPECT_EQ(Error_Code_Of([] { Unbind_Users_Group_And_User(1, 1); }), 3363);
  EXPECT_EQ(Count("RM_Users_Group_User"), 2) << "nothing deleted";
  Unbind_Users_Group_And_User(1, 2);
  EXPECT_FALSE(Test_Binding_Between_User_And_Users_Group(2, 1));
  // A taken name (whatever its case) is refused before anything is written.
  EXPECT_EQ(Error_Code_Of([] { Write_New_Users_Group("administrateurs"); }), 4095);
  // After the 4095 refusal there is still one group and one membership, user 1's in group 1, since
  // user 2's was unbound.
  EXPECT_EQ(Count("RM_Users_Group"), 1);
  EXPECT_EQ(Count("RM_Users_Group_User"), 1);
}

TEST_P(Users, DeletingAUserDeletesItsGroupsAndMemberships) {
  Add_User_Row(2, "jpmartin", "Jean-Pierre Martin");
  Add_Group_Row(1, "Administrateurs");
  Add_Group_Row(5, "Own");
  Execute("UPDATE RM_Users_Group SET ID_RM_User = 2 WHERE ID_RM_Users_Group = 5");
  Add_Membership_Row(1, 2);
  Add_Membership_Row(5, 2);
  Add_Membership_Row(5, 1);
  Execute("INSERT INTO RM_Right_Function (ID_RM_Users_Group, iRight) VALUES (5, 1)");
  // Deletes user 2's memberships except those in group 5, which user 2 owns. Of the three rows,
  // (5,2) and (5,1) stay.
  Delete_Users_Group_Users(iTD_User, 2);
  EXPECT_EQ(Count("RM_Users_Group_User"), 2) << "the memberships of its own group stay";
  std::unique_ptr<TRM_User> pUser(Create_User(2));
  // Deleting user 2 also deletes its own group 5, every membership left in it and its
  // function-right row; group 1 stays.
  pUser->Set_Action(dbaDel);
  pUser->Write();
  EXPECT_EQ(Count("RM_User"), 0);
  EXPECT_EQ(Count("RM_Users_Group"), 1);
  EXPECT_EQ(Count("RM_Users_Group_User"), 0);
  EXPECT_EQ(Count("RM_Right_Function"), 0);
  // Each delete function refuses -3 as its first argument with 3333.
  for (auto Delete : {Delete_Users, Delete_Users_Groups, Delete_Users_Group_Users, Delete_Function_Rights})
    EXPECT_EQ(Error_Code_Of([&] { Delete(-3, 1); }), 3333);
}

TEST_P(Users, TheGroupCacheHoldsTheActiveUsersGroups) {
  // Loading groups with no active user is refused with 3336.
  EXPECT_EQ(Error_Code_Of([] { Load_Users_Groups(); }), 3336);
  Add_User_Row(2, "jpmartin", "Jean-Pierre Martin");
  Add_Group_Row(1, "Administrateurs");
  Add_Group_Row(4, "Engineers");
  Add_Group_Row(6, "Others");
  Add_Membership_Row(4, 2);
  Add_Membership_Row(4, 1);
  Add_Membership_Row(1, 2);
  Add_Membership_Row(6, 1);
  Execute("INSERT INTO RM_Right_Function (ID_RM_Users_Group, iRight) VALUES (4, 8)");
  Execute("INSERT INTO RM_Right_Function (ID_RM_Users_Group, iRight) VALUES (6, 1)");
  Execute("INSERT INTO S_Task (sName, iType, ID_RM_Users_Group, bEnabled) VALUES ('t', 1, 4, 1)");
  // With user 2 active, the cache holds the two groups user 2 belongs to, 1 and 4, with group 1
  // first; group 6 is not loaded.
  Set_Test_Active_User(2);
  TObjectList* pGroups = Get_OL_Users_Group();
  ASSERT_EQ(pGroups->Count(), 2);
  EXPECT_EQ(pGroups->As<TRM_Users_Group>(0)->ID, 1);
  TRM_Users_Group* pEngineers = Get_Users_Group(4);
  ASSERT_NE(pEngineers, nullptr);
  EXPECT_TRUE(pEngineers->Get_Function_Right(fruModels));
  EXPECT_FALSE(pEngineers->Get_Function_Right(fraRights));
  // Each cached group carries all its members, its function rights (8 is fruModels) and its task.
  EXPECT_EQ(pEngineers->Get_OL_Users_Group_User()->Count(), 2) << "every member, not only the active user";
  EXPECT_TRUE(pEngineers->Get_Task_Enabled());
  EXPECT_EQ(pEngineers->Get_Task()->sName, "t");
  EXPECT_EQ(Get_Users_Group(6), nullptr);
  std::unique_ptr<TRM_User> pUser(Create_User(2));
  // A user's function rights come from its groups: user 2 has fruModels through group 4 but not
  // fraRights, which only group 6 holds.
  EXPECT_TRUE(pUser->Get_Function_Right(fruModels));
  EXPECT_FALSE(pUser->Get_Function_Right(fraRights));
}

// Instantiates every TEST_P of this fixture for the two backends.
LUMDEN_ON_BOTH_BACKENDS(Users);
