// What XML 1.0 can carry, judged apart from any parser, and the DOM keeping
// only that: a document it saves is read back by libxml2 whatever was set.
#include "platform/xml/xml_chars.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/xml/xml_dom.h"

namespace {

// XML 1.0 Char allows tab, LF, CR, 0x20 to 0xD7FF, 0xE000 to 0xFFFD and 0x10000 to 0x10FFFF; the
// cases sit on both sides of each edge.
TEST(XML_Chars, The_Code_Points_Of_Char_And_No_Other) {
  struct TCase {
    char32_t cCode_Point;
    bool bCarried;
  };
  const TCase Cases[] = {{0x0, false},     {0x1, false},     {0x8, false},     {0x9, true},      {0xA, true},
                         {0xB, false},     {0xC, false},     {0xD, true},      {0x1F, false},    {0x20, true},
                         {0x7F, true},     {0xD7FF, true},   {0xD800, false},  {0xDFFF, false},  {0xE000, true},
                         {0xFFFD, true},   {0xFFFE, false},  {0xFFFF, false},  {0x10000, true},  {0x10FFFF, true},
                         {0x110000, false}};
  for (const TCase& C : Cases)
    EXPECT_EQ(XML_Can_Carry_Char(C.cCode_Point), C.bCarried) << std::hex << static_cast<unsigned>(C.cCode_Point);
}

TEST(XML_Chars, A_Text_Is_Carried_When_Each_Unit_Is_And_Others_Become_U_FFFD) {
  struct TCase {
    const char* sName;
    std::string sText;
    size_t iPosition;      // of the first unit not carried, npos when none
    size_t iLength;        // its bytes
    std::string sCarried;  // the text with each such unit replaced
    const char* sUnit;     // how a message names the first
  };
  // R is the UTF-8 form of U+FFFD that replaces each unit not carried.
  const std::string R = "\xEF\xBF\xBD";
  const size_t npos = std::string::npos;
  // Bytes that are not UTF-8 are reported and replaced one byte at a time and named 0xNN, so the
  // three-byte surrogate gives three R; a well-formed sequence for a code point outside Char
  // counts whole, as U+FFFE does with length 3.
  const TCase Cases[] = {
      {"plain", "a b", npos, 0, "a b", ""},
      {"tab, line feed, carriage return", "a\tb\nc\rd", npos, 0, "a\tb\nc\rd", ""},
      {"UTF-8 of two, three and four bytes", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", npos, 0,
       "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", ""},
      {"U+FFFD itself", "a" + R, npos, 0, "a" + R, ""},
      {"U+0001", "a\x01" "b", 1, 1, "a" + R + "b", "U+0001"},
      {"U+001F", "a\x1F" "b", 1, 1, "a" + R + "b", "U+001F"},
      {"NUL", std::string("a\0b", 3), 1, 1, "a" + R + "b", "U+0000"},
      {"a lone continuation byte", "a\x80" "b", 1, 1, "a" + R + "b", "0x80"},
      {"a cut sequence", "a\xC3", 1, 1, "a" + R, "0xC3"},
      {"an overlong form", "\xC0\xAF", 0, 1, R + R, "0xC0"},
      {"U+FFFE", "a\xEF\xBF\xBE", 1, 3, "a" + R, "U+FFFE"},
      {"a lone surrogate", "\xED\xA0\x80z", 0, 1, R + R + R + "z", "0xED"},
      {"two in a row", "\x01\x02", 0, 1, R + R, "U+0001"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.sName);
    // 99 is a value the call must overwrite, so an unwritten length shows up, including the 0 for
    // texts with nothing unfit.
    size_t iLength = 99;
    EXPECT_EQ(XML_Unfit_Position(C.sText, 0, iLength), C.iPosition);
    EXPECT_EQ(iLength, C.iLength);
    EXPECT_EQ(XML_Can_Carry(C.sText), C.iPosition == npos);
    size_t iReplaced = 0;
    EXPECT_EQ(XML_Carried_Text(C.sText, &iReplaced), C.sCarried);
    // The replacement count is zero exactly when nothing was unfit.
    EXPECT_EQ(iReplaced == 0, C.iPosition == npos);
    // The replaced text must always be carried, even with several bad units in a row.
    EXPECT_TRUE(XML_Can_Carry(XML_Carried_Text(C.sText)));
    if (C.iPosition != npos) {
      EXPECT_EQ(XML_Unfit_Name(C.sText, C.iPosition), C.sUnit);
    }
  }
}

TEST(XML_Chars, The_DOM_Keeps_What_XML_Carries_Without_Cutting_And_Counts_The_Rest) {
  auto Doc = TXML_Document::Create();
  Doc->Set_Document_Element(Doc->Create_Element("Root"));
  TXML_Node Root = Doc->Document_Element();
  // Giving the length 5 keeps the NUL, which a char pointer would end at.
  Root.Set_Attribute("a", std::string("x\0y\x01z", 5));
  Root.Append_New_Element("T", "").Set_Text("p\x80q");
  EXPECT_EQ(Root.Get_Attribute("a"), "x\xEF\xBF\xBDy\xEF\xBF\xBDz");
  // NUL and U+0001 in the attribute plus the 0x80 byte in the text make three replacements.
  EXPECT_EQ(Doc->Unfit_Texts_Replaced(), 3);
  auto Read = TXML_Document::Create();
  ASSERT_TRUE(Read->Load_XML(Doc->XML())) << Read->Parse_Error().sReason;
  EXPECT_EQ(Read->Document_Element().Get_Attribute("a"), "x\xEF\xBF\xBDy\xEF\xBF\xBDz");
  EXPECT_EQ(Read->Document_Element().Text(), "p\xEF\xBF\xBDq");
  // Saved text is already fit, so loading it replaces nothing.
  EXPECT_EQ(Read->Unfit_Texts_Replaced(), 0);
}

}  // namespace
