// The check every slot-order test makes: the operations a class adds, in
// order, from the slot after its base's last.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "support/vtable_slot.h"

inline void Expect_In_Order(const char* AClass, int AFirst, std::initializer_list<int> ASlots) {
  int iExpected = AFirst;
  int iIndex = 0;
  for (int iSlot : ASlots) EXPECT_EQ(iSlot, iExpected++) << AClass << ", operation " << iIndex++;
}
