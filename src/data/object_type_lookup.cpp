#include "data/object_type_lookup.h"

#include "foundation/subsystems.h"
#include "lumden/objects.h"

// Until the structure cache is merged in, no object type is cached.
bool OT_Is_Cached(int32_t) { return false; }
int32_t OT_Icon(int32_t) { return -1; }
TDB_Right OT_Right(int32_t) { return dbrNone; }
std::string OT_Name(int32_t) { return ""; }
bool OT_Requires_Distinct_Names(int32_t) { return false; }

int32_t Active_User() { return Active_User_ID(); }
int32_t Active_User_Object() { return 0; }

TDB_Right Right_With_Owner_Rule(TDB_Right ARight, TDB_Right AType_Right, int32_t AID_Owner) {
  if (ARight > dbrNone && AType_Right == dbrAdd && AID_Owner > 0 && AID_Owner == Active_User_Object())
    return dbrStructure;
  return ARight;
}

void TObject_Type_Run::Apply(TS_Object& AObject) {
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

// Until the rights are merged in, a new object gets no right row.
void Give_Default_Object_Rights(int32_t, int32_t) {}
