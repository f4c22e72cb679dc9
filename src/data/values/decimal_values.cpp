// Decimal values: a number or an interval with its mean, kept in the
// attribute's main unit and shown in the unit it was entered in.
#include "data/values/data_values.h"

#include <algorithm>
#include <numeric>

#include "data/values/value_attributes.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/login/translation.h"
#include "foundation/helpers/web_fields.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_writer.h"
#include "platform/text/format.h"
#include "platform/text/format_settings.h"
#include "platform/text/ustring.h"
#include "structure/metamodel/attributes.h"
#include "structure/units/conversions.h"
#include "lumden/type_codes.h"

namespace {

// (min + max) / 2 wherever the sum is a double, so ordinary bounds give what they
// always gave; bounds near the largest doubles still have a finite middle.
double Middle(double AMin, double AMax) { return std::midpoint(AMin, AMax); }

// The exchange form: the parts the attribute's code shows, "<v>" between two
// non-empty ones, "." as decimal mark whatever the process separator (the
// text keeps another one than ",", as it always did).
std::string Unformatted(int32_t ATD_Attribute, double AMin, double AMax, double AMean) {
  // The attribute's type code sets how many of min, max and mean are written, in that order; any
  // other code, such as 0 for an attribute that is not found, gives an empty text.
  int iParts = 0;
  switch (ATD_Attribute) {
    case iTD_Single: iParts = 1; break;
    case iTD_Interval: iParts = 2; break;
    case iTD_Interval_Mean: iParts = 3; break;
    default: return {};
  }
  const char cSeparator = FormatSettings().DecimalSeparator;
  const char cMark = cSeparator == ',' ? '.' : cSeparator;
  // Written on the stack, then made a text once.
  char sBuf[3 * (iFloat_Text_Size + 3)];
  char* p = sBuf;
  for (double fPart : {AMin, AMax, AMean}) {
    // The loop stops once the code's parts are done, so a single value never shows its max or
    // mean.
    if (iParts-- <= 0) break;
    // An absent (NaN) part is left out together with its separator: an interval with min 1.5 and
    // max NaN gives "1.5", and an interval with mean 1, 3, 2 gives "1<v>3<v>2".
    if (IsNan(fPart)) continue;
    if (p != sBuf) p = std::copy_n("<v>", 3, p);
    p += Format_Float_General(p, fPart, 15, cMark);
  }
  return std::string(sBuf, p);
}
}  // namespace

// All three numbers start as NaN, meaning no bound and no mean are known; unit 0 means no unit.
TD_Data_Decimal::TD_Data_Decimal() : fMin(NaN), fMax(NaN), fMean(NaN), ID_Unit(0) { TD = iTD_Decimal; }

TD_Data_Decimal::TD_Data_Decimal(const TD_Data_Decimal& AData)
    : TD_Data(AData), fMin(AData.fMin), fMax(AData.fMax), fMean(AData.fMean),
      ID_Unit(AData.ID_Unit) {}

double Row_Decimal_Mean(const TADOQuery& AQuery) {
  // Examples: min 2 with max and mean NULL gives 2; min 2, max 6 and mean NULL gives 4; a NULL
  // minimum with a NULL mean gives NaN.
  if (!AQuery.Fields(5).IsNull()) return Row_Float(AQuery, 5);
  const double fMin = Row_Float(AQuery, 3);
  return Middle(fMin, AQuery.Fields(4).IsNull() ? fMin : Row_Float(AQuery, 4));
}

TD_Data_Decimal::TD_Data_Decimal(const TADOQuery& AQuery) : TD_Data_Decimal() {
  // Past the last row, the value stays empty, as the default constructor built it.
  if (AQuery.Eof()) return;
  Read_Row_Base(AQuery);
  // A NULL minimum stays absent (NaN); a NULL maximum or mean follows from the others.
  fMin = Row_Float(AQuery, 3);
  fMax = AQuery.Fields(4).IsNull() ? fMin : Row_Float(AQuery, 4);
  fMean = Row_Decimal_Mean(AQuery);
  // Columns 3 to 6 are min, max, mean and unit; a NULL unit gives 0.
  ID_Unit = AQuery.Fields(6).IsNull() ? 0 : AQuery.Fields(6).AsInteger();
}

TD_Data_Decimal::TD_Data_Decimal(const TXML_Node& ANode, const std::string& ADir_Files)
    : TD_Data(ANode, ADir_Files), ID_Unit(Get_XML_Attribute_Int(ANode, "ID_Unit", 0)) {
  fMin = Get_XML_Attribute_Float(ANode, "fMin", NaN);
  // An absent max equals min, and the mean is then rebuilt from both: a node with only fMin 5
  // gives max 5 and mean 5, and a node with no fMin keeps all three NaN.
  fMax = Get_XML_Attribute_Float(ANode, "fMax", fMin);
  fMean = Get_XML_Attribute_Float(ANode, "fMean", NaN);
  if (IsNan(fMean) && !IsNan(fMax)) fMean = Middle(fMin, fMax);
}

TD_Data_Decimal::TD_Data_Decimal(const std::string& AWEB_String) : TD_Data(AWEB_String), ID_Unit(0) {
  TWeb_Fields Fields(AWEB_String);
  fMin = Fields.Float_Def(6, NaN);
  // Field 7 is read only when TD is not iTD_Single, and field 8 only for iTD_Interval_Mean; in the
  // other cases the mean is the middle of the bounds, or 0 when either bound is absent.
  fMax = TD == iTD_Single ? fMin : Fields.Float_Def(7, NaN);
  if (TD == iTD_Interval_Mean)
    fMean = Fields.Float_Def(8, NaN);
  else
    fMean = !IsNan(fMin) && !IsNan(fMax) ? Middle(fMin, fMax) : 0;
  int32_t iMain_Unit = Value_Attribute_Main_Unit(ID_Attribute);
  // An attribute with no main unit keeps unit 0 and the numbers as they were entered; fields 9 and
  // 10 are not read.
  if (iMain_Unit == 0) return;
  // Field 9 is the unit the numbers are given in; the main unit is used when it is absent.
  ID_Unit = Fields.Integer_Def(9, iMain_Unit);
  // Field 10 equal to "1" says the numbers are in that unit, so they are converted to the main
  // unit, the unit in which the value is kept.
  if (Fields.Text(10) == "1") {
    fMin = Convert_Value(fMin, ID_Unit, iMain_Unit, nullptr);
    fMax = Convert_Value(fMax, ID_Unit, iMain_Unit, nullptr);
    fMean = Convert_Value(fMean, ID_Unit, iMain_Unit, nullptr);
  }
}

TD_Data_Decimal::~TD_Data_Decimal() = default;

TXML_Node TD_Data_Decimal::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                        TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                        const std::string& AName) {
  return Value_XML_Node(*this, ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName,
                        [&](const TXML_Node& AElement) {
                          // The business view holds the unit's name and the exchange text with "|"
                          // in place of "<v>": "1<v>3<v>2" becomes "1|3|2".
                          if (ID_Unit > 0)
                            Set_XML_Attribute_Str(ADocument, AElement, "sUnit", false, Value_Unit_Name(ID_Unit));
                          Set_XML_Text(AElement, String_Replace(ToString(false, false, nullptr), "<v>", "|"), true,
                                       "|");
                        });
}

void TD_Data_Decimal::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                                bool AUse_RPath, const std::string& AName) {
  // Which bounds are written follows the value's own TD, not the attribute's code that ToString
  // uses; ID_Unit appears only in complete output.
  TD_Data::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Float(AOut, "fMin", false, fMin);
  if (TD != iTD_Single) Set_XML_Attribute_Float(AOut, "fMax", false, fMax);
  if (TD == iTD_Interval_Mean) Set_XML_Attribute_Float(AOut, "fMean", false, fMean);
  if (AVerbosity == xmlvComplete) Set_XML_Attribute_Int(AOut, "ID_Unit", false, ID_Unit);
}

TID_Object* TD_Data_Decimal::Copy() { return new TD_Data_Decimal(*this); }

void TD_Data_Decimal::Write() {
  // Write_Value_Row names each parameter ":p" + column, so every column listed here needs a bind
  // below under that name.
  Write_Value_Row(*this, "Donnee_Point", {"Valeur_Min", "Valeur_Max", "Valeur_Moyenne", "ID_Unite"},
                  [this](TADOQuery& AQuery) {
                    Set_Param_Float(AQuery, "pValeur_Min", fMin, NaN);
                    Set_Param_Float(AQuery, "pValeur_Max", fMax, NaN);
                    Set_Param_Float(AQuery, "pValeur_Moyenne", fMean, NaN);
                    Set_Param_Integer(AQuery, "pID_Unite", ID_Unit, false);
                  });
}

bool TD_Data_Decimal::SameValue(TD_Data* AData, bool ACompare_IDs) {
  auto* pOther = dynamic_cast<TD_Data_Decimal*>(AData);
  if (!pOther || !TD_Data::SameValue(AData, ACompare_IDs)) return false;
  // Two values both marked for deletion match whatever their numbers; otherwise bounds, mean and
  // unit must all match.
  return iAction == dbaDel || (Same_Float(pOther->fMin, fMin) && Same_Float(pOther->fMax, fMax) &&
                               Same_Float(pOther->fMean, fMean) && pOther->ID_Unit == ID_Unit);
}

std::string TD_Data_Decimal::ToString(bool AFormated, bool ADisplay_Unit, TObjectList*) {
  // An unknown attribute gives type code 0, which means an empty unformatted text and an empty
  // formatted one below.
  TS_Attribute* pAttribute = Find_Value_Attribute(ID_Attribute);
  int32_t iAttribute_TD = pAttribute ? pAttribute->Get_TD() : 0;
  if (!AFormated) return Unformatted(iAttribute_TD, fMin, fMax, fMean);
  if (!pAttribute) return {};
  double fShown_Min = fMin, fShown_Max = fMax, fShown_Mean = fMean;
  std::string sUnit;
  // Stored numbers are in the attribute's main unit; they are converted to the value's unit only
  // to be shown with that unit's name. Without ADisplay_Unit they are shown unconverted and with
  // no unit.
  if (ADisplay_Unit && ID_Unit > 0) {
    int32_t iMain_Unit = pAttribute->Get_ID_Unit();
    fShown_Min = Convert_Value(fMin, iMain_Unit, ID_Unit, nullptr);
    fShown_Max = Convert_Value(fMax, iMain_Unit, ID_Unit, nullptr);
    fShown_Mean = Convert_Value(fMean, iMain_Unit, ID_Unit, nullptr);
    sUnit = Value_Unit_Name(ID_Unit);
  }
  auto Shown = [pAttribute](double AValue) {
    return Float_To_StrF(AValue, pAttribute->Get_Float_Format(), pAttribute->Get_Precision(), pAttribute->Get_Digits());
  };
  std::string sMin = Shown(fShown_Min), sMax = Shown(fShown_Max);
  // Min and max are compared as formatted text, so bounds that differ only beyond the attribute's
  // precision show as one number.
  if (!sMax.empty() && sMax != sMin) {
    if (iAttribute_TD == iTD_Interval_Mean) {
      // Only this form shows the mean: it is formatted for it alone.
      const std::string sMean = Shown(fShown_Mean);
      return sUnit.empty() ? Fmt(Tr("de %s à %s - Moyenne : %s"), sMin, sMax, sMean)
                           : Fmt(Tr("de %s à %s %s - Moyenne : %s %s"), sMin, sMax, sUnit, sMean, sUnit);
    }
    return sUnit.empty() ? Fmt(Tr("de %s à %s"), sMin, sMax) : Fmt(Tr("de %s à %s %s"), sMin, sMax, sUnit);
  }
  // A min that formats to nothing shows nothing, even when a unit is set.
  if (sMin.empty()) return {};
  // A single number or equal bounds show the number, followed by a space and the unit's name when
  // there is one.
  return sUnit.empty() ? sMin : Fmt("%s %s", sMin, sUnit);
}

double TD_Data_Decimal::Get_Min() { return fMin; }
double TD_Data_Decimal::Get_Max() { return fMax; }
double TD_Data_Decimal::Get_Mean() { return fMean; }
void TD_Data_Decimal::Set_Min(double AMin) { fMin = AMin; }
void TD_Data_Decimal::Set_Max(double AMax) { fMax = AMax; }
void TD_Data_Decimal::Set_Mean(double AMean) { fMean = AMean; }
int32_t TD_Data_Decimal::Get_ID_Unit() { return ID_Unit; }
void TD_Data_Decimal::Set_ID_Unit(int32_t AID_Unite) { ID_Unit = AID_Unite; }
