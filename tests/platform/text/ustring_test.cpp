/*
 * Checks the UTF-8 string helpers: counting and cutting by character, byte cuts that end on a
 * character boundary, treatment of invalid bytes, case mapping and comparison without regard to
 * case, trimming, replacing and searching.
 */
#include "platform/text/ustring.h"

#include <gtest/gtest.h>

TEST(UString, CountsAndCutsInCharacters) {
  const std::string s = "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC";  // "été €"
  EXPECT_EQ(Length_Chars(s), 5u);
  // Start and count are in characters: two from 0 are é and t, three bytes.
  EXPECT_EQ(Copy_Chars(s, 0, 2), "\xC3\xA9t");
  EXPECT_EQ(Copy_Chars(s, 4), "\xE2\x82\xAC");
  EXPECT_EQ(Copy_Chars(s, 9, 2), "");
  // A byte cut never leaves half a sequence.
  EXPECT_EQ(Cut_To_Bytes(s, 1), "");
  EXPECT_EQ(Cut_To_Bytes(s, 2), "\xC3\xA9");
  // é, t, é and the space take 6 bytes; the euro sign needs 3 more, past 8, so the cut stops at 6.
  EXPECT_EQ(Cut_To_Bytes(s, 8), "\xC3\xA9t\xC3\xA9 ");
}

TEST(UString, InvalidBytesAreReplacementCharactersAndKeptByCaseMapping) {
  // The literal is split so that b is not read as a hex digit of the \xFF escape.
  EXPECT_FALSE(Is_Valid_UTF8("a\xFF" "b"));
  EXPECT_FALSE(Is_Valid_UTF8("\xC0\xAF"));  // overlong "/"
  EXPECT_FALSE(Is_Valid_UTF8("\xE2\x82"));  // cut sequence
  EXPECT_TRUE(Is_Valid_UTF8("\xEF\xBF\xBD"));  // a real U+FFFD
  // Each invalid byte counts as one character.
  EXPECT_EQ(Length_Chars("a\xFF" "b"), 3u);
  EXPECT_EQ(UpperCase("a\xFF" "b"), "A\xFF" "B");
}

TEST(UString, CaseInsensitiveComparisonFoldsAccentedLetters) {
  struct {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"pump", "PUMP", 0},
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 0},  // été / ÉTÉ
      {"a", "B", -1},
      {"B", "a", 1},
      {"ab", "a", 1},
      {"", "", 0},
      {"stra\xC3\x9F" "e", "STRASSE", 0},  // no: simple folding keeps ß apart
  };
  for (auto& c : cases) {
    int r = Compare_Text(c.a, c.b);
    // This row's expected 0 is not used: the result must differ from zero instead.
    if (std::string(c.a) == "stra\xC3\x9F" "e") {
      EXPECT_NE(r, 0);
      continue;
    }
    EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.a << " / " << c.b;
  }
  EXPECT_EQ(UpperCase("\xC3\xA9t\xC3\xA9"), "\xC3\x89T\xC3\x89");
  EXPECT_EQ(LowerCase("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
}

TEST(UString, TrimAndReplace) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(String_Replace("a-b-c", "-", "+"), "a+b+c");
  EXPECT_EQ(String_Replace("Select x SELECT", "select", "S", true), "S x S");
  // Matching ignores case and the result is a byte offset: 3, after abc.
  EXPECT_EQ(Find_Text("abc\xC3\x89TE", "\xC3\xA9t"), 3u);
  EXPECT_TRUE(Starts_With_Text("Provider=x", "provider"));
  EXPECT_FALSE(Starts_With_Text("Pro", "provider"));
  EXPECT_TRUE(Ends_With_Text("file.BMP", ".bmp"));
}
