// The compiled catalogues: reading .mo files (and refusing broken ones), and
// switching the language of the coded errors' messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fake_login_layers.h"
#include "foundation/database/connection_errors.h"
#include "foundation/login/login.h"
#include "foundation/login/message_catalog.h"
#include "foundation/login/translation.h"
#include "foundation/subsystems.h"
#include "installation_fixture.h"
#include "platform/text/format.h"

namespace {

// The bytes of a .mo file holding the pairs, in either byte order.
std::string Mo_Bytes(const std::vector<std::pair<std::string, std::string>>& APairs, bool ABig_Endian) {
  // The header holds seven 32-bit words: the gettext magic, revision 0, the count n, the offsets
  // of the two tables, and a hash table of size and offset 0. Each table entry is a length and an
  // offset, 8 bytes, so for n = 2 the originals sit at 28, the translations at 44 and the strings
  // from 60.
  std::string sBytes;
  auto Word = [&](uint32_t v) {
    // The same shifts write the word's bytes most significant first for big-endian and least
    // significant first otherwise.
    for (int i = 0; i < 4; ++i) sBytes += static_cast<char>(ABig_Endian ? (v >> (24 - 8 * i)) : (v >> (8 * i)));
  };
  const uint32_t n = static_cast<uint32_t>(APairs.size());
  const uint32_t iOriginals = 28, iTranslations = iOriginals + 8 * n;
  uint32_t iStrings = iTranslations + 8 * n;
  Word(0x950412de);
  Word(0);
  Word(n);
  Word(iOriginals);
  Word(iTranslations);
  Word(0);
  Word(0);
  std::string sPool;
  std::vector<uint32_t> Table;
  // All originals are laid out first, then all translations. Each length leaves out the NUL that
  // follows its string in the pool.
  for (int iPart = 0; iPart < 2; ++iPart)
    for (const auto& Pair : APairs) {
      const std::string& s = iPart == 0 ? Pair.first : Pair.second;
      Table.push_back(static_cast<uint32_t>(s.size()));
      Table.push_back(iStrings + static_cast<uint32_t>(sPool.size()));
      sPool += s + '\0';
    }
  for (uint32_t v : Table) Word(v);
  return sBytes + sPool;
}

// Only "Oui" and the plural entry are kept, so Size is 2. The header entry, the empty translation
// and the context-prefixed key are left out. For a plural, whose two forms are separated by a NUL
// within 21 bytes, Find gives the first form.
TEST(Message_Catalog, ReadsEitherByteOrder) {
  for (bool bBig_Endian : {false, true}) {
    auto pCatalog = TMessage_Catalog::Parse(
        Mo_Bytes({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Oui", "Yes"}, {"Non", ""},
                  {"ctx\x04Oui", "Context"}, {"%d Entité", std::string("%d Object\0%d Objects", 21)}},
                 bBig_Endian));
    ASSERT_NE(pCatalog, nullptr) << bBig_Endian;
    ASSERT_NE(pCatalog->Find("Oui"), nullptr);
    EXPECT_EQ(*pCatalog->Find("Oui"), "Yes");
    EXPECT_EQ(pCatalog->Find("Non"), nullptr);  // an empty translation keeps the French text
    EXPECT_EQ(pCatalog->Find(""), nullptr);
    ASSERT_NE(pCatalog->Find("%d Entité"), nullptr);
    EXPECT_EQ(*pCatalog->Find("%d Entité"), "%d Object");
    EXPECT_EQ(pCatalog->Size(), 2u);
  }
}

TEST(Message_Catalog, RefusesBrokenFiles) {
  const std::string sGood = Mo_Bytes({{"Oui", "Yes"}, {"Non", "No"}}, false);
  std::string sBad_Offset = sGood;
  // Byte 32 is the low byte of the first original's offset, which turns 60 into 127 in a 75-byte
  // file.
  sBad_Offset[28 + 4] = '\x7f';  // the first original's offset past the end
  std::string sNo_Terminator = sGood;
  // The last byte is the final string's NUL.
  sNo_Terminator.back() = 'x';
  std::string sHuge_Count = sGood;
  // Byte 11 is the high byte of the little-endian count, making it 0x7f000002.
  sHuge_Count[11] = '\x7f';
  const std::pair<const char*, std::string> Cases[] = {
      {"Empty", ""},
      {"NotAMoFile", "Hello, world: not a catalogue at all"},
      {"Truncated", sGood.substr(0, 40)},
      {"OffsetPastTheEnd", sBad_Offset},
      {"StringWithoutItsNul", sNo_Terminator},
      {"CountPastTheFile", sHuge_Count},
  };
  EXPECT_NE(TMessage_Catalog::Parse(sGood), nullptr);
  for (const auto& [sName, sBytes] : Cases) EXPECT_EQ(TMessage_Catalog::Parse(sBytes), nullptr) << sName;
  EXPECT_EQ(TMessage_Catalog::Load("/nonexistent/default.mo"), nullptr);
}

// A translation that reads other arguments than its French text is left out:
// the message would fail to build. Reordered arguments and literal "%%" stay.
TEST(Message_Catalog, LeavesOutTranslationsWhoseArgumentsDiffer) {
  // "Yes %s" and the extra "%s" add an argument. "%d: %s" swaps the types without indexes. "%1:d
  // and %0:s" reorders by index and keeps the same arguments, so it stays.
  auto pCatalog = TMessage_Catalog::Parse(Mo_Bytes({{"Oui", "Yes %s"},
                                                    {"\"%s\" : le nom", "\"%s\": the name %s"},
                                                    {"%s (ID=%d)", "%d: %s"},
                                                    {"%s et %d", "%1:d and %0:s"},
                                                    {"100 %% sûr", "100 %% sure"},
                                                    {"50 % de", "50 % of"}},
                                                   false));
  ASSERT_NE(pCatalog, nullptr);
  for (const char* sFrench : {"Oui", "\"%s\" : le nom", "%s (ID=%d)"})
    EXPECT_EQ(pCatalog->Find(sFrench), nullptr) << sFrench;
  for (const char* sFrench : {"%s et %d", "100 %% sûr", "50 % de"}) EXPECT_NE(pCatalog->Find(sFrench), nullptr) << sFrench;
  EXPECT_EQ(pCatalog->Size(), 3u);
}

// The catalogues of a new installation, through the active language.
class Language_Switch : public Installation {
 protected:
  // The subsystems are cleared after the installation is set up, so only the fake login layers
  // installed here serve the language lookups.
  void SetUp() override {
    Installation::SetUp();
    Clear_Subsystems();
    Layers.Install();
  }
  void TearDown() override {
    Installation::TearDown();
    Clear_Subsystems();
  }
  TFake_Login_Layers Layers;
};

TEST_F(Language_Switch, CodedErrorsSpeakTheActiveLanguage) {
  ASSERT_TRUE(std::ifstream(Catalog_Path(sDir, "en")).good()) << "the installation carries the English catalogue";
  const std::string sFrench = EBind_Not_Correct().Message();
  EXPECT_EQ(sFrench, "Connexion impossible.\r\nLe login ou mot de passe est incorrect.");

  // Language 2 has the code "en", so its installed catalogue translates even messages with
  // arguments, such as the ID of EUser_Not_Existing.
  Set_Active_Language(2);
  EXPECT_EQ(Get_Active_Language_ID(), 2);
  EXPECT_EQ(Get_Active_Language_Code(), "en");
  EXPECT_EQ(UI_Language_Code(), "en");
  EXPECT_EQ(EBind_Not_Correct().Message(), "Connection impossible.\r\nThe login or password is incorrect.");
  EXPECT_EQ(EUser_Not_Existing(4).Message(), "Dev. error - You are trying to connect an unexisting user (ID=4).");

  Set_Active_Language(1);
  EXPECT_EQ(Get_Active_Language_Code(), "fr");
  EXPECT_EQ(EBind_Not_Correct().Message(), sFrench);

  Set_Active_Language(2);
  // Switching to English first shows that an unknown identifier really resets the language, rather
  // than leaving the previous one.
  Set_Active_Language(77);  // unknown: none active, the default code
  EXPECT_EQ(Get_Active_Language_ID(), 0);
  EXPECT_EQ(Get_Active_Language_Code(), "fr");
  EXPECT_EQ(EBind_Not_Correct().Message(), sFrench);
}

// A catalogue with one "%s" too many in a message of a coded error: the
// error still builds, in French, and the catalogue's other texts still serve.
TEST_F(Language_Switch, ATranslationWithOtherArgumentsLeavesTheErrorFrench) {
  const std::string sName_Used =
      "\"%s\" : le nom est déjà utilisé et le Type d'Entités requiert des noms différents pour chacune de ses "
      "Entités.";
  // An "xx" catalogue is written into the installation's locale tree. Its first entry carries one
  // "%s" more than the French text.
  std::filesystem::create_directories(sDir + "locale/xx/LC_MESSAGES");
  std::ofstream(Catalog_Path(sDir, "xx"), std::ios::binary)
      << Mo_Bytes({{sName_Used, "\"%s\": the name %s is used."}, {"Connexion impossible.", "Connection impossible."}},
                  false);
  Switch_UI_Language("xx");
  std::string sMessage;
  EXPECT_NO_THROW(sMessage = Fmt(Tr(sName_Used), "Pompe"));
  EXPECT_EQ(sMessage, Fmt(sName_Used, "Pompe"));
  EXPECT_EQ(Tr("Connexion impossible."), "Connection impossible.");
  // French is restored, so later tests see the default texts.
  Switch_UI_Language("fr");
}

TEST_F(Language_Switch, CodesWithoutACatalogueStayFrench) {
  const std::string sFrench = EBind_Not_Correct().Message();
  // Each code is tried after English was active. A path-like code such as "../en" or the empty
  // code must not reach the English catalogue, and the message falls back to French.
  for (const char* sCode : {"de", "../en", "en/../en", "", "fr"}) {
    Switch_UI_Language("en");
    Switch_UI_Language(sCode);
    EXPECT_EQ(EBind_Not_Correct().Message(), sFrench) << sCode;
  }
}

}  // namespace
