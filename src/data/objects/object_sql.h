// The SQL pieces that every object read shares: the object columns in the
// order TS_Object::Fill_From_Query reads them, the join that keeps the
// objects the active user can read with the highest right, and the checked
// paths by which outside names and identifier lists reach SQL text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/database/temp_tables.h"  // iMax_IDs_Per_Statement

class TADOQuery;
class TStringList;

// The eleven object columns, the right being the highest of the user's groups.
extern const char* const sObject_Columns;
// The GROUP BY of every Entite column that sObject_Columns selects.
extern const char* const sObject_Group_By;

// AFrom (Entite, or Entite already joined to something) joined to the rights
// of the user's groups; the condition on the user is sUser_Condition.
std::string Rights_Join(const std::string& AFrom);
extern const char* const sUser_Condition;
// Binds the active user of sUser_Condition.
void Bind_Active_User(TADOQuery& AQuery);

// A name that comes from outside reaches SQL only when it is a temporary
// table of this session: EDev naming the function otherwise.
void Check_Object_Table(const std::string& ATable_Name, const char* AFunction_Name);
// The identifiers of the list read as integers (EDev naming the function for
// an item that is not one), each once, in the list's order.
std::vector<int32_t> Read_ID_List(const TStringList* ASL_ID, const char* AFunction_Name);
// The objects of the identifiers (each once) that exist put into the temporary
// object table (checked by the caller), in statements of at most 951, or one
// by ranges for more than 951 in few runs; the rows added. AEmpty_Table: the
// caller made the table and put nothing in it yet.
int32_t Fill_Object_Table_From_Distinct_IDs(const std::string& ATable_Name, const std::vector<int32_t>& AIDs,
                                            bool AEmpty_Table);
// "=a " or " IN (a,b) " of identifiers the library holds; EDev for an empty list.
std::string In_Condition(const std::vector<int32_t>& AIDs, const char* AFunction_Name);
// Many identifiers in few runs of consecutive ones reach SQL as ranges,
// which a statement walks on its index by range instead of probing it once
// per identifier; past this many runs, as IN lists or through a table.
inline constexpr size_t iMax_ID_Ranges = 8;
// The runs of consecutive identifiers of AIDs (any order, repeats allowed),
// first and last of each, ascending; none when there are more than
// iMax_ID_Ranges.
std::vector<std::pair<int32_t, int32_t>> ID_Ranges(std::vector<int32_t> AIDs);
// "(AColumn BETWEEN a AND b OR ...)" of ranges of identifiers the library holds.
std::string Range_Condition(const std::string& AColumn, const std::vector<std::pair<int32_t, int32_t>>& ARanges);
// One statement per slice of at most 951 identifiers, each given its
// condition ("=a " or " IN (...) "); returns the sum of the rows.
int32_t For_Each_Slice(const std::vector<int32_t>& AIDs, const char* AFunction_Name,
                       const std::function<int32_t(const std::string&)>& AStatement);
// Those of the distinct identifiers (the library's own) on whose object one of
// the active user's groups holds a right, in statements of at most 951.
std::unordered_set<int32_t> Readable_Object_IDs(const std::vector<int32_t>& AIDs);
// A temporary object table of the library's own, dropped however its user ends.
struct TScoped_Object_Table {
  TScoped_Object_Table();
  ~TScoped_Object_Table();
  TScoped_Object_Table(const TScoped_Object_Table&) = delete;
  TScoped_Object_Table& operator=(const TScoped_Object_Table&) = delete;
  std::string sName;
};

// The condition on Entite.ID_Pere that reads NULL and 0 as a root.
inline constexpr char sRoot_Condition[] = "(Entite.ID_Pere = 0 OR Entite.ID_Pere IS NULL)";
