// The example host's trash and copies: a valve with a seat put into the
// trash, restored at the root, then copied with its reference; the tree
// printed after each step.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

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
  std::unique_ptr<TS_Object_Type> pValve(Create_Object_Type());
  pValve->Set_Name("Vanne");
  pValve->Write();
  const int32_t iOT = pValve->Get_ID();
  std::unique_ptr<TS_Attribute> pReference(Create_Attribute());
  pReference->Set_Name("Référence vanne");
  pReference->Set_TD(3);
  pReference->Set_ID_OT(iOT);
  pReference->Write();
  Load_Structure();
  try {
    std::unique_ptr<TS_Object> pV1(Create_Object_In_DB("V-1", 0, iOT, 0, false, -1, otNone, false, -3));
    std::unique_ptr<TS_Object> pSeat(Create_Object_In_DB("Siège", pV1->Get_ID(), iOT, 0, false, -1, otNone, false, -3));
    std::unique_ptr<TD_Data> pValue(Create_Data_String(pReference->Get_ID(), pV1->Get_ID(), "REF-V1"));
    std::string sMessage;
    Write_Single_Data(sMessage, pValue.get(), nullptr, false, false);
    Print_Valves("created", iOT);
    std::unique_ptr<TStringList> pIDs(new TStringList());
    pIDs->Add(std::to_string(pV1->Get_ID()));
    Delete_Objects(pIDs.get(), true, iOT);
    Print_Valves("V-1 put into the trash with its seat", iOT);
    Restore_Object(pV1->Get_ID(), iOT, "V-1", 0, 0, false);
    Print_Valves("V-1 restored at the root", iOT);
    std::unique_ptr<TObjectList> pAttributes(Create_OL_Duplicable_Attribute(iOT, nullptr));
    std::unique_ptr<TS_Object> pCopy(Create_Object_Duplicated(pV1->Get_ID(), pAttributes.get(), -3));
    Print_Valves("V-1 copied with its reference", iOT);
  } catch (const ECoded_Error& e) {
    std::cout << "  refused (error " << e.iError_Code << "): " << e.Message() << "\n";
  }
}
