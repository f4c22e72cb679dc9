// The example host's object lists, in memory: a small catalogue of pumps and
// valves as tree objects, sorted by two codes, filtered under a folder, its
// root and a named object found, then written as XML and read back by the
// object factory into a new list.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"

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

void Show_Object_Lists() {
  // A small catalogue: two folders of pumps and valves.
  TObjectList olTree(true);
  olTree.Add(New_Node(1, 0, 2, "Pumps"));
  olTree.Add(New_Node(2, 1, 2, "Centrifugal pump"));
  olTree.Add(New_Node(3, 1, 1, "Piston pump"));
  olTree.Add(New_Node(4, 0, 1, "Valves"));
  olTree.Add(New_Node(5, 4, 1, "Ball valve"));
  olTree.Add(New_Node(6, 2, 1, "Pump PX-200"));
  Print("The catalogue as given", &olTree);

  Sort_OL(&olTree, 7);
  Print("In tree order (sort code 7)", &olTree);
  Sort_OL(&olTree, 5);
  Print("By name (sort code 5)", &olTree);

  std::unique_ptr<TObjectList> pPumps(Create_OL_Filtered_From_Parent(&olTree, 1, false, false, true));
  Print("Everything under Pumps (depth first)", pPumps.get());
  TTree_Object* pRoot = Get_Object_Parent(&olTree, 6);
  std::cout << "Root of \"Pump PX-200\": " << (pRoot ? pRoot->Get_Name() : "none") << "\n";

  Set_Expert_Mode(true);
  std::cout << "In expert mode: " << Get_Named_Object(&olTree, "Ball valve", true, false)->Get_Name() << "\n";
  Set_Expert_Mode(false);

  // Written as XML, then read back by the object factory into a new list.
  std::string sXML = OLToXML(&olTree, xmlvComplete, "", false, "OTs");
  std::cout << "As XML: " << sXML << "\n";
  std::unique_ptr<TObject> pRead(Create_Object_From_XML(sXML, ""));
  auto* pList = dynamic_cast<TObjectList*>(pRead.get());
  if (pList) {
    Sort_OL(pList, 1);
    Print("Read back from the XML, by identifier", pList);
  }
  std::cout << "Type names: " << TDToStr(-3) << ", " << TDToStr(51) << ", " << TDToStr(1004) << "\n";
}
