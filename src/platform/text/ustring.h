// UTF-8 texts: code points, lengths and cuts in characters, case rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads the code point that starts at APos and moves APos past it. A byte that
// does not start a valid sequence reads as U+FFFD and moves one byte.
char32_t Next_Code_Point(std::string_view AText, size_t& APos);
void Append_Code_Point(std::string& AText, char32_t ACode_Point);
std::string Code_Point_To_Str(char32_t ACode_Point);
bool Is_Valid_UTF8(std::string_view AText);

// Lengths and positions counted in characters (code points), from 0.
size_t Length_Chars(std::string_view AText);
// Byte offset of the character at that index (the text's size when past the end).
size_t Char_Offset(std::string_view AText, size_t AChar_Index);
// Up to ACount characters from the character at AStart; never splits a sequence.
std::string Copy_Chars(std::string_view AText, size_t AStart, size_t ACount = std::string::npos);
// The longest prefix of at most AMax_Bytes bytes that ends on a character boundary.
std::string Cut_To_Bytes(std::string_view AText, size_t AMax_Bytes);

// Case of every character (Unicode simple case mapping).
std::string UpperCase(std::string_view AText);
std::string LowerCase(std::string_view AText);
char32_t Upper_Char(char32_t ACode_Point);
char32_t Lower_Char(char32_t ACode_Point);
bool Is_Letter(char32_t ACode_Point);
bool Is_Digit(char32_t ACode_Point);
bool Is_Letter_Or_Digit(char32_t ACode_Point);
bool Is_Upper(char32_t ACode_Point);
bool Is_Lower(char32_t ACode_Point);

// THE case-insensitive comparison: every list, search and sort that ignores
// case uses it. Compares case-folded code points; <0, 0 or >0.
int Compare_Text(std::string_view A, std::string_view B);
bool Same_Text(std::string_view A, std::string_view B);
// The form Compare_Text compares: two texts are the same text exactly when
// their folded forms are equal (a key for hash maps that ignore case).
std::string Fold_Text(std::string_view AText);
// Case-sensitive comparison in code-point order (<0, 0 or >0).
int Compare_Str(std::string_view A, std::string_view B);

// Blanks and control characters (code <= 32) removed at the ends.
std::string Trim(std::string_view AText);
// The same, as a view into AText.
std::string_view Trim_View(std::string_view AText);
std::string TrimLeft(std::string_view AText);
std::string TrimRight(std::string_view AText);

// Every occurrence of AOld replaced by ANew (case-insensitive when asked).
std::string String_Replace(std::string_view AText, std::string_view AOld, std::string_view ANew,
                           bool AIgnore_Case = false);
// Byte position of ASub in AText at or after AFrom without regard to case, npos when absent.
size_t Find_Text(std::string_view AText, std::string_view ASub, size_t AFrom = 0);
bool Contains_Text(std::string_view AText, std::string_view ASub);
bool Starts_With_Text(std::string_view AText, std::string_view APrefix);
bool Ends_With_Text(std::string_view AText, std::string_view ASuffix);
