// One importation run: objects matched or created, values checked, and the
// values written through Write_Data (new values, then changes).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/objects/object_lifecycle.h"
#include "data/objects/objects.h"
#include "exchange/importation/importation.h"
#include "foundation/helpers/text_helpers.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "lumden/rights.h"
#include "lumden/sources.h"
#include "lumden/structure_cache.h"
#include "lumden/type_codes.h"
#include "lumden/write_data.h"
#include "platform/sys_utils.h"

// The three object lists, the source list and its two parallel lists start empty. They are filled
// by Import_Object and Collect_Sources and emptied by Write_Imported_Data.
TImport::TImport()
    : OM(Create_Object_Manager(ormMixed)),
      iPCM(pcmUse_Existing_Object),
      bHandle_Tracking(true),
      bTrigger_MA(true),
      OL_Data_New(std::make_unique<TObjectList>(false)),
      OL_Data_Modified(std::make_unique<TObjectList>(false)),
      OL_Source(std::make_unique<TObjectList>(false)),
      OL_Attribute_For_Sources(std::make_unique<TObjectList>(false)),
      SL_ID_Object_For_Sources(std::make_unique<TStringList>()) {
  // Keeps the manager's trigger setting in step with bTrigger_MA's default of true. Set_Trigger_MA
  // changes both.
  OM->Set_Trigger_MA(true);
}

TImport::~TImport() = default;

void TImport::Set_PCM(TPath_Conflict_Management APCM) { iPCM = APCM; }
void TImport::Set_ORM(TObject_Reading_Mode AORM) { OM->iORM = AORM; }
void TImport::Set_Trigger_MA(bool ATrigger_MA) {
  bTrigger_MA = ATrigger_MA;
  OM->Set_Trigger_MA(ATrigger_MA);
}
void TImport::Set_Handle_Tracking(bool AHandle_Tracking) { bHandle_Tracking = AHandle_Tracking; }

void TImport::Add_To(TObjectList* AList, TD_Data* AData) {
  // A list other than OL_Data_New uses the set for modified values. The set makes a value that is
  // added twice appear in its list only once.
  auto& Members = AList == OL_Data_New.get() ? FNew_Members : FModified_Members;
  if (Members.insert(AData).second) AList->Add(AData);
}

std::string TImport::Import_Data(TObjectList* AOL_Data, bool ANew_Object) {
  // A null or empty list returns "" with nothing written.
  if (!AOL_Data || AOL_Data->Empty()) return "";
  TObjectList* pTarget = ANew_Object ? OL_Data_New.get() : OL_Data_Modified.get();
  for (TObject* p : *AOL_Data) Add_To(pTarget, static_cast<TD_Data*>(p));
  // Checking requires every value to name an object, and the values are written straight away.
  Check_Data(AOL_Data, true);
  return Write_Imported_Data();
}

void TImport::Import_Object(TS_Object* AObject, int32_t AID_OT_Default, int32_t AID_Parent_Default) {
  // A missing parent or type is filled in from the defaults before any lookup.
  if (AObject->ID_Parent <= 0) AObject->ID_Parent = AID_Parent_Default;
  if (AObject->ID_OT <= 0) AObject->Set_ID_OT(AID_OT_Default);
  auto* pData = dynamic_cast<TS_Object_Data*>(AObject);
  if (AObject->ID_OT > 0 && AObject->ID > 0) {
    TS_Object* pStored = OM->Get_Object(AObject->ID_OT, AObject->ID);
    // No readable object of that type: of another type, of none, or not the user's to read.
    if (!pStored) throw EImport_Object_OT_Mismatch(AObject->sName, AObject->ID_OT, Get_Object_ID_OT(AObject->ID));
    // A differing name is handled in one of three ways. An empty incoming name takes the stored
    // name. A user with structure rights gets the object renamed, and the manager's entry is
    // renamed too. Otherwise the incoming name is left as it is and nothing is renamed.
    if (pStored->sName != AObject->sName) {
      if (AObject->sName.empty()) {
        AObject->sName = pStored->sName;
      } else if (pStored->iRight >= dbrStructure) {
        AObject->sName = Rename_Object(AObject->sName, AObject->ID_OT, AObject->ID, false, pStored->sName);
        OM->Rename_Entry(AObject->ID_OT, AObject->ID, AObject->sName);
      }
    }
  }
  if (AObject->ID_OT <= 0) {
    // A type still missing is taken from the object's ID. With no ID, or an ID that has no type,
    // the import fails.
    const int32_t iID_OT = AObject->ID > 0 ? Get_Object_ID_OT(AObject->ID) : 0;
    if (iID_OT <= 0) throw EImport_Object_OT_Undefined(AObject->sName);
    AObject->Set_ID_OT(iID_OT);
  }
  if (!Get_OT(AObject->ID_OT)) throw EObject_Type_Not_Found(AObject->ID_OT);
  if (Get_OT_Right(AObject->ID_OT) < dbrAdd) throw EObject_Type_Not_Writable(AObject->ID_OT);
  // An object that already has an ID is never looked up by name. Its values all count as changes.
  if (AObject->ID > 0) {
    TS_Object* pStored = OM->Get_Object(AObject->ID_OT, AObject->ID);
    if (!pStored) throw EObject_Not_Found(AObject->ID, AObject->sName);
    if (pStored->iRight < dbrAdd) throw EObject_Not_Writable(AObject->ID);
    if (pData)
      for (TObject* p : *pData->OL_Data) Add_To(OL_Data_Modified.get(), static_cast<TD_Data*>(p));
    return;
  }
  // Associative objects without an ID are neither looked for nor created here.
  if (dynamic_cast<TS_Object_Associative*>(AObject)) return;
  TImport_Object_Action iAction = ioaObject_Recognized;
  std::string sName = AObject->sName;
  // The lookup follows iPCM and may create the object. The name may come back altered, and it is
  // kept. iAction reports whether the object was recognised or created.
  const int32_t iID =
      OM->Get_ID_Object_from_Name(AObject->ID_OT, sName, true, iPCM, iAction, AObject->ID_Parent, false);
  if (iID <= 0) throw EImport_Object_Not_Written(AObject->sName);
  AObject->sName = sName;
  AObject->Set_ID(iID);
  if (!pData) return;
  // Sources get the new object's ID. Values of a created object count as new, and those of a
  // recognised object count as changes.
  for (TObject* p : *pData->OL_Source) static_cast<TMD_Source*>(p)->Set_ID_Object(iID);
  TObjectList* pTarget = iAction == ioaObject_Created ? OL_Data_New.get() : OL_Data_Modified.get();
  for (TObject* p : *pData->OL_Data) Add_To(pTarget, static_cast<TD_Data*>(p));
}

void TImport::Import_Objects(TObjectList* AOL_Object, int32_t AID_OT, int32_t AID_Parent) {
  // The new objects' names looked for in the database at once, per type,
  // rather than one by one as each is imported; their answers hold for this
  // list only. Model applications run between the creations could create
  // objects of those names: with them each name is looked for when imported.
  std::map<int32_t, std::vector<std::string>> Names_By_Type;
  // Names are looked up in advance only when model applications are off and names are not ignored
  // by the conflict mode. Objects with an ID, associative objects and objects with no known type
  // are left out.
  if (!bTrigger_MA && iPCM != pcmIgnore_Name) {
    for (TObject* p : *AOL_Object) {
      auto* pObject = dynamic_cast<TS_Object*>(p);
      if (!pObject || pObject->ID > 0 || dynamic_cast<TS_Object_Associative*>(pObject)) continue;
      const int32_t iID_OT = pObject->ID_OT > 0 ? pObject->ID_OT : AID_OT;
      if (iID_OT > 0) Names_By_Type[iID_OT].push_back(pObject->sName);
    }
    for (auto& [iID_OT, Names] : Names_By_Type) Names = OM->Look_For_Names(iID_OT, Names);
  }
  struct TForget {
    TObject_Manager& OM;
    const std::map<int32_t, std::vector<std::string>>& Names_By_Type;
    ~TForget() {
      for (const auto& [iID_OT, Names] : Names_By_Type) OM.Forget_Names(iID_OT, Names);
    }
  } Forget{*OM, Names_By_Type};
  for (TObject* p : *AOL_Object) {
    auto* pObject = dynamic_cast<TS_Object*>(p);
    if (!pObject) continue;
    Import_Object(pObject, AID_OT, AID_Parent);
    if (auto* pData = dynamic_cast<TS_Object_Data*>(pObject)) {
      // Associative objects may have values that name no object. Every other object's values must
      // name one.
      Check_Data(pData->OL_Data.get(), !dynamic_cast<TS_Object_Associative*>(pObject));
      Collect_Sources(pData->OL_Source.get(), AID_OT);
    }
  }
}

void TImport::Check_Data(TObjectList* AOL_Data, bool AObject_Required) {
  for (int i = AOL_Data->Count() - 1; i >= 0; --i) {
    auto* pData = static_cast<TD_Data*>(AOL_Data->Items(i));
    TS_Attribute* pAttribute = Get_Attribute(pData->ID_Attribute, true);
    // Each value needs modify rights on its attribute and, when it names an object, on that
    // object. Any failure throws and stops the whole check.
    if (pAttribute->iRight < dbrModif) throw EAttribute_Not_Writable(pData->ID_Attribute);
    pData->TD = Get_Attribute_TD(pData->ID_Attribute);
    if (pData->ID_Object > 0) {
      TS_Object* pObject = OM->Get_Object(Get_Attribute_ID_OT(pData->ID_Attribute), pData->ID_Object);
      if (!pObject) throw EObject_Not_Found(pData->ID_Object, "");
      if (pObject->iRight < dbrModif) throw EObject_Not_Writable(pData->ID_Object);
    } else if (AObject_Required) {
      throw EObject_Not_Found(0, "");
    }
    pData->Set_Action(dbaNone);
    pData->Set_Action(dbaModif);
    if (!TD_In(pData->TD, Arr_TD_Link)) continue;
    auto* pLink = dynamic_cast<TD_Data_Link*>(pData);
    if (!pLink) continue;
    // Linked objects are looked up under the attribute's destination type.
    const int32_t iID_OT_Dest = Get_Attribute_ID_OT_Destination(pData->ID_Attribute);
    TObjectList* pLinked = pLink->Get_OL_Object();
    // A link that holds only ID strings keeps just those that parse as integers and name a
    // readable object. The IDs are scanned backwards so that deleting one doesn't shift entries
    // that are still to be checked.
    if (!pLinked || pLinked->Empty()) {
      TStringList* pIDs = pLink->Get_SL_ID_Object_Lkd();
      for (int j = pIDs->Count() - 1; j >= 0; --j) {
        int32_t iID = 0;
        if (!TryStrToInt(pIDs->Strings(j), iID) || !OM->Get_Object(iID_OT_Dest, iID)) pIDs->Delete(j);
      }
      continue;
    }
    // Linked objects are imported as the attribute's destination type, with the attribute's
    // filtering object as their default parent. The link value is then replaced by their IDs.
    Import_Objects(pLinked, iID_OT_Dest, Get_Attribute_ID_Object_Filtering(pData->ID_Attribute));
    TStringList IDs;
    for (TObject* p : *pLinked)
      if (auto* pObject = dynamic_cast<TS_Object*>(p)) IDs.Add(std::to_string(pObject->ID));
    pLink->Set_Value(&IDs, true);
  }
}

void TImport::Collect_Sources(TObjectList* AOL_Source, int32_t AID_OT) {
  if (!AOL_Source) return;
  for (TObject* p : *AOL_Source) {
    auto* pSource = static_cast<TMD_Source*>(p);
    TS_Attribute* pAttribute = Get_Attribute(pSource->ID_Attribute, true);
    if (pAttribute->iRight < dbrModif) throw EAttribute_Not_Writable(pSource->ID_Attribute);
    TS_Object* pObject = OM->Get_Object(AID_OT, pSource->ID_Object);
    if (!pObject) throw EObject_Not_Found(pSource->ID_Object, "");
    if (pObject->iRight < dbrModif) throw EObject_Not_Writable(pSource->ID_Object);
    // The three lists are appended together, so the attribute, the object ID and the source at any
    // one index belong together.
    OL_Attribute_For_Sources->Add(pAttribute);
    SL_ID_Object_For_Sources->Add(std::to_string(pSource->ID_Object));
    OL_Source->Add(pSource);
  }
}

std::string TImport::Write_Imported_Data() {
  // Sources are reconciled before any value is written.
  if (!OL_Source->Empty()) Reconcile_Sources();
  std::string sResult;
  if (!OL_Data_New->Empty()) {
    TObjectList Stored(true);
    // New values are written before changes, and each call's results are joined with "|". Each
    // list and its membership set are cleared together after the write, so Add_To accepts the same
    // values again in a later run.
    Write_Data(sResult, OL_Data_New.get(), &Stored, bHandle_Tracking, bTrigger_MA);
    OL_Data_New->Clear();
    FNew_Members.clear();
  }
  if (!OL_Data_Modified->Empty()) {
    std::string sModified;
    Write_Data(sModified, OL_Data_Modified.get(), nullptr, bHandle_Tracking, bTrigger_MA);
    sResult = Add_Str(sResult, sModified, "|");
    OL_Data_Modified->Clear();
    FModified_Members.clear();
  }
  // Sources are deleted, where needed, only after both writes. The three source lists are then
  // cleared.
  for (TObject* p : *OL_Source) static_cast<TMD_Source*>(p)->Delete_If_Necessary();
  OL_Source->Clear();
  OL_Attribute_For_Sources->Clear();
  SL_ID_Object_For_Sources->Clear();
  return sResult;
}
