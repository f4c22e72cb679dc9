#include "structure/rights/rights.h"

#include "foundation/database/query_layer.h"
#include "foundation/xml/xml_helpers.h"
#include "structure/metamodel/attributes.h"
#include "foundation/database/write_support.h"

namespace {
// What tells an object right from an attribute right when it is written.
struct TRight_Table {
  const char* sTable;
  const char* sItem_Column;
  int32_t iDelete_TD;  // the delete code that addresses one item
  void (*Delete)(int32_t ATD, int32_t AID, int32_t AID_Users_Group);
};
const TRight_Table Object_Rights{"RM_Right_Object", "ID_S_Object", iTD_Object, Delete_Object_Rights};
const TRight_Table Attribute_Rights{"RM_Right_Attribute", "ID_S_Attribute", iTD_Attribute, Delete_Attribute_Rights};

void Insert_Right(const TRight_Table& ATable, const TRM_Right& ARight) {
  auto Query = Create_Query();
  Query->Set_SQL(std::string("INSERT INTO ") + ATable.sTable + " (iRight, ID_RM_Users_Group, " + ATable.sItem_Column +
                 ") VALUES (:piRight, :pID_Users_Group, :pID_Item)");
  Set_Param_Integer(*Query, "piRight", ARight.iRight, false);
  Set_Param_Integer(*Query, "pID_Users_Group", ARight.ID_Users_Group, false);
  Set_Param_Integer(*Query, "pID_Item", ARight.ID_Object, false);
  Exec_SQL(*Query, nullptr, true);
}

// The rows updated.
int32_t Update_Right(const TRight_Table& ATable, const TRM_Right& ARight) {
  auto Query = Create_Query();
  Query->Set_SQL(std::string("UPDATE ") + ATable.sTable + " SET iRight = :piRight WHERE ID_RM_Users_Group = " +
                 ":pID_Users_Group AND " + ATable.sItem_Column + " = :pID_Item");
  Set_Param_Integer(*Query, "piRight", ARight.iRight, false);
  Set_Param_Integer(*Query, "pID_Users_Group", ARight.ID_Users_Group, false);
  Set_Param_Integer(*Query, "pID_Item", ARight.ID_Object, false);
  return Exec_SQL(*Query, nullptr, true);
}

// The action is worked out apart from the object, which changes only once the
// write commits: a rolled-back write leaves it as it was.
void Write_Item_Right(TRM_Right& ARight, const TRight_Table& ATable, TDB_Action AAction, TDB_Right ARight_OT,
                      bool AModification) {
  TDB_Action Action = AAction;
  // A right that merely repeats the deduced default is not stored.
  if (AModification && ARight.iRight == ARight_OT) Action = dbaNone;
  Write_In_Transaction([&] {
    switch (Action) {
      case dbaAdd: Insert_Right(ATable, ARight); break;
      case dbaModif:
        if (Update_Right(ATable, ARight) == 0) {
          Action = dbaAdd;
          Insert_Right(ATable, ARight);
        }
        break;
      case dbaDel:
        // A right without a group stores nothing of its own: every group's rows stay.
        if (ARight.ID_Users_Group > 0) ATable.Delete(ATable.iDelete_TD, ARight.ID_Object, ARight.ID_Users_Group);
        break;
      case dbaNone: break;
    }
    TRM_Right* pRight = &ARight;
    DB_On_Commit(pRight, [pRight, Action] { pRight->iAction = Action_After_Write(Action); });
  });
}
}  // namespace

// --- TRM_Right

TRM_Right::TRM_Right() { TD = iTD_Right; }

TRM_Right::TRM_Right(const TRM_Right& ARight) = default;

TRM_Right::TRM_Right(const TXML_Node& ANode, const std::string& ADir_Files) : TTree_Object(ANode, ADir_Files) {
  TD = iTD_Right;
  ID_Users_Group = Get_XML_Attribute_Int(ANode, "ID_UG", 0);
  ID_Object_Type = Get_XML_Attribute_Int(ANode, "ID_OT", 0);
  ID_Object = Get_XML_Attribute_Int(ANode, "ID_Obj", 0);
  iRight = static_cast<TDB_Right>(Get_XML_Attribute_Int(ANode, "iRight", dbrNone));
}

TRM_Right::TRM_Right(const TADOQuery& AQuery) : TRM_Right() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  iRight = static_cast<TDB_Right>(AQuery.Fields(1).AsInteger());
  ID_Users_Group = AQuery.Fields(2).AsInteger();
  ID_Object = AQuery.Fields(3).AsInteger();
  ID_Object_Type = AQuery.Fields(4).AsInteger();
  iAction = dbaNone;
}

TRM_Right::~TRM_Right() { DB_Forget_Commit_Effects(this); }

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
  Write_Item_Right(*this, Attribute_Rights, iRight == dbrNone ? dbaDel : iAction, ARight_OT, AModification);
}

TRM_Right_Object* Create_Right_Object() { return new TRM_Right_Object(); }
TRM_Right_Attribute* Create_Right_Attribute() { return new TRM_Right_Attribute(); }
