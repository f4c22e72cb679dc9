// The example host's workflow tasks: with a workflow address configured, the
// tasks waiting for the administrator on a new demo object, each with its
// kind; without one, it says so.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

namespace {
// Each of the four named task types gets its own label; any other value, including an
// uninitialised type, reads "not initialised".
const char* Kind_Of(TWF_Task_Type AType) {
  switch (AType) {
    case wfttValidation: return "validation";
    case wfttYesNo: return "yes or no";
    case wfttForm: return "form";
    case wfttMessage: return "message";
    default: return "not initialised";
  }
}
}  // namespace

void Show_Workflow_Tasks() {
  std::cout << "Workflow tasks:\n";
  // Without a workflow address, it returns before creating any demo object.
  if (Get_URL_Workflow().empty()) {
    std::cout << "  no workflow address configured: no server to ask for tasks\n";
    return;
  }
  TObjectList* pTypes = Get_OL_OT_Standard();
  if (!pTypes || pTypes->Empty()) {
    std::cout << "  no object type to make a demo object of\n";
    return;
  }
  // The demo object's type is the first of the standard list; the check above keeps this from
  // reading a null or empty list.
  const int32_t iType = static_cast<TID_Object*>(pTypes->First())->Get_ID();
  try {
    const int32_t iObject = New_Object("Pompe à valider", iType);
    std::unique_ptr<TObjectList> Tasks(Create_OL_WF_Task_Filtered(iType, iObject));
    // When the list is empty, the loop below runs no iteration, so this line is all that is
    // printed.
    if (Tasks->Empty()) std::cout << "  no task waits for " << Get_Active_User_Login() << " on the demo object\n";
    for (TObject* p : *Tasks) {
      auto* pListed = static_cast<TWF_Task*>(p);
      // Each listed task is created again by its identifier to read its details, and freed at the
      // end of its iteration.
      std::unique_ptr<TWF_Task> pTask(Create_WF_Task(iType, iObject, pListed->Get_ID()));
      std::cout << "  " << pTask->Get_Name() << ": " << Kind_Of(pTask->Get_Type()) << ", "
                << pTask->Get_OL_Attribute_Form()->Count() << " attribute(s) to fill";
      if (pTask->Get_Type() == wfttMessage) std::cout << ", \"" << pTask->Get_Message() << "\"";
      std::cout << "\n";
    }
  } catch (const ECoded_Error& e) {
    // A coded error at any step stops the listing; the lines already printed stay.
    std::cout << "  the workflow server could not be asked (error " << e.iError_Code << "): " << e.Message() << "\n";
  }
}
