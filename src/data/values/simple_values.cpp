// Booleans and dates.
#include "data/values/data_values.h"

#include "data/values/value_attributes.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/login/translation.h"
#include "foundation/helpers/web_fields.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_writer.h"
#include "platform/text/date_format.h"
#include "platform/text/date_time.h"
#include "platform/sys_utils.h"
#include "lumden/type_codes.h"

// --- TD_Data_Boolean

TD_Data_Boolean::TD_Data_Boolean() : bValue(false) { TD = iTD_Boolean; }
TD_Data_Boolean::TD_Data_Boolean(const TD_Data_Boolean& AData) = default;

// Delegating to the default constructor first gives the boolean code, and an exhausted query
// leaves an empty false value. Otherwise column 3 holds Valeur, the first column after object,
// attribute and key in the kind's row layout.
TD_Data_Boolean::TD_Data_Boolean(const TADOQuery& AQuery) : TD_Data_Boolean() {
  if (AQuery.Eof()) return;
  Read_Row_Base(AQuery);
  bValue = Row_Bool(AQuery, 3);
}

TD_Data_Boolean::TD_Data_Boolean(const TXML_Node& ANode, const std::string& ADir_Files)
    : TD_Data(ANode, ADir_Files), bValue(Get_XML_Attribute_Bool(ANode, "bVal", false)) {}

// Only the text "1" in field 6 of the web string makes the value true; "0", "true" or an empty
// field all give false.
TD_Data_Boolean::TD_Data_Boolean(const std::string& AWEB_String)
    : TD_Data(AWEB_String), bValue(TWeb_Fields(AWEB_String).Text(6) == "1") {}

TD_Data_Boolean::~TD_Data_Boolean() = default;

TXML_Node TD_Data_Boolean::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                        TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                        const std::string& AName) {
  return Value_XML_Node(*this, ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName,
                        TBusiness_Text{*this});
}

void TD_Data_Boolean::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                                bool AUse_RPath, const std::string& AName) {
  TD_Data::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Bool(AOut, "bVal", true, bValue);
}

TID_Object* TD_Data_Boolean::Copy() { return new TD_Data_Boolean(*this); }

void TD_Data_Boolean::Write() {
  // The lambda binds only the kind's own column, as parameter pValeur. The rest of the row is left
  // to Write_Value_Row.
  Write_Value_Row(*this, "Donnee_Booleen", {"Valeur"},
                  [this](TADOQuery& AQuery) { Set_Param_Boolean(AQuery, "pValeur", bValue); });
}

bool TD_Data_Boolean::SameValue(TD_Data* AData, bool ACompare_IDs) {
  auto* pOther = dynamic_cast<TD_Data_Boolean*>(AData);
  if (!pOther || !TD_Data::SameValue(AData, ACompare_IDs)) return false;
  // The base comparison runs first, so a value of another class or with different shared fields
  // never matches. A value marked for deletion (dbaDel) then matches whatever either boolean
  // holds.
  return iAction == dbaDel || pOther->bValue == bValue;
}

std::string TD_Data_Boolean::ToString(bool AFormated, bool, TObjectList*) {
  // Formatted text is the translated Oui or Non; unformatted text comes from Bool_To_Str.
  if (AFormated) return bValue ? Tr("Oui") : Tr("Non");
  return Bool_To_Str(bValue);
}

void TD_Data_Boolean::Set_Value(bool AValue) { bValue = AValue; }
bool TD_Data_Boolean::Get_Value() { return bValue; }

// --- TD_Data_Date

TD_Data_Date::TD_Data_Date() : fValue(Date()) { TD = iTD_Date; }
TD_Data_Date::TD_Data_Date(const TD_Data_Date& AData) = default;

// The row gives the date: today's is only read when there is none.
TD_Data_Date::TD_Data_Date(const TADOQuery& AQuery) : fValue(0) {
  // The code is set by hand here because this constructor does not delegate to the default one.
  TD = iTD_Date;
  // An exhausted query gives today's date, as the default constructor does. Otherwise column 3
  // (Valeur) holds the date as a number.
  if (AQuery.Eof()) {
    fValue = Date();
    return;
  }
  Read_Row_Base(AQuery);
  fValue = Row_Float(AQuery, 3);
}

// A node without fVal, like a web string whose field 6 gives no number, leaves the value NaN
// rather than today.
TD_Data_Date::TD_Data_Date(const TXML_Node& ANode, const std::string& ADir_Files)
    : TD_Data(ANode, ADir_Files), fValue(Get_XML_Attribute_Float(ANode, "fVal", NaN)) {}

TD_Data_Date::TD_Data_Date(const std::string& AWEB_String)
    : TD_Data(AWEB_String), fValue(TWeb_Fields(AWEB_String).Float_Def(6, NaN)) {}

TD_Data_Date::~TD_Data_Date() = default;

TXML_Node TD_Data_Date::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                     TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                     const std::string& AName) {
  return Value_XML_Node(*this, ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName,
                        TBusiness_Text{*this});
}

void TD_Data_Date::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                             bool AUse_RPath, const std::string& AName) {
  TD_Data::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Float(AOut, "fVal", false, fValue);
}

TID_Object* TD_Data_Date::Copy() { return new TD_Data_Date(*this); }

void TD_Data_Date::Write() {
  Write_Value_Row(*this, "Donnee_Date", {"Valeur"}, [this](TADOQuery& AQuery) {
    // The date is bound with a subject that names the attribute; an attribute the cache does not
    // hold gives an empty name.
    Set_Param_Date_Number(AQuery, "pValeur", fValue, TDate_Subject{dhAttribute, Value_Attribute_Name(ID_Attribute)});
  });
}

bool TD_Data_Date::SameValue(TD_Data* AData, bool ACompare_IDs) {
  auto* pOther = dynamic_cast<TD_Data_Date*>(AData);
  if (!pOther || !TD_Data::SameValue(AData, ACompare_IDs)) return false;
  // Dates are compared with Same_Float rather than ==, after the same class and base checks as
  // booleans, and a value marked for deletion matches any date.
  return iAction == dbaDel || Same_Float(pOther->fValue, fValue);
}

std::string TD_Data_Date::ToString(bool AFormated, bool, TObjectList*) {
  // Unformatted, the date is its raw number. Formatted, the pattern depends on the code:
  // iTD_Date_Only takes "ddddd", while iTD_Date and iTD_Date_Time take "c".
  if (!AFormated) return Float_To_Str(fValue);
  // "c" leaves the time out at midnight.
  return Format_DateTime(TD == iTD_Date_Only ? "ddddd" : "c", fValue);
}

void TD_Data_Date::Set_Value(double AValue) { fValue = AValue; }
double TD_Data_Date::Get_Value() { return fValue; }
