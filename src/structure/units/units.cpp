#include "structure/units/units.h"

#include <limits>

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/database/write_support.h"
#include "lumden/type_codes.h"

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// --- TS_Unit

TS_Unit::TS_Unit() { TD = iTD_Unit; }
TS_Unit::TS_Unit(const TS_Unit& AUnit) = default;

TS_Unit::TS_Unit(const TADOQuery& AQuery) : TS_Unit() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  sName = Field_Trimmed(AQuery.Fields(1));
  iAction = dbaNone;
}

TS_Unit::TS_Unit(const TXML_Node& ANode, const std::string& ADir_Files) : TNamed_Object(ANode, ADir_Files) {
  TD = iTD_Unit;
}

TS_Unit::~TS_Unit() { DB_Forget_Commit_Effects(this); }

TID_Object* TS_Unit::Copy() { return new TS_Unit(*this); }

void TS_Unit::Write() {
  Write_In_Transaction([this] {
    int32_t iID = ID;
    switch (iAction) {
      case dbaAdd:
      case dbaModif: {
        auto Query = Create_Query();
        Query->Set_SQL(iAction == dbaAdd ? "INSERT INTO S_Unit (sName) VALUES (:psName)"
                                         : "UPDATE S_Unit SET sName = :psName WHERE ID_S_Unit = :pID");
        Set_Param_String(*Query, "psName", sName);
        if (iAction == dbaAdd) {
          iID = Exec_Insert_Get_ID(*Query, "S_Unit");
        } else {
          Set_Param_Integer(*Query, "pID", ID, false);
          Exec_SQL(*Query, nullptr, true);
        }
        break;
      }
      case dbaDel: Delete_Unit(iTD_Unit, ID); break;
      case dbaNone: break;
    }
    Commit_Write(this, iID, Action_After_Write(iAction));
  });
}

// --- TS_Conversion

TS_Conversion::TS_Conversion() : ID_Unit_Src(0), ID_Unit_Dest(0), fA(1.0), fB(0.0) { TD = iTD_Conversion; }
TS_Conversion::TS_Conversion(const TS_Conversion& AConversion) = default;

TS_Conversion::TS_Conversion(const TADOQuery& AQuery) : TS_Conversion() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  ID_Unit_Src = AQuery.Fields(1).AsInteger();
  ID_Unit_Dest = AQuery.Fields(2).AsInteger();
  fA = Field_Float(AQuery.Fields(3));
  fB = Field_Float(AQuery.Fields(4));
  iAction = dbaNone;
}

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
  Write_In_Transaction([this] {
    int32_t iID = ID;
    switch (iAction) {
      case dbaAdd: {
        auto Query = Create_Query();
        Query->Set_SQL(
            "INSERT INTO S_Conversion (ID_S_Unit_Src, ID_S_Unit_Dest, fA, fB) "
            "VALUES (:pID_S_Unit_Src, :pID_S_Unit_Dest, :pfA, :pfB)");
        Set_Param_Integer(*Query, "pID_S_Unit_Src", ID_Unit_Src, false);
        Set_Param_Integer(*Query, "pID_S_Unit_Dest", ID_Unit_Dest, false);
        Set_Param_Float(*Query, "pfA", fA, NaN);
        Set_Param_Float(*Query, "pfB", fB, NaN);
        iID = Exec_Insert_Get_ID(*Query, "S_Conversion");
        break;
      }
      case dbaModif: {
        auto Query = Create_Query();
        Query->Set_SQL("UPDATE S_Conversion SET fA = :pfA, fB = :pfB WHERE ID_S_Conversion = :pID");
        Set_Param_Float(*Query, "pfA", fA, NaN);
        Set_Param_Float(*Query, "pfB", fB, NaN);
        Set_Param_Integer(*Query, "pID", ID, false);
        Exec_SQL(*Query, nullptr, true);
        break;
      }
      case dbaDel: Delete_Conversions(iTD_Conversion, ID); break;
      case dbaNone: break;
    }
    Commit_Write(this, iID, Action_After_Write(iAction));
  });
}

// --- deletions

void Delete_Unit(int32_t ATD, int32_t AID) {
  if (ATD != iTD_Unit) throw EDelete_Function(iTD_Unit, ATD);
  Write_In_Transaction([AID] {
    Delete_Conversions(iTD_Unit, AID);
    // The unit can no longer be allowed for an attribute.
    auto Query = Create_Query();
    Query->Set_SQL("DELETE FROM PEntite_Unite WHERE ID_Unite = :pID");
    Set_Param_Integer(*Query, "pID", AID, false);
    Exec_SQL(*Query, nullptr, true);
    Delete_Row("S_Unit", AID, Get_Main_Connection(), true, nullptr);
  });
}

void Delete_Conversions(int32_t ATD, int32_t AID) {
  if (ATD != iTD_Conversion && ATD != iTD_Unit) throw EDelete_Function(iTD_Conversion, ATD);
  Write_In_Transaction([ATD, AID] {
    auto Query = Create_Query();
    Query->Set_SQL(ATD == iTD_Conversion
                       ? "DELETE FROM S_Conversion WHERE ID_S_Conversion = :pID"
                       : "DELETE FROM S_Conversion WHERE ID_S_Unit_Src = :pID OR ID_S_Unit_Dest = :pID");
    Set_Param_Integer(*Query, "pID", AID, false);
    Exec_SQL(*Query, nullptr, true);
  });
}

TS_Unit* Create_Unit() { return new TS_Unit(); }
TS_Conversion* Create_Conversion() { return new TS_Conversion(); }
