// Texts spliced into the VBScript that the web client runs. A value taken from the knowledge base or
// from the caller must arrive as text and nothing else: it may neither end the string literal (a quote,
// a raw line break) nor the script element around it (`</script`, `<!--`).
#pragma once

#include <string>
#include <string_view>

// Joins written where a line break of the text was, in the web scripts: Word's, Excel's, and one that
// keeps a CR LF exactly.
inline constexpr std::string_view kVBScript_Word_Join = "\"+ chr(13) +\"";
inline constexpr std::string_view kVBScript_Excel_Join = "\"+Chr(10)+\"";
inline constexpr std::string_view kVBScript_CRLF_Join = "\"+Chr(13)+Chr(10)+\"";

// What goes between the double quotes the caller writes, so that VBScript builds `text` back: quotes
// doubled; every line break (CR LF, a lone CR, a lone LF) replaced by `line_break_join`; every other
// control character and <, >, & written as "+Chr(n)+" joins. Other characters (UTF-8 included) are kept.
std::string VBScript_Literal_Body(std::string_view text, std::string_view line_break_join);
