/*
 * Tests the factory that builds objects from XML text, nodes and files. Classes of later
 * subsystems are stood in for by TFake, and each TFake records which class name the factory chose,
 * so a test can see what each tag and TD attribute led to. The tests cover round trips through
 * ToXML for every writer and reader row, the TD attribute taking precedence over the tag, coded
 * errors and their messages, list elements giving owning TObjectLists, and files read with their
 * own folder as the files folder. Each test starts and ends with the registrations the load step
 * leaves.
 */
#include "foundation/xml/xml_factory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <typeinfo>
#include <unistd.h>
#include <utility>

#include "foundation/foundation_subsystem.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_vocabulary.h"
#include "platform/text/ustring.h"
#include "support/load_state.h"

namespace {
// Stands for a class of a later subsystem: remembers which class the factory
// chose for it.
class TFake : public TTree_Object {
 public:
  // Builds originals to write. The node constructor is the one the factory calls, and it keeps the
  // files folder so the test can check it.
  TFake(std::string AClass) : sClass(std::move(AClass)) {}
  TFake(const TXML_Node& ANode, const std::string& ADir_Files, std::string AClass)
      : TTree_Object(ANode, ADir_Files), sClass(std::move(AClass)), sDir_Files(ADir_Files) {}
  // The copy keeps sClass and sDir_Files.
  TID_Object* Copy() override { return new TFake(*this); }
  std::string sClass;
  std::string sDir_Files;
};

// Indexed by New_Fake<N> when it is called, not when it is registered. at() throws if an index has
// no name.
std::vector<std::string> gClass_Names;

// A constructor pointer carries no state, so each index gets its own template instance, which
// looks up its class name at call time.
template <size_t N>
TID_Object* New_Fake(const TXML_Node& ANode, const std::string& ADir_Files) {
  return new TFake(ANode, ADir_Files, gClass_Names.at(N));
}
template <size_t... I>
constexpr std::array<TXML_Constructor, sizeof...(I)> Fake_Constructors(std::index_sequence<I...>) {
  return {&New_Fake<I>...};
}
// 64 constructors are built at compile time. Register_Fakes checks that the table's class count
// fits, so more than 64 classes needs a larger sequence here.
constexpr auto gFake_Constructors = Fake_Constructors(std::make_index_sequence<64>());

// These two are built by the foundation itself. BaseClassesRoundTrip reads them without
// registering any fakes.
bool Is_Base_Class(const std::string& AName) { return AName == "TNamed_Object" || AName == "TTree_Object"; }

// Every class of the tables that the foundation does not build gets a fake.
void Register_Fakes() {
  gClass_Names = XML_Class_Names();
  // A failed ASSERT returns only from Register_Fakes, and the calling test then goes on with no
  // fakes registered.
  ASSERT_LE(gClass_Names.size(), gFake_Constructors.size());
  for (size_t i = 0; i < gClass_Names.size(); ++i)
    if (!Is_Base_Class(gClass_Names[i])) Register_XML_Class(gClass_Names[i], gFake_Constructors[i]);
}

class XMLFactory : public ::testing::Test {
 protected:
  // Registrations as the load step leaves them.
  void SetUp() override {
    Reset_To_Load_State();
    Set_Callback_XML_Name(TD_To_XML_Tag);
  }
  void TearDown() override { Reset_To_Load_State(); }

  // Takes ownership of the factory's raw result, which is nullptr when nothing is built.
  static std::unique_ptr<TObject> Read(const std::string& AXML, const std::string& ADir_Files = "") {
    return std::unique_ptr<TObject>(Create_Object_From_XML(AXML, ADir_Files));
  }
  // The coded error raised by reading the text, 0 when none.
  static int Code_Of(const std::string& AXML, std::string* AMessage = nullptr) {
    try {
      Read(AXML);
    } catch (const ECoded_Error& E) {
      if (AMessage) *AMessage = E.Message();
      return E.iError_Code;
    }
    return 0;
  }
};

// Empty for anything that is not a TFake, such as lists and the base classes.
std::string Class_Of(TObject* AObject) {
  auto* p = dynamic_cast<TFake*>(AObject);
  return p ? p->sClass : "";
}
}  // namespace

// For every writer row, the class for its TD must be readable. A complete write reads back as that
// class with the same TD and writes the same XML again. A partial write, which carries no TD,
// takes both its class and its code from the tag's reader row.
TEST_F(XMLFactory, EveryWrittenKindReadsBackAsItsClassAndCode) {
  Register_Fakes();
  for (const TXML_Writer_Row& Row : XML_Writer_Table()) {
    SCOPED_TRACE(Row.iTD);
    const char* sClass = Find_XML_Class_Of_TD(Row.iTD);
    ASSERT_NE(sClass, nullptr) << "written but never read first";
    TFake Original(sClass);
    Original.TD = Row.iTD;
    Original.ID = 7;
    Original.sName = "Pompe";
    Original.iOrder = 2;
    Original.ID_Parent = 3;
    std::string sXML = Original.ToXML(xmlvComplete, "", false, "");
    auto Read_Back = Read(sXML);
    auto* p = dynamic_cast<TFake*>(Read_Back.get());
    ASSERT_NE(p, nullptr) << sXML;
    EXPECT_EQ(p->sClass, sClass);
    EXPECT_EQ(p->TD, Row.iTD);
    EXPECT_EQ(p->ToXML(xmlvComplete, "", false, ""), sXML);

    // Without "TD" the tag alone still gives the same class, with the tag's code.
    auto By_Tag = Read(Original.ToXML(xmlvPartial, "", false, ""));
    // Finds the reader row for the written tag, which gives the TD expected from the tag alone.
    const TXML_Reader_Row* Reader = Find_XML_Reader_Row(Row.sTag);
    ASSERT_NE(Reader, nullptr) << Row.sTag;
    EXPECT_EQ(Class_Of(By_Tag.get()), sClass);
    EXPECT_EQ(dynamic_cast<TID_Object*>(By_Tag.get())->TD, Reader->iTD);
  }
  // What the tags give is written back under a tag that reads the same again.
  for (const TXML_Reader_Row& Row : XML_Reader_Table()) {
    // Each reader row's class, written with its own TD, must read back as the same class and code.
    SCOPED_TRACE(Row.sTag);
    TFake Original(Row.sClass);
    Original.TD = Row.iTD;
    auto Read_Back = Read(Original.ToXML(xmlvComplete, "", false, ""));
    EXPECT_EQ(Class_Of(Read_Back.get()), Row.sClass);
    ASSERT_NE(dynamic_cast<TID_Object*>(Read_Back.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TID_Object*>(Read_Back.get())->TD, Row.iTD);
  }
}

TEST_F(XMLFactory, BaseClassesRoundTrip) {
  TNamed_Object Named;
  Named.ID = 4;
  Named.sName = "Vanne";
  Named.iOrder = 3;
  TTree_Object Tree;
  Tree.ID = 5;
  Tree.sName = "Dossier";
  Tree.ID_Parent = 4;
  Tree.bFolder = true;
  Tree.bParent = true;
  Tree.iIcon = 2;
  TNamed_Object Other;
  TCoupled_Object Coupled(&Tree, &Other);
  // The coupled object is written like the others but is expected back as a plain TTree_Object.
  for (TID_Object* Original : std::initializer_list<TID_Object*>{&Named, &Tree, &Coupled}) {
    std::string sXML = Original->ToXML(xmlvComplete, "", false, "");
    SCOPED_TRACE(sXML);
    auto Read_Back = Read(sXML);
    auto* p = dynamic_cast<TID_Object*>(Read_Back.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TD, Original->TD);
    EXPECT_EQ(p->ToXML(xmlvComplete, "", false, ""), sXML);
    // The coupled object's references cannot travel: it comes back as its tree node.
    const std::type_info& Expected = Original == &Coupled ? typeid(TTree_Object) : typeid(*Original);
    EXPECT_EQ(typeid(*p), Expected);
  }
  // A bare identified object has no kind of its own: its element stays unknown.
  TID_Object Bare;
  Bare.ID = 9;
  // 1537 is the same code that an unknown element raises.
  EXPECT_EQ(Code_Of(Bare.ToXML(xmlvComplete, "", false, "")), 1537);
}

// For example, "<DDec/>" gives TD 5 from the tag, while "<DDec TD=\"51\"/>" keeps class
// TD_Data_Decimal but takes 51. A TD of 0 on "Applied_Output" leaves the tag's -161.
TEST_F(XMLFactory, TypeCodeAttributeWinsOverTheTag) {
  Register_Fakes();
  struct {
    const char* sXML;
    const char* sClass;
    int32_t iTD;
  } Cases[] = {
      {"<OT ID=\"1\"/>", "TS_Object_Type", -1},
      {"<ot/>", "TS_Object_Type", -1},
      {"<Unknown TD=\"-1\"/>", "TS_Object_Type", -1},
      {"<Unit TD=\"-1\"/>", "TS_Object_Type", -1},
      {"<DDec/>", "TD_Data_Decimal", 5},
      {"<DDec TD=\"51\"/>", "TD_Data_Decimal", 51},
      {"<DStr TD=\"110\"/>", "TD_Data_String", 110},
      {"<AF/>", "TD_Archived_File", 1004},
      {"<RAtt/>", "TRM_Right_Attribute", -135},
      {"<RObj/>", "TRM_Right_Object", -132},
      {"<Output/>", "TMA_IO", -151},
      {"<Applied_Output TD=\"0\"/>", "TMA_Applied_IO", -161},
      // A code that is not read first leaves the choice to the tag.
      {"<Att TD=\"62\"/>", "TS_Attribute", -4},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.sXML);
    auto p = Read(Case.sXML);
    EXPECT_EQ(Class_Of(p.get()), Case.sClass);
    ASSERT_NE(dynamic_cast<TID_Object*>(p.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TID_Object*>(p.get())->TD, Case.iTD);
  }
}

TEST_F(XMLFactory, UnknownElementsAndUnbuiltClassesRaiseTheirCode) {
  // The name is 300 characters long, but the message quotes only the first 200. An element without
  // TD is reported as "0".
  std::string sLong = "<XML sName=\"" + std::string(300, 'e') + "\"/>";
  std::string sMessage;
  ASSERT_EQ(Code_Of(sLong, &sMessage), 1537);
  EXPECT_EQ(sMessage, "Le Type de Donnée \"0\" n'est pas géré par les fonctions de création XML.\r\nXML : " +
                          Copy_Chars(sLong, 0, 200));
  // Kinds whose class no subsystem has registered yet look like unknown ones.
  EXPECT_EQ(Code_Of("<OT/>", &sMessage), 1537);
  // An element known to the tables whose class is not registered is reported with its tag's TD,
  // -1.
  EXPECT_NE(sMessage.find("\"-1\""), std::string::npos) << sMessage;
  EXPECT_EQ(Code_Of("<Other TD=\"-1\"/>"), 1537);
  EXPECT_EQ(Code_Of("<Units><Unit/></Units>"), 1537);
  // An attribute that does not read as an integer is a coded error too.
  EXPECT_EQ(Code_Of("<XML TD=\"abc\"/>"), 1536);
  EXPECT_EQ(Code_Of("<Data><XML TD=\"-10000\" ID=\"x1\"/></Data>"), 1536);
  // Malformed text gives nullptr, not an exception.
  EXPECT_EQ(Read("<not closed"), nullptr);
  // Lists nested beyond what the parser takes give none, never a crash.
  std::string sDeep;
  // 5000 nested list elements.
  for (int i = 0; i < 5000; ++i) sDeep += "<Data>";
  for (int i = 0; i < 5000; ++i) sDeep += "</Data>";
  EXPECT_EQ(Read(sDeep), nullptr);
  // An empty node gives nullptr.
  EXPECT_EQ(Create_Object_From_XML_Node(TXML_Node(), ""), nullptr);
}

TEST_F(XMLFactory, ErrorCodesAndMessages) {
  // The XML is cut to 200 characters, not bytes.
  std::string sAccents = "<XML sName=\"" + std::string(150, 'a');
  for (int i = 0; i < 100; ++i) sAccents += "é";
  sAccents += "\"/>";
  struct {
    ECoded_Error Error;
    int iCode;
    std::string sMessage;
  } Cases[] = {
      {EXML_LUMDEN("Texte"), 1536, "Texte"},
      {EXML_LUMDEN("Texte", "<a/>"), 1536, "Texte\r\nXML : <a/>"},
      {EXML_Wrong_TD(5, 8, "<DDec/>"), 1538,
       "Le Type de Données de la Balise xml (5) ne correspond pas au Type de Données attendu (8).\r\nXML : <DDec/>"},
      {EXML_TD_Not_Handled(-7, sAccents), 1537,
       "Le Type de Donnée \"-7\" n'est pas géré par les fonctions de création XML.\r\nXML : <XML sName=\"" +
           std::string(150, 'a') + [] {
             std::string s;
             // The quote is cut to 200 characters: 12 for "<XML sName=\"", 150 'a', and 38 'é',
             // which makes 200. A cut by bytes would split the two-byte 'é'.
             for (int i = 0; i < 38; ++i) s += "é";
             return s;
           }()},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(Case.Error.iError_Code, Case.iCode);
    EXPECT_EQ(Case.Error.Message(), Case.sMessage);
  }
}

TEST_F(XMLFactory, RegistrationRefusesClassesOutsideTheTables) {
  // A class name missing from the tables is refused with EDev. Registering nullptr unregisters a
  // class.
  EXPECT_THROW(Register_XML_Class("TS_Unknown", gFake_Constructors[0]), EDev);
  Register_XML_Class("TS_Unit", gFake_Constructors[0]);
  EXPECT_TRUE(Is_XML_Class_Registered("TS_Unit"));
  Register_XML_Class("TS_Unit", nullptr);
  EXPECT_FALSE(Is_XML_Class_Registered("TS_Unit"));
}

TEST_F(XMLFactory, ListTagsGiveOwningLists) {
  Register_Fakes();
  // The comment node is skipped, so the list has two items. The second gets its ID from the
  // attribute and TD -6 from its tag.
  auto p = Read("<Units><Unit ID=\"1\"/><!-- note --><Unit ID=\"2\"/></Units>");
  auto* List = dynamic_cast<TObjectList*>(p.get());
  ASSERT_NE(List, nullptr);
  EXPECT_TRUE(List->OwnsObjects());
  ASSERT_EQ(List->Count(), 2);
  EXPECT_EQ(Class_Of(List->Items(1)), "TS_Unit");
  EXPECT_EQ(List->As<TID_Object>(1)->ID, 2);
  EXPECT_EQ(List->As<TID_Object>(1)->TD, -6);

  // Lists nest, and an empty list element gives an empty list.
  p = Read("<Data><OTs><OT/></OTs><Series/></Data>");
  List = dynamic_cast<TObjectList*>(p.get());
  ASSERT_NE(List, nullptr);
  ASSERT_EQ(List->Count(), 2);
  // The first item is itself a list holding one OT. The empty "Series" element gives an empty
  // list.
  ASSERT_NE(List->As<TObjectList>(0), nullptr);
  EXPECT_EQ(List->As<TObjectList>(0)->Count(), 1);
  EXPECT_EQ(List->As<TObjectList>(1)->Count(), 0);

  TObjectList Filtered(true);
  IXML_Document Doc = TXML_Document::Create();
  ASSERT_TRUE(Doc->Load_XML("<Convs><Conv ID=\"1\"/><Unit ID=\"2\"/><Conv ID=\"3\"/></Convs>"));
  // The "Conv" filter keeps only Conv children, so Unit is skipped and the second item kept has ID
  // 3.
  Fill_OL_From_XML(&Filtered, Doc->Document_Element(), "", "Conv");
  ASSERT_EQ(Filtered.Count(), 2);
  EXPECT_EQ(Filtered.As<TID_Object>(1)->ID, 3);
}

TEST_F(XMLFactory, ListsWrittenAndReadBack) {
  TObjectList List(true);
  auto* Named = new TNamed_Object();
  Named->ID = 1;
  Named->sName = "A";
  auto* Tree = new TTree_Object();
  Tree->ID = 2;
  Tree->ID_Parent = 1;
  List.Add(Named);
  List.Add(Tree);
  std::string sXML = OLToXML(&List, xmlvComplete, "", false, "Data");
  auto p = Read(sXML);
  auto* Read_Back = dynamic_cast<TObjectList*>(p.get());
  ASSERT_NE(Read_Back, nullptr) << sXML;
  ASSERT_EQ(Read_Back->Count(), 2);
  EXPECT_EQ(typeid(*Read_Back->Items(0)), typeid(TNamed_Object));
  EXPECT_EQ(Read_Back->As<TTree_Object>(1)->ID_Parent, 1);
  EXPECT_EQ(OLToXML(Read_Back, xmlvComplete, "", false, "Data"), sXML);

  // Without a list name the objects go under the root "XML", which is no list.
  EXPECT_EQ(Code_Of(OLToXML(&List, xmlvComplete, "", false, "")), 1537);
  // An empty or null list with a list name writes nothing, but an empty list without a name writes
  // a bare root.
  TObjectList Empty(true);
  EXPECT_EQ(OLToXML(&Empty, xmlvComplete, "", false, "Data"), "");
  EXPECT_EQ(OLToXML(nullptr, xmlvComplete, "", false, "Data"), "");
  EXPECT_EQ(OLToXML(&Empty, xmlvComplete, "", false, ""), "<XML/>");

  TXML_Node Node;
  try {
    // The nullptr passed as the third argument raises ENil_Input_Value with code 3341, and its
    // message names the function.
    Fill_XML_From_OL(&List, xmlvComplete, nullptr, Node, "Data", TXML_Node(), false, "");
    FAIL();
  } catch (const ENil_Input_Value& E) {
    EXPECT_EQ(E.iError_Code, 3341);
    EXPECT_NE(E.Message().find("Fill_XML_From_OL"), std::string::npos);
  }
}

TEST_F(XMLFactory, FileFormReadsWithItsFolderAsFilesFolder) {
  Register_Fakes();
  namespace fs = std::filesystem;
  fs::path Dir = fs::temp_directory_path() / ("lumden_xml_" + std::to_string(::getpid()));
  fs::create_directories(Dir);
  fs::path File = Dir / "object.xml";
  // Written in the encoding it declares.
  std::ofstream(File) << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<OT ID=\"12\" sName=\"Pomp\xE9\"/>\n";
  auto p = std::unique_ptr<TObject>(Create_Object_From_XML_File(File.string()));
  auto* Fake = dynamic_cast<TFake*>(p.get());
  ASSERT_NE(Fake, nullptr);
  EXPECT_EQ(Fake->ID, 12);
  EXPECT_EQ(Fake->sName, "Pompé");
  // The files folder is the file's own folder, with a trailing '/'.
  EXPECT_EQ(Fake->sDir_Files, Dir.string() + "/");
  std::ofstream(File) << "<OT";
  // A truncated file gives nullptr.
  EXPECT_EQ(Create_Object_From_XML_File(File.string()), nullptr);
  fs::remove_all(Dir);
  // Once the folder is removed, reading the missing file raises code 1.
  try {
    Create_Object_From_XML_File(File.string());
    FAIL();
  } catch (const ECoded_Error& E) {
    EXPECT_EQ(E.iError_Code, 1);
  }
  EXPECT_FALSE(Get_Namespace_KORVAL().empty());
}
