// The mark classes: a mark, an object's marks and a criterion's mark.
#include "lumden/selection.h"

#include "analysis/selection/selection_scorers.h"
#include "lumden/type_codes.h"

// Each mark class stamps TD with its own kind code; the defaulted copies keep it.
TSMC_Note::TSMC_Note() { TD = iTD_Note; }
TSMC_Note::TSMC_Note(const TSMC_Note& A) = default;
// Returns a new heap copy that the caller must delete.
TID_Object* TSMC_Note::Copy() { return new TSMC_Note(*this); }
double TSMC_Note::Get_Note_Min() { return fMin; }
double TSMC_Note::Get_Note_Max() { return fMax; }
TSMC_Etat_Note TSMC_Note::Get_Etat_Note() { return iState; }
double TSMC_Note::Get_Note_Comparaison_Min() { return fMin_Comparison; }
double TSMC_Note::Get_Note_Comparaison_Max() { return fMax_Comparison; }
TSMC_Etat_Note_Comparaison TSMC_Note::Get_Etat_Note_Comparaison() { return iState_Comparison; }

// Goes through a plain TSMC_Mark and writes back only the minimum, maximum and state; the
// comparison values on the note stay as they were.
void TSMC_Note::Apply_Empty_Data_Treatment(TEmpty_Data_Treatment ATreatment) {
  TSMC_Mark M{fMin, fMax, iState, fMin_Comparison, fMax_Comparison, iState_Comparison};
  SMC_Apply_Empty_Data_Treatment(M, ATreatment);
  fMin = M.fMin;
  fMax = M.fMax;
  iState = M.iState;
}

TSMC_Note_E::TSMC_Note_E() : OL_Mark(std::make_unique<TObjectList>(true)) { TD = iTD_Note_Object; }
// The copy gets its own list and a Copy() of each contained mark, so the original and the copy
// never share marks.
TSMC_Note_E::TSMC_Note_E(const TSMC_Note_E& A)
    : TSMC_Note(A), ID_RL(A.ID_RL), OL_Mark(std::make_unique<TObjectList>(true)),
      iSub_RL_Position(A.iSub_RL_Position) {
  OL_Mark->Capacity(A.OL_Mark->Count());
  for (TObject* p : *A.OL_Mark) OL_Mark->Add(static_cast<TID_Object*>(p)->Copy());
}
TSMC_Note_E::~TSMC_Note_E() = default;
TID_Object* TSMC_Note_E::Copy() { return new TSMC_Note_E(*this); }
// The list identifier is returned as the specification identifier.
int32_t TSMC_Note_E::Get_ID_CdC() { return ID_RL; }
TObjectList* TSMC_Note_E::Get_OL_Notes() { return OL_Mark.get(); }

TSMC_Note_Critere::TSMC_Note_Critere() { TD = iTD_Note_Criterion; }
TSMC_Note_Critere::TSMC_Note_Critere(const TSMC_Note_Critere& A) = default;
TID_Object* TSMC_Note_Critere::Copy() { return new TSMC_Note_Critere(*this); }
int32_t TSMC_Note_Critere::Get_ID_Critere() { return ID_Criterion; }
