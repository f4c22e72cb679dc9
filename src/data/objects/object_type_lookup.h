// What the object tree reads from the structure cache and the session: the
// object types the active user sees, and who the active user is.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/objects/base_objects.h"

// The object type is in the cache (the user holds a right on it).
bool OT_Is_Cached(int32_t AID_OT);
// Its icon, -1 when it is not cached.
int32_t OT_Icon(int32_t AID_OT);
// The user's right on it, dbrNone when it is not cached.
TDB_Right OT_Right(int32_t AID_OT);
// Its name, "" when it is not cached.
std::string OT_Name(int32_t AID_OT);
// Whether it is cached and requires distinct names for its objects.
bool OT_Requires_Distinct_Names(int32_t AID_OT);

// The active user (0 before login) and the active user's own object.
int32_t Active_User();
int32_t Active_User_Object();

// The right of a readable object once the owner rule of the rights is
// applied to its owner.
TDB_Right Right_With_Owner_Rule(TDB_Right ARight, TDB_Right AType_Right, int32_t AID_Owner);

class TS_Object;

// The icon and the owner rule of loaded objects, from their cached type:
// folders show icon 0, an uncached type gives icon -1 and no promotion. The
// type is looked up once per run of objects of equal types.
class TObject_Type_Run {
 public:
  void Apply(TS_Object& AObject);

 private:
  bool bStarted = false;
  int32_t iID_OT = 0;
  bool bCached = false;
  int32_t iIcon = -1;
  TDB_Right iType_Right = dbrNone;
};

// Gives a new object the default rights of its type (and its parent's rows),
// keeping the rows it may already have.
void Give_Default_Object_Rights(int32_t AID_Object, int32_t AID_Parent);
