// Creating objects in the tree, and associative objects.
#include <algorithm>
#include <memory>
#include <string>

#include "data/log/action_log.h"
#include "data/objects/object_locks.h"
#include "data/objects/object_lifecycle.h"
#include "data/objects/object_orders.h"
#include "data/objects/object_statements.h"
#include "data/objects/objects.h"
#include "data/data_state.h"
#include "data/upward_calls.h"
#include "foundation/database/nested_transactions.h"
#include "lumden/login.h"
#include "foundation/helpers/text_helpers.h"
#include "platform/text/format.h"
#include "structure/cache/structure_cache.h"
#include "foundation/database/write_support.h"

namespace {
// The owner of a new object: the active user's object once the structure is
// loaded, else the administrator's.
int32_t New_Owner() { return Get_Structure_Loaded() ? Get_Active_User_ID_Object() : 1; }

// AParent_Locked: the parent's row was found as it was locked, so it exists
// without a read of its own (a round trip less on the server kinds).
void Check_Parent_And_Sibling(int32_t AID_Parent, int32_t AID_Sibling, bool AParent_Locked) {
  if (AID_Parent > 0 && !AParent_Locked && Get_Object_ID_Parent(AID_Parent) == -1) throw EObject_Parent_Not_Found();
  if (AID_Sibling > 0) {
    const int32_t iSibling_Parent = Get_Object_ID_Parent(AID_Sibling);
    if (iSibling_Parent == -1) throw EObject_Sibling_Not_Found();
    if (Normalized_Parent(iSibling_Parent) != Normalized_Parent(AID_Parent))
      throw EObject_Parent_Modified(AID_Sibling);
  }
}

}  // namespace

int32_t Get_Creation_Order(int32_t AID_Parent, int32_t AID_OT, int32_t AID_Sibling) {
  TObject_Place Sibling;
  if (AID_Sibling > 0 && Read_Place(AID_Sibling, Sibling)) return Sibling.iOrder;
  return Next_Sibling_Order(AID_Parent, AID_OT);
}

TS_Object* Create_Object_In_DB(const std::string& AName, int32_t AID_Parent, int32_t AID_OT, int32_t AID_Sibling,
                               bool AFolder, int32_t AOrder, TObject_Tag ATag, bool ARun_Model_Applications,
                               int32_t AKind) {
  int32_t iKey = 0;
  return Create_Object_In_DB_With_Key(AName, AID_Parent, AID_OT, AID_Sibling, AFolder, AOrder, ATag,
                                      ARun_Model_Applications, AKind, iKey);
}

TS_Object* Create_Object_In_DB_With_Key(const std::string& AName, int32_t AID_Parent, int32_t AID_OT,
                                        int32_t AID_Sibling, bool AFolder, int32_t AOrder, TObject_Tag ATag,
                                        bool ARun_Model_Applications, int32_t AKind, int32_t& AKey,
                                        std::string* AWritten_Name) {
  std::unique_ptr<TS_Object> pObject;
  int32_t iKey = 0;
  std::string sWritten;
  try {
    Write_In_Transaction([&] {
      TCreation_Memo& Memo = Data_State().Creation_Memo;
      const bool bKnown = Memo.Mark == DB_Work_Mark() && Memo.iID_Parent == AID_Parent && Memo.iID_OT == AID_OT;
      TLocked_Parent Parent{true, true};
      if (!bKnown) {
        // Before any read: the name check and the orders hold against other creators.
        Parent = Lock_Names_And_Children_Of(AID_Parent, AID_OT);
      }
      Check_Parent_And_Sibling(AID_Parent, AID_Sibling, Parent.bLocked);
      pObject.reset(Create_Object(0, AKind, otNone));
      pObject->Set_ID_Parent(AID_Parent);
      pObject->Set_ID_OT(AID_OT);
      pObject->Set_Folder(AFolder);
      pObject->iTag = ATag;
      pObject->ID_Object_Owner = New_Owner();
      // A given order takes that place as a sibling's does, and the siblings
      // from it on make room, so the orders stay 0..n-1.
      // The siblings' facts read once, through the (parent, type, order) index.
      const int32_t iCount = bKnown ? Memo.iNext_Order : Next_Sibling_Order(AID_Parent, AID_OT);
      TObject_Place Sibling;
      const int32_t iWanted =
          AOrder >= 0 ? AOrder : (AID_Sibling > 0 && Read_Place(AID_Sibling, Sibling) ? Sibling.iOrder : iCount);
      const int32_t iOrder = std::clamp(iWanted, 0, iCount);
      pObject->iOrder = iOrder;
      pObject->Set_Name(AName);
      if (iOrder < iCount) Shift_Siblings(AID_Parent, AID_OT, iOrder, false, 1, 0);
      pObject->iAction = dbaAdd;
      // The object takes its identifier at the outermost commit; the creation
      // needs the key before (its log line, its models, its processes). The
      // creation's level covers the row: no savepoint of its own.
      const int32_t iID = Insert_Object_Row(*pObject, Parent.bHas_Children, &sWritten);
      iKey = iID;
      Handle_Action(latAdd, iTD_Object, iID, lacNone, "");
      // What runs from here on (models, processes) may touch the siblings:
      // any statement of theirs voids the memo.
      Memo = {DB_Work_Mark(), AID_Parent, AID_OT, iCount + 1};
      if (Get_Structure_Loaded()) {
        pObject->iIcon = AFolder ? 0 : Get_OT_Icon(AID_OT);
        if (ARun_Model_Applications) {
          const std::string sResult = Data_Upward_Calls().Execute_Model_Applications(
              eOn_Object_Created, AID_OT, iID, std::vector<int32_t>());
          const std::string sName = Get_Value_From_Str(sResult, "sObject_Name", "|");
          // The model application has written it to the row already; the
          // object takes it with its key, after the insertion's own effects.
          if (!sName.empty()) {
            TS_Object* p = pObject.get();
            DB_On_Commit(p, [p, sName] { p->sName = sName; });
          }
        }
      }
      if (!AFolder) Data_Upward_Calls().Start_WF_Processes_Of_Object(AID_OT, iID);
    });
  } catch (const Exception& E) {
    throw EObject_Creation(AName, E.Message());
  }
  AKey = iKey;
  if (AWritten_Name) *AWritten_Name = sWritten;
  return pObject.release();
}

int32_t Create_Associative_Object_In_DB(const std::string& ALeft_Name, const std::string& ARight_Name,
                                        int32_t AID_OT) {
  TS_Object Object;
  Object.Set_ID_OT(AID_OT);
  Object.Set_Name(Fmt("%s - %s", ALeft_Name, ARight_Name));
  Object.ID_Object_Owner = Get_Active_User_ID_Object();
  int32_t iID = 0;
  Write_In_Transaction([&] {
    Lock_Names_And_Children_Of(0, AID_OT);
    // Last among the roots of its type, so the orders stay 0..n-1.
    Object.iOrder = Next_Sibling_Order(0, AID_OT);
    Object.iAction = dbaAdd;
    iID = Insert_Object_Row(Object);
  });
  return iID;
}
