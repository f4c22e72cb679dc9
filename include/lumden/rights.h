// Rights of the users groups on object types, objects and attributes
// (RM_Right_Object_Type, RM_Right_Object, RM_Right_Attribute), the rules that
// deduce object and attribute rights from an object-type right, the default
// rights of new objects, and the errors raised when a user may not change an item.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/coded_error.h"
#include "lumden/export.h"
#include "lumden/type_codes.h"

class TADOQuery;

// The administrators' group: never touched by the rewriting of object rights.
inline constexpr int32_t iID_Users_Group_Administrators = 1;

// A group's right (the inherited iRight) on one item of an object type.
class LUMDEN_API TRM_Right : public TTree_Object {
 public:
  TRM_Right();
  TRM_Right(const TRM_Right& ARight);
  // The base fields, then "ID_UG", "ID_OT", "ID_Obj" and "iRight" (0 when absent).
  TRM_Right(const TXML_Node& ANode, const std::string& ADir_Files);
  // The current row: 0 key, 1 iRight, 2 group, 3 the item, 4 its object type;
  // nothing read at the end of the data.
  explicit TRM_Right(const TADOQuery& AQuery);
  ~TRM_Right() override;

  // "ID_UG", "ID_OT", "ID_Obj" and "iRight" at every verbosity; zeros left out.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual void Set_ID_Users_Group(int32_t AID_Users_Group);
  virtual int32_t Get_ID_Users_Group();
  // What the right applies to: the object, the attribute or the object type.
  virtual void Set_ID_Object(int32_t AID_Object);
  virtual int32_t Get_ID_Object();
  virtual void Set_ID_Object_Type(int32_t AID_Object_Type);
  virtual int32_t Get_ID_Object_Type();

  int32_t ID_Users_Group = 0;
  int32_t ID_Object = 0;
  int32_t ID_Object_Type = 0;
};

// A group's right on one object (type code -132).
class LUMDEN_API TRM_Right_Object : public TRM_Right {
 public:
  TRM_Right_Object();
  TRM_Right_Object(const TRM_Right_Object& ARight);
  TRM_Right_Object(const TXML_Node& ANode, const std::string& ADir_Files);
  explicit TRM_Right_Object(const TADOQuery& AQuery);
  ~TRM_Right_Object() override;

  TID_Object* Copy() override;
  // Applies the pending action in one nested transaction. A right of dbrNone
  // with an action pending is deleted; in modification mode a right equal to
  // ARight_OT (the default it would be deduced to) stores and deletes nothing.
  // A modification of a missing row inserts it.
  virtual void Write(TDB_Right ARight_OT, bool AModification);
};

// A group's right on one attribute (type code -135).
class LUMDEN_API TRM_Right_Attribute : public TRM_Right {
 public:
  TRM_Right_Attribute();
  TRM_Right_Attribute(const TRM_Right_Attribute& ARight);
  TRM_Right_Attribute(const TXML_Node& ANode, const std::string& ADir_Files);
  explicit TRM_Right_Attribute(const TADOQuery& AQuery);
  ~TRM_Right_Attribute() override;

  TID_Object* Copy() override;
  // As TRM_Right_Object::Write, except that a right of dbrNone is always
  // deleted, even with no action pending.
  virtual void Write(TDB_Right ARight_OT, bool AModification);
};

// A group's right on an object type (type code -133), with the rights it
// gives on new objects of the type and on objects reached by business groups.
class LUMDEN_API TRM_Right_Object_Type : public TRM_Right {
 public:
  TRM_Right_Object_Type();
  TRM_Right_Object_Type(const TRM_Right_Object_Type& ARight);
  // Also "iRight_New_Obj" and "iRight_Lkd_Obj"; the stored right is the one read.
  TRM_Right_Object_Type(const TXML_Node& ANode, const std::string& ADir_Files);
  // The current row: 0 key, 1 iRight, 2 group, 3 the object type (in ID_Object
  // and ID_Object_Type), 4 iRight_New_Object, 5 iRight_Lkd_Object; the stored
  // right is iRight. Nothing read at the end of the data.
  explicit TRM_Right_Object_Type(const TADOQuery& AQuery);
  ~TRM_Right_Object_Type() override;

  // The base right's element, with "iRight_New_Obj" and "iRight_Lkd_Obj".
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual void Set_Right_New_Object(TDB_Right ARight);
  virtual TDB_Right Get_Right_New_Object();
  virtual void Set_Right_Lkd_Object(TDB_Right ARight);
  virtual TDB_Right Get_Right_Lkd_Object();
  // True when the right differs from the one stored in the database.
  virtual bool Get_Right_Modified();
  // Applies the pending action in one nested transaction (a right of dbrNone
  // is deleted with the group's rights on the type's objects and attributes).
  // When the right differs from the stored one, the group's rights on the
  // type's objects (AWrite_Default_Object_Right) and attributes
  // (AWrite_Default_Attribute_Rights) are rewritten from it: a modification
  // deletes them, then each object gets iRight_New_Object and each attribute
  // the deduced attribute right. Once the outermost transaction commits, the
  // written right is the stored one, so writing it again rewrites nothing.
  virtual void Write(bool AWrite_Default_Object_Right, bool AWrite_Default_Attribute_Rights);

  TDB_Right iRight_New_Object = dbrNone;
  TDB_Right iRight_Lkd_Object = dbrNone;

 private:
  TDB_Right iRight_DB = dbrNone;
};

// Code 528: the active user may not change the attribute (named from the
// structure cache). Raised by the importation alone, as are 529 and 530.
class LUMDEN_API EAttribute_Not_Writable : public ELUMDEN {
 public:
  explicit EAttribute_Not_Writable(int32_t AID_Attribute);
  ~EAttribute_Not_Writable() override;
};
// Code 529: the active user may not change the object type (named from the structure cache).
class LUMDEN_API EObject_Type_Not_Writable : public ELUMDEN {
 public:
  explicit EObject_Type_Not_Writable(int32_t AID_Object_Type);
  ~EObject_Type_Not_Writable() override;
};
// Code 530: the active user may not change the object (named from its row).
class LUMDEN_API EObject_Not_Writable : public ELUMDEN {
 public:
  explicit EObject_Not_Writable(int32_t AID_Object);
  ~EObject_Not_Writable() override;
};

// Exported. New empty rights; the caller owns them.
LUMDEN_EXPORT TRM_Right_Object_Type* Create_Right_Object_Type();
LUMDEN_EXPORT TRM_Right_Object* Create_Right_Object();
LUMDEN_EXPORT TRM_Right_Attribute* Create_Right_Attribute();
// Exported. The right on an object deduced from the object-type right: dbrRead
// for dbrRead and dbrAdd, dbrStructure for dbrModif and dbrStructure, else dbrNone.
LUMDEN_EXPORT TDB_Right Get_Object_Right_Deduced(TDB_Right ARight_OT);
// Exported. The right on an attribute deduced from the object-type right:
// dbrRead for dbrRead, dbrModif for dbrAdd to dbrStructure, else dbrNone.
LUMDEN_EXPORT TDB_Right Get_Attribute_Right_Deduced(TDB_Right ARight_OT);
// Exported. The active user's right on the object: the highest right of the
// user's groups on it (dbrNone without a row), with dbrRead raised to
// dbrStructure on an object the user owns when the user's right on its type is
// exactly dbrAdd. The library checks rights only where a contract says so:
// reads of objects keep to those the user's groups hold a row on (the batch
// readers read the objects they are given), the importation and the trash
// check their own; writes, creations, renames, moves and deletions check
// none, so the host asks this first.
LUMDEN_EXPORT TDB_Right Get_Object_Right(int32_t AID_Object);
// Exported. Gives the object one row per group holding on its type a right on
// new objects, with that right; with a positive parent, only when the parent
// has rights rows. Unless AKeep_Existing, its rows are deleted first. Runs in
// the caller's transaction.
LUMDEN_EXPORT void Define_Object_Default_Rights(int32_t AID_Object, int32_t AID_Parent, bool AKeep_Existing);
// Exported. Rewrites the object's rights of the group (AID_Users_Group 0 or
// less: of every group) but the administrators' from their rights on its type:
// dbrRead for groups reading or adding, ARight for groups modifying or
// structuring; dbrNone only deletes. Runs in the caller's transaction.
LUMDEN_EXPORT void Modify_Object_Rights(int32_t AID_Object, TDB_Right ARight, int32_t AID_Users_Group);
