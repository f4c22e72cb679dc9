// Logins, users and memberships.
#include "structure/users/users.h"

#include <limits>

#include "foundation/helpers/coded_error.h"
#include "foundation/login/passwords.h"
#include "foundation/login/translation.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "structure/cache/structure_cache.h"
#include "structure/upward_calls.h"
#include "foundation/database/write_support.h"

// --- TRM_LObject

TRM_LObject::TRM_LObject() = default;
TRM_LObject::TRM_LObject(const TRM_LObject& AObject) = default;
// Builds the tree object from the node, then takes sLogin from the node's "sLogin" attribute, or
// "" when the attribute is absent.
TRM_LObject::TRM_LObject(const TXML_Node& ANode, const std::string& ADir_Files)
    : TTree_Object(ANode, ADir_Files), sLogin(Get_XML_Attribute_Str(ANode, "sLogin", "")) {}
TRM_LObject::~TRM_LObject() = default;

TXML_Node TRM_LObject::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                    TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                    const std::string& AName) {
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // sLogin is written at every verbosity except xmlvOnlyValues, so a values-only export carries no
  // login.
  if (AVerbosity != xmlvOnlyValues) Set_XML_Attribute_Str(ADocument, Element, "sLogin", false, sLogin);
  return Element;
}

void TRM_LObject::Set_Login(const std::string& ALogin) { sLogin = ALogin; }
std::string TRM_LObject::Get_Login() { return sLogin; }

// --- TRM_User

namespace {
// The password's stored form is the class's own: the reader keeps it as
// stored, and the write binds it over this empty value.
void Read_No_Password(TRM_User&, const TADOField&) {}
// Feeds the generic row binding. The column is marked cwOn_Insert, so a later change of password
// goes through the separate UPDATE in Write instead.
std::string No_Password(const TRM_User&) { return std::string(); }

// What a write stores. The reader takes the object's name among these
// columns, by the positions of TRM_User(TADOQuery).
const TRow_Description<TRM_User>& User_Row() {
  using U = TRM_User;
  // Built once, on the first call, as a function-local static; Write and the row helpers share the
  // same description. Besides sPassword, ID_S_Object is also marked cwOn_Insert, as the
  // membership's columns are.
  static const TRow_Description<U> Row(
      "RM_User", {Column_Of<Read_No_Password, No_Password>("sPassword", ckText, nrOf_Kind, cwOn_Insert),
                  Column<&U::bBlocked>("bBlocked", ckFlag),
                  Column<&U::ID_Object>("ID_S_Object", ckInteger, nrOf_Kind, cwOn_Insert),
                  Date_Column<&U::fLast_Connection_Date>("fLast_Connection_Date",
                                                         Tr_Noop("Date de dernière connexion")),
                  Column<&U::sLogin>("sLogin", ckText),
                  Date_Column<&U::fLast_change_Password_Date>("fLast_change_Password_Date",
                                                              Tr_Noop("Date du dernier changement de mot de passe")),
                  Column<&U::iDuration_Password_Validity>("iDuration_Password_Validity", ckInteger),
                  Date_Column<&U::fAccount_Expiration_Date>("fAccount_Expiration_Date",
                                                            Tr_Noop("Date d'expiration du compte"))});
  return Row;
}
}  // namespace

// A new user starts with today's date as last connection and the current moment as last password
// change. Expiration starts as NaN, the value the XML reader and User_Date also use for a missing
// date.
TRM_User::TRM_User()
    : fLast_Connection_Date(Date()), fLast_change_Password_Date(Now()), fAccount_Expiration_Date(NaN) {
  // The type code tells the generic object and delete machinery that this is a user.
  TD = iTD_User;
}

TRM_User::TRM_User(const TRM_User& AUser) = default;

// Delegates to the default constructor, so an empty result still yields a user with the defaults
// above. Field positions follow sSelect_User in users_functions.cpp, where column 6 is the name
// joined from Entite.
TRM_User::TRM_User(const TADOQuery& AQuery) : TRM_User() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  // As stored: a scramble may begin or end with codes that trimming removes.
  sPassword_Stored = AQuery.Fields(1).IsNull() ? "" : AQuery.Fields(1).AsString();
  bBlocked = Field_Flag(AQuery.Fields(2));
  ID_Object = AQuery.Fields(3).AsInteger();
  fLast_Connection_Date = Field_Date(AQuery.Fields(4));
  sLogin = Field_Trimmed(AQuery.Fields(5));
  sName = Field_Trimmed(AQuery.Fields(6));
  fLast_change_Password_Date = Field_Date(AQuery.Fields(7));
  iDuration_Password_Validity = AQuery.Fields(8).AsInteger();
  fAccount_Expiration_Date = Field_Date(AQuery.Fields(9));
  // A freshly read user has nothing pending, so Write does not treat it as new or modified.
  iAction = dbaNone;
}

// Does not delegate to TRM_User(), so the type code is set again here. Absent attributes give 0,
// "", false or NaN; the dates are NaN here, not today as in the default constructor.
TRM_User::TRM_User(const TXML_Node& ANode, const std::string& ADir_Files) : TRM_LObject(ANode, ADir_Files) {
  TD = iTD_User;
  ID_Object = Get_XML_Attribute_Int(ANode, "ID_Obj", 0);
  sPassword_Stored = Get_XML_Attribute_Str(ANode, "sPwd", "");
  bBlocked = Get_XML_Attribute_Bool(ANode, "bBlocked", false);
  fLast_Connection_Date = Get_XML_Attribute_Float(ANode, "fLC_Date", NaN);
  fLast_change_Password_Date = Get_XML_Attribute_Float(ANode, "fLCP_Date", NaN);
  fAccount_Expiration_Date = Get_XML_Attribute_Float(ANode, "fAE_Date", NaN);
  iDuration_Password_Validity = Get_XML_Attribute_Int(ANode, "iDPV", 0);
}

// Write registers commit effects that capture this. Forgetting them here stops a later commit from
// writing into a destroyed user.
TRM_User::~TRM_User() { DB_Forget_Commit_Effects(this); }

TXML_Node TRM_User::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                 TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                 const std::string& AName) {
  TXML_Node Element = TRM_LObject::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // Only the business view carries the full user. Every other verbosity stops after the base
  // attributes and the login.
  if (AVerbosity != xmlvBusiness_View) return Element;
  Set_XML_Attribute_Int(ADocument, Element, "ID_Obj", false, ID_Object);
  // May hash sPassword first if the stored form is stale, so exporting can update the cached
  // stored password.
  Set_XML_Attribute_Str(ADocument, Element, "sPwd", false, Get_Stored_Password());
  Set_XML_Attribute_Bool(ADocument, Element, "bBlocked", false, bBlocked);
  Set_XML_Attribute_Float(ADocument, Element, "fLC_Date", false, fLast_Connection_Date);
  Set_XML_Attribute_Float(ADocument, Element, "fLCP_Date", false, fLast_change_Password_Date);
  Set_XML_Attribute_Float(ADocument, Element, "fAE_Date", false, fAccount_Expiration_Date);
  Set_XML_Attribute_Int(ADocument, Element, "iDPV", false, iDuration_Password_Validity);
  Set_XML_Attribute_Str(ADocument, Element, "sLogin", false, sLogin);
  return Element;
}

// Returns a new heap copy, which the caller owns.
TID_Object* TRM_User::Copy() { return new TRM_User(*this); }

void TRM_User::Set_Last_change_Password_Date(TDateTime ADate) { fLast_change_Password_Date = ADate; }
TDateTime TRM_User::Get_Last_change_Password_Date() { return fLast_change_Password_Date; }
// The value is kept as given; the parameter name gives its unit as months.
void TRM_User::Set_Duration_password_validity(int32_t AMonths) { iDuration_Password_Validity = AMonths; }
int32_t TRM_User::Get_Duration_Password_Validity() { return iDuration_Password_Validity; }
void TRM_User::Set_Account_Expiration_Date(TDateTime ADate) { fAccount_Expiration_Date = ADate; }
TDateTime TRM_User::Get_Account_Expiration_Date() { return fAccount_Expiration_Date; }
void TRM_User::Set_Last_Connection_Date(TDateTime ADate) { fLast_Connection_Date = ADate; }
TDateTime TRM_User::Get_Last_Connection_Date() { return fLast_Connection_Date; }
void TRM_User::Set_ID_Object(int32_t AID_Object) { ID_Object = AID_Object; }
int32_t TRM_User::Get_ID_Object() { return ID_Object; }

// Setting the same password again changes nothing and flags no modification. Otherwise the stored
// form becomes stale, and bPassword_Set makes the next Write store it.
void TRM_User::Set_Password(const std::string& APassword) {
  if (APassword == sPassword) return;
  sPassword = APassword;
  bPassword_Set = true;
  bStored_Current = false;
  Set_Action(dbaModif);
}

std::string TRM_User::Get_Password() { return sPassword; }

// Hashes lazily. After Set_Password("x"), the first call hashes "x" and later calls return the
// cached result until the password changes again.
std::string TRM_User::Get_Stored_Password() {
  if (!bStored_Current) {
    sPassword_Stored = Hash_Password(sPassword);
    bStored_Current = true;
  }
  return sPassword_Stored;
}

bool TRM_User::Get_Blocked() { return bBlocked; }
void TRM_User::Set_Blocked(bool ABlocked) { bBlocked = ABlocked; }
// Function_Rights is the bit mask Create_User fills from the rights of the user's groups.
bool TRM_User::Get_Function_Right(TFunction_Right ARight) {
  return (Function_Rights & Function_Right_Bit(ARight)) != 0;
}

// Inside one transaction, Write applies the row action through User_Row, stores a changed password
// and renames the user's object when needed. The object's own state is updated only when the
// transaction commits.
void TRM_User::Write() {
  // Reported, not skipped: a user without object would otherwise look written.
  if (iAction == dbaAdd && ID_Object <= 0)
    throw EDev("TRM_User.Write", "A new user needs its object (ID_Object) before it is written.");
  Write_In_Transaction([this] {
    // Captured before the row action, so the commit effect knows whether to clear bPassword_Set.
    const bool bStore_Password = iAction == dbaAdd || bPassword_Set;
    const int32_t iID = Apply_Row_Action(
        User_Row(), *this, iAction, [](int32_t AID) { Delete_Users(iTD_User, AID); },
        [this](TADOQuery& AQuery, bool AInsert) {
          // On insert, the password parameter receives the stored form, which is the hash of
          // sPassword when it is stale.
          if (AInsert) Set_Param_String(AQuery, "psPassword", Get_Stored_Password());
        });
    if (iAction == dbaAdd || iAction == dbaModif) {
      // The stored password changes only when the host set one.
      if (iAction == dbaModif && bStore_Password) {
        auto Query = Create_Query();
        Query->Set_SQL("UPDATE RM_User SET sPassword = :psPassword WHERE ID_RM_User = :pID");
        Set_Param_String(*Query, "psPassword", Get_Stored_Password());
        Set_Param_Integer(*Query, "pID", ID, false);
        Exec_SQL(*Query, nullptr, true);
      }
      // An unchanged name needs no renaming, so it passes without the object tree.
      const auto& Rename_Object = Structure_Upward_Calls().Rename_Object;
      // The stored name comes from Entite, trimmed, and is compared with Trim(sName) case for
      // case.
      if (Rename_Object.Reached() || Read_User_Object_Name(ID_Object) != Trim(sName))
        Rename_Object(sName, Get_ID_OT_User(), ID_Object);
    }
    // The action that follows the write is computed now but applied on commit, together with the
    // new ID. After a rollback the user keeps its old ID and action, so writing again retries the
    // same operation.
    const TDB_Action iDone = Action_After_Write(iAction);
    DB_On_Commit(this, [this, iID, iDone, bStore_Password] {
      ID = iID;
      iAction = iDone;
      if (bStore_Password) bPassword_Set = false;
    });
  });
}

// Returns "" when no Entite row has that ID; Write compares this result with the trimmed name.
std::string Read_User_Object_Name(int32_t AID_Object) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT Nom FROM Entite WHERE ID_Entite = :pID");
  Set_Param_Integer(*Query, "pID", AID_Object, false);
  Query->Open();
  return Query->Eof() ? "" : Field_Trimmed(Query->Fields(0));
}

// --- TRM_Users_Group_User

const TRow_Description<TRM_Users_Group_User>& Users_Group_User_Row() {
  using M = TRM_Users_Group_User;
  // Only the user and group IDs are described, both marked cwOn_Insert.
  static const TRow_Description<M> Row(
      "RM_Users_Group_User", {Column<&M::ID_User>("ID_RM_User", ckInteger, nrOf_Kind, cwOn_Insert),
                              Column<&M::ID_Users_Group>("ID_RM_Users_Group", ckInteger, nrOf_Kind, cwOn_Insert)});
  return Row;
}

// Gives the membership its type code for the generic write and delete functions.
TRM_Users_Group_User::TRM_Users_Group_User() { TD = iTD_Users_Group_User; }
TRM_Users_Group_User::TRM_Users_Group_User(const TRM_Users_Group_User& AObject) = default;

// An empty result leaves the membership with its defaults; otherwise the row description reads its
// columns.
TRM_Users_Group_User::TRM_Users_Group_User(const TADOQuery& AQuery) : TRM_Users_Group_User() {
  if (AQuery.Eof()) return;
  Users_Group_User_Row().Read(AQuery, *this);
}

// Absent attributes give 0 for the user and the group.
TRM_Users_Group_User::TRM_Users_Group_User(const TXML_Node& ANode, const std::string& ADir_Files)
    : TNamed_Object(ANode, ADir_Files) {
  TD = iTD_Users_Group_User;
  ID_User = Get_XML_Attribute_Int(ANode, "ID_User", 0);
  ID_Users_Group = Get_XML_Attribute_Int(ANode, "ID_UG", 0);
}

TRM_Users_Group_User::~TRM_Users_Group_User() { DB_Forget_Commit_Effects(this); }

TXML_Node TRM_Users_Group_User::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                             TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                                             bool AUse_RPath, const std::string& AName) {
  TXML_Node Element = TNamed_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // Both IDs are written at every verbosity.
  Set_XML_Attribute_Int(ADocument, Element, "ID_User", true, ID_User);
  Set_XML_Attribute_Int(ADocument, Element, "ID_UG", true, ID_Users_Group);
  return Element;
}

TID_Object* TRM_Users_Group_User::Copy() { return new TRM_Users_Group_User(*this); }
int32_t TRM_Users_Group_User::Get_ID_User() { return ID_User; }
void TRM_Users_Group_User::Set_ID_User(int32_t AID_User) { ID_User = AID_User; }
int32_t TRM_Users_Group_User::Get_ID_Users_Group() { return ID_Users_Group; }
void TRM_Users_Group_User::Set_ID_Users_Group(int32_t AID_Users_Group) { ID_Users_Group = AID_Users_Group; }

// Write_Row inserts or deletes as the action says; deletion goes through Delete_Users_Group_Users
// with the membership's own type code.
void TRM_Users_Group_User::Write() {
  // Nothing of a membership changes once it is stored.
  Write_Row(Users_Group_User_Row(), *this,
            [](int32_t AID) { Delete_Users_Group_Users(iTD_Users_Group_User, AID); });
}
