// A class test and cast that remembers its answer per dynamic class.
#pragma once

#include <cstddef>
#include <typeinfo>

#include "platform/object.h"

// AObject as a T, or nullptr: what dynamic_cast gives. Sorts, searches and
// the copies of values cast the same few classes millions of times, and a
// dynamic_cast compares class names as texts across the hierarchy: its
// answer, and where the T sits in the object, are the same for every object
// of one dynamic class, so they are kept for the last classes met (a class
// met under another type_info is only asked again).
template <class T>
T* Cast_To(TObject* AObject) {
  if (!AObject) return nullptr;
  struct TMemo {
    const std::type_info* pClass = nullptr;
    bool bIs = false;
    std::ptrdiff_t iOffset = 0;
  };
  // The value classes of one object's list fit in.
  constexpr unsigned iMemos = 16;
  thread_local TMemo Memos[iMemos];
  thread_local unsigned iNext = 0;
  const std::type_info* pClass = &typeid(*AObject);
  for (const TMemo& M : Memos)
    if (M.pClass == pClass)
      return M.bIs ? reinterpret_cast<T*>(reinterpret_cast<char*>(AObject) + M.iOffset) : nullptr;
  T* p = dynamic_cast<T*>(AObject);
  TMemo& M = Memos[iNext++ % iMemos];
  M.pClass = pClass;
  M.bIs = p != nullptr;
  M.iOffset = p ? reinterpret_cast<char*>(p) - reinterpret_cast<char*>(AObject) : 0;
  return p;
}
