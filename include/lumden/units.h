// Units of measure and the affine conversions between two of them.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"

class TADOQuery;

// A unit of measure: its name is the unit (type code -6).
class LUMDEN_API TS_Unit : public TNamed_Object {
 public:
  TS_Unit();
  TS_Unit(const TS_Unit& AUnit);
  // The current row (ID_S_Unit, sName); nothing read at the end of the data.
  explicit TS_Unit(const TADOQuery& AQuery);
  TS_Unit(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Unit() override;

  TID_Object* Copy() override;
  // Applies the pending action to S_Unit; a deletion goes through Delete_Unit.
  virtual void Write();
};

// Converts a value x of the source unit into fB + fA * x of the destination
// unit (type code -61).
class LUMDEN_API TS_Conversion : public TID_Object {
 public:
  TS_Conversion();
  TS_Conversion(const TS_Conversion& AConversion);
  // The current row (key, source, destination, fA, fB; NULL is NaN).
  explicit TS_Conversion(const TADOQuery& AQuery);
  TS_Conversion(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Conversion() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual int32_t Get_ID_Unit_Src();
  virtual void Set_ID_Unit_Src(int32_t AID_Unit);
  virtual int32_t Get_ID_Unit_Dest();
  virtual void Set_ID_Unit_Dest(int32_t AID_Unit);
  virtual double Get_A();
  virtual void Set_A(double AA);
  virtual double Get_B();
  virtual void Set_B(double AB);
  // Applies the pending action to S_Conversion; a modification writes only fA and fB.
  virtual void Write();

  int32_t ID_Unit_Src;
  int32_t ID_Unit_Dest;
  double fA;
  double fB;
};

// Exported. New empty objects; the caller owns them.
LUMDEN_EXPORT TS_Unit* Create_Unit();
LUMDEN_EXPORT TS_Conversion* Create_Conversion();
