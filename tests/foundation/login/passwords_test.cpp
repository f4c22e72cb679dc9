#include "foundation/login/passwords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(Passwords, AHashVerifiesOnlyItsPassword) {
  const std::string sHash = Hash_Password("Secret-42");
  EXPECT_TRUE(Is_Password_Hash(sHash));
  EXPECT_EQ(sHash.find("Secret-42"), std::string::npos);
  EXPECT_NE(Hash_Password("Secret-42"), sHash) << "each hash has its own salt";
  struct {
    const char* sCandidate;
    bool bMatch;
  } Cases[] = {{"Secret-42", true}, {"secret-42", false}, {"Secret-42 ", false}, {"Secret-4", false}, {"", false}};
  for (const auto& c : Cases) {
    const TPassword_Check Check = Check_Password(c.sCandidate, sHash);
    EXPECT_EQ(Check.bMatch, c.bMatch) << c.sCandidate;
    EXPECT_FALSE(Check.bUpgrade) << c.sCandidate;
  }
}

TEST(Passwords, AnEmptyStoredValueNeverMatches) {
  EXPECT_EQ(Hash_Password(""), "");
  EXPECT_FALSE(Check_Password("anything", "").bMatch);
  EXPECT_FALSE(Check_Password("", "").bMatch);
}

// Stored values of an older installation: the scramble of the password. With
// the key, "z" scrambles to a blank and "Z" to a 0, which a trimmed or
// NUL-terminated stored value would lose.
TEST(Passwords, AnOlderScrambleVerifiesAndAsksForAHash) {
  for (const std::string& sPassword : {std::string("zebra"), std::string("aZb"), std::string("Zz"), std::string("été")}) {
    const std::string sStored = Scramble_Password(sPassword);
    EXPECT_FALSE(Is_Password_Hash(sStored));
    const TPassword_Check Check = Check_Password(sPassword, sStored);
    EXPECT_TRUE(Check.bMatch) << sPassword;
    EXPECT_TRUE(Check.bUpgrade) << sPassword;
    EXPECT_FALSE(Check_Password(sPassword + "x", sStored).bMatch) << sPassword;
    EXPECT_FALSE(Check_Password(sStored, sStored).bMatch) << "the stored value is no password";
  }
  EXPECT_EQ(Scramble_Password("z"), " ");
  EXPECT_EQ(Scramble_Password("Z"), std::string(1, '\0'));
  // A trimmed scramble is another value.
  EXPECT_FALSE(Check_Password("zebra", Scramble_Password("zebra").substr(1)).bMatch);
}

TEST(Passwords, Policy) {
  struct {
    const char* sPassword;
    bool bStrong;
    bool bDirectory;
    bool bAccepted;
  } Cases[] = {
      {"Abcdef1", true, false, false},      // letters and digits only
      {"Abcde1!", true, false, true},       // with a sign
      {"abcde1!", true, false, false},      // no upper-case letter
      {"ABCDE1!", true, false, false},      // no lower-case letter
      {"Abcdef!", true, false, false},      // no digit
      {"Ab1!", true, false, false},         // too short
      {"Éléphant1!", true, false, true},    // accented letters
      {"ÉLÉPHANT1!", true, false, false},
      {"Αβγδεζ1!", true, false, true},      // Greek letters
      {"Abcdef٣!", true, false, true},      // an Arabic-Indic digit
      {"Abcde1😀", true, false, true},      // a sign outside the Basic Multilingual Plane
      {"Ab1😀", true, false, false},        // 5 UTF-16 units
      {"abcd", false, false, true},
      {"abc", false, false, false},
      {"😀😀", false, false, true},         // 4 UTF-16 units
      {"", false, true, true},              // the directory checks it
      {"a", true, true, true},
  };
  for (const auto& c : Cases)
    EXPECT_EQ(Password_Meets_Policy(c.sPassword, c.bStrong, c.bDirectory), c.bAccepted)
        << c.sPassword << " strong " << c.bStrong << " directory " << c.bDirectory;
}

TEST(Passwords, GeneratedPasswordsPassEveryModeAndDiffer) {
  std::set<std::string> Seen;
  for (int i = 0; i < 20; ++i) {
    const std::string s = New_Random_Password();
    EXPECT_TRUE(Password_Meets_Policy(s, true, false)) << s;
    EXPECT_EQ(s.find_first_of(" '\"$&`\\"), std::string::npos) << s;
    Seen.insert(s);
  }
  EXPECT_EQ(Seen.size(), 20u);
}
