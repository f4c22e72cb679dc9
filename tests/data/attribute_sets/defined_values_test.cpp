// A level's defined value: set from a text, a number or a boolean in the
// attribute's family, kept as one value's XML, read back by the getter of that
// family; the other getters refuse the attribute with their code.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>

#include "data/attribute_sets/attribute_sets.h"
#include "data_fixture.h"
#include "foundation/xml/xml_factory.h"
#include "lumden/date_time.h"
#include "platform/text/format_settings.h"
#include "test_structure.h"

namespace {
// Stands for "no value" in the checks; Expect_Number treats it specially.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t iOT = 10, iOT_Target = 20;

class Defined_Values : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loads the layers up to data with XML tags on, which the round trip through XML below needs.
    Load_Layers_Up_To<tlData>({.bXML_Tags = true});
    TTest_Structure Structure;
    Structure.Object_Type(iOT, "Produit");
    Structure.Object_Type(iOT_Target, "Matière");
    Structure.Link_Type(5, iOT, iOT_Target, true, true);
    // Each attribute's key and data type are the same number, named "A<key>". Keys 4, 12 and 121
    // are tied to link type 5, which is declared between iOT and iOT_Target; all others get 0.
    for (int32_t iTD : {1, 3, 4, 5, 8, 9, 12, 50, 51, 52, 80, 81, 110, 111, 121, 100})
      Structure.Attribute(iTD, iOT, iTD, "A" + std::to_string(iTD), (iTD == 4 || iTD == 12 || iTD == 121) ? 5 : 0);
    Structure.Install();
    // Saves the format settings because a test changes the decimal separator; TearDown puts them
    // back for later tests.
    Saved_Settings = FormatSettings();
  }
  void TearDown() override {
    FormatSettings() = Saved_Settings;
    Unload_Data_As_The_Library();
  }
  // Returns a level of defined-value type on that attribute, with no value yet.
  static TS_Attribute_Set_Level Level(int32_t AID_Attribute) {
    TS_Attribute_Set_Level Result;
    Result.iType = ltDefined_Value;
    Result.Set_ID_Attribute(AID_Attribute);
    return Result;
  }
  TFormatSettings Saved_Settings;
};

// What is set, on which attribute, and what each getter gives.
struct TCase {
  const char* sName;
  int32_t iAttribute;
  std::function<void(TS_Attribute_Set_Level&)> Set;
  std::function<void(TS_Attribute_Set_Level&)> Check;
};

// A NaN never equals itself, so EXPECT_DOUBLE_EQ cannot check it; isnan is used instead.
void Expect_Number(double AExpected, double AActual) {
  if (std::isnan(AExpected))
    EXPECT_TRUE(std::isnan(AActual)) << AActual;
  else
    EXPECT_DOUBLE_EQ(AExpected, AActual);
}

TEST_F(Defined_Values, EachFamilyReadsBackWhatWasSet) {
  using L = TS_Attribute_Set_Level;
  const TCase Cases[] = {
      {"boolean", 1, [](L& A) { A.Set_Defined_Value(true); }, [](L& A) { EXPECT_TRUE(A.Get_Defined_bValue()); }},
      {"boolean from a number", 1, [](L& A) { A.Set_Defined_Value(2.0); },
       [](L& A) { EXPECT_TRUE(A.Get_Defined_bValue()); }},
      {"boolean from a text", 1, [](L& A) { A.Set_Defined_Value(std::string("true")); },
       [](L& A) { EXPECT_TRUE(A.Get_Defined_bValue()); }},
      {"boolean from an unreadable text", 1, [](L& A) { A.Set_Defined_Value(std::string("peut-être")); },
       [](L& A) { EXPECT_FALSE(A.Get_Defined_bValue()); }},
      {"single number", 50, [](L& A) { A.Set_Defined_Value(4.25); },
       [](L& A) { Expect_Number(4.25, A.Get_Defined_fValue()); }},
      {"interval", 51, [](L& A) { A.Set_Defined_Value(-3.0); },
       [](L& A) { Expect_Number(-3, A.Get_Defined_fValue()); }},
      {"mean", 52, [](L& A) { A.Set_Defined_Value(std::string("12,5")); },
       [](L& A) { Expect_Number(12.5, A.Get_Defined_fValue()); }},
      {"decimal point", 50, [](L& A) { A.Set_Defined_Value(std::string("12.5")); },
       [](L& A) { Expect_Number(12.5, A.Get_Defined_fValue()); }},
      {"unreadable number clears", 50, [](L& A) { A.Set_Defined_Value(std::string("douze")); },
       [](L& A) {
         // An unreadable number leaves no stored value, and the number getter then gives NaN.
         EXPECT_EQ(A.sXML, "");
         Expect_Number(NaN, A.Get_Defined_fValue());
       }},
      {"NaN clears", 50, [](L& A) { A.Set_Defined_Value(NaN); }, [](L& A) { EXPECT_EQ(A.sXML, ""); }},
      {"date", 80, [](L& A) { A.Set_Defined_Value(45000.0); },
       [](L& A) { Expect_Number(45000, A.Get_Defined_fValue()); }},
      {"date and time", 81, [](L& A) { A.Set_Defined_Value(45000.5); },
       [](L& A) { Expect_Number(45000.5, A.Get_Defined_fValue()); }},
      {"date from a text", 80, [](L& A) { A.Set_Defined_Value(std::string("15/03/2023")); },
       [](L& A) { Expect_Number(45000, A.Get_Defined_fValue()); }},
      {"unreadable date clears", 80, [](L& A) { A.Set_Defined_Value(std::string("hier")); },
       [](L& A) { EXPECT_EQ(A.sXML, ""); }},
      {"plain decimal through the number setter", 5, [](L& A) { A.Set_Defined_Value(7.5); },
       [](L& A) { Expect_Number(7.5, A.Get_Defined_fValue()); }},
      {"plain date through the number setter", 8, [](L& A) { A.Set_Defined_Value(44000.0); },
       [](L& A) { Expect_Number(44000, A.Get_Defined_fValue()); }},
      {"short text", 3, [](L& A) { A.Set_Defined_Value(std::string("Acier <doux> & \"dur\"")); },
       [](L& A) { EXPECT_EQ(A.Get_Defined_sValue(), "Acier <doux> & \"dur\""); }},
      {"long text", 9, [](L& A) { A.Set_Defined_Value(std::string("Été")); },
       [](L& A) { EXPECT_EQ(A.Get_Defined_sValue(), "Été"); }},
      {"text from a number", 110, [](L& A) { A.Set_Defined_Value(2.5); },
       [](L& A) { EXPECT_EQ(A.Get_Defined_sValue(), "2,5"); }},
      {"url", 111, [](L& A) { A.Set_Defined_Value(std::string("http://example.org/a")); },
       [](L& A) { EXPECT_EQ(A.Get_Defined_sValue(), "http://example.org/a"); }},
      {"links", 121, [](L& A) { A.Set_Defined_Value(std::string("7<v>3")); },
       [](L& A) { EXPECT_EQ(A.Get_Defined_LkdValue(), "3<v>7"); }},
      {"plain link kind 4", 4, [](L& A) { A.Set_Defined_Value(std::string("9")); },
       [](L& A) { EXPECT_EQ(A.Get_Defined_LkdValue(), "9"); }},
      {"link kind 12 through the text setter", 12, [](L& A) { A.Set_Defined_Value(std::string("11")); },
       [](L& A) { EXPECT_EQ(A.Get_Defined_LkdValue(), "11"); }},
      {"a file attribute takes no defined value", 100, [](L& A) { A.Set_Defined_Value(std::string("x")); },
       [](L& A) { EXPECT_EQ(A.sXML, ""); }},
      {"a boolean cannot be set on a text", 3, [](L& A) { A.Set_Defined_Value(true); },
       [](L& A) { EXPECT_EQ(A.sXML, ""); }},
      {"empty text clears", 3,
       [](L& A) {
         // A first value is stored so that the empty text is seen to clear it.
         A.Set_Defined_Value(std::string("x"));
         A.Set_Defined_Value(std::string());
       },
       [](L& A) { EXPECT_EQ(A.Get_Defined_sValue(), ""); }},
  };
  // With the separator set to a comma, "12,5" reads as 12.5 and 2.5 is written as "2,5". The
  // "12.5" case expects a point to be read as well.
  FormatSettings().DecimalSeparator = ',';
  for (const TCase& Case : Cases) {
    // Labels each failure with its case name, since every case runs through the same lines.
    SCOPED_TRACE(Case.sName);
    TS_Attribute_Set_Level Subject = Level(Case.iAttribute);
    Case.Set(Subject);
    Case.Check(Subject);
    // The value survives the level's XML and its copy.
    std::unique_ptr<TObject> Read(Create_Object_From_XML(Subject.ToXML(xmlvComplete, "", false, ""), ""));
    auto* pRead = dynamic_cast<TS_Attribute_Set_Level*>(Read.get());
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->sXML, Subject.sXML);
    // The getters check the attribute's family, so the read level is given the case's attribute
    // before Check.
    pRead->Set_ID_Attribute(Case.iAttribute);
    Case.Check(*pRead);
  }
}

TEST_F(Defined_Values, WithoutValueAndWithTheWrongGetter) {
  TS_Attribute_Set_Level Empty_Boolean = Level(1), Empty_Number = Level(50), Empty_Text = Level(3),
                         Empty_Link = Level(121);
  // With no value set: false, NaN and empty texts.
  EXPECT_FALSE(Empty_Boolean.Get_Defined_bValue());
  EXPECT_TRUE(std::isnan(Empty_Number.Get_Defined_fValue()));
  EXPECT_EQ(Empty_Text.Get_Defined_sValue(), "");
  EXPECT_EQ(Empty_Link.Get_Defined_LkdValue(), "");

  TS_Attribute_Set_Level Text = Level(3);
  Text.Set_Defined_Value(std::string("x"));
  // Returns the error code thrown by the call, or 0 when it does not throw.
  auto Code = [](const std::function<void()>& ACall) {
    try {
      ACall();
    } catch (const ECoded_Error& E) {
      return E.iError_Code;
    }
    return 0;
  };
  // A getter for another family rejects the attribute with its own code, even though the level
  // does hold a text.
  EXPECT_EQ(Code([&] { Text.Get_Defined_fValue(); }), 3346);
  EXPECT_EQ(Code([&] { Text.Get_Defined_LkdValue(); }), 3347);
  EXPECT_EQ(Code([&] { Text.Get_Defined_bValue(); }), 3349);
  EXPECT_EQ(Code([&] { Empty_Number.Get_Defined_sValue(); }), 3350);
  // The message names the getter that refused the attribute.
  try {
    Text.Get_Defined_fValue();
  } catch (const ECoded_Error& E) {
    EXPECT_NE(std::string(E.what()).find("TS_Attribute_Set_Level.Get_Defined_fValue"), std::string::npos) << E.what();
  }
}
}  // namespace
