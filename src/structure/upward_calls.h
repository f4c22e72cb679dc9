// Calls from the structure layer into layers above it, grouped by the layer
// that fills them in its Load (foundation/upward/upward_entries.h; the table
// of every entry is docs/upward-calls.md). The structure layer calls each
// entry at its place in a cascade. An entry of a layer not built yet does
// what its comment says; a filler "<layer> (<family>)" ("data (object
// counts)", "analysis (models)"...) names a family of that layer still to
// come, which changes the filler to "<layer>" when it fills its entries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/upward/upward_entries.h"

class TID_Object;
class TLog;
class TRM_Users_Group;
class TS_Task;

// What a business group's links reach from its starting objects: the objects
// of the attribute set's object type on which the group holds a right, and
// every object that the set's link attributes reach from them, recursively,
// as (object, object type) pairs in the order of sort code 23.
struct TBusiness_Reach {
  std::vector<int32_t> Starting_Objects;
  std::vector<std::pair<int32_t, int32_t>> Reached_Objects;
};
// An attribute set of kind astUsers_Group with the group it belongs to.
struct TUsers_Group_Attribute_Set {
  int32_t ID_Users_Group = 0;
  std::unique_ptr<TID_Object> Attribute_Set;
};

// A deletion in a higher layer: the type code says what the identifier names
// (-1 an object type, -4 an attribute, -3 an object), as the delete functions do.
using TUpward_Delete = TUpward_Entry<void(int32_t ATD, int32_t AID)>;

struct TStructure_Upward_Calls {
  // --- the data layer

  // Deletes the table column values of a series type, before its row goes.
  // Without the data layer no value exists.
  TUpward_Entry<void(int32_t AID_Series_Type)> Delete_Series_Values{
      "Structure_Upward_Calls().Delete_Series_Values", "data", ueNothing};
  // The objects of a type (-1) or one object (-3), and the values of the
  // attributes of a type (-1) or of one attribute (-4), with their links.
  // Without the data layer none exists.
  TUpward_Delete Delete_Objects{"Structure_Upward_Calls().Delete_Objects", "data", ueNothing};  // -1, -3
  TUpward_Delete Delete_Data{"Structure_Upward_Calls().Delete_Data", "data", ueNothing};  // -1, -4
  // Renames the user's object AID_Object of the users object type AID_OT_User
  // to AName (nothing when the name is unchanged). Empty: a user written with
  // a name other than its object's stored one raises EDev "not available yet"
  // rather than lose the name; an unchanged name passes without a call.
  TUpward_Entry<void(const std::string& AName, int32_t AID_OT_User, int32_t AID_Object)> Rename_Object{
      "Structure_Upward_Calls().Rename_Object", "data", ueNot_Available};

  // --- the data layer's object counts (not built yet)

  // Number of objects of an object type in the object tree, from the root and
  // recursively. Empty: the hint leaves the count out.
  TUpward_Entry<int32_t(int32_t AID_Object_Type)> Get_Object_Nb_Of_Type{
      "Structure_Upward_Calls().Get_Object_Nb_Of_Type", "data (object counts)", ueNothing};

  // --- the data layer's attribute sets
  // An object type's sets (-1) and the levels naming an attribute (-4).
  // By object type (-1).
  TUpward_Delete Delete_Attribute_Sets{
      "Structure_Upward_Calls().Delete_Attribute_Sets", "data", ueNothing};
  // By attribute (-4).
  TUpward_Delete Delete_Attribute_Set_Levels{
      "Structure_Upward_Calls().Delete_Attribute_Set_Levels", "data", ueNothing};
  // The attribute set of a business group: the group owns it as a TID_Object
  // (a TS_Attribute_Set of kind astUsers_Group). Only the attribute sets make
  // one (here or from an "AS" element), so while these entries are empty no
  // group has one: the creation gives none, the loading finds none, the
  // deletion has no row to delete; the others are never reached, and raise
  // EDev "not available yet" if they are.
  // Create_Attribute_Set: a new empty set of kind astUsers_Group; the caller owns it.
  TUpward_Entry<TID_Object*()> Create_Users_Group_Attribute_Set{
      "Structure_Upward_Calls().Create_Users_Group_Attribute_Set", "data", ueNothing};
  // Get_ID_OT, Set_ID_OT of the set.
  TUpward_Entry<int32_t(TID_Object& AAttribute_Set)> Get_Attribute_Set_ID_OT{
      "Structure_Upward_Calls().Get_Attribute_Set_ID_OT", "data", ueNot_Available};
  TUpward_Entry<void(TID_Object& AAttribute_Set, int32_t AID_OT)> Set_Attribute_Set_ID_OT{
      "Structure_Upward_Calls().Set_Attribute_Set_ID_OT", "data", ueNot_Available};
  // Whether the attribute is the attribute of one of the set's levels.
  TUpward_Entry<bool(TID_Object& AAttribute_Set, int32_t AID_Attribute)> Attribute_Set_Has_Attribute{
      "Structure_Upward_Calls().Attribute_Set_Has_Attribute", "data", ueNot_Available};
  // Get_Relevancy(AID_OT, deep search): whether the set reaches the object type.
  TUpward_Entry<bool(TID_Object& AAttribute_Set, int32_t AID_OT)> Get_Relevancy{
      "Structure_Upward_Calls().Get_Relevancy", "data", ueNot_Available};
  // Set_ID_Users_Group then Write, in the caller's transaction.
  TUpward_Entry<void(TID_Object& AAttribute_Set, int32_t AID_Users_Group)> Write_Attribute_Set{
      "Structure_Upward_Calls().Write_Attribute_Set", "data", ueNot_Available};
  // Create_OL_Attribute_Set({astUsers_Group}): every stored set of that kind with its group.
  TUpward_Entry<std::vector<TUsers_Group_Attribute_Set>()> Create_OL_Users_Group_Attribute_Set{
      "Structure_Upward_Calls().Create_OL_Users_Group_Attribute_Set", "data", ueNothing};
  // Deletes the sets (and their levels) of the group, in the caller's transaction.
  TUpward_Entry<void(int32_t AID_Users_Group)> Delete_Users_Group_Attribute_Sets{
      "Structure_Upward_Calls().Delete_Users_Group_Attribute_Sets", "data", ueNothing};
  // Steps 2 and 3 of the business rights refresh: a temporary object table of
  // the starting objects, the values of the set's attributes read through a
  // data manager and walked recursively (a value that is no link raises
  // EUsers_Group_Non_Link_Data_In_Business).
  TUpward_Entry<TBusiness_Reach(TRM_Users_Group& AGroup)> Reach_Business_Objects{
      "Structure_Upward_Calls().Reach_Business_Objects", "data", ueNot_Available};

  // --- the analysis layer: an object type's owners (-1). Without the layer
  // (or its family) none of their rows exists.
  // By object type (-1).
  TUpward_Delete Delete_Model_Applications{
      "Structure_Upward_Calls().Delete_Model_Applications", "analysis", ueNothing};
  // By object type (-1).
  TUpward_Delete Delete_Requirement_Lists{
      "Structure_Upward_Calls().Delete_Requirement_Lists", "analysis", ueNothing};
  TUpward_Delete Delete_Choice_Guides{
      "Structure_Upward_Calls().Delete_Choice_Guides", "analysis", ueNothing};  // -1

  // --- the exchange layer
  // An object type's (-1) or an attribute's (-4) owners. Without the layer
  // (or its family) none of their rows exists.
  TUpward_Delete Delete_Exportations{
      "Structure_Upward_Calls().Delete_Exportations", "exchange", ueNothing};  // -1
  TUpward_Delete Delete_Extractions{
      "Structure_Upward_Calls().Delete_Extractions", "exchange", ueNothing};  // -1
  TUpward_Delete Delete_Bookmarks{
      "Structure_Upward_Calls().Delete_Bookmarks", "exchange", ueNothing};  // -4
  // TS_Task.Execute: a business group's rights refresh or an exportation's
  // run. Empty: EDev "not available yet".
  TUpward_Entry<void(TS_Task& ATask, TLog* ALog)> Execute_Task{
      "Structure_Upward_Calls().Execute_Task", "exchange", ueNot_Available};
};

// Survives state resets: it describes the library's code, not the session.
TStructure_Upward_Calls& Structure_Upward_Calls();
