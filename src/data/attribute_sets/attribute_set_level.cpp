// One level of an attribute set: its row, its XML form and its defined value.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "data/attribute_sets/attribute_sets.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/objects/type_code_sets.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/data_reader.h"
#include "lumden/data_values.h"
#include "lumden/link_values.h"
#include "lumden/structure_cache.h"
#include "platform/sys_utils.h"
#include "platform/text/date_parse.h"
#include "platform/text/format_settings.h"
#include "platform/text/ustring.h"

namespace {
// Linear search, which is enough for the short fixed code lists of this file.
template <size_t N>
bool Is_In(const std::array<int, N>& ACodes, int32_t ATD) {
  return std::find(ACodes.begin(), ACodes.end(), ATD) != ACodes.end();
}
constexpr std::array<int, 1> Arr_TD_Boolean = {iTD_Boolean};
// The kinds whose defined value is set from a number: decimals and dates.
constexpr std::array<int, 7> Arr_TD_Number_Setter = {iTD_Single,    iTD_Interval,  iTD_Interval_Mean, iTD_Decimal,
                                                    iTD_Date_Only, iTD_Date_Time, iTD_Date};

// The value that sXML describes, nullptr for an empty sXML.
std::unique_ptr<TObject> Defined_Value(const std::string& AXML) {
  // An empty sXML means no defined value, and every getter then returns its empty result.
  if (AXML.empty()) return nullptr;
  // The caller owns the created object; each getter frees it when leaving.
  return std::unique_ptr<TObject>(Create_Object_From_XML(AXML, ""));
}

std::string Value_XML(TD_Data* AValue) {
  // Takes ownership of AValue and frees it once serialised, even if ToXML throws.
  std::unique_ptr<TD_Data> Value(AValue);
  return Value->ToXML(xmlvOnlyValues, "", false, "");
}

// The number in the process's decimal separator.
std::string Number_Text(double AValue) {
  // 2.5 becomes "2,5" when the process's decimal separator is a comma, so text attributes get the
  // number as the user's locale writes it.
  std::string s = Float_To_Str(AValue);
  if (const char c = FormatSettings().DecimalSeparator; c != '.') std::replace(s.begin(), s.end(), '.', c);
  return s;
}

// Items that are all integers are identifiers; otherwise names.
bool Items_Are_IDs(const std::string& AItems) {
  // Items are split on "<v>" and trimmed, and empty items are skipped. So "12<v>-3" counts as
  // identifiers, "12<v>Paris" as names, and an empty text as identifiers.
  std::unique_ptr<TStringList> Items = Create_SL_From_Str(AItems, "<v>");
  for (int i = 0; i < Items->Count(); ++i) {
    const std::string s = Trim((*Items)[i]);
    if (s.empty()) continue;
    if (!std::all_of(s.begin() + (s[0] == '-' ? 1 : 0), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
  }
  return true;
}
}  // namespace

// A stored level keeps its parent, its set and its attribute.
const TRow_Description<TS_Attribute_Set_Level>& Attribute_Set_Level_Row() {
  using L = TS_Attribute_Set_Level;
  // Built once and shared. sName is not a column; the query constructor derives it from the
  // attribute.
  static const TRow_Description<L> Row(
      "S_Attribute_Set_Level",
      {Column<&TNamed_Object::iOrder>("iOrder", ckInteger),
       Column<&TTree_Object::ID_Parent>("ID_AS_Level_Parent", ckInteger, nrNot_Positive, cwOn_Insert),
       Column<&L::ID_Attribute_Set>("ID_S_Attribute_Set", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&L::ID_Attribute>("ID_S_Attribute", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&L::iType>("iType", ckInteger), Column<&L::sFormat_Date>("sFormat_Date", ckText),
       Column<&L::iCol>("iCol", ckInteger),
       Column_As_Stored<&L::sXML>("sXML")});  // the defined value, untrimmed
  return Row;
}

// A new level has the duplicate-data type and column 0, and it belongs to no set or attribute yet.
TS_Attribute_Set_Level::TS_Attribute_Set_Level()
    : ID_Attribute_Set(0), ID_Attribute(0), iType(ltDuplicate_Data), iCol(0) {
  TD = iTD_Attribute_Set_Level;
}

// At Eof the defaults stay. After the read, the setter refills sName from the attribute's name.
TS_Attribute_Set_Level::TS_Attribute_Set_Level(const TADOQuery& AQuery) : TS_Attribute_Set_Level() {
  if (AQuery.Eof()) return;
  Attribute_Set_Level_Row().Read(AQuery, *this);
  Set_ID_Attribute(ID_Attribute);  // its name
}

// Every field is copied, including the defined value's XML text.
TS_Attribute_Set_Level::TS_Attribute_Set_Level(const TS_Attribute_Set_Level& ALevel) = default;

// Absent XML attributes read as 0 or as an empty text.
TS_Attribute_Set_Level::TS_Attribute_Set_Level(const TXML_Node& ANode, const std::string& ADir_Files)
    : TTree_Object(ANode, ADir_Files),
      ID_Attribute_Set(Get_XML_Attribute_Int(ANode, "ID_AS", 0)),
      ID_Attribute(Get_XML_Attribute_Int(ANode, "ID_Att", 0)),
      iType(static_cast<TLevel_Type>(Get_XML_Attribute_Int(ANode, "iType", 0))),
      sFormat_Date(Get_XML_Attribute_Str(ANode, "sFormat_Date", "")),
      iCol(Get_XML_Attribute_Int(ANode, "iCol", 0)),
      sXML(Get_XML_Attribute_Str(ANode, "sXML", "")) {
  TD = iTD_Attribute_Set_Level;
}

TS_Attribute_Set_Level::~TS_Attribute_Set_Level() { DB_Forget_Commit_Effects(this); }

// Unlike the set, a level writes ID_Att even with xmlvOnlyValues; its other fields are written
// only at fuller verbosities.
TXML_Node TS_Attribute_Set_Level::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                               TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                                               bool AUse_RPath, const std::string& AName) {
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Att", false, ID_Attribute);
  if (AVerbosity != xmlvOnlyValues) {
    Set_XML_Attribute_Int(ADocument, Element, "ID_AS", false, ID_Attribute_Set);
    Set_XML_Attribute_Int(ADocument, Element, "iType", false, iType);
    Set_XML_Attribute_Str(ADocument, Element, "sFormat_Date", false, sFormat_Date);
    Set_XML_Attribute_Int(ADocument, Element, "iCol", false, iCol);
    Set_XML_Attribute_Str(ADocument, Element, "sXML", false, sXML);
  }
  return Element;
}

TID_Object* TS_Attribute_Set_Level::Copy() { return new TS_Attribute_Set_Level(*this); }
int32_t TS_Attribute_Set_Level::Get_ID_Attribute_Set() { return ID_Attribute_Set; }
// Each change of attribute also replaces sName with the attribute's current name.
void TS_Attribute_Set_Level::Set_ID_Attribute(int32_t AID_Attribute) {
  ID_Attribute = AID_Attribute;
  sName = Get_Attribute_Name(AID_Attribute);
}
int32_t TS_Attribute_Set_Level::Get_ID_Attribute() { return ID_Attribute; }
TLevel_Type TS_Attribute_Set_Level::Get_Type() { return iType; }
void TS_Attribute_Set_Level::Set_Type(TLevel_Type AType) { iType = AType; }
void TS_Attribute_Set_Level::Set_Col(int32_t ACol) { iCol = ACol; }
int32_t TS_Attribute_Set_Level::Get_Col() { return iCol; }
void TS_Attribute_Set_Level::Set_Format_Date(const std::string& AFormat) { sFormat_Date = AFormat; }
std::string TS_Attribute_Set_Level::Get_Format_Date() { return sFormat_Date; }

// The attribute's kind is checked first, so a non-string attribute throws even if sXML is empty.
// sXML is parsed again on each call, and an empty sXML or a value of another class gives "".
std::string TS_Attribute_Set_Level::Get_Defined_sValue() {
  if (!Is_In(Arr_TD_String, Get_Attribute_TD(ID_Attribute)))
    throw EAttribute_Not_String("TS_Attribute_Set_Level.Get_Defined_sValue", ID_Attribute);
  std::unique_ptr<TObject> Value = Defined_Value(sXML);
  auto* p = dynamic_cast<TD_Data_String*>(Value.get());
  return p ? p->Get_Value() : std::string();
}

// A decimal value gives its Get_Min and a date gives its Get_Value; no value or any other class
// gives NaN.
double TS_Attribute_Set_Level::Get_Defined_fValue() {
  if (!Is_In(Arr_TD_Numerical_Date, Get_Attribute_TD(ID_Attribute)))
    throw EAttribute_Not_Numerical("TS_Attribute_Set_Level.Get_Defined_fValue", ID_Attribute);
  std::unique_ptr<TObject> Value = Defined_Value(sXML);
  if (auto* p = dynamic_cast<TD_Data_Decimal*>(Value.get())) return p->Get_Min();
  if (auto* p = dynamic_cast<TD_Data_Date*>(Value.get())) return p->Get_Value();
  return NaN;
}

// False both when no value is defined and when the defined value is false.
bool TS_Attribute_Set_Level::Get_Defined_bValue() {
  if (!Is_In(Arr_TD_Boolean, Get_Attribute_TD(ID_Attribute)))
    throw EAttribute_Not_Boolean("TS_Attribute_Set_Level.Get_Defined_bValue", ID_Attribute);
  std::unique_ptr<TObject> Value = Defined_Value(sXML);
  auto* p = dynamic_cast<TD_Data_Boolean*>(Value.get());
  return p && p->Get_Value();
}

std::string TS_Attribute_Set_Level::Get_Defined_LkdValue() {
  if (!Is_In(Arr_TD_Link, Get_Attribute_TD(ID_Attribute)))
    throw EAttribute_Not_Link("TS_Attribute_Set_Level.Get_Defined_LkdValue", ID_Attribute);
  std::unique_ptr<TObject> Value = Defined_Value(sXML);
  auto* p = dynamic_cast<TD_Data_Link*>(Value.get());
  if (!p) return "";
  std::string sItems;
  TStringList* pIDs = p->Get_SL_ID_Object_Lkd();
  // Ids 4 and 9 give "4<v>9". This is the separator that Items_Are_IDs splits on, so the text can
  // be passed back to the string setter.
  for (int i = 0; i < pIDs->Count(); ++i) sItems += (i ? "<v>" : "") + (*pIDs)[i];
  return sItems;
}

void TS_Attribute_Set_Level::Set_Defined_Value(bool AValue) {
  // On a non-boolean attribute the defined value is cleared, not converted.
  sXML = Is_In(Arr_TD_Boolean, Get_Attribute_TD(ID_Attribute))
             ? Value_XML(Create_Data_Boolean(ID_Attribute, 0, AValue))
             : std::string();
}

void TS_Attribute_Set_Level::Set_Defined_Value(double AValue) {
  const int32_t iTD = Get_Attribute_TD(ID_Attribute);
  // NaN clears the value whatever the attribute's kind.
  if (std::isnan(AValue)) {
    sXML.clear();
  } else if (Is_In(Arr_TD_Boolean, iTD)) {
    // Any non-zero number counts as true; 0.5 gives true.
    Set_Defined_Value(AValue != 0);
  } else if (Is_In(Arr_TD_String, iTD)) {
    // The number is stored as text written with the process's decimal separator.
    Set_Defined_Value(Number_Text(AValue));
  } else if (Is_In(Arr_TD_Number_Setter, iTD)) {
    // 5 and 8 too: their getter reads them, so setting them must not clear them.
    TD_Data* pValue = Create_Data_Numerical(ID_Attribute, 0, AValue);
    // The factory sets the decimal and date codes of numbers; 5 and 8 here.
    if (iTD == iTD_Decimal)
      if (auto* p = dynamic_cast<TD_Data_Decimal*>(pValue)) p->Set_Min(AValue);
    if (iTD == iTD_Date)
      if (auto* p = dynamic_cast<TD_Data_Date*>(pValue)) p->Set_Value(AValue);
    // Value_XML frees pValue after serialising it.
    sXML = Value_XML(pValue);
  } else {
    // Kinds outside these lists, links among them, end up with no defined value.
    sXML.clear();
  }
}

void TS_Attribute_Set_Level::Set_Defined_Value(const std::string& AValue) {
  const int32_t iTD = Get_Attribute_TD(ID_Attribute);
  // An empty text clears the value, whatever the attribute's kind.
  if (AValue.empty()) {
    sXML.clear();
  } else if (Is_In(Arr_TD_Boolean, iTD)) {
    bool b = false;
    // Text that does not parse as a boolean is stored as false, not cleared.
    if (!Str_To_Bool(Trim(AValue), b)) b = false;
    Set_Defined_Value(b);
  } else if (Is_In(Arr_TD_String, iTD)) {
    // The text is stored as given, untrimmed.
    sXML = Value_XML(Create_Data_String(ID_Attribute, 0, AValue));
  } else if (Is_In(Arr_TD_Link, iTD)) {
    // 12 too: its getter reads it.
    sXML = Value_XML(Create_Data_Link(ID_Attribute, 0, AValue, !Items_Are_IDs(AValue)));
  } else if (Is_In(Arr_TD_Numerical, iTD)) {
    // The branches are tested in order, so a kind listed both here and among dates takes this
    // number path. Text that does not parse becomes NaN, which the number setter turns into a
    // cleared value.
    Set_Defined_Value(Str_To_Float_Def(Trim(AValue), NaN));
  } else if (Is_In(Arr_TD_Date, iTD)) {
    TDateTime fDate = 0;
    // A date that does not parse also clears the value, through NaN.
    Set_Defined_Value(TryStrToDate(Trim(AValue), fDate) ? static_cast<double>(fDate) : NaN);
  } else {
    // Any remaining kind is left without a defined value.
    sXML.clear();
  }
}
