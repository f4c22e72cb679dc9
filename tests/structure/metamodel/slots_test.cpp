// Hosts call the virtual operations by slot: each structure class keeps its
// operations in their order after those of its base class, and overrides stay
// in their base's slots.
#include <gtest/gtest.h>

#include "support/slot_order.h"
#include "support/vtable_slot.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "structure/metamodel/attributes.h"
#include "structure/units/file_types.h"
#include "structure/metamodel/link_types.h"
#include "structure/metamodel/object_types.h"
#include "structure/rights/rights.h"
#include "structure/languages/languages.h"
#include "structure/units/table_types.h"
#include "structure/languages/translations.h"
#include "structure/users/tasks.h"
#include "structure/units/units.h"
#include "structure/users/users.h"

namespace {
// Copy is taken as the last operation TID_Object declares, so one past its slot is where a class
// derived straight from TID_Object must put its first new operation; if Copy sits in slot 9, the
// first own operation is expected in slot 10. Every count below is anchored to slots read from the
// classes, so adding an operation to a base moves all expectations with it.
const int iAfter_ID_Object = Slot(&TID_Object::Copy) + 1;
// Get_Order is taken as the last operation TNamed_Object declares, so classes built on it start
// their own operations one slot further on. Any operation added to TNamed_Object after Get_Order
// would have to replace it here, or every named class below would be checked against the wrong
// starting slot.
const int iAfter_Named_Object = Slot(&TNamed_Object::Get_Order) + 1;
// Get_Icon closes the TTree_Object operations, so tree classes start their own operations in the
// slot after it. Because TTree_Object's list is read from its own slots, the tree classes below
// stay checked whatever the tree layer adds, as long as Get_Icon stays last.
const int iAfter_Tree_Object = Slot(&TTree_Object::Get_Icon) + 1;

TEST(StructureSlots, UnitsAndConversions) {
  // TS_Unit adds a single operation, Write, and it must land in the first slot past the
  // named-object operations; the class name is passed only to label a failure.
  Expect_In_Order("TS_Unit", iAfter_Named_Object, {Slot(&TS_Unit::Write)});
  // TS_Conversion builds on the TID_Object layer, not the named one, so its first getter must sit
  // straight after Copy. The getter and setter pairs must follow in exactly this order, ending
  // with Write.
  Expect_In_Order("TS_Conversion", iAfter_ID_Object,
                  {Slot(&TS_Conversion::Get_ID_Unit_Src), Slot(&TS_Conversion::Set_ID_Unit_Src),
                   Slot(&TS_Conversion::Get_ID_Unit_Dest), Slot(&TS_Conversion::Set_ID_Unit_Dest),
                   Slot(&TS_Conversion::Get_A), Slot(&TS_Conversion::Set_A), Slot(&TS_Conversion::Get_B),
                   Slot(&TS_Conversion::Set_B), Slot(&TS_Conversion::Write)});
  // An override must reuse the slot of the operation it overrides rather than take a new one;
  // otherwise hosts calling Copy by its base slot would reach a different operation.
  EXPECT_EQ(Slot(&TS_Unit::Copy), Slot(&TID_Object::Copy));
  // The same rule holds for Add_XML_Node: TS_Conversion's version is called through the slot
  // TID_Object gave it.
  EXPECT_EQ(Slot(&TS_Conversion::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
}

TEST(StructureSlots, FileTypes) {
  using T = TS_File_Type;
  // Twenty-five operations in declaration order, with Write last; moving any getter or setter
  // shifts every later one and changes what hosts reach by number.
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
  // Add_XML_Node is checked against TID_Object even though TS_File_Type is counted from the named
  // layer, since the override keeps the slot of the class that first declared it.
  EXPECT_EQ(Slot(&T::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
}

TEST(StructureSlots, TableAndSeriesTypes) {
  using T = TS_Table_Type;
  // Write sits in the middle of this list, so the handled-objects, graph-type, tag and description
  // operations after it must keep their slots behind it.
  Expect_In_Order("TS_Table_Type", iAfter_Named_Object,
                  {Slot(&T::Set_Grapher), Slot(&T::Get_Grapher), Slot(&T::Set_Path_File_Settings),
                   Slot(&T::Get_Path_File_Settings), Slot(&T::Get_Filename_Settings), Slot(&T::Get_OL_Series_Type),
                   Slot(&T::Write), Slot(&T::Set_Many_Objects_Handled), Slot(&T::Get_Many_Objects_Handled),
                   Slot(&T::Set_Superposed_Objects_Handled), Slot(&T::Get_Superposed_Objects_Handled),
                   Slot(&T::Set_Mean_Curve_Handled), Slot(&T::Get_Mean_Curve_Handled), Slot(&T::Set_Graph_Type),
                   Slot(&T::Get_Graph_Type), Slot(&T::Set_Tag), Slot(&T::Get_Tag), Slot(&T::Set_Description),
                   Slot(&T::Get_Description)});
  // Get_Action, declared in TID_Object, keeps its slot when TS_Table_Type overrides it.
  EXPECT_EQ(Slot(&T::Get_Action), Slot(&TID_Object::Get_Action));
  using S = TS_Series_Type;
  // TS_Series_Type is counted from the tree layer and ends with Get_Name_Complete.
  Expect_In_Order("TS_Series_Type", iAfter_Tree_Object,
                  {Slot(&S::Set_Multiple), Slot(&S::Get_Multiple), Slot(&S::Set_ID_Unit), Slot(&S::Get_ID_Unit),
                   Slot(&S::Set_Numerical), Slot(&S::Get_Numerical), Slot(&S::Set_ID_Table_Type),
                   Slot(&S::Get_ID_Table_Type), Slot(&S::Get_Name_Complete)});
  // A slot of -1 is expected, so Write_In_Table_Type must stay out of the numbered operations and
  // cannot shift the ones counted above.
  EXPECT_EQ(Slot(&S::Write_In_Table_Type), -1) << "not an operation hosts call by slot";
}

TEST(StructureSlots, LanguagesAndTranslations) {
  // For TT_Language, Write comes first and the language code accessors come last.
  Expect_In_Order("TT_Language", iAfter_Tree_Object,
                  {Slot(&TT_Language::Write), Slot(&TT_Language::Get_OL_Translation), Slot(&TT_Language::Get_Code),
                   Slot(&TT_Language::Set_Code)});
  // Overriding Get_Action must not give TT_Language a new slot.
  EXPECT_EQ(Slot(&TT_Language::Get_Action), Slot(&TID_Object::Get_Action));
  // TT_Translation has only setters for the translated field, object and language, and this order
  // fixes their slots behind the getter and setter of the translation text.
  Expect_In_Order("TT_Translation", iAfter_Tree_Object,
                  {Slot(&TT_Translation::Write), Slot(&TT_Translation::Get_Translation),
                   Slot(&TT_Translation::Set_Translation), Slot(&TT_Translation::Set_Field_Translated),
                   Slot(&TT_Translation::Set_ID_Translated_Object), Slot(&TT_Translation::Set_ID_Language)});
  // Each translation subclass overrides Write, and each override must resolve to the slot
  // TT_Translation::Write already holds, so these subclasses add no slot of their own for it.
  for (int iWrite : {Slot(&TT_Translation_Object_Type::Write), Slot(&TT_Translation_Attribute::Write),
                     Slot(&TT_Translation_Nomenclature::Write), Slot(&TT_Translation_Choice_Guide::Write),
                     Slot(&TT_Translation_Question::Write), Slot(&TT_Translation_Answer::Write)})
    EXPECT_EQ(iWrite, Slot(&TT_Translation::Write));
  // Copy's declared return type is pinned at compile time to TID_Object*, not to the derived
  // class, so an override that returns its own class fails to build instead of changing the
  // signature hosts rely on.
  static_assert(std::is_same_v<decltype(std::declval<TT_Translation_Answer&>().Copy()), TID_Object*>);
  // The same return-type rule is checked on a class from another family, TS_Table_Type.
  static_assert(std::is_same_v<decltype(std::declval<TS_Table_Type&>().Copy()), TID_Object*>);
}
TEST(StructureSlots, Metamodel) {
  using O = TS_Object_Type;
  // TS_Object_Type ends with Write after Get_SL_Process; the tag and description pairs here are
  // getter-first, unlike the setter-first pairs in TS_Table_Type.
  Expect_In_Order("TS_Object_Type", iAfter_Tree_Object,
                  {Slot(&O::Get_OL_Attribute), Slot(&O::Get_OL_Tab), Slot(&O::Set_Visible), Slot(&O::Get_Visible),
                   Slot(&O::Set_Type), Slot(&O::Get_Type), Slot(&O::Set_Distinct_Names), Slot(&O::Get_Distinct_Names),
                   Slot(&O::Get_Tag), Slot(&O::Set_Tag), Slot(&O::Get_Description), Slot(&O::Set_Description),
                   Slot(&O::Get_SL_Process), Slot(&O::Write)});
  // Get_Hint is declared in TNamed_Object, so TS_Object_Type's override must stay in that slot
  // even though the class itself is counted from the tree layer.
  EXPECT_EQ(Slot(&O::Get_Hint), Slot(&TNamed_Object::Get_Hint));
  using A = TS_Attribute;
  // TS_Attribute has the longest list; mostly setter-before-getter pairs, with Get_SL_ID_Unit and
  // Get_Parent_Inheritage standing alone and the view-type pair getter-first, then Write last.
  Expect_In_Order(
      "TS_Attribute", iAfter_Tree_Object,
      {Slot(&A::Set_ID_Attribute_Inheritage), Slot(&A::Get_ID_Attribute_Inheritage), Slot(&A::Set_Tracking),
       Slot(&A::Get_Tracking), Slot(&A::Set_Dynamic), Slot(&A::Get_Dynamic), Slot(&A::Set_ID_Object_Information),
       Slot(&A::Get_ID_Object_Information), Slot(&A::Set_ID_OT), Slot(&A::Get_ID_OT), Slot(&A::Set_ID_Link_Type),
       Slot(&A::Get_ID_Link_Type), Slot(&A::Set_ID_Unit), Slot(&A::Get_ID_Unit), Slot(&A::Set_ID_File_Type),
       Slot(&A::Get_ID_File_Type), Slot(&A::Set_List), Slot(&A::Get_List), Slot(&A::Set_Float_Format),
       Slot(&A::Get_Float_Format), Slot(&A::Set_Precision), Slot(&A::Get_Precision), Slot(&A::Set_Digits),
       Slot(&A::Get_Digits), Slot(&A::Set_Lower_Bound), Slot(&A::Get_Lower_Bound), Slot(&A::Set_Tag),
       Slot(&A::Get_Tag), Slot(&A::Set_Upper_Bound), Slot(&A::Get_Upper_Bound), Slot(&A::Set_LB_Inclusive),
       Slot(&A::Get_LB_Inclusive), Slot(&A::Set_UB_Inclusive), Slot(&A::Get_UB_Inclusive),
       Slot(&A::Set_Display_In_Main_Unit), Slot(&A::Get_Display_In_Main_Unit), Slot(&A::Set_Inherited),
       Slot(&A::Get_Inherited), Slot(&A::Set_ID_Table_Type), Slot(&A::Get_ID_Table_Type), Slot(&A::Get_SL_ID_Unit),
       Slot(&A::Get_Parent_Inheritage), Slot(&A::Set_Display_Table), Slot(&A::Get_Display_Table),
       Slot(&A::Set_Transpose), Slot(&A::Get_Transpose), Slot(&A::Set_Display_Series_Name),
       Slot(&A::Get_Display_Series_Name), Slot(&A::Set_Display_Indexes), Slot(&A::Get_Display_Indexes),
       Slot(&A::Get_View_Type), Slot(&A::Set_View_Type), Slot(&A::Write)});
  // Set_TD comes from TID_Object and keeps its slot when TS_Attribute overrides it.
  EXPECT_EQ(Slot(&A::Set_TD), Slot(&TID_Object::Set_TD));
  // Get_Name keeps the slot TNamed_Object gave it.
  EXPECT_EQ(Slot(&A::Get_Name), Slot(&TNamed_Object::Get_Name));
  // Set_Parent_Inheritage is expected to report -1 because it is not virtual, so it takes no slot
  // and must stay that way for the list above to hold.
  EXPECT_EQ(Slot(&A::Set_Parent_Inheritage), -1) << "not virtual";
  using L = TS_Link_Type;
  // TS_Link_Type starts after the named layer; each plain property is followed by its inverse
  // counterpart where one exists.
  Expect_In_Order("TS_Link_Type", iAfter_Named_Object,
                  {Slot(&L::Set_ID_OT_Source), Slot(&L::Get_ID_OT_Source), Slot(&L::Set_ID_OT_Destination),
                   Slot(&L::Get_ID_OT_Destination), Slot(&L::Set_Multiplicity), Slot(&L::Get_Multiplicity),
                   Slot(&L::Set_Multiplicity_Inv), Slot(&L::Get_Multiplicity_Inv), Slot(&L::Set_Associativity),
                   Slot(&L::Get_Associativity), Slot(&L::Set_ID_Object_Filtering), Slot(&L::Get_ID_Object_Filtering),
                   Slot(&L::Set_ID_Object_Filtering_Inv), Slot(&L::Get_ID_Object_Filtering_Inv),
                   Slot(&L::Set_Transpose), Slot(&L::Get_Transpose), Slot(&L::Set_Transpose_Inv),
                   Slot(&L::Get_Transpose_Inv), Slot(&L::Write)});
  // Add_XML_Node stays in the TNamed_Object slot for TS_Link_Type.
  EXPECT_EQ(Slot(&L::Add_XML_Node), Slot(&TNamed_Object::Add_XML_Node));
}
TEST(StructureSlots, Rights) {
  using R = TRM_Right;
  // TRM_Right adds three id pairs after the tree operations and declares no Write of its own in
  // this list.
  Expect_In_Order("TRM_Right", iAfter_Tree_Object,
                  {Slot(&R::Set_ID_Users_Group), Slot(&R::Get_ID_Users_Group), Slot(&R::Set_ID_Object),
                   Slot(&R::Get_ID_Object), Slot(&R::Set_ID_Object_Type), Slot(&R::Get_ID_Object_Type)});
  EXPECT_EQ(Slot(&R::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
  EXPECT_EQ(Slot(&R::Copy), Slot(&TID_Object::Copy));
  // Get_ID_Object_Type closes TRM_Right, so each right subclass below starts one slot later.
  const int iAfter_Right = Slot(&R::Get_ID_Object_Type) + 1;
  // TRM_Right_Object adds only Write, in the first slot past TRM_Right's operations.
  Expect_In_Order("TRM_Right_Object", iAfter_Right, {Slot(&TRM_Right_Object::Write)});
  // TRM_Right_Attribute adds only Write, in that same slot, since both classes build on TRM_Right.
  Expect_In_Order("TRM_Right_Attribute", iAfter_Right, {Slot(&TRM_Right_Attribute::Write)});
  // The overrides of Copy in both subclasses must still resolve to TID_Object's slot.
  EXPECT_EQ(Slot(&TRM_Right_Object::Copy), Slot(&TID_Object::Copy));
  EXPECT_EQ(Slot(&TRM_Right_Attribute::Copy), Slot(&TID_Object::Copy));
  using O = TRM_Right_Object_Type;
  // TRM_Right_Object_Type adds its new- and linked-object right pairs, then Get_Right_Modified,
  // then Write.
  Expect_In_Order("TRM_Right_Object_Type", iAfter_Right,
                  {Slot(&O::Set_Right_New_Object), Slot(&O::Get_Right_New_Object), Slot(&O::Set_Right_Lkd_Object),
                   Slot(&O::Get_Right_Lkd_Object), Slot(&O::Get_Right_Modified), Slot(&O::Write)});
  EXPECT_EQ(Slot(&O::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
}
TEST(StructureSlots, UsersGroupsAndTasks) {
  // TRM_LObject adds only the login pair after the tree operations.
  Expect_In_Order("TRM_LObject", iAfter_Tree_Object, {Slot(&TRM_LObject::Set_Login), Slot(&TRM_LObject::Get_Login)});
  // Users and groups build on TRM_LObject, so they start in the slot after Get_Login.
  const int iAfter_LObject = Slot(&TRM_LObject::Get_Login) + 1;
  using U = TRM_User;
  // Note the mixed casing in these names, kept as declared; the order ends with Get_Function_Right
  // and Write.
  Expect_In_Order("TRM_User", iAfter_LObject,
                  {Slot(&U::Set_Last_change_Password_Date), Slot(&U::Get_Last_change_Password_Date),
                   Slot(&U::Set_Duration_password_validity), Slot(&U::Get_Duration_Password_Validity),
                   Slot(&U::Set_Account_Expiration_Date), Slot(&U::Get_Account_Expiration_Date),
                   Slot(&U::Set_Last_Connection_Date), Slot(&U::Get_Last_Connection_Date), Slot(&U::Set_ID_Object),
                   Slot(&U::Get_ID_Object), Slot(&U::Set_Password), Slot(&U::Get_Password), Slot(&U::Get_Blocked),
                   Slot(&U::Set_Blocked), Slot(&U::Get_Function_Right), Slot(&U::Write)});
  EXPECT_EQ(Slot(&U::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
  EXPECT_EQ(Slot(&U::Copy), Slot(&TID_Object::Copy));
  // Get_Stored_Password must report -1, so it cannot shift the user's numbered operations.
  EXPECT_EQ(Slot(&U::Get_Stored_Password), -1) << "not an operation hosts call by slot";
  using G = TRM_Users_Group;
  // TRM_Users_Group has the most operations after TS_Attribute; Write is followed by the task
  // pairs and Define_Lkd_Objects_Rights, so those must keep their slots after it.
  Expect_In_Order(
      "TRM_Users_Group", iAfter_LObject,
      {Slot(&G::Set_Description),       Slot(&G::Get_Description),        Slot(&G::Set_Type),
       Slot(&G::Get_Type),              Slot(&G::Set_ID_User),            Slot(&G::Get_ID_User),
       Slot(&G::Set_ID_OT),             Slot(&G::Get_ID_OT),              Slot(&G::Get_Attribute_Set),
       Slot(&G::Get_OL_Right_OT),       Slot(&G::Get_OL_Right_Attribute), Slot(&G::Get_OL_Right_Object),
       Slot(&G::Get_OL_Users_Group_User), Slot(&G::Get_Right_Object_Type), Slot(&G::Get_Right_Attribute),
       Slot(&G::Get_Right_Object),      Slot(&G::Get_Function_Right),     Slot(&G::Get_Object_Type_Right),
       Slot(&G::Get_Attribute_Right),   Slot(&G::Get_Object_Right),       Slot(&G::Add_Function_Right),
       Slot(&G::Remove_Function_Right), Slot(&G::Set_Right_Object_Type),  Slot(&G::Set_Right_Object),
       Slot(&G::Set_Right_Attribute),   Slot(&G::Detect_OT_Linked),       Slot(&G::Detect_OT_Linkable),
       Slot(&G::Detect_Attribute_Linked), Slot(&G::Add_User),             Slot(&G::Remove_User),
       Slot(&G::Owns_User),             Slot(&G::Get_Users_Group_User),   Slot(&G::Get_Right_Object_Loaded),
       Slot(&G::Write),                 Slot(&G::Set_Task_Enabled),       Slot(&G::Get_Task_Enabled),
       Slot(&G::Get_Task),              Slot(&G::Set_Task),               Slot(&G::Define_Lkd_Objects_Rights)});
  // Both Set_Action and Get_Action keep TID_Object's slots when the group overrides them.
  EXPECT_EQ(Slot(&G::Set_Action), Slot(&TID_Object::Set_Action));
  EXPECT_EQ(Slot(&G::Get_Action), Slot(&TID_Object::Get_Action));
  EXPECT_EQ(Slot(&G::Get_Hint), Slot(&TNamed_Object::Get_Hint));
  using M = TRM_Users_Group_User;
  // TRM_Users_Group_User links a user and a group, and is counted from the named layer, not from
  // TRM_LObject.
  Expect_In_Order("TRM_Users_Group_User", iAfter_Named_Object,
                  {Slot(&M::Get_ID_User), Slot(&M::Set_ID_User), Slot(&M::Get_ID_Users_Group),
                   Slot(&M::Set_ID_Users_Group), Slot(&M::Write)});
  using T = TS_Task;
  // For TS_Task, Write comes first and Execute last.
  Expect_In_Order("TS_Task", iAfter_Tree_Object,
                  {Slot(&T::Write), Slot(&T::Set_Type), Slot(&T::Get_Type), Slot(&T::Set_Period), Slot(&T::Get_Period),
                   Slot(&T::Get_Date_Next_Execution), Slot(&T::Set_Date_Next_Execution), Slot(&T::Set_Description),
                   Slot(&T::Get_Description), Slot(&T::Set_ID_Users_Group), Slot(&T::Get_ID_Users_Group),
                   Slot(&T::Set_ID_Exportation), Slot(&T::Get_ID_Exportation), Slot(&T::Set_Enabled),
                   Slot(&T::Get_Enabled), Slot(&T::Execute)});
}
}  // namespace
