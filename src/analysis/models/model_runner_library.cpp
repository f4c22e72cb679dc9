// Library models: the model's function called in a library loaded for the
// run and unloaded on every way out.
#include <memory>
#include <stdexcept>
#include <string>

#include "analysis/models/model_execution.h"
#include "lumden/coded_error.h"
#include "platform/exception.h"
#include "platform/files/dynamic_library.h"
#include "platform/sys_utils.h"

namespace {
// An item rebuilt by the library's own code: nothing of it may point into the
// model's library once that is unloaded (a variant's shared state was
// made there). An interface is not kept: no output kind takes one, and one
// the model made would be released by code that is gone.
TVarRec Own_Copy(const TVarRec& AItem) {
  TVarRec Item;
  Item.VType = AItem.VType;
  Item.VInteger = AItem.VInteger;
  Item.VBoolean = AItem.VBoolean;
  Item.VChar = AItem.VChar;
  Item.VExtended = AItem.VExtended;
  Item.VInt64 = AItem.VInt64;
  Item.VString = std::string(AItem.VString.data(), AItem.VString.size());
  Item.VObject = AItem.VObject;
  if (AItem.VVariant) Item.VVariant = std::make_shared<Variant>(*AItem.VVariant);
  return Item;
}
}  // namespace

bool Run_Library_Model(TModel_Run& ARun) {
  const std::string sPath = Model_File_Path(ARun.Model, false);
  std::unique_ptr<TDynamic_Library> Library;
  try {
    Library = std::make_unique<TDynamic_Library>(sPath);
  } catch (const EOSError&) {
    throw EDll_Not_Loaded(sPath);
  }
  auto pFunction = reinterpret_cast<TModel_Function>(Library->Resolve(ARun.Model.sFunction_Name));
  if (!pFunction) throw EDll_Function_Not_Found(ExtractFileName(sPath), ARun.Model.sFunction_Name);
  TVarRecs Outputs;
  try {
    pFunction(Outputs, ARun.Inputs.data(), static_cast<int32_t>(ARun.Inputs.size()) - 1);
    ARun.Outputs.clear();
    for (const TVarRec& Item : Outputs) ARun.Outputs.push_back(Own_Copy(Item));
    Outputs.clear();
  } catch (const std::exception& E) {
    throw EMA_Dll_Exception(E);
  } catch (...) {
    throw EMA_Dll_Exception(std::runtime_error("The model's function raised an unknown exception."));
  }
  return true;
}
