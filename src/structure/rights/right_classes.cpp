/*
 * Object and attribute rights of one users group, held as TRM_Right objects. They are loaded from
 * a query row or an XML node, saved back to XML, and stored in the database through a row
 * description. TRM_Right_Object and TRM_Right_Attribute differ only in their TD and in the
 * TRight_Table they pass to Write_Item_Right, which names the table, the item column and the
 * deletion from right_deletion.cpp. Write_Item_Right deletes and stores inside one transaction and
 * sets iAction only through a commit callback, which the destructor unregisters.
 */
#include "structure/rights/rights.h"

#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/xml/xml_helpers.h"
#include "structure/metamodel/attributes.h"
#include "foundation/database/write_support.h"

namespace {
// A group's right on one item, in the table of its kind of item: rows told
// apart by the group and the item.
struct TRight_Table {
  // A function rather than a reference, because each description is a function-local static built
  // on its first call.
  const TRow_Description<TRM_Right>& (*Row)();
  // Passed as ATD to Delete. The deletion functions throw for any code they do not handle, and
  // these two values are among the codes they accept.
  int32_t iDelete_TD;  // the delete code that addresses one item
  void (*Delete)(int32_t ATD, int32_t AID, int32_t AID_Users_Group);
};

const TRow_Description<TRM_Right>& Object_Right_Row() {
  using R = TRM_Right;
  // The same TRM_Right field ID_Object maps to ID_S_Object here and to ID_S_Attribute in the
  // attribute row, so one class serves both tables.
  static const TRow_Description<R> Row(
      "RM_Right_Object", {Column<&R::iRight>("iRight", ckInteger),
                          Column<&R::ID_Users_Group>("ID_RM_Users_Group", ckInteger, nrOf_Kind, cwOn_Insert),
                          Column<&R::ID_Object>("ID_S_Object", ckInteger, nrOf_Kind, cwOn_Insert)});
  return Row;
}
const TRow_Description<TRM_Right>& Attribute_Right_Row() {
  using R = TRM_Right;
  static const TRow_Description<R> Row(
      "RM_Right_Attribute", {Column<&R::iRight>("iRight", ckInteger),
                             Column<&R::ID_Users_Group>("ID_RM_Users_Group", ckInteger, nrOf_Kind, cwOn_Insert),
                             Column<&R::ID_Object>("ID_S_Attribute", ckInteger, nrOf_Kind, cwOn_Insert)});
  return Row;
}
// Pairs each kind of item's row with its deletion. The attribute entry differs in all three
// fields.
const TRight_Table Object_Rights{Object_Right_Row, iTD_Object, Delete_Object_Rights};
const TRight_Table Attribute_Rights{Attribute_Right_Row, iTD_Attribute, Delete_Attribute_Rights};

// The action is worked out apart from the object, which changes only once the
// write commits: a rolled-back write leaves it as it was.
void Write_Item_Right(TRM_Right& ARight, const TRight_Table& ATable, TDB_Action AAction, TDB_Right ARight_OT,
                      bool AModification) {
  // Copied because the transaction lambda reassigns it to the action that was actually taken.
  TDB_Action Action = AAction;
  // A right that merely repeats the deduced default is not stored.
  if (AModification && ARight.iRight == ARight_OT) Action = dbaNone;
  Write_In_Transaction([&] {
    // A right without a group stores nothing of its own: every group's rows stay.
    if (Action == dbaDel && ARight.ID_Users_Group > 0)
      ATable.Delete(ATable.iDelete_TD, ARight.ID_Object, ARight.ID_Users_Group);
    // The returned action is the one recorded at commit, not the one that was requested.
    Action = Store_Row_By_Fixed_Columns(ATable.Row(), ARight, Action);
    TRM_Right* pRight = &ARight;
    // The callback runs later, at commit, so it captures the pointer and the action by value
    // rather than this frame's locals.
    DB_On_Commit(pRight, [pRight, Action] { pRight->iAction = Action_After_Write(Action); });
  });
}
}  // namespace

// --- TRM_Right

TRM_Right::TRM_Right() { TD = iTD_Right; }

TRM_Right::TRM_Right(const TRM_Right& ARight) = default;

// A missing XML attribute leaves 0 for the IDs and dbrNone for the right.
TRM_Right::TRM_Right(const TXML_Node& ANode, const std::string& ADir_Files) : TTree_Object(ANode, ADir_Files) {
  TD = iTD_Right;
  ID_Users_Group = Get_XML_Attribute_Int(ANode, "ID_UG", 0);
  ID_Object_Type = Get_XML_Attribute_Int(ANode, "ID_OT", 0);
  ID_Object = Get_XML_Attribute_Int(ANode, "ID_Obj", 0);
  iRight = static_cast<TDB_Right>(Get_XML_Attribute_Int(ANode, "iRight", dbrNone));
}

// Expects the columns in the order ID, right, group, item, object type. At Eof the object stays as
// the default constructor left it.
TRM_Right::TRM_Right(const TADOQuery& AQuery) : TRM_Right() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  iRight = static_cast<TDB_Right>(AQuery.Fields(1).AsInteger());
  ID_Users_Group = AQuery.Fields(2).AsInteger();
  ID_Object = AQuery.Fields(3).AsInteger();
  ID_Object_Type = AQuery.Fields(4).AsInteger();
  iAction = dbaNone;
}

// Drops any pending commit callback registered under this pointer, so a later commit cannot write
// into a destroyed right.
TRM_Right::~TRM_Right() { DB_Forget_Commit_Effects(this); }

// Writes the same four attributes that the XML constructor reads back, so a saved right reloads
// with the same group, type, item and right.
TXML_Node TRM_Right::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                  TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                  const std::string& AName) {
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(ADocument, Element, "ID_UG", false, ID_Users_Group);
  Set_XML_Attribute_Int(ADocument, Element, "ID_OT", false, ID_Object_Type);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Obj", false, ID_Object);
  Set_XML_Attribute_Int(ADocument, Element, "iRight", false, iRight);
  return Element;
}

TID_Object* TRM_Right::Copy() { return new TRM_Right(*this); }
void TRM_Right::Set_ID_Users_Group(int32_t AID_Users_Group) { ID_Users_Group = AID_Users_Group; }
int32_t TRM_Right::Get_ID_Users_Group() { return ID_Users_Group; }
void TRM_Right::Set_ID_Object(int32_t AID_Object) { ID_Object = AID_Object; }
int32_t TRM_Right::Get_ID_Object() { return ID_Object; }
void TRM_Right::Set_ID_Object_Type(int32_t AID_Object_Type) { ID_Object_Type = AID_Object_Type; }
int32_t TRM_Right::Get_ID_Object_Type() { return ID_Object_Type; }

// --- TRM_Right_Object

TRM_Right_Object::TRM_Right_Object() { TD = iTD_Right_Object; }
TRM_Right_Object::TRM_Right_Object(const TRM_Right_Object& ARight) = default;
TRM_Right_Object::TRM_Right_Object(const TXML_Node& ANode, const std::string& ADir_Files)
    : TRM_Right(ANode, ADir_Files) {
  TD = iTD_Right_Object;
}
TRM_Right_Object::TRM_Right_Object(const TADOQuery& AQuery) : TRM_Right(AQuery) { TD = iTD_Right_Object; }
TRM_Right_Object::~TRM_Right_Object() = default;

TID_Object* TRM_Right_Object::Copy() { return new TRM_Right_Object(*this); }

void TRM_Right_Object::Write(TDB_Right ARight_OT, bool AModification) {
  // Only a pending right of dbrNone is deleted: an untouched one stays as stored.
  const TDB_Action Action = iRight == dbrNone && iAction != dbaNone ? dbaDel : iAction;
  // For example, iRight dbrNone with iAction dbaModif becomes dbaDel, while dbrNone with dbaNone
  // stays dbaNone and deletes nothing.
  Write_Item_Right(*this, Object_Rights, Action, ARight_OT, AModification);
}

// --- TRM_Right_Attribute

TRM_Right_Attribute::TRM_Right_Attribute() { TD = iTD_Right_Attribute; }
TRM_Right_Attribute::TRM_Right_Attribute(const TRM_Right_Attribute& ARight) = default;
TRM_Right_Attribute::TRM_Right_Attribute(const TXML_Node& ANode, const std::string& ADir_Files)
    : TRM_Right(ANode, ADir_Files) {
  TD = iTD_Right_Attribute;
}
TRM_Right_Attribute::TRM_Right_Attribute(const TADOQuery& AQuery) : TRM_Right(AQuery) { TD = iTD_Right_Attribute; }
TRM_Right_Attribute::~TRM_Right_Attribute() = default;

TID_Object* TRM_Right_Attribute::Copy() { return new TRM_Right_Attribute(*this); }

void TRM_Right_Attribute::Write(TDB_Right ARight_OT, bool AModification) {
  // Unlike object rights, an attribute right of dbrNone is deleted whatever iAction holds, even
  // dbaNone.
  Write_Item_Right(*this, Attribute_Rights, iRight == dbrNone ? dbaDel : iAction, ARight_OT, AModification);
}

// Both factories return new objects that the caller owns.
TRM_Right_Object* Create_Right_Object() { return new TRM_Right_Object(); }
TRM_Right_Attribute* Create_Right_Attribute() { return new TRM_Right_Attribute(); }
