// Objects with their values: the values read for a list of attributes, kept
// in one owning list and in one sub-list per attribute, with three display
// texts and a change status per attribute, and the sources of the values.
// Associative objects, events and business-view objects derive from it. Its
// type code stays -3 (the kind -52 loads it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/objects.h"
#include "lumden/string_list.h"

class TADOQuery;

class LUMDEN_API TS_Object_Data : public TS_Object {
 public:
  // No value, no source, no attribute array.
  TS_Object_Data();
  // The object of the current row (the object column order).
  explicit TS_Object_Data(const TADOQuery& AQuery);
  // A deep copy: the object, a copy of each value and source, the attribute
  // array with its sub-lists rebuilt from the copied values, the statuses,
  // texts and flags.
  TS_Object_Data(const TS_Object_Data& AObject_Data);
  // The object's element, its values from the child "Data" and its sources
  // from "Srcs"; every value takes the object's identifier.
  TS_Object_Data(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Object_Data() override;

  // One line per attribute of the array: the display texts of its values.
  std::unique_ptr<TStringList> SL_Long_Text;
  std::unique_ptr<TStringList> SL_Short_Text;
  std::unique_ptr<TStringList> SL_Complete_Text;
  std::vector<TDB_Action> arr_Status;  // one per attribute
  bool bArray_Sorted;                  // the attributes are in ascending identifier order
  bool bArr_Attribute_Initialized;     // the per-attribute arrays exist
  // One non-owning list per attribute: the values of that attribute.
  std::vector<std::unique_ptr<TObjectList>> arr_OL_Data;
  std::vector<int32_t> Arr_ID_Attribute;
  std::unique_ptr<TObjectList> OL_Data;    // owning: the values (TD_Data family)
  std::unique_ptr<TObjectList> OL_Source;  // owning: the values' sources
};
