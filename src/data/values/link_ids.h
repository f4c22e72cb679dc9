// Lists of linked objects' identifiers: decimal text in numeric order, each
// once, so that "the first linked object" is the lowest identifier and two
// lists compare item by item. Every text that enters is read as an integer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/string_list.h"

// The identifier in a text (blanks around it allowed); EDev for any other text.
int32_t Parse_Linked_ID(std::string_view AText);
// Adds the identifier at its place unless it is there; true when added.
bool Add_Linked_ID(TStringList& AList, int32_t AID);
// The identifiers of the non-empty items of the text split at ASeparator, as
// they come; EDev for an item that is not one.
std::vector<int32_t> Parse_Linked_IDs(std::string_view AText, std::string_view ASeparator);
// Adds the identifiers that the list does not hold, in one sort.
void Add_Linked_IDs(TStringList& AList, std::vector<int32_t> AIDs);
// Adds every non-empty item of the text split at ASeparator, in one sort; a
// bad item changes nothing.
void Add_Linked_IDs(TStringList& AList, std::string_view AText, std::string_view ASeparator);
bool Has_Linked_ID(const TStringList& AList, int32_t AID);
int32_t Linked_ID(const TStringList& AList, int AIndex);
// The items of AList that ABase does not hold, in order.
std::vector<int32_t> Linked_IDs_Missing_From(const TStringList& AList, const TStringList& ABase);
