// Hosts call the operations of marks and results by slot: each class keeps
// its operations in their order after its base's.
#include <gtest/gtest.h>

#include "lumden/selection.h"
#include "support/slot_order.h"

namespace {
TEST(Selection_Slots, Marks_And_Results) {
  using N = TSMC_Note;
  // TSMC_Note's six getters must take the slots right after TTree_Object::Get_Icon, in exactly
  // this order, because hosts call them by slot position.
  Expect_In_Order("TSMC_Note", Slot(&TTree_Object::Get_Icon) + 1,
                  {Slot(&N::Get_Note_Min), Slot(&N::Get_Note_Max), Slot(&N::Get_Etat_Note),
                   Slot(&N::Get_Note_Comparaison_Min), Slot(&N::Get_Note_Comparaison_Max),
                   Slot(&N::Get_Etat_Note_Comparaison)});
  // Both derived mark classes start their own slots where TSMC_Note's last one ends, so each keeps
  // the full base layout in front.
  const int iAfter_Note = Slot(&N::Get_Etat_Note_Comparaison) + 1;
  Expect_In_Order("TSMC_Note_E", iAfter_Note, {Slot(&TSMC_Note_E::Get_ID_CdC), Slot(&TSMC_Note_E::Get_OL_Notes)});
  Expect_In_Order("TSMC_Note_Critere", iAfter_Note, {Slot(&TSMC_Note_Critere::Get_ID_Critere)});

  using R = TSMC_Resultats;
  // TSMC_Resultats continues after TID_Object::Copy. Inserting or reordering any of these methods
  // would shift every later slot a host calls.
  Expect_In_Order(
      "TSMC_Resultats", Slot(&TID_Object::Copy) + 1,
      {Slot(&R::Get_OL_Notes_E), Slot(&R::Get_OL_Notes_E_Triees), Slot(&R::Get_ID_Critere_Preselection),
       Slot(&R::MultiSelect), Slot(&R::Get_Index_PE), Slot(&R::Ordonner_par_Tri_Optimiste),
       Slot(&R::Creer_Instance_arr_Notes_Min), Slot(&R::Creer_Instance_arr_Notes_Max),
       Slot(&R::Creer_Instance_arr_Valeurs_Chainees), Slot(&R::Creer_Instance_arr_Etats_Notes),
       Slot(&R::Get_rOL_Criteres), Slot(&R::Get_OL_Sub_RL), Slot(&R::Get_OL_SMC_Resultats_Enfants),
       Slot(&R::Get_SMC_Resultat_Lie), Slot(&R::Creer_Instance_OL_SMC_Notes_E_Liees), Slot(&R::Get_Index_Notes_E),
       Slot(&R::Get_SMC_Note_E)});
}
}  // namespace
