// The example host's users and groups: the administrator that the installer
// made, a new group, a generated password and a login made unique, a user
// that cannot be written without its object; once logged in, a user with its
// object, bound to a new group.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

void Show_Users() {
  std::unique_ptr<TObjectList> pUsers(Create_OL_User(true));
  for (TObject* pObject : *pUsers) {
    auto* p = static_cast<TRM_User*>(pObject);
    std::cout << "  user " << p->Get_ID() << " " << p->Get_Name() << " (login " << p->Get_Login()
              << "), password loaded: " << (p->Get_Password().empty() ? "no" : "yes") << "\n";
  }
  const int32_t iID_Group = Write_New_Users_Group(Get_Unique_Users_Group_Name("Engineers"));
  std::unique_ptr<TRM_User> pUser(Create_User(0));
  pUser->Set_Name("Jean-Pierre Martin");
  pUser->Set_Login(Get_Unique_Login("Jean-Pierre Martin"));
  const std::string sPassword = Get_Generated_Password(pUser->Get_Login());
  pUser->Set_Password(sPassword);
  std::cout << "  group " << iID_Group << " written; a new user's login " << pUser->Get_Login()
            << ", a generated password of " << sPassword.size() << " characters that passes the policy: "
            << (Check_Password_Policy(sPassword) ? "yes" : "no") << "\n";
  try {
    // A user is also an object of the users type, which the object tree creates.
    pUser->Write();
    Bind_Users_Group_And_User(iID_Group, pUser->Get_ID());
    std::cout << "  user " << pUser->Get_ID() << " written and bound: "
              << (Test_Binding_Between_User_And_Users_Group(pUser->Get_ID(), iID_Group) ? "yes" : "no") << "\n";
  } catch (const EDev& e) {
    std::cout << "  the user is not written yet: " << e.Message() << "\n";
  }
  std::cout << "  administrator bound to group " << iID_Group << ": "
            << (Test_Binding_Between_User_And_Users_Group(1, iID_Group) ? "yes" : "no") << "\n";
}

void Show_User_With_Object() {
  // A user is also an object of the users type: the object first, then the user.
  const int32_t iID_Object = New_Object("Marie Curie", Get_ID_OT_User());
  std::unique_ptr<TRM_User> pUser(Create_User(0));
  pUser->Set_Name("Marie Curie");
  pUser->Set_Login(Get_Unique_Login("Marie Curie"));
  pUser->Set_Password(Get_Generated_Password(pUser->Get_Login()));
  pUser->Set_ID_Object(iID_Object);
  pUser->Write();
  const int32_t iID_Group = Write_New_Users_Group(Get_Unique_Users_Group_Name("Chimistes"));
  Bind_Users_Group_And_User(iID_Group, pUser->Get_ID());
  std::cout << "  user " << pUser->Get_ID() << " " << pUser->Get_Login() << " with object " << iID_Object
            << ", bound to group " << iID_Group << ": "
            << (Test_Binding_Between_User_And_Users_Group(pUser->Get_ID(), iID_Group) ? "yes" : "no") << "\n";
}
