// What values show of themselves through their attribute: decimal texts in
// the attribute's format and units, web strings in another unit, and the XML
// forms that depend on the attribute.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "data/values/data_values.h"
#include "data/data_subsystem.h"
#include "data_fixture.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/text/format_settings.h"
#include "platform/sys_utils.h"
#include "test_structure.h"

namespace {
class Value_Texts : public ::testing::Test {
 protected:
  void SetUp() override {
    Load_Layers_Up_To<tlData>({.bXML_Tags = true});
    TTest_Structure Structure;
    Structure.Object_Type(10, "Produit");
    Structure.Attribute(50, 10, 50, "Masse")->ID_Unit = 1;
    Structure.Attribute(51, 10, 51, "Plage")->ID_Unit = 1;
    TS_Attribute* pMean = Structure.Attribute(52, 10, 52, "Moyenne");
    pMean->iFloat_Format = ffFixed;
    pMean->iPrecision = 15;
    pMean->iDigits = 1;
    Structure.Attribute(53, 10, 3, "Notes")->bList = true;
    Structure.Unit(1, "m");
    Structure.Unit(2, "cm");
    Structure.Conversion(1, 1, 2, 100, 0);
    Structure.Install();
    Saved_Settings = FormatSettings();
  }
  void TearDown() override {
    FormatSettings() = Saved_Settings;
    Unload_Data_As_The_Library();
  }
  static TD_Data_Decimal Decimal(int32_t AAttribute, double AMin, double AMax, double AMean) {
    TD_Data_Decimal Value;
    Value.TD = AAttribute;
    Value.ID_Attribute = AAttribute;
    Value.Set_Min(AMin);
    Value.Set_Max(AMax);
    Value.Set_Mean(AMean);
    return Value;
  }
  TFormatSettings Saved_Settings;
};

TEST_F(Value_Texts, Decimals_Show_Their_Parts_By_The_Attributes_Code) {
  FormatSettings().DecimalSeparator = ',';
  struct {
    int32_t iAttribute;
    double fMin, fMax, fMean;
    bool bFormated;
    std::string sText;
  } Cases[] = {
      {51, 1.5, 2.5, 2, false, "1.5<v>2.5"},  // a point whatever the separator
      {51, 1.5, NaN, NaN, false, "1.5"},      // no "<v>" without a maximum
      {52, 1, 3, 2, false, "1<v>3<v>2"},
      {50, 4, 4, 4, false, "4"},
      {51, 1.5, 2.5, 2, true, "de 1,5 à 2,5"},
      {52, 1, 3, 2, true, "de 1,0 à 3,0 - Moyenne : 2,0"},
      {52, 1.01, 1.04, 1.02, true, "1,0"},  // bounds that format alike
      {51, NaN, NaN, NaN, true, ""},
  };
  for (const auto& Case : Cases) {
    TD_Data_Decimal Value = Decimal(Case.iAttribute, Case.fMin, Case.fMax, Case.fMean);
    EXPECT_EQ(Value.ToString(Case.bFormated, false, nullptr), Case.sText) << Case.iAttribute << " " << Case.fMin;
  }
}

// The exchange form is the same text whatever the process separator: a
// point, the general form of each part, nothing for an absent one.
TEST_F(Value_Texts, Unformatted_Decimals_Are_The_Same_Under_Every_Separator) {
  const double fInfinity = std::numeric_limits<double>::infinity();
  struct {
    int32_t iAttribute;
    double fMin, fMax, fMean;
    std::string sText;
  } Cases[] = {
      {50, 0.6 * 3, 0, 0, "1.8"},  // 1.7999999999999998 shown to 15 digits
      {50, -0.0, 0, 0, "0"},
      {50, -2.5e-5, 0, 0, "-0.000025"},
      {50, 1.5e-7, 0, 0, "1.5E-7"},
      {50, 123456789012345.0, 0, 0, "123456789012345"},
      {50, 1e15, 0, 0, "1E15"},
      {50, -1234567890123456.0, 0, 0, "-1.23456789012346E15"},
      {50, 5e-324, 0, 0, "4.94065645841247E-324"},
      {50, fInfinity, 0, 0, "INF"},
      {50, NaN, 0, 0, ""},
      {51, -1.25, 1e20, 0, "-1.25<v>1E20"},
      {51, NaN, 2.5, 0, "2.5"},  // no "<v>" before the first part shown
      {52, 0.1 + 0.2, NaN, 1.0 / 3, "0.3<v>0.333333333333333"},
      {52, 1, 2, -fInfinity, "1<v>2<v>-INF"},
      {53, 1, 2, 3, ""},  // an attribute that is no decimal shows none
  };
  for (char cSeparator : {'.', ','}) {
    FormatSettings().DecimalSeparator = cSeparator;
    for (const auto& Case : Cases) {
      TD_Data_Decimal Value = Decimal(Case.iAttribute, Case.fMin, Case.fMax, Case.fMean);
      EXPECT_EQ(Value.ToString(false, false, nullptr), Case.sText) << cSeparator << " " << Case.sText;
    }
  }
}

// Each line break, CR LF, CR or LF alone, is one "<br>"; formatted, every
// "<br>", the text's own too, is one CR LF. Bars and other marks stay.
TEST_F(Value_Texts, Texts_Show_Each_Line_Break_Once) {
  struct {
    std::string sValue, sUnformatted, sFormated;
  } Cases[] = {
      {"", "", ""},
      {"plain|text", "plain|text", "plain|text"},
      {"a\r\nb", "a<br>b", "a\r\nb"},
      {"a\rb\nc", "a<br>b<br>c", "a\r\nb\r\nc"},
      {"a\n\rb", "a<br><br>b", "a\r\n\r\nb"},    // LF then CR: two breaks
      {"a\r\r\nb", "a<br><br>b", "a\r\n\r\nb"},  // CR, then CR LF
      {"\r\na\n", "<br>a<br>", "\r\na\r\n"},
      {"\r", "<br>", "\r\n"},
      {"a<br>b", "a<br>b", "a\r\nb"},
      {"<br\n>", "<br<br>>", "<br\r\n>"},          // no "<br>" across a break
      {"<b<br>r>|", "<b<br>r>|", "<b\r\nr>|"},
      {"<br><br", "<br><br", "\r\n<br"},
  };
  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TXML_Node Element = Document->Document_Element();
  for (const auto& Case : Cases) {
    Set_XML_Attribute_Str(Document, Element, "sVal", false, Case.sValue);
    TD_Data_String Value(Element, "");
    ASSERT_EQ(Value.Get_Value(), Case.sValue);
    EXPECT_EQ(Value.ToString(false, false, nullptr), Case.sUnformatted) << Case.sUnformatted;
    EXPECT_EQ(Value.ToString(true, false, nullptr), Case.sFormated) << Case.sUnformatted;
  }
}

TEST_F(Value_Texts, Decimals_Show_In_Their_Own_Unit) {
  TD_Data_Decimal Value = Decimal(51, 1.5, 2.5, 2);
  Value.Set_ID_Unit(2);
  EXPECT_EQ(Value.ToString(true, true, nullptr), "de 150 à 250 cm");
  EXPECT_EQ(Value.ToString(true, false, nullptr), "de 1.5 à 2.5");
  Value.Set_Max(1.5);
  EXPECT_EQ(Value.ToString(true, true, nullptr), "150 cm");
}

TEST_F(Value_Texts, Web_Decimals_Come_Back_To_The_Main_Unit) {
  TD_Data_Decimal Converted("0|51|1|7|51|150|250||2|1");
  EXPECT_DOUBLE_EQ(Converted.Get_Min(), 1.5);
  EXPECT_DOUBLE_EQ(Converted.Get_Max(), 2.5);
  EXPECT_DOUBLE_EQ(Converted.Get_Mean(), 2);
  EXPECT_EQ(Converted.Get_ID_Unit(), 2);
  TD_Data_Decimal In_Main_Unit("0|50|1|7|50|3");
  EXPECT_EQ(In_Main_Unit.Get_ID_Unit(), 1);  // the main unit by default
  EXPECT_DOUBLE_EQ(In_Main_Unit.Get_Min(), 3);
  TD_Data_Decimal Without_Unit("0|52|1|7|52|1|3|2.5|2|1");
  EXPECT_EQ(Without_Unit.Get_ID_Unit(), 0);  // the attribute has no main unit
  EXPECT_DOUBLE_EQ(Without_Unit.Get_Mean(), 2.5);
}

TEST_F(Value_Texts, Values_Of_One_Attribute_Share_One_Business_View_Element) {
  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TXML_Node Parent = Document->Document_Element();
  TD_Data_String First, Second;
  First.ID_Attribute = Second.ID_Attribute = 53;
  First.Set_Value("a<br>b");
  Second.Set_Value("c");
  First.Add_XML_Node(Document, Parent, xmlvBusiness_View, "", false, "");
  TXML_Node Element = Second.Add_XML_Node(Document, Parent, xmlvBusiness_View, "", false, "");
  TD_Data_Decimal Range = Decimal(51, 1.5, 2.5, 2);
  Range.Set_ID_Unit(2);
  Range.Add_XML_Node(Document, Parent, xmlvBusiness_View, "", false, "");
  ASSERT_EQ(Parent.Child_Elements().size(), 2u);
  EXPECT_EQ(Get_XML_Attribute_Str(Element, "sName", ""), "Notes");
  EXPECT_EQ(Element.Text(), "a\r\nb|c");
  EXPECT_EQ(Parent.Child_Elements()[1].XML(), "<Att sName=\"Plage\" sUnit=\"cm\">1.5|2.5</Att>");
}

TEST_F(Value_Texts, Only_Values_Name_The_Attribute_Unless_It_Is_A_List) {
  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TD_Data_String Note;
  Note.ID_Attribute = 53;
  Note.Set_Value("n");
  TD_Data_Decimal Range = Decimal(51, 1, 2, 1.5);
  EXPECT_EQ(Note.Add_XML_Node(Document, Document->Document_Element(), xmlvOnlyValues, "", false, "").XML(),
            "<DStr sVal=\"n\"/>");
  EXPECT_EQ(Range.Add_XML_Node(Document, Document->Document_Element(), xmlvOnlyValues, "", false, "").XML(),
            "<DDec ID_Att=\"51\" fMin=\"1\" fMax=\"2\"/>");
}
}  // namespace
