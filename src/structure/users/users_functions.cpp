// Creating, looking up and binding users and groups; unique logins and names.
#include <limits>
#include <vector>

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/login/translation.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"
#include "structure/metamodel/object_types.h"
#include "structure/users/users.h"
#include "foundation/database/write_support.h"

namespace {
// The columns of the user's row constructor.
constexpr char sSelect_User[] =
    "SELECT U.ID_RM_User, U.sPassword, U.bBlocked, U.ID_S_Object, U.fLast_Connection_Date, U.sLogin, E.Nom, "
    "U.fLast_change_Password_Date, U.iDuration_Password_Validity, U.fAccount_Expiration_Date FROM RM_User U ";

// Binds AID to :pID and opens the query; the caller receives the open query and owns it.
std::unique_ptr<TADOQuery> Open_With_ID(const std::string& ASQL, int32_t AID) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, "pID", AID, false);
  Query->Open();
  return Query;
}

// The texts of the first column of every row.
std::vector<std::string> Texts_Of(const std::string& ASQL) {
  // Values are trimmed and kept in the query's row order, duplicates included.
  std::vector<std::string> Texts;
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Query->Open();
  for (; !Query->Eof(); Query->Next()) Texts.push_back(Field_Trimmed(Query->Fields(0)));
  return Texts;
}

// Same_Text ignores case, as Find_ID_By_Text's own comment relies on.
bool Contains_Same_Text(const std::vector<std::string>& ATexts, const std::string& AText) {
  for (const std::string& s : ATexts)
    if (Same_Text(s, AText)) return true;
  return false;
}

// The identifier (column 0) of the row whose text (column 1, trimmed) is the
// text: the same text first, else the same without regard to case. Compared
// here rather than in SQL, so that every kind of database gives the same answer.
int32_t Find_ID_By_Text(const std::string& ASQL, const std::string& AText) {
  // A text that is empty after trimming finds nothing and runs no query. With rows (4,"Admin") and
  // (9,"admin"), "admin" returns 9 as an exact match, while "ADMIN" returns 4, the first match
  // ignoring case.
  const std::string sText = Trim(AText);
  if (sText.empty()) return 0;
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Query->Open();
  int32_t iFolded = 0;
  for (; !Query->Eof(); Query->Next()) {
    const std::string s = Field_Trimmed(Query->Fields(1));
    if (s == sText) return Query->Fields(0).AsInteger();
    if (iFolded == 0 && Same_Text(s, sText)) iFolded = Query->Fields(0).AsInteger();
  }
  return iFolded;
}

// Ordering by ID makes the lowest ID win among matches that differ only in case.
constexpr char sUsers_By_Login[] = "SELECT ID_RM_User, sLogin FROM RM_User ORDER BY ID_RM_User";
constexpr char sUsers_By_Name[] =
    "SELECT U.ID_RM_User, E.Nom FROM RM_User U INNER JOIN Entite E ON E.ID_Entite = U.ID_S_Object "
    "ORDER BY U.ID_RM_User";

// The first free candidate: the base, else the base followed by "_2", "_3"...
std::string First_Free(const std::string& ABase, const std::vector<std::string>& ATaken) {
  // With base "abc" and taken {"ABC","abc_2"}, "abc" is taken because case is ignored, and so is
  // "abc_2", so the result is "abc_3".
  std::string sCandidate = ABase;
  for (int i = 2; Contains_Same_Text(ATaken, sCandidate); ++i) sCandidate = Fmt("%s_%d", ABase, i);
  return sCandidate;
}
}  // namespace

// --- creating

TRM_Users_Group* Create_Users_Group(TUsers_Group_Type AType) {
  // Every new group starts with the administrator as member. Groups of any type but ugtUser also
  // get read rights on three object types. The unique_ptr frees the group if setup throws; the
  // caller owns the result.
  auto pGroup = std::make_unique<TRM_Users_Group>();
  pGroup->Add_User(iID_User_Administrator);
  pGroup->Set_Type(AType);
  if (AType != ugtUser)
    for (int32_t iID_OT : {Get_ID_OT_Source(), Get_ID_OT_Information(), Get_ID_OT_Portal()})
      pGroup->Set_Right_Object_Type(iID_OT, dbrRead);
  return pGroup.release();
}

TRM_Users_Group_User* Create_Users_Group_User() { return new TRM_Users_Group_User(); }

TRM_User* Create_User(int32_t AID_User) {
  // An ID that is not positive, or one with no row, gives a new default user instead of a loaded
  // one.
  if (AID_User <= 0) return new TRM_User();
  // A user whose object row is missing still loads, without a name.
  auto Query = Open_With_ID(std::string(sSelect_User) +
                                "LEFT JOIN Entite E ON E.ID_Entite = U.ID_S_Object WHERE U.ID_RM_User = :pID",
                            AID_User);
  if (Query->Eof()) return new TRM_User();
  auto pUser = std::make_unique<TRM_User>(*Query);
  Query->Close();
  // Collects the rights of every group the user belongs to, once each. Codes outside
  // 0..iFunction_Right_Count-1 are skipped, so no bit is set outside the mask.
  auto Rights = Open_With_ID(
      "SELECT DISTINCT F.iRight FROM RM_Right_Function F INNER JOIN RM_Users_Group_User M ON "
      "M.ID_RM_Users_Group = F.ID_RM_Users_Group WHERE M.ID_RM_User = :pID",
      AID_User);
  for (; !Rights->Eof(); Rights->Next()) {
    const int32_t iRight = Rights->Fields(0).AsInteger();
    if (iRight >= 0 && iRight < iFunction_Right_Count)
      pUser->Function_Rights |= Function_Right_Bit(static_cast<TFunction_Right>(iRight));
  }
  return pUser.release();
}

TObjectList* Create_OL_User(bool AInclude_Blocked_Users) {
  // The INNER JOIN leaves out users whose object row is missing; Create_User instead loads such
  // users with an empty name.
  auto pList = std::make_unique<TObjectList>(true);
  auto Query = Create_Query();
  // Blocked is any value but 0; NULL is not blocked.
  Query->Set_SQL(std::string(sSelect_User) + "INNER JOIN Entite E ON E.ID_Entite = U.ID_S_Object" +
                 (AInclude_Blocked_Users ? "" : " WHERE U.bBlocked IS NULL OR U.bBlocked = 0"));
  Query->Open();
  for (; !Query->Eof(); Query->Next()) pList->Add(new TRM_User(*Query));
  // Ordered here: collations differ between databases.
  pList->Sort([](TObject* A, TObject* B) {
    return Compare_Text(static_cast<TRM_User*>(A)->sName, static_cast<TRM_User*>(B)->sName);
  });
  return pList.release();
}

TRM_Users_Group* Create_Users_Group_From_User(int32_t AID_User, const std::string& AName) {
  // The group gets type ugtUser with the administrator as first member, then the user is added.
  // Its name is made unique among groups, and its login is "ugu_" plus a login unique among users
  // and groups, which is just "ugu_" when the name yields no login.
  std::unique_ptr<TRM_Users_Group> pGroup(Create_Users_Group(ugtUser));
  pGroup->sDescription = Fmt(Tr("Groupe d'Utilisateurs associé à l'Utilisateur \"%s\"."), AName);
  pGroup->ID_User = AID_User;
  pGroup->sName = Get_Unique_Users_Group_Name(AName);
  pGroup->sLogin = "ugu_" + Get_Unique_Login(AName);
  pGroup->Add_User(AID_User);
  return pGroup.release();
}

// --- memberships

bool Test_Binding_Between_User_And_Users_Group(int32_t AID_User, int32_t AID_Users_Group) {
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT COUNT(*) FROM RM_Users_Group_User WHERE ID_RM_User = :pID_User AND ID_RM_Users_Group = :pID_Group");
  Set_Param_Integer(*Query, "pID_User", AID_User, false);
  Set_Param_Integer(*Query, "pID_Group", AID_Users_Group, false);
  Query->Open();
  // COUNT returns one row; a count above zero means the pair is bound at least once.
  return !Query->Eof() && Query->Fields(0).AsInteger() > 0;
}

void Add_User_To_Users_Group(int32_t AID_Users_Group, int32_t AID_User) {
  // Binding an already bound pair writes nothing, so calling this twice leaves one membership.
  if (Test_Binding_Between_User_And_Users_Group(AID_User, AID_Users_Group)) return;
  TRM_Users_Group_User Membership;
  Membership.ID_User = AID_User;
  Membership.ID_Users_Group = AID_Users_Group;
  Membership.Write();
}

// Same as Add_User_To_Users_Group, with the same order of arguments.
void Bind_Users_Group_And_User(int32_t AID_Users_Group, int32_t AID_User) {
  Add_User_To_Users_Group(AID_Users_Group, AID_User);
}

void Unbind_Users_Group_And_User(int32_t AID_Users_Group, int32_t AID_User) {
  // The administrator is refused before any database work. Otherwise every matching membership is
  // deleted, and a missing one is no error.
  if (AID_User == iID_User_Administrator) throw EAdmin_Not_Unbindable("Unbind_Users_Group_And_User");
  Write_In_Transaction([&] {
    auto Query = Create_Query();
    Query->Set_SQL(
        "DELETE FROM RM_Users_Group_User WHERE ID_RM_User = :pID_User AND ID_RM_Users_Group = :pID_Group");
    Set_Param_Integer(*Query, "pID_User", AID_User, false);
    Set_Param_Integer(*Query, "pID_Group", AID_Users_Group, false);
    Exec_SQL(*Query, nullptr, true);
  });
}

int32_t Write_New_Users_Group(const std::string& AName) {
  // The lookup ignores case, so an existing "Sales" also blocks "sales". The new group is
  // standard, with the administrator and the three read rights; the ID returned is the one Write
  // left on the group.
  if (Get_ID_Users_Group_From_Name(AName) > 0) throw EUsers_Group_Already_Existing(AName);
  std::unique_ptr<TRM_Users_Group> pGroup(Create_Users_Group(ugtStandard));
  pGroup->sName = AName;
  pGroup->Write();
  return pGroup->ID;
}

// --- lookups

int32_t Get_ID_Users_Group_From_User(int32_t AID_User) {
  // The administrator maps to group 1 without a query. Any other user maps to the lowest-ID group
  // it owns, or 0 when it owns none.
  if (AID_User == iID_User_Administrator) return 1;
  auto Query = Open_With_ID(
      "SELECT ID_RM_Users_Group FROM RM_Users_Group WHERE ID_RM_User = :pID ORDER BY ID_RM_Users_Group", AID_User);
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}

int32_t Get_ID_Users_Group_From_Login(const std::string& ALogin) {
  return Find_ID_By_Text("SELECT ID_RM_Users_Group, sLogin FROM RM_Users_Group ORDER BY ID_RM_Users_Group", ALogin);
}

int32_t Get_ID_Users_Group_From_Name(const std::string& AName) {
  return Find_ID_By_Text("SELECT ID_RM_Users_Group, sName FROM RM_Users_Group ORDER BY ID_RM_Users_Group", AName);
}

std::string Get_Unique_Login(const std::string& AName) {
  // User logins and group logins are checked together, so a new login clashes with neither, case
  // ignored.
  const std::string sBase = Get_Login_From_Name(AName);
  if (sBase.empty()) return "";
  std::vector<std::string> Taken = Texts_Of("SELECT sLogin FROM RM_User");
  for (std::string& s : Texts_Of("SELECT sLogin FROM RM_Users_Group")) Taken.push_back(std::move(s));
  return First_Free(sBase, Taken);
}

std::string Get_Unique_Users_Group_Name(const std::string& AName) {
  // AName is used as given, untrimmed, and checked only against group names.
  return First_Free(AName, Texts_Of("SELECT sName FROM RM_Users_Group"));
}

int32_t Get_ID_User_From_Login(const std::string& ALogin) { return Find_ID_By_Text(sUsers_By_Login, ALogin); }
int32_t Get_ID_User_From_Name(const std::string& AName) { return Find_ID_By_Text(sUsers_By_Name, AName); }

int32_t Get_ID_User_From_ID_Object(int32_t AID_Object) {
  if (AID_Object <= 0) return 0;
  // Several users on one object give the lowest user ID; an ID that is not positive gives 0
  // without a query.
  auto Query = Open_With_ID("SELECT ID_RM_User FROM RM_User WHERE ID_S_Object = :pID ORDER BY ID_RM_User", AID_Object);
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}

// Looks through memberships in RM_Right_Function, the stored rights, not a user's Function_Rights
// mask.
bool User_Holds_Function_Right(int32_t AID_User, TFunction_Right ARight) {
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT COUNT(*) FROM RM_Right_Function F INNER JOIN RM_Users_Group_User UGU ON UGU.ID_RM_Users_Group = "
      "F.ID_RM_Users_Group WHERE UGU.ID_RM_User = :pID_User AND F.iRight = :pRight");
  Set_Param_Integer(*Query, "pID_User", AID_User, false);
  Set_Param_Integer(*Query, "pRight", ARight, false);
  Query->Open();
  return !Query->Eof() && Query->Fields(0).AsInteger() > 0;
}

namespace {
// Column 0 of the user's row, or none.
std::unique_ptr<TADOQuery> User_Column(const std::string& AColumns, int32_t AID_User) {
  // AColumns is put straight into the SQL text; the callers here pass fixed column names.
  return Open_With_ID("SELECT " + AColumns + " FROM RM_User U WHERE U.ID_RM_User = :pID", AID_User);
}
// A non-positive ID or a missing row gives 0.
int32_t User_Integer(const std::string& AColumn, int32_t AID_User) {
  if (AID_User <= 0) return 0;
  auto Query = User_Column(AColumn, AID_User);
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}
TDateTime User_Date(const std::string& AColumn, int32_t AID_User) {
  // A non-positive ID or a missing row gives NaN, the same missing-date value the user object
  // uses.
  if (AID_User <= 0) return NaN;
  auto Query = User_Column(AColumn, AID_User);
  return Query->Eof() ? NaN : Field_Date(Query->Fields(0));
}
}  // namespace

int32_t Get_User_ID_Object(int32_t AID_User) { return User_Integer("U.ID_S_Object", AID_User); }

std::string Get_User_Name(int32_t AID_User) {
  // A user whose object row is missing has no name here and gives "".
  if (AID_User <= 0) return "";
  auto Query = Open_With_ID(
      "SELECT E.Nom FROM RM_User U INNER JOIN Entite E ON E.ID_Entite = U.ID_S_Object WHERE U.ID_RM_User = :pID",
      AID_User);
  return Query->Eof() ? "" : Field_Trimmed(Query->Fields(0));
}

std::string Get_User_Login(int32_t AID_User) {
  if (AID_User <= 0) return "";
  auto Query = User_Column("U.sLogin", AID_User);
  return Query->Eof() ? "" : Field_Trimmed(Query->Fields(0));
}

// Case is handled as in Find_ID_By_Text; an unknown name gives "".
std::string Get_User_Login_From_Name(const std::string& AName) {
  const int32_t iID = Get_ID_User_From_Name(AName);
  return iID > 0 ? Get_User_Login(iID) : "";
}

// Counts every membership row of the user, so duplicate rows count twice.
int32_t Get_User_Nb_UG(int32_t AID_User) {
  if (AID_User <= 0) return 0;
  auto Query = Open_With_ID("SELECT COUNT(*) FROM RM_Users_Group_User WHERE ID_RM_User = :pID", AID_User);
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}

TDateTime Get_User_Expiration_Date(int32_t AID_User) { return User_Date("U.fAccount_Expiration_Date", AID_User); }
TDateTime Get_User_Last_change_Password_Date(int32_t AID_User) {
  return User_Date("U.fLast_change_Password_Date", AID_User);
}
TDateTime Get_Date_Last_Connection(int32_t AID_User) { return User_Date("U.fLast_Connection_Date", AID_User); }
int32_t Get_User_Duration_password_validity(int32_t AID_User) {
  return User_Integer("U.iDuration_Password_Validity", AID_User);
}

// Uses the loaded user object type when there is one. Otherwise it reads the lowest-ID type of
// kind iOT_Kind_Users, passed through the :pID parameter, and gives -1 when none exists.
int32_t Get_User_Icon() {
  if (TS_Object_Type* pType = Get_OT_User()) return pType->iIcon;
  auto Query = Open_With_ID("SELECT iIcon FROM S_Object_Type WHERE iType = :pID ORDER BY ID_S_Object_Type", iOT_Kind_Users);
  return Query->Eof() ? -1 : Query->Fields(0).AsInteger();
}
