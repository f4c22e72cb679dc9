// The structure cache's accessors of whole lists, flags and object types.
#include "foundation/objects/object_lists.h"
#include "foundation/database/query_layer.h"
#include "structure/cache/structure_cache.h"
#include "structure/metamodel/object_types.h"
#include "structure/structure_state.h"

namespace {
// Gives 0 for a missing special object type.
int32_t ID_Of(const TID_Object* AObject) { return AObject ? AObject->ID : 0; }
// A value-initialized TValue stands for a missing object type, so the result is 0, false or the
// default right.
template <class TValue>
TValue OT_Column(const TS_Object_Type* AObject_Type, TValue TS_Object_Type::*AColumn) {
  return AObject_Type ? AObject_Type->*AColumn : TValue{};
}
}  // namespace

// Every list getter returns a list borrowed from the cache in place. Each Load_Structure installs
// a new cache and frees the previous one, so a pointer kept across a load dangles.
TObjectList* Get_OL_OT() { return Structure_Cache().OL_Object_Type.get(); }
TObjectList* Get_OL_OT_Standard() { return Structure_Cache().OL_OT_Standard.get(); }
TObjectList* Get_OL_OT_Standard_Visible() { return Structure_Cache().OL_OT_Standard_Visible.get(); }
TObjectList* Get_OL_OT_Standard_Invisible() { return Structure_Cache().OL_OT_Standard_Invisible.get(); }
TObjectList* Get_OL_OT_Associative() { return Structure_Cache().OL_OT_Associative.get(); }
TObjectList* Get_OL_OT_Listing() { return Structure_Cache().OL_OT_Listing.get(); }
TObjectList* Get_OL_Attribute_Complete() { return Structure_Cache().OL_Attribute.get(); }
TObjectList* Get_OL_Link_Type() { return Structure_Cache().OL_Link_Type.get(); }
TObjectList* Get_OL_Unit() { return Structure_Cache().OL_Unit.get(); }
TObjectList* Get_OL_Conversion() { return Structure_Cache().OL_Conversion.get(); }
TObjectList* Get_OL_File_Type() { return Structure_Cache().OL_File_Type.get(); }
TObjectList* Get_OL_Table_Type() { return Structure_Cache().OL_Table_Type.get(); }
TObjectList* Get_OL_Attribute_Set() { return Structure_Cache().OL_Attribute_Set.get(); }
TObjectList* Get_OL_Business_View() { return Structure_Cache().OL_Business_View.get(); }
TObjectList* Get_OL_Duplication_Settings() { return Structure_Cache().OL_Duplication_Settings.get(); }
TObjectList* Get_OL_Deletion_Settings() { return Structure_Cache().OL_Deletion_Settings.get(); }
TObjectList* Get_OL_Advanced_Creation() { return Structure_Cache().OL_Advanced_Creation.get(); }
TObjectList* Get_OL_Model() { return Structure_Cache().OL_Model.get(); }
TObjectList* Get_OL_Model_Application() { return Structure_Cache().OL_Model_Application.get(); }
TObjectList* Get_OL_Extraction() { return Structure_Cache().OL_Extraction.get(); }
TObjectList* Get_OL_Log() { return Structure_Cache().OL_Log.get(); }
TObjectList* Get_OL_Exportation() { return Structure_Cache().OL_Exportation.get(); }
// Reads from the structure state rather than the cache, so this list outlives a cache replacement.
TObjectList* Get_OL_Language() { return Structure_State().OL_Language.get(); }
// The choice-guide list object is moved from cache to cache at each structure load, so it survives
// structure reloads.
TObjectList* Get_OL_Choice_Guide() { return Structure_Cache().OL_Choice_Guide.get(); }

// Load_Structure sets this to false on the cache in place before it builds a new one. If the load
// fails, the flag stays false.
bool Get_Structure_Loaded() { return Structure_Cache().bLoaded; }
bool Get_Choice_Guide_Loaded() { return Structure_Cache().bChoice_Guides_Loaded; }
bool Get_Any_Log_Data_Modif() { return Structure_Cache().bAny_Log_Data_Modif; }
bool Get_Any_Log_Structure_Modif() { return Structure_Cache().bAny_Log_Structure_Modif; }
bool Get_Any_Log_Usage_Actions() { return Structure_Cache().bAny_Log_Usage_Actions; }

// Each special object type is nullptr when the loaded structure lacks it or the user holds no
// right on it.
TS_Object_Type* Get_OT_Source() { return Structure_Cache().pOT_Source; }
TS_Object_Type* Get_OT_Information() { return Structure_Cache().pOT_Information; }
TS_Object_Type* Get_OT_User() { return Structure_Cache().pOT_User; }
TS_Object_Type* Get_OT_Portal() { return Structure_Cache().pOT_Portal; }
TS_Object_Type* Get_OT_Task() { return Structure_Cache().pOT_Task; }
TS_Object_Type* Get_OT_Task_Notification_Type() { return Structure_Cache().pOT_Task_Notification_Type; }
TS_Object_Type* Get_OT_Library() { return Structure_Cache().pOT_Library; }
int32_t Get_ID_OT_Source() { return ID_Of(Structure_Cache().pOT_Source); }
int32_t Get_ID_OT_Information() { return ID_Of(Structure_Cache().pOT_Information); }
int32_t Get_ID_OT_Portal() { return ID_Of(Structure_Cache().pOT_Portal); }
int32_t Get_ID_OT_Task() { return ID_Of(Structure_Cache().pOT_Task); }
int32_t Get_ID_OT_Task_Notification_Type() { return ID_Of(Structure_Cache().pOT_Task_Notification_Type); }
int32_t Get_ID_OT_Library() { return ID_Of(Structure_Cache().pOT_Library); }

// Only when the users type is not cached does this query the database for the smallest identifier
// of that kind. An empty result gives 0.
int32_t Get_ID_OT_User() {
  if (Structure_Cache().pOT_User) return Structure_Cache().pOT_User->ID;
  // The users type exists even for a user who may not read it.
  auto Query = Create_Query();
  Query->Set_SQL("SELECT MIN(ID_S_Object_Type) FROM S_Object_Type WHERE iType = :pKind");
  Set_Param_Integer(*Query, "pKind", iOT_Kind_Users, false);
  Query->Open();
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}

// Returns nullptr for an identifier that is not positive or not cached.
TS_Object_Type* Get_OT(int32_t AID) { return Structure_Cache().Find_Object_Type(AID); }

std::string Get_OT_Name(int32_t AID) {
  TS_Object_Type* p = Get_OT(AID);
  return p ? p->Get_Name() : std::string();
}
std::string Get_OT_Hint(int32_t AID) {
  TS_Object_Type* p = Get_OT(AID);
  return p ? p->Get_Hint() : std::string();
}
TObjectList* Get_OT_OL_Attribute(int32_t AID) {
  TS_Object_Type* p = Get_OT(AID);
  return p ? p->Get_OL_Attribute() : nullptr;
}
TObjectList* Get_OT_OL_Tab(int32_t AID) {
  TS_Object_Type* p = Get_OT(AID);
  return p ? p->Get_OL_Tab() : nullptr;
}
TStringList* Get_OT_SL_Process(int32_t AID) {
  TS_Object_Type* p = Get_OT(AID);
  return p ? p->Get_SL_Process() : nullptr;
}
// For an object type that is not cached, the right is a value-initialized TDB_Right and the type
// is 0.
TDB_Right Get_OT_Right(int32_t AID) { return OT_Column<TDB_Right>(Get_OT(AID), &TS_Object_Type::iRight); }
int32_t Get_OT_Type(int32_t AID) { return OT_Column(Get_OT(AID), &TS_Object_Type::iType); }
// A missing object type gives -1, which keeps it apart from a real icon index of 0.
int32_t Get_OT_Icon(int32_t AID) {
  TS_Object_Type* p = Get_OT(AID);
  return p ? p->iIcon : -1;
}
// Checks membership in the derived list of associative object types, with a linear IndexOf.
bool Get_OT_Associativity(int32_t AID) {
  TS_Object_Type* p = Get_OT(AID);
  return p && Structure_Cache().OL_OT_Associative->IndexOf(p) >= 0;
}
// True only when the object type is cached and lists at least one process.
bool Get_OT_Submitted_To_Workflows(int32_t AID) {
  TS_Object_Type* p = Get_OT(AID);
  return p && p->SL_Process->Count() > 0;
}
// Returns nullptr when either the attribute or its object type is not cached.
TS_Object_Type* Get_OT_From_ID_Attribute(int32_t AID_Attribute) {
  TS_Attribute* p = Structure_Cache().Find_Attribute(AID_Attribute);
  return p ? Get_OT(p->ID_OT) : nullptr;
}
