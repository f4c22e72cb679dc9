// Requirement lists inside the library: the public classes
// (lumden/requirement_lists.h), their row descriptions, the loader and the
// parsing of preselected identifiers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/database/row_description.h"
#include "lumden/requirement_lists.h"

const TRow_Description<TMCS_Requirement_List>& Requirement_List_Row();
const TRow_Description<TMCS_Criterion>& Criterion_Row();

// The lists selected by the code (-57 exportations, -19 choice guides and
// their questions and answers, -18 the list AID and the lists it owns, -1 the
// standard root lists of the object type AID without criteria, any other
// code every list), each sub-list under its parent, with criteria and
// preselections. A new owning list sorted by identifier; the caller owns it.
TObjectList* Create_OL_Requirement_List(int32_t AID, int32_t ATD);

// The identifiers as integers in numeric order without duplicates; EDev
// (naming AFunction) for an item that is not a decimal integer.
std::vector<int32_t> Parse_IDs(const std::vector<std::string>& AItems, const char* AFunction);
// The criterion's SL_IDs as integers (kept canonical, so never failing).
std::vector<int32_t> Preselected_IDs(const TMCS_Criterion& ACriterion);
// Puts the identifiers into the list as canonical decimal texts.
void Set_IDs_Text(TStringList& AList, const std::vector<int32_t>& AIDs);
// Whether two weights are the same within the default resolution of doubles.
bool Same_Weight(double A, double B);
