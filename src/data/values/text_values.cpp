// Short texts, long texts and URLs: one text each, with its search form.
#include "data/values/data_values.h"

#include "foundation/database/query_layer.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/helpers/web_fields.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_writer.h"
#include "platform/text/ustring.h"
#include "lumden/type_codes.h"

namespace {

// Short and long texts: the text and its search form.
void Write_Text(TD_Data_String& AValue, const char* ATable) {
  // The text is read once through Get_Value and bound twice: as stored in pValeur, and through
  // Search_Form in pSearch_Value, so both columns come from the same text. Short and long texts
  // differ only by the table passed in.
  Write_Value_Row(AValue, ATable, {"Valeur", "Search_Value"}, [&AValue](TADOQuery& AQuery) {
    std::string sValue = AValue.Get_Value();
    Set_Param_String(AQuery, "pValeur", sValue);
    Set_Param_String(AQuery, "pSearch_Value", Search_Form(sValue));
  });
}
}  // namespace

// --- TD_Data_String

TD_Data_String::TD_Data_String() { TD = iTD_String; }
TD_Data_String::TD_Data_String(const TD_Data_String& AData) = default;

// Column 3 is Valeur in the kind's row layout, and it is trimmed on read as Set_Value trims on
// write. An exhausted query leaves an empty short text.
TD_Data_String::TD_Data_String(const TADOQuery& AQuery) : TD_Data_String() {
  if (AQuery.Eof()) return;
  Read_Row_Base(AQuery);
  sValue = Trim(AQuery.Fields(3).AsString());
}

TD_Data_String::TD_Data_String(const TXML_Node& ANode, const std::string& ADir_Files)
    : TD_Data(ANode, ADir_Files), sValue(Get_XML_Attribute_Str(ANode, "sVal", "")) {}

// Field 6 of the web string is taken as is, without the replacements and trimming that Set_Value
// applies.
TD_Data_String::TD_Data_String(const std::string& AWEB_String)
    : TD_Data(AWEB_String), sValue(TWeb_Fields(AWEB_String).Text(6)) {}

TD_Data_String::~TD_Data_String() = default;

TXML_Node TD_Data_String::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                       TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                       const std::string& AName) {
  return Value_XML_Node(*this, ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName,
                        TBusiness_Text{*this});
}

void TD_Data_String::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                               bool AUse_RPath, const std::string& AName) {
  TD_Data::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  // The attribute holds the formatted text, so each "<br>" and each line break is written as CR
  // LF.
  Set_XML_Attribute_Str(AOut, "sVal", false, ToString(true, false, nullptr));
}

TID_Object* TD_Data_String::Copy() { return new TD_Data_String(*this); }
void TD_Data_String::Write() { Write_Text(*this, "Donnee_Chaine"); }

bool TD_Data_String::SameValue(TD_Data* AData, bool ACompare_IDs) {
  auto* pOther = dynamic_cast<TD_Data_String*>(AData);
  if (!pOther || !TD_Data::SameValue(AData, ACompare_IDs)) return false;
  // A byte-for-byte comparison: texts that differ only in case or spacing do not match.
  return iAction == dbaDel || pOther->sValue == sValue;
}

// Every line break (CR LF, CR or LF) becomes "<br>"; the formatted text then
// turns every "<br>", the text's own ones too, into CR LF. One pass does both:
// no "<br>" can span a replaced break and the text around it.
std::string TD_Data_String::ToString(bool AFormated, bool, TObjectList*) {
  const std::string_view sBreak = AFormated ? std::string_view("\r\n") : std::string_view("<br>");
  // Next_Break finds the next CR or LF and, only when formatting, the next "<br>". When
  // unformatted, a "<br>" already in the text is kept as it is.
  auto Next_Break = [this, AFormated](size_t AFrom) {
    for (size_t i = AFrom; i < sValue.size(); ++i) {
      const char c = sValue[i];
      if (c == '\r' || c == '\n' || (AFormated && c == '<' && sValue.compare(i, 4, "<br>") == 0)) return i;
    }
    return std::string::npos;
  };
  size_t iHit = Next_Break(0);
  // With no break, the text is returned unchanged and no copy is built.
  if (iHit == std::string::npos) return sValue;
  std::string s;
  s.reserve(sValue.size() + 8);
  size_t iFrom = 0;
  for (; iHit != std::string::npos; iHit = Next_Break(iFrom)) {
    s.append(sValue, iFrom, iHit - iFrom);
    s += sBreak;
    const char c = sValue[iHit];
    // Skips the matched break: 4 characters for "<br>", 2 for CR LF, and 1 for a lone CR or LF;
    // the bounds check keeps a final CR from reading past the end. For example, unformatted
    // "a\r\nb\nc" gives "a<br>b<br>c", and formatted "a\nb<br>c" gives "a\r\nb\r\nc".
    iFrom = iHit + (c == '<' ? 4 : c == '\r' && iHit + 1 < sValue.size() && sValue[iHit + 1] == '\n' ? 2 : 1);
  }
  // Appends the tail after the last break; it is empty when the text ends with a break.
  s.append(sValue, iFrom, std::string::npos);
  return s;
}

void TD_Data_String::Set_Value(const std::string& AValue) {
  // Each "<br>" becomes CR LF and every "|" is dropped before trimming, so "a<br>b|c" is stored as
  // "a\r\nbc".
  std::string s = String_Replace(AValue, "<br>", "\r\n");
  s = String_Replace(s, "|", "");
  sValue = Trim(s);
}

std::string TD_Data_String::Get_Value() { return sValue; }

// --- TD_Data_Text

TD_Data_Text::TD_Data_Text() { TD = iTD_Text; }
TD_Data_Text::TD_Data_Text(const TD_Data_Text& AData) = default;
// The inherited constructor sets iTD_String, so the long-text code is set again after it.
TD_Data_Text::TD_Data_Text(const TADOQuery& AQuery) : TD_Data_String(AQuery) { TD = iTD_Text; }
TD_Data_Text::TD_Data_Text(const TXML_Node& ANode, const std::string& ADir_Files) : TD_Data_String(ANode, ADir_Files) {}
TD_Data_Text::TD_Data_Text(const std::string& AWEB_String) : TD_Data_String(AWEB_String) {}
TD_Data_Text::~TD_Data_Text() = default;

TID_Object* TD_Data_Text::Copy() { return new TD_Data_Text(*this); }
// Uses the same writer as short texts, against the Donnee_Texte table.
void TD_Data_Text::Write() { Write_Text(*this, "Donnee_Texte"); }

bool TD_Data_Text::SameValue(TD_Data* AData, bool ACompare_IDs) {
  // A short text is not a long text, though a long text is a short text.
  return dynamic_cast<TD_Data_Text*>(AData) && TD_Data_String::SameValue(AData, ACompare_IDs);
}

// --- TD_Data_URL

TD_Data_URL::TD_Data_URL() : bView(false) { TD = iTD_URL; }
TD_Data_URL::TD_Data_URL(const TD_Data_URL& AData) = default;

// The base constructor reads column 3 (Valeur) and sets the short-text code, which is replaced
// here by iTD_URL. Column 4 is Visualisation_URL and is read only when the query has a row.
TD_Data_URL::TD_Data_URL(const TADOQuery& AQuery) : TD_Data_String(AQuery), bView(false) {
  TD = iTD_URL;
  if (!AQuery.Eof()) bView = Row_Bool(AQuery, 4);
}

TD_Data_URL::TD_Data_URL(const TXML_Node& ANode, const std::string& ADir_Files)
    : TD_Data_String(ANode, ADir_Files), bView(Get_XML_Attribute_Bool(ANode, "bView", false)) {}

// Field 7 of the web string is the view flag, and it is true only for "1".
TD_Data_URL::TD_Data_URL(const std::string& AWEB_String)
    : TD_Data_String(AWEB_String), bView(TWeb_Fields(AWEB_String).Text(7) == "1") {}

TD_Data_URL::~TD_Data_URL() = default;

TXML_Node TD_Data_URL::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                    TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                    const std::string& AName) {
  return Value_XML_Node(*this, ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName,
                        TBusiness_Text{*this});
}

void TD_Data_URL::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                            bool AUse_RPath, const std::string& AName) {
  TD_Data_String::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  // bView is written only at complete verbosity, so a node read back from a shorter output gives
  // false.
  if (AVerbosity == xmlvComplete) Set_XML_Attribute_Bool(AOut, "bView", false, bView);
}

TID_Object* TD_Data_URL::Copy() { return new TD_Data_URL(*this); }

void TD_Data_URL::Write() {
  // Unlike short and long texts, the URL row binds the view flag between the text and its search
  // form.
  Write_Value_Row(*this, "Donnee_URL", {"Valeur", "Visualisation_URL", "Search_Value"}, [this](TADOQuery& AQuery) {
    std::string sValue = Get_Value();
    Set_Param_String(AQuery, "pValeur", sValue);
    Set_Param_Boolean(AQuery, "pVisualisation_URL", bView);
    Set_Param_String(AQuery, "pSearch_Value", Search_Form(sValue));
  });
}

bool TD_Data_URL::SameValue(TD_Data* AData, bool ACompare_IDs) {
  auto* pOther = dynamic_cast<TD_Data_URL*>(AData);
  if (!pOther || !TD_Data_String::SameValue(AData, ACompare_IDs)) return false;
  // After the text comparison of TD_Data_String, the view flags must also match, unless the value
  // is marked for deletion.
  return iAction == dbaDel || pOther->bView == bView;
}

bool TD_Data_URL::Get_View() { return bView; }
void TD_Data_URL::Set_View(bool AVisualisation_URL) { bView = AVisualisation_URL; }
