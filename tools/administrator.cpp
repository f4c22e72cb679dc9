// The administrator of a new installation: user 1 in group 1, with its
// object in the users object type, the group's right on it and every
// function right.
#include "tools/installer.h"

#include "foundation/login/passwords.h"
#include "foundation/database/query_layer.h"
#include "platform/text/date_time.h"
#include "platform/exception.h"

namespace {
constexpr int kFunction_Rights = 10;
constexpr int kKind_Users = 11;
constexpr int kRight_Structure = 4;

void Run(TADOConnection& AConnection, const std::string& ASQL) {
  auto Query = New_ADO_Query(AConnection, 0);
  Query->Set_SQL(ASQL);
  Query->ExecSQL();
}

// Gives the highest key in ATable, or 0 when the query yields no row. It stands for the row just
// inserted only while no other writer adds rows between the insert and this read.
int32_t Last_ID(TADOConnection& AConnection, const std::string& ATable, const std::string& AKey) {
  auto Query = New_ADO_Query(AConnection, 0);
  Query->Set_SQL("SELECT MAX(" + AKey + ") FROM " + ATable);
  Query->Open();
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}
}  // namespace

// Rows go in the order their keys are needed: the object type, then the object of that type, then
// the user pointing at the object, then the group. Membership and rights come last because they
// refer to those keys.
void Create_Administrator(TADOConnection& AConnection, const std::string& APassword, bool AEmbedded) {
  // Booleans as the kind writes them.
  const std::string sTrue = AEmbedded ? "-1" : "1";
  Run(AConnection,
      "INSERT INTO S_Object_Type (sName, ID_S_Object_Type_Parent, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
      "bVisible, iTag, sDescription, sProcesses) VALUES ('Utilisateurs', NULL, 1, 0, 0, " +
          std::to_string(kKind_Users) + ", " + sTrue + ", " + sTrue + ", 0, '', '')");
  const int32_t iID_OT = Last_ID(AConnection, "S_Object_Type", "ID_S_Object_Type");
  Run(AConnection, "INSERT INTO Entite (ID_Type_Entite, ID_Pere, Nom) VALUES (" + std::to_string(iID_OT) +
                       ", NULL, 'Administrateur')");
  // Read at once, so it is the administrator's object that the user row points at.
  const int32_t iID_Object = Last_ID(AConnection, "Entite", "ID_Entite");
  {
    auto Query = New_ADO_Query(AConnection, 0);
    Query->Set_SQL(
        "INSERT INTO RM_User (sPassword, bBlocked, ID_S_Object, fLast_Connection_Date, sLogin, "
        "fLast_change_Password_Date, iDuration_Password_Validity, fAccount_Expiration_Date) VALUES (:pPassword, 0, "
        ":pID_Object, NULL, 'admin', :pNow, 0, NULL)");
    // Only the hash of the given password is stored.
    Query->Set_String("pPassword", Hash_Password(APassword));
    Query->Set_Integer("pID_Object", iID_Object);
    Query->Set_DateTime("pNow", Now());
    Query->ExecSQL();
  }
  Run(AConnection,
      "INSERT INTO RM_Users_Group (sName, sDescription, ID_RM_User, iType, sLogin) VALUES ('Administrateurs', '', "
      "NULL, 0, 'administrateurs')");
  const int32_t iID_User = Last_ID(AConnection, "RM_User", "ID_RM_User");
  const int32_t iID_Group = Last_ID(AConnection, "RM_Users_Group", "ID_RM_Users_Group");
  // The membership and right rows below hard-code 1 for the group and the user, so any other key
  // stops the run. The rows above are already written by then.
  if (iID_User != 1 || iID_Group != 1) throw Exception("The administrator must be user 1 in group 1 of a new database.");
  Run(AConnection, "INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (1, 1)");
  // With kFunction_Rights at 10, this grants rights 0 through 9 to group 1, one row each.
  for (int i = 0; i < kFunction_Rights; ++i)
    Run(AConnection, "INSERT INTO RM_Right_Function (ID_RM_Users_Group, iRight) VALUES (1, " + std::to_string(i) + ")");
  // Group 1 gets kRight_Structure on the users type, the same on objects it creates, and 0 on
  // linked objects.
  Run(AConnection,
      "INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type, iRight_New_Object, "
      "iRight_Lkd_Object) VALUES (" + std::to_string(kRight_Structure) + ", 1, " + std::to_string(iID_OT) + ", " +
          std::to_string(kRight_Structure) + ", 0)");
  // The group's right on the administrator's object, as each object of the
  // type gets when created: without it, his own object (and every link to it)
  // would be unreadable to him.
  Run(AConnection, "INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (" +
                       std::to_string(kRight_Structure) + ", 1, " + std::to_string(iID_Object) + ")");
}
