// The vtable slot of a virtual operation, for the tests that check the order
// in which hosts find the operations of shared classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Itanium C++ ABI: a pointer to a virtual member holds 1 + the slot's byte
// offset in the vtable; -1 when the member is not virtual.
template <class TMember>
int Slot(TMember AMember) {
  struct {
    uintptr_t iPtr;
    ptrdiff_t iAdj;
  } Raw;
  static_assert(sizeof(AMember) == sizeof(Raw));
  std::memcpy(&Raw, &AMember, sizeof Raw);
  if ((Raw.iPtr & 1) == 0) return -1;
  return static_cast<int>((Raw.iPtr - 1) / sizeof(void*));
}
