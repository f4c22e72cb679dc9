// The cipher plug-in, loaded from its built file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cipher/cipher_plugin.h"
#include "plugin_library.h"
#include "support/built_paths.h"

namespace {

const char* const kKey = "K7Q2M9X4ZP1RT8W3N6B5V0C2L7J4H9G1F8D3S6A5Y2U7E4I9O0";

class CipherPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Library.Loaded()) << Library.Error();
    Encrypt = Library.Function<TEncrypt_Function>("Encrypt");
    Decrypt = Library.Function<TDecrypt_Function>("Decrypt");
    Free = Library.Function<TCipher_Free_Function>("Cipher_Free");
    ASSERT_TRUE(Encrypt && Decrypt && Free);
  }

  std::string Enciphered(const std::string& AText, const char* AKey = kKey) {
    TOut_Text Result(Free);
    EXPECT_EQ(Encrypt(Result.Out(), AText.c_str(), AKey), 0);
    EXPECT_FALSE(Result.Is_Null());
    return Result.Str();
  }

  // Deciphering that must fail: non-zero code, no text, the reason in the info.
  void Expect_Refused(const std::string& AText, const char* AKey = kKey) {
    char cSentinel = 0;
    // A failing call must still set the out pointer to null; a sentinel address, not null, shows
    // whether it was actually written.
    char* pResult = &cSentinel;  // out pointers are cleared on entry
    int32_t iInfo = 0;
    int iCode = Decrypt(&pResult, AText.c_str(), AKey, &iInfo);
    EXPECT_NE(iCode, 0) << "deciphered: " << AText;
    EXPECT_EQ(pResult, nullptr);
    EXPECT_NE(iInfo, 0);
    // Frees text that a refused call returned anyway, so the failed expectation above is the only
    // effect and nothing leaks.
    if (pResult && pResult != &cSentinel) Free(pResult);
  }

  TPlugin_Library Library{LUMDEN_CIPHER_PLUGIN_PATH};
  TEncrypt_Function Encrypt = nullptr;
  TDecrypt_Function Decrypt = nullptr;
  TCipher_Free_Function Free = nullptr;
};

std::string Large_Text() {
  std::string s;
  // Grows line by line until the text reaches 2 MiB; each line carries accented characters and a
  // CR LF pair.
  for (int i = 0; s.size() < 2 * 1024 * 1024; ++i)
    s += "<CS sName=\"Base n°" + std::to_string(i) + "\" sPath=\"Données\\Éléments\" sLogin=\"hélène\"/>\r\n";
  return s;
}

TEST_F(CipherPlugin, RoundTripsTextsAsPrintableText) {
  const std::vector<std::string> Texts = {
      "",
      "a",
      "<?xml version=\"1.0\"?><TCS sDir_CR=\"Ressources client\\\" iAT=\"1\" sPDL=\"mot de passe à l'été €\"/>",
      "Ligne 1\r\nLigne 2\ttabulée « guillemets » 日本語 😀",
      Large_Text(),
  };
  for (const std::string& sText : Texts) {
    std::string sEnciphered = Enciphered(sText);
    // ASSERT stops at the first byte outside printable ASCII (0x20 to 0x7E), so a bad result
    // reports one character, not thousands.
    for (char c : sEnciphered) ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "not printable: " << int(c);
    // The first 20 bytes of any text at least that long must not appear verbatim, so the text is
    // not simply copied into the output.
    if (sText.size() >= 20) {
      EXPECT_EQ(sEnciphered.find(sText.substr(0, 20)), std::string::npos);
    }

    TOut_Text Plain(Free);
    // Starts at -1 so a successful call must actively write 0 to the info.
    int32_t iInfo = -1;
    ASSERT_EQ(Decrypt(Plain.Out(), sEnciphered.c_str(), kKey, &iInfo), 0);
    EXPECT_EQ(iInfo, 0);
    EXPECT_EQ(Plain.Str(), sText);
  }
}

// The enciphered text is saved as a UTF-8 text file: a byte-order mark and a
// final line break that an editor adds do not spoil it.
TEST_F(CipherPlugin, ReadsBackTheTextAsSavedInAFile) {
  const std::string sText = "<TCS iAT=\"0\" iACT=\"0\"/>";
  const std::string sEnciphered = Enciphered(sText);
  // The same output with a UTF-8 byte-order mark in front, a CR LF after, or an LF after must each
  // decipher to the original.
  for (const std::string& sSaved : {"\xEF\xBB\xBF" + sEnciphered, sEnciphered + "\r\n", sEnciphered + "\n"}) {
    TOut_Text Plain(Free);
    int32_t iInfo = 0;
    ASSERT_EQ(Decrypt(Plain.Out(), sSaved.c_str(), kKey, &iInfo), 0);
    EXPECT_EQ(Plain.Str(), sText);
  }
}

TEST_F(CipherPlugin, TwoEncryptionsOfTheSameTextDiffer) {
  std::set<std::string> Results;
  for (int i = 0; i < 5; ++i) Results.insert(Enciphered("même texte"));
  // Five calls on the same text and key give five different strings, so the output depends on more
  // than the text and key.
  EXPECT_EQ(Results.size(), 5u);
}

TEST_F(CipherPlugin, AnotherKeyFails) {
  const std::string sEnciphered = Enciphered("<TCS sPDL=\"secret\"/>");
  std::string sOne_Letter_Changed = kKey;
  sOne_Letter_Changed[49] = '1';
  // The keys tried are: the last character changed, the last character dropped, one character
  // appended, and the whole key in lower case.
  for (const std::string& sKey : {sOne_Letter_Changed, std::string(kKey, 49), std::string(kKey) + "X",
                                  std::string("k7q2m9x4zp1rt8w3n6b5v0c2l7j4h9g1f8d3s6a5y2u7e4i9o0")})
    Expect_Refused(sEnciphered, sKey.c_str());
}

TEST_F(CipherPlugin, EveryChangedCharacterFails) {
  const std::string sEnciphered = Enciphered("<TCS sDefault_Login=\"admin\" sPDL=\"secret\"/>");
  for (size_t i = 0; i < sEnciphered.size(); ++i) {
    std::string sTampered = sEnciphered;
    // Each position gets a different character: 'A', or 'B' where it already held 'A'. The prefix
    // positions are tampered too.
    sTampered[i] = sTampered[i] == 'A' ? 'B' : 'A';
    SCOPED_TRACE(i);
    Expect_Refused(sTampered);
  }
}

TEST_F(CipherPlugin, EveryTruncationFails) {
  const std::string sEnciphered = Enciphered("<TCS sDefault_Login=\"admin\"/>");
  for (size_t i = 0; i < sEnciphered.size(); ++i) {
    SCOPED_TRACE(i);
    // Every proper prefix, including the empty string, must be refused.
    Expect_Refused(sEnciphered.substr(0, i));
  }
  // Whole blocks of base64 cut from the end, or from inside, fail as well.
  Expect_Refused(sEnciphered.substr(0, sEnciphered.size() - 4));
  Expect_Refused(sEnciphered.substr(0, 20) + sEnciphered.substr(24));
}

TEST_F(CipherPlugin, TextsNotInOurFormatFail) {
  // Takes everything after the "LUMDEN-C1:" prefix. The cases below use it to build near misses:
  // another tag, no tag, extra padding and one trailing character.
  const std::string sBody = Enciphered("x").substr(std::string("LUMDEN-C1:").size());
  for (const std::string& sText : {std::string("<?xml version=\"1.0\"?><TCS/>"), std::string("plain text"),
                                   std::string("LUMDEN-C1:"), std::string("LUMDEN-C1:!!!!"),
                                   std::string("LUMDEN-C2:") + sBody, sBody, std::string("LUMDEN-C1:AAAA"),
                                   std::string("LUMDEN-C1:") + sBody + "====", std::string("LUMDEN-C1:") + sBody + "A"})
    Expect_Refused(sText);
}

TEST_F(CipherPlugin, RefusesAnEmptyKeyAndMissingArguments) {
  char cSentinel = 0;
  char* pResult = &cSentinel;
  EXPECT_NE(Encrypt(&pResult, "texte", ""), 0);
  EXPECT_EQ(pResult, nullptr);
  pResult = &cSentinel;
  EXPECT_NE(Encrypt(&pResult, "texte", nullptr), 0);
  EXPECT_EQ(pResult, nullptr);
  pResult = &cSentinel;
  EXPECT_NE(Encrypt(&pResult, nullptr, kKey), 0);
  EXPECT_EQ(pResult, nullptr);
  // A null out pointer is an error even when the text and key are valid.
  EXPECT_NE(Encrypt(nullptr, "texte", kKey), 0);

  const std::string sEnciphered = Enciphered("texte");
  Expect_Refused(sEnciphered, "");
  pResult = &cSentinel;
  EXPECT_NE(Decrypt(&pResult, sEnciphered.c_str(), nullptr, nullptr), 0);  // the info is optional
  EXPECT_EQ(pResult, nullptr);
  pResult = &cSentinel;
  EXPECT_NE(Decrypt(&pResult, nullptr, kKey, nullptr), 0);
  EXPECT_EQ(pResult, nullptr);
  EXPECT_NE(Decrypt(nullptr, sEnciphered.c_str(), kKey, nullptr), 0);
  // Free must accept null without effect.
  Free(nullptr);
}

}  // namespace
