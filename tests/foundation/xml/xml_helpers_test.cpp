/*
 * Tests the XML helper routines: building and loading documents, turning parse errors into
 * EXML_Parse, checking text against a schema, adding and selecting nodes, and writing and reading
 * typed attributes. Each TTemp_File writes a file under the system temp folder, with the process
 * id in its name, and deletes it when the object goes out of scope. The parse-error cases build
 * TXML_Parse_Error values with Error_Of, pass them to EXML_Parse and compare the message it
 * builds. The attribute tests share a fixture that gives each test a fresh document and restores
 * the process decimal separator afterwards, because several tests change it.
 */
#include "foundation/xml/xml_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/text/format_settings.h"
#include "platform/sys_utils.h"
#include "support/case_names.h"
#include "support/xml_test_schema.h"

namespace {

// Namespace given to the created documents and the schema loads. The literal texts in the schema
// tests repeat it, so a change here must be made there too.
const std::string kNs = "urn:test:korval";

std::string Temp_Path(const std::string& AName) {
  // The process id keeps concurrent runs of the test binary apart. For example, pid 4242 and the
  // name good.xml give <temp>/xml_helpers_4242_good.xml.
  return (std::filesystem::temp_directory_path() / ("xml_helpers_" + std::to_string(getpid()) + "_" + AName)).string();
}

// A file that removes itself.
struct TTemp_File {
  std::string sPath;
  TTemp_File(const std::string& AName, const std::string& AContent) : sPath(Temp_Path(AName)) {
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the constructor returns. Binary mode keeps the bytes exactly as given.
    std::ofstream(sPath, std::ios::binary | std::ios::trunc) << AContent;
  }
  // The result of std::remove is ignored, so a file that was never written does not fail the test.
  ~TTemp_File() { std::remove(sPath.c_str()); }
};

// ------------------------------------------------------------ EXML_Parse

struct TMessage_Case {
  const char* sName;
  TXML_Parse_Error Error;
  std::string sMessage;
};

// Each parameter pairs a parse error with the exact message that EXML_Parse must build from it.
class EXML_Parse_Message : public testing::TestWithParam<TMessage_Case> {};

TEST_P(EXML_Parse_Message, Is_Built_From_The_Parts_Present) {
  EXML_Parse E(GetParam().Error);
  // Error_Of always sets the parser code to 76, yet the exception's own code is expected to be 96
  // in every case.
  EXPECT_EQ(E.iError_Code, 96);
  EXPECT_EQ(E.Message(), GetParam().sMessage);
}

// Fills every field of a parse error. The parser code is fixed at 76 so that it can never be
// confused with the exception code 96.
TXML_Parse_Error Error_Of(std::string AReason, int ALine, int APos, int AFile_Pos, std::string ASrc, std::string AURL) {
  TXML_Parse_Error E;
  E.iError_Code = 76;
  E.sReason = std::move(AReason);
  E.iLine = ALine;
  E.iLine_Pos = APos;
  E.iFile_Pos = AFile_Pos;
  E.sSrc_Text = std::move(ASrc);
  E.sURL = std::move(AURL);
  return E;
}

// 199 ASCII letters followed by a two-byte UTF-8 character put that character at bytes 200 and
// 201. A cut at 200 bytes would split it. The expected text keeps the whole character and drops
// "tail".
const std::string kLong_Source = std::string(199, 'a') + "\xC3\xA9" + "tail";

// Together the cases fix the layout. Ligne and Position appear only when the line is nonzero.
// Position dans le fichier appears whenever a URL is present, even at file position 0. XML appears
// only for a nonempty source. Reason, source and URL are trimmed of spaces, tabs and CR/LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, EXML_Parse_Message,
    testing::Values(
        TMessage_Case{"Reason_Only", Error_Of(" bad \r\n", 0, 0, 0, "", ""),
                      "Le document XML est non conforme.\r\nRaison : bad"},
        TMessage_Case{"With_Line", Error_Of("bad", 3, 7, 40, "  <a>  ", ""),
                      "Le document XML est non conforme.\r\nRaison : bad\r\nLigne : 3\r\nPosition : 7\r\nXML : <a>"},
        TMessage_Case{"With_URL", Error_Of("bad", 2, 1, 12, "", " /x/f.xml "),
                      "Le document XML est non conforme.\r\nRaison : bad\r\nLigne : 2\r\nPosition : 1\r\n"
                      "Position dans le fichier : 12\r\nURL : /x/f.xml"},
        TMessage_Case{"URL_Without_Line", Error_Of("bad", 0, 0, 0, "", "f.xml"),
                      "Le document XML est non conforme.\r\nRaison : bad\r\nPosition dans le fichier : 0\r\nURL : f.xml"},
        // The source is cut at 200 characters, not bytes.
        TMessage_Case{"Long_Source", Error_Of("bad", 0, 0, 0, kLong_Source, ""),
                      "Le document XML est non conforme.\r\nRaison : bad\r\nXML : " + std::string(199, 'a') + "\xC3\xA9"}),
    Case_Name<TMessage_Case>);

// Besides the message, the trimmed texts and the raw numbers are kept as fields. iXML_ErrorCode
// holds the parser code 76.
TEST(EXML_Parse, Keeps_The_Trimmed_Details) {
  EXML_Parse E(Error_Of(" why \r\n", 4, 5, 6, "\t<src/> ", " u "));
  EXPECT_EQ(E.sReason, "why");
  EXPECT_EQ(E.sSrcText, "<src/>");
  EXPECT_EQ(E.sURL, "u");
  EXPECT_EQ(E.iXML_ErrorCode, 76);
  EXPECT_EQ(E.iLine, 4);
  EXPECT_EQ(E.iLinePos, 5);
  EXPECT_EQ(E.iFilePos, 6);
  // Reading through the ECoded_Error base shows that callers catching the base type also see 96.
  const ECoded_Error& Base = E;
  EXPECT_EQ(Base.iError_Code, 96);
}

// ------------------------------------------------------------ documents

TEST(XML_Helpers, Create_XML_Document_Names_The_Root_And_Binds_Its_Namespace) {
  IXML_Document Doc;
  // With an empty name and namespace, the root falls back to an element named XML in no namespace.
  // The document is synchronous, validates on parse and serializes with a trailing CR LF.
  Create_XML_Document("", "", Doc);
  ASSERT_TRUE(Doc);
  EXPECT_EQ(Doc->Document_Element().Node_Name(), "XML");
  EXPECT_EQ(Doc->Document_Element().Namespace_URI(), "");
  EXPECT_FALSE(Doc->Async());
  EXPECT_TRUE(Doc->Validate_On_Parse());
  EXPECT_EQ(Doc->XML(), "<XML/>\r\n");

  // Creating again into the same handle replaces the document. A nonempty namespace also becomes
  // the default selection namespace.
  Create_XML_Document("Root", kNs, Doc);
  EXPECT_EQ(Doc->Document_Element().Node_Name(), "Root");
  EXPECT_EQ(Doc->Document_Element().Namespace_URI(), kNs);
  EXPECT_EQ(Doc->Selection_Namespaces(), "xmlns='" + kNs + "'");
}

TEST(XML_Helpers, Set_Selection_Namespace_Writes_The_Declaration) {
  IXML_Document Doc;
  Create_XML_Document("", "", Doc);
  // With a prefix the declaration is prefixed. Without one it becomes a default xmlns, and each
  // call replaces the earlier declaration instead of adding to it.
  Set_Selection_Namespace(Doc, kNs, "tx");
  EXPECT_EQ(Doc->Selection_Namespaces(), "xmlns:tx='" + kNs + "'");
  Set_Selection_Namespace(Doc, kNs);
  EXPECT_EQ(Doc->Selection_Namespaces(), "xmlns='" + kNs + "'");
  EXPECT_THROW(Set_Selection_Namespace(nullptr, kNs), ENil_Input_Value);
}

TEST(XML_Helpers, Load_XML_File_Leaves_The_Check_To_The_Caller) {
  TTemp_File Good("good.xml", "<tx:XML xmlns:tx=\"" + kNs + "\"><tx:Obj/></tx:XML>");
  IXML_Document Doc;
  // The async flag is copied to the document, and the last argument set to false turns validation
  // on parse off. The namespace becomes the default selection namespace.
  Load_XML_File(Good.sPath, kNs, true, Doc, false);
  EXPECT_TRUE(Doc->Async());
  EXPECT_FALSE(Doc->Validate_On_Parse());
  EXPECT_EQ(Doc->Selection_Namespaces(), "xmlns='" + kNs + "'");
  // Load_XML_File does not raise on parse errors. Check_XML_Parse_Error must be called afterwards
  // to turn a recorded error into EXML_Parse.
  EXPECT_NO_THROW(Check_XML_Parse_Error(Doc));
  EXPECT_EQ(Doc->Document_Element().Base_Name(), "XML");

  TTemp_File Bad("bad.xml", "<a>\n  <b>\n</a>");
  EXPECT_NO_THROW(Load_XML_File(Bad.sPath, "", false, Doc));
  try {
    Check_XML_Parse_Error(Doc);
    FAIL() << "no parse error raised";
  } catch (const EXML_Parse& E) {
    EXPECT_EQ(E.iError_Code, 96);
    EXPECT_EQ(E.iLine, 3);
    // For a file load, the URL is the file path, and it is also repeated in the message.
    EXPECT_EQ(E.sURL, Bad.sPath);
    EXPECT_EQ(E.sSrcText, "</a>");
    EXPECT_NE(E.Message().find("URL : " + Bad.sPath), std::string::npos);
    EXPECT_NE(E.Message().find("Ligne : 3"), std::string::npos);
  }
}

TEST(XML_Helpers, Load_XML_File_Of_A_Missing_File_Raises_Code_1) {
  IXML_Document Doc;
  try {
    // A missing file raises EFile_Missing with code 1 instead of recording a parse error.
    Load_XML_File(Temp_Path("missing.xml"), "", false, Doc);
    FAIL() << "no error raised";
  } catch (const EFile_Missing& E) {
    EXPECT_EQ(E.iError_Code, 1);
  }
  EXPECT_THROW(Check_XML_Parse_Error(nullptr), ENil_Input_Value);
}

// ------------------------------------------------------------ schemas


EXML_Parse Schema_Error_Of(const std::string& AXML, const std::string& ASchema_Path, const std::string& ANamespace) {
  // Returns the parse error raised for the text. If none is raised, the test is marked failed and
  // an empty error is returned so the caller's checks can still run.
  try {
    Load_XML_With_Schema(AXML, ASchema_Path, ANamespace);
  } catch (const EXML_Parse& E) {
    return E;
  }
  ADD_FAILURE() << "no parse error for " << AXML;
  return EXML_Parse(TXML_Parse_Error());
}

TEST(XML_Helpers, Load_XML_With_Schema_Accepts_Valid_Texts) {
  // kSchema comes from the support header. It is written to disk because Load_XML_With_Schema
  // takes a schema path.
  TTemp_File Schema("schema.xsd", kSchema);
  EXPECT_NO_THROW(Load_XML_With_Schema("<XML xmlns=\"urn:test:korval\"><Obj ID=\"1\"/><Obj ID=\"2\"/></XML>",
                                       Schema.sPath, kNs));
  // Without a schema only well-formedness counts.
  EXPECT_NO_THROW(Load_XML_With_Schema("<Anything/>", "", kNs));
}

TEST(XML_Helpers, Load_XML_With_Schema_Reports_Invalid_Texts) {
  TTemp_File Schema("schema.xsd", kSchema);
  EXML_Parse Invalid = Schema_Error_Of("<XML xmlns=\"urn:test:korval\">\n<Obj ID=\"1\"/>\n<Obj/>\n</XML>", Schema.sPath, kNs);
  EXPECT_EQ(Invalid.iError_Code, 96);
  EXPECT_NE(Invalid.iXML_ErrorCode, 0);
  EXPECT_EQ(Invalid.iLine, 3);
  EXPECT_EQ(Invalid.iLinePos, 1);
  EXPECT_EQ(Invalid.sSrcText, "<Obj/>");
  EXPECT_NE(Invalid.sReason.find("ID"), std::string::npos) << Invalid.sReason;
  // A text loaded from memory has no URL, so the message has no file-position or URL lines.
  EXPECT_EQ(Invalid.sURL, "");
  EXPECT_EQ(Invalid.Message(), "Le document XML est non conforme.\r\nRaison : " + Invalid.sReason +
                                   "\r\nLigne : 3\r\nPosition : 1\r\nXML : <Obj/>");

  EXML_Parse Unexpected = Schema_Error_Of("<XML xmlns=\"urn:test:korval\"><Other/></XML>", Schema.sPath, kNs);
  EXPECT_EQ(Unexpected.iLine, 1);
  EXML_Parse Foreign_Root = Schema_Error_Of("<XML><Obj ID=\"1\"/></XML>", Schema.sPath, kNs);
  EXPECT_EQ(Foreign_Root.iLine, 1);

  EXML_Parse Not_Well_Formed = Schema_Error_Of("<XML>\n<Obj>\n</XML>", "", kNs);
  EXPECT_EQ(Not_Well_Formed.iLine, 3);
  EXPECT_FALSE(Not_Well_Formed.sReason.empty());
}

TEST(XML_Helpers, Load_XML_With_Schema_Reports_Bad_Schemas) {
  // A missing schema file raises EFile_Missing, not a parse error.
  EXPECT_THROW(Load_XML_With_Schema("<XML/>", Temp_Path("missing.xsd"), kNs), EFile_Missing);

  TTemp_File Schema("schema.xsd", kSchema);
  // Loading the schema under urn:other fails, and the reason names that namespace.
  EXML_Parse Wrong_Namespace = Schema_Error_Of("<XML xmlns=\"urn:other\"/>", Schema.sPath, "urn:other");
  EXPECT_NE(Wrong_Namespace.sReason.find("urn:other"), std::string::npos) << Wrong_Namespace.sReason;

  // The schema text stops inside an unclosed element, so the schema itself fails to parse. The
  // error then carries the schema path as URL and a line within it.
  TTemp_File Broken("broken.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n<xs:element>\n");
  EXML_Parse Not_Parsed = Schema_Error_Of("<XML/>", Broken.sPath, "");
  EXPECT_EQ(Not_Parsed.sURL, Broken.sPath);
  EXPECT_GT(Not_Parsed.iLine, 0);
}

// ------------------------------------------------------------ nodes

TEST(XML_Helpers, Add_XML_Child_Appends_In_The_Namespace_Asked) {
  IXML_Document Doc;
  Create_XML_Document("XML", kNs, Doc);
  TXML_Node Root = Doc->Document_Element();
  TXML_Node First, Plain;
  // XML_Parent_Namespace and the text "[Parent]" both make the child take its parent's namespace.
  // Without a namespace argument, the child is created in no namespace.
  Add_XML_Child(Doc, Root, "Obj", First, XML_Parent_Namespace);
  Add_XML_Child(Doc, Root, "Plain", Plain);
  // This overload returns the new node, while the forms above fill an out parameter.
  TXML_Node Other = Add_XML_Child(Doc, First, "Data", "urn:other");
  TXML_Node Inner = Add_XML_Child(Doc, Other, "Inner", "[Parent]");
  EXPECT_EQ(First.Namespace_URI(), kNs);
  EXPECT_EQ(Plain.Namespace_URI(), "");
  EXPECT_EQ(Other.Namespace_URI(), "urn:other");
  EXPECT_EQ(Inner.Namespace_URI(), "urn:other");
  auto vChildren = Root.Child_Elements();
  ASSERT_EQ(vChildren.size(), 2u);
  EXPECT_EQ(vChildren[0], First);
  EXPECT_EQ(vChildren[1], Plain);
  // Declarations appear only where the namespace differs from the parent's. That is why Plain
  // needs xmlns="" under a root that has a default namespace.
  EXPECT_EQ(Doc->XML(), "<XML xmlns=\"" + kNs + "\"><Obj><Data xmlns=\"urn:other\"><Inner/></Data></Obj><Plain xmlns=\"\"/>"
                        "</XML>\r\n");
  // A null parent raises ENil_Input_Value.
  EXPECT_THROW(Add_XML_Child(Doc, TXML_Node(), "X", First), ENil_Input_Value);
}

TEST(XML_Helpers, Prefixed_Name_Needs_Both_Parts) {
  // The prefix is added only when both name and prefix are nonempty. An empty name gives an empty
  // result even when a prefix is given.
  EXPECT_EQ(Prefixed_Name("Obj", "tx"), "tx:Obj");
  EXPECT_EQ(Prefixed_Name("Obj", ""), "Obj");
  EXPECT_EQ(Prefixed_Name("", "tx"), "");
}

TEST(XML_Helpers, Select_XML_Node_Falls_Back_To_The_Plain_Name) {
  // The document is loaded directly rather than through Create_XML_Document, so no selection
  // namespace is set at first.
  IXML_Document Doc = TXML_Document::Create();
  ASSERT_TRUE(Doc->Load_XML("<XML xmlns:tx=\"" + kNs + "\"><tx:Series n=\"ns\"/><Series n=\"plain\"/><Only/></XML>"));
  TXML_Node Root = Doc->Document_Element();
  // "tx" is not bound yet: the prefixed selection fails and the plain name is used.
  EXPECT_EQ(Select_XML_Node(Root, "Series", "tx").Get_Attribute("n"), "plain");
  Set_Selection_Namespace(Doc, kNs, "tx");
  EXPECT_EQ(Select_XML_Node(Root, "Series", "tx").Get_Attribute("n"), "ns");
  EXPECT_EQ(Select_XML_Node(Root, "Series").Get_Attribute("n"), "plain");
  // When the prefixed name finds nothing, the plain name is tried, so Only is found in no
  // namespace.
  EXPECT_TRUE(Select_XML_Node(Root, "Only", "tx"));
  EXPECT_FALSE(Select_XML_Node(Root, "Missing", "tx"));
  // A name that makes a malformed query gives an empty node instead of raising.
  EXPECT_FALSE(Select_XML_Node(Root, "[bad", ""));
  EXPECT_FALSE(Select_XML_Node(TXML_Node(), "Series", "tx"));
}

TEST(XML_Helpers, Set_XML_Text_Replaces_Or_Appends) {
  IXML_Document Doc;
  Create_XML_Document("", "", Doc);
  TXML_Node Root = Doc->Document_Element();
  // With the append flag, new text is joined to existing text with the separator. The first call
  // has nothing to join to, so the text does not start with a separator.
  Set_XML_Text(Root, "a", true, "|");
  EXPECT_EQ(Root.Text(), "a");
  Set_XML_Text(Root, "b", true, "|");
  // Appending an empty text changes nothing, so no trailing separator is left.
  Set_XML_Text(Root, "", true, "|");
  EXPECT_EQ(Root.Text(), "a|b");
  // Without the flag, the text replaces what was there. Markup characters are stored as text, not
  // parsed.
  Set_XML_Text(Root, "c & <d>");
  EXPECT_EQ(Root.Text(), "c & <d>");
  EXPECT_THROW(Set_XML_Text(TXML_Node(), "x"), ENil_Input_Value);
}

// ------------------------------------------------------------ attributes

class XML_Attributes : public testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a fresh document whose root, named XML, is the element under test.
    Create_XML_Document("", "", Doc);
    Element = Doc->Document_Element();
  }
  // Restores the process-wide separator captured when the fixture was constructed. Without this, a
  // test's change would leak into later tests.
  void TearDown() override { FormatSettings().DecimalSeparator = cSaved_Separator; }

  IXML_Document Doc;
  TXML_Node Element;
  // Captured at construction, before any test body changes the separator.
  char cSaved_Separator = FormatSettings().DecimalSeparator;
};

TEST_F(XML_Attributes, Defaults_Are_Left_Out_Unless_Asked) {
  // With the force flag false, each type's default (empty string, 0, false) and the non-finite
  // floats NaN and infinity are not written at all.
  Set_XML_Attribute_Str(Doc, Element, "s", false, "");
  Set_XML_Attribute_Int(Doc, Element, "i", false, 0);
  Set_XML_Attribute_Bool(Doc, Element, "b", false, false);
  Set_XML_Attribute_Float(Doc, Element, "nan", false, NaN);
  Set_XML_Attribute_Float(Doc, Element, "inf", false, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(Element.Attribute_Names().empty());
  // A left-out integer reads back as whatever default the reader gives.
  EXPECT_EQ(Get_XML_Attribute_Int(Element, "i", 0), 0);
  EXPECT_EQ(Get_XML_Attribute_Int(Element, "i", 1), 1);

  // With the force flag true, the defaults are written and NaN becomes NAN. A float 0 is written
  // even without the flag, so 0 is not a default for floats.
  Set_XML_Attribute_Str(Doc, Element, "s", true, "");
  Set_XML_Attribute_Int(Doc, Element, "i", true, 0);
  Set_XML_Attribute_Bool(Doc, Element, "b", true, false);
  Set_XML_Attribute_Float(Doc, Element, "zero", false, 0.0);
  Set_XML_Attribute_Float(Doc, Element, "nan", true, NaN);
  EXPECT_EQ(Element.XML(), "<XML s=\"\" i=\"0\" b=\"false\" zero=\"0\" nan=\"NAN\"/>");
  // The written 0 now overrides the reader's default of 1.
  EXPECT_EQ(Get_XML_Attribute_Int(Element, "i", 1), 0);
  EXPECT_EQ(Get_XML_Attribute_Str(Element, "s", "default"), "");
  EXPECT_TRUE(std::isnan(Get_XML_Attribute_Float(Element, "nan", NaN)));
}

TEST_F(XML_Attributes, Writers_Replace_An_Attribute_Of_The_Same_Name) {
  Set_XML_Attribute_Int(Doc, Element, "ID", false, 5);
  // Writers of any type replace an existing attribute of the same name instead of adding a second
  // one. Quotes and ampersands come back intact through escaping.
  Set_XML_Attribute_Str(Doc, Element, "ID", false, "x & \"y\"");
  EXPECT_EQ(Element.Attribute_Names().size(), 1u);
  EXPECT_EQ(Get_XML_Attribute_Str(Element, "ID", ""), "x & \"y\"");
  Set_XML_Attribute_Bool(Doc, Element, "bFolder", false, true);
  // Booleans are written as the words true and false.
  EXPECT_EQ(Element.Get_Attribute("bFolder"), "true");
  EXPECT_THROW(Set_XML_Attribute_Int(Doc, TXML_Node(), "ID", true, 1), ENil_Input_Value);
}

TEST_F(XML_Attributes, Readers_Give_The_Default_For_Absent_Nodes_And_Attributes) {
  EXPECT_EQ(Get_XML_Attribute_Str(TXML_Node(), "a", "d"), "d");
  EXPECT_EQ(Get_XML_Attribute_Int(TXML_Node(), "a", 7), 7);
  EXPECT_TRUE(Get_XML_Attribute_Bool(TXML_Node(), "a", true));
  EXPECT_EQ(Get_XML_Attribute_Float(TXML_Node(), "a", 2.5), 2.5);
  EXPECT_EQ(Get_XML_Attribute_Str(Element, "a", "d"), "d");
  EXPECT_FALSE(Get_XML_Attribute_Bool(Element, "a", false));
  EXPECT_EQ(Get_XML_Attribute_Float(Element, "a", -1.0), -1.0);
}

TEST_F(XML_Attributes, Integers_And_Booleans_Read_Or_Raise) {
  struct TCase {
    const char* sText;
    bool bInt_Ok;
    int32_t iInt;
    bool bBool_Ok;
    bool bBool;
  };
  // Each row gives a text, whether the integer reader accepts it and with what value, and the same
  // for the boolean reader. Integers allow surrounding spaces but no trailing junk or words.
  // Booleans accept integers (nonzero is true) and true/false in any case. 99999999999 overflows
  // 32 bits, so the integer read raises, yet it still reads as a true boolean.
  const TCase vCases[] = {
      {"12", true, 12, true, true},       {" -3 ", true, -3, true, true},   {"0", true, 0, true, false},
      {"true", false, 0, true, true},     {"FALSE", false, 0, true, false}, {"True", false, 0, true, true},
      {"", false, 0, false, false},       {"12a", false, 0, false, false},  {"yes", false, 0, false, false},
      {"99999999999", false, 0, true, true},
  };
  for (const TCase& Case : vCases) {
    SCOPED_TRACE(Case.sText);
    Element.Set_Attribute("v", Case.sText);
    // A rejected text raises EConvertError instead of falling back to the default 77.
    if (Case.bInt_Ok)
      EXPECT_EQ(Get_XML_Attribute_Int(Element, "v", 77), Case.iInt);
    else
      EXPECT_THROW(Get_XML_Attribute_Int(Element, "v", 77), EConvertError);
    if (Case.bBool_Ok)
      EXPECT_EQ(Get_XML_Attribute_Bool(Element, "v", !Case.bBool), Case.bBool);
    else
      EXPECT_THROW(Get_XML_Attribute_Bool(Element, "v", false), EConvertError);
  }
}

TEST_F(XML_Attributes, Booleans_And_Integers_Round_Trip) {
  // The boolean write is forced so that false is written rather than left out. The integer values
  // are all nonzero, and INT32_MIN and INT32_MAX cover the full 32-bit range.
  for (bool bValue : {true, false}) {
    Set_XML_Attribute_Bool(Doc, Element, "b", true, bValue);
    EXPECT_EQ(Get_XML_Attribute_Bool(Element, "b", !bValue), bValue);
  }
  for (int32_t iValue : {1, -1, INT32_MAX, INT32_MIN}) {
    Set_XML_Attribute_Int(Doc, Element, "i", false, iValue);
    EXPECT_EQ(Get_XML_Attribute_Int(Element, "i", 0), iValue);
  }
}

TEST_F(XML_Attributes, Floats_Read_Either_Mark_Whatever_The_Process_Separator) {
  // Both separators are set in turn to show that reading does not depend on the process setting.
  // Comma and dot both parse, and surrounding spaces are allowed.
  for (char cSeparator : {'.', ','}) {
    FormatSettings().DecimalSeparator = cSeparator;
    SCOPED_TRACE(std::string("separator ") + cSeparator);
    for (const char* sText : {"3,5", "3.5", " 3.5 "}) {
      Element.Set_Attribute("f", sText);
      EXPECT_EQ(Get_XML_Attribute_Float(Element, "f", 0), 3.5) << sText;
    }
    // Unlike the integer and boolean readers, a text that is not a number gives the default
    // instead of raising. NANA and INFINI show that longer words starting like NAN or INF are not
    // taken.
    for (const char* sText : {"", "abc", "3.5.1", "NANA", "INFINI"}) {
      Element.Set_Attribute("f", sText);
      EXPECT_EQ(Get_XML_Attribute_Float(Element, "f", -2.0), -2.0) << sText;
    }
  }
}

// The check an importation makes agrees with the reader: a text reads when
// the reader takes a number from it, not its default; a blank one is no
// number given.
TEST_F(XML_Attributes, A_Float_Text_Reads_Exactly_When_The_Reader_Does_Not_Take_Its_Default) {
  struct TCase {
    const char* sText;
    bool bReads;
  };
  // 1e999 overflows and 1e-400 underflows, so both are rejected. 4.9e-324, the smallest subnormal,
  // reads. Hex and a second decimal mark are rejected under either process separator.
  const TCase Cases[] = {{"3,5", true},    {"3.5", true},    {"-INF", true},    {"nan", true},
                         {"4.9e-324", true}, {"abc", false},  {"0x10", false},   {"1e999", false},
                         {"1e-400", false}, {"3.5.1", false}, {"1,5e3,2", false}};
  for (char cSeparator : {'.', ','}) {
    FormatSettings().DecimalSeparator = cSeparator;
    for (const TCase& Case : Cases) {
      SCOPED_TRACE(std::string(Case.sText) + " read with " + cSeparator);
      Element.Set_Attribute("f", Case.sText);
      EXPECT_EQ(XML_Attribute_Float_Reads(Element, "f"), Case.bReads);
      // The reader agrees with the check: it returns the default 42 exactly when the check says
      // the text does not read.
      EXPECT_EQ(Get_XML_Attribute_Float(Element, "f", 42.0) == 42.0, !Case.bReads);
    }
  }
  // A blank or absent attribute counts as reading, because no number is given, even though the
  // reader returns its default for it.
  for (const char* sBlank : {"", "  "}) {
    Element.Set_Attribute("f", sBlank);
    EXPECT_TRUE(XML_Attribute_Float_Reads(Element, "f"));
  }
  EXPECT_TRUE(XML_Attribute_Float_Reads(Element, "absent"));
}

TEST_F(XML_Attributes, Floats_Round_Trip_Exactly_Whatever_The_Separator) {
  // 0.1 + 0.2 and 1/3 need all 17 significant digits to come back exactly. 1e-300, DBL_MIN and
  // DBL_MAX cover the exponent range.
  const double vValues[] = {3.5, 0.1 + 0.2, -123456.789, 1e-300, DBL_MAX, DBL_MIN, 1.0 / 3.0, 1e20, -0.0};
  for (char cWrite : {'.', ','})
    for (char cRead : {'.', ','})
      for (double fValue : vValues) {
        // The separator is changed between writing and reading to show the written text does not
        // depend on it.
        FormatSettings().DecimalSeparator = cWrite;
        Set_XML_Attribute_Float(Doc, Element, "f", true, fValue);
        FormatSettings().DecimalSeparator = cRead;
        EXPECT_EQ(Get_XML_Attribute_Float(Element, "f", NaN), fValue)
            << Element.Get_Attribute("f") << " written with " << cWrite << ", read with " << cRead;
      }
  // Even with a comma as the process separator, the text is written with a dot.
  FormatSettings().DecimalSeparator = ',';
  Set_XML_Attribute_Float(Doc, Element, "f", false, 3.5);
  EXPECT_EQ(Element.Get_Attribute("f"), "3.5");
}

TEST_F(XML_Attributes, Every_Text_The_Writer_Makes_Reads_Back_As_Its_Value) {
  const double fInf = std::numeric_limits<double>::infinity();
  // Non-finite values, the smallest subnormal, a negative subnormal, -DBL_MAX and zero. The force
  // flag makes each one written, including 0.0.
  const double vValues[] = {NaN, fInf, -fInf, std::numeric_limits<double>::denorm_min(), -DBL_MIN / 4, -DBL_MAX, 0.0};
  for (char cSeparator : {'.', ','})
    for (double fValue : vValues) {
      FormatSettings().DecimalSeparator = cSeparator;
      Set_XML_Attribute_Float(Doc, Element, "f", true, fValue);
      const std::string sText = Element.Get_Attribute("f");
      SCOPED_TRACE(sText + " read with " + cSeparator);
      const double fRead = Get_XML_Attribute_Float(Element, "f", 42.0);
      // NaN never compares equal to itself, so it is checked with isnan instead.
      if (std::isnan(fValue))
        EXPECT_TRUE(std::isnan(fRead)) << fRead;
      else
        EXPECT_EQ(fRead, fValue);
      // signbit also compares the sign of NaN, which equality cannot show.
      EXPECT_EQ(std::signbit(fRead), std::signbit(fValue));
    }
  // The texts of values that are not finite, in any case.
  for (const char* sText : {"nan", "Inf", " -inf "}) {
    Element.Set_Attribute("f", sText);
    EXPECT_FALSE(std::isfinite(Get_XML_Attribute_Float(Element, "f", 42.0))) << sText;
  }
}

}  // namespace
