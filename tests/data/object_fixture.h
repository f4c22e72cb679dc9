// The object suites' fixture: one user in two groups (and a group without
// them), three object types of which the user sees two, the structure cache
// loaded for that user, and helpers that write object and right rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "data_fixture.h"
#include "foundation/database/db_session.h"
#include "platform/text/string_list.h"
#include "structure/cache/structure_cache.h"

namespace object_fixture {
// Decimal text of a number, used to build SQL statements.
inline std::string S(int32_t A) { return std::to_string(A); }
// iUser_Object is written as the user's ID_S_Object and passed to Set_Test_Active_User.
constexpr int32_t iUser = 5, iUser_Object = 900;
// The user joins A and B only, so rights given to iGroup_Other do not reach the user.
constexpr int32_t iGroup_A = 10, iGroup_B = 11, iGroup_Other = 12;
// Machines require distinct names (icon 101, the user may add them); notes do
// not (icon 102); secrets are not visible to the user.
constexpr int32_t iOT_Machine = 1, iOT_Note = 2, iOT_Secret = 3;
}  // namespace object_fixture

// SetUp writes the users, groups, memberships and object types with their type rights. It then
// sets the active user and calls Load_Structure last, so the cache is loaded after every row
// exists.
class Object_Tree_On_Database : public Data_On_Database {
 protected:
  void SetUp() override {
    Data_On_Database::SetUp();
    // Stops before any SQL runs when the base SetUp failed or skipped.
    if (HasFatalFailure() || IsSkipped()) return;
    using namespace object_fixture;
    Execute("INSERT INTO RM_User (ID_RM_User, sLogin, ID_S_Object) VALUES (" + S(iUser) + ", 'u', " + S(iUser_Object) + ")");
    for (int32_t iGroup : {iGroup_A, iGroup_B, iGroup_Other})
      Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (" + S(iGroup) + ", 'G" + S(iGroup) +
              "', 0)");
    for (int32_t iGroup : {iGroup_A, iGroup_B})
      Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (" + S(iGroup) + ", " +
              S(iUser) + ")");
    Object_Type(iOT_Machine, "Machine", true, iGroup_A, 2);
    Object_Type(iOT_Note, "Note", false, iGroup_B, 1);
    Object_Type(iOT_Secret, "Secret", true, iGroup_Other, 4);
    Set_Test_Active_User(iUser, iUser_Object);
    Load_Structure();
  }

  // Order equals the ID and the icon is ID + 100, which gives machines 101 and notes 102. One type
  // right row is written for AGroup.
  static void Object_Type(int32_t AID, const std::string& AName, bool ADistinct, int32_t AGroup, int32_t ARight) {
    using object_fixture::S;
    Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
            "bVisible, iTag) VALUES (" + S(AID) + ", '" + AName + "', " + S(AID) + ", " + S(AID + 100) + ", 0, 0, " +
            (ADistinct ? "1" : "0") + ", 1, 0)");
    Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type) VALUES (" + S(ARight) +
            ", " + S(AGroup) + ", " + S(AID) + ")");
  }

  // sParent is pasted into the SQL unquoted, so it must be valid SQL text. A_Des_Enfants is always
  // written as 0.
  struct TRow {
    int32_t iID;
    std::string sName;
    std::string sParent = "NULL";  // SQL text: NULL, 0, -1000 or an identifier
    int32_t iOT = object_fixture::iOT_Machine;
    bool bFolder = false;
    int32_t iOrder = 0;
    int32_t iOwner = 0;
    int32_t iTag = 0;
  };
  // sName is placed between single quotes as it is, so it must contain no quote.
  static void Object(const TRow& ARow) {
    using object_fixture::S;
    Execute("INSERT INTO Entite (ID_Entite, Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, "
            "ID_Proprietaire, iTag) VALUES (" + S(ARow.iID) + ", '" + ARow.sName + "', " + ARow.sParent + ", " +
            S(ARow.iOrder) + ", 0, " + (ARow.bFolder ? "1" : "0") + ", " + S(ARow.iOT) + ", " + S(ARow.iOwner) + ", " +
            S(ARow.iTag) + ")");
  }
  // Writes one object right row for a group.
  static void Right(int32_t AID_Object, int32_t AGroup, int32_t ARight) {
    using object_fixture::S;
    Execute("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (" + S(ARight) + ", " +
            S(AGroup) + ", " + S(AID_Object) + ")");
  }
  // A readable object: a row and a read right of group A.
  static void Readable(const TRow& ARow) {
    Object(ARow);
    Right(ARow.iID, object_fixture::iGroup_A, dbrRead);
  }

  // Statement count of the main connection, for comparing before and after an operation.
  static int64_t Statements() { return Get_Main_Connection().Nb_Statements(); }
  static std::vector<int32_t> IDs_Of(TObjectList* AList) {
    std::vector<int32_t> v;
    for (TObject* p : *AList) v.push_back(static_cast<TID_Object*>(p)->ID);
    return v;
  }
  // ATable is pasted into the SQL as given. IDs come back in ascending ID_Entite order.
  static std::vector<int32_t> IDs_In(const std::string& ATable) {
    std::vector<int32_t> v;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT ID_Entite FROM " + ATable + " ORDER BY ID_Entite");
    for (Query->Open(); !Query->Eof(); Query->Next()) v.push_back(Query->Fields(0).AsInteger());
    return v;
  }
  // The caller owns the returned list; items keep their given order.
  static std::unique_ptr<TStringList> List_Of(const std::vector<std::string>& AItems) {
    auto List = std::make_unique<TStringList>();
    for (const std::string& s : AItems) List->Add(s);
    return List;
  }
};
