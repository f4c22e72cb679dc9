// Hosts call the virtual operations by slot: each structure class keeps its
// operations in their order after those of its base class, and overrides stay
// in their base's slots.
#include <gtest/gtest.h>

#include "support/vtable_slot.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "structure/file_types.h"
#include "structure/languages.h"
#include "structure/table_types.h"
#include "structure/translations.h"
#include "structure/units.h"

namespace {
// The operations a class adds, in order, from the slot after its base's last.
void Expect_In_Order(const char* AClass, int AFirst, std::initializer_list<int> ASlots) {
  // Slots must run on from AFirst with no gap, in the listed order. The index in the message names
  // the first listed operation that broke the run.
  int iExpected = AFirst;
  int iIndex = 0;
  for (int iSlot : ASlots) EXPECT_EQ(iSlot, iExpected++) << AClass << ", operation " << iIndex++;
}

// The slot after each base class's last operation, where the first operation a direct subclass
// adds must land.
const int iAfter_ID_Object = Slot(&TID_Object::Copy) + 1;
const int iAfter_Named_Object = Slot(&TNamed_Object::Get_Order) + 1;
const int iAfter_Tree_Object = Slot(&TTree_Object::Get_Icon) + 1;

TEST(StructureSlots, UnitsAndConversions) {
  // TS_Unit adds only Write after the named-object operations.
  Expect_In_Order("TS_Unit", iAfter_Named_Object, {Slot(&TS_Unit::Write)});
  Expect_In_Order("TS_Conversion", iAfter_ID_Object,
                  {Slot(&TS_Conversion::Get_ID_Unit_Src), Slot(&TS_Conversion::Set_ID_Unit_Src),
                   Slot(&TS_Conversion::Get_ID_Unit_Dest), Slot(&TS_Conversion::Set_ID_Unit_Dest),
                   Slot(&TS_Conversion::Get_A), Slot(&TS_Conversion::Set_A), Slot(&TS_Conversion::Get_B),
                   Slot(&TS_Conversion::Set_B), Slot(&TS_Conversion::Write)});
  // Overrides keep their base's slot, so they are checked against TID_Object's slots.
  EXPECT_EQ(Slot(&TS_Unit::Copy), Slot(&TID_Object::Copy));
  EXPECT_EQ(Slot(&TS_Conversion::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
}

TEST(StructureSlots, FileTypes) {
  using T = TS_File_Type;
  Expect_In_Order("TS_File_Type", iAfter_Named_Object,
                  {Slot(&T::Get_Base_Name),      Slot(&T::Set_Base_Name),       Slot(&T::Get_Base_Name_Modifiable),
                   Slot(&T::Set_Base_Name_Modifiable), Slot(&T::Get_Index_Modifiable), Slot(&T::Set_Index_Modifiable),
                   Slot(&T::Get_File_Index_Type), Slot(&T::Set_File_Index_Type), Slot(&T::Get_Version),
                   Slot(&T::Set_Version),        Slot(&T::Get_Date_File),       Slot(&T::Set_Date_File),
                   Slot(&T::Get_RDir),           Slot(&T::Set_RDir),            Slot(&T::Get_Read_Only),
                   Slot(&T::Set_Read_Only),      Slot(&T::Get_Title_Index),     Slot(&T::Set_Title_Index),
                   Slot(&T::Get_Alpha_Index),    Slot(&T::Set_Alpha_Index),     Slot(&T::Get_Title_Version),
                   Slot(&T::Set_Title_Version),  Slot(&T::Get_Alpha_Version),   Slot(&T::Set_Alpha_Version),
                   Slot(&T::Write)});
  EXPECT_EQ(Slot(&T::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
}

TEST(StructureSlots, TableAndSeriesTypes) {
  using T = TS_Table_Type;
  // The order is pinned as it stands: Set_Grapher comes before Get_Grapher, two getters have no
  // setters, and Write sits in the middle. Reordering the declarations would move every later
  // slot.
  Expect_In_Order("TS_Table_Type", iAfter_Named_Object,
                  {Slot(&T::Set_Grapher), Slot(&T::Get_Grapher), Slot(&T::Set_Path_File_Settings),
                   Slot(&T::Get_Path_File_Settings), Slot(&T::Get_Filename_Settings), Slot(&T::Get_OL_Series_Type),
                   Slot(&T::Write), Slot(&T::Set_Many_Objects_Handled), Slot(&T::Get_Many_Objects_Handled),
                   Slot(&T::Set_Superposed_Objects_Handled), Slot(&T::Get_Superposed_Objects_Handled),
                   Slot(&T::Set_Mean_Curve_Handled), Slot(&T::Get_Mean_Curve_Handled), Slot(&T::Set_Graph_Type),
                   Slot(&T::Get_Graph_Type), Slot(&T::Set_Tag), Slot(&T::Get_Tag), Slot(&T::Set_Description),
                   Slot(&T::Get_Description)});
  EXPECT_EQ(Slot(&T::Get_Action), Slot(&TID_Object::Get_Action));
  using S = TS_Series_Type;
  Expect_In_Order("TS_Series_Type", iAfter_Tree_Object,
                  {Slot(&S::Set_Multiple), Slot(&S::Get_Multiple), Slot(&S::Set_ID_Unit), Slot(&S::Get_ID_Unit),
                   Slot(&S::Set_Numerical), Slot(&S::Get_Numerical), Slot(&S::Set_ID_Table_Type),
                   Slot(&S::Get_ID_Table_Type), Slot(&S::Get_Name_Complete)});
  // The test expects -1 for this member, which has no slot among those checked.
  EXPECT_EQ(Slot(&S::Write_In_Table_Type), -1) << "not an operation hosts call by slot";
}

TEST(StructureSlots, LanguagesAndTranslations) {
  Expect_In_Order("TT_Language", iAfter_Tree_Object,
                  {Slot(&TT_Language::Write), Slot(&TT_Language::Get_OL_Translation), Slot(&TT_Language::Get_Code),
                   Slot(&TT_Language::Set_Code)});
  EXPECT_EQ(Slot(&TT_Language::Get_Action), Slot(&TID_Object::Get_Action));
  Expect_In_Order("TT_Translation", iAfter_Tree_Object,
                  {Slot(&TT_Translation::Write), Slot(&TT_Translation::Get_Translation),
                   Slot(&TT_Translation::Set_Translation), Slot(&TT_Translation::Set_Field_Translated),
                   Slot(&TT_Translation::Set_ID_Translated_Object), Slot(&TT_Translation::Set_ID_Language)});
  // Every translation subclass overrides Write in TT_Translation's slot rather than adding a new
  // one.
  for (int iWrite : {Slot(&TT_Translation_Object_Type::Write), Slot(&TT_Translation_Attribute::Write),
                     Slot(&TT_Translation_Nomenclature::Write), Slot(&TT_Translation_Choice_Guide::Write),
                     Slot(&TT_Translation_Question::Write), Slot(&TT_Translation_Answer::Write)})
    EXPECT_EQ(iWrite, Slot(&TT_Translation::Write));
  // Checked at compile time: Copy is declared to return TID_Object* in these subclasses, not a
  // more derived pointer.
  static_assert(std::is_same_v<decltype(std::declval<TT_Translation_Answer&>().Copy()), TID_Object*>);
  static_assert(std::is_same_v<decltype(std::declval<TS_Table_Type&>().Copy()), TID_Object*>);
}
}  // namespace
