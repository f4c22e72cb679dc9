// The example host's data manager: three pipes fed one after the other; one
// read from the first pipe follows the links two levels down and brings the
// marks of the pipes it reaches, with their names.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

void Show_Data_Manager() {
  std::cout << "Data manager:\n";
  std::unique_ptr<TS_Object_Type> pPipe = New_Object_Type("Conduite");
  const int32_t iOT = pPipe->Get_ID();
  const int32_t iFeeds_Type = New_Link_Type("Alimente la conduite", iOT, iOT, true, true);
  const int32_t iMark = New_Attribute(iOT, "Marquage", 3),
                iFeeds = New_Attribute(iOT, "Alimente", 121, {.ID_Link_Type = iFeeds_Type});
  Load_Structure();
  int32_t iPipes[3] = {0, 0, 0};
  const char* sNames[3] = {"T-1", "T-2", "T-3"};
  for (int i = 0; i < 3; ++i) {
    iPipes[i] = New_Object(sNames[i], iOT);
    std::unique_ptr<TD_Data> Mark(Create_Data_String(iMark, iPipes[i], std::string("DN") + std::to_string(50 * (i + 1))));
    Mark->Write();
  }
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<TD_Data> Feeds(Create_Data_Link(iFeeds, iPipes[i], sNames[i + 1], true));
    static_cast<TD_Data_Link&>(*Feeds).Update_Lists(nullptr);
    Feeds->Write();
  }

  // The first pipe, the pipes it feeds, and the marks of the pipes those feed.
  std::unique_ptr<TData_Manager> Manager(Create_Data_Manager(armLeft_Link, true, 1u << dmqData, qctSingle_Object));
  Manager->Add_To_Preselection(iPipes[0]);
  Manager->Add_To_Attributes(Get_Attribute(iFeeds, true), Get_Attribute(iFeeds, true), false);
  Manager->Get_DM_Child()->Add_To_Attributes(Get_Attribute(iFeeds, true), Get_Attribute(iMark, true), false);
  Manager->Read();
  TData_Manager* pGrandchild = Manager->Get_DM_Child()->Get_DM_Child();
  if (TD_Data* pMark = pGrandchild ? pGrandchild->Get_Data(iMark, iPipes[2]) : nullptr)
    std::cout << "  two links from " << sNames[0] << ": " << Get_Object_Name(iPipes[2]) << " marked "
              << static_cast<TD_Data_String*>(pMark)->Get_Value() << "\n";
  std::unique_ptr<TObjectList> Linked(Manager->Create_OL_Object_Lkd());
  std::cout << "  linked objects read:";
  for (TObject* p : *Linked) std::cout << " " << static_cast<TNamed_Object*>(p)->Get_Name();
  std::cout << "\n";
  Manager.reset();
  pPipe->Set_Action(dbaDel);
  pPipe->Write();
}
