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

// Every sort code, 1 to 24; code 7 is the tree order, built in.
std::span<const TSort_Code_Row> Sort_Code_Table();

inline constexpr int32_t iSort_Tree = 7;

// Registers (or, with nullptr, removes) the comparator of a code of the
// table other than the tree order; EDev for any other code.
void Register_Sort_Comparator(int32_t ASort_Code, TSort_Comparator AComparator);
TSort_Comparator Get_Sort_Comparator(int32_t ASort_Code);

// Ascending order of numbers and dates in which NaN (absent) sorts after every
// number and equals NaN, so that comparators stay strict orderings.
int Compare_Float_NaN_Last(double A, double B);

