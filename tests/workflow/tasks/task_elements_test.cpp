// How a task's elements are read without a database: the kind each name
// gives, parameter values by their wire type and the installation's decimal
// separator, the elements a submission sends, and the task's slot order.
#include <gtest/gtest.h>

#include <cmath>

#include "lumden/link_values.h"
#include "lumden/workflow.h"
#include "platform/text/format_settings.h"
#include "support/slot_order.h"
#include "workflow/tasks/wf_task_elements.h"
#include "workflow_fixture.h"

namespace {
// The wire type defaults to string, the type the text-reading cases rely on.
DataSetElement Element(const std::string& AName, const std::string& AValue, const std::string& AType = "string") {
  DataSetElement E;
  E.name_ = AName;
  E.value = AValue;
  E.sValue_Type = AType;
  return E;
}

// Sets the global decimal separator for a scope and restores the previous one on destruction, so
// later tests see the separator they started with.
struct TSeparator_Guard {
  explicit TSeparator_Guard(char c) : cOld(FormatSettings().DecimalSeparator) { FormatSettings().DecimalSeparator = c; }
  ~TSeparator_Guard() { FormatSettings().DecimalSeparator = cOld; }
  char cOld;
};

TEST(WF_Task_Elements, Names_Give_Their_Kind) {
  struct TCase {
    const char* sName;
    TWF_Element_Kind iKind;
    const char* sParameter;
    const char* sIdentifier;
  };
  // The first letter, in either case, picks the kind (b boolean, s text, f and i number) and the
  // rest is the parameter. ID_Attribute names take any case and separator, keep whatever follows
  // as the identifier even when it is empty or not numeric, and the hidden form wins over the
  // plain one. Names containing qzFormData or customAttribute, other first letters and the empty
  // name are ignored.
  const TCase Cases[] = {
      {"bOk", wekBoolean, "Ok", ""},
      {"BOk", wekBoolean, "Ok", ""},
      {"sMsg", wekText, "Msg", ""},
      {"fRate", wekNumber, "Rate", ""},
      {"iCount", wekNumber, "Count", ""},
      {"ID_Attribute_12", wekAttribute, "", "12"},
      {"id_attribute-12", wekAttribute, "", "12"},
      {"ID_Attribute_Hidden_12", wekAttribute_Hidden, "", "12"},
      {"ID_ATTRIBUTE_HIDDEN#7", wekAttribute_Hidden, "", "7"},
      {"ID_Attribute", wekAttribute, "", ""},
      {"ID_Attribute_x", wekAttribute, "", "x"},
      {"xyzqzFormData", wekIgnored, "", ""},
      {"sqzformdata", wekIgnored, "", ""},
      {"customAttributeKeys", wekIgnored, "", ""},
      {"bcustomAttributeValues", wekIgnored, "", ""},
      {"Zfoo", wekIgnored, "", ""},
      {"", wekIgnored, "", ""},
  };
  for (const TCase& Case : Cases) {
    const TWF_Element_Name Name = Classify_WF_Element(Case.sName);
    EXPECT_EQ(Name.iKind, Case.iKind) << Case.sName;
    EXPECT_EQ(Name.sParameter, Case.sParameter) << Case.sName;
    EXPECT_EQ(Name.sIdentifier, Case.sIdentifier) << Case.sName;
  }
}

TEST(WF_Task_Elements, Parameter_Values_Read_By_Wire_Type_And_Then_By_Text) {
  // A boolean wire type reads true or 0; an int reads a nonzero value as true; a string falls back
  // to the text, where true in any case and any nonzero number, -1 included, read as true.
  EXPECT_TRUE(Read_WF_Boolean(Element("bOk", "true", "boolean")));
  EXPECT_FALSE(Read_WF_Boolean(Element("bOk", "0", "boolean")));
  EXPECT_TRUE(Read_WF_Boolean(Element("bOk", "2", "int")));
  EXPECT_TRUE(Read_WF_Boolean(Element("bOk", "TRUE")));
  EXPECT_FALSE(Read_WF_Boolean(Element("bOk", "false")));
  EXPECT_FALSE(Read_WF_Boolean(Element("bOk", "0")));
  EXPECT_TRUE(Read_WF_Boolean(Element("bOk", "-1")));
  // Exponent notation parses, and spaces around a text value are trimmed.
  EXPECT_EQ(Read_WF_Number(Element("fRate", "1.5E2", "double")), 150.0);
  EXPECT_EQ(Read_WF_Number(Element("iCount", "3", "int")), 3.0);
  EXPECT_EQ(Read_WF_Number(Element("fRate", " 1.5 ")), 1.5);
  EXPECT_EQ(Read_WF_Text(Element("sMsg", "Bonjour")), "Bonjour");
  {
    // A "," installation reads its own numbers and a server's "1.5".
    TSeparator_Guard Comma(',');
    EXPECT_EQ(Read_WF_Number(Element("fRate", "1,5")), 1.5);
    EXPECT_EQ(Read_WF_Number(Element("fRate", "1.5")), 1.5);
    // Under a comma separator, 0,5 is nonzero, so it reads as true.
    EXPECT_TRUE(Read_WF_Boolean(Element("bOk", "0,5")));
  }
  struct TCase {
    DataSetElement Wrong;
    int iCode;
  };
  // Boolean reading rejects maybe, yes under a boolean wire type, and a dateTime wire type. Number
  // reading rejects letters, a second point, a boolean wire type and NaN. Text reading rejects int
  // and boolean wire types.
  const TCase Cases[] = {
      {Element("bOk", "maybe"), 300},     {Element("bOk", "yes", "boolean"), 300},
      {Element("bOk", "", "dateTime"), 300}, {Element("fRate", "abc"), 301},
      {Element("fRate", "1.5.2"), 301},    {Element("fRate", "true", "boolean"), 301},
      {Element("fRate", "NaN"), 301},      {Element("sNote", "3", "int"), 299},
      {Element("sNote", "true", "boolean"), 299},
  };
  for (const TCase& Case : Cases) {
    // Each case calls only the reader its expected code belongs to.
    const int iCode = WF_Error_Code_Of([&] {
      if (Case.iCode == 300) Read_WF_Boolean(Case.Wrong);
      if (Case.iCode == 301) Read_WF_Number(Case.Wrong);
      if (Case.iCode == 299) Read_WF_Text(Case.Wrong);
    });
    EXPECT_EQ(iCode, Case.iCode) << Case.Wrong.name_ << " " << Case.Wrong.value;
  }
  try {
    Read_WF_Boolean(Element("bOk", "maybe"));
  } catch (const ECoded_Error& E) {
    // The message names the parameter and the letter convention it breaks.
    EXPECT_EQ(E.Message(), "Le paramètre \"bOk\" n'est pas de type \"booléen\" alors qu'il débute par la lettre \"b\" "
                           "(convention indiquant un booléen).");
  }
}

TEST(WF_Task_Elements, A_Value_Goes_Back_Typed_By_Its_Attribute) {
  TD_Data_Boolean Flag;
  Flag.Set_Value(true);
  TD_Data_String Text;
  Text.Set_Value("Fin & suite");
  TD_Data_Decimal Number;
  Number.Set_Min(2.5);
  Number.Set_Max(9);
  TD_Data_Date Date;
  Date.Set_Value(45000.5);
  struct TCase {
    int32_t iTD;
    TD_Data* pData;
    const char* sType;
    const char* sValue;
  };
  // Attribute type 1 sends a boolean, 3 and 9 a string, 50 a double taken from the decimal's
  // minimum, 80 and 81 a double holding the date's serial value.
  const TCase Cases[] = {{1, &Flag, "boolean", "true"},   {3, &Text, "string", "Fin & suite"},
                         {9, &Text, "string", "Fin & suite"}, {50, &Number, "double", "2.5"},
                         {80, &Date, "double", "45000.5"},   {81, &Date, "double", "45000.5"}};
  for (const TCase& Case : Cases) {
    const DataSetElement E = WF_Element_Of("x", Case.iTD, *Case.pData);
    EXPECT_EQ(E.sValue_Type, Case.sType) << Case.iTD;
    EXPECT_EQ(E.value, Case.sValue) << Case.iTD;
    EXPECT_FALSE(E.bValue_Nil) << Case.iTD;
  }
  // Type 6 sends a nil element.
  EXPECT_TRUE(WF_Element_Of("x", 6, Text).bValue_Nil);
  // A value of a class its attribute's type does not take is the caller's fault, not a crash.
  EXPECT_EQ(WF_Error_Code_Of([&] { WF_Element_Of("x", 1, Text); }), 4095);
  // Type 121 does not take a boolean either.
  EXPECT_EQ(WF_Error_Code_Of([&] { WF_Element_Of("x", 121, Flag); }), 4095);
}

TEST(WF_Task_Elements, The_Task_Keeps_Its_Operations_In_Order) {
  using T = TWF_Task;
  EXPECT_EQ(Slot(&T::Initialize), 2);  // after TObject's destructor
  // Every listed operation is checked in slot order from Initialize on, with Submit's three
  // overloads in declared order: object list, none, flag.
  Expect_In_Order("TWF_Task", Slot(&T::Initialize),
                  {Slot(&T::Initialize), Slot(&T::Get_ID), Slot(&T::Get_Name), Slot(&T::Get_Type),
                   Slot(&T::Get_Message), Slot(&T::Get_OL_Attribute_Form), Slot(&T::Get_OL_Data_Form),
                   Slot(static_cast<std::string (T::*)(TObjectList*)>(&T::Submit)),
                   Slot(static_cast<std::string (T::*)()>(&T::Submit)),
                   Slot(static_cast<std::string (T::*)(bool)>(&T::Submit))});
}

TEST_F(Workflow_Session, Without_A_Session_No_Task_Reaches_The_Server) {
  // Without a session, the filtered task list comes back empty rather than raising an error.
  std::unique_ptr<TObjectList> Tasks(Create_OL_WF_Task_Filtered(1, 2));
  EXPECT_TRUE(Tasks->Empty());
  // Creating a single task without a session raises 289.
  EXPECT_EQ(WF_Error_Code_Of([] { delete Create_WF_Task(1, 2, "T-1"); }), 289);
  EXPECT_TRUE(Server.Requests().empty());
}
}  // namespace
