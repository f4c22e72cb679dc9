/*
 * Answers object-type questions from the structure cache and falls back to -1, dbrNone or "" for a
 * type that is not positive or not cached. It also applies a type's icon and owner rule to loaded
 * objects. TObject_Type_Run reuses the last type's lookups, so consecutive objects of one type
 * cost one cache lookup.
 */
#include "data/objects/object_type_lookup.h"

#include "lumden/login.h"
#include "structure/rights/rights.h"
#include "structure/cache/structure_cache.h"
#include "lumden/objects.h"

bool OT_Is_Cached(int32_t AID_OT) { return AID_OT > 0 && Get_OT(AID_OT) != nullptr; }
int32_t OT_Icon(int32_t AID_OT) { return OT_Is_Cached(AID_OT) ? Get_OT_Icon(AID_OT) : -1; }
TDB_Right OT_Right(int32_t AID_OT) { return OT_Is_Cached(AID_OT) ? Get_OT_Right(AID_OT) : dbrNone; }
std::string OT_Name(int32_t AID_OT) { return OT_Is_Cached(AID_OT) ? Get_OT_Name(AID_OT) : ""; }
bool OT_Requires_Distinct_Names(int32_t AID_OT) {
  TS_Object_Type* pType = AID_OT > 0 ? Get_OT(AID_OT) : nullptr;
  return pType && pType->Get_Distinct_Names();
}

int32_t Active_User() { return Get_Active_User_ID(); }
int32_t Active_User_Object() { return Get_Active_User_ID_Object(); }

TDB_Right Right_With_Owner_Rule(TDB_Right ARight, TDB_Right AType_Right, int32_t AID_Owner) {
  const int32_t iID_User_Object = Active_User_Object();
  // The owner rule counts only when a user object exists (positive) and is the owner, so before
  // login no owner matches.
  return Promote_Owned_Object_Right(ARight, AType_Right, iID_User_Object > 0 && AID_Owner == iID_User_Object);
}

void TObject_Type_Run::Apply(TS_Object& AObject) {
  // Only a change from the previous object's type refreshes the cache, so types 7, 7, 9, 7 in that
  // order cost three lookups.
  if (!bStarted || AObject.ID_OT != iID_OT) {
    bStarted = true;
    iID_OT = AObject.ID_OT;
    bCached = OT_Is_Cached(iID_OT);
    iIcon = bCached ? OT_Icon(iID_OT) : -1;
    iType_Right = bCached ? OT_Right(iID_OT) : dbrNone;
  }
  AObject.iIcon = AObject.bFolder ? 0 : iIcon;
  if (bCached) AObject.Set_Right(Right_With_Owner_Rule(AObject.iRight, iType_Right, AObject.ID_Object_Owner));
}

void Give_Default_Object_Rights(int32_t AID_Object, int32_t AID_Parent) {
  Define_Object_Default_Rights(AID_Object, AID_Parent, true);
}
