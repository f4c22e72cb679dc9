/*
 * Holds the table of sort codes and a registry in Foundation_State() that maps codes to
 * comparators. Sort_OL looks a code up in that registry and sorts the list with what it finds. The
 * tree code goes straight to Sort_Tree_OL and cannot be registered, and a code without a
 * comparator leaves the list as it is.
 */
#include "foundation/objects/sort_codes.h"

#include <cmath>
#include <iterator>

#include "foundation/helpers/coded_error.h"
#include "foundation/objects/object_lists.h"
#include "platform/sys_utils.h"

namespace {
constexpr TSort_Code_Row gSort_Codes[] = {
    {iSort_ID_Asc, "ID ascending"},
    {iSort_ID_Desc, "ID descending"},
    {iSort_Order_Asc, "iOrder ascending"},
    {iSort_Order_Desc, "iOrder descending"},
    {iSort_Name_Asc, "sName ascending, without regard to case"},
    {iSort_Name_Desc, "sName descending, without regard to case"},
    {iSort_Tree, "tree order: parents before children, siblings by iOrder"},
    {iSort_Data_Object_Attribute, "data values: ID_Object, ID_Attribute, ID"},
    {iSort_Data_Attribute_Object, "data values: ID_Attribute, ID_Object, ID"},
    {iSort_Parent_Asc, "ID_Parent ascending"},
    {iSort_Parent_Desc, "ID_Parent descending"},
    {iSort_Equivalence_Right_Text, "text equivalences: sID_Right, without regard to case"},
    {iSort_Equivalence_Right_Integer, "integer equivalences: ID_Right"},
    {iSort_Equivalence_Left, "equivalences: ID_Left"},
    {iSort_Text_Values, "text values: value, without regard to case"},
    {iSort_Decimal_Values, "decimal values: Get_Min, Get_Max, Get_Mean"},
    {iSort_Link_Values, "link values: text of the linked objects, without regard to case"},
    {iSort_Date_Values, "date values: value"},
    {iSort_Applied_IO, "applied inputs and outputs: bound ones by iOrder, then the others by ID"},
    {iSort_Source_Object_Attribute, "sources and tracking records: ID_Object, ID_Attribute, ID"},
    {iSort_Source_Attribute_Object, "sources and tracking records: ID_Attribute, ID_Object, ID"},
    {iSort_Attribute_Set_Level, "attribute-set levels: roots first, ID_Parent, iCol, ID"},
    {iSort_Object_Type_Then_ID, "objects: object type identifier, ID"},
    {iSort_Series_Order, "series: iOrder of their series type, own iOrder"},
};

// A linear scan of the 24 rows: codes such as 0 or 25 are not in the table and are refused by the
// registration.
bool In_Table(int32_t ACode) {
  for (const TSort_Code_Row& Row : gSort_Codes)
    if (Row.iCode == ACode) return true;
  return false;
}
}  // namespace

std::span<const TSort_Code_Row> Sort_Code_Table() { return gSort_Codes; }

void Register_Sort_Comparator(int32_t ASort_Code, TSort_Comparator AComparator) {
  if (!In_Table(ASort_Code) || ASort_Code == iSort_Tree)
    throw EDev("Register_Sort_Comparator", "the sort code " + IntToStr(ASort_Code) + " takes no comparator.");
  auto& Comparators = Foundation_State().Registry->Sort_Comparators;
  // Registering again replaces the comparator; nullptr removes it, after which Get_Sort_Comparator
  // returns nullptr and Sort_OL leaves lists of that code unchanged.
  if (AComparator)
    Comparators[ASort_Code] = AComparator;
  else
    Comparators.erase(ASort_Code);
}

TSort_Comparator Get_Sort_Comparator(int32_t ASort_Code) {
  const auto& Comparators = Foundation_State().Registry->Sort_Comparators;
  auto It = Comparators.find(ASort_Code);
  return It == Comparators.end() ? nullptr : It->second;
}

int Compare_Float_NaN_Last(double A, double B) {
  bool bA = std::isnan(A), bB = std::isnan(B);
  // A NaN A against a number B gives 1 - 0 = 1, so A sorts after B, and two NaNs give 0, so they
  // compare equal.
  if (bA || bB) return static_cast<int>(bA) - static_cast<int>(bB);
  return A < B ? -1 : (A > B ? 1 : 0);
}

void Sort_OL(TObjectList* AList, int32_t ASort_Code) {
  if (!AList) return;
  if (ASort_Code == iSort_Tree) {
    Sort_Tree_OL(AList);
    return;
  }
  // Unknown codes, and codes whose comparator is not registered, fall through here and leave the
  // list in its current order.
  if (TSort_Comparator Comparator = Get_Sort_Comparator(ASort_Code)) AList->Sort(Comparator);
}
