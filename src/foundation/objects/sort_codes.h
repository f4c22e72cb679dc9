// Orders of object lists by numeric sort code, shared by hosts and every
// subsystem. The foundation orders identifiers, orders, names, parents and
// trees; each later subsystem registers the comparators of its own codes when
// the library loads. A code without a comparator leaves the list unchanged.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/startup/session_state.h"
#include "lumden/sort_codes.h"
#include "platform/export.h"
#include "platform/object_list.h"

struct TSort_Code_Row {
  int32_t iCode;
  const char* sOrder;  // what the code orders, and by what
};

// The sort codes, by name: what each orders is its row of Sort_Code_Table.
inline constexpr int32_t iSort_ID_Asc = 1;
inline constexpr int32_t iSort_ID_Desc = 2;
inline constexpr int32_t iSort_Order_Asc = 3;
inline constexpr int32_t iSort_Order_Desc = 4;
inline constexpr int32_t iSort_Name_Asc = 5;
inline constexpr int32_t iSort_Name_Desc = 6;
inline constexpr int32_t iSort_Tree = 7;  // built in: it takes no comparator
inline constexpr int32_t iSort_Data_Object_Attribute = 8;
inline constexpr int32_t iSort_Data_Attribute_Object = 9;
inline constexpr int32_t iSort_Parent_Asc = 10;
inline constexpr int32_t iSort_Parent_Desc = 11;
inline constexpr int32_t iSort_Equivalence_Right_Text = 12;
inline constexpr int32_t iSort_Equivalence_Right_Integer = 13;
inline constexpr int32_t iSort_Equivalence_Left = 14;
inline constexpr int32_t iSort_Text_Values = 15;
inline constexpr int32_t iSort_Decimal_Values = 16;
inline constexpr int32_t iSort_Link_Values = 17;
inline constexpr int32_t iSort_Date_Values = 18;
inline constexpr int32_t iSort_Applied_IO = 19;
inline constexpr int32_t iSort_Source_Object_Attribute = 20;
inline constexpr int32_t iSort_Source_Attribute_Object = 21;
inline constexpr int32_t iSort_Attribute_Set_Level = 22;
inline constexpr int32_t iSort_Object_Type_Then_ID = 23;
inline constexpr int32_t iSort_Series_Order = 24;

// Every sort code, 1 to 24.
std::span<const TSort_Code_Row> Sort_Code_Table();

// Registers (or, with nullptr, removes) the comparator of a code of the
// table other than the tree order; EDev for any other code.
void Register_Sort_Comparator(int32_t ASort_Code, TSort_Comparator AComparator);
TSort_Comparator Get_Sort_Comparator(int32_t ASort_Code);

// Ascending order of numbers and dates in which NaN (absent) sorts after every
// number and equals NaN, so that comparators stay strict orderings.
int Compare_Float_NaN_Last(double A, double B);

