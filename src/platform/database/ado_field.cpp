// The fields of a query's current row: each value converted from the kind the
// database holds it in.
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "platform/database/ado_backend.h"
#include "platform/database/ado_query_statement.h"
#include "platform/database/ado_values.h"
#include "platform/text/date_format.h"
#include "platform/exception.h"
#include "platform/sys_utils.h"

namespace {
bool Same_ASCII_Text(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(A[i])) != std::tolower(static_cast<unsigned char>(B[i]))) return false;
  return true;
}

// The conversions that read a date or a text, apart from the reads of values
// already of the kind asked for: these stay short, as they run for each value.
[[gnu::noinline]] std::string Field_Value_Text(const TADO_Statement& R, int AColumn, TADO_Value_Kind AKind) {
  switch (AKind) {
    case TADO_Value_Kind::vkNull: return "";
    case TADO_Value_Kind::vkInteger: return std::to_string(R.Integer(AColumn));
    case TADO_Value_Kind::vkFloat: return FloatToStr(R.Float(AColumn));
    case TADO_Value_Kind::vkDate: {
      TDateTime fValue = 0;
      if (R.Date(AColumn, fValue)) return Format_DateTime("c", fValue);
      break;
    }
    case TADO_Value_Kind::vkText:
    case TADO_Value_Kind::vkBlob: break;
  }
  return std::string(R.Text(AColumn));
}

// A date or a text as an integer.
[[gnu::noinline]] int64_t Field_Text_Int64(const TADO_Statement& R, int AColumn, TADO_Value_Kind AKind) {
  if (AKind == TADO_Value_Kind::vkDate) {
    TDateTime fValue = 0;
    if (R.Date(AColumn, fValue)) return static_cast<int64_t>(std::trunc(fValue));
  }
  const std::string_view sText = R.Text(AColumn);
  int64_t iValue = 0;
  if (Text_To_Int64(sText, iValue)) return iValue;
  double fValue = 0;
  if (Text_To_Double(sText, fValue) && std::isfinite(fValue)) return std::llround(fValue);
  throw EConvertError("'" + std::string(sText) + "' is not a valid integer value");
}

// A date or a text as a number.
[[gnu::noinline]] double Field_Text_Float(const TADO_Statement& R, int AColumn, TADO_Value_Kind AKind) {
  double fValue = 0;
  if (AKind == TADO_Value_Kind::vkDate && R.Date(AColumn, fValue)) return fValue;
  const std::string_view sText = R.Text(AColumn);
  if (Text_To_Double(sText, fValue)) return fValue;
  throw EConvertError("'" + std::string(sText) + "' is not a valid floating point value");
}

// A text (or a date column's text that is no date) as a date: a date's text,
// or a number of a day the platform shows.
[[gnu::noinline]] TDateTime Field_Text_Date(const TADO_Statement& R, int AColumn) {
  const std::string_view sText = R.Text(AColumn);
  double fValue = 0;
  if (Text_To_DateTime(sText, fValue) || (Text_To_Double(sText, fValue) && Is_In_Date_Range(fValue))) return fValue;
  throw EConvertError("'" + std::string(sText) + "' is not a valid date and time");
}

// A stored number as a date, when it names a day the platform shows.
[[gnu::noinline]] TDateTime Number_Date(double AValue) {
  if (Is_In_Date_Range(AValue)) return AValue;
  throw EConvertError("'" + FloatToStr(AValue) + "' is not a valid date and time");
}

}  // namespace

bool TADOField::IsNull() const { return Row().Kind(iIndex) == TADO_Value_Kind::vkNull; }

const std::string& TADOField::FieldName() const {
  rQuery->Check_Field(iIndex);
  return rQuery->Field_Names[iIndex];
}

std::string TADOField::AsString() const {
  const TADO_Statement& R = Row();
  const TADO_Value_Kind iKind = R.Kind(iIndex);
  if (iKind == TADO_Value_Kind::vkText || iKind == TADO_Value_Kind::vkBlob) return std::string(R.Text(iIndex));
  return Field_Value_Text(R, iIndex, iKind);
}

int64_t TADOField::AsInt64() const {
  const TADO_Statement& R = Row();
  switch (const TADO_Value_Kind iKind = R.Kind(iIndex)) {
    case TADO_Value_Kind::vkNull: return 0;
    case TADO_Value_Kind::vkInteger: return R.Integer(iIndex);
    case TADO_Value_Kind::vkFloat: return std::llround(R.Float(iIndex));
    case TADO_Value_Kind::vkDate:
    case TADO_Value_Kind::vkText:
    case TADO_Value_Kind::vkBlob: return Field_Text_Int64(R, iIndex, iKind);
  }
  return 0;
}

// A value outside 32 bits is no integer of this width: cutting it would give
// another number. Readers of 64-bit columns use AsInt64.
int TADOField::AsInteger() const {
  const int64_t iValue = AsInt64();
  if (iValue < std::numeric_limits<int32_t>::min() || iValue > std::numeric_limits<int32_t>::max())
    throw EConvertError("'" + std::to_string(iValue) + "' is not a valid 32-bit integer value");
  return static_cast<int>(iValue);
}

double TADOField::AsFloat() const {
  const TADO_Statement& R = Row();
  switch (const TADO_Value_Kind iKind = R.Kind(iIndex)) {
    case TADO_Value_Kind::vkNull: return 0;
    case TADO_Value_Kind::vkInteger: return static_cast<double>(R.Integer(iIndex));
    case TADO_Value_Kind::vkFloat: return R.Float(iIndex);
    case TADO_Value_Kind::vkDate:
    case TADO_Value_Kind::vkText:
    case TADO_Value_Kind::vkBlob: return Field_Text_Float(R, iIndex, iKind);
  }
  return 0;
}

TDateTime TADOField::AsDateTime() const {
  const TADO_Statement& R = Row();
  const TADO_Value_Kind iKind = R.Kind(iIndex);
  if (iKind == TADO_Value_Kind::vkDate) {
    double fValue = 0;
    if (R.Date(iIndex, fValue)) return fValue;
  } else if (iKind != TADO_Value_Kind::vkText && iKind != TADO_Value_Kind::vkBlob) {
    return Number_Date(AsFloat());
  }
  return Field_Text_Date(R, iIndex);
}

bool TADOField::AsBoolean() const {
  const TADO_Statement& R = Row();
  const TADO_Value_Kind iKind = R.Kind(iIndex);
  if (iKind != TADO_Value_Kind::vkText && iKind != TADO_Value_Kind::vkBlob) return AsFloat() != 0;
  const std::string_view sText = Trim_Blanks(R.Text(iIndex));
  if (Same_ASCII_Text(sText, "true")) return true;
  if (Same_ASCII_Text(sText, "false")) return false;
  double fValue = 0;
  if (Text_To_Double(sText, fValue)) return fValue != 0;
  throw EConvertError("'" + std::string(sText) + "' is not a valid boolean value");
}

void TADOField::SaveToFile(const std::string& APath) const {
  const TADO_Statement& R = Row();
  const TADO_Value_Kind iKind = R.Kind(iIndex);
  std::ofstream File(APath, std::ios::binary | std::ios::trunc);
  if (!File) throw EOSError("The file \"" + APath + "\" cannot be created.");
  if (iKind == TADO_Value_Kind::vkText || iKind == TADO_Value_Kind::vkBlob) {
    const std::string_view sBytes = R.Text(iIndex);
    File.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
  } else if (iKind != TADO_Value_Kind::vkNull) {
    const std::string sText = AsString();
    File.write(sText.data(), static_cast<std::streamsize>(sText.size()));
  }
  File.close();
  if (!File) throw EOSError("The file \"" + APath + "\" cannot be written.");
}
