// The example host's selection: pumps marked against a flow range with some
// fuzziness and a sealing requirement, then printed in the optimistic order
// with their marks and values, and as XML.
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

void Show_Selection() {
  std::cout << "Selection:\n";
  std::unique_ptr<TS_Object_Type> pPump = New_Object_Type("Pompe de démonstration");
  const int32_t iOT = pPump->Get_ID();
  const int32_t iFlow = New_Attribute(iOT, "Débit", 50), iSealed = New_Attribute(iOT, "Étanche", 1);
  // The structure is reloaded after the type and both attributes are written, and before any
  // object or value is made on them.
  Load_Structure();
  // The flows go to P-1 to P-4 in turn: 8, 15, 22 and 35.
  const double fFlows[] = {8, 15, 22, 35};
  for (int i = 0; i < 4; ++i) {
    const int32_t iID = New_Object("P-" + std::to_string(i + 1), iOT);
    Write_Data_Numerical(iFlow, iID, fFlows[i]);
    // i = 2 skips P-3, which gets no sealing value; P-2 (i = 1) is written false, and P-1 and P-4
    // are written true.
    if (i != 2) Write_Data_Boolean(iSealed, iID, i != 1);
  }

  std::unique_ptr<TMCS_Requirement_List> pList(Create_Requirement_List(0));
  pList->Set_Name("Pompes de 10 à 20");
  pList->Set_ID_OT(iOT);
  std::unique_ptr<TMCS_Criterion> pFlow(Create_Criterion(0));
  pFlow->Set_Criterion_Type(tcPE_Numerique);
  pFlow->Set_ID_Attribute(iFlow);
  pFlow->Set_Numerical_Criterion_Type(nctRange_Max);
  pFlow->Set_LB_Type(tbInclusif);
  pFlow->Set_UB_Type(tbInclusif);
  pFlow->Set_LB_Value(10);
  pFlow->Set_UB_Value(20);
  // With a bound of 10 to 20 and a fuzziness of 4 on each side, only P-2 at 15 is inside the
  // range. P-1 at 8 and P-3 at 22 lie within 4 of a bound, and P-4 at 35 lies beyond.
  pFlow->Set_LB_Fuzziness(4);
  pFlow->Set_UB_Fuzziness(4);
  // release() keeps pFlow from deleting the criterion once the raw pointer is handed to the list.
  pList->Add_Criterion(pFlow.release());
  std::unique_ptr<TMCS_Criterion> pSealed(Create_Criterion(0));
  pSealed->Set_Criterion_Type(tcPE_Booleen);
  pSealed->Set_ID_Attribute(iSealed);
  pSealed->Set_Boolean_Criterion_Type(tcbVrai);
  pList->Add_Criterion(pSealed.release());

  std::unique_ptr<TSMC_Resultats> pResults(Creer_Instance_SMC_Resultats(pList.get()));
  const int32_t iSelected = pResults->MultiSelect(false, lacMCS_Panel);
  pResults->Ordonner_par_Tri_Optimiste();
  // iSelected comes from MultiSelect, and the total is the count of the list of marks.
  std::cout << "  \"" << pList->Get_Name() << "\": " << iSelected << " of "
            << pResults->Get_OL_Notes_E()->Count() << " selected\n";
  for (TObject* p : *pResults->Get_OL_Notes_E_Triees()) {
    auto* pMark = static_cast<TSMC_Note_E*>(p);
    // The print reads index 0 as the flow and index 1 as the sealing value; an empty second value,
    // as for P-3, prints as "?".
    const auto Values = pResults->Creer_Instance_arr_Valeurs_Chainees(pMark->Get_ID(), 0);
    // setprecision(3) stays set on std::cout for everything printed after it.
    std::cout << "  " << pMark->Get_Name() << ": [" << std::setprecision(3) << pMark->Get_Note_Min() << ", "
              << pMark->Get_Note_Max() << "] state " << static_cast<int>(pMark->Get_Etat_Note()) << "  (débit "
              << Values[0] << ", étanche " << (Values[1].empty() ? "?" : Values[1]) << ")\n";
  }
  // The selected objects with their marks and values, as a host exchanges them.
  std::cout << "  " << pResults->ToXML(xmlvPartial, "", false, "") << "\n";
  // The results are destroyed before the pump type is deleted, while pList, which they were built
  // from, still exists until the function returns.
  pResults.reset();
  pPump->Set_Action(dbaDel);
  pPump->Write();
}
