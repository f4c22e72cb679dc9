// Macros of open workbooks and documents, with up to 13 inputs.
#include <vector>

#include "foundation/office/office_automation.h"
#include "foundation/office/office_process.h"
#include "foundation/objects/var_rec_helpers.h"
#include "platform/exception.h"

namespace {

// Runs the macro; EOleException (or a coded error of the inputs) on failure.
Variant Run(const Variant& AApplication, const std::string& ADocument_Name, const std::string& AMacro_Name,
            const TVarRecs& AInputs) {
  // The count is checked before the application reference is even looked up; 14 inputs, for
  // instance, raise EMacro_Nb_Inputs_Not_Handled carrying 14.
  if (AInputs.size() > static_cast<size_t>(Office_Macro_Max_Inputs))
    throw EMacro_Nb_Inputs_Not_Handled(static_cast<int32_t>(AInputs.size()));
  const TOffice_Reference& Application = Office_Reference_Of(AApplication, "an application");
  // Reserving keeps the vector from reallocating while it fills, so no converted input moves away
  // from the text its value was built over; Inputs then copies the plain values into the array the
  // plug-in takes.
  std::vector<TOffice_Value_In> Held;
  Held.reserve(AInputs.size());
  for (const TVarRec& Item : AInputs) Held.emplace_back(VarRec_To_Variant(Item));
  std::vector<TOffice_Value> Inputs;
  for (const TOffice_Value_In& v : Held) Inputs.push_back(v.Value());
  TOffice_Value Result{};
  char* pMessage = nullptr;
  TOffice_Library& Library = Application.Process().Library();
  int iCode = Library.Run_Macro(Application.Object(), ADocument_Name.c_str(), AMacro_Name.c_str(), Inputs.data(),
                                static_cast<int32_t>(Inputs.size()), &Result, &pMessage);
  // Check raises with the plug-in's message on a non-zero code, so Result is only taken into a
  // variant after success.
  Library.Check(iCode, pMessage);
  return Take_Office_Value(Result, Application.Shared_Process());
}

// With ARaise the failure is rethrown as TError naming the macro and keeping the original message;
// without it the result becomes Null.
template <class TError>
void Run_Or_Null(const Variant& AApplication, const std::string& ADocument_Name, const std::string& AMacro_Name,
                 const TVarRecs& AInputs, Variant& AResult, bool ARaise) {
  try {
    AResult = Run(AApplication, ADocument_Name, AMacro_Name, AInputs);
  } catch (const Exception& e) {
    if (ARaise) throw TError(AMacro_Name, e.Message());
    AResult = Variant::Null();
  }
}

}  // namespace

void Execute_XLS_Macro(const Variant& AApplication, const std::string& AWorkbook_Name, const std::string& AMacro_Name,
                       Variant& AResult, bool ARaise, const TVarRecs& AInputs) {
  Run_Or_Null<EXLS_Macro_Not_Executed>(AApplication, AWorkbook_Name, AMacro_Name, AInputs, AResult, ARaise);
}

void Execute_XLS_Macro_No_Input(const Variant& AApplication, const std::string& AWorkbook_Name,
                                const std::string& AMacro_Name, Variant& AResult, bool ARaise) {
  // Passes no inputs through the default empty list.
  Execute_XLS_Macro(AApplication, AWorkbook_Name, AMacro_Name, AResult, ARaise);
}

void Execute_XLS_Macro_Def(const Variant& AApplication, const std::string& AWorkbook_Name,
                           const std::string& AMacro_Name, Variant& AResult, const Variant& ADefault,
                           const TVarRecs& AInputs) {
  try {
    // Raising is forced so every failure reaches the catch and AResult gets the default instead of
    // Null.
    Execute_XLS_Macro(AApplication, AWorkbook_Name, AMacro_Name, AResult, true, AInputs);
  } catch (const Exception&) {
    AResult = ADefault;
  }
}

void Execute_Word_Macro(const Variant& AApplication, const std::string& AMacro_Name, const TVarRecs& AInputs,
                        Variant& AResult, bool ARaise) {
  // An empty document name is handed to the plug-in for Word macros.
  Run_Or_Null<EWord_Macro_Not_Executed>(AApplication, "", AMacro_Name, AInputs, AResult, ARaise);
}
