/*
 * Checks the text helpers against small tables of inputs: picking and counting tokens, building
 * string lists and name-value lookups from delimited text, joining, turning paths into URLs,
 * making logins from full names, removing accents, parsing booleans and a reversible scramble.
 */
#include "foundation/helpers/text_helpers.h"

#include <gtest/gtest.h>

// Token positions start at 1: position 2 of "a;b;c" is "b", while 0 and 4 give "". A trailing
// separator adds no token, but an empty item between two separators counts.
TEST(TextHelpers, TokensAndCounts) {
  struct {
    const char* text;
    int pos;
    const char* token;
  } tokens[] = {{"a;b;c", 2, "b"}, {"a;b;c", 4, ""}, {"a;b;c", 0, ""}, {"", 1, ""}, {"a;b;c;", 3, "c"}, {"a;;c", 2, ""}};
  for (auto& t : tokens) EXPECT_EQ(Get_Token(t.text, t.pos, ";"), t.token) << t.text << " " << t.pos;
  EXPECT_EQ(Count_Tokens("a;b;c;", ";"), 3);
  EXPECT_EQ(Count_Tokens("a;;c", ";"), 3);
  EXPECT_EQ(Count_Tokens("", ";"), 0);
  // Occurrences may overlap, so "aa" is found 3 times in "aaaa"; an empty pattern counts 0.
  EXPECT_EQ(Count_Occurrences("aaaa", "aa"), 3);
  EXPECT_EQ(Count_Occurrences("abc", ""), 0);
}

TEST(TextHelpers, StringListsFromText) {
  // Unique mode sorts and drops empty items, so ";b;;a;" gives a then b. Without it the 4 items
  // keep their order and their empties, and the trailing separator adds none.
  auto pUnique = Create_SL_From_Str(";b;;a;", ";", true);
  ASSERT_EQ(pUnique->Count(), 2);
  EXPECT_EQ((*pUnique)[0], "a");
  EXPECT_EQ((*pUnique)[1], "b");
  auto pAll = Create_SL_From_Str(";b;;a;", ";", false);
  ASSERT_EQ(pAll->Count(), 4);
  EXPECT_EQ(pAll->Text(), "\r\nb\r\n\r\na\r\n");
  EXPECT_EQ(Create_SL_From_Str("", ";")->Count(), 0);
  EXPECT_EQ(Create_SL_From_Str("x;;", ";")->Count(), 1);  // loaded as the lines of "x\r\n"
  // The text is loaded line by line: its own line breaks split items too.
  auto pLines = Create_SL_From_Str("a\r\nb;c\nd", ";");
  EXPECT_EQ(pLines->Text(), "a\r\nb\r\nc\r\nd\r\n");
  auto pUnique_Lines = Create_SL_From_Str("b\r\na;a", ";", true);
  EXPECT_EQ(pUnique_Lines->Text(), "a\r\nb\r\n");
  // The name "a" finds the value of "A", so the lookup ignores case.
  EXPECT_EQ(Get_Value_From_Str("b=2;A=1;a=3", "a", ";"), "1");  // sorted, duplicates dropped
  EXPECT_EQ(Get_Value_From_Name(nullptr, "a"), "");
}

TEST(TextHelpers, JoiningAndNameValues) {
  EXPECT_EQ(Add_Str("a", "b", ","), "a,b");
  EXPECT_EQ(Add_Str("", "b", ","), "b");
  EXPECT_EQ(Add_Str("a", "", ","), "a");
  // With repeat count 1 and the last flag, empty parts are joined anyway, which leaves only the
  // separator. Count 3 appends the second part three times.
  EXPECT_EQ(Add_Str("", "", ",", 1, true), ",");
  EXPECT_EQ(Add_Str("a", "b", ",", 3), "a,b,b,b");
  EXPECT_EQ(Join_Str({"Provider=x", "Data Source=", "y"}, ";"), "Provider=x;Data Source=;y");
  EXPECT_EQ(Join_Str({"a", "", "c"}, ";"), "a;c");
  EXPECT_EQ(Join_Str({"a", "", "c"}, ";", true), "a;;c");
  EXPECT_EQ(Join_Str({}, ";"), "");
  TStringList sl;
  for (const char* s : {"a", "", "c", "d"}) sl.Add(s);
  // Start 1 and end -1 run to the last item. Item 1 is empty, so the result opens with the
  // separator; an end past the list is clipped.
  EXPECT_EQ(Join_Strings(&sl, "|", 1, -1), "|c|d");
  EXPECT_EQ(Join_Strings(&sl, "|", 0, 99), "a||c|d");
  EXPECT_EQ(Join_Strings(&sl, "|", 4, -1), "");
  EXPECT_EQ(Join_Strings(nullptr, "|"), "");
  EXPECT_EQ(Make_Name_Value("Data Source", "x"), "Data Source=x");
  EXPECT_EQ(Make_Name_Value("iPort", 389, ";"), ";iPort=389");
  // The base folder is cut from the path and backslashes become slashes; with the flag the rest is
  // lowercased. With an empty base no URL prefix is added.
  EXPECT_EQ(Path_To_URL("C:\\K\\Res\\A.HTM", "C:\\K\\", "http://h/", true), "http://h/res/a.htm");
  EXPECT_EQ(Path_To_URL("a\\b", "", "x", false), "a/b");
}

TEST(TextHelpers, LoginsFromNames) {
  struct {
    const char* name;
    const char* login;
  } cases[] = {{"Jean Pierre Martin", "jpmartin"}, {"  O'Neil  ", "neil"}, {"a b", ""},
               {"Jean-Luc Picard", "jlpicard"},    {"", ""},               {"\xC3\x89mile Zola", "\xC3\xA9zola"}};
  // Spaces around the name are ignored, and a hyphen splits words like a space does.
  for (auto& c : cases) EXPECT_EQ(Get_Login_From_Name(c.name), c.login) << c.name;
}

TEST(TextHelpers, AccentsBooleansAndScrambling) {
  EXPECT_EQ(Remove_Accents("\xC3\x89t\xC3\xA9 \xC3\xA7\xC3\xA0 \xE2\x82\xAC"), "Ete ca \xE2\x82\xAC");
  // With false, accented characters are removed rather than replaced.
  EXPECT_EQ(Remove_Accents("\xC3\xA9t\xC3\xA9", false), "t");
  struct {
    const char* text;
    bool recognised;
    bool value;
  } bools[] = {{"  OUI ", true, true}, {"faux", true, false}, {"1", true, true}, {"No", true, false},
               {"peut-etre", false, false}, {"", false, false}};
  for (auto& b : bools) {
    // The output starts as the opposite of the expected value, so the check can see that an
    // unrecognised text leaves it untouched.
    bool v = !b.value;
    bool bOld = v;
    EXPECT_EQ(Str_To_Bool(b.text, v), b.recognised) << b.text;
    EXPECT_EQ(v, b.recognised ? b.value : bOld) << b.text;
  }
  EXPECT_EQ(Bool_To_Str(true), "Vrai");
  const std::string sPassword = "Mot de passe \xC3\xA9t\xC3\xA9 \xE2\x82\xAC!";
  std::string sScrambled = XOR_Scramble(sPassword, 0x5A);
  EXPECT_NE(sScrambled, sPassword);
  // Scrambling twice with the same key gives back the input.
  EXPECT_EQ(XOR_Scramble(sScrambled, 0x5A), sPassword);
}
