/*
 * TS_Series_Type is one series of a table type: its name, order, multiple and numerical flags,
 * unit and owning table type. It is read from an S_Series_Type row through Series_Type_Row, from
 * XML with short attribute names, and written back to XML. It reaches the database only through
 * Write_In_Table_Type, which TS_Table_Type::Write calls with the table type's key. The new
 * identifier, table type and action are set only at commit, through DB_On_Commit, and the
 * destructor forgets these effects.
 */
#include "structure/units/table_types.h"

#include "foundation/helpers/coded_error.h"
#include "foundation/objects/object_lists.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/text/format.h"
#include "structure/structure_state.h"
#include "structure/upward_calls.h"
#include "foundation/database/write_support.h"
#include "lumden/type_codes.h"

// The columns in the order of the row constructor (lumden/table_types.h). A
// series belongs to one table type, named when the series is inserted.
const TRow_Description<TS_Series_Type>& Series_Type_Row() {
  using S = TS_Series_Type;
  // ID_S_Table_Type is marked cwOn_Insert, and the parameter callback in Write_In_Table_Type sets
  // pID_S_Table_Type only when inserting.
  static const TRow_Description<S> Row("S_Series_Type",
                                       {Column<&TNamed_Object::sName>("sName", ckText),
                                        Column<&TNamed_Object::iOrder>("iOrder", ckInteger),
                                        Column<&S::ID_Table_Type>("ID_S_Table_Type", ckInteger, nrOf_Kind, cwOn_Insert),
                                        Column<&S::bMultiple>("bMultiple", ckFlag),
                                        Column<&S::bNumerical>("bNumerical", ckFlag),
                                        Column<&S::ID_Unit>("ID_S_Unit", ckInteger, nrNot_Positive)});
  return Row;
}

// Zero identifiers: a unit of 0 or less counts as no unit in Get_Name_Complete.
TS_Series_Type::TS_Series_Type() : bMultiple(false), ID_Table_Type(0), bNumerical(false), ID_Unit(0) {
  TD = iTD_Series_Type;
}

TS_Series_Type::TS_Series_Type(const TS_Series_Type& ASeries_Type) = default;

// A query at Eof leaves the defaults.
TS_Series_Type::TS_Series_Type(const TADOQuery& AQuery) : TS_Series_Type() {
  if (AQuery.Eof()) return;
  Series_Type_Row().Read(AQuery, *this);
}

TS_Series_Type::TS_Series_Type(const TXML_Node& ANode, const std::string& ADir_Files)
    : TTree_Object(ANode, ADir_Files),
      bMultiple(Get_XML_Attribute_Bool(ANode, "bN", false)),
      ID_Table_Type(Get_XML_Attribute_Int(ANode, "ID_TT", 0)),
      bNumerical(Get_XML_Attribute_Bool(ANode, "bNum", false)),
      ID_Unit(Get_XML_Attribute_Int(ANode, "ID_Unit", 0)) {
  TD = iTD_Series_Type;
}

TS_Series_Type::~TS_Series_Type() { DB_Forget_Commit_Effects(this); }

TXML_Node TS_Series_Type::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                       TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                       const std::string& AName) {
  // The base node is always written with xmlvOnlyValues, whatever AVerbosity asks for.
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, xmlvOnlyValues, ADir_Files, AUse_RPath, AName);
  // The order of the columns travels with them.
  Set_XML_Attribute_Int(ADocument, Element, "iOrder", false, iOrder);
  Set_XML_Attribute_Bool(ADocument, Element, "bN", false, bMultiple);
  Set_XML_Attribute_Int(ADocument, Element, "ID_TT", false, ID_Table_Type);
  Set_XML_Attribute_Bool(ADocument, Element, "bNum", false, bNumerical);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Unit", false, ID_Unit);
  return Element;
}

TID_Object* TS_Series_Type::Copy() { return new TS_Series_Type(*this); }
void TS_Series_Type::Set_Multiple(bool AMultiple) { bMultiple = AMultiple; }
bool TS_Series_Type::Get_Multiple() { return bMultiple; }
void TS_Series_Type::Set_ID_Unit(int32_t AID_Unit) { ID_Unit = AID_Unit; }
int32_t TS_Series_Type::Get_ID_Unit() { return ID_Unit; }
void TS_Series_Type::Set_Numerical(bool ANumerical) { bNumerical = ANumerical; }
bool TS_Series_Type::Get_Numerical() { return bNumerical; }
void TS_Series_Type::Set_ID_Table_Type(int32_t AID_Table_Type) { ID_Table_Type = AID_Table_Type; }
int32_t TS_Series_Type::Get_ID_Table_Type() { return ID_Table_Type; }

// With the name "Flow" and unit 7 named "m3/h" in the loaded units, this gives "Flow [m3/h]". With
// no unit, or a unit not found, it gives the bare name.
std::string TS_Series_Type::Get_Name_Complete() {
  auto* pUnit = dynamic_cast<TNamed_Object*>(Get_Object_In_OL(Structure_State().rOL_Unit, ID_Unit, false));
  if (ID_Unit <= 0 || !pUnit) return Get_Name();
  return Fmt("%s [%s]", Get_Name(), pUnit->Get_Name());
}

// Runs inside the table type's Write_In_Transaction when called from TS_Table_Type::Write. The row
// action follows iAction, and the returned identifier is the row's key, new on insert.
void TS_Series_Type::Write_In_Table_Type(int32_t AID_Table_Type) {
  Write_In_Transaction([this, AID_Table_Type] {
    // The table type's key may be a new one, which the series takes at the commit.
    const int32_t iID = Apply_Row_Action(
        Series_Type_Row(), *this, iAction, [](int32_t AID) { Delete_Series_Type(iTD_Series_Type, AID); },
        [AID_Table_Type](TADOQuery& AQuery, bool AInsert) {
          if (AInsert) Set_Param_Integer(AQuery, "pID_S_Table_Type", AID_Table_Type, false);
        });
    // ID, ID_Table_Type and iAction change only at commit, so a rolled-back write leaves the
    // object as it was and it can be written again.
    const TDB_Action iDone = Action_After_Write(iAction);
    DB_On_Commit(this, [this, iID, iDone, AID_Table_Type] {
      ID = iID;
      ID_Table_Type = AID_Table_Type;
      iAction = iDone;
    });
  });
}

// The series' values go first, through the upper layer's call, and then the row, both in one
// transaction.
void Delete_Series_Type(int32_t ATD, int32_t AID) {
  if (ATD != iTD_Series_Type) throw EDelete_Function(iTD_Series_Type, ATD);
  Write_In_Transaction([AID] {
    Structure_Upward_Calls().Delete_Series_Values(AID);
    Delete_Row("S_Series_Type", AID, Get_Main_Connection(), true, nullptr);
  });
}

// The caller owns the new object.
TS_Series_Type* Create_Series_Type() { return new TS_Series_Type(); }
