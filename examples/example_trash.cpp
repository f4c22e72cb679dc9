// The example host's trash and copies: a valve with a seat put into the
// trash, restored at the root, then copied with its reference; the tree
// printed after each step.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

namespace {
// The valves outside the trash, then those in it, each under its parent.
void Print_Valves(const char* ATitle, int32_t AID_OT) {
  std::cout << "  " << ATitle << ":\n";
  for (int32_t iParent : {0, -1000}) {
    std::unique_ptr<TObjectList> pObjects(Create_OL_Object(AID_OT, iParent, true, true, iParent == 0, -3));
    for (TObject* p : *pObjects) {
      auto* pObject = static_cast<TS_Object*>(p);
      const int32_t iID_Parent = pObject->Get_ID_Parent();
      std::cout << "    " << (iID_Parent > 0 ? "  " : "") << pObject->Get_Name()
                << (iID_Parent == -1000 ? "  (in the trash)" : "") << "\n";
    }
  }
}
}  // namespace

void Show_Trash() {
  std::cout << "Trash and copies:\n";
  const int32_t iOT = New_Object_Type("Vanne")->Get_ID();
  const int32_t iReference = New_Attribute(iOT, "Référence vanne", 3);
  Load_Structure();
  try {
    const int32_t iV1 = New_Object("V-1", iOT);
    New_Object("Siège", iOT, iV1);
    std::unique_ptr<TD_Data> pValue(Create_Data_String(iReference, iV1, "REF-V1"));
    std::string sMessage;
    Write_Single_Data(sMessage, pValue.get(), nullptr, false, false);
    Print_Valves("created", iOT);
    std::unique_ptr<TStringList> pIDs(new TStringList());
    pIDs->Add(std::to_string(iV1));
    Delete_Objects(pIDs.get(), true, iOT);
    Print_Valves("V-1 put into the trash with its seat", iOT);
    Restore_Object(iV1, iOT, "V-1", 0, 0, false);
    Print_Valves("V-1 restored at the root", iOT);
    std::unique_ptr<TObjectList> pAttributes(Create_OL_Duplicable_Attribute(iOT, nullptr));
    std::unique_ptr<TS_Object> pCopy(Create_Object_Duplicated(iV1, pAttributes.get(), -3));
    Print_Valves("V-1 copied with its reference", iOT);
  } catch (const ECoded_Error& e) {
    std::cout << "  refused (error " << e.iError_Code << "): " << e.Message() << "\n";
  }
}
