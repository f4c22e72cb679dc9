// Data values: one value of one attribute for one object. TD_Data is the base
// of every kind; the simple kinds (boolean, date, short text, long text, URL,
// decimal) keep their rows in one table each. Hosts call the virtual
// operations directly, so their order is part of the interface: each class
// only appends after its base's.
//
// Every kind is built four ways: empty (pending action dbaAdd), from the
// current row of a query (column 0 the object, 1 the attribute, 2 the row's
// key, then the kind's columns; dbaNone; a query at its end gives an empty
// value), from an XML element, and from the web form "ID|TD|iAction|
// ID_Object|ID_Attribute|..." read by the one web tokenizer (fields 1 to 5
// must be decimal integers, else EConvertError; an action outside 0..3 raises
// EDev). Absent numbers and dates are NaN in memory and NULL in the database.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/xml_dom.h"

class TADOQuery;

class LUMDEN_API TD_Data : public TID_Object {
 public:
  TD_Data();
  TD_Data(const TD_Data& AData);
  TD_Data(const TXML_Node& ANode, const std::string& ADir_Files);
  explicit TD_Data(const std::string& AWEB_String);
  ~TD_Data() override;

  // The value's element (other verbosities), or its text appended to the
  // parent's "Att" element of the attribute's name (xmlvBusiness_View).
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  // Applies the pending action to the database in one nested transaction;
  // the new key and the action after the write (dbaNone, or dbaDel after a
  // deletion) reach the value when the outermost transaction commits. On
  // failure everything rolls back and the error is raised again, the value
  // keeping its key and action.
  virtual void Write() = 0;
  // Same class as this (or derived from it), same object and attribute when
  // ACompare_IDs, both deleted or neither; then the kind's content.
  virtual bool SameValue(TD_Data* AData, bool ACompare_IDs);
  virtual void Set_ID_Object(int32_t AID_Object);
  virtual int32_t Get_ID_Object();
  virtual void Set_ID_Attribute(int32_t AID_Attribute);
  virtual int32_t Get_ID_Attribute();
  // The value as text: formatted for display, else the exchange form ("<br>"
  // for line breaks, "<v>" between the parts of an interval, "." as mark).
  virtual std::string ToString(bool AFormated, bool ADisplay_Unit, TObjectList* AOL_Object);

  int32_t ID_Object;
  int32_t ID_Attribute;

 protected:
  // The business-view "Att" element of this value's attribute under the parent.
  TXML_Node Business_View_Element(const IXML_Document& ADocument, const TXML_Node& ANode_Parent);
  // The base part of a query row: object, attribute, key, and dbaNone.
  void Read_Row_Base(const TADOQuery& AQuery);
};

class LUMDEN_API TD_Data_Boolean : public TD_Data {
 public:
  TD_Data_Boolean();
  TD_Data_Boolean(const TD_Data_Boolean& AData);
  explicit TD_Data_Boolean(const TADOQuery& AQuery);
  TD_Data_Boolean(const TXML_Node& ANode, const std::string& ADir_Files);
  explicit TD_Data_Boolean(const std::string& AWEB_String);
  ~TD_Data_Boolean() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  TID_Object* Copy() override;
  void Write() override;
  bool SameValue(TD_Data* AData, bool ACompare_IDs) override;
  // Formatted "Oui"/"Non", else "Vrai"/"Faux" (translated).
  std::string ToString(bool AFormated, bool ADisplay_Unit, TObjectList* AOL_Object) override;
  virtual void Set_Value(bool AValue);
  virtual bool Get_Value();

  bool bValue;
};

class LUMDEN_API TD_Data_Date : public TD_Data {
 public:
  // Today's date, no time.
  TD_Data_Date();
  TD_Data_Date(const TD_Data_Date& AData);
  explicit TD_Data_Date(const TADOQuery& AQuery);
  TD_Data_Date(const TXML_Node& ANode, const std::string& ADir_Files);
  explicit TD_Data_Date(const std::string& AWEB_String);
  ~TD_Data_Date() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  TID_Object* Copy() override;
  void Write() override;
  bool SameValue(TD_Data* AData, bool ACompare_IDs) override;
  // Unformatted the day count; formatted the date (code 80) or the date and
  // time (8, 81; no time at midnight). NaN gives "".
  std::string ToString(bool AFormated, bool ADisplay_Unit, TObjectList* AOL_Object) override;
  virtual void Set_Value(double AValue);
  virtual double Get_Value();

  double fValue;  // days since 1899-12-30; NaN when absent
};

class LUMDEN_API TD_Data_String : public TD_Data {
 public:
  TD_Data_String();
  TD_Data_String(const TD_Data_String& AData);
  explicit TD_Data_String(const TADOQuery& AQuery);
  TD_Data_String(const TXML_Node& ANode, const std::string& ADir_Files);
  explicit TD_Data_String(const std::string& AWEB_String);
  ~TD_Data_String() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  TID_Object* Copy() override;
  void Write() override;
  bool SameValue(TD_Data* AData, bool ACompare_IDs) override;
  // Line breaks of every form become "<br>"; formatted, "<br>" then becomes CR LF.
  std::string ToString(bool AFormated, bool ADisplay_Unit, TObjectList* AOL_Object) override;
  // "<br>" becomes CR LF, "|" is dropped, the ends are trimmed.
  virtual void Set_Value(const std::string& AValue);
  virtual std::string Get_Value();

 private:
  std::string sValue;
};

class LUMDEN_API TD_Data_Text : public TD_Data_String {
 public:
  TD_Data_Text();
  TD_Data_Text(const TD_Data_Text& AData);
  explicit TD_Data_Text(const TADOQuery& AQuery);
  TD_Data_Text(const TXML_Node& ANode, const std::string& ADir_Files);
  explicit TD_Data_Text(const std::string& AWEB_String);
  ~TD_Data_Text() override;

  TID_Object* Copy() override;
  void Write() override;
  bool SameValue(TD_Data* AData, bool ACompare_IDs) override;
};

class LUMDEN_API TD_Data_URL : public TD_Data_String {
 public:
  TD_Data_URL();
  TD_Data_URL(const TD_Data_URL& AData);
  explicit TD_Data_URL(const TADOQuery& AQuery);
  TD_Data_URL(const TXML_Node& ANode, const std::string& ADir_Files);
  explicit TD_Data_URL(const std::string& AWEB_String);
  ~TD_Data_URL() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  TID_Object* Copy() override;
  void Write() override;
  bool SameValue(TD_Data* AData, bool ACompare_IDs) override;
  virtual bool Get_View();
  virtual void Set_View(bool AVisualisation_URL);

  bool bView;  // shown as a view, not as a link
};

class LUMDEN_API TD_Data_Decimal : public TD_Data {
 public:
  TD_Data_Decimal();
  TD_Data_Decimal(const TD_Data_Decimal& AData);
  explicit TD_Data_Decimal(const TADOQuery& AQuery);
  TD_Data_Decimal(const TXML_Node& ANode, const std::string& ADir_Files);
  // Fields 6 minimum, 7 maximum (not for 50), 8 mean (52 only); with a main
  // unit of the attribute, 9 the unit and 10 "1" to convert to the main unit.
  explicit TD_Data_Decimal(const std::string& AWEB_String);
  ~TD_Data_Decimal() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  void Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                 const std::string& AName);
  TID_Object* Copy() override;
  void Write() override;
  bool SameValue(TD_Data* AData, bool ACompare_IDs) override;
  // By the attribute's code (structure cache): unformatted the numbers joined
  // by "<v>" with "." as mark; formatted "de %s à %s ..." or the number, with
  // the attribute's float format, in the value's unit when ADisplay_Unit.
  std::string ToString(bool AFormated, bool ADisplay_Unit, TObjectList* AOL_Object) override;
  virtual double Get_Min();
  virtual double Get_Max();
  virtual double Get_Mean();
  virtual void Set_Min(double AMin);
  virtual void Set_Max(double AMax);
  virtual void Set_Mean(double AMean);
  virtual int32_t Get_ID_Unit();
  virtual void Set_ID_Unit(int32_t AID_Unite);

  // In the attribute's main unit; NaN when absent.
  double fMin;
  double fMax;
  double fMean;
  int32_t ID_Unit;  // the unit the value was entered and is shown in; 0 when none
};
