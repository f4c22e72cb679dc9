// Cleaning values by their attribute's rules before they are compared with
// the stored ones: what cannot be stored is corrected, or marked for deletion.
#include <cmath>
#include <string>

#include "data/tables/data_tables.h"
#include "data/values/value_attributes.h"
#include "data/values/value_kinds.h"
#include "data/writing/write_data.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/database/query_layer.h"
#include "foundation/login/translation.h"
#include "foundation/objects/type_names.h"
#include "lumden/type_codes.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"
#include "structure/metamodel/attributes.h"
#include "platform/object_cast.h"

namespace {
// A type's name in messages: its label, else its code.
std::string TD_Name(int32_t ATD) {
  const std::string sLabel = TDToStr(ATD);
  return sLabel.empty() ? std::to_string(ATD) : sLabel;
}

// A value of another kind than its attribute's would go into its own kind's
// table under that attribute, where no read looks, or take the key of the
// attribute's stored value in another table. An attribute whose code has no
// kind of value (a group, a tab) is left to the value's own write.
void Check_Kind(TD_Data& AValue, TS_Attribute& AAttribute) {
  const TValue_Kind* pKind = Find_Value_Kind(AAttribute.Get_TD());
  if (!pKind || pKind->Holds(&AValue)) return;
  const TValue_Kind* pGiven = Kind_Of_Value(&AValue);
  throw EData_Of_Wrong_TD(pGiven ? Tr(pGiven->sLabel) : TD_Name(AValue.TD), AValue.ID_Attribute, AValue.ID_Object);
}

// A correction of a number (a new value stays to be inserted).
void Corrected(TD_Data& AValue) { AValue.Set_Action(dbaModif); }

// The middle of two finite numbers, without overflowing near the largest ones.
double Mean_Of(double AMin, double AMax) {
  const double fSum = AMin + AMax;
  return std::isfinite(fSum) ? fSum / 2 : AMin / 2 + AMax / 2;
}

void Clean_Decimal(TD_Data_Decimal& AValue, TS_Attribute& AAttribute) {
  const int32_t iTD = AAttribute.Get_TD();
  const double fLower = AAttribute.Get_Lower_Bound(), fUpper = AAttribute.Get_Upper_Bound();
  if (std::isnan(AValue.fMin)) return Mark_For_Deletion(AValue);
  if (AValue.fMin < fLower) {
    AValue.fMin = fLower;
    Corrected(AValue);
  }
  if (iTD == iTD_Single && !Same_Float(AValue.fMax, AValue.fMin)) {
    AValue.fMax = AValue.fMin;
    Corrected(AValue);
  }
  if (std::isnan(AValue.fMax)) return Mark_For_Deletion(AValue);
  if (AValue.fMax > fUpper) {
    AValue.fMax = fUpper;
    Corrected(AValue);
  }
  if (iTD == iTD_Single || iTD == iTD_Interval) {
    const double fMean = Mean_Of(AValue.fMin, AValue.fMax);
    if (!Same_Float(AValue.fMean, fMean)) {
      AValue.fMean = fMean;
      Corrected(AValue);
    }
  }
  if (std::isnan(AValue.fMean)) return Mark_For_Deletion(AValue);
  // An infinite number would be stored as NULL, which reads as no value: the
  // call is refused before anything is written, and the stored value stays.
  if (std::isinf(AValue.fMin) || std::isinf(AValue.fMax) || std::isinf(AValue.fMean))
    throw EDev(Fmt("Write_Data: an infinite number cannot be stored (attribute ID=%d, object ID=%d).",
                   AValue.ID_Attribute, AValue.ID_Object));
  if (AValue.ID_Unit < 1) AValue.ID_Unit = AAttribute.Get_ID_Unit();
  // An exclusive bound is no value of the attribute: no tolerance there.
  if (AValue.fMin > AValue.fMean || AValue.fMean > AValue.fMax ||
      (!AAttribute.Get_LB_Inclusive() && AValue.fMin == fLower) ||
      (!AAttribute.Get_UB_Inclusive() && AValue.fMax == fUpper))
    Mark_For_Deletion(AValue);
}

// Every form of line break becomes CR LF.
std::string Windows_Line_Breaks(const std::string& AText) {
  std::string s = String_Replace(AText, "\r\n", "\n");
  s = String_Replace(s, "\r", "\n");
  return String_Replace(s, "\n", "\r\n");
}

void Clean_Text(TD_Data_String& AValue, int32_t ATD) {
  std::string sText = Windows_Line_Breaks(Trim(AValue.Get_Value()));
  // A database without a stated maximum cuts nothing.
  const int32_t iMax = Get_Main_StrField_Max_Size();
  if (ATD != iTD_Text && iMax > 0 && sText.size() > static_cast<size_t>(iMax) &&
      Length_Chars(sText) > static_cast<size_t>(iMax)) {
    // A cut address would lead elsewhere: it goes.
    sText = ATD == iTD_String ? Trim(Copy_Chars(sText, 0, iMax)) : std::string();
  }
  AValue.Set_Value(sText);
  if (AValue.Get_Value().empty()) Mark_For_Deletion(AValue);
}


// A control character (C0, DEL or C1) would let a mailer read a header of the
// address's own: no address holds one.
bool Holds_Control_Character(const std::string& AText) {
  for (size_t i = 0; i < AText.size(); ++i) {
    const auto c = static_cast<unsigned char>(AText[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < AText.size()) {
      const auto d = static_cast<unsigned char>(AText[i + 1]);
      if (d >= 0x80 && d <= 0x9F) return true;
    }
  }
  return false;
}
}  // namespace

bool Is_EMail_List(const std::string& AText) {
  if (Holds_Control_Character(AText)) return false;
  size_t iStart = 0;
  while (true) {
    size_t iEnd = AText.find(';', iStart);
    std::string sItem = LowerCase(Trim(AText.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart)));
    size_t iAt = sItem.rfind('@');
    if (iAt == std::string::npos || sItem.find('.', iAt) == std::string::npos) return false;
    if (iEnd == std::string::npos) return true;
    iStart = iEnd + 1;
  }
}

void Clean_Values(TWrite_Work& AWork) {
  for (TObject* pObject : AWork.Values) {
    auto* pValue = static_cast<TD_Data*>(pObject);
    TS_Attribute& Attribute = AWork.Attribute_Of(*pValue);
    if (May_Write(pValue)) Check_Kind(*pValue, Attribute);
    if (pValue->Get_Action() == dbaDel) continue;
    switch (Attribute.Get_TD()) {
      case iTD_Single:
      case iTD_Interval:
      case iTD_Interval_Mean:
        if (auto* p = Cast_To<TD_Data_Decimal>(pValue)) Clean_Decimal(*p, Attribute);
        break;
      case iTD_String:
      case iTD_Text:
      case iTD_URL:
        if (auto* p = Cast_To<TD_Data_String>(pValue)) Clean_Text(*p, Attribute.Get_TD());
        break;
      case iTD_Email:
        if (auto* p = Cast_To<TD_Data_String>(pValue))
          if (Trim(p->Get_Value()).empty() || !Is_EMail_List(p->Get_Value())) Mark_For_Deletion(*p);
        break;
      case iTD_Date:
      case iTD_Date_Only:
      case iTD_Date_Time:
        if (auto* p = Cast_To<TD_Data_Date>(pValue); p && std::isnan(p->fValue)) Mark_For_Deletion(*p);
        break;
      case iTD_Table:
        if (auto* p = Cast_To<TD_Data_Table>(pValue)) Check_Table_For_Write(*p, Attribute);
        break;
      default: break;  // booleans, files and links keep what they hold
    }
  }
}

EData_Of_Wrong_TD::EData_Of_Wrong_TD(const std::string& AKind_Given, int32_t AID_Attribute, int32_t AID_Object)
    : ELUMDEN(Fmt(Tr("La Caractéristique \"%s\" (ID=%d) est de type \"%s\" : elle ne peut recevoir une Donnée de "
                     "type \"%s\" (Entité ID=%d)."),
                  Value_Attribute_Name(AID_Attribute), AID_Attribute, TD_Name(Value_Attribute_TD(AID_Attribute)),
                  AKind_Given, AID_Object),
              iEC_EData_Of_Wrong_TD) {}
EData_Of_Wrong_TD::~EData_Of_Wrong_TD() = default;
