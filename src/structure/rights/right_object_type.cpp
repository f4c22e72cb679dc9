#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/xml/xml_helpers.h"
#include "structure/rights/rights.h"
#include "foundation/database/write_support.h"

namespace {
// Rows told apart by the group and the object type.
const TRow_Description<TRM_Right_Object_Type>& OT_Right_Row() {
  using R = TRM_Right_Object_Type;
  static const TRow_Description<R> Row(
      "RM_Right_Object_Type",
      {Column<&R::iRight>("iRight", ckInteger),
       Column<&R::ID_Users_Group>("ID_RM_Users_Group", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&R::ID_Object>("ID_S_Object_Type", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&R::iRight_New_Object>("iRight_New_Object", ckInteger),
       Column<&R::iRight_Lkd_Object>("iRight_Lkd_Object", ckInteger)});
  return Row;
}

// One row of the group with ARight for every item of the object type (rows of
// ATable's items column AItems, found in AItems_Table by its object-type
// column) on which the group has none yet: writing the defaults again never
// gives a group two rows on one item.
void Grant_On_Items(const char* ATable, const char* AItem_Column, const char* AItems_Table, const char* AItems_Key,
                    int32_t AID_Users_Group, int32_t AID_Object_Type, TDB_Right ARight) {
  auto Query = Create_Query();
  Query->Set_SQL(std::string("INSERT INTO ") + ATable + " (iRight, ID_RM_Users_Group, " + AItem_Column +
                 ") SELECT :piRight, :pID_Users_Group, I." + AItems_Key + " FROM " + AItems_Table +
                 " I WHERE I.ID_Type_Entite = :pID_Object_Type AND NOT EXISTS (SELECT 1 FROM " + ATable +
                 " R WHERE R." + AItem_Column + " = I." + AItems_Key + " AND R.ID_RM_Users_Group = :pID_Users_Group)");
  Set_Param_Integer(*Query, "piRight", ARight, false);
  Set_Param_Integer(*Query, "pID_Users_Group", AID_Users_Group, false);
  Set_Param_Integer(*Query, "pID_Object_Type", AID_Object_Type, false);
  Exec_SQL(*Query, nullptr, true);
}
}  // namespace

TRM_Right_Object_Type::TRM_Right_Object_Type() { TD = iTD_Right_Object_Type; }

TRM_Right_Object_Type::TRM_Right_Object_Type(const TRM_Right_Object_Type& ARight) = default;

TRM_Right_Object_Type::TRM_Right_Object_Type(const TXML_Node& ANode, const std::string& ADir_Files)
    : TRM_Right(ANode, ADir_Files) {
  TD = iTD_Right_Object_Type;
  iRight_New_Object = static_cast<TDB_Right>(Get_XML_Attribute_Int(ANode, "iRight_New_Obj", dbrNone));
  iRight_Lkd_Object = static_cast<TDB_Right>(Get_XML_Attribute_Int(ANode, "iRight_Lkd_Obj", dbrNone));
  iRight_DB = iRight;
}

TRM_Right_Object_Type::TRM_Right_Object_Type(const TADOQuery& AQuery) : TRM_Right_Object_Type() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  iRight = static_cast<TDB_Right>(AQuery.Fields(1).AsInteger());
  ID_Users_Group = AQuery.Fields(2).AsInteger();
  ID_Object = AQuery.Fields(3).AsInteger();
  ID_Object_Type = ID_Object;
  iRight_New_Object = static_cast<TDB_Right>(AQuery.Fields(4).AsInteger());
  iRight_Lkd_Object = static_cast<TDB_Right>(AQuery.Fields(5).AsInteger());
  iRight_DB = iRight;
  iAction = dbaNone;
}

TRM_Right_Object_Type::~TRM_Right_Object_Type() = default;

TXML_Node TRM_Right_Object_Type::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                              TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                                              bool AUse_RPath, const std::string& AName) {
  TXML_Node Element = TRM_Right::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(ADocument, Element, "iRight_New_Obj", false, iRight_New_Object);
  Set_XML_Attribute_Int(ADocument, Element, "iRight_Lkd_Obj", false, iRight_Lkd_Object);
  return Element;
}

TID_Object* TRM_Right_Object_Type::Copy() { return new TRM_Right_Object_Type(*this); }
void TRM_Right_Object_Type::Set_Right_New_Object(TDB_Right ARight) { iRight_New_Object = ARight; }
TDB_Right TRM_Right_Object_Type::Get_Right_New_Object() { return iRight_New_Object; }
void TRM_Right_Object_Type::Set_Right_Lkd_Object(TDB_Right ARight) { iRight_Lkd_Object = ARight; }
TDB_Right TRM_Right_Object_Type::Get_Right_Lkd_Object() { return iRight_Lkd_Object; }
bool TRM_Right_Object_Type::Get_Right_Modified() { return iRight != iRight_DB; }

void TRM_Right_Object_Type::Write(bool AWrite_Default_Object_Right, bool AWrite_Default_Attribute_Rights) {
  // A right of dbrNone is deleted; one never stored just stops being added (the
  // rule of Set_Action, applied here so that a rolled-back write changes nothing).
  TDB_Action Action = iAction;
  if (iRight == dbrNone) Action = Action == dbaAdd ? dbaNone : dbaDel;
  Write_In_Transaction([&] {
    const bool bModified = Get_Right_Modified();
    if (Action == dbaDel && ID_Users_Group > 0) {
      // A right without a group stores nothing of its own: every group's rows stay.
      Delete_Object_Rights(iTD_Object_Type, ID_Object, ID_Users_Group);
      Delete_Attribute_Rights(iTD_Object_Type, ID_Object, ID_Users_Group);
      Delete_Object_Type_Rights(iTD_Object_Type, ID_Object, ID_Users_Group);
    }
    Action = Store_Row_By_Fixed_Columns(OT_Right_Row(), *this, Action);
    // Only a changed right rewrites the group's rights on the type's objects
    // and attributes of a row that was there: they are put back below.
    if (Action == dbaModif && bModified && AWrite_Default_Object_Right)
      Delete_Object_Rights(iTD_Object_Type, ID_Object, ID_Users_Group);
    if (Action == dbaModif && bModified && AWrite_Default_Attribute_Rights)
      Delete_Attribute_Rights(iTD_Object_Type, ID_Object, ID_Users_Group);
    if (Action != dbaDel && bModified) {
      if (AWrite_Default_Object_Right && iRight_New_Object > dbrNone)
        Grant_On_Items("RM_Right_Object", "ID_S_Object", "Entite", "ID_Entite", ID_Users_Group, ID_Object,
                       iRight_New_Object);
      const TDB_Right Attribute_Right = Get_Attribute_Right_Deduced(iRight);
      if (AWrite_Default_Attribute_Rights && Attribute_Right > dbrNone)
        Grant_On_Items("RM_Right_Attribute", "ID_S_Attribute", "Propriete_Entite", "ID_Propriete_Entite",
                       ID_Users_Group, ID_Object, Attribute_Right);
    }
    // What the database holds from the commit on.
    TDB_Right Right_DB = iRight_DB;
    if (Action == dbaAdd || Action == dbaModif) Right_DB = iRight;
    if (Action == dbaDel) Right_DB = dbrNone;
    DB_On_Commit(this, [this, Action, Right_DB] {
      iAction = Action_After_Write(Action);
      iRight_DB = Right_DB;
    });
  });
}

TRM_Right_Object_Type* Create_Right_Object_Type() { return new TRM_Right_Object_Type(); }
