/*
 * Tests VBScript_Literal_Body, which turns a text into the inside of a VBScript string literal,
 * using a reader that rebuilds the value the way VBScript would. Each hostile value is placed in a
 * one-line assignment followed by another statement, once for each of three joins. The body must
 * contain no raw line break, tab, angle bracket or ampersand, and no "</script" in any case. The
 * script must read back as exactly one string equal to the value, with its line breaks replaced by
 * the join's break. Exact bodies are checked separately.
 */
#include "exchange/vbscript_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "vbscript_literal_reader.h"

namespace {

struct Hostile_Value {
    const char* name;
    std::string text;
};

// These values could end the literal, the statement or an enclosing HTML script block; non-ASCII
// bytes, control characters and the empty string are included too.
const Hostile_Value kHostile[] = {
    {"Quote", "say \"hi\""},
    {"CRLF", "a\r\nb"},
    {"LoneCR", "a\rb"},
    {"LoneLF", "a\nb"},
    {"ScriptEnd", "x</ScRiPt><script>alert(1)</script>"},
    {"Comment", "<!-- y"},
    {"Ampersand", "a & b &amp;"},
    {"Accent", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x94\xA7"},
    {"Tab", "a\tb\x01\x7F"},
    {"Empty", ""},
    {"LineBreaksOnly", "\r\n\r\n\n\r"},
};

// The text VBScript builds from the body when every line break becomes `line_break`.
std::string With_Line_Breaks(const std::string& text, const std::string& line_break) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // CRLF counts as one break, and a lone CR or LF counts as one each: "\r\n\r\n\n\r"
            // gives four breaks.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += line_break;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

struct Join_Case {
    std::string_view join;
    std::string line_break;
};

TEST(VBScript_Text, EveryHostileValueReadsBackAndCannotLeaveTheLiteralOrTheScript) {
    // Each join is paired with the single line break its Chr calls must rebuild.
    const Join_Case joins[] = {{kVBScript_Word_Join, "\r"},
                               {kVBScript_Excel_Join, "\n"},
                               {kVBScript_CRLF_Join, "\r\n"}};
    for (const auto& join : joins) {
        for (const auto& value : kHostile) {
            SCOPED_TRACE(std::string(value.name) + " joined by " + std::string(join.join));
            const std::string body = VBScript_Literal_Body(value.text, join.join);
            // A newline and another statement follow the literal, as in a real script, so the
            // reader must find exactly one string.
            const std::string script = "OLE_Word.selection =\"" + body + "\"\nx = 1\n";
            EXPECT_EQ(body.find_first_of("\r\n<>&\t"), std::string::npos) << body;
            EXPECT_EQ(Lower(body).find("</script"), std::string::npos);
            const auto texts = vbscript_reader::Read_VBScript_Literals(script);
            ASSERT_EQ(texts.size(), 1u) << script;
            EXPECT_EQ(texts[0], With_Line_Breaks(value.text, join.line_break));
        }
    }
}

TEST(VBScript_Text, PlainTextIsUnchangedAndQuotesAreDoubled) {
    EXPECT_EQ(VBScript_Literal_Body("Pompe 12 kW", kVBScript_Word_Join), "Pompe 12 kW");
    EXPECT_EQ(VBScript_Literal_Body("a\"b", kVBScript_Word_Join), "a\"\"b");
    EXPECT_EQ(VBScript_Literal_Body("a\r\nb", kVBScript_Word_Join), "a\"+ chr(13) +\"b");
    EXPECT_EQ(VBScript_Literal_Body("<", kVBScript_Excel_Join), "\"+Chr(60)+\"");
}

}  // namespace
