/*
 * Maps units, and conversions between units, to their S_Unit and S_Conversion rows and to XML, and
 * deletes them. Each class reads itself from a query's current row or from an XML node. It writes
 * through Write_Row with its row description and gives Write_Row the deletion of its own
 * identifier as a callback. A unit's deletion first removes the conversions from or to it and the
 * attributes' permissions naming it, then its own row, all in one transaction, so no stored
 * conversion or permission is left naming a unit that is gone.
 */
#include "structure/units/units.h"

#include <limits>

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/type_codes.h"
#include "platform/sys_utils.h"

const TRow_Description<TS_Unit>& Unit_Row() {
  static const TRow_Description<TS_Unit> Row("S_Unit", {Column<&TS_Unit::sName>("sName", ckText)});
  return Row;
}

const TRow_Description<TS_Conversion>& Conversion_Row() {
  using T = TS_Conversion;
  // The two units are fixed once the conversion exists: a modification writes its factors.
  static const TRow_Description<T> Row("S_Conversion",
                                       {Column<&T::ID_Unit_Src>("ID_S_Unit_Src", ckInteger, nrOf_Kind, cwOn_Insert),
                                        Column<&T::ID_Unit_Dest>("ID_S_Unit_Dest", ckInteger, nrOf_Kind, cwOn_Insert),
                                        Column<&T::fA>("fA", ckFloat), Column<&T::fB>("fB", ckFloat)});
  return Row;
}

// --- TS_Unit

TS_Unit::TS_Unit() { TD = iTD_Unit; }
TS_Unit::TS_Unit(const TS_Unit& AUnit) = default;

TS_Unit::TS_Unit(const TADOQuery& AQuery) : TS_Unit() {
  // At end of data the unit keeps its defaults, type code included, rather than reading a row that
  // isn't there.
  if (!AQuery.Eof()) Unit_Row().Read(AQuery, *this);
}

TS_Unit::TS_Unit(const TXML_Node& ANode, const std::string& ADir_Files) : TNamed_Object(ANode, ADir_Files) {
  // Set in the body, after the base has read the node, so the object carries the unit's type code
  // whatever the base assigned.
  TD = iTD_Unit;
}

TS_Unit::~TS_Unit() { DB_Forget_Commit_Effects(this); }

TID_Object* TS_Unit::Copy() { return new TS_Unit(*this); }

void TS_Unit::Write() {
  Write_Row(Unit_Row(), *this, [](int32_t AID) { Delete_Unit(iTD_Unit, AID); });
}

// --- TS_Conversion

TS_Conversion::TS_Conversion() : ID_Unit_Src(0), ID_Unit_Dest(0), fA(1.0), fB(0.0) { TD = iTD_Conversion; }
TS_Conversion::TS_Conversion(const TS_Conversion& AConversion) = default;

TS_Conversion::TS_Conversion(const TADOQuery& AQuery) : TS_Conversion() {
  // An empty query leaves the defaults: fA at 1.0, fB at 0.0 and both units at 0.
  if (!AQuery.Eof()) Conversion_Row().Read(AQuery, *this);
}

// Unlike the default constructor, an absent fA or fB reads as NaN here rather than 1.0 or 0.0, and
// an absent unit identifier reads as 0.
TS_Conversion::TS_Conversion(const TXML_Node& ANode, const std::string& ADir_Files)
    : TID_Object(ANode, ADir_Files),
      ID_Unit_Src(Get_XML_Attribute_Int(ANode, "ID_Unit_Src", 0)),
      ID_Unit_Dest(Get_XML_Attribute_Int(ANode, "ID_Unit_Dest", 0)),
      fA(Get_XML_Attribute_Float(ANode, "fA", NaN)),
      fB(Get_XML_Attribute_Float(ANode, "fB", NaN)) {
  TD = iTD_Conversion;
}

TS_Conversion::~TS_Conversion() { DB_Forget_Commit_Effects(this); }

TXML_Node TS_Conversion::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                      TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                      const std::string& AName) {
  TXML_Node Element = TID_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Unit_Src", false, ID_Unit_Src);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Unit_Dest", false, ID_Unit_Dest);
  Set_XML_Attribute_Float(ADocument, Element, "fA", false, fA);
  Set_XML_Attribute_Float(ADocument, Element, "fB", false, fB);
  return Element;
}

TID_Object* TS_Conversion::Copy() { return new TS_Conversion(*this); }
int32_t TS_Conversion::Get_ID_Unit_Src() { return ID_Unit_Src; }
void TS_Conversion::Set_ID_Unit_Src(int32_t AID_Unit) { ID_Unit_Src = AID_Unit; }
int32_t TS_Conversion::Get_ID_Unit_Dest() { return ID_Unit_Dest; }
void TS_Conversion::Set_ID_Unit_Dest(int32_t AID_Unit) { ID_Unit_Dest = AID_Unit; }
double TS_Conversion::Get_A() { return fA; }
void TS_Conversion::Set_A(double AA) { fA = AA; }
double TS_Conversion::Get_B() { return fB; }
void TS_Conversion::Set_B(double AB) { fB = AB; }

void TS_Conversion::Write() {
  Write_Row(Conversion_Row(), *this, [](int32_t AID) { Delete_Conversions(iTD_Conversion, AID); });
}

// --- deletions

void Delete_Unit(int32_t ATD, int32_t AID) {
  // Only the unit's type code is accepted; the error carries both the expected code and the given
  // one.
  if (ATD != iTD_Unit) throw EDelete_Function(iTD_Unit, ATD);
  Write_In_Transaction([AID] {
    // Opens its own transaction, nested in this one, and with iTD_Unit deletes every conversion
    // whose source or destination is this unit.
    Delete_Conversions(iTD_Unit, AID);
    // The unit can no longer be allowed for an attribute.
    auto Query = Create_Query();
    Query->Set_SQL("DELETE FROM PEntite_Unite WHERE ID_Unite = :pID");
    Set_Param_Integer(*Query, "pID", AID, false);
    Exec_SQL(*Query, nullptr, true);
    // The row goes last, once nothing deleted above still names the unit.
    Delete_Row("S_Unit", AID, Get_Main_Connection(), true, nullptr);
  });
}

void Delete_Conversions(int32_t ATD, int32_t AID) {
  // Any other code raises the error with the conversion's code as the expected one, even though a
  // unit's code is also accepted.
  if (ATD != iTD_Conversion && ATD != iTD_Unit) throw EDelete_Function(iTD_Conversion, ATD);
  Write_In_Transaction([ATD, AID] {
    auto Query = Create_Query();
    // Example: Delete_Conversions(iTD_Unit, 7) removes every row with ID_S_Unit_Src = 7 or
    // ID_S_Unit_Dest = 7, while Delete_Conversions(iTD_Conversion, 7) removes only conversion 7.
    // The unit's statement uses one parameter twice, bound once.
    Query->Set_SQL(ATD == iTD_Conversion
                       ? "DELETE FROM S_Conversion WHERE ID_S_Conversion = :pID"
                       : "DELETE FROM S_Conversion WHERE ID_S_Unit_Src = :pID OR ID_S_Unit_Dest = :pID");
    Set_Param_Integer(*Query, "pID", AID, false);
    Exec_SQL(*Query, nullptr, true);
  });
}

// Both give a new, unsaved object that the caller owns.
TS_Unit* Create_Unit() { return new TS_Unit(); }
TS_Conversion* Create_Conversion() { return new TS_Conversion(); }
