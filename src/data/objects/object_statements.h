// Statements of the object lifecycle over Entite and the rows around it: each
// binds integers by name, so no identifier reaches the SQL text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using TInt_Params = std::initializer_list<std::pair<const char*, int32_t>>;

// Runs the statement on the main connection; the rows affected.
int32_t Exec_Statement(const std::string& ASQL, TInt_Params AParams);
// The first column of every row read as an integer (NULL read as 0).
std::vector<int32_t> Read_Integers(const std::string& ASQL, TInt_Params AParams);
// The first column of the first row; false when there is no row or it is NULL.
bool Read_Integer(const std::string& ASQL, TInt_Params AParams, int32_t& AValue);
// The same through the text's query kept across calls (kept_queries.h): for
// the constant texts that every creation runs.
bool Read_Kept_Integer(const std::string& ASQL, TInt_Params AParams, int32_t& AValue);
