// The value classes (declared in the public tree) and what the data layer
// shares between their kinds: the table writes and the row readers.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "lumden/data_values.h"
#include "platform/database/ado_query.h"

// Applies AValue's pending action to its table in one nested transaction:
// dbaAdd inserts the row (object, attribute and AColumns, each bound by ABind
// as ":p" + column) and takes the new key; dbaModif updates AColumns of the
// row whose key, object and attribute are the value's (EDev when no such row:
// a value cannot change another object's row); dbaDel deletes that row. The
// key and action after the write reach the value at the outermost commit.
void Write_Value_Row(TD_Data& AValue, const char* ATable, std::initializer_list<const char*> AColumns,
                     const std::function<void(TADOQuery&)>& ABind);

// The value writes' statements, kept prepared on the main connection: values
// of one kind written one after the other (a Write_Data of many values)
// prepare each statement once.
TADOQuery& Value_Statement(const std::string& ASQL);

// Marks a value for deletion, also a new one, which is never stored itself
// and deletes the stored value when there is one: a new value set plainly to
// dbaDel would only be forgotten.
void Mark_For_Deletion(TD_Data& AValue);

// A NULL number or date is NaN, never 0.
double Row_Float(const TADOQuery& AQuery, int AIndex);
// The mean of a decimal value's row (minimum, maximum and mean from column
// 3 on): a NULL mean is the middle of the minimum and the maximum, a NULL
// maximum the minimum.
double Row_Decimal_Mean(const TADOQuery& AQuery);
// A NULL flag is false; any other value than 0 is true.
bool Row_Bool(const TADOQuery& AQuery, int AIndex);
