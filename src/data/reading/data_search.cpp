// Finding values in a list already read (inherited attributes resolved
// through their links), the typed getters and the display text of a number.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "data/values/link_ids.h"
#include "data/values/value_attributes.h"
#include "data/values/value_kinds.h"
#include "data/reading/value_reader.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/objects/type_code_sets.h"
#include "lumden/attributes.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "platform/text/date_format.h"
#include "platform/text/format.h"
#include "structure/cache/structure_cache.h"
#include "lumden/type_codes.h"

namespace {
// Nests the two texts, e.g. "Get_Data_fValue: The Attribute "X" is not a numerical Attribute".
std::string Attribute_Message(const std::string& AFunction_Name, int32_t AID_Attribute, const char* AFamily) {
  return Fmt("%s: %s", AFunction_Name,
             Fmt("The Attribute \"%s\" is not a %s Attribute", Value_Attribute_Name(AID_Attribute), AFamily));
}

// The values of the object (and the attribute unless 0) in the list, in list
// order, given to ATake until it returns false; a sorted list is searched by
// halves.
template <class TTake>
void Filter_Direct(TObjectList& AList, int32_t AID_Attribute, int32_t AID_Object, bool ASorted, TTake ATake) {
  // An object or attribute of 0 matches any.
  auto Matches = [&](TD_Data* p) {
    return p && (AID_Object == 0 || p->ID_Object == AID_Object) &&
           (AID_Attribute == 0 || p->ID_Attribute == AID_Attribute);
  };
  auto First = AList.begin(), Last = AList.end();
  // Halves are searched only for one object. The list must then hold non-values first and values
  // by object, attribute and identifier, as Compare_Data_Object_Attribute orders them. With object
  // 0 the whole list is scanned.
  if (ASorted && AID_Object != 0) {
    // Before (-1), inside (0) or after (1) the range sought.
    auto Position = [&](TObject* AObject) {
      auto* p = dynamic_cast<TD_Data*>(AObject);
      if (!p) return -1;
      if (p->ID_Object != AID_Object) return p->ID_Object < AID_Object ? -1 : 1;
      // With attribute 0 every value of the object is inside, e.g. object 5 gives the range of all
      // of 5's values.
      if (AID_Attribute == 0 || p->ID_Attribute == AID_Attribute) return 0;
      return p->ID_Attribute < AID_Attribute ? -1 : 1;
    };
    // The first call finds where the range begins and the second where it ends, giving [First,
    // Last).
    First = std::partition_point(First, Last, [&](TObject* p) { return Position(p) < 0; });
    Last = std::partition_point(First, Last, [&](TObject* p) { return Position(p) == 0; });
  }
  // Matches rechecks each item, which is what filters an unsorted scan.
  for (auto It = First; It != Last; ++It)
    if (auto* p = dynamic_cast<TD_Data*>(*It); Matches(p) && !ATake(p)) return;
}

void Filter_Direct_Into(TObjectList& AList, int32_t AID_Attribute, int32_t AID_Object, bool ASorted,
                        TObjectList& AResult) {
  Filter_Direct(AList, AID_Attribute, AID_Object, ASorted, [&](TD_Data* p) {
    AResult.Add(p);
    return true;
  });
}

TD_Data* First_Value(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ASorted) {
  return Get_Data(AOL_Data, AID_Attribute, AID_Object, ASorted);
}

// Searches by halves (true) whatever the caller's flag, because the link getters below leave their
// bool unused. It returns null when there is no value and throws when the first value is not a
// link.
TD_Data_Link* Link_Value(const char* AFunction_Name, TObjectList* AOL_Data, int32_t AID_Attribute,
                         int32_t AID_Object) {
  TD_Data* pValue = First_Value(AOL_Data, AID_Attribute, AID_Object, true);
  if (!pValue) return nullptr;
  auto* pLink = dynamic_cast<TD_Data_Link*>(pValue);
  if (!pLink || !TD_In(pValue->TD, Arr_TD_Link)) throw EAttribute_Not_Link(AFunction_Name, AID_Attribute);
  return pLink;
}
}  // namespace

EAttribute_Not_Numerical::EAttribute_Not_Numerical(const std::string& AFunction_Name, int32_t AID_Attribute)
    : EDev(TRaw{}, Attribute_Message(AFunction_Name, AID_Attribute, "numerical"), iEC_EAttribute_Not_Numerical) {}
EAttribute_Not_Numerical::~EAttribute_Not_Numerical() = default;
EAttribute_Not_Link::EAttribute_Not_Link(const std::string& AFunction_Name, int32_t AID_Attribute)
    : EDev(TRaw{}, Attribute_Message(AFunction_Name, AID_Attribute, "link"), iEC_EAttribute_Not_Link) {}
EAttribute_Not_Link::~EAttribute_Not_Link() = default;
EAttribute_Not_Boolean::EAttribute_Not_Boolean(const std::string& AFunction_Name, int32_t AID_Attribute)
    : EDev(TRaw{}, Attribute_Message(AFunction_Name, AID_Attribute, "boolean"), iEC_EAttribute_Not_Boolean) {}
EAttribute_Not_Boolean::~EAttribute_Not_Boolean() = default;
EAttribute_Not_String::EAttribute_Not_String(const std::string& AFunction_Name, int32_t AID_Attribute)
    : EDev(TRaw{}, Attribute_Message(AFunction_Name, AID_Attribute, "string"), iEC_EAttribute_Not_String) {}
EAttribute_Not_String::~EAttribute_Not_String() = default;

// The result does not own its items. They stay owned by AOL_Data or by the linked objects' lists.
TObjectList* Create_OL_Data_Filtered(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ASorted,
                                     bool AFrom_Linked_Objects) {
  auto Result = std::make_unique<TObjectList>(false);
  if (!AOL_Data) return Result.release();
  if (AID_Attribute == 0 || !Get_Attribute_Inherited(AID_Attribute)) {
    Filter_Direct_Into(*AOL_Data, AID_Attribute, AID_Object, ASorted, *Result);
    return Result.release();
  }
  // An inherited attribute: the source attribute's values of the objects
  // that the object's link values lead to.
  const int32_t iSource = Get_Attribute_ID_Attribute_Inheritage(AID_Attribute);
  TObjectList Links(false);
  // First the object's values of the link attribute that the inheritance goes through.
  Filter_Direct_Into(*AOL_Data, Get_Attribute_ID_Attribute_Lnk_Inheritage(AID_Attribute), AID_Object, ASorted, Links);
  // Looks in the linked objects already loaded into the link values and returns only the first
  // source value found.
  if (AFrom_Linked_Objects) {
    for (TObject* pObject : Links) {
      auto* pLink = dynamic_cast<TD_Data_Link*>(pObject);
      if (!pLink) continue;
      for (TObject* pLinked : *pLink->Get_OL_Object()) {
        auto* pObject_Data = dynamic_cast<TS_Object_Data*>(pLinked);
        if (!pObject_Data) continue;
        // Object 0: any value of the source attribute in that object's list.
        if (TD_Data* pValue = Get_Data(pObject_Data->OL_Data.get(), iSource, 0, false)) {
          Result->Add(pValue);
          return Result.release();
        }
      }
    }
    return Result.release();
  }
  // Two links to one object would otherwise add its values twice.
  std::unordered_set<TD_Data*> Added;
  for (TObject* pObject : Links) {
    auto* pLink = dynamic_cast<TD_Data_Link*>(pObject);
    if (!pLink) continue;
    TStringList& SL_ID = *pLink->Get_SL_ID_Object_Lkd();
    for (int i = 0; i < SL_ID.Count(); ++i) {
      // The linked objects' source values are sought in this same list, so they must have been
      // read into it, as Read_Inherited_Values does.
      Filter_Direct(*AOL_Data, iSource, Linked_ID(SL_ID, i), ASorted, [&](TD_Data* pValue) {
        if (Added.insert(pValue).second) Result->Add(pValue);
        return true;
      });
    }
  }
  return Result.release();
}

TD_Data* Get_Data(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ASorted) {
  if (!AOL_Data) return nullptr;
  // The getters' path: the first value, without a list of results.
  if (AID_Attribute == 0 || !Get_Attribute_Inherited(AID_Attribute)) {
    // Returning false stops the walk at the first match.
    TD_Data* pFound = nullptr;
    Filter_Direct(*AOL_Data, AID_Attribute, AID_Object, ASorted, [&](TD_Data* p) {
      pFound = p;
      return false;
    });
    return pFound;
  }
  // The inherited path builds the whole list and keeps its first item.
  std::unique_ptr<TObjectList> Found(Create_OL_Data_Filtered(AOL_Data, AID_Attribute, AID_Object, ASorted, false));
  return Found->Empty() ? nullptr : static_cast<TD_Data*>(Found->First());
}

TD_Data* Get_Data_From_ID(TObjectList* AOL_Data, int32_t ATD, int32_t AID) {
  if (!AOL_Data) return nullptr;
  // Codes of one table match each other; links (no table) only themselves.
  const TValue_Kind* pKind = Find_Value_Kind(ATD);
  // A kind with an empty table name holds links. A code with a table also matches the other codes
  // of its table for the same identifier.
  const bool bBy_Table = pKind && *pKind->sTable;
  for (TObject* pObject : *AOL_Data) {
    auto* pValue = dynamic_cast<TD_Data*>(pObject);
    if (!pValue || pValue->ID != AID) continue;
    if (pValue->TD == ATD || (bBy_Table && Find_Value_Kind(pValue->TD) == pKind)) return pValue;
  }
  return nullptr;
}

double Get_Data_fValue(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ASorted,
                       double ADefault) {
  // Values are converted by code. A single number gives its minimum. An interval or decimal gives
  // its midpoint, so min 2 and max 6 give 4. Dates give their numeric value.
  TD_Data* pValue = First_Value(AOL_Data, AID_Attribute, AID_Object, ASorted);
  if (!pValue) return ADefault;
  auto* pDecimal = dynamic_cast<TD_Data_Decimal*>(pValue);
  auto* pDate = dynamic_cast<TD_Data_Date*>(pValue);
  switch (pValue->TD) {
    case iTD_Single:
      if (pDecimal) return pDecimal->Get_Min();
      break;
    case iTD_Interval:
    case iTD_Decimal:
      if (pDecimal) return (pDecimal->Get_Min() + pDecimal->Get_Max()) / 2;
      break;
    case iTD_Interval_Mean:
      if (pDecimal) return pDecimal->Get_Mean();
      break;
    case iTD_Date:
    case iTD_Date_Only:
    case iTD_Date_Time:
      if (pDate) return pDate->Get_Value();
      break;
    default:
      break;
  }
  // Also reached when the value's class does not fit its code. No value at all gives ADefault
  // instead.
  throw EAttribute_Not_Numerical("Get_Data_fValue", AID_Attribute);
}

bool Get_Data_bValue(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ASorted, bool ADefault) {
  TD_Data* pValue = First_Value(AOL_Data, AID_Attribute, AID_Object, ASorted);
  if (!pValue) return ADefault;
  auto* pBoolean = dynamic_cast<TD_Data_Boolean*>(pValue);
  // Both the class and the code must be boolean.
  if (!pBoolean || pValue->TD != iTD_Boolean) throw EAttribute_Not_Boolean("Get_Data_bValue", AID_Attribute);
  return pBoolean->Get_Value();
}

std::string Get_Data_sValue(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool ASorted,
                            const std::string& ADefault) {
  TD_Data* pValue = First_Value(AOL_Data, AID_Attribute, AID_Object, ASorted);
  if (!pValue) return ADefault;
  auto* pString = dynamic_cast<TD_Data_String*>(pValue);
  const int32_t iTD = pValue->TD;
  // Accepts four codes: string, text, email and URL.
  if (!pString || !(iTD == iTD_String || iTD == iTD_Text || iTD == iTD_Email || iTD == iTD_URL))
    throw EAttribute_Not_String("Get_Data_sValue", AID_Attribute);
  return pString->Get_Value();
}

int32_t Get_Data_ID_Object_Linked(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool,
                                  int32_t ADefault) {
  TD_Data_Link* pLink = Link_Value("Get_Data_ID_Object_Linked", AOL_Data, AID_Attribute, AID_Object);
  return pLink ? pLink->Get_ID_Object_Lkd() : ADefault;
}

TObjectList* Get_Data_OL_Object_Linked(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool) {
  TD_Data_Link* pLink = Link_Value("Get_Data_OL_Object_Linked", AOL_Data, AID_Attribute, AID_Object);
  return pLink ? pLink->Get_OL_Object() : nullptr;
}

TStringList* Get_Data_SL_ID_Object_Linked(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool) {
  TD_Data_Link* pLink = Link_Value("Get_Data_SL_ID_Object_Linked", AOL_Data, AID_Attribute, AID_Object);
  return pLink ? pLink->Get_SL_ID_Object_Lkd() : nullptr;
}

// The first linked object, or null when the list is missing, empty or its first item is not an
// object.
TS_Object* Get_Data_Object_Linked(TObjectList* AOL_Data, int32_t AID_Attribute, int32_t AID_Object, bool AFlag) {
  TObjectList* pObjects = Get_Data_OL_Object_Linked(AOL_Data, AID_Attribute, AID_Object, AFlag);
  return pObjects && !pObjects->Empty() ? dynamic_cast<TS_Object*>(pObjects->First()) : nullptr;
}

std::string DecToStrF_From_Attribute(double AValue, int32_t AID_Attribute, bool ADisplay_Unit,
                                     const std::string& ADefault) {
  // NaN gives ADefault, while an unknown attribute or a code that is neither number nor date gives
  // "".
  if (std::isnan(AValue)) return ADefault;
  TS_Attribute* pAttribute = Find_Value_Attribute(AID_Attribute);
  if (!pAttribute) return {};
  switch (pAttribute->Get_TD()) {
    case iTD_Single:
    case iTD_Interval:
    case iTD_Interval_Mean: {
      std::string sText = Float_To_StrF(AValue, pAttribute->Get_Float_Format(), pAttribute->Get_Precision(),
                                        pAttribute->Get_Digits());
      const int32_t iMain_Unit = Value_Attribute_Main_Unit(AID_Attribute);
      // The main unit's name follows after a space only when asked for and the unit is positive.
      if (ADisplay_Unit && iMain_Unit > 0) sText = Fmt("%s %s", sText, Value_Unit_Name(iMain_Unit));
      return sText;
    }
    // As a date value shows itself: 80 the date alone, 81 with the time
    // ("c" leaves the time out at midnight).
    case iTD_Date_Only: return Format_DateTime("ddddd", AValue);
    case iTD_Date_Time: return Format_DateTime("c", AValue);
    default: return {};
  }
}
