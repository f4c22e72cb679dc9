// Reads the string expressions of a generated VBScript back as VBScript would build them: each run of
// "..." literals and Chr(n) calls joined by + or & becomes one text. Tests use it to check that what a
// script carries is the value and nothing else.
#pragma once

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vbscript_reader {

inline void Skip_Blanks(std::string_view s, std::size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
}

// A literal starting at the quote s[i]; i ends after its closing quote. A raw line break inside is an error:
// VBScript would end the statement there.
inline std::string Read_Literal(std::string_view s, std::size_t& i) {
    std::string text;
    for (++i;; ++i) {
        if (i >= s.size()) throw std::runtime_error("unterminated literal");
        if (s[i] == '\r' || s[i] == '\n') throw std::runtime_error("raw line break inside a literal");
        if (s[i] == '"') {
            if (i + 1 < s.size() && s[i + 1] == '"') {
                text += '"';
                ++i;
                continue;
            }
            ++i;
            return text;
        }
        text += s[i];
    }
}

// Chr(n) at s[i] (any case); false, i unchanged, when there is none.
inline bool Read_Chr(std::string_view s, std::size_t& i, std::string& text) {
    if (s.size() - i < 4) return false;
    std::string head;
    for (std::size_t k = 0; k < 4; ++k) head += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i + k])));
    if (head != "chr(") return false;
    std::size_t j = i + 4;
    unsigned code = 0;
    bool digits = false;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
        code = code * 10 + static_cast<unsigned>(s[j] - '0');
        digits = true;
        ++j;
    }
    if (!digits || j >= s.size() || s[j] != ')' || code > 255) return false;
    text += static_cast<char>(code);
    i = j + 1;
    return true;
}

// Every string expression of `script`, in order.
inline std::vector<std::string> Read_VBScript_Literals(std::string_view script) {
    std::vector<std::string> texts;
    std::size_t i = 0;
    while (i < script.size()) {
        if (script[i] != '"') {
            ++i;
            continue;
        }
        std::string text = Read_Literal(script, i);
        for (;;) {
            std::size_t j = i;
            Skip_Blanks(script, j);
            if (j >= script.size() || (script[j] != '+' && script[j] != '&')) break;
            ++j;
            Skip_Blanks(script, j);
            if (j < script.size() && script[j] == '"') {
                text += Read_Literal(script, j);
            } else if (!Read_Chr(script, j, text)) {
                break;
            }
            i = j;
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace vbscript_reader
