// The per-user temporary tables that carry sets of identifiers between
// statements, their registry, and the IN-list builder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/database/db_type.h"

class TStringList;
class TObjectList;

// Creates "pattern" formatted with the active user's identifier and the
// counter (advanced before each attempt) with the column definitions; a
// failed creation is tried again with the next number, up to 10 times, then
// the database error propagates. The new name is registered and returned.
std::string Create_Temp_Table(const std::string& APattern, const std::string& AColumns, int32_t& ACounter);
// The declaration of a text column of ALength characters on that kind of
// database, for the temporary tables' column definitions. On the MySQL kind
// nvarchar is utf8mb3, which refuses text outside the Basic Multilingual
// Plane, so the column is declared utf8mb4.
std::string Text_Column_Type(TDB_Type AKind, int ALength);
// A new "tmpObject_%d_%d" table (ID_Entite, Nom_Entite) numbered by the
// session's object-table counter.
std::string Create_Temp_Object_Table();
// Drops a table of this session without log or raising and forgets its name;
// does nothing for any other name (one dropped already included). On the
// embedded kind only the connection's TEMP table of that name is dropped.
void Drop_Temp_Table(const std::string& ATable_Name);
// True when the name is a temporary table created in this session.
bool Is_Registered_Temp_Table(const std::string& ATable_Name);

// The active user's attribute and link tables, made when the user becomes active.
void Create_User_Temp_Tables();
std::string Get_Temp_Attribute_Table_Name();
std::string Get_Temp_Link_Table_Name();

// No statement the library writes carries more identifiers than this: longer
// lists go in batches, or in a temporary table.
inline constexpr size_t iMax_IDs_Per_Statement = 951;

// "a,b,c" of the identifiers [AFirst, ALast), for IN lists the library writes.
std::string Join_IDs(const std::vector<int32_t>& AIDs, size_t AFirst, size_t ALast);

// The condition that follows a column name: " IN (a,b) ", " NOT IN (a,b) ",
// "=a " or "<>a "; "" for an empty list. Each item is read as an integer and
// written back, so no outside text reaches SQL; EDev (3328) for an item that
// is not an integer.
std::string Get_SQL_In_Clause(const std::string& AID_List, bool APositive);

// The fillers work on the active user's attribute and link tables: before any
// login they raise ENo_User_Connected (3336).
//
// Fills the attribute table in batches of at most 951 identifiers; returns
// the rows inserted.
int32_t Fill_Attribute_Table_From_SL(const TStringList* ASL_IDs, bool AEmpty_First);
int32_t Fill_Attribute_Table_From_OL(TObjectList* AOL_Objects, bool AEmpty_First);
// More than one identifier (or forced): the attribute table is filled and
// named in ATable_Name, ACondition is empty. One identifier: no table, the
// condition "=id ".
void Prepare_Attribute_Filter(const TStringList* ASL_IDs, std::string& ACondition, std::string& ATable_Name,
                              bool AForce);
// Every distinct destination object of the link table, with its name.
int32_t Fill_Object_Table_From_Link_Table(const std::string& AObject_Table_Name, bool AEmpty_First);
// Link pairs from Lien restricted to the objects of a registered object table
// (EDev 3328 for any other name); returns the rows inserted.
int32_t Fill_Link_Table(const std::string& AObject_Table_Name, int32_t AID_Link_Type, bool AReverse,
                        int32_t AID_Link_Type_2, bool AEmpty_First);
