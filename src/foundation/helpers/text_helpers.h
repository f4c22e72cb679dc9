// Stateless text and list helpers shared by every part of the library.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/string_list.h"

std::string Make_Name_Value(std::string_view AName, std::string_view AValue, std::string_view APrefix = "");
std::string Make_Name_Value(std::string_view AName, int32_t AValue, std::string_view APrefix = "");
// The value of the first name=value item whose name equals AName without regard
// to case; "" when there is none or the list is absent.
std::string Get_Value_From_Name(const TStringList* AList, std::string_view AName);
std::string Get_Value_From_Str(std::string_view AText, std::string_view AName, std::string_view ASeparator);
std::string Path_To_URL(std::string_view APath, std::string_view AOld_Prefix, std::string_view ANew_Prefix,
                        bool ALower_Case);
// A login made from a person's name: initials of every word but the last, then the last word.
std::string Get_Login_From_Name(std::string_view AName);
std::string Add_Str(std::string_view AText, std::string_view AAddition, std::string_view ASeparator,
                    int ARepeat_Count = 1, bool AForce = false);
std::string Join_Str(const std::vector<std::string>& AStrings, std::string_view ASeparator, bool AForce = false);
std::string Join_Strings(const TStringList* AList, std::string_view ASeparator, int AFirst_Index = 0,
                         int ALast_Index = -1);
// A new list with one item per token; with AUnique it is sorted and drops duplicates.
std::unique_ptr<TStringList> Create_SL_From_Str(std::string_view AText, std::string_view ASeparator,
                                                bool AUnique = false);
// The token at a position from 1; "" when there is none.
std::string Get_Token(std::string_view AText, int APosition, std::string_view ASeparator);
int Count_Tokens(std::string_view AText, std::string_view ASeparator);
// Overlapping occurrences count.
int Count_Occurrences(std::string_view AText, std::string_view ASub_Text);
// Accented letters folded to plain ones, or dropped when AReplace is off.
std::string Remove_Accents(std::string_view AText, bool AReplace = true);
// The text-search form of a text (search columns of the value tables and of
// the objects): ASCII letters a-z upper-cased, other letters left as they are,
// then accents folded, so "Été" gives "ETe".
std::string Search_Form(std::string_view AText);
// True when the text is one of the recognised booleans (AValue is then set).
bool Str_To_Bool(std::string_view AText, bool& AValue);
std::string Bool_To_Str(bool AValue);
// Its own inverse: every character's code XOR the key.
std::string XOR_Scramble(std::string_view AText, int32_t AKey);
