// The one place through which user-facing French texts are translated.
#pragma once

#include <string>
#include <string_view>

// Returns the text in the active user-interface language. French resource
// texts of the library pass through here before they are formatted; English
// texts meant for programmers do not. Until a catalogue is switched on, the
// text comes back as given.
std::string Tr(std::string_view AText);

// Marks a French text kept in a table for a later Tr(): the catalogue
// template picks it up (xgettext keyword), nothing happens at run time.
constexpr const char* Tr_Noop(const char* AText) { return AText; }

// The function that translates, installed by the language switching of login;
// nullptr returns texts as given.
using TTranslate_Function = std::string (*)(std::string_view AText);
void Set_Translate_Function(TTranslate_Function AFunction);
