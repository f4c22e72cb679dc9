// Calls from the structure layer into layers above it. The structure layer
// owns this registry and calls each entry at its place in a cascade; the layer
// that implements the call fills it when it registers itself. Until then an
// entry is empty and the call does nothing: each entry says why that loses
// nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/upward/upward_entries.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
  // Deletes the table column values of a series type, before its row goes
  // (table values, data layer). Without the data layer no value exists.
  TUpward_Entry<void(int32_t AID_Series_Type)> Delete_Series_Values{"Structure_Upward_Calls().Delete_Series_Values", "data", ueNothing};

  // The owners that an object type's or an attribute's deletion reaches, each
  // in its own layer. Without that layer none of its rows exists, so an empty
  // entry loses nothing.
  TUpward_Delete Delete_Exportations{"Structure_Upward_Calls().Delete_Exportations", "exchange", ueNothing};          // -1 (exchange layer)
  TUpward_Delete Delete_Attribute_Sets{"Structure_Upward_Calls().Delete_Attribute_Sets", "data (attribute sets)", ueNothing};        // -1 (data layer)
  TUpward_Delete Delete_Attribute_Set_Levels{"Structure_Upward_Calls().Delete_Attribute_Set_Levels", "data (attribute sets)", ueNothing};  // -4 (data layer)
  TUpward_Delete Delete_Extractions{"Structure_Upward_Calls().Delete_Extractions", "exchange", ueNothing};           // -1 (exchange layer)
  TUpward_Delete Delete_Model_Applications{"Structure_Upward_Calls().Delete_Model_Applications", "analysis", ueNothing};    // -1 (analysis layer)
  TUpward_Delete Delete_Requirement_Lists{"Structure_Upward_Calls().Delete_Requirement_Lists", "analysis", ueNothing};     // -1 (analysis layer)
  TUpward_Delete Delete_Choice_Guides{"Structure_Upward_Calls().Delete_Choice_Guides", "analysis", ueNothing};         // -1 (analysis layer)
  TUpward_Delete Delete_Bookmarks{"Structure_Upward_Calls().Delete_Bookmarks", "exchange", ueNothing};             // -4 (exchange layer)
  TUpward_Delete Delete_Objects{"Structure_Upward_Calls().Delete_Objects", "data", ueNothing};               // -1 every object of a type, -3 one object (data layer)
  TUpward_Delete Delete_Data{"Structure_Upward_Calls().Delete_Data", "data", ueNothing};                  // -1 or -4: the values of the attributes (data layer)

  // Number of objects of an object type in the object tree, from the root and
  // recursively (data layer). Empty: the hint leaves the count out.
  TUpward_Entry<int32_t(int32_t AID_Object_Type)> Get_Object_Nb_Of_Type{"Structure_Upward_Calls().Get_Object_Nb_Of_Type", "data (object counts)", ueNothing};

  // --- users (the object tree, data layer)

  // Rename_Object: renames the user's object AID_Object of the users object
  // type AID_OT_User to AName (nothing when the name is unchanged). Empty: a
  // user written with a name other than its object's stored one raises EDev
  // "not available yet" rather than lose the name; an unchanged name passes.
  TUpward_Entry<void(const std::string& AName, int32_t AID_OT_User, int32_t AID_Object)> Rename_Object{"Structure_Upward_Calls().Rename_Object", "data", ueNot_Available};

  // --- the attribute set of a business group (attribute sets, data layer).
  // The group owns it as a TID_Object (a TS_Attribute_Set of kind
  // astUsers_Group). Only the data layer makes one (here or from an "AS"
  // element), so while these entries are empty no group has one: the
  // creation gives none, the loading finds none, the deletion has no row to
  // delete; the others are never reached, and raise EDev "not available yet"
  // if they are.

  // Create_Attribute_Set: a new empty set of kind astUsers_Group; the caller owns it.
  TUpward_Entry<TID_Object*()> Create_Users_Group_Attribute_Set{"Structure_Upward_Calls().Create_Users_Group_Attribute_Set", "data (attribute sets)", ueNothing};
  // Get_ID_OT, Set_ID_OT of the set.
  TUpward_Entry<int32_t(TID_Object& AAttribute_Set)> Get_Attribute_Set_ID_OT{"Structure_Upward_Calls().Get_Attribute_Set_ID_OT", "data (attribute sets)", ueNot_Available};
  TUpward_Entry<void(TID_Object& AAttribute_Set, int32_t AID_OT)> Set_Attribute_Set_ID_OT{"Structure_Upward_Calls().Set_Attribute_Set_ID_OT", "data (attribute sets)", ueNot_Available};
  // Whether the attribute is the attribute of one of the set's levels.
  TUpward_Entry<bool(TID_Object& AAttribute_Set, int32_t AID_Attribute)> Attribute_Set_Has_Attribute{"Structure_Upward_Calls().Attribute_Set_Has_Attribute", "data (attribute sets)", ueNot_Available};
  // Get_Relevancy(AID_OT, deep search): whether the set reaches the object type.
  TUpward_Entry<bool(TID_Object& AAttribute_Set, int32_t AID_OT)> Get_Relevancy{"Structure_Upward_Calls().Get_Relevancy", "data (attribute sets)", ueNot_Available};
  // Set_ID_Users_Group then Write, in the caller's transaction.
  TUpward_Entry<void(TID_Object& AAttribute_Set, int32_t AID_Users_Group)> Write_Attribute_Set{"Structure_Upward_Calls().Write_Attribute_Set", "data (attribute sets)", ueNot_Available};
  // Create_OL_Attribute_Set({astUsers_Group}): every stored set of that kind with its group.
  TUpward_Entry<std::vector<TUsers_Group_Attribute_Set>()> Create_OL_Users_Group_Attribute_Set{"Structure_Upward_Calls().Create_OL_Users_Group_Attribute_Set", "data (attribute sets)", ueNothing};
  // Deletes the sets (and their levels) of the group, in the caller's transaction.
  TUpward_Entry<void(int32_t AID_Users_Group)> Delete_Users_Group_Attribute_Sets{"Structure_Upward_Calls().Delete_Users_Group_Attribute_Sets", "data (attribute sets)", ueNothing};
  // Steps 2 and 3 of the business rights refresh: a temporary object table of
  // the starting objects, the values of the set's attributes read through a
  // data manager and walked recursively (a value that is no link raises
  // EUsers_Group_Non_Link_Data_In_Business). Empty: EDev "not available yet".
  TUpward_Entry<TBusiness_Reach(TRM_Users_Group& AGroup)> Reach_Business_Objects{"Structure_Upward_Calls().Reach_Business_Objects", "data (attribute sets)", ueNot_Available};

  // --- scheduled tasks (exchange layer)

  // TS_Task.Execute. Empty: EDev "not available yet".
  TUpward_Entry<void(TS_Task& ATask, TLog* ALog)> Execute_Task{"Structure_Upward_Calls().Execute_Task", "exchange", ueNot_Available};
};

// Survives state resets: it describes the library's code, not the session.
TStructure_Upward_Calls& Structure_Upward_Calls();

// Each call of the registry, doing nothing while its entry is empty.
void Call_Delete_Series_Values(int32_t AID_Series_Type);
void Call_Upward(TUpward_Delete TStructure_Upward_Calls::*AEntry, int32_t ATD, int32_t AID);
