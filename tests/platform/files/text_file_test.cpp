/*
 * Tests text decoding and encoding. Decode_Text turns bytes into UTF-8: it goes by the byte order
 * mark, then by whether the bytes are valid UTF-8, then falls back to Windows-1252, unless an
 * encoding is given. Encode_Text writes UTF-8 text in a chosen encoding, with an optional mark.
 * Round trips tie the two functions together. Line breaks are normalized, and Read_File_Bytes must
 * fail on folders and missing files.
 */
#include "platform/files/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace std::string_literals;

TEST(Text_File, Decoding_By_Byte_Order_Mark_Or_Content) {
  struct TCase {
    const char* sName;
    std::string sBytes;
    TEncoding iEncoding;
    std::string sExpected;
  } const Cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF" "caf\xC3\xA9", TEncoding::Absent, "caf\xC3\xA9"},
      {"UTF-16LE mark", "\xFF\xFE" "c\0\xE9\0"s, TEncoding::Absent, "c\xC3\xA9"},
      {"UTF-16BE mark", "\xFE\xFF" "\0c\0\xE9"s, TEncoding::Absent, "c\xC3\xA9"},
      {"valid UTF-8 without mark", "\xE2\x82\xAC 5", TEncoding::Absent, "\xE2\x82\xAC 5"},
      {"Windows-1252 fallback", "caf\xE9 \x80 \x9C", TEncoding::Absent, "caf\xC3\xA9 \xE2\x82\xAC \xC5\x93"},
      {"undefined 1252 byte", "a\x81" "b", TEncoding::Absent, "a\xC2\x81" "b"},
      {"given 1252 on valid UTF-8 bytes", "\xC3\xA9", TEncoding::Windows1252, "\xC3\x83\xC2\xA9"},
      {"given UTF-8 skips its mark", "\xEF\xBB\xBF" "x", TEncoding::UTF8, "x"},
      {"given UTF-8, broken byte", "a\xFF" "b", TEncoding::UTF8, "a\xEF\xBF\xBD" "b"},
      {"odd UTF-16 byte", "\xFF\xFE" "a\0b"s, TEncoding::Absent, "a\xEF\xBF\xBD"},
      {"empty", "", TEncoding::Absent, ""},
  };
  // Byte strings that contain zero bytes use the s suffix, because a plain literal would stop at
  // its first zero. In the odd UTF-16 case, three bytes follow the mark: the first pair decodes
  // and the lone last byte becomes a replacement sequence. A given Windows1252 decodes each of two
  // bytes as its own character, which yields four bytes.
  for (const TCase& Case : Cases) EXPECT_EQ(Decode_Text(Case.sBytes, Case.iEncoding), Case.sExpected) << Case.sName;
}

TEST(Text_File, Encoding_With_Marks_And_Replacements) {
  // With Absent and a mark requested, the output is UTF-8 preceded by its three-byte mark.
  EXPECT_EQ(Encode_Text("\xC3\xA9", TEncoding::Absent, true), "\xEF\xBB\xBF\xC3\xA9");
  EXPECT_EQ(Encode_Text("\xC3\xA9", TEncoding::UTF16LE, true), "\xFF\xFE\xE9\0"s);
  EXPECT_EQ(Encode_Text("\xC3\xA9", TEncoding::UTF16BE, true), "\xFE\xFF\0\xE9"s);
  EXPECT_EQ(Encode_Text("\xF0\x9F\x98\x80", TEncoding::UTF16LE, false), "\x3D\xD8\x00\xDE"s);  // a surrogate pair
  // Three input characters give three bytes: one that Windows-1252 has maps to its byte, one it
  // lacks becomes '?', and the ASCII one passes unchanged.
  EXPECT_EQ(Encode_Text("\xE2\x82\xAC\xE4\xB8\xAD!", TEncoding::Windows1252, true), "\x80?!");
  for (TEncoding iEncoding : {TEncoding::UTF8, TEncoding::UTF16LE, TEncoding::UTF16BE}) {
    const std::string sText = "L\xC3\xA9on \xE2\x82\xAC \xF0\x9F\x98\x80";
    // The mark written by Encode_Text is what lets detection under Absent pick the right encoding,
    // including the four-byte character, which travels as a surrogate pair in UTF-16.
    EXPECT_EQ(Decode_Text(Encode_Text(sText, iEncoding, true), TEncoding::Absent), sText);
  }
}

TEST(Text_File, Line_Breaks_Become_CR_LF_With_A_Final_One) {
  struct TCase {
    const char* sText;
    const char* sExpected;
  } const Cases[] = {
      {"a\nb", "a\r\nb\r\n"}, {"a\rb\r\n", "a\r\nb\r\n"}, {"a\r\n\r\nb", "a\r\n\r\nb\r\n"},
      {"", ""},               {"\n", "\r\n"},              {"a\n\n", "a\r\n\r\n"},
  };
  // CR, LF and CR LF each count as one break. Non-empty text gets a final CR LF if it lacks one,
  // empty text stays empty, and "\n" becomes a single CR LF rather than two.
  for (const TCase& Case : Cases) EXPECT_EQ(Normalize_Line_Breaks(Case.sText), Case.sExpected) << Case.sText;
}

}  // namespace

// Reading a folder returns false and also empties the output, so "left" is gone afterwards.
TEST(Text_File, A_Folder_Reads_As_A_File_That_Cannot_Be_Read) {
  std::string sBytes = "left";
  EXPECT_FALSE(Read_File_Bytes(std::filesystem::temp_directory_path().string(), sBytes));
  EXPECT_EQ(sBytes, "");
  EXPECT_FALSE(Read_File_Bytes("/nonexistent/file", sBytes));
}
