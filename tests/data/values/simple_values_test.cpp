// The simple kinds of values: built from rows, XML, web strings and copies,
// compared, shown as text and written to their tables.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "data/values/data_values.h"
#include "data/values/value_kinds.h"
#include "data_fixture.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"
#include "platform/exception.h"
#include "platform/text/format_settings.h"
#include "platform/text/ustring.h"

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Each test runs on a database fixture and reads values back through their kind's own row query.
class Simple_Values : public Data_On_Database {
 protected:
  // The value of the row with that key, through the kind's row constructor.
  template <class TClass>
  std::unique_ptr<TClass> Read_Value(int32_t ATD, int32_t AID) {
    // Finds the kind by data code and narrows its row query to one key. Read_Row then builds the
    // value from the first row.
    const TValue_Kind* pKind = Find_Value_Kind(ATD);
    return Read_Row<TClass>(pKind->Select_Row() + " WHERE " + pKind->Key_Column() + " = " + std::to_string(AID));
  }
  template <class TClass>
  static TClass Value_Of(int32_t AObject, int32_t AAttribute) {
    TClass Value;
    Value.Set_ID_Object(AObject);
    Value.Set_ID_Attribute(AAttribute);
    return Value;
  }
};

TEST_P(Simple_Values, Each_Kind_Is_Inserted_Updated_Read_Back_And_Deleted) {
  auto Text = Value_Of<TD_Data_Text>(7, 70);
  Text.Set_Value("Été");
  // Writing a new value inserts it, gives it its key and leaves it unchanged.
  Text.Write();
  EXPECT_GT(Text.ID, 0);
  EXPECT_EQ(Text.Get_Action(), dbaNone);
  auto Read = Read_Value<TD_Data_Text>(9, Text.ID);
  EXPECT_EQ(Read->Get_Value(), "Été");
  EXPECT_EQ(Read->ID_Object, 7);
  EXPECT_EQ(Read->ID_Attribute, 70);
  EXPECT_EQ(Read->Get_TD(), 9);
  EXPECT_EQ(Read->Get_Action(), dbaNone);
  // The row's search column holds the text's search form, the same 'ETe' that Search_Form gives
  // below.
  EXPECT_EQ(Count("Donnee_Texte", "Search_Value = 'ETe'"), 1);

  Text.Set_Value("autre");
  Text.Set_Action(dbaModif);
  Text.Write();
  EXPECT_EQ(Read_Value<TD_Data_Text>(9, Text.ID)->Get_Value(), "autre");
  EXPECT_EQ(Count("Donnee_Texte", "Search_Value = 'AUTRE'"), 1);

  Text.Set_Action(dbaDel);
  Text.Write();
  EXPECT_EQ(Text.Get_Action(), dbaDel);  // the owner frees it
  EXPECT_EQ(Count("Donnee_Texte"), 0);

  auto Url = Value_Of<TD_Data_URL>(7, 71);
  Url.Set_Value("http://x");
  // The view flag is stored too: the value read back keeps it and compares equal.
  Url.Set_View(true);
  Url.Write();
  auto Read_Url = Read_Value<TD_Data_URL>(111, Url.ID);
  EXPECT_EQ(Read_Url->Get_Value(), "http://x");
  EXPECT_TRUE(Read_Url->Get_View());
  EXPECT_TRUE(Read_Url->SameValue(&Url, true));

  auto Date = Value_Of<TD_Data_Date>(7, 72);
  Date.Set_Value(45000.25);
  Date.Write();
  // A date reads back to the same fraction of a day.
  EXPECT_DOUBLE_EQ(Read_Value<TD_Data_Date>(8, Date.ID)->Get_Value(), 45000.25);

  auto Boolean = Value_Of<TD_Data_Boolean>(7, 73);
  Boolean.Set_Value(true);
  Boolean.Write();
  EXPECT_TRUE(Read_Value<TD_Data_Boolean>(1, Boolean.ID)->Get_Value());
}

TEST_P(Simple_Values, Absent_Numbers_Are_Null_And_Read_Back_As_NaN) {
  auto Decimal = Value_Of<TD_Data_Decimal>(7, 70);
  Decimal.Write();  // three NaN
  // Each absent bound is stored as NULL, and the unit as 0.
  EXPECT_EQ(Count("Donnee_Point", "Valeur_Min IS NULL AND Valeur_Max IS NULL AND Valeur_Moyenne IS NULL AND ID_Unite = 0"), 1);
  auto Read = Read_Value<TD_Data_Decimal>(5, Decimal.ID);
  EXPECT_TRUE(std::isnan(Read->Get_Min()));
  EXPECT_TRUE(std::isnan(Read->Get_Max()));
  EXPECT_TRUE(std::isnan(Read->Get_Mean()));
  EXPECT_EQ(Read->Get_ID_Unit(), 0);

  auto Date = Value_Of<TD_Data_Date>(7, 71);
  Date.Set_Value(NaN);
  Date.Write();
  EXPECT_EQ(Count("Donnee_Date", "Valeur IS NULL"), 1);
  // A NaN date is stored as NULL and read back as NaN.
  EXPECT_TRUE(std::isnan(Read_Value<TD_Data_Date>(8, Date.ID)->Get_Value()));
}

TEST_P(Simple_Values, A_Decimal_Row_Without_Maximum_Or_Mean_Takes_Them_From_The_Minimum) {
  // Only the minimum is given, so the maximum and the mean both read 2.5.
  Execute("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, ID_Unite) VALUES (7, 70, 2.5, 3)");
  auto Read = Read_Row<TD_Data_Decimal>(Find_Value_Kind(50)->Select_Row());
  EXPECT_DOUBLE_EQ(Read->Get_Min(), 2.5);
  EXPECT_DOUBLE_EQ(Read->Get_Max(), 2.5);
  EXPECT_DOUBLE_EQ(Read->Get_Mean(), 2.5);
  EXPECT_EQ(Read->Get_ID_Unit(), 3);
  Execute("UPDATE Donnee_Point SET Valeur_Max = 4.5");
  // With a maximum of 4.5, the mean becomes the middle: (2.5 + 4.5) / 2 = 3.5.
  EXPECT_DOUBLE_EQ(Read_Row<TD_Data_Decimal>(Find_Value_Kind(50)->Select_Row())->Get_Mean(), 3.5);
  // Bounds whose sum a double cannot hold still have their middle.
  Execute("UPDATE Donnee_Point SET Valeur_Min = 1.2e308, Valeur_Max = 1.6e308");
  // Here min + max would be 2.8e308, beyond a double, yet the mean still reads 1.4e308.
  EXPECT_DOUBLE_EQ(Read_Row<TD_Data_Decimal>(Find_Value_Kind(50)->Select_Row())->Get_Mean(), 1.4e308);
}

TEST_P(Simple_Values, Stored_Booleans_Other_Than_Zero_Read_True) {
  // -1 in the column reads as true.
  Execute("INSERT INTO Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (7, 70, -1)");
  EXPECT_TRUE(Read_Row<TD_Data_Boolean>(Find_Value_Kind(1)->Select_Row())->Get_Value());
}

TEST_P(Simple_Values, A_Query_At_Its_End_Gives_An_Empty_Value) {
  // The table is empty, so the query is already at its end. The value comes back as a pending add
  // with no key, keeping the kind's code 111.
  auto Read = Read_Row<TD_Data_URL>(Find_Value_Kind(111)->Select_Row());
  EXPECT_EQ(Read->Get_Action(), dbaAdd);
  EXPECT_EQ(Read->Get_TD(), 111);
  EXPECT_EQ(Read->ID, 0);
  // An empty date is today's, like one made from nothing.
  Set_Now_Function([] { return 45000.75; });
  auto Date = Read_Row<TD_Data_Date>(Find_Value_Kind(80)->Select_Row());
  Set_Now_Function(nullptr);
  EXPECT_EQ(Date->Get_Action(), dbaAdd);
  EXPECT_EQ(Date->Get_TD(), 8);
  EXPECT_EQ(Date->Get_Value(), 45000);
}

TEST_P(Simple_Values, A_Failed_Write_Inside_A_Transaction_Leaves_The_Value_As_It_Was) {
  Execute("DROP TABLE Donnee_Chaine");  // before: MariaDB commits at any DDL
  auto First = Value_Of<TD_Data_Boolean>(7, 70);
  DB_BeginTrans();
  First.Write();
  EXPECT_EQ(First.ID, 0);  // the key comes at the outermost commit
  auto Second = Value_Of<TD_Data_String>(7, 70);
  Second.Set_Value("b");
  // The string table is gone, so this write throws. The depth is still 1, and the value keeps its
  // add and its key 0.
  EXPECT_ANY_THROW(Second.Write());
  EXPECT_EQ(DB_Session().iTrans_Depth, 1);
  EXPECT_EQ(Second.Get_Action(), dbaAdd);
  EXPECT_EQ(Second.ID, 0);
  DB_RollbackTrans();
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  EXPECT_EQ(First.Get_Action(), dbaAdd);  // rolled back with the rest
  EXPECT_EQ(First.ID, 0);
}

TEST_P(Simple_Values, A_Web_String_Cannot_Change_Another_Objects_Row) {
  auto Own = Value_Of<TD_Data_String>(7, 70);
  Own.Set_Value("mine");
  Own.Write();
  // The same key, claimed for another object: neither update nor delete reaches the row.
  TD_Data_String Update(Fmt("%d|3|2|8|70|theirs", Own.ID));
  EXPECT_THROW(Update.Write(), EDev);
  EXPECT_EQ(Update.Get_Action(), dbaModif);
  // Action 3 is a delete, with attribute 71 instead of 70. Write raises nothing here, and the row
  // still reads "mine".
  TD_Data_String Remove(Fmt("%d|3|3|7|71|", Own.ID));
  Remove.Write();
  EXPECT_EQ(Read_Value<TD_Data_String>(3, Own.ID)->Get_Value(), "mine");
}

TEST_P(Simple_Values, Texts_Keep_Line_Breaks_And_Drop_Bars) {
  struct {
    std::string sInput, sUnformatted;
  } Cases[] = {{"un<br>de|ux", "un<br>deux"},
               {"un\rdeux", "un<br>deux"},
               {"un\ndeux", "un<br>deux"},
               {"un\r\ndeux", "un<br>deux"},
               {" \t un<br> ", "un"}};
  for (const auto& Case : Cases) {
    TD_Data_String Value;
    Value.Set_Value(Case.sInput);
    // With false the text keeps <br>; with true each <br> becomes CRLF.
    EXPECT_EQ(Value.ToString(false, false, nullptr), Case.sUnformatted) << Case.sInput;
    EXPECT_EQ(Value.ToString(true, false, nullptr), String_Replace(Case.sUnformatted, "<br>", "\r\n"))
        << Case.sInput;
  }
  TD_Data_String Value;
  Value.Set_Value("un<br>de|ux");
  // The stored value holds CRLF and no bar.
  EXPECT_EQ(Value.Get_Value(), "un\r\ndeux");
  EXPECT_EQ(Search_Form("Été"), "ETe");
}

TEST_P(Simple_Values, Comparisons_Follow_Class_Identity_And_Deletion) {
  TD_Data_String Short;
  Short.Set_Value("x");
  TD_Data_Text Long;
  Long.Set_Value("x");
  EXPECT_TRUE(Short.SameValue(&Long, true));  // a long text is a short text
  // The other way round, a short text does not stand for a long one.
  EXPECT_FALSE(Long.SameValue(&Short, true));
  Long.Set_Value("X");
  EXPECT_FALSE(Short.SameValue(&Long, true));  // with case

  TD_Data_Decimal A, B;
  EXPECT_TRUE(A.SameValue(&B, true));  // NaN is NaN
  B.ID_Object = 2;
  // With true the object identifiers count; with false they do not.
  EXPECT_FALSE(A.SameValue(&B, true));
  EXPECT_TRUE(A.SameValue(&B, false));
  A.iAction = dbaDel;
  // One deleted value and one not deleted never match.
  EXPECT_FALSE(A.SameValue(&B, false));
  B.iAction = dbaDel;
  B.Set_Min(1);
  EXPECT_TRUE(A.SameValue(&B, false));  // two deleted values, whatever their content
  TD_Data_Boolean Boolean;
  // Another class, or nullptr, never matches.
  EXPECT_FALSE(A.SameValue(&Boolean, false));
  EXPECT_FALSE(A.SameValue(nullptr, false));
}

TEST_P(Simple_Values, Web_Strings_Are_Read_Strictly) {
  // Fields: key 12, code 111, action 2 (modify), object 7, attribute 70, the address, then the
  // view flag.
  TD_Data_URL Url("12|111|2|7|70|http://a|1");
  EXPECT_EQ(Url.ID, 12);
  EXPECT_EQ(Url.Get_Action(), dbaModif);
  EXPECT_EQ(Url.ID_Object, 7);
  EXPECT_EQ(Url.ID_Attribute, 70);
  EXPECT_EQ(Url.Get_Value(), "http://a");
  EXPECT_TRUE(Url.Get_View());
  // A comma is taken as the decimal mark; with the value field missing, the date is NaN.
  TD_Data_Date Date("0|81|1|7|70|45000,5");
  EXPECT_DOUBLE_EQ(Date.Get_Value(), 45000.5);
  EXPECT_TRUE(std::isnan(TD_Data_Date("0|81|1|7|70").Get_Value()));
  // Only "1" reads true; "true" reads false.
  EXPECT_FALSE(TD_Data_Boolean("0|1|1|7|70|true").Get_Value());
  EXPECT_TRUE(TD_Data_Boolean("0|1|1|7|70|1").Get_Value());
  // Code 51 without a maximum leaves the mean at 0; 50 takes the minimum as maximum.
  TD_Data_Decimal Interval("0|51|1|7|70|2||");
  EXPECT_EQ(Interval.Get_Mean(), 0);
  // Code 50 keeps 2 as minimum, maximum and mean, and the 9 is ignored.
  TD_Data_Decimal Single("0|50|1|7|70|2|9");
  EXPECT_EQ(Single.Get_Max(), 2);
  EXPECT_EQ(Single.Get_Mean(), 2);

  EXPECT_THROW(TD_Data_String("0|3|4|7|70|x"), EDev);         // no such action
  EXPECT_THROW(TD_Data_String("0|3|-1|7|70|x"), EDev);
  // A leading blank in an identifier is refused the same way.
  EXPECT_THROW(TD_Data_String("0|3|1|0x7|70|x"), EConvertError);  // identifiers are decimal
  EXPECT_THROW(TD_Data_String("0|3|1| 7|70|x"), EConvertError);
  EXPECT_THROW(TD_Data_String("0|3|1|7"), EConvertError);        // the attribute is missing
}

TEST_P(Simple_Values, XML_Forms_Read_Back_The_Same_Values) {
  TD_Data_Decimal Decimal;
  // The code is set straight into the field, so the XML must carry code 52 for the read-back to
  // keep it.
  Decimal.TD = 52;
  Decimal.ID_Object = 7;
  Decimal.ID_Attribute = 70;
  Decimal.Set_Min(1.5);
  Decimal.Set_Max(2.5);
  Decimal.Set_Mean(2.25);
  Decimal.Set_ID_Unit(4);
  TD_Data_Text Text;
  Text.Set_Value("a<br>b");
  TD_Data_Boolean Boolean;
  TD_Data_Date Date;
  Date.Set_Value(NaN);
  // Each kind is written in complete XML and read back through the factory, which must rebuild the
  // same class with the same value and code.
  for (TD_Data* pValue : std::initializer_list<TD_Data*>{&Decimal, &Text, &Boolean, &Date}) {
    IXML_Document Document;
    Create_XML_Document("", "", Document);
    TXML_Node Element = pValue->Add_XML_Node(Document, Document->Document_Element(), xmlvComplete, "", false, "");
    std::unique_ptr<TObject> Read = Create_Object_From_XML_Node(Element, "");
    auto* pRead = dynamic_cast<TD_Data*>(Read.get());
    ASSERT_NE(pRead, nullptr) << Element.XML();
    EXPECT_TRUE(pRead->SameValue(pValue, true)) << Element.XML();
    EXPECT_EQ(pRead->Get_TD(), pValue->Get_TD());
  }
  // The unformatted-free forms: a boolean always says its value; NaN is left out.
  IXML_Document Document;
  Create_XML_Document("", "", Document);
  EXPECT_EQ(Boolean.Add_XML_Node(Document, Document->Document_Element(), xmlvPartial, "", false, "").XML(),
            "<DBool bVal=\"false\"/>");
  EXPECT_EQ(Date.Add_XML_Node(Document, Document->Document_Element(), xmlvPartial, "", false, "").XML(),
            "<DDate/>");
}

// Copy keeps the key as well as the value and the view flag, and returns the same class.
TEST_P(Simple_Values, Copies_Are_Of_The_Same_Class_With_Every_Field) {
  TD_Data_URL Url;
  Url.ID = 3;
  Url.ID_Object = 7;
  Url.ID_Attribute = 70;
  Url.Set_Value("u");
  Url.Set_View(true);
  std::unique_ptr<TID_Object> Copy(Url.Copy());
  auto* pCopy = dynamic_cast<TD_Data_URL*>(Copy.get());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->ID, 3);
  EXPECT_TRUE(pCopy->SameValue(&Url, true));
}

LUMDEN_ON_BOTH_BACKENDS(Simple_Values);
}  // namespace
