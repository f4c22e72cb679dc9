// Users, users groups and memberships (RM_User, RM_Users_Group,
// RM_Users_Group_User, RM_Right_Function): the classes, their errors and the
// functions that load, create, look up and bind them, with the password rules.
//
// Stored passwords are salted slow hashes; a loaded user never holds a clear
// password: Get_Password gives what the host set since loading, else "".
//
// The group cache (Load_Users_Groups, Get_OL_Users_Group, Get_Users_Group)
// holds the active user's groups as loaded: writing a group does not refresh
// it; call Load_Users_Groups again. Get_Right_Object_Type, Get_Right_Attribute
// and Get_Right_Object with create, and Get_Object_Type_Right,
// Get_Attribute_Right and Get_Object_Right, add a right of dbrNone to the
// group when it has none on the item.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/coded_error.h"
#include "lumden/date_time.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/rights.h"
#include "lumden/tasks.h"
#include "lumden/type_codes.h"

class TADOQuery;

enum TUsers_Group_Type : uint8_t { ugtStandard = 0, ugtUser = 1, ugtBusiness = 2 };

enum TFunction_Right : uint8_t {
  fraStructure = 0,
  fraRights = 1,
  fraImportation = 2,
  fraMultibase = 3,
  fruExportation = 4,
  fruExtraction = 5,
  fruMCS = 6,
  fruText_Search = 7,
  fruModels = 8,
  fruData_Mining = 9
};
inline constexpr int iFunction_Right_Count = 10;
// A set of function rights: bit n stands for the right of ordinal n.
using TFunction_Rights = uint16_t;
inline constexpr TFunction_Rights Function_Right_Bit(TFunction_Right ARight) {
  return static_cast<TFunction_Rights>(1u << ARight);
}

// User 1 is the administrator; group 1 (iID_Users_Group_Administrators) the administrators'.
inline constexpr int32_t iID_User_Administrator = 1;

// The common base of users and groups: a login.
class LUMDEN_API TRM_LObject : public TTree_Object {
 public:
  TRM_LObject();
  TRM_LObject(const TRM_LObject& AObject);
  TRM_LObject(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TRM_LObject() override;

  // "sLogin" at every verbosity but xmlvOnlyValues.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  virtual void Set_Login(const std::string& ALogin);
  virtual std::string Get_Login();

  std::string sLogin;
};

// A user (type code -11). Its name is the name of its object, of the users
// object type.
class LUMDEN_API TRM_User : public TRM_LObject {
 public:
  // Not blocked, last connection today, last password change now, no
  // validity, no expiration, no object, no password, no function rights.
  TRM_User();
  TRM_User(const TRM_User& AUser);
  // The current row, positions 0-9: ID_RM_User, sPassword (the stored form,
  // as stored), bBlocked, ID_S_Object, fLast_Connection_Date, sLogin, the
  // object's Nom, fLast_change_Password_Date, iDuration_Password_Validity,
  // fAccount_Expiration_Date. Nothing read at the end of the data.
  explicit TRM_User(const TADOQuery& AQuery);
  // "sPwd" is the stored form (a hash, or an older installation's scramble).
  TRM_User(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TRM_User() override;

  // At xmlvBusiness_View: "ID_Obj", "sPwd" (the stored form, never the clear
  // password), "bBlocked", "fLC_Date", "fLCP_Date", "fAE_Date", "iDPV", "sLogin".
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual void Set_Last_change_Password_Date(TDateTime ADate);
  virtual TDateTime Get_Last_change_Password_Date();
  virtual void Set_Duration_password_validity(int32_t AMonths);
  virtual int32_t Get_Duration_Password_Validity();
  virtual void Set_Account_Expiration_Date(TDateTime ADate);
  virtual TDateTime Get_Account_Expiration_Date();
  virtual void Set_Last_Connection_Date(TDateTime ADate);
  virtual TDateTime Get_Last_Connection_Date();
  virtual void Set_ID_Object(int32_t AID_Object);
  virtual int32_t Get_ID_Object();
  // A password other than the current one is kept (clear, in memory only)
  // and marks the user modified; writing stores its hash.
  virtual void Set_Password(const std::string& APassword);
  // The password set since loading, else "".
  virtual std::string Get_Password();
  virtual bool Get_Blocked();
  virtual void Set_Blocked(bool ABlocked);
  virtual bool Get_Function_Right(TFunction_Right ARight);
  // Applies the pending action in one nested transaction. A new user without
  // object raises EDev and stays to be added. After an addition or a change,
  // the user's object is renamed to the user's name.
  virtual void Write();

  // The password's stored form: the hash of the password set since loading
  // (made once), else the stored form as read.
  std::string Get_Stored_Password();

  int32_t ID_Object = 0;
  bool bBlocked = false;
  TDateTime fLast_Connection_Date;
  TDateTime fLast_change_Password_Date;
  int32_t iDuration_Password_Validity = 0;
  TDateTime fAccount_Expiration_Date;
  TFunction_Rights Function_Rights = 0;

 private:
  std::string sPassword;         // set by the host since loading, clear
  std::string sPassword_Stored;  // as stored, or the hash of sPassword once made
  bool bPassword_Set = false;    // sPassword is to be stored
  bool bStored_Current = true;   // sPassword_Stored is the stored form of what Write would store
};

// A membership of a user in a group (type code -111).
class LUMDEN_API TRM_Users_Group_User : public TNamed_Object {
 public:
  TRM_Users_Group_User();
  TRM_Users_Group_User(const TRM_Users_Group_User& AObject);
  // The current row: key, ID_RM_User, ID_RM_Users_Group.
  explicit TRM_Users_Group_User(const TADOQuery& AQuery);
  TRM_Users_Group_User(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TRM_Users_Group_User() override;

  // "ID_User" and "ID_UG" at every verbosity.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual int32_t Get_ID_User();
  virtual void Set_ID_User(int32_t AID_User);
  virtual int32_t Get_ID_Users_Group();
  virtual void Set_ID_Users_Group(int32_t AID_Users_Group);
  // An addition inserts the row, a deletion deletes it; a change writes nothing.
  virtual void Write();

  int32_t ID_User = 0;
  int32_t ID_Users_Group = 0;
};

// A users group (type code -12, icon 186) with its function rights, its
// rights on object types, attributes and objects, its memberships, its
// attribute set (business groups) and its task.
class LUMDEN_API TRM_Users_Group : public TRM_LObject {
 public:
  // Standard, no user, no rights, a new task of type ttBusiness_Users_Group, disabled.
  TRM_Users_Group();
  // Every right, membership, the attribute set and the task, each through its
  // own Copy; the object rights only when loaded.
  TRM_Users_Group(const TRM_Users_Group& AGroup);
  // The current row: ID_RM_Users_Group, sName, sDescription, ID_RM_User, iType, sLogin.
  explicit TRM_Users_Group(const TADOQuery& AQuery);
  // The lists "Rights_OT", "Rights_Att", "Rights_Obj" (object rights loaded
  // only when present) and "UGUs"; the attribute set from "AS"; the task from
  // "Tsk" (enabled), else a new one, disabled.
  TRM_Users_Group(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TRM_Users_Group() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  // dbaAdd also drops the object rights and marks every right, membership,
  // the attribute set and the task to be added.
  void Set_Action(TDB_Action AAction) override;
  // Its own action; when none, dbaModif while a right, a membership, the
  // attribute set or the enabled task has one.
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;
  // The base hint and the description.
  std::string Get_Hint() override;
  virtual void Set_Description(const std::string& ADescription);
  virtual std::string Get_Description();
  // A business group without attribute set gets a new one.
  virtual void Set_Type(TUsers_Group_Type AType);
  virtual TUsers_Group_Type Get_Type();
  virtual void Set_ID_User(int32_t AID_User);
  virtual int32_t Get_ID_User();
  // With an attribute set: its object type, on which the group then reads.
  virtual void Set_ID_OT(int32_t AID_OT);
  // The attribute set's object type, 0 without one.
  virtual int32_t Get_ID_OT();
  // Borrowed: the group's attribute set (a TS_Attribute_Set), or nullptr.
  virtual TID_Object* Get_Attribute_Set();
  // Borrowed owning lists.
  virtual TObjectList* Get_OL_Right_OT();
  virtual TObjectList* Get_OL_Right_Attribute();
  // Loads the object rights first when they are not loaded.
  virtual TObjectList* Get_OL_Right_Object();
  virtual TObjectList* Get_OL_Users_Group_User();
  // Borrowed: the group's right on the item, or nullptr; with ACreate a
  // missing one is added.
  virtual TRM_Right_Object_Type* Get_Right_Object_Type(int32_t AID_OT, bool ACreate);
  virtual TRM_Right_Attribute* Get_Right_Attribute(int32_t AID_Attribute, int32_t AID_OT, bool ACreate);
  virtual TRM_Right_Object* Get_Right_Object(int32_t AID_Object, int32_t AID_OT, bool ACreate);
  virtual bool Get_Function_Right(TFunction_Right ARight);
  virtual TDB_Right Get_Object_Type_Right(int32_t AID_OT);
  virtual TDB_Right Get_Attribute_Right(int32_t AID_Attribute, int32_t AID_OT);
  virtual TDB_Right Get_Object_Right(int32_t AID_Object, int32_t AID_OT);
  virtual void Add_Function_Right(TFunction_Right ARight);
  virtual void Remove_Function_Right(TFunction_Right ARight);
  // Each returns whether anything changed.
  virtual bool Set_Right_Object_Type(int32_t AID_OT, TDB_Right ARight);
  virtual bool Set_Right_Object(int32_t AID_Object, int32_t AID_OT, TDB_Right ARight);
  virtual bool Set_Right_Attribute(int32_t AID_Attribute, int32_t AID_OT, TDB_Right ARight);
  // Business groups only (false for the others).
  virtual bool Detect_OT_Linked(int32_t AID_OT);
  virtual bool Detect_OT_Linkable(int32_t AID_OT);
  virtual bool Detect_Attribute_Linked(int32_t AID_Attribute);
  virtual void Add_User(int32_t AID_User);
  virtual void Remove_User(int32_t AID_User, bool AImpact_DB);
  virtual bool Owns_User(int32_t AID_User);
  // Borrowed, or nullptr.
  virtual TRM_Users_Group_User* Get_Users_Group_User(int32_t AID_User);
  virtual bool Get_Right_Object_Loaded();
  // Applies the pending actions of the group, its rights, memberships,
  // attribute set and task in one nested transaction; memory changes only
  // when the outermost transaction commits.
  virtual void Write();
  virtual void Set_Task_Enabled(bool AEnabled);
  virtual bool Get_Task_Enabled();
  // Borrowed.
  virtual TS_Task* Get_Task();
  // Takes ownership of ATask (freeing the current one) and enables it.
  virtual void Set_Task(TS_Task* ATask);
  // Business groups: gives the group, on every object that its attribute
  // set's links reach from its starting objects, its linked-object right on
  // the object's type, and removes its other object rights; then writes it.
  virtual void Define_Lkd_Objects_Rights();

  std::string sDescription;
  TUsers_Group_Type iType = ugtStandard;
  int32_t ID_User = 0;
  TFunction_Rights Function_Rights = 0;
  std::unique_ptr<TObjectList> OL_Right_OT;         // owning, TRM_Right_Object_Type
  std::unique_ptr<TObjectList> OL_Right_Attribute;  // owning, TRM_Right_Attribute
  std::unique_ptr<TObjectList> OL_Right_Object;     // owning, TRM_Right_Object; nullptr until loaded
  std::unique_ptr<TObjectList> OL_Users_Group_User;  // owning, TRM_Users_Group_User
  std::unique_ptr<TID_Object> Attribute_Set;         // a TS_Attribute_Set, business groups only
  std::unique_ptr<TS_Task> Task;

 private:
  bool bTask_Enabled = false;
  void Load_Right_Object();
};

// Code 4095: a group of that name exists.
class LUMDEN_API EUsers_Group_Already_Existing : public ELUMDEN {
 public:
  explicit EUsers_Group_Already_Existing(const std::string& AName);
  ~EUsers_Group_Already_Existing() override;
};
// Code 3358.
class LUMDEN_API EUsers_Group_Not_Business : public EDev {
 public:
  explicit EUsers_Group_Not_Business(const std::string& AFunction_Name);
  ~EUsers_Group_Not_Business() override;
};
// Code 3359.
class LUMDEN_API EUsers_Group_Missing_Right_OT_For_Business : public EDev {
 public:
  explicit EUsers_Group_Missing_Right_OT_For_Business(const std::string& AFunction_Name);
  ~EUsers_Group_Missing_Right_OT_For_Business() override;
};
// Code 3360.
class LUMDEN_API EUsers_Group_Non_Link_Data_In_Business : public EDev {
 public:
  explicit EUsers_Group_Non_Link_Data_In_Business(const std::string& AFunction_Name);
  ~EUsers_Group_Non_Link_Data_In_Business() override;
};
// Code 3361.
class LUMDEN_API EUsers_Group_Not_Found : public EDev {
 public:
  explicit EUsers_Group_Not_Found(int32_t AID_Users_Group);
  ~EUsers_Group_Not_Found() override;
};
// Code 3363.
class LUMDEN_API EAdmin_Not_Unbindable : public EDev {
 public:
  explicit EAdmin_Not_Unbindable(const std::string& AFunction_Name);
  ~EAdmin_Not_Unbindable() override;
};

// --- the group cache (the active user's groups)

// Reloads the cache: ENo_User_Connected (3336) without an active user.
LUMDEN_EXPORT void Load_Users_Groups();
// Borrowed: the cached groups, loaded first when not loaded.
LUMDEN_EXPORT TObjectList* Get_OL_Users_Group();
// Borrowed: the cached group, or nullptr.
LUMDEN_EXPORT TRM_Users_Group* Get_Users_Group(int32_t AID_Users_Group);

// --- creating (the caller owns what these return)

// A new group (not written) with the administrator as member; unless of type
// ugtUser, dbrRead on the source, information and portal object types.
LUMDEN_EXPORT TRM_Users_Group* Create_Users_Group(TUsers_Group_Type AType);
LUMDEN_EXPORT TRM_Users_Group_User* Create_Users_Group_User();
// The stored user with the function rights of all its groups; a new empty
// user for 0 or less or an unknown identifier.
LUMDEN_EXPORT TRM_User* Create_User(int32_t AID_User);
// Every user joined to its object, ordered by name; blocked ones only when asked.
LUMDEN_EXPORT TObjectList* Create_OL_User(bool AInclude_Blocked_Users);
// A new group of type ugtUser (not written) for the user, named after AName.
LUMDEN_EXPORT TRM_Users_Group* Create_Users_Group_From_User(int32_t AID_User, const std::string& AName);

// --- memberships

LUMDEN_EXPORT bool Test_Binding_Between_User_And_Users_Group(int32_t AID_User, int32_t AID_Users_Group);
LUMDEN_EXPORT void Add_User_To_Users_Group(int32_t AID_Users_Group, int32_t AID_User);
LUMDEN_EXPORT void Bind_Users_Group_And_User(int32_t AID_Users_Group, int32_t AID_User);
// EAdmin_Not_Unbindable (3363) for the administrator, deleting nothing.
LUMDEN_EXPORT void Unbind_Users_Group_And_User(int32_t AID_Users_Group, int32_t AID_User);
// A new standard group of that name, written; its identifier.
// EUsers_Group_Already_Existing before any write when the name is taken.
LUMDEN_EXPORT int32_t Write_New_Users_Group(const std::string& AName);

// --- lookups (0, "" or NaN when nothing is found)

LUMDEN_EXPORT int32_t Get_ID_Users_Group_From_User(int32_t AID_User);
LUMDEN_EXPORT int32_t Get_ID_Users_Group_From_Login(const std::string& ALogin);
LUMDEN_EXPORT int32_t Get_ID_Users_Group_From_Name(const std::string& AName);
// The login made from the person's name, made unique among users and groups.
LUMDEN_EXPORT std::string Get_Unique_Login(const std::string& AName);
LUMDEN_EXPORT std::string Get_Unique_Users_Group_Name(const std::string& AName);
LUMDEN_EXPORT int32_t Get_ID_User_From_Login(const std::string& ALogin);
LUMDEN_EXPORT int32_t Get_ID_User_From_Name(const std::string& AName);
LUMDEN_EXPORT int32_t Get_ID_User_From_ID_Object(int32_t AID_Object);
LUMDEN_EXPORT int32_t Get_User_ID_Object(int32_t AID_User);
LUMDEN_EXPORT std::string Get_User_Name(int32_t AID_User);
LUMDEN_EXPORT std::string Get_User_Login(int32_t AID_User);
LUMDEN_EXPORT std::string Get_User_Login_From_Name(const std::string& AName);
LUMDEN_EXPORT int32_t Get_User_Nb_UG(int32_t AID_User);
LUMDEN_EXPORT TDateTime Get_User_Expiration_Date(int32_t AID_User);
LUMDEN_EXPORT TDateTime Get_User_Last_change_Password_Date(int32_t AID_User);
LUMDEN_EXPORT TDateTime Get_Date_Last_Connection(int32_t AID_User);
LUMDEN_EXPORT int32_t Get_User_Duration_password_validity(int32_t AID_User);
LUMDEN_EXPORT int32_t Get_User_Icon();

// --- passwords

// Whether the password passes the installation's policy.
LUMDEN_EXPORT bool Check_Password_Policy(const std::string& APassword);
// "" for an empty text; otherwise a new random password that passes the policy.
LUMDEN_EXPORT std::string Get_Generated_Password(const std::string& AText);
