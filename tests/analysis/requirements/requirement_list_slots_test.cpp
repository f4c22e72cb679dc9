// Hosts call the operations of requirement lists and criteria by slot: each
// class keeps its operations in their order after the tree object's.
#include <gtest/gtest.h>

#include "lumden/requirement_lists.h"
#include "support/slot_order.h"

namespace {
// Slot 0 of the criterion and list operations is the one right after the tree object's last
// operation, Get_Icon, so both classes are checked from this index.
const int iAfter_Tree_Object = Slot(&TTree_Object::Get_Icon) + 1;

TEST(Requirement_List_Slots, Lists_And_Criteria) {
  using L = TMCS_Requirement_List;
  // The braces give the slot order that hosts call, beginning at iAfter_Tree_Object. An operation
  // inserted anywhere but the end moves every operation after it to another slot, so this list and
  // the class declaration must change together and in the same order.
  Expect_In_Order(
      "TMCS_Requirement_List", iAfter_Tree_Object,
      {Slot(&L::Set_ID_OT), Slot(&L::Get_ID_OT), Slot(&L::Set_Aggregation_Function),
       Slot(&L::Get_Aggregation_Function), Slot(&L::Get_Creation_Date), Slot(&L::Set_Weight), Slot(&L::Get_Weight),
       Slot(&L::Set_Requirement_List_Type), Slot(&L::Get_Requirement_List_Type),
       Slot(&L::Set_ID_Requirement_List_Owner), Slot(&L::Set_Preselection_Criterion),
       Slot(&L::Get_Preselection_Criterion), Slot(&L::Get_OL_Criterion), Slot(&L::Add_Criterion),
       Slot(&L::Add_Sub_RL), Slot(&L::Get_OL_Sub_RL), Slot(&L::Set_ID_Choice_Guide), Slot(&L::Get_ID_Choice_Guide),
       Slot(&L::Set_ID_Question), Slot(&L::Get_ID_Question), Slot(&L::Set_ID_Answer), Slot(&L::Get_ID_Answer),
       Slot(&L::Set_ID_Exportation), Slot(&L::Get_ID_Exportation), Slot(&L::Write),
       Slot(&L::Get_Expression_Litteraire), Slot(&L::Adjust_Weights)});

  using C = TMCS_Criterion;
  // The criterion's operations start at the same index as the list's. Get_iEmpty_Data_Treatment
  // comes before its setter, unlike the Set/Get pairs around it. The order checked is the one the
  // class declares, not a naming pattern, so a reordered pair breaks the test.
  Expect_In_Order(
      "TMCS_Criterion", iAfter_Tree_Object,
      {Slot(&C::Build_Name), Slot(&C::Set_ID_RL), Slot(&C::Get_ID_RL), Slot(&C::Set_ID_OT), Slot(&C::Get_ID_OT),
       Slot(&C::Set_ID_Attribute), Slot(&C::Get_ID_Attribute), Slot(&C::Set_Criterion_Type),
       Slot(&C::Get_Criterion_Type), Slot(&C::Set_Link_Criterion_Type), Slot(&C::Get_Link_Criterion_Type),
       Slot(&C::Set_Boolean_Criterion_Type), Slot(&C::Get_Boolean_Criterion_Type),
       Slot(&C::Set_Numerical_Criterion_Type), Slot(&C::Get_Numerical_Criterion_Type),
       Slot(&C::Set_Optimization_Criterion_Type), Slot(&C::Get_Optimization_Criterion_Type),
       Slot(&C::Set_Optimization_Value), Slot(&C::Get_Optimization_Value), Slot(&C::Set_ID_Unit_Optimization),
       Slot(&C::Get_ID_Unit_Optimization), Slot(&C::Set_LB_Type), Slot(&C::Get_LB_Type), Slot(&C::Set_LB_Value),
       Slot(&C::Get_LB_Value), Slot(&C::Set_LB_Fuzziness), Slot(&C::Get_LB_Fuzziness), Slot(&C::Set_ID_Unit_LB),
       Slot(&C::Get_ID_Unit_LB), Slot(&C::Set_UB_Type), Slot(&C::Get_UB_Type), Slot(&C::Set_UB_Value),
       Slot(&C::Get_UB_Value), Slot(&C::Set_UB_Fuzziness), Slot(&C::Get_UB_Fuzziness), Slot(&C::Set_ID_Unit_UB),
       Slot(&C::Get_ID_Unit_UB), Slot(&C::Set_Series_X_Value), Slot(&C::Get_Series_X_Value),
       Slot(&C::Set_Searched_Value), Slot(&C::Get_Searched_Value), Slot(&C::Set_Weight), Slot(&C::Get_Weight),
       Slot(&C::Set_OL_Criteres_Enfants), Slot(&C::Get_OL_Criteres_Enfants), Slot(&C::Set_ID_Series_Type_X),
       Slot(&C::Get_ID_Series_Type_X), Slot(&C::Set_ID_Series_Type_Y), Slot(&C::Get_ID_Series_Type_Y),
       Slot(&C::Set_Complete_Object_Type), Slot(&C::Get_Complete_Object_Type), Slot(&C::Set_Selection_Criterion),
       Slot(&C::Get_Selection_Criterion), Slot(&C::Get_iEmpty_Data_Treatment), Slot(&C::Set_iEmpty_Data_Treatment),
       Slot(&C::Set_SL_IDs), Slot(&C::Get_SL_IDs), Slot(&C::Set_Recursivity_Type), Slot(&C::Get_Recursivity_Type),
       Slot(&C::Add_Criterion), Slot(&C::Get_Visible), Slot(&C::Set_Visible), Slot(&C::Write),
       Slot(&C::Adjust_Weights), Slot(&C::Get_Expression_Litteraire)});
}
}  // namespace
