// A small host program: shows what a host can do with the library so far.
#include <iostream>
#include <memory>

#include "api/lumden.h"

namespace {
TTree_Object* New_Node(int32_t AID, int32_t AParent, int32_t AOrder, const std::string& AName) {
  TTree_Object* p = Create_Tree_Object();
  p->Set_ID(AID);
  p->Set_ID_Parent(AParent);
  p->Set_Order(AOrder);
  p->Set_Name(AName);
  p->Set_Folder(AParent == 0);
  return p;
}

void Print(const char* ATitle, TObjectList* AList) {
  std::cout << ATitle << ":\n";
  for (TObject* pObject : *AList) {
    auto* p = dynamic_cast<TTree_Object*>(pObject);
    if (p) std::cout << "  " << p->Get_Name() << " (ID " << p->Get_ID() << ", parent " << p->Get_ID_Parent() << ")\n";
  }
}
}  // namespace

int main() {
  try {
    // A small catalogue: two folders of pumps and valves.
    TObjectList olTree(true);
    olTree.Add(New_Node(1, 0, 2, "Pumps"));
    olTree.Add(New_Node(2, 1, 2, "Centrifugal pump"));
    olTree.Add(New_Node(3, 1, 1, "Piston pump"));
    olTree.Add(New_Node(4, 0, 1, "Valves"));
    olTree.Add(New_Node(5, 4, 1, "Ball valve"));
    olTree.Add(New_Node(6, 2, 1, "Pump PX-200"));
    Print("The catalogue as given", &olTree);

    std::unique_ptr<TObjectList> pPumps(Create_OL_Filtered_From_Parent(&olTree, 1, false, false, true));
    Print("Everything under Pumps (depth first)", pPumps.get());

    std::cout << "Identifiers: " << OLToStr_ID(&olTree, ";") << "\n";
    TTree_Object* pRoot = Get_Object_Parent(&olTree, 6);
    std::cout << "Root of \"Pump PX-200\": " << (pRoot ? pRoot->Get_Name() : "none") << "\n";
    TNamed_Object* pValve = Get_Named_Object(&olTree, "Ball valve", true, false);
    std::cout << "Found by name: " << (pValve ? pValve->Get_Name() : "none") << "\n";

    Set_Expert_Mode(true);
    std::cout << "In expert mode: " << pValve->Get_Name() << "\n";
    Set_Expert_Mode(false);

    std::cout << "As XML: " << pValve->ToXML(xmlvComplete, "", false, "") << "\n";
    return 0;
  } catch (const ECoded_Error& e) {
    std::cerr << "Error " << e.iError_Code << ": " << e.Message() << "\n";
  } catch (const Exception& e) {
    std::cerr << "Error: " << e.Message() << "\n";
  }
  return 1;
}
