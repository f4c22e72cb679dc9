#include "exchange/vbscript_text.h"

namespace {

// The characters that may not appear as themselves: controls end or break the literal; <, > and &
// could make markup of the page out of a stored value.
bool Must_Be_Joined(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '<' || c == '>' || c == '&';
}

}  // namespace

std::string VBScript_Literal_Body(std::string_view text, std::string_view line_break_join) {
    std::string body;
    body.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            body += line_break_join;
        } else if (c == '"') {
            body += "\"\"";
        } else if (Must_Be_Joined(c)) {
            body += "\"+Chr(";
            body += std::to_string(c);
            body += ")+\"";
        } else {
            body += static_cast<char>(c);
        }
    }
    return body;
}
