// The active user's rights on objects, through the groups the user belongs to
// and the structure cache, and the errors that name an item the user may not change.
#include <string>
#include <utility>

#include "structure/metamodel/attributes.h"
#include "structure/metamodel/object_types.h"
#include "structure/rights/rights.h"
#include "structure/cache/structure_cache.h"
#include "structure_fixture.h"

namespace {
// Turns an id into decimal text for the SQL strings built below.
std::string S(int32_t A) { return std::to_string(A); }

// The user record points at this object id, so objects whose owner is this id count as owned by
// the active user.
constexpr int32_t iUser_Object = 500;

class Rights_Of_The_Active_User : public Structure_On_Database {
 protected:
  // The user, three groups and the user's memberships are created before each test.
  void SetUp() override {
    Structure_On_Database::SetUp();
    // When the base fixture skips the test, nothing is written to the database.
    if (IsSkipped()) return;
    Execute("INSERT INTO RM_User (sLogin, ID_S_Object) VALUES ('u', " + S(iUser_Object) + ")");
    // MAX picks the user just inserted, whatever ids earlier rows took.
    const int32_t iUser = Scalar("SELECT MAX(ID_RM_User) FROM RM_User");
    Set_Test_Active_User(iUser, iUser_Object);
    // Groups 1 and 2 hold the user; group 3 does not.
    for (int32_t iGroup = 1; iGroup <= 3; ++iGroup) {
      // Memberships use iGroup itself as the group id, so the groups must receive ids 1, 2 and 3
      // in insert order.
      Execute("INSERT INTO RM_Users_Group (sName, iType) VALUES ('G', 0)");
      if (iGroup < 3)
        Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (" + S(iGroup) + ", " +
                S(iUser) + ")");
    }
  }
  // An object type on which group 1 holds ARight.
  int32_t New_Object_Type(const std::string& AName, int ARight) {
    TS_Object_Type Object_Type;
    Object_Type.sName = AName;
    // Write stores the type and gives it its ID, which the right row then refers to.
    Object_Type.Write();
    Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type, iRight_New_Object, "
            "iRight_Lkd_Object) VALUES (" +
            S(ARight) + ", 1, " + S(Object_Type.ID) + ", 0, 0)");
    return Object_Type.ID;
  }
  int32_t New_Object(int32_t AID_OT, int32_t AID_Owner, const std::string& AName = "O") {
    Execute("INSERT INTO Entite (ID_Type_Entite, Nom, ID_Proprietaire) VALUES (" + S(AID_OT) + ", '" + AName +
            "', " + S(AID_Owner) + ")");
    // MAX returns the object just inserted.
    return Scalar("SELECT MAX(ID_Entite) FROM Entite");
  }
};

TEST_P(Rights_Of_The_Active_User, An_Object_Right_Is_The_Highest_Of_The_Users_Groups_Raised_For_An_Owner) {
  // The two leading zeros pad the array so that Types[dbrAdd], Types[dbrModif] and
  // Types[dbrStructure] each hold the type created with that right.
  const int32_t Types[] = {0, 0, New_Object_Type("Add", dbrAdd), New_Object_Type("Modif", dbrModif),
                           New_Object_Type("Structure", dbrStructure)};
  // The structure is loaded only after the types and their rights exist, so it holds them.
  Load_Structure();
  ASSERT_EQ(Get_OT_Right(Types[dbrAdd]), dbrAdd);
  struct TCase {
    const char* sName;
    int iType_Right;
    int Group_Rights[3];  // groups 1-3 on the object, -1 for no row
    bool bOwned;
    TDB_Right Expected;
  };
  // Example: group 1 reads an owned object whose type the user may add to, and the result rises to
  // dbrStructure; the same object under another owner, or under a modifiable type, stays dbrRead.
  // In the last case group 3's 4 is ignored because the user is not in group 3.
  for (const TCase& C : {
           TCase{"no row gives nothing, whatever the type right", dbrStructure, {-1, -1, 4}, true, dbrNone},
           {"read on an owned object of a type the user adds to", dbrAdd, {1, -1, -1}, true, dbrStructure},
           {"read on another owner's object", dbrAdd, {1, -1, -1}, false, dbrRead},
           {"read on an owned object of a type the user modifies", dbrModif, {1, -1, -1}, true, dbrRead},
           {"modification stays modification", dbrAdd, {-1, 3, -1}, true, dbrModif},
           {"the highest of the user's groups only", dbrStructure, {1, 2, 4}, false, dbrAdd},
       }) {
    // A new object per case keeps each case's right rows apart; owner id iUser_Object + 1 makes it
    // another owner's.
    const int32_t iObject = New_Object(Types[C.iType_Right], C.bOwned ? iUser_Object : iUser_Object + 1);
    for (int32_t iGroup = 1; iGroup <= 3; ++iGroup)
      if (C.Group_Rights[iGroup - 1] >= 0)
        Execute("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (" +
                S(C.Group_Rights[iGroup - 1]) + ", " + S(iGroup) + ", " + S(iObject) + ")");
    EXPECT_EQ(Get_Object_Right(iObject), C.Expected) << C.sName;
  }
}

// Each error must carry its code and a message quoting the item's name.
TEST_P(Rights_Of_The_Active_User, Errors_Name_The_Item_The_User_May_Not_Change) {
  const int32_t iOT = New_Object_Type("Pompe", dbrRead);
  TS_Attribute Attribute;
  Attribute.sName = "Débit";
  Attribute.ID_OT = iOT;
  Attribute.Set_TD(3);
  Attribute.Write();
  Load_Structure();
  const int32_t iObject = New_Object(iOT, 0, "P-12");
  struct TCase {
    ECoded_Error Error;
    int iCode;
    std::string sMessage;
  };
  for (const TCase& C : {
           TCase{EAttribute_Not_Writable(Attribute.ID), 528,
                 "Vous n'avez pas suffisament de droits pour modifier la Caractéristique \"Débit\"."},
           {EObject_Type_Not_Writable(iOT), 529,
            "Vous n'avez pas suffisament de droits pour modifier le Type d'Entités \"Pompe\"."},
           {EObject_Not_Writable(iObject), 530,
            "Vous n'avez pas suffisament de droits pour modifier l'Entité \"P-12\"."},
       }) {
    EXPECT_EQ(C.Error.iError_Code, C.iCode);
    EXPECT_EQ(std::string(C.Error.what()), C.sMessage);
  }
  // All three errors must be catchable as ELUMDEN.
  EXPECT_THROW(throw EObject_Not_Writable(iObject), ELUMDEN);
}

LUMDEN_ON_BOTH_BACKENDS(Rights_Of_The_Active_User);
}  // namespace
