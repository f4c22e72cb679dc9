// The value factories: a value of the right class from a kind code (by key,
// from a web string, or empty), for an attribute and an object, and set from
// a plain argument.
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "data/values/data_values.h"
#include "data/values/link_values.h"
#include "data/values/value_kinds.h"
#include "data/reading/value_reader.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/objects/type_code_sets.h"
#include "lumden/object_tree.h"
#include "platform/text/string_list.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"
#include "lumden/type_codes.h"

namespace {
// The stored row of the kind's table with that key, through the kind's row
// constructor (so with its class's own code); nullptr when there is none.
TD_Data* Read_By_Key(const TValue_Kind& AKind, int32_t AID) {
  auto Query = Create_Query();
  Query->Set_SQL(AKind.Select_Row() + " WHERE " + AKind.Key_Column() + " = :pID");
  Set_Param_Integer(*Query, "pID", AID, false);
  Query->Open();
  if (Query->Eof()) return nullptr;
  std::unique_ptr<TD_Data> Value(AKind.New_From_Row(*Query));
  if (AKind.Complete) AKind.Complete({Value.get()}, AKind.Key_Column() + " = " + std::to_string(AID));
  return Value.release();
}

// A new empty value of the attribute (the typed factories' start), after the
// attribute's code was checked against the family.
std::unique_ptr<TD_Data> New_Value_Of_Family(int32_t AID_Attribute, int32_t AID_Object,
                                             std::span<const int> AFamily, int32_t& ATD, const auto& ARaise) {
  ATD = Get_Attribute(AID_Attribute, true)->TD;
  if (std::find(AFamily.begin(), AFamily.end(), ATD) == AFamily.end()) ARaise();
  return std::unique_ptr<TD_Data>(Create_Data(AID_Attribute, AID_Object, false));
}

}  // namespace

TD_Data* Create_Data_From_TD(int32_t ATD, bool AAssociative, int32_t AID, const std::string& AWEB_String) {
  const TValue_Kind* pKind = Find_Value_Kind(ATD);
  if (!pKind) return nullptr;
  // Links have no key of their own: they are not read by key.
  if (AID > 0 && *pKind->sTable)
    if (TD_Data* pStored = Read_By_Key(*pKind, AID)) return pStored;
  std::unique_ptr<TD_Data> Value;
  if (!AWEB_String.empty()) {
    // File values have no web form.
    if (ATD != iTD_File) Value.reset(pKind->New_From_Web(AWEB_String));
  } else if (ATD == iTD_Backward && AAssociative) {
    Value = std::make_unique<TD_Data_Link_Ass>();
  } else {
    Value.reset(pKind->New_Empty());
  }
  if (Value) Value->Set_TD(ATD);
  return Value.release();
}

TD_Data* Create_Data(int32_t AID_Attribute, int32_t AID_Object, bool ARead) {
  TS_Attribute* pAttribute = Get_Attribute(AID_Attribute, true);
  if (ARead) {
    if (pAttribute->Get_List()) throw EAttribute_List(AID_Attribute, pAttribute->Get_Name());
    std::unique_ptr<TObjectList> Stored(Create_OL_Data_From_Attribute_And_Object(AID_Attribute, AID_Object));
    // Only a value of the attribute itself: an inherited attribute's list
    // holds the values of its link and of its source.
    for (int i = 0; i < Stored->Count(); ++i) {
      auto* pValue = static_cast<TD_Data*>(Stored->Items(i));
      if (pValue->ID_Attribute == AID_Attribute && pValue->ID_Object == AID_Object)
        return static_cast<TD_Data*>(Stored->Extract_At(i));
    }
  }
  std::unique_ptr<TD_Data> Value(
      Create_Data_From_TD(pAttribute->TD, Get_Attribute_Associativity(AID_Attribute), 0, ""));
  if (!Value) return nullptr;
  Value->Set_ID_Object(AID_Object);
  Value->Set_ID_Attribute(AID_Attribute);
  if (TD_In(pAttribute->TD, Arr_TD_Numerical))
    static_cast<TD_Data_Decimal&>(*Value).Set_ID_Unit(Get_Attribute_ID_Unit(AID_Attribute));
  return Value.release();
}

TD_Data* Create_Data_Numerical(int32_t AID_Attribute, int32_t AID_Object, double AValue) {
  int32_t iTD = 0;
  auto Value = New_Value_Of_Family(AID_Attribute, AID_Object, Arr_TD_Numerical_Date, iTD, [&] {
    throw EAttribute_Not_Numerical("Create_Data_Numerical", AID_Attribute);
  });
  if (std::isnan(AValue)) {
    Mark_For_Deletion(*Value);
  } else if (iTD == iTD_Single || iTD == iTD_Interval || iTD == iTD_Interval_Mean) {
    auto& Decimal = static_cast<TD_Data_Decimal&>(*Value);
    Decimal.Set_Min(AValue);
    // An interval given one number is that number: without a maximum and a
    // mean the write would remove the stored value.
    if (iTD != iTD_Single) {
      Decimal.Set_Max(AValue);
      Decimal.Set_Mean(AValue);
    }
  } else if (iTD == iTD_Date_Only || iTD == iTD_Date_Time) {
    static_cast<TD_Data_Date&>(*Value).Set_Value(AValue);
  }
  return Value.release();
}

TD_Data* Create_Data_String(int32_t AID_Attribute, int32_t AID_Object, const std::string& AValue) {
  int32_t iTD = 0;
  auto Value = New_Value_Of_Family(AID_Attribute, AID_Object, Arr_TD_String, iTD, [&] {
    throw EAttribute_Not_String("Create_Data_String", AID_Attribute);
  });
  if (AValue.empty())
    Mark_For_Deletion(*Value);
  else
    static_cast<TD_Data_String&>(*Value).Set_Value(AValue);
  return Value.release();
}

TD_Data* Create_Data_Boolean(int32_t AID_Attribute, int32_t AID_Object, bool AValue) {
  int32_t iTD = 0;
  constexpr std::array<int, 1> Boolean = {1};
  auto Value = New_Value_Of_Family(AID_Attribute, AID_Object, Boolean, iTD, [&] {
    throw EAttribute_Not_Boolean("Create_Data_Boolean", AID_Attribute);
  });
  static_cast<TD_Data_Boolean&>(*Value).Set_Value(AValue);
  return Value.release();
}

TD_Data* Create_Data_Link(int32_t AID_Attribute, int32_t AID_Object, const std::string& AItems, bool AFrom_Names) {
  int32_t iTD = 0;
  auto Value = New_Value_Of_Family(AID_Attribute, AID_Object, Arr_TD_Link, iTD, [&] {
    throw EAttribute_Not_Link("Create_Data_Link", AID_Attribute);
  });
  auto& Link = static_cast<TD_Data_Link&>(*Value);
  std::unique_ptr<TStringList> Tokens = Create_SL_From_Str(AItems, "<v>");
  TStringList Items;
  for (int i = 0; i < Tokens->Count(); ++i)
    if (!Trim((*Tokens)[i]).empty()) Items.Add((*Tokens)[i]);
  if (AFrom_Names) {
    const int32_t iID_OT = Get_Attribute_ID_OT_Destination(AID_Attribute);
    for (int i = 0; i < Items.Count(); ++i)
      if (int32_t iID = Get_ID_Object_From_Name(Items[i], iID_OT, -1); iID > 0) Link.Set_Value(iID, false);
  } else {
    Link.Set_Value(&Items, true);
  }
  return Value.release();
}
