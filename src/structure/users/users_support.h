// What the users files share: the calls into the layers above that a group
// cannot do without.
#pragma once

#include <string>

#include "foundation/helpers/coded_error.h"

// The entry of the registry of upward calls, or EDev "not available yet"
// (named after AFunction) while its owner has not filled it.
template <class TEntry>
const TEntry& Required_Upward(const TEntry& AEntry, const std::string& AFunction) {
  if (!AEntry) throw EDev(AFunction, "not available yet");
  return AEntry;
}
