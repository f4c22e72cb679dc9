// The example host's metamodel: an object type with a tab, two attributes and
// a link type to itself, with their hints, and the administrators' right on
// the type, written and deleted again.
#include <iostream>
#include <memory>

#include <lumden/lumden.h>

#include "example_parts.h"

void Show_Metamodel_In_Database() {
  std::unique_ptr<TS_Object_Type> pPump(Create_Object_Type());
  pPump->Set_Name("Pompe");
  pPump->Set_Description("Pompes centrifuges");
  pPump->Write();
  std::unique_ptr<TS_Link_Type> pLink_Type(Create_Link_Type());
  pLink_Type->Set_Name("Alimente");
  pLink_Type->Set_ID_OT_Source(pPump->Get_ID());
  pLink_Type->Set_ID_OT_Destination(pPump->Get_ID());
  pLink_Type->Set_Multiplicity(true);
  pLink_Type->Write();
  std::unique_ptr<TS_Attribute> pTab(Create_Attribute()), pFlow(Create_Attribute()), pFeeds(Create_Attribute());
  pTab->Set_Name("Général");
  pTab->Set_TD(-2);
  pFlow->Set_Name("Débit");
  pFlow->Set_TD(51);
  pFeeds->Set_Name("Alimente");
  pFeeds->Set_TD(121);
  pFeeds->Set_ID_Link_Type(pLink_Type->Get_ID());
  // The tab first: the others go under it.
  for (TS_Attribute* p : {pTab.get(), pFlow.get(), pFeeds.get()}) {
    p->Set_ID_OT(pPump->Get_ID());
    if (p != pTab.get()) p->Set_ID_Parent(pTab->Get_ID());
    p->Write();
  }
  TObjectList Attributes(false), Link_Types(false);
  Attributes.Add(pFlow.get());
  Attributes.Add(pFeeds.get());
  Link_Types.Add(pLink_Type.get());
  std::cout << "  object type hint: " << pPump->Get_Hint() << "\n";
  for (TS_Attribute* p : {pFlow.get(), pFeeds.get()})
    std::cout << "  attribute hint: " << p->Get_Hint() << "  [" << Get_Attribute_TD_Name(p, &Attributes, &Link_Types)
              << "]\n";
  // The administrators' right on the type: its attributes get the deduced right.
  std::unique_ptr<TRM_Right_Object_Type> pRight(Create_Right_Object_Type());
  pRight->Set_ID_Users_Group(1);
  pRight->Set_ID_Object(pPump->Get_ID());
  pRight->Set_ID_Object_Type(pPump->Get_ID());
  pRight->Set_Right(dbrAdd);
  pRight->Set_Right_New_Object(Get_Object_Right_Deduced(dbrAdd));
  pRight->Write(true, true);
  std::cout << "  right written: " << pRight->ToXML(xmlvOnlyValues, "", false, "") << ", on its attributes "
            << int(Get_Attribute_Right_Deduced(pRight->Get_Right())) << ", still modified: "
            << (pRight->Get_Right_Modified() ? "yes" : "no") << "\n";
  // Deleting the object type deletes its attributes, its link types and their rights.
  pPump->Set_Action(dbaDel);
  pPump->Write();
  std::cout << "  deleted again\n";
}
