// The example host's requirement lists: a small list on valves (a diameter of
// at least 50 mm, motorised, and a sub-list asking for a short delay) written,
// read back and described, then a comparison list built from one valve.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

void Show_Requirement_Lists() {
  std::cout << "Requirement lists:\n";
  std::unique_ptr<TS_Object_Type> pValve = New_Object_Type("Vanne");
  const int32_t iOT = pValve->Get_ID();
  const int32_t iDiameter = New_Attribute(iOT, "Diamètre", 50), iMotorised = New_Attribute(iOT, "Motorisée", 1),
                iDelay = New_Attribute(iOT, "Délai", 50);
  Load_Structure();
  int32_t iFirst = 0;
  // V-1 has a diameter of 40, a delay of 2 and is motorised. V-2 has 65, 5 and is not motorised.
  // V-3 has 80, 8 and is motorised.
  const double fDiameters[] = {40, 65, 80};
  for (int i = 0; i < 3; ++i) {
    const int32_t iID = New_Object("V-" + std::to_string(i + 1), iOT);
    if (i == 0) iFirst = iID;
    Write_Data_Numerical(iDiameter, iID, fDiameters[i]);
    Write_Data_Numerical(iDelay, iID, 2 + 3 * i);
    Write_Data_Boolean(iMotorised, iID, i != 1);
  }

  // An identifier of 0 gives a new list that has not been written. The same factory with a written
  // identifier reads that list back, as the read-back code below does.
  std::unique_ptr<TMCS_Requirement_List> pList(Create_Requirement_List(0));
  pList->Set_Name("Vannes motorisées");
  std::unique_ptr<TMCS_Criterion> pDiameter(Create_Criterion(0));
  pDiameter->Set_Criterion_Type(tcPE_Numerique);
  pDiameter->Set_ID_Attribute(iDiameter);
  pDiameter->Set_Numerical_Criterion_Type(nctLower_Bound);
  pDiameter->Set_LB_Type(tbInclusif);
  // This is an inclusive lower bound of 50 with a fuzziness of 5, so V-1's 40 falls outside it and
  // the two larger valves meet it.
  pDiameter->Set_LB_Value(50);
  pDiameter->Set_LB_Fuzziness(5);
  // release() gives the raw pointer to the list, so the unique_ptr no longer deletes the criterion
  // when it goes out of scope.
  pList->Add_Criterion(pDiameter.release());
  std::unique_ptr<TMCS_Criterion> pMotorised(Create_Criterion(0));
  pMotorised->Set_Criterion_Type(tcPE_Booleen);
  pMotorised->Set_ID_Attribute(iMotorised);
  pMotorised->Set_Boolean_Criterion_Type(tcbVrai);
  pList->Add_Criterion(pMotorised.release());
  std::unique_ptr<TMCS_Requirement_List> pSub(Create_Requirement_List(0));
  pSub->Set_Name("");
  // The sub-list has no name, and its criteria are aggregated with faNote_Max.
  pSub->Set_Aggregation_Function(faNote_Max);
  std::unique_ptr<TMCS_Criterion> pDelay(Create_Criterion(0));
  pDelay->Set_Criterion_Type(tcPE_Numerique);
  pDelay->Set_ID_Attribute(iDelay);
  pDelay->Set_Numerical_Criterion_Type(nctUpper_Bound);
  pDelay->Set_UB_Type(tbExclusif);
  // The bound of 6 is exclusive: delays of 2 and 5 pass, and 8 does not. Lower delays are then
  // preferred.
  pDelay->Set_UB_Value(6);
  pDelay->Set_Optimization_Criterion_Type(tcoMinimiser);
  pSub->Add_Criterion(pDelay.release());
  // The object type reaches the criteria already in the list.
  pSub->Set_ID_OT(iOT);
  // The type is set only after the criteria are added, and the sub-list gets its own type before
  // it joins the list.
  pList->Set_ID_OT(iOT);
  pList->Add_Sub_RL(pSub.release());
  // One Write stores the list together with its criteria and sub-list.
  pList->Write();
  std::cout << "  list " << pList->Get_ID() << " \"" << Get_RL_Name(pList->Get_ID()) << "\" written\n";

  std::unique_ptr<TMCS_Requirement_List> pRead(Create_Requirement_List(pList->Get_ID()));
  // The read-back list should hold the 2 criteria and 1 sub-list. No weights were set, so the
  // values printed are the ones the read gives.
  std::cout << "  read back: " << pRead->Get_OL_Criterion()->Count() << " criteria, "
            << pRead->Get_OL_Sub_RL()->Count() << " sub-list; weights";
  for (TObject* p : *pRead->Get_OL_Criterion()) std::cout << " " << dynamic_cast<TMCS_Criterion*>(p)->Get_Weight();
  std::cout << " " << dynamic_cast<TMCS_Requirement_List*>(pRead->Get_OL_Sub_RL()->First())->Get_Weight() << "\n";
  // The third argument picks the short (false) or long (true) description, and each line is
  // indented by the first argument.
  std::cout << "  short description:\n" << pRead->Get_Expression_Litteraire("    ", false, false, false);
  std::cout << "  long description:\n" << pRead->Get_Expression_Litteraire("    ", false, true, false);

  TStringList Attributes;
  Attributes.Add(std::to_string(iDiameter));
  Attributes.Add(std::to_string(iMotorised));
  // This builds a comparison list from V-1's diameter and motorised values and returns the new
  // list's identifier, which is then read back.
  const int32_t iComparison = Write_New_RL_Comparison(iFirst, &Attributes);
  std::unique_ptr<TMCS_Requirement_List> pComparison(Create_Requirement_List(iComparison));
  std::cout << "  comparison list " << iComparison << " \"" << pComparison->Get_Name() << "\":\n"
            << pComparison->Get_Expression_Litteraire("    ", false, false, false);
  // The type's deletion takes its lists with it.
  pValve->Set_Action(dbaDel);
  pValve->Write();
  // After the deletion, no list should remain on the type, so the count is expected to be 0.
  std::unique_ptr<TObjectList> pLeft(Create_OL_Requirement_List_From_OT(iOT));
  std::cout << "  valves deleted, lists left on them: " << pLeft->Count() << "\n";
}
