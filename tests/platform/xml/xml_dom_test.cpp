/*
 * Exercises the DOM layer over libxml2 from end to end. It covers loading text and files, with
 * errors reported by line, column, byte offset and URL, and refusing DTDs by default while
 * bounding large loads. It covers building and moving nodes with namespace declarations written
 * once, and streamed saves that must write exactly the bytes of a plain save. Selection goes
 * through declared XPath prefixes, and validation runs against schemas gathered by namespace. Node
 * handles keep their document alive, so tests drop documents while still using their nodes;
 * temporary files carry the process id and are removed afterwards.
 */
#include "platform/xml/xml_dom.h"

#include "platform/text/ustring.h"
#include "support/case_names.h"
#include "support/xml_test_schema.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kNs = "urn:test:korval";

std::string Temp_Path(const std::string& AName) {
  // The process id keeps separate runs of the suite from writing to the same files.
  return (std::filesystem::temp_directory_path() / ("xml_dom_" + std::to_string(getpid()) + "_" + AName)).string();
}

void Write_File(const std::string& APath, const std::string& AContent) {
  // Binary and truncating, so the bytes land exactly as given and a rewrite of the same path
  // replaces the old content.
  std::ofstream File(APath, std::ios::binary | std::ios::trunc);
  File << AContent;
}

IXML_Document Loaded(const std::string& AText) {
  auto Doc = TXML_Document::Create();
  // EXPECT rather than ASSERT: a failed parse is reported and the document still returned, so the
  // caller's own checks run.
  EXPECT_TRUE(Doc->Load_XML(AText)) << Doc->Parse_Error().sReason;
  return Doc;
}

TEST(XML_Dom, Reads_Elements_Attributes_And_Text_In_Document_Order) {
  auto Doc = Loaded("<?xml version=\"1.0\"?>\n<Root a=\"1\" b=\"x &amp; y\">\n  <One>first</One>\n  <Two/>\n  "
                    "<!-- c -->\n  <Three>t<i>3</i></Three>\n</Root>");
  TXML_Node Root = Doc->Document_Element();
  ASSERT_TRUE(Root);
  EXPECT_EQ(Root.Node_Name(), "Root");
  EXPECT_EQ(Root.Get_Attribute("a"), "1");
  EXPECT_EQ(Root.Get_Attribute("b"), "x & y");
  EXPECT_TRUE(Root.Has_Attribute("a"));
  EXPECT_FALSE(Root.Has_Attribute("c"));
  // An absent attribute reads as empty; only Has_Attribute tells it apart from an empty value.
  EXPECT_EQ(Root.Get_Attribute("c"), "");
  auto vChildren = Root.Child_Elements();
  ASSERT_EQ(vChildren.size(), 3u);
  EXPECT_EQ(vChildren[0].Node_Name(), "One");
  EXPECT_EQ(vChildren[1].Node_Name(), "Two");
  EXPECT_EQ(vChildren[2].Node_Name(), "Three");
  EXPECT_EQ(vChildren[0].Text(), "first");
  // Text joins the text of all descendants, t and 3.
  EXPECT_EQ(vChildren[2].Text(), "t3");
  EXPECT_EQ(vChildren[2].XML(), "<Three>t<i>3</i></Three>");
  EXPECT_EQ(vChildren[0].Parent(), Root);
  // The document element has no element parent, so Parent gives an empty node.
  EXPECT_FALSE(Root.Parent());
  // Blank text between elements is not kept, as in the source DOM.
  EXPECT_EQ(Doc->XML(),
            "<?xml version=\"1.0\"?>\r\n<Root a=\"1\" b=\"x &amp; y\"><One>first</One><Two/><!-- c --><Three>t<i>3</i>"
            "</Three></Root>\r\n");
}

TEST(XML_Dom, Node_Markup_Carries_Inherited_Namespaces) {
  auto Doc = Loaded("<tx:XML xmlns:tx=\"" + kNs + "\" xmlns=\"urn:default\"><tx:Obj ID=\"3\"><Inner/></tx:Obj></tx:XML>");
  TXML_Node Obj = Doc->Document_Element().Child_Elements().at(0);
  EXPECT_EQ(Obj.Namespace_URI(), kNs);
  EXPECT_EQ(Obj.Prefix(), "tx");
  EXPECT_EQ(Obj.Base_Name(), "Obj");
  EXPECT_EQ(Obj.Node_Name(), "tx:Obj");
  // The element's text must read back as the same namespaced elements.
  auto Copy = Loaded(Obj.XML());
  TXML_Node Root = Copy->Document_Element();
  EXPECT_EQ(Root.Namespace_URI(), kNs);
  EXPECT_EQ(Root.Child_Elements().at(0).Namespace_URI(), "urn:default");
}

// One malformed text, the line its error is on, and that line's text as reported; sName names the
// instance through Case_Name.
struct TParse_Case {
  const char* sName;
  const char* sText;
  int iLine;
  const char* sSrc_Text;
};

class XML_Dom_Parse_Error : public testing::TestWithParam<TParse_Case> {};

TEST_P(XML_Dom_Parse_Error, Reports_Where_And_Why) {
  const TParse_Case& Case = GetParam();
  auto Doc = TXML_Document::Create();
  std::string sText = Case.sText;
  // A local copy, so the offsets checked below index the very string that was parsed.
  EXPECT_FALSE(Doc->Load_XML(sText));
  const TXML_Parse_Error& Error = Doc->Parse_Error();
  EXPECT_NE(Error.iError_Code, 0);
  EXPECT_FALSE(Error.sReason.empty());
  // The reason carries no trailing newline.
  EXPECT_NE(Error.sReason.back(), '\n');
  EXPECT_EQ(Error.iLine, Case.iLine);
  EXPECT_EQ(Error.sSrc_Text, Case.sSrc_Text);
  // Text loads have no URL; file loads fill it in.
  EXPECT_EQ(Error.sURL, "");
  if (Case.iLine > 0) {
    EXPECT_GT(Error.iLine_Pos, 0);
    ASSERT_LE(Error.iFile_Pos, static_cast<int>(sText.size()));
    // The byte offset falls on the reported line.
    size_t iLine_Start = sText.rfind('\n', Error.iFile_Pos == 0 ? 0 : Error.iFile_Pos - 1);
    iLine_Start = iLine_Start == std::string::npos ? 0 : iLine_Start + 1;
    EXPECT_EQ(sText.compare(iLine_Start, Error.sSrc_Text.size(), Error.sSrc_Text), 0);
    // The column counts characters, the offset bytes.
    EXPECT_EQ(static_cast<size_t>(Error.iFile_Pos), iLine_Start + Char_Offset(Error.sSrc_Text, Error.iLine_Pos - 1));
  }
  // A failed load leaves an empty document.
  EXPECT_FALSE(Doc->Document_Element());
}

// Multi-line texts, a CR LF line end, a byte that is not UTF-8 and accents before the fault make
// line, column and offset each testable on their own.
INSTANTIATE_TEST_SUITE_P(
    Cases, XML_Dom_Parse_Error,
    testing::Values(TParse_Case{"Mismatched_Tag", "<a>\n  <b>\n  </a>\n", 3, "  </a>"},
                    TParse_Case{"Unclosed_Attribute", "<a x=\"1><b/></a>", 1, "<a x=\"1><b/></a>"},
                    TParse_Case{"Undeclared_Prefix", "<r>\n<p:a/>\n</r>", 2, "<p:a/>"},
                    TParse_Case{"Two_Roots", "<a/>\r\n<b/>", 2, "<b/>"},
                    TParse_Case{"Bad_UTF8", "<a>\xC3\x28</a>", 1, "<a>\xC3\x28</a>"},
                    TParse_Case{"After_Accents", "<a>\xC3\xA9\xC3\xA9<</a>", 1, "<a>\xC3\xA9\xC3\xA9<</a>"}),
    Case_Name<TParse_Case>);

TEST(XML_Dom, Empty_Text_Is_A_Parse_Error) {
  auto Doc = TXML_Document::Create();
  EXPECT_FALSE(Doc->Load_XML(""));
  EXPECT_NE(Doc->Parse_Error().iError_Code, 0);
  EXPECT_FALSE(Doc->Parse_Error().sReason.empty());
}

// Each load resets the stored error: after <a> fails, a good load leaves code 0 and an empty
// reason.
TEST(XML_Dom, Error_Of_A_Later_Load_Replaces_The_Earlier_One) {
  auto Doc = TXML_Document::Create();
  EXPECT_FALSE(Doc->Load_XML("<a>"));
  EXPECT_TRUE(Doc->Load_XML("<a/>"));
  EXPECT_EQ(Doc->Parse_Error().iError_Code, 0);
  EXPECT_EQ(Doc->Parse_Error().sReason, "");
}

TEST(XML_Dom, Loads_Files_With_Their_Encoding_And_Reports_Their_URL) {
  std::string sPath = Temp_Path("latin1.xml");
  // The file holds ISO-8859-1 bytes; loading a file honours its declaration and gives UTF-8.
  Write_File(sPath, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a v=\"\xE9t\xE9\">caf\xE9</a>");
  auto Doc = TXML_Document::Create();
  ASSERT_TRUE(Doc->Load(sPath)) << Doc->Parse_Error().sReason;
  EXPECT_EQ(Doc->Document_Element().Text(), "caf\xC3\xA9");
  EXPECT_EQ(Doc->Document_Element().Get_Attribute("v"), "\xC3\xA9t\xC3\xA9");

  // Same path, new content: the error names the path as sURL and the line of </a>.
  Write_File(sPath, "<a>\n<b>\n</a>");
  EXPECT_FALSE(Doc->Load(sPath));
  EXPECT_EQ(Doc->Parse_Error().sURL, sPath);
  EXPECT_EQ(Doc->Parse_Error().iLine, 3);
  std::remove(sPath.c_str());

  // The file is removed now, and the load still fails with a nonzero code and the path recorded.
  EXPECT_FALSE(Doc->Load(sPath));
  EXPECT_NE(Doc->Parse_Error().iError_Code, 0);
  EXPECT_EQ(Doc->Parse_Error().sURL, sPath);
}

TEST(XML_Dom, A_Text_Is_Unicode_Whatever_Its_Declaration_Says) {
  // A string load takes the bytes as UTF-8 whatever the declaration says, so they come out
  // unchanged rather than read as ISO-8859-1.
  auto Doc = Loaded("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xC3\xA9</a>");
  EXPECT_EQ(Doc->Document_Element().Text(), "caf\xC3\xA9");
  // Written back in UTF-8, not as character references.
  EXPECT_EQ(Doc->Document_Element().XML(), "<a>caf\xC3\xA9</a>");
}

// ------------------------------------------------------------ security

bool Loaded_Allowing_DTD(const std::string& AText) {
  // Documents prohibit DTDs by default; this helper lifts that for one load.
  auto Doc = TXML_Document::Create();
  Doc->Set_Prohibit_DTD(false);
  return Doc->Load_XML(AText);
}

// Each hostile text carries a DOCTYPE: an external general entity, an external parameter entity,
// an external subset, or nested entities.
const char kExternal_Entity[] =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<r a=\"1\">&x;</r>";
const char kExternal_Parameter_Entity[] =
    "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p;]><r/>";
const char kExternal_Subset[] = "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>";
// Each level repeats the one below ten times, so lol9 would expand to 10^9 copies of lol.
const char kBomb_Content[] =
    "<!DOCTYPE lolz [<!ENTITY lol \"lol\">"
    "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
    "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
    "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">"
    "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">"
    "<!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">"
    "<!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">"
    "<!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">"
    "<!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">"
    "<!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">"
    "]>";

// The same entity set is referenced from content and from an attribute value, so both places are
// covered.
std::string Bomb_In_Content() { return std::string(kBomb_Content) + "<lolz>&lol9;</lolz>"; }
std::string Bomb_In_Attribute() { return std::string(kBomb_Content) + "<lolz a=\"&lol9;\"/>"; }

struct THostile_Case {
  const char* sName;
  std::string sText;
};

class XML_Dom_Hostile : public testing::TestWithParam<THostile_Case> {};

TEST_P(XML_Dom_Hostile, Is_Refused_By_Default) {
  auto Doc = TXML_Document::Create();
  EXPECT_FALSE(Doc->Load_XML(GetParam().sText));
  EXPECT_EQ(Doc->Parse_Error().sReason, "DTD is prohibited.");
  // Refusal is reported with a line and leaves no document element.
  EXPECT_GT(Doc->Parse_Error().iLine, 0);
  EXPECT_FALSE(Doc->Document_Element());
}

// Internal entities expand into text once DTDs are allowed.
TEST(XML_Dom, Internal_Entities_Work_When_DTDs_Are_Allowed) {
  auto Doc = TXML_Document::Create();
  Doc->Set_Prohibit_DTD(false);
  ASSERT_TRUE(Doc->Load_XML("<!DOCTYPE r [<!ENTITY e \"hello\">]><r>&e;</r>"));
  EXPECT_EQ(Doc->Document_Element().Text(), "hello");
  // The declaration stays, so the text reads back.
  EXPECT_TRUE(Loaded_Allowing_DTD(Doc->XML()));
}

TEST_P(XML_Dom_Hostile, Neither_Reads_Files_Nor_Expands_When_DTDs_Are_Allowed) {
  auto Doc = TXML_Document::Create();
  Doc->Set_Prohibit_DTD(false);
  // With DTDs allowed a load may fail or succeed; either outcome must show no file read and no
  // expansion.
  if (Doc->Load_XML(GetParam().sText)) {
    TXML_Node Root = Doc->Document_Element();
    ASSERT_TRUE(Root);
    std::string sAll = Doc->XML() + Root.Text() + Root.XML();
    for (const auto& sName : Root.Attribute_Names()) sAll += Root.Get_Attribute(sName);
    // Finding root: anywhere would mean the referenced system file was read; the 10000 byte bound
    // is far below the expanded entity.
    EXPECT_EQ(sAll.find("root:"), std::string::npos);
    EXPECT_LT(sAll.size(), 10000u);
  } else {
    EXPECT_NE(Doc->Parse_Error().iError_Code, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, XML_Dom_Hostile,
                         testing::Values(THostile_Case{"External_Entity", kExternal_Entity},
                                         THostile_Case{"External_Parameter_Entity", kExternal_Parameter_Entity},
                                         THostile_Case{"External_Subset", kExternal_Subset},
                                         THostile_Case{"Bomb_In_Content", Bomb_In_Content()},
                                         THostile_Case{"Bomb_In_Attribute", Bomb_In_Attribute()}),
                         Case_Name<THostile_Case>);

TEST(XML_Dom, Hostile_File_Is_Refused_Too) {
  std::string sPath = Temp_Path("xxe.xml");
  Write_File(sPath, kExternal_Entity);
  auto Doc = TXML_Document::Create();
  EXPECT_FALSE(Doc->Load(sPath));
  EXPECT_EQ(Doc->Parse_Error().sReason, "DTD is prohibited.");
  EXPECT_EQ(Doc->Parse_Error().iLine, 2);
  std::remove(sPath.c_str());
}

// ------------------------------------------------------------ large texts

// Elements nested to that depth, the document element being level 1.
std::string Nested(int ADepth) {
  // Nested(3) is <e><e><e></e></e></e>.
  std::string s;
  for (int i = 0; i < ADepth; ++i) s += "<e>";
  for (int i = 0; i < ADepth; ++i) s += "</e>";
  return s;
}

TEST(XML_Dom, A_Large_Load_Reads_Texts_Past_Ten_Million_Bytes_Within_Its_Nesting_Bound) {
  // Past libxml2's default limit of 10,000,000 bytes, in an attribute and in content.
  const std::string sLong = "a&b" + std::string(10'500'000, 'x') + "\xC3\xA9z";
  const std::string sEscaped = "a&amp;b" + sLong.substr(3);
  struct TCase {
    const char* sName;
    std::string sText;
    bool bLoads, bLoads_Large;  // by Load_XML, by Load_Large_XML within 256 levels
  } Cases[] = {
      {"long attribute", "<r v=\"" + sEscaped + "\"/>", false, true},
      {"long content", "<r>" + sEscaped + "</r>", false, true},
      {"256 levels", Nested(256), true, true},
      // libxml2's own limit lets one level more through.
      {"257 levels", Nested(257), true, false},
      {"2048 levels", Nested(2048), false, false},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.sName);
    auto Doc = TXML_Document::Create();
    // The same document runs both loads in turn, so the error and tree checked below are those of
    // Load_Large_XML.
    EXPECT_EQ(Doc->Load_XML(c.sText), c.bLoads);
    EXPECT_EQ(Doc->Load_Large_XML(c.sText, 256), c.bLoads_Large) << Doc->Parse_Error().sReason;
    if (!c.bLoads_Large) {
      EXPECT_EQ(Doc->Parse_Error().sReason, "Elements are nested deeper than 256 levels.");
      EXPECT_EQ(Doc->Parse_Error().iLine, 1);
      EXPECT_FALSE(Doc->Document_Element());
      continue;
    }
    TXML_Node Root = Doc->Document_Element();
    ASSERT_TRUE(Root);
    // Nested roots are e with no attribute or text, so only the two long cases compare content.
    if (Root.Has_Attribute("v")) {
      EXPECT_EQ(Root.Get_Attribute("v"), sLong);
    } else if (Root.Base_Name() == "r") {
      EXPECT_EQ(Root.Text(), sLong);
    }
  }
  // The bound is the caller's: the depth that fits it loads, one more does not.
  auto Doc = TXML_Document::Create();
  // The bound counts the document element as level 1: 3 levels fit a bound of 3, 4 do not, and a
  // lone root fits 1.
  EXPECT_TRUE(Doc->Load_Large_XML(Nested(3), 3));
  EXPECT_FALSE(Doc->Load_Large_XML(Nested(4), 3));
  EXPECT_TRUE(Doc->Load_Large_XML("<r/>", 1));
}

TEST_P(XML_Dom_Hostile, Is_Refused_By_A_Large_Load_Even_When_DTDs_Are_Allowed) {
  auto Doc = TXML_Document::Create();
  Doc->Set_Prohibit_DTD(false);
  // Large loads refuse DTDs whatever Set_Prohibit_DTD says.
  EXPECT_FALSE(Doc->Load_Large_XML(GetParam().sText, 256));
  EXPECT_EQ(Doc->Parse_Error().sReason, "DTD is prohibited.");
  EXPECT_FALSE(Doc->Document_Element());
}

// ------------------------------------------------------------ building

TEST(XML_Dom, Built_Elements_Declare_Their_Namespace_Once) {
  auto Doc = TXML_Document::Create();
  // The root declares kNs as default, so Obj needs no declaration; tx:Data declares its prefix on
  // itself, and Plain, in no namespace, must undo the default with xmlns="".
  TXML_Node Root = Doc->Create_Element("XML", kNs);
  Doc->Set_Document_Element(Root);
  TXML_Node Obj = Root.Append_Child(Doc->Create_Element("Obj", kNs));
  TXML_Node Data = Obj.Append_Child(Doc->Create_Element("tx:Data", kNs));
  TXML_Node Plain = Obj.Append_Child(Doc->Create_Element("Plain"));
  Obj.Set_Attribute("ID", "12");
  EXPECT_EQ(Obj.Namespace_URI(), kNs);
  EXPECT_EQ(Data.Prefix(), "tx");
  EXPECT_EQ(Plain.Namespace_URI(), "");
  EXPECT_EQ(Doc->XML(), "<XML xmlns=\"" + kNs + "\"><Obj ID=\"12\"><tx:Data xmlns:tx=\"" + kNs +
                            "\"/><Plain xmlns=\"\"/></Obj></XML>\r\n");
  // Reading the text back gives the same names and namespaces.
  auto Copy = Loaded(Doc->XML());
  auto vChildren = Copy->Document_Element().Child_Elements().at(0).Child_Elements();
  ASSERT_EQ(vChildren.size(), 2u);
  EXPECT_EQ(vChildren[0].Namespace_URI(), kNs);
  EXPECT_EQ(vChildren[1].Namespace_URI(), "");
}

// Appending a new element gives the tree that appending a created one gives,
// in every namespace situation: inherited default, bound prefix, a prefix
// bound above to another URI, no namespace under a default one, own namespace.
TEST(XML_Dom, Appending_A_New_Element_Gives_The_Tree_Of_Appending_A_Created_One) {
  const std::string kOther = "urn:test:other";
  struct TStep {
    int iParent;  // index of an element already made (0 = root)
    const char* sName;
    const std::string* pNamespace;  // nullptr: the parent's own
  };
  const std::string kNone;
  // Index 5 is Plain in no namespace, so Inner under it is too; 7 is tx:Other in kOther, so
  // tx:Back in kNs must rebind tx and Same needs a default for kOther; 10 is o:Obj, whose Own
  // child takes kOther.
  const TStep Steps[] = {{0, "Obj", &kNs},         {1, "tx:Data", &kNs},  {2, "D", nullptr},
                         {2, "tx:D", &kNs},        {1, "Plain", &kNone},  {5, "Inner", nullptr},
                         {5, "tx:Other", &kOther}, {7, "tx:Back", &kNs},  {7, "Same", nullptr},
                         {0, "o:Obj", &kOther},    {10, "Own", nullptr},  {10, "Default", &kNs}};
  auto Build = [&](bool ANew) {
    auto Doc = TXML_Document::Create();
    Doc->Set_Document_Element(Doc->Create_Element("XML", kNs));
    std::vector<TXML_Node> vMade{Doc->Document_Element()};
    for (const TStep& Step : Steps) {
      const TXML_Node& Parent = vMade.at(static_cast<size_t>(Step.iParent));
      if (ANew)
        vMade.push_back(Step.pNamespace ? Parent.Append_New_Element(Step.sName, *Step.pNamespace)
                                        : Parent.Append_New_Element_In_Own_Namespace(Step.sName));
      else
        vMade.push_back(
            Parent.Append_Child(Doc->Create_Element(Step.sName, Step.pNamespace ? *Step.pNamespace : Parent.Namespace_URI())));
      // n numbers each element by its index in vMade, which keeps the elements apart in the text
      // comparison.
      vMade.back().Set_Attribute("n", std::to_string(vMade.size() - 1));
    }
    return Doc->XML();
  };
  const std::string sCreated = Build(false);
  EXPECT_EQ(Build(true), sCreated);
  // Under tx:Data, D in the inherited default namespace needs no declaration and tx:D reuses the
  // prefix bound on its parent.
  EXPECT_NE(sCreated.find("<tx:Data xmlns:tx=\"" + kNs + "\" n=\"2\"><D n=\"3\"/><tx:D n=\"4\"/>"), std::string::npos)
      << sCreated;
  auto Doc = TXML_Document::Create();
  TXML_Node Root = Doc->Create_Element("r");
  // A prefix with no namespace, a name with a space and a null parent each throw.
  EXPECT_THROW(Root.Append_New_Element("p:x", ""), EXML_DOM_Error);
  EXPECT_THROW(Root.Append_New_Element("a b", kNs), EXML_DOM_Error);
  EXPECT_THROW(TXML_Node().Append_New_Element_In_Own_Namespace("x"), EXML_DOM_Error);
}

TEST(XML_Dom, Append_Moves_A_Node_And_Refuses_Cycles_And_Foreign_Nodes) {
  auto Doc = Loaded("<r><a><b/></a><c/></r>");
  auto vChildren = Doc->Document_Element().Child_Elements();
  TXML_Node A = vChildren[0], C = vChildren[1];
  TXML_Node B = A.Child_Elements().at(0);
  // Appending a node already in the tree moves it: b leaves a.
  C.Append_Child(B);
  EXPECT_EQ(Doc->XML(), "<r><a/><c><b/></c></r>\r\n");
  // C is B's parent, so this append would make a cycle; a node under itself is refused likewise.
  EXPECT_THROW(B.Append_Child(C), EXML_DOM_Error);
  EXPECT_THROW(C.Append_Child(C), EXML_DOM_Error);
  auto Other = TXML_Document::Create();
  // A node made by another document is refused, as is a null node on either side.
  EXPECT_THROW(C.Append_Child(Other->Create_Element("x")), EXML_DOM_Error);
  EXPECT_THROW(C.Append_Child(TXML_Node()), EXML_DOM_Error);
  EXPECT_THROW(TXML_Node().Append_Child(B), EXML_DOM_Error);
}

TEST(XML_Dom, Invalid_Names_Are_Refused) {
  auto Doc = TXML_Document::Create();
  for (const char* sName : {"", "1abc", "a b", "<x>", "a:b:c"})
    EXPECT_THROW(Doc->Create_Element(sName), EXML_DOM_Error) << sName;
  // Names need a leading letter, no spaces or markup and at most one colon; a prefix also needs a
  // namespace.
  EXPECT_THROW(Doc->Create_Element("p:x"), EXML_DOM_Error);  // a prefix needs a namespace
  TXML_Node Element = Doc->Create_Element("x");
  EXPECT_THROW(Element.Set_Attribute("a b", "1"), EXML_DOM_Error);
  EXPECT_FALSE(Element.Parent());  // not yet in the tree
}

TEST(XML_Dom, Attributes_Are_Replaced_Escaped_And_Removed) {
  auto Doc = TXML_Document::Create();
  TXML_Node Root = Doc->Create_Element("r");
  Doc->Set_Document_Element(Root);
  // Tab, CR and LF must be written as character references to come back unchanged, since a reader
  // turns literal ones in attribute values into spaces; quotes and markup characters need escaping
  // too.
  const std::string sHard = "<&>\"' \t\r\n\xC3\xA9";
  Root.Set_Attribute("a", "first");
  // Replacing keeps a in its place, so the names stay in order a, b.
  Root.Set_Attribute("a", sHard);
  Root.Set_Attribute("b", "");
  EXPECT_EQ(Root.Attribute_Names(), (std::vector<std::string>{"a", "b"}));
  auto Copy = Loaded(Doc->XML());
  EXPECT_EQ(Copy->Document_Element().Get_Attribute("a"), sHard);
  EXPECT_TRUE(Copy->Document_Element().Has_Attribute("b"));
  // True while the attribute exists, false on the second call.
  EXPECT_TRUE(Root.Remove_Attribute("a"));
  EXPECT_FALSE(Root.Remove_Attribute("a"));
  EXPECT_EQ(Root.XML(), "<r b=\"\"/>");
}

TEST(XML_Dom, Set_Text_Replaces_Children_And_Keeps_Old_Handles_Valid) {
  auto Doc = Loaded("<r><a x=\"1\">old<b/></a></r>");
  TXML_Node A = Doc->Document_Element().Child_Elements().at(0);
  TXML_Node B = A.Child_Elements().at(0);
  // Set_Text takes the string as literal text, so the & of &amp; is escaped again on output.
  A.Set_Text("1 < 2 & &amp;");
  EXPECT_EQ(A.Text(), "1 < 2 & &amp;");
  EXPECT_EQ(A.XML(), "<a x=\"1\">1 &lt; 2 &amp; &amp;amp;</a>");
  EXPECT_TRUE(A.Child_Elements().empty());
  // The removed child is out of the tree but still usable.
  EXPECT_EQ(B.Node_Name(), "b");
  // Set_Text detached B; the handle still works, has no parent, and can be re-appended.
  EXPECT_FALSE(B.Parent());
  A.Append_Child(B);
  EXPECT_EQ(A.XML(), "<a x=\"1\">1 &lt; 2 &amp; &amp;amp;<b/></a>");
  A.Set_Text("");
  // Empty text leaves no children, so the element closes itself.
  EXPECT_EQ(A.XML(), "<a x=\"1\"/>");
}

TEST(XML_Dom, Nodes_Keep_Their_Document_Alive) {
  TXML_Node Element;
  {
    auto Doc = Loaded("<r><a>kept</a></r>");
    // Doc leaves scope here; Element's handle keeps the document alive.
    Element = Doc->Document_Element().Child_Elements().at(0);
  }
  EXPECT_EQ(Element.Text(), "kept");
  EXPECT_TRUE(Element.Owner_Document());
  // Elements built and never attached are freed with the document (ASan).
  auto Doc = TXML_Document::Create();
  // Neither element is ever attached to the document, and the append between the two loose
  // elements must still be freed with it.
  Doc->Create_Element("never").Append_Child(Doc->Create_Element("attached"));
}

TEST(XML_Dom, Replacing_The_Document_Element_Keeps_The_Old_One_Usable) {
  auto Doc = Loaded("<old><x/></old>");
  TXML_Node Old = Doc->Document_Element();
  Doc->Set_Document_Element(Doc->Create_Element("new"));
  EXPECT_EQ(Doc->Document_Element().Node_Name(), "new");
  // The replaced root keeps its children and its markup.
  EXPECT_EQ(Old.XML(), "<old><x/></old>");
  // An element made by another document cannot become this document's element.
  EXPECT_THROW(Doc->Set_Document_Element(TXML_Document::Create()->Create_Element("y")), EXML_DOM_Error);
}

TEST(XML_Dom, Saves_And_Loads_Back) {
  auto Doc = Loaded("<r v=\"\xC3\xA9\"><a/></r>");
  std::string sPath = Temp_Path("saved.xml");
  Doc->Save(sPath);
  auto Back = TXML_Document::Create();
  ASSERT_TRUE(Back->Load(sPath));
  EXPECT_EQ(Back->Document_Element().XML(), "<r v=\"\xC3\xA9\"><a/></r>");
  // XML() writes the declaration without an encoding, though Save writes encoding="UTF-8", as the
  // streamed save test shows.
  EXPECT_EQ(Back->XML(), "<?xml version=\"1.0\"?>\r\n<r v=\"\xC3\xA9\"><a/></r>\r\n");
  std::remove(sPath.c_str());
  // A path in a missing directory throws EOSError.
  EXPECT_THROW(Doc->Save("/nonexistent-dir/x.xml"), EOSError);
}

std::string File_Text(const std::string& APath) {
  std::ifstream File(APath, std::ios::binary);
  // Raw bytes, so line ends and encoding are compared exactly.
  return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}

// A streamed save writes the bytes of a plain save of the finished document,
// whether the container is the root or deeper, filled in several flushes or
// never filled.
TEST(XML_Dom, A_Streamed_Save_Writes_The_Bytes_Of_A_Plain_Save) {
  struct TCase {
    bool bNested;
    int iObjects;
  };
  // Root or nested container, with five objects (flushed after objects 1 and 3), one object (no
  // flush), or none.
  for (const TCase& Case : {TCase{false, 5}, TCase{true, 5}, TCase{true, 1}, TCase{false, 0}, TCase{true, 0}}) {
    const std::string sLabel = std::to_string(Case.bNested) + "/" + std::to_string(Case.iObjects);
    auto Build = [&](const std::string& APath, bool AStreamed) {
      auto Doc = TXML_Document::Create();
      Doc->Set_Document_Element(Doc->Create_Element("XML", kNs));
      TXML_Node Container = Doc->Document_Element();
      // Set on the document element before any stream opens, so the streamed start tag must escape
      // it exactly as Save does.
      Container.Set_Attribute("sUser", "\xC3\xA9 <&> \"'");
      if (Case.bNested) Container = Container.Append_New_Element_In_Own_Namespace("Objs");
      std::unique_ptr<TXML_Streamed_Save> Out;
      // The stream opens on an empty container; children appended later are written by Flush or
      // Finish.
      if (AStreamed) Out = std::make_unique<TXML_Streamed_Save>(Doc, Container, APath);
      for (int i = 0; i < Case.iObjects; ++i) {
        TXML_Node Obj = Container.Append_New_Element_In_Own_Namespace("Obj");
        Obj.Set_Attribute("sName", "n\xC3\xA9\t" + std::to_string(i));
        Obj.Append_New_Element("tx:Data", kNs).Append_New_Element("Plain", "").Set_Text("a < b");
        if (Out && i % 2 == 1) Out->Flush();
      }
      if (Out)
        Out->Finish();
      else
        Doc->Save(APath);
      return File_Text(APath);
    };
    const std::string sPlain = Build(Temp_Path("plain.xml"), false);
    EXPECT_EQ(Build(Temp_Path("streamed.xml"), true), sPlain) << sLabel;
    // Save starts with a declaration naming UTF-8 and a CR LF.
    EXPECT_EQ(sPlain.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<XML xmlns=", 0), 0u) << sLabel;
  }
  std::remove(Temp_Path("plain.xml").c_str());
  std::remove(Temp_Path("streamed.xml").c_str());
}

TEST(XML_Dom, A_Streamed_Save_Refuses_A_Filled_Container_And_Removes_An_Unfinished_File) {
  auto Doc = Loaded("<r><a/></r>");
  const std::string sPath = Temp_Path("unfinished.xml");
  // The document element already holds <a/>, so it is refused; a null container and one outside
  // the given document are too, and an unwritable path throws EOSError.
  EXPECT_THROW(TXML_Streamed_Save(Doc, Doc->Document_Element(), sPath), EXML_DOM_Error);
  EXPECT_THROW(TXML_Streamed_Save(Doc, TXML_Node(), sPath), EXML_DOM_Error);
  TXML_Node A = Doc->Document_Element().Child_Elements().at(0);
  EXPECT_THROW(TXML_Streamed_Save(TXML_Document::Create(), A, sPath), EXML_DOM_Error);
  EXPECT_THROW(TXML_Streamed_Save(Doc, A, "/nonexistent-dir/x.xml"), EOSError);
  {
    TXML_Streamed_Save Out(Doc, A, sPath);
    A.Append_New_Element("b", "");
    // Flush writes b to the file and frees it from the tree.
    Out.Flush();
    EXPECT_TRUE(std::filesystem::exists(sPath));
    EXPECT_TRUE(A.Child_Elements().empty());  // written and freed
  }
  // Leaving scope without Finish deletes the partial file.
  EXPECT_FALSE(std::filesystem::exists(sPath));
}

TEST(XML_Dom, Streamed_Elements_Give_The_Bytes_Of_The_Same_Nodes_Saved) {
  // Attribute values libxml2's save escapes or keeps: quotes, markup
  // characters, white space, UTF-8; and what XML 1.0 cannot carry, which both
  // write U+FFFD: control characters, a byte that is not UTF-8, a NUL.
  const std::vector<std::string> vValues = {"", "plain", "\"quoted\" 'single'", "a < b > c & d;", "&amp; &#10;",
                                            "tab\there", "line\nbreak\r\nCR LF", "\x01\x1F\x7F control",
                                            "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80",
                                            "bad \xFF byte", std::string("before\0after", 12), "]]> --> <!--"};
  // Each value goes through Attribute on the stream and Set_Attribute on the tree, and the two
  // files must match byte for byte.
  for (bool bNested : {false, true}) {
    // One tree: an element per value, each with the value twice, an empty
    // one, one holding another and a node written from another document.
    auto Build = [&](const std::string& APath, bool AStreamed) {
      auto Doc = TXML_Document::Create();
      Doc->Set_Document_Element(Doc->Create_Element("XML", kNs));
      TXML_Node Container = Doc->Document_Element();
      if (bNested) Container = Container.Append_New_Element_In_Own_Namespace("Objs");
      auto Scratch = TXML_Document::Create();
      Scratch->Set_Document_Element(Scratch->Create_Element("Scratch", kNs));
      std::unique_ptr<TXML_Streamed_Save> Out;
      if (AStreamed) Out = std::make_unique<TXML_Streamed_Save>(Doc, Container, APath);
      for (const std::string& sValue : vValues) {
        if (Out) {
          // Streamed names are plain and take the container's namespace, as
          // Append_New_Element_In_Own_Namespace does in the plain build.
          Out->Start_Element("Obj");
          Out->Attribute("sVal", sValue);
          // The second name adds digits, a dot and a hyphen.
          Out->Attribute("s_2.x-y", sValue);
          Out->Start_Element("Data");
          Out->Start_Element("Empty");
          Out->End_Element();
          Scratch->Document_Element().Append_New_Element_In_Own_Namespace("Dom").Set_Attribute("v", sValue);
          // Dom is in kNs, the container's namespace, so its copy needs no declaration of its own.
          Out->Write_Children(Scratch->Document_Element());
          Out->End_Element();
          Out->End_Element();
        } else {
          TXML_Node Obj = Container.Append_New_Element_In_Own_Namespace("Obj");
          Obj.Set_Attribute("sVal", sValue);
          Obj.Set_Attribute("s_2.x-y", sValue);
          TXML_Node Data = Obj.Append_New_Element_In_Own_Namespace("Data");
          Data.Append_New_Element_In_Own_Namespace("Empty");
          Data.Append_New_Element_In_Own_Namespace("Dom").Set_Attribute("v", sValue);
        }
      }
      if (Out) {
        EXPECT_TRUE(Scratch->Document_Element().Child_Elements().empty());  // written and freed
        Out->Finish();
      } else {
        Doc->Save(APath);
      }
      return File_Text(APath);
    };
    const std::string sPlain = Build(Temp_Path("plain.xml"), false);
    EXPECT_EQ(Build(Temp_Path("streamed.xml"), true), sPlain) << bNested;
    // Double quotes become &quot; while apostrophes stay as they are.
    EXPECT_NE(sPlain.find("sVal=\"&quot;quoted&quot; 'single'\""), std::string::npos);
  }
  std::remove(Temp_Path("plain.xml").c_str());
  std::remove(Temp_Path("streamed.xml").c_str());
}

TEST(XML_Dom, Streamed_Elements_Refuse_What_The_Saved_Nodes_Could_Not_Give) {
  const std::string sPath = Temp_Path("refused.xml");
  auto Doc = TXML_Document::Create();
  Doc->Set_Document_Element(Doc->Create_Element("XML", kNs));
  {
    TXML_Streamed_Save Out(Doc, Doc->Document_Element(), sPath);
    // Empty, digit-led, prefixed, spaced and markup names are refused.
    for (const char* sName : {"", "1a", "p:a", "a b", "a<"}) {
      EXPECT_THROW(Out.Start_Element(sName), EXML_DOM_Error) << sName;
    }
    EXPECT_THROW(Out.Attribute("a", "v"), EXML_DOM_Error);  // no element open
    EXPECT_THROW(Out.End_Element(), EXML_DOM_Error);
    Out.Start_Element("\xC3\xA9l\xC3\xA9ment");  // a name beyond ASCII
    EXPECT_THROW(Out.Attribute("p:a", "v"), EXML_DOM_Error);
    Out.Start_Element("Child");
    Out.End_Element();
    EXPECT_THROW(Out.Attribute("late", "v"), EXML_DOM_Error);  // after a child
    EXPECT_THROW(Out.Flush(), EXML_DOM_Error);                 // inside a streamed element
    EXPECT_THROW(Out.Finish(), EXML_DOM_Error);
    auto Other = Loaded("<r xmlns=\"urn:other\"><a/></r>");
    EXPECT_THROW(Out.Write_Children(Other->Document_Element()), EXML_DOM_Error);  // another namespace
    Out.End_Element();
    Out.Finish();
    // Refused calls leave no trace: the file holds only the element and child that were accepted.
    EXPECT_EQ(File_Text(sPath), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<XML xmlns=\"" + kNs +
                                    "\"><\xC3\xA9l\xC3\xA9ment><Child/></\xC3\xA9l\xC3\xA9ment></XML>\r\n");
  }
  // Children of a prefixed container would each declare the namespace.
  auto Prefixed = Loaded("<p:Objs xmlns:p=\"" + kNs + "\"/>");
  TXML_Streamed_Save Out(Prefixed, Prefixed->Document_Element(), sPath);
  EXPECT_THROW(Out.Start_Element("Obj"), EXML_DOM_Error);
  // Finish still succeeds after the refusal, with nothing streamed.
  Out.Finish();
  std::remove(sPath.c_str());
}

// ------------------------------------------------------------ selection

TEST(XML_Dom, Selection_Uses_The_Selection_Namespaces) {
  auto Doc = Loaded("<XML xmlns=\"" + kNs + "\"><Obj ID=\"1\"/><Obj ID=\"2\"/><Data xmlns=\"\"/></XML>");
  TXML_Node Root = Doc->Document_Element();
  // Without a prefix bound, plain names only reach elements without namespace.
  EXPECT_FALSE(Root.Select_Single_Node("Obj"));
  EXPECT_TRUE(Root.Select_Single_Node("Data"));
  EXPECT_FALSE(Root.Select_Single_Node("tx:Obj"));  // unbound prefix: an error, so nothing

  // Declarations use xmlns attribute syntax, with either quote.
  Doc->Set_Selection_Namespaces("xmlns:tx='" + kNs + "'");
  EXPECT_EQ(Doc->Selection_Namespaces(), "xmlns:tx='" + kNs + "'");
  TXML_Node First = Root.Select_Single_Node("tx:Obj");
  ASSERT_TRUE(First);
  EXPECT_EQ(First.Get_Attribute("ID"), "1");
  EXPECT_EQ(Root.Select_Nodes("tx:Obj").size(), 2u);
  // Absolute paths with predicates work from the document too.
  EXPECT_EQ(Doc->Select_Single_Node("/tx:XML/tx:Obj[@ID='2']").Get_Attribute("ID"), "2");
  // An attribute path selects the attribute node, whose Text is the value.
  EXPECT_EQ(Root.Select_Single_Node("tx:Obj/@ID").Text(), "1");

  // A default declaration is accepted but, as in XPath, does not bind plain names.
  Doc->Set_Selection_Namespaces("xmlns='" + kNs + "'  xmlns:p=\"urn:other\"");
  EXPECT_FALSE(Root.Select_Single_Node("Obj"));
  // Each Set_Selection_Namespaces replaces the earlier set, so tx is unbound again.
  EXPECT_FALSE(Root.Select_Single_Node("tx:Obj"));
}

TEST(XML_Dom, Invalid_Selections_Select_Nothing) {
  auto Doc = Loaded("<r><a/></r>");
  TXML_Node Root = Doc->Document_Element();
  // Malformed paths, and expressions that yield no nodes such as count(a), give an empty node.
  for (const char* sXPath : {"", "[", "a[", "///", "count(a)", "namespace::*"})
    EXPECT_FALSE(Root.Select_Single_Node(sXPath)) << sXPath;
  EXPECT_FALSE(TXML_Node().Select_Single_Node("a"));
  // An empty prefix, an unquoted value, a name other than xmlns and an unclosed quote each throw.
  for (const char* sBad : {"xmlns:='u'", "xmlns:p=u", "foo='u'", "xmlns:p='u"})
    EXPECT_THROW(Doc->Set_Selection_Namespaces(sBad), EXML_DOM_Error) << sBad;
}

// ------------------------------------------------------------ schemas


IXML_Schema_Collection Schemas() {
  // kSchema is loaded as an ordinary document and added under kNs.
  auto Schema = Loaded(kSchema);
  auto Collection = TXML_Schema_Collection::Create();
  Collection->Add(kNs, Schema);
  return Collection;
}

TEST(XML_Dom, Validates_Against_The_Schema_Of_The_Namespace) {
  auto Doc = TXML_Document::Create();
  // With schemas set, each load is validated against the schema for the root's namespace.
  Doc->Set_Schemas(Schemas());
  EXPECT_TRUE(Doc->Load_XML("<XML xmlns=\"urn:test:korval\"><Obj ID=\"1\"/></XML>")) << Doc->Parse_Error().sReason;

  const std::string sBad = "<XML xmlns=\"urn:test:korval\">\n  <Obj ID=\"1\"/>\n  <Obj ID=\"x\"/>\n</XML>";
  EXPECT_FALSE(Doc->Load_XML(sBad));
  const TXML_Parse_Error& Error = Doc->Parse_Error();
  EXPECT_NE(Error.iError_Code, 0);
  EXPECT_EQ(Error.iLine, 3);
  // Column 3 is the < after two spaces; iFile_Pos is the byte offset of that <.
  EXPECT_EQ(Error.iLine_Pos, 3);
  EXPECT_EQ(Error.sSrc_Text, "  <Obj ID=\"x\"/>");
  EXPECT_EQ(Error.iFile_Pos, static_cast<int>(sBad.find("<Obj ID=\"x\"")));
  // The reason quotes the rejected value.
  EXPECT_NE(Error.sReason.find("'x'"), std::string::npos) << Error.sReason;
  EXPECT_FALSE(Doc->Document_Element());

  // A root of another namespace has no declaration to match.
  EXPECT_FALSE(Doc->Load_XML("<XML><Obj ID=\"1\"/></XML>"));
  EXPECT_EQ(Doc->Parse_Error().iLine, 1);

  // Without validation the invalid text loads.
  Doc->Set_Validate_On_Parse(false);
  EXPECT_TRUE(Doc->Load_XML(sBad));
}

TEST(XML_Dom, Schema_Collection_Refuses_Bad_Schemas) {
  auto Collection = TXML_Schema_Collection::Create();
  // Adding kSchema under a URI other than kNs throws.
  EXPECT_THROW(Collection->Add("urn:other", Loaded(kSchema)), EXML_Schema_Error);
  try {
    Collection->Add(kNs, Loaded("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" + kNs +
                                "\">\n<xs:element name=\"a\" type=\"xs:nothing\"/></xs:schema>"));
    // Reaching here means the schema compiled; the thrown error must carry a code and a reason.
    FAIL() << "a schema with an unknown type compiled";
  } catch (const EXML_Schema_Error& E) {
    EXPECT_NE(E.Parse_Error().iError_Code, 0);
    EXPECT_FALSE(E.Parse_Error().sReason.empty());
  }
  auto Empty = TXML_Document::Create();
  EXPECT_FALSE(Empty->Load_XML("<bad"));
  // A document whose load failed, and a null one, are refused too.
  EXPECT_THROW(Collection->Add(kNs, Empty), EXML_Schema_Error);
  EXPECT_THROW(Collection->Add(kNs, nullptr), EXML_Schema_Error);
  // None of the refused adds left an entry.
  EXPECT_EQ(Collection->Count(), 0);
  Collection->Add(kNs, Loaded(kSchema));
  Collection->Add(kNs, Loaded(kSchema));
  // A second schema for the same namespace adds no entry.
  EXPECT_EQ(Collection->Count(), 1);
}

}  // namespace
