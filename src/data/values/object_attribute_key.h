// The (object, attribute) pair a value belongs to, as one key: values are
// grouped, found and counted by it in the reader, the object-data loaders,
// Write_Data and the data manager. Hashed (std::hash) and ordered (by object,
// then attribute).
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "lumden/data_values.h"

struct TObject_Attribute_Key {
  int32_t ID_Object = 0;
  int32_t ID_Attribute = 0;

  friend auto operator<=>(const TObject_Attribute_Key&, const TObject_Attribute_Key&) = default;
};

// The pair of a value.
inline TObject_Attribute_Key Key_Of(const TD_Data& AValue) { return {AValue.ID_Object, AValue.ID_Attribute}; }

// Both identifiers in one 64-bit word: distinct pairs never collide before the
// table's own bucketing.
template <>
struct std::hash<TObject_Attribute_Key> {
  size_t operator()(const TObject_Attribute_Key& AKey) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(AKey.ID_Object)) << 32) |
                                 static_cast<uint32_t>(AKey.ID_Attribute));
  }
};
