// Running model applications: the cached applications an event keeps, the
// run of each (values read, model called, outputs handled, values written),
// and the data layer's call that runs them after writes, creations and moves.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/models/model_execution.h"
#include "analysis/models/models.h"
#include "data/upward_calls.h"
#include "foundation/helpers/text_helpers.h"
#include "lumden/coded_error.h"
#include "lumden/paths.h"
#include "lumden/startup.h"
#include "lumden/structure_cache.h"
#include "lumden/write_data.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
bool Platform_Kept(const TMA_Model_Application& AApplication, bool AWeb) {
  switch (AApplication.iModel_Compatibility_Mode) {
    case mcmWindows: return !AWeb;
    case mcmWEB: return AWeb;
    default: return true;
  }
}

bool Attributes_Kept(const TMA_Model_Application& AApplication, TEvent AEvent,
                     const std::vector<int32_t>& AArr_ID_Attribute) {
  if (AArr_ID_Attribute.empty()) return true;
  if (AEvent != eOn_Write && AEvent != eOn_Tab_Display && AEvent != eOn_Object_Checked) return true;
  for (int32_t iID : AApplication.Arr_ID_Attribute)
    if (std::find(AArr_ID_Attribute.begin(), AArr_ID_Attribute.end(), iID) != AArr_ID_Attribute.end()) return true;
  return false;
}

bool Contains_ID_Obj(const std::string& AText) { return UpperCase(AText).find("ID_OBJ") != std::string::npos; }
}  // namespace

TMA_Model* Get_Model(int32_t AID, TObjectList* AOL_Model) {
  TObjectList* pList = AOL_Model ? AOL_Model : Get_OL_Model();
  if (!pList) return nullptr;
  for (TObject* p : *pList)
    if (auto* pModel = dynamic_cast<TMA_Model*>(p); pModel && pModel->ID == AID) return pModel;
  return nullptr;
}

TMA_Model_Application* Get_Model_Application(int32_t AID) {
  TObjectList* pList = Get_OL_Model_Application();
  if (!pList) return nullptr;
  for (TObject* p : *pList)
    if (auto* pApplication = dynamic_cast<TMA_Model_Application*>(p); pApplication && pApplication->ID == AID)
      return pApplication;
  return nullptr;
}

// A scan of integers over the cached applications: the event is compared
// first, so a write pays a few comparisons per application.
TObjectList* Create_OL_Model_Application_Filtered(TEvent AEvent, int32_t AID_OT,
                                                  const std::vector<int32_t>& AArr_ID_Attribute, TRW_Mode ARW_Mode) {
  auto Result = std::make_unique<TObjectList>(false);
  TObjectList* pList = Get_OL_Model_Application();
  if (!pList) return Result.release();
  const bool bWeb = Get_Log_Action_Context() == lacKORVAL_Web;
  for (TObject* p : *pList) {
    auto* pApplication = static_cast<TMA_Model_Application*>(p);
    if (pApplication->iEvent != AEvent) continue;
    if (AID_OT > 0 && pApplication->ID_S_Object_Type != AID_OT) continue;
    if (!pApplication->bEnabled || !Platform_Kept(*pApplication, bWeb)) continue;
    if (ARW_Mode != rwmUndefined && pApplication->iRW_Mode != ARW_Mode && pApplication->iRW_Mode != rwmBoth) continue;
    if (!Attributes_Kept(*pApplication, AEvent, AArr_ID_Attribute)) continue;
    Result->Add(pApplication);
  }
  return Result.release();
}

void Execute_Model_Applications(std::string& AResult, TEvent AEvent, int32_t AID_OT, int32_t AID_Object,
                                const std::vector<int32_t>& AArr_ID_Attribute) {
  AResult.clear();
  if (AEvent != eOn_Authentificated && AID_OT <= 0)
    throw EMA_Object_Type_Undefined("Execute_Model_Applications", AEvent);
  std::unique_ptr<TObjectList> Applications(
      Create_OL_Model_Application_Filtered(AEvent, AID_OT, AArr_ID_Attribute, rwmUndefined));
  // Identifiers: a run that writes may run applications again, never reloads the cache, but keeps to ids.
  std::vector<int32_t> IDs;
  for (TObject* p : *Applications) IDs.push_back(static_cast<TMA_Model_Application*>(p)->ID);
  Applications.reset();
  for (int32_t iID : IDs) {
    std::string sResult;
    Execute_Model_Application(sResult, iID, AID_Object, AID_OT);
    AResult = Add_Str(AResult, sResult, "|");
  }
}

void Execute_Model_Application(std::string& AResult, int32_t AID_MA, int32_t AID_Object, int32_t AID_OT) {
  AResult.clear();
  TMA_Model_Application* pApplication = Get_Model_Application(AID_MA);
  if (!pApplication) return;
  TMA_Model* pModel = Get_Model(pApplication->ID_Model, nullptr);
  if (!pModel) return;
  TModel_Run Run(*pApplication, *pModel);
  Run.ID_Object = AID_Object;
  Run.ID_OT = AID_OT;
  Read_Run_Values(Run);
  Build_Inputs(Run);
  bool bOutputs = false;
  switch (pModel->iModel_Type) {
    case mtDll: bOutputs = Run_Library_Model(Run); break;
    case mtExcel: bOutputs = Run_Workbook_Model(Run); break;
    case mtExecutable: bOutputs = Run_Program_Model(Run); break;
    default: break;  // a web page runs in the web host; the visible groups have their own calls
  }
  if (bOutputs) Handle_Outputs(Run);
  if (!Run.Values.Empty()) {
    std::string sMessage;
    Write_Data(sMessage, &Run.Values, &Run.Stored, true, pApplication->bEnable_MA);
    Run.sResult += sMessage;
    Add_ID_Obj_Unless_There(Run);
  }
  AResult = Run.sResult;
}

void Add_ID_Obj_Unless_There(TModel_Run& ARun) {
  if (!Contains_ID_Obj(ARun.sResult))
    ARun.sResult = Add_Str(ARun.sResult, Make_Name_Value("ID_Obj", ARun.ID_Object), "|");
}

std::string Model_File_Path(const TMA_Model& AModel, bool AMust_Exist) {
  std::string sStored = AModel.sRPath_File;
  std::replace(sStored.begin(), sStored.end(), '\\', '/');
  const std::filesystem::path Stored = std::filesystem::path(sStored).lexically_normal();
  // A stored absolute path names the file itself, and runs only when it is there.
  if (Stored.is_absolute()) {
    if (!FileExists(sStored)) throw EFile_Missing(sStored);
    return sStored;
  }
  // A relative path is read below the models folder, never against the
  // working folder, and may not climb out of it.
  const std::string sPath = Get_Dir_CR_Models() + sStored;
  const bool bOutside = sStored.empty() || Stored.has_root_name() || Stored.has_root_directory() ||
                        Stored.empty() || *Stored.begin() == "..";
  if (bOutside || (AMust_Exist && !FileExists(sPath))) throw EFile_Missing(sPath);
  return sPath;
}

TMA_IO* Model_IO_Of(TObjectList* AOL_IO, const TMA_Applied_IO& AApplied) {
  if (!AOL_IO || AApplied.ID_IO <= 0) return nullptr;
  for (TObject* p : *AOL_IO)
    if (auto* pIO = static_cast<TMA_IO*>(p); pIO->ID == AApplied.ID_IO) return pIO;
  return nullptr;
}

void Load_Model_Execution() {
  Data_Upward_Calls().Execute_Model_Applications = [](int32_t AEvent, int32_t AID_OT, int32_t AID_Object,
                                                      const std::vector<int32_t>& AID_Attributes) {
    std::string sResult;
    Execute_Model_Applications(sResult, static_cast<TEvent>(AEvent), AID_OT, AID_Object, AID_Attributes);
    return sResult;
  };
  // Objects put into the trash: each application in turn on each object in turn.
  Data_Upward_Calls().Execute_Model_Applications_On_Objects = [](int32_t AEvent, int32_t AID_OT, TObjectList* AOL_Object) {
    if (!AOL_Object || AOL_Object->Empty()) return;
    std::unique_ptr<TObjectList> Applications(
        Create_OL_Model_Application_Filtered(static_cast<TEvent>(AEvent), AID_OT, {}, rwmUndefined));
    std::vector<int32_t> IDs;
    for (TObject* p : *Applications) IDs.push_back(static_cast<TMA_Model_Application*>(p)->ID);
    Applications.reset();
    for (int32_t iID : IDs)
      for (TObject* p : *AOL_Object) {
        std::string sResult;
        Execute_Model_Application(sResult, iID, static_cast<TID_Object*>(p)->ID, AID_OT);
      }
  };
}
