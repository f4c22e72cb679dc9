// The outputs of a run, in order: new values and the stored values they
// replace collected for one write, the object renamed, XML imported, and the
// items the host reads in the result ("ID_Obj", "sMsg"...).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/models/model_execution.h"
#include "analysis/upward_calls.h"
#include "data/attribute_sets/attribute_sets.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/objects/var_rec_helpers.h"
#include "lumden/data_files.h"
#include "lumden/data_reader.h"
#include "lumden/data_values.h"
#include "lumden/link_values.h"
#include "lumden/object_lifecycle.h"
#include "lumden/object_tree.h"
#include "lumden/structure_cache.h"
#include "lumden/type_codes.h"
#include "platform/sys_utils.h"
#include "platform/text/date_parse.h"

namespace {
// Any string or character variant counts as text; link outputs use this to choose between reading
// names or IDs and taking an object ID.
bool Is_Text(const TVarRec& AItem) {
  switch (AItem.VType) {
    case vtString: case vtPChar: case vtAnsiString: case vtWideString: case vtUnicodeString: case vtChar:
    case vtWideChar: return true;
    default: return false;
  }
}

// Each item is "name=value" appended to the result with "|", which is how the host reads the
// object, message and rename outputs.
void Add_Item(TModel_Run& ARun, const char* AName, const std::string& AValue) {
  ARun.sResult = Add_Str(ARun.sResult, Make_Name_Value(AName, AValue), "|");
}
void Add_Item(TModel_Run& ARun, const char* AName, int32_t AValue) {
  ARun.sResult = Add_Str(ARun.sResult, Make_Name_Value(AName, AValue), "|");
}

// The objects that receive the value: the run's object, or, below a level of
// links, the objects those links reach.
std::vector<int32_t> Target_Objects(TModel_Run& ARun, TS_Attribute_Set& ASet) {
  // Without a link level above the deepest one, only the run's object is a target. Otherwise the
  // targets are the positive linked IDs, deduplicated in order of first appearance: links to 5, 9
  // and 5 give 5 and 9. With no links there are no targets, so no new values are created.
  if (Get_ID_Attribute_Before_Deepest_Level(ASet) <= 0) return {ARun.ID_Object};
  TObjectList Links(false);
  ARun.Manager->Update_OL_Data(&Links, &ASet, dftBefore_Deepest, 0, false);
  std::vector<int32_t> Targets;
  for (TObject* p : Links)
    if (auto* pLink = dynamic_cast<TD_Data_Link*>(p)) {
      TStringList* pIDs = pLink->Get_SL_ID_Object_Lkd();
      for (int i = 0; i < pIDs->Count(); ++i) {
        const int32_t iID = std::atoi(pIDs->Strings(i).c_str());
        if (iID > 0 && std::find(Targets.begin(), Targets.end(), iID) == Targets.end()) Targets.push_back(iID);
      }
    }
  return Targets;
}

// For a date attribute, the text is tried as a date first, then as a number; NaN is returned if
// neither works.
double Default_Number(const std::string& AText, bool ADate) {
  if (ADate) {
    TDateTime fDate;
    if (TryStrToDateTime(AText, fDate)) return fDate;
  }
  return Str_To_Float_Def(AText, NaN);
}

// The new values of one data output (none when it clears); bClear set when
// the stored ones are to go.
void New_Values(TModel_Run& ARun, TMA_Applied_IO& AApplied, const TVarRec& AItem, TS_Attribute& AAttribute,
                const std::vector<int32_t>& ATargets, std::vector<std::unique_ptr<TD_Data>>& AValues, bool& AClear) {
  // For a boolean, empty output clears the value. Output that does not parse falls back to the
  // default, and if the default does not parse either, the value is cleared.
  const int32_t iTD = AAttribute.TD;
  const int32_t iID_Attribute = AAttribute.ID;
  if (iTD == iTD_Boolean) {
    const std::string sText = VarRec_To_Str(AItem, true);
    bool b = false;
    if (sText.empty() || (!Str_To_Bool(sText, b) && !Str_To_Bool(AApplied.sDefault_Value, b))) {
      AClear = true;
      return;
    }
    for (int32_t iTarget : ATargets) AValues.emplace_back(Create_Data_Boolean(iID_Attribute, iTarget, b));
  } else if (TD_In(iTD, Arr_TD_String)) {
    const std::string sText = VarRec_To_Str(AItem, false);
    if (sText.empty()) {
      AClear = true;
      return;
    }
    for (int32_t iTarget : ATargets) AValues.emplace_back(Create_Data_String(iID_Attribute, iTarget, sText));
  } else if (TD_In(iTD, Arr_TD_Link) && iTD != iTD_Link) {
    std::string sItems;
    bool bNames = false;
    if (Is_Text(AItem)) {
      sItems = Get_Token(VarRec_To_Str(AItem, false), 1, "|");
      bNames = ARun.Excel_Model();
    } else if (AItem.VType == vtInteger && AItem.VInteger > 0 &&
               Get_Object_ID_OT(AItem.VInteger) == Get_Attribute_ID_OT_Destination(iID_Attribute)) {
      sItems = std::to_string(AItem.VInteger);
    }
    if (sItems.empty()) return;
    for (int32_t iTarget : ATargets) AValues.emplace_back(Create_Data_Link(iID_Attribute, iTarget, sItems, bNames));
  } else if (TD_In(iTD, Arr_TD_Numerical_Date)) {
    double f = VarRec_To_Float(AItem, false);
    if (std::isnan(f)) f = Default_Number(AApplied.sDefault_Value, TD_In(iTD, Arr_TD_Date));
    if (std::isnan(f)) {
      AClear = true;
      return;
    }
    for (int32_t iTarget : ATargets) AValues.emplace_back(Create_Data_Numerical(iID_Attribute, iTarget, f));
  } else if (iTD == iTD_File) {
    const std::string sPath = VarRec_To_Str(AItem, false);
    if (sPath.empty()) {
      AClear = true;
      return;
    }
    for (int32_t iTarget : ATargets)
      AValues.emplace_back(Create_Data_File_For_Publication(iID_Attribute, iTarget, sPath, true));
  }
}

// The set's stored values are collected into ARun.Stored, which does not own them, before the
// attribute is checked. The new values then move into ARun.Values, which owns them, so that one
// Write_Data call at the end of the run receives everything.
void Data_Output(TModel_Run& ARun, TMA_Applied_IO& AApplied, const TVarRec& AItem) {
  TS_Attribute_Set* pSet = AApplied.Attribute_Set.get();
  if (!pSet || pSet->ID < 0) return;
  TObjectList Stored(false);
  ARun.Manager->Update_OL_Data(&Stored, pSet, dftDeepest, 0, false);
  for (TObject* p : Stored) ARun.Stored.Add(p);
  TS_Attribute* pAttribute = Get_Attribute(Get_ID_Attribute_Deepest_Level(*pSet), false);
  if (!pAttribute) return;
  const std::vector<int32_t> Targets = Target_Objects(ARun, *pSet);
  std::vector<std::unique_ptr<TD_Data>> Values;
  bool bClear = false;
  New_Values(ARun, AApplied, AItem, *pAttribute, Targets, Values, bClear);
  for (auto& Value : Values)
    if (Value) ARun.Values.Add(Value.release());
  // Stored values are queued for deletion only when clearing or when the attribute has a list;
  // otherwise the new values go to the write alone.
  if (!bClear && !pAttribute->Get_List()) return;
  for (TObject* p : Stored) {
    // Copies are needed because the stored values belong to the manager, while ARun.Values owns
    // and frees its items.
    auto* pCopy = static_cast<TD_Data*>(static_cast<TD_Data*>(p)->Copy());
    pCopy->Set_Action(dbaDel);
    ARun.Values.Add(pCopy);
  }
}

// An integer output is taken as an object ID; text is looked up as an object name within the run's
// object type. An ID_Obj item is added only for a positive result, and its presence then stops
// Add_ID_Obj_Unless_There from adding the run's own object.
void Object_Output(TModel_Run& ARun, const TVarRec& AItem) {
  int32_t iID = 0;
  if (AItem.VType == vtInteger) {
    iID = AItem.VInteger;
  } else {
    const std::string sName = VarRec_To_Str(AItem, true);
    if (!sName.empty()) iID = Get_ID_Object_From_Name(sName, ARun.ID_OT, -1);
  }
  if (iID > 0) Add_Item(ARun, "ID_Obj", iID);
}

// The output text is either a file path or the XML itself. The import's answer is appended to the
// result, and the run's object ID is added unless one is already there.
void XML_Output(TModel_Run& ARun, const TVarRec& AItem, bool AFile) {
  const std::string sText = VarRec_To_Str(AItem, true);
  TAnalysis_Upward_Calls& Calls = Analysis_Upward_Calls();
  ARun.sResult += AFile ? Calls.Import_XML_File(sText, ARun.ID_Object, ARun.Application.bEnable_MA)
                        : Calls.Import_XML_Flow(sText, ARun.ID_Object, ARun.Application.bEnable_MA);
  Add_ID_Obj_Unless_There(ARun);
}

// Output kinds not listed here, including data with sources, are ignored.
void Handle_Output(TModel_Run& ARun, TMA_Applied_IO& AApplied, const TVarRec& AItem) {
  switch (AApplied.iApplied_IO_Type) {
    case aiotObject: Object_Output(ARun, AItem); break;
    case aiotData: Data_Output(ARun, AApplied, AItem); break;
    case aiotObject_Name:
      if (const std::string sName = VarRec_To_Str(AItem, false); !sName.empty()) {
        Add_Item(ARun, "sObject_Name", Rename_Object(sName, ARun.ID_OT, ARun.ID_Object, true, ""));
        Add_Item(ARun, "ID_Object_Renamed", ARun.ID_Object);
      }
      break;
    case aiotBanner_Path:
    case aiotHTML_Code:
    case aiotMessage: {
      const std::string sText = VarRec_To_Str(AItem, true);
      if (sText.empty()) break;
      const char* sName = AApplied.iApplied_IO_Type == aiotBanner_Path ? "sBanner_Path"
                          : AApplied.iApplied_IO_Type == aiotHTML_Code ? "sHTML_Code"
                                                                       : "sMsg";
      Add_Item(ARun, sName, sText);
      break;
    }
    case aiotXML_Flow: XML_Output(ARun, AItem, false); break;
    case aiotXML_File: XML_Output(ARun, AItem, true); break;
    default: break;
  }
}
}  // namespace

// Outputs are paired with the applied outputs by position, so item i goes to applied output i.
// Items beyond the number of applied outputs are ignored. The program runner returns exactly one
// item per applied output, while a library model returns whatever its function produced.
void Handle_Outputs(TModel_Run& ARun) {
  TObjectList& Applied = *ARun.Application.OL_Applied_Output;
  // A model that answers fewer items than outputs leaves the others alone.
  const int iCount = std::min(Applied.Count(), static_cast<int>(ARun.Outputs.size()));
  for (int i = 0; i < iCount; ++i) Handle_Output(ARun, *Applied.As<TMA_Applied_IO>(i), ARun.Outputs[i]);
}
