// Copies of objects: a plain copy with chosen attributes, a copy along
// duplication settings (its values imported), the duplicable attributes of a
// type, new values from advanced-creation settings, and names turned into
// identifiers.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/data_manager/data_manager.h"
#include "data/deletion/deletion.h"
#include "data/objects/object_lifecycle.h"
#include "data/objects/objects.h"
#include "data/upward_calls.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/login/translation.h"
#include "foundation/objects/type_code_sets.h"
#include "lumden/login.h"
#include "lumden/attribute_sets.h"
#include "lumden/data_reader.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "lumden/type_codes.h"
#include "lumden/write_data.h"
#include "lumden/xml_factory.h"
#include "platform/object_list.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"
#include "platform/text/string_list.h"
#include "structure/cache/structure_cache.h"

namespace {
// The source, readable, loaded; 518 before anything is created otherwise.
std::unique_ptr<TS_Object> Readable_Source(int32_t AID_Object_Source) {
  std::unique_ptr<TS_Object> Source(AID_Object_Source > 0 ? Create_Object(AID_Object_Source, iTD_Object, otNone)
                                                          : nullptr);
  // A non-positive ID skips loading. That case, and an object that loads without a positive ID,
  // both raise EObject_Not_Found with the requested ID, so callers fail before any copy is
  // created.
  if (!Source || Source->ID <= 0) throw EObject_Not_Found(AID_Object_Source, "");
  return Source;
}

// "Copie de <name>" at the source's place; the source moves one step down.
TS_Object* Create_Copy(TS_Object& ASource, bool ARun_Model_Applications, int32_t AKind) {
  // Parent, object type and folder flag come from the source, and its ID is the placement
  // argument. AKind picks the class built. The name comes from the translated "Copie de %s"
  // format.
  return Create_Object_In_DB(Fmt(Tr("Copie de %s"), ASource.sName), ASource.ID_Parent, ASource.ID_OT, ASource.ID,
                             ASource.bFolder, -1, otNone, ARun_Model_Applications, AKind);
}

// The copy takes the name a write's result text gives it ("sObject_Name=...").
void Take_Result_Name(TS_Object& ACopy, const std::string& AResult) {
  // The name is read from the result text with "|" as the separator. An empty result keeps the
  // name the copy was created with.
  const std::string sName = Get_Value_From_Str(AResult, "sObject_Name", "|");
  if (!sName.empty()) ACopy.sName = sName;
}

// Moving the value to the copy and zeroing its ID, with the add action, makes the write add a row
// for the copy instead of touching the source's.
void Make_New_Value(TD_Data& AValue, int32_t AID_Object) {
  AValue.Set_ID_Object(AID_Object);
  AValue.ID = 0;
  AValue.Set_Action(dbaAdd);
}

// An associative value's objects become new, between the copy and their
// right objects, with only their right-hand link and duplicable values.
void Make_New_Associative_Objects(TD_Data_Link_Ass& AValue) {
  // Kept attributes are the right-hand link plus the associative type's duplicable attributes.
  // Anything else, including items that are not TD_Data, is deleted from each associative object.
  const int32_t iRight_Attribute = Get_Ass_Attribute_ID_Right_Attribute(AValue.ID_Attribute);
  std::set<int32_t> setKept{iRight_Attribute};
  std::unique_ptr<TObjectList> Duplicable(
      Create_OL_Duplicable_Attribute(Get_Ass_Attribute_ID_OT_Associative(AValue.ID_Attribute), nullptr));
  for (TObject* p : *Duplicable) setKept.insert(static_cast<TID_Object*>(p)->ID);
  for (TObject* p : *AValue.Get_OL_Object()) {
    auto* pObject = dynamic_cast<TS_Object_Associative*>(p);
    if (!pObject) continue;
    pObject->Set_Action(dbaAdd);
    pObject->Set_ID_Object_Left(AValue.ID_Object);
    TObjectList& Values = *pObject->OL_Data;
    // The walk runs backwards so that Delete(i) only shifts items already visited.
    for (int i = Values.Count() - 1; i >= 0; --i) {
      auto* pData = dynamic_cast<TD_Data*>(Values.Items(i));
      if (!pData || !setKept.count(pData->ID_Attribute)) {
        Values.Delete(i);
        continue;
      }
      pData->ID = 0;
      pData->Set_Action(dbaAdd);
    }
  }
}

TS_Attribute_Set* Settings_Or_Raise(TS_Attribute_Set* ASettings, const char* AFunction, int32_t AID) {
  // A null lookup raises EDev naming the function and the settings ID. Otherwise the pointer is
  // returned, so callers can dereference it at once.
  if (!ASettings) throw EDev(std::string(AFunction) + ": no settings " + std::to_string(AID) + ".");
  return ASettings;
}

// The levels of a set under a parent level, in list order.
std::vector<TS_Attribute_Set_Level*> Levels_Under(TS_Attribute_Set& ASettings, int32_t AID_Parent_Level) {
  // Items are cast to levels without a check. A parent level of 0 yields the top levels, which is
  // where Apply starts.
  std::vector<TS_Attribute_Set_Level*> Levels;
  for (TObject* p : *ASettings.Get_OL_Level())
    if (auto* pLevel = static_cast<TS_Attribute_Set_Level*>(p); pLevel->ID_Parent == AID_Parent_Level)
      Levels.push_back(pLevel);
  return Levels;
}

// One run of duplication settings: the values built for the copy and its
// linked copies, and the linked objects already copied.
struct TDuplication_Run {
  // Values owns every value built in the run. mapCopy_Of makes a linked object reached through
  // several values or levels get a single copy, and mapCopy_Name keeps the copies' names for
  // renaming loaded objects.
  explicit TDuplication_Run(TS_Attribute_Set& ASettings) : Settings(ASettings) {}
  TS_Attribute_Set& Settings;
  TObjectList Values{true};
  std::map<int32_t, int32_t> mapCopy_Of;  // linked object -> its copy
  std::map<int32_t, std::string> mapCopy_Name;

  // The level's values read (by AManager) for the object read from, made new
  // values of the object written.
  std::vector<TD_Data*> New_Values_Of(TData_Manager* AManager, int32_t AID_Attribute, int32_t AID_Read,
                                      int32_t AID_Written) {
    // Without a manager nothing is read. Extract_At removes each value from the owning Read list,
    // so it survives Read's destruction and Values takes ownership. The returned pointers point
    // into Values.
    std::vector<TD_Data*> Added;
    if (!AManager) return Added;
    TObjectList Read(true);
    AManager->Update_OL_Data(&Read, AID_Attribute, AID_Read, true);
    while (!Read.Empty()) {
      auto* pValue = dynamic_cast<TD_Data*>(Read.Extract_At(0));
      if (!pValue) continue;
      Make_New_Value(*pValue, AID_Written);
      Values.Add(pValue);
      Added.push_back(pValue);
    }
    return Added;
  }

  int32_t Copy_Of_Linked(int32_t AID_Linked, int32_t AID_OT) {
    // A linked object already copied in this run returns its earlier copy. Otherwise a new object
    // of the given type is made under the linked object's parent, with model applications run.
    // Only its ID and name are kept, and the loaded object is freed.
    if (const auto It = mapCopy_Of.find(AID_Linked); It != mapCopy_Of.end()) return It->second;
    std::unique_ptr<TS_Object> Copy(Create_Object_In_DB(Fmt(Tr("Copie de %s"), Get_Object_Name(AID_Linked)),
                                                        Get_Object_ID_Parent(AID_Linked), AID_OT, 0, false, -1,
                                                        otNone, true, iTD_Object));
    mapCopy_Of[AID_Linked] = Copy->ID;
    mapCopy_Name[Copy->ID] = Copy->sName;
    return Copy->ID;
  }

  // The linked objects of the value, in name order, each copied once per
  // run; the value then leads to the copies, whose child levels follow.
  void Duplicate_Linked(TD_Data_Link& AValue, TS_Attribute_Set_Level& ALevel, TData_Manager* AManager,
                        int32_t AID_Written) {
    // Pairs sort by name, then ID. For example, B (7) and A (9) are copied in the order 9, then 7.
    const int32_t iID_OT = Get_Attribute_ID_OT_Destination(ALevel.ID_Attribute);
    std::vector<std::pair<std::string, int32_t>> Linked;
    TStringList* pIDs = AValue.Get_SL_ID_Object_Lkd();
    for (int i = 0; pIDs && i < pIDs->Count(); ++i) {
      const int32_t iID = std::stoi(pIDs->Strings(i));
      Linked.emplace_back(Get_Object_Name(iID), iID);
    }
    std::sort(Linked.begin(), Linked.end());
    auto Copies = std::make_unique<TStringList>();
    for (const auto& [sName, iID] : Linked) {
      // bNew is taken before Copy_Of_Linked, which records the copy. This makes child levels apply
      // once per linked object: the linked object is read through the child manager and its copy
      // is written, with this value as the upper one.
      const bool bNew = !mapCopy_Of.count(iID);
      const int32_t iCopy = Copy_Of_Linked(iID, iID_OT);
      Copies->Add(std::to_string(iCopy));
      if (bNew) Apply(ALevel.ID, AManager ? AManager->Get_DM_Child() : nullptr, iID, iCopy, &AValue, AID_Written);
    }
    // The value's ID list is replaced by the copies' IDs. Its loaded objects then take each copy's
    // ID and name, so both views of the value agree.
    AValue.Set_Value(Copies.get(), true);
    if (TObjectList* pObjects = AValue.Get_OL_Object())
      for (TObject* p : *pObjects) {
        auto* pObject = static_cast<TS_Object*>(p);
        if (const auto It = mapCopy_Of.find(pObject->ID); It != mapCopy_Of.end()) {
          pObject->ID = It->second;
          pObject->sName = mapCopy_Name[It->second];
        }
      }
  }

  // The levels under AID_Parent_Level, from the top: AID_Read is the object
  // whose values they take, AID_Written the object being written, AUpper the
  // upper level's value and AID_Upper its object (the copy itself at the top).
  void Apply(int32_t AID_Parent_Level, TData_Manager* AManager, int32_t AID_Read, int32_t AID_Written,
             TD_Data_Link* AUpper, int32_t AID_Upper) {
    // Duplicate and Modify levels both copy the read object's values onto the written one. Replace
    // adds a link from the written object to AID_Upper. Add-duplicating puts AID_Written into the
    // upper value when there is one; otherwise it adds a link on AID_Upper pointing to it. Other
    // level types are ignored.
    for (TS_Attribute_Set_Level* pLevel : Levels_Under(Settings, AID_Parent_Level)) {
      const int32_t iID_Attribute = pLevel->ID_Attribute;
      switch (pLevel->Get_Type()) {
        case ltDuplicate_Data:
        case ltModify_Data:
          New_Values_Of(AManager, iID_Attribute, AID_Read, AID_Written);
          break;
        case ltDuplicate_Lkd_Objects:
          for (TD_Data* pValue : New_Values_Of(AManager, iID_Attribute, AID_Read, AID_Written))
            if (auto* pLink = dynamic_cast<TD_Data_Link*>(pValue)) Duplicate_Linked(*pLink, *pLevel, AManager, AID_Written);
          break;
        case ltReplace_Lkd_Object: {
          std::unique_ptr<TD_Data> Link(Create_Data_Link(iID_Attribute, AID_Written, std::to_string(AID_Upper), false));
          Link->Set_Action(dbaAdd);
          Values.Add(Link.release());
          break;
        }
        case ltAdd_Duplicating_Object_To_Lnk:
          if (AUpper) {
            AUpper->Set_Value(AID_Written, false);
          } else {
            std::unique_ptr<TD_Data> Link(Create_Data_Link(iID_Attribute, AID_Upper, std::to_string(AID_Written), false));
            Link->Set_Action(dbaAdd);
            Values.Add(Link.release());
          }
          break;
        default:
          break;
      }
    }
  }
};
}  // namespace

TObjectList* Create_OL_Duplicable_Attribute(int32_t AID_OT, TObjectList* AOL_Excluded_Link) {
  // The list does not own its items, so freeing it leaves the cached attributes alone; the caller
  // owns the list. A non-positive or unknown type yields an empty list.
  auto Result = std::make_unique<TObjectList>(false);
  if (AID_OT <= 0) return Result.release();
  TObjectList* pAttributes = Get_OT_OL_Attribute(AID_OT);
  if (!pAttributes) return Result.release();
  for (TObject* p : *pAttributes) {
    auto* pAttribute = static_cast<TID_Object*>(p);
    if (pAttribute->TD == iTD_Group || pAttribute->TD == iTD_Tab) continue;
    // Groups, tabs, inherited attributes and attributes declared on another type are left out.
    if (Get_Attribute_ID_OT(pAttribute->ID) != AID_OT || Get_Attribute_Inherited(pAttribute->ID)) continue;
    // Directed links with neither inverse multiplicity nor associativity are excluded. They go
    // into AOL_Excluded_Link when one is given.
    if (TD_In(pAttribute->TD, Arr_TD_Directed_Link) && !Get_Attribute_Multiplicity_Inverse_Link(pAttribute->ID) &&
        !Get_Attribute_Associativity(pAttribute->ID)) {
      if (AOL_Excluded_Link) AOL_Excluded_Link->Add(p);
      continue;
    }
    Result->Add(p);
  }
  return Result.release();
}

TS_Object* Create_Object_Duplicated(int32_t AID_Object_Source, TObjectList* AOL_Attribute, int32_t AKind) {
  std::unique_ptr<TS_Object> Source = Readable_Source(AID_Object_Source);
  std::unique_ptr<TS_Object> Copy(Create_Copy(*Source, true, AKind));
  // Folders, and calls with no attributes, return the bare copy. Otherwise the source's values for
  // the attributes are read in full and turned into new values of the copy, including the
  // associative objects.
  if (Source->bFolder || !AOL_Attribute || AOL_Attribute->Empty()) return Copy.release();
  std::unique_ptr<TObjectList> Values(Create_OL_Data_From_Object(AOL_Attribute, Source->ID, false, armAll));
  for (int i = Values->Count() - 1; i >= 0; --i) {
    auto* pValue = static_cast<TD_Data*>(Values->Items(i));
    Make_New_Value(*pValue, Copy->ID);
    if (auto* pAssociative = dynamic_cast<TD_Data_Link_Ass*>(pValue)) Make_New_Associative_Objects(*pAssociative);
  }
  // The copy stays even when its values fail to write.
  std::string sResult;
  Write_Data(sResult, Values.get(), nullptr, true, true);
  Take_Result_Name(*Copy, sResult);
  return Copy.release();
}

TS_Object* Create_Object_From_Duplication_Settings(int32_t AID_Object_Source, int32_t AID_Duplication_Settings,
                                                   int32_t AKind) {
  // Settings are checked before the source, so missing settings raise before any object is read or
  // created. The same trigger flag governs both the copy's creation and the import.
  TS_Attribute_Set& Settings = *Settings_Or_Raise(Get_Duplication_Settings(AID_Duplication_Settings),
                                                  "Create_Object_From_Duplication_Settings", AID_Duplication_Settings);
  std::unique_ptr<TS_Object> Source = Readable_Source(AID_Object_Source);
  const bool bTrigger = Settings.Get_Trigger_MA();
  std::unique_ptr<TS_Object> Copy(Create_Copy(*Source, bTrigger, AKind));
  if (Copy->bFolder) return Copy.release();
  // The manager reads only the source, for the settings' attributes, with a mask of the
  // modify-data and replace-link level types.
  std::unique_ptr<TData_Manager> Manager(Create_Data_Manager(armLeft_Link, true, 1u << dmqData, qctSingle_Object));
  Manager->Add_To_Preselection(Source->ID);
  Manager->Add_To_Attributes(&Settings, true, false, (1u << ltModify_Data) | (1u << ltReplace_Lkd_Object));
  Manager->Read();
  TDuplication_Run Run(Settings);
  Run.Apply(0, Manager.get(), Source->ID, Copy->ID, nullptr, Copy->ID);
  // When no level built a value, the import is skipped and the copy keeps its created name.
  if (Run.Values.Empty()) return Copy.release();
  Take_Result_Name(*Copy, Data_Upward_Calls().Import_Duplicated_Data(&Run.Values, bTrigger));
  return Copy.release();
}

void Fill_Object_From_Advanced_Creation_Settings(int32_t AID_Object, int32_t AID_Advanced_Creation_Settings) {
  TS_Attribute_Set& Settings =
      *Settings_Or_Raise(Get_Advanced_Creation_Settings(AID_Advanced_Creation_Settings),
                         "Fill_Object_From_Advanced_Creation_Settings", AID_Advanced_Creation_Settings);
  TObjectList Values(true);
  // Every level is walked, not only the top ones. Defined values come from the level's XML, the
  // current date becomes a numeric value, and the active user becomes a link.
  for (TObject* p : *Settings.Get_OL_Level()) {
    auto* pLevel = static_cast<TS_Attribute_Set_Level*>(p);
    std::unique_ptr<TObject> Built;
    switch (pLevel->Get_Type()) {
      case ltDefined_Value:
        Built.reset(Create_Object_From_XML(pLevel->Get_XML(), ""));
        break;
      case ltCurrent_Date:
        Built.reset(Create_Data_Numerical(pLevel->ID_Attribute, AID_Object, Date()));
        break;
      case ltActive_User:
        Built.reset(Create_Data_Link(pLevel->ID_Attribute, AID_Object, std::to_string(Get_Active_User_ID_Object()), false));
        break;
      default:
        continue;
    }
    auto* pValue = dynamic_cast<TD_Data*>(Built.get());
    // Whatever the XML built that is not a value is freed here by Built.
    if (!pValue) continue;  // a defined value that is not a value
    // Object and attribute are set again after building, so an XML value takes the target object
    // and the level's attribute.
    pValue->Set_ID_Object(AID_Object);
    pValue->ID_Attribute = pLevel->ID_Attribute;
    pValue->Set_Action(dbaAdd);
    Values.Add(Built.release());
  }
  std::string sResult;
  // The write's result text is not read.
  Write_Data(sResult, &Values, nullptr, true, true);
}

TStringList* Create_SL_ID_Object_From_Names(int32_t AID_OT, TStringList* ASL_Name) {
  // A null list gives an empty result. Names with no object of the type are skipped, so the result
  // can be shorter than the input. The caller owns the returned list.
  auto Result = std::make_unique<TStringList>();
  for (int i = 0; ASL_Name && i < ASL_Name->Count(); ++i)
    if (const int32_t iID = Get_ID_Object_From_Name(ASL_Name->Strings(i), AID_OT, -1); iID > 0)
      Result->Add(std::to_string(iID));
  return Result.release();
}
