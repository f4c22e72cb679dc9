// What an XML 1.0 document can carry: the characters of its production Char
// (tab, line feed, carriage return, U+0020-U+D7FF, U+E000-U+FFFD and
// U+10000-U+10FFFF), written in valid UTF-8. Every text that the library
// puts into an XML document, or refuses to, is judged by this one rule.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

bool XML_Can_Carry_Char(char32_t ACode_Point);

// Where the first unit that XML 1.0 cannot carry starts, at or after AFrom:
// a code point outside Char, or a byte that begins no valid UTF-8 sequence
// (a lone continuation byte, a cut or overlong sequence, a surrogate, a value
// past U+10FFFF); npos when there is none. ALength receives its size in bytes
// (1 for a byte).
size_t XML_Unfit_Position(std::string_view AText, size_t AFrom, size_t& ALength);
bool XML_Can_Carry(std::string_view AText);

// The text with each such unit replaced by U+FFFD; AReplaced (when given)
// receives how many were.
std::string XML_Carried_Text(std::string_view AText, size_t* AReplaced = nullptr);

// How a message names the unit at APosition: "U+0001" of a code point,
// "0xED" of a byte.
std::string XML_Unfit_Name(std::string_view AText, size_t APosition);
