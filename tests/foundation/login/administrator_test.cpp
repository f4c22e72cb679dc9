// The administrator that the installer makes: user 1 in group 1, its password
// stored as a hash only.
#include <gtest/gtest.h>

#include "foundation/login/passwords.h"
#include "foundation/database/query_layer.h"
#include "installation_fixture.h"
#include "platform/exception.h"

namespace {
// Checks the user row the installer writes, joined to its entity and group: user 1 with login
// admin, a stored hash that matches sAdmin_Password, entity Administrateur and group 1. Next must
// then reach Eof, so the join yields exactly one row, and group 1 must hold 10 function rights.
class Administrator : public Installation {
 protected:
  void Expect_Administrator() {
    Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win);
    auto Query = Create_Query();
    Query->Set_SQL(
        "SELECT U.ID_RM_User, U.sLogin, U.sPassword, E.Nom, G.ID_RM_Users_Group FROM RM_User U "
        "INNER JOIN Entite E ON E.ID_Entite = U.ID_S_Object INNER JOIN RM_Users_Group_User M ON M.ID_RM_User = "
        "U.ID_RM_User INNER JOIN RM_Users_Group G ON G.ID_RM_Users_Group = M.ID_RM_Users_Group");
    Query->Open();
    ASSERT_FALSE(Query->Eof());
    EXPECT_EQ(Query->Fields(0).AsInteger(), 1);
    EXPECT_EQ(Query->Fields(1).AsString(), "admin");
    const std::string sStored = Query->Fields(2).AsString();
    EXPECT_TRUE(Is_Password_Hash(sStored));
    EXPECT_TRUE(Check_Password(sAdmin_Password, sStored).bMatch);
    EXPECT_EQ(Query->Fields(3).AsString(), "Administrateur");
    EXPECT_EQ(Query->Fields(4).AsInteger(), 1);
    Query->Next();
    EXPECT_TRUE(Query->Eof());
    Query->Close();
    Query->Set_SQL("SELECT COUNT(*) FROM RM_Right_Function WHERE ID_RM_Users_Group = 1");
    Query->Open();
    EXPECT_EQ(Query->Fields(0).AsInteger(), 10);
  }
};
using Administrator_On_Backend = TOn_Both_Backends<Administrator>;
}  // namespace

TEST_P(Administrator_On_Backend, IsUserOneInGroupOneWithAHashedPassword) {
  EXPECT_TRUE(Password_Meets_Policy(sAdmin_Password, true, false));
  Expect_Administrator();
}

LUMDEN_ON_BOTH_BACKENDS(Administrator_On_Backend);

// Works on a copy of the options in a second temp folder so the fixture's installation stays
// untouched. The weak password is refused and the Database folder is never created.
TEST_F(Administrator, AWeakPasswordIsRefused) {
  TInstallation_Options Other = Options;
  TTemp_Folder Folder{"lumden_install_weak"};
  Other.sDir = Folder.Path();
  std::string sWeak = "admin";
  EXPECT_THROW(Create_Installation(Other, sWeak), Exception);
  EXPECT_FALSE(std::filesystem::exists(Other.sDir + "/Database")) << "refused before anything is laid out";
}
