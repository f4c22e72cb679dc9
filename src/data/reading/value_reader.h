// The batch reader of values behind Create_OL_Data and its wrappers, with
// the object sets it reads for and the orders of its results.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumden/data_reader.h"
#include "lumden/link_values.h"

class TS_Attribute;

// The objects whose values are read. Every identifier is an integer the
// library holds; a table is a temporary object table of this session.
struct TValue_Objects {
  std::string sTable;             // "" for none
  bool bCondition = false;        // Condition names the objects
  std::vector<int32_t> Condition;
  // Without table and condition: these objects, put in a temporary table of
  // the reader's own; none gives an empty result without a statement.
  std::vector<int32_t> IDs;
};

// Every value of the attributes (borrowed) for the objects, in a number of
// statements that does not grow with the objects: one per kind of value, one
// per link direction, then the inherited values and the associative objects'
// (a fixed number of statements more). A new owning list sorted by object,
// attribute and key.
std::unique_ptr<TObjectList> Read_Values(const std::vector<TS_Attribute*>& AAttributes, const TValue_Objects& AObjects,
                                         bool AInherited, TAssociativity_Reading_Mode AMode);

// The number of each decimal value (its mean) and date value of the
// attributes (borrowed) for the objects, as Read_Values without inherited
// values would read them, without a value object per row: attributes of
// other kinds give none. Sorted by object, attribute and key.
struct TValue_Number {
  int32_t iObject, iAttribute, iKey;
  double fNumber;
};
std::vector<TValue_Number> Read_Value_Numbers(const std::vector<TS_Attribute*>& AAttributes,
                                              const TValue_Objects& AObjects);

// The identifiers of an object condition given by a host: "= n" or
// "IN (n, ...)" of integers, blanks allowed; EDev naming the function for any
// other text.
std::vector<int32_t> Parse_Object_Condition(const std::string& ACondition, const char* AFunction_Name);

// The associative reading over the associative values just read: their
// associative objects, with the values the mode asks for.
void Read_Associative_Objects(const std::vector<TD_Data_Link_Ass*>& AValues, TAssociativity_Reading_Mode AMode);

// Values by object, attribute, key (sort code 8) and by attribute, object,
// key (code 9); items that are not values sort first, as equal.
int Compare_Data_Object_Attribute(TObject* A, TObject* B);
int Compare_Data_Attribute_Object(TObject* A, TObject* B);

// The order of sort code 8 (a stable sort with Compare_Data_Object_Attribute)
// with one cast per item instead of two per comparison; a list already in
// that order is left untouched.
void Sort_Values_By_Object(TObjectList* AList);
