/*
 * Checks TIniFile reading a file written into a temporary folder. Reading_Rules drives one file
 * through a table of string, integer and boolean reads, each with a default, and then probes
 * SectionExists and ValueExists. Encodings feeds the same content as four byte forms. Missing_File
 * shows that reading a path that does not exist falls back to every default.
 */
#include "platform/text/ini_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/files/file_system.h"
#include "platform/files/text_file.h"
#include "support/temp_folder.h"

namespace {

class Ini_File : public ::testing::Test {
 protected:
  std::string Write(const std::string& ABytes) {
    // Every call writes the same test.ini, so each TIniFile reads the bytes written just before
    // it.
    const std::string sPath = sDir + "test.ini";
    EXPECT_TRUE(Write_File_Bytes(sPath, ABytes));
    return sPath;
  }
  // Temp is declared before sDir and members are built in declaration order, so Temp.Dir() runs on
  // a folder that already exists.
  TTemp_Folder Temp{"lumden_ini"};
  const std::string sDir = Temp.Dir();
};

TEST_F(Ini_File, Reading_Rules) {
  const TIniFile Ini(Write(
      "orphan=before any section\r\n"
      "[App]\r\n"
      "  sName  =  Spaced value  \r\n"
      "KEY=first\r\n"
      "key=second\r\n"
      "; comment=ignored\r\n"
      "sEmpty=\r\n"
      "sQuoted=\"  kept inside  \"\r\n"
      "sHalf_Quoted=\"open\n"
      "no equal sign line\n"
      "iHex=0x1F\n"
      "iDollar=$10\n"
      "iNeg= -7 \n"
      "iBad=12abc\n"
      "iHuge=99999999999\n"
      "b0=0\n"
      "b1=1\n"
      "b2=2\n"
      "bMinus=-1\n"
      "bWord=true\n"
      "bEmpty=\n"
      "[ forms ]\n"
      "iValue=5\n"
      "[APP]\n"
      "sLater=in a repeated section\n"));
  // The table shows the rules: sections and keys match without regard to case and around spaces,
  // and the first of repeated keys wins. Lines starting with ';' or lacking '=' are skipped,
  // quotes are stripped only when both ends have one, and a later [APP] section adds nothing.
  enum TKind { kString, kInteger, kBool };
  struct TCase {
    const char* sSection;
    const char* sKey;
    TKind iKind;
    const char* sDefault;  // for integers and booleans: a number
    const char* sExpected;
  } const Cases[] = {
      {"App", "sName", kString, "d", "Spaced value"},
      {"app", "SNAME", kString, "d", "Spaced value"},
      {"App", "key", kString, "d", "first"},
      {"App", "; comment", kString, "d", "d"},
      {"App", "sEmpty", kString, "d", ""},
      {"App", "sQuoted", kString, "d", "  kept inside  "},
      {"App", "sHalf_Quoted", kString, "d", "\"open"},
      {"App", "no equal sign line", kString, "d", "d"},
      {"App", "sMissing", kString, "d", "d"},
      {"App", "sLater", kString, "d", "d"},
      {"", "orphan", kString, "d", "d"},
      {"Missing", "sName", kString, "d", "d"},
      {"Forms", "iValue", kInteger, "0", "5"},
      {"App", "iHex", kInteger, "0", "31"},
      {"App", "iDollar", kInteger, "0", "16"},
      {"App", "iNeg", kInteger, "0", "-7"},
      {"App", "iBad", kInteger, "42", "42"},
      {"App", "iHuge", kInteger, "42", "42"},
      {"App", "sEmpty", kInteger, "42", "42"},
      {"App", "iMissing", kInteger, "42", "42"},
      {"App", "b0", kBool, "1", "0"},
      {"App", "b1", kBool, "0", "1"},
      {"App", "b2", kBool, "0", "1"},
      {"App", "bMinus", kBool, "0", "1"},
      {"App", "bWord", kBool, "0", "0"},
      {"App", "bWord", kBool, "1", "1"},
      {"App", "bEmpty", kBool, "1", "1"},
      {"App", "bMissing", kBool, "1", "1"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.sSection) + "/" + Case.sKey);
    switch (Case.iKind) {
      case kString:
        EXPECT_EQ(Ini.ReadString(Case.sSection, Case.sKey, Case.sDefault), Case.sExpected);
        break;
      // Integers accept 0x and $ hex and surrounding spaces, so 0x1F gives 31 and $10 gives 16;
      // trailing letters, a value past int range or an empty value give the default.
      case kInteger:
        EXPECT_EQ(Ini.ReadInteger(Case.sSection, Case.sKey, std::stoi(Case.sDefault)), std::stoi(Case.sExpected));
        break;
      // Any nonzero number is true, 2 and -1 included; a word such as true, or an empty value,
      // yields the default.
      case kBool:
        EXPECT_EQ(Ini.ReadBool(Case.sSection, Case.sKey, std::stoi(Case.sDefault) != 0),
                  std::stoi(Case.sExpected) != 0);
        break;
    }
  }
  EXPECT_TRUE(Ini.SectionExists("FORMS"));
  EXPECT_FALSE(Ini.SectionExists("Missing"));
  // Lines before the first header belong to no section that can be named, not even the empty one.
  EXPECT_FALSE(Ini.SectionExists(""));
  EXPECT_TRUE(Ini.ValueExists("app", "sempty"));
  EXPECT_FALSE(Ini.ValueExists("App", "sLater"));
  EXPECT_FALSE(Ini.ValueExists("Forms", "sName"));
}

TEST_F(Ini_File, Encodings) {
  // sizeof - 1 below drops only the literal's closing NUL; giving the length keeps the embedded
  // NUL bytes that a plain char pointer would stop at.
  static const char cUTF16[] = "\xFF\xFE[\0A\0p\0p\0]\0\n\0s\0T\0e\0x\0t\0=\0\xE9\0t\0\xE9\0\n\0";
  struct TCase {
    const char* sName;
    std::string sBytes;
  } const Cases[] = {
      {"UTF-8 without mark", "[App]\nsText=\xC3\xA9t\xC3\xA9\n"},
      {"UTF-8 with mark", "\xEF\xBB\xBF[App]\nsText=\xC3\xA9t\xC3\xA9\n"},
      {"Windows-1252", "[App]\nsText=\xE9t\xE9\n"},
      {"UTF-16LE with mark", std::string(cUTF16, sizeof cUTF16 - 1)},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    const TIniFile Ini(Write(Case.sBytes));
    // Every byte form, with or without a mark and in Windows-1252 or UTF-16LE, must read back as
    // the same UTF-8 value.
    EXPECT_EQ(Ini.ReadString("App", "sText", "?"), "\xC3\xA9t\xC3\xA9");
  }
}

TEST_F(Ini_File, Missing_File_Gives_Every_Default) {
  // Constructing on a path that does not exist does not throw; each read just returns its default.
  const TIniFile Ini(sDir + "absent.ini");
  EXPECT_EQ(Ini.ReadString("App", "sName", "default"), "default");
  EXPECT_EQ(Ini.ReadInteger("App", "iValue", 50), 50);
  EXPECT_TRUE(Ini.ReadBool("App", "bValue", true));
  EXPECT_FALSE(Ini.SectionExists("App"));
}

}  // namespace
