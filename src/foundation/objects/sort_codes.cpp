#include "foundation/objects/sort_codes.h"

#include <cmath>
#include <iterator>

#include "foundation/helpers/coded_error.h"
#include "foundation/objects/object_lists.h"
#include "platform/sys_utils.h"

namespace {
constexpr TSort_Code_Row gSort_Codes[] = {
    {1, "ID ascending"},
    {2, "ID descending"},
    {3, "iOrder ascending"},
    {4, "iOrder descending"},
    {5, "sName ascending, without regard to case"},
    {6, "sName descending, without regard to case"},
    {7, "tree order: parents before children, siblings by iOrder"},
    {8, "data values: ID_Object, ID_Attribute, ID"},
    {9, "data values: ID_Attribute, ID_Object, ID"},
    {10, "ID_Parent ascending"},
    {11, "ID_Parent descending"},
    {12, "text equivalences: sID_Right, without regard to case"},
    {13, "integer equivalences: ID_Right"},
    {14, "equivalences: ID_Left"},
    {15, "text values: value, without regard to case"},
    {16, "decimal values: Get_Min, Get_Max, Get_Mean"},
    {17, "link values: text of the linked objects, without regard to case"},
    {18, "date values: value"},
    {19, "applied inputs and outputs: bound ones by iOrder, then the others by ID"},
    {20, "sources and tracking records: ID_Object, ID_Attribute, ID"},
    {21, "sources and tracking records: ID_Attribute, ID_Object, ID"},
    {22, "attribute-set levels: roots first, ID_Parent, iCol, ID"},
    {23, "objects: object type identifier, ID"},
    {24, "series: iOrder of their series type, own iOrder"},
};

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
  if (bA || bB) return static_cast<int>(bA) - static_cast<int>(bB);
  return A < B ? -1 : (A > B ? 1 : 0);
}

void Sort_OL(TObjectList* AList, int32_t ASort_Code) {
  if (!AList) return;
  if (ASort_Code == iSort_Tree) {
    Sort_Tree_OL(AList);
    return;
  }
  if (TSort_Comparator Comparator = Get_Sort_Comparator(ASort_Code)) AList->Sort(Comparator);
}
