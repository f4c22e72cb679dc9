// The results object of a selection run: creation with its preselection,
// copy, and the accessors through which a host reads marks and values.
#include <algorithm>
#include <cmath>

#include "analysis/selection/selection_internal.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "lumden/data_reader.h"
#include "lumden/preferences.h"
#include "lumden/structure_cache.h"
#include "lumden/type_codes.h"

// Holds the outcome of one selection run over a requirement list: a mark object in OL_Mark_Obj for
// each preselected object, the attribute values read for the criteria in arrays indexed [attribute
// slot][object], child results for linked criteria, and a second list that holds the same mark
// objects in display order. The list constructor copies the list's identifiers, its criteria and
// one attribute per criterion, then preselects objects from the root criterion; MultiSelect fills
// the marks afterwards. The copy constructor duplicates the lists it fills and keeps pointers to
// the shared criterion and sub-list lists. The remaining methods let a host look up an object's
// mark, its per-criterion marks and its values as text.
TSMC_Resultats::TSMC_Resultats(TMCS_Requirement_List* AList)
    : OL_MCS_Result_Children(std::make_unique<TObjectList>(true)),
      OL_Attribute(std::make_unique<TObjectList>(false)),
      OL_Mark_Obj(std::make_unique<TObjectList>(true)),
      OL_Mark_Obj_Sorted(std::make_unique<TObjectList>(false)) {
  TD = iTD_Results;
  // A null list leaves the identifiers as their declarations set them and skips preselection; the
  // XML constructor relies on this to build an empty object before it throws.
  if (AList == nullptr) return;
  TMCS_Criterion* pRoot = AList->Get_Preselection_Criterion();
  // Without a preselection criterion the identifier is 0, and the null pointer still reaches the
  // preselection call below.
  ID_Criterion_Preselection = pRoot != nullptr ? pRoot->ID : 0;
  ID_RL = AList->ID;
  ID_OT = AList->Get_ID_OT();
  rOL_Criterion = AList->Get_OL_Criterion();
  // One attribute is added per criterion, in criterion order, so OL_Attribute->Items(c) is
  // criterion c's attribute; MultiSelect reads the two lists side by side.
  if (rOL_Criterion != nullptr)
    for (TObject* p : *rOL_Criterion)
      OL_Attribute->Add(Get_Attribute(static_cast<TMCS_Criterion*>(p)->ID_Attribute, false));
  iAggregation = AList->Get_Aggregation_Function();
  rOL_Sub_RL = AList->Get_OL_Sub_RL();
  // Runs last, once the identifiers, criteria and attributes above are in place.
  SMC_Preselect_From_Criterion(*this, pRoot);
}

// Child results, mark objects and the recursion criterion are duplicated through Copy(); the
// criterion list, the sub-list list, the preselected-identifier list and the attributes are shared
// with the source by pointer.
TSMC_Resultats::TSMC_Resultats(const TSMC_Resultats& A)
    : TID_Object(A),
      ID_Criterion_Preselection(A.ID_Criterion_Preselection),
      Arr_ID_Object_Preselected(A.Arr_ID_Object_Preselected),
      arr_Name_Object_Preselected(A.arr_Name_Object_Preselected),
      arr_ID_Att_Dec_Read(A.arr_ID_Att_Dec_Read),
      arr3_Dec_Min(A.arr3_Dec_Min),
      arr3_Dec_Max(A.arr3_Dec_Max),
      Arr_ID_Att_Date_Read(A.Arr_ID_Att_Date_Read),
      Arr3_Date(A.Arr3_Date),
      Arr_ID_Att_String_Read(A.Arr_ID_Att_String_Read),
      Arr3_String(A.Arr3_String),
      Arr_ID_Att_Boolean_Read(A.Arr_ID_Att_Boolean_Read),
      Arr3_Boolean(A.Arr3_Boolean),
      Arr_ID_Att_Lnk_Read(A.Arr_ID_Att_Lnk_Read),
      Arr3_ID_Obj_Lkd(A.Arr3_ID_Obj_Lkd),
      Arr_ID_Att_Table_Read(A.Arr_ID_Att_Table_Read),
      Arr2_Table(A.Arr2_Table),
      Arr_ID_Criterion_Preselection(A.Arr_ID_Criterion_Preselection),
      OL_MCS_Result_Children(std::make_unique<TObjectList>(true)),
      arr_Child_Of_Criterion(A.arr_Child_Of_Criterion),
      OL_Attribute(std::make_unique<TObjectList>(false)),
      rOL_Criterion(A.rOL_Criterion),
      OL_Mark_Obj(std::make_unique<TObjectList>(true)),
      OL_Mark_Obj_Sorted(std::make_unique<TObjectList>(false)),
      sTable(A.sTable),
      Criterion_Recursive(A.Criterion_Recursive
                              ? std::unique_ptr<TMCS_Criterion>(static_cast<TMCS_Criterion*>(A.Criterion_Recursive->Copy()))
                              : nullptr),
      bComplete_OT(A.bComplete_OT),
      rSL_ID_Preselected(A.rSL_ID_Preselected),
      ID_RL(A.ID_RL),
      ID_OT(A.ID_OT),
      iAggregation(A.iAggregation),
      rOL_Sub_RL(A.rOL_Sub_RL),
      Table(A.Table),
      arr_Kept(A.arr_Kept) {
  for (TObject* p : *A.OL_MCS_Result_Children) OL_MCS_Result_Children->Add(static_cast<TSMC_Resultats*>(p)->Copy());
  // Attributes are added as the same pointers, not as copies.
  for (TObject* p : *A.OL_Attribute) OL_Attribute->Add(p);
  OL_Mark_Obj->Capacity(A.OL_Mark_Obj->Count());
  for (TObject* p : *A.OL_Mark_Obj) OL_Mark_Obj->Add(static_cast<TSMC_Note_E*>(p)->Copy());
  // The sorted list names the copies, each once, in the source's sorted order.
  for (TObject* p : *A.OL_Mark_Obj_Sorted) {
    // IndexOf is a linear search, so the rebuild scans the marks once per sorted entry; an entry
    // not found among the source's marks is left out.
    const int i = A.OL_Mark_Obj->IndexOf(p);
    if (i >= 0) OL_Mark_Obj_Sorted->Add(OL_Mark_Obj->Items(i));
  }
}

// The delegated null-list construction completes first, so when the exception leaves, the
// destructor still runs and releases the four lists.
TSMC_Resultats::TSMC_Resultats(const TXML_Node&, const std::string&) : TSMC_Resultats(nullptr) {
  throw EMCS_Results_Object_Not_Creatable_From_XML("TMC_Results.Create");
}

TSMC_Resultats::~TSMC_Resultats() = default;
TID_Object* TSMC_Resultats::Copy() { return new TSMC_Resultats(*this); }

TObjectList* TSMC_Resultats::Get_OL_Notes_E() { return OL_Mark_Obj.get(); }
TObjectList* TSMC_Resultats::Get_OL_Notes_E_Triees() { return OL_Mark_Obj_Sorted.get(); }
int32_t TSMC_Resultats::Get_ID_Critere_Preselection() { return ID_Criterion_Preselection; }
TObjectList* TSMC_Resultats::Get_rOL_Criteres() { return rOL_Criterion; }
TObjectList* TSMC_Resultats::Get_OL_Sub_RL() { return rOL_Sub_RL; }
TObjectList* TSMC_Resultats::Get_OL_SMC_Resultats_Enfants() { return OL_MCS_Result_Children.get(); }
// A negative result means the object is not among the preselected ones.
int32_t TSMC_Resultats::Get_Index_Notes_E(int32_t AID_E) { return SMC_Index_Of(*this, AID_E); }

// Arr_ID_Criterion_Preselection and the child results list are parallel: the first slot holding
// the given criterion identifier names the child at the same index, and nullptr comes back when no
// slot matches.
TSMC_Resultats* TSMC_Resultats::Get_SMC_Resultat_Lie(int32_t AID_Critere_Preselection) {
  for (size_t i = 0; i < Arr_ID_Criterion_Preselection.size(); ++i)
    if (Arr_ID_Criterion_Preselection[i] == AID_Critere_Preselection)
      return static_cast<TSMC_Resultats*>(OL_MCS_Result_Children->Items(static_cast<int>(i)));
  return nullptr;
}

TSMC_Note_E* TSMC_Resultats::Get_SMC_Note_E(int32_t AID_E) {
  const int32_t i = SMC_Index_Of(*this, AID_E);
  // An empty arr_Kept means nothing is filtered; otherwise a 0 at the object's index hides it, as
  // after the recursion filter in MultiSelect.
  if (i < 0 || (!arr_Kept.empty() && arr_Kept[static_cast<size_t>(i)] == 0)) return nullptr;
  return static_cast<TSMC_Note_E*>(OL_Mark_Obj->Items(i));
}

// The caller takes the returned list. It stays empty unless a child result exists for the
// preselection criterion, the object is preselected, the attribute's values were read and the
// attribute reads as links; each linked identifier then adds the child's mark object, skipping
// those the child hides or lacks.
TObjectList* TSMC_Resultats::Creer_Instance_OL_SMC_Notes_E_Liees(int32_t AID_E, int32_t AID_Attribute,
                                                                 int32_t AID_Critere_PreSelection) {
  auto pList = std::make_unique<TObjectList>(false);
  TSMC_Resultats* pChild = Get_SMC_Resultat_Lie(AID_Critere_PreSelection);
  const int32_t iObject = SMC_Index_Of(*this, AID_E);
  const int32_t iIndex = Get_Index_PE(AID_Attribute, Get_Attribute_TD(AID_Attribute));
  if (pChild == nullptr || iObject < 0 || iIndex < 0 || SMC_Reader_Kind(Get_Attribute_TD(AID_Attribute)) != 'l')
    return pList.release();
  for (int32_t iLinked : Arr3_ID_Obj_Lkd[static_cast<size_t>(iIndex)][static_cast<size_t>(iObject)])
    if (TSMC_Note_E* p = pChild->Get_SMC_Note_E(iLinked)) pList->Add(p);
  return pList.release();
}

// Maps an attribute to its slot in the value arrays of its reader kind, which is the attribute's
// position in that kind's identifier list: with Arr_ID_Att_Date_Read = {12, 40}, date attribute 40
// gives 1, so its values sit in Arr3_Date[1]. Other kinds, tables included, and attributes never
// read give -1.
int32_t TSMC_Resultats::Get_Index_PE(int32_t AID_Attribute, int32_t ATD_PE) {
  const std::vector<int32_t>* pIDs = nullptr;
  switch (SMC_Reader_Kind(ATD_PE)) {
    case 'b': pIDs = &Arr_ID_Att_Boolean_Read; break;
    case 's': pIDs = &Arr_ID_Att_String_Read; break;
    case 'l': pIDs = &Arr_ID_Att_Lnk_Read; break;
    case 'n': pIDs = &arr_ID_Att_Dec_Read; break;
    case 'd': pIDs = &Arr_ID_Att_Date_Read; break;
    default: return -1;
  }
  const auto it = std::find(pIDs->begin(), pIDs->end(), AID_Attribute);
  return it == pIDs->end() ? -1 : static_cast<int32_t>(it - pIDs->begin());
}

namespace {
// The object's criterion marks (the list's index error for an object not preselected).
template <class T, class TGet>
std::vector<T> Per_Criterion(TSMC_Resultats& R, int32_t AID_E, int32_t AExtra, TGet AGet) {
  // Slots before max(AExtra, 0) stay at T{} for the caller's own columns: with AExtra 2 and three
  // criteria the result has five entries, with the criteria in slots 2 to 4.
  const int iCriteria = R.rOL_Criterion != nullptr ? R.rOL_Criterion->Count() : 0;
  std::vector<T> Out(static_cast<size_t>(std::max(AExtra, 0)) + iCriteria, T{});
  if (iCriteria == 0) return Out;
  auto* pE = static_cast<TSMC_Note_E*>(R.OL_Mark_Obj->Items(SMC_Index_Of(R, AID_E)));
  // An object's first marks are its criterion marks in criterion order, because MultiSelect marks
  // the criteria before the sub-lists; the count check stops early if an object holds fewer marks.
  for (int i = 0; i < iCriteria && i < pE->OL_Mark->Count(); ++i)
    Out[std::max(AExtra, 0) + i] = AGet(static_cast<TSMC_Note*>(pE->OL_Mark->Items(i)));
  return Out;
}

// One object's values of one attribute, each as its text, joined with " ; ".
template <class TValues, class TText>
std::string Join(const TValues& AValues, TText AText) {
  std::string s;
  // No values give an empty string; the values "a" and "b" give "a ; b".
  for (size_t k = 0; k < AValues.size(); ++k) s += (k > 0 ? " ; " : "") + AText(k);
  return s;
}
}  // namespace

std::vector<double> TSMC_Resultats::Creer_Instance_arr_Notes_Min(int32_t AID_E, int32_t AExtra) {
  return Per_Criterion<double>(*this, AID_E, AExtra, [](TSMC_Note* p) { return p->fMin; });
}
std::vector<double> TSMC_Resultats::Creer_Instance_arr_Notes_Max(int32_t AID_E, int32_t AExtra) {
  return Per_Criterion<double>(*this, AID_E, AExtra, [](TSMC_Note* p) { return p->fMax; });
}
TArr_SMC_Etat_Note TSMC_Resultats::Creer_Instance_arr_Etats_Notes(int32_t AID_E, int32_t AExtra) {
  return Per_Criterion<TSMC_Etat_Note>(*this, AID_E, AExtra, [](TSMC_Note* p) { return p->iState; });
}

// One display string per criterion, after max(AExtra, 0) empty leading slots; an object that is
// not preselected gets only empty strings, and so does any criterion whose values were not read.
std::vector<std::string> TSMC_Resultats::Creer_Instance_arr_Valeurs_Chainees(int32_t AID_E, int32_t AExtra) {
  const int iCriteria = rOL_Criterion != nullptr ? rOL_Criterion->Count() : 0;
  const size_t iFirst = static_cast<size_t>(std::max(AExtra, 0));
  std::vector<std::string> Out(iFirst + iCriteria);
  const int32_t iObject = SMC_Index_Of(*this, AID_E);
  if (iObject < 0) return Out;
  for (int c = 0; c < iCriteria; ++c) {
    auto* pCriterion = static_cast<TMCS_Criterion*>(rOL_Criterion->Items(c));
    const int32_t iAttribute = pCriterion->ID_Attribute;
    const int32_t iTD = Get_Attribute_TD(iAttribute);
    std::string& s = Out[iFirst + c];
    if (iTD == iTD_Table) {
      const auto it = std::find(Arr_ID_Att_Table_Read.begin(), Arr_ID_Att_Table_Read.end(), iAttribute);
      if (it == Arr_ID_Att_Table_Read.end()) continue;
      // A table attribute holds one number per object; NaN stays an empty string.
      const double y = Arr2_Table[static_cast<size_t>(it - Arr_ID_Att_Table_Read.begin())][iObject];
      if (!std::isnan(y)) s = Float_To_StrF(y, ffGeneral, 6, 2);
      continue;
    }
    const int32_t i = Get_Index_PE(iAttribute, iTD);
    if (i < 0) continue;
    switch (SMC_Reader_Kind(iTD)) {
      case 'b': {
        const auto& Values = Arr3_Boolean[i][iObject];
        s = Join(Values, [&](size_t k) { return Bool_To_Str(Values[k]); });
        break;
      }
      case 's': {
        const auto& Values = Arr3_String[i][iObject];
        s = Join(Values, [&](size_t k) { return Values[k]; });
        break;
      }
      case 'l': {
        // The linked objects' names as the criterion's child results know them.
        const int32_t iChild = static_cast<size_t>(c) < arr_Child_Of_Criterion.size() ? arr_Child_Of_Criterion[c] : -1;
        if (iChild < 0) break;
        auto* pChild = static_cast<TSMC_Resultats*>(OL_MCS_Result_Children->Items(iChild));
        for (int32_t iLinked : Arr3_ID_Obj_Lkd[i][iObject]) {
          const int32_t k = SMC_Index_Of(*pChild, iLinked);
          if (k < 0) continue;
          s += (s.empty() ? "" : " ; ") + pChild->arr_Name_Object_Preselected[static_cast<size_t>(k)];
        }
        break;
      }
      case 'n': {
        const auto& Mins = arr3_Dec_Min[i][iObject];
        const auto& Maxs = arr3_Dec_Max[i][iObject];
        // Mins and Maxs hold one entry per value. A value whose two ends format to the same text
        // shows once, otherwise as a range, so the values [2, 2] and [3, 4] read as "2 ; 3 - 4".
        s = Join(Mins, [&](size_t k) {
          const std::string sMin = DecToStrF_From_Attribute(Mins[k], iAttribute, false, "");
          const std::string sMax = DecToStrF_From_Attribute(Maxs[k], iAttribute, false, "");
          return sMin == sMax ? sMin : sMin + " - " + sMax;
        });
        break;
      }
      case 'd': {
        // A date and time holds a time too.
        const auto& Dates = Arr3_Date[i][iObject];
        s = Join(Dates,
                 [&](size_t k) { return iTD == iTD_Date_Time ? DateTimeToStr2(Dates[k]) : DateToStr2(Dates[k]); });
        break;
      }
      default: break;
    }
  }
  return Out;
}

// Returns a new results object that the caller owns.
TSMC_Resultats* Creer_Instance_SMC_Resultats(TMCS_Requirement_List* AList) { return new TSMC_Resultats(AList); }

// The message starts with the given function name.
EMCS_Results_Object_Not_Creatable_From_XML::EMCS_Results_Object_Not_Creatable_From_XML(
    const std::string& AFunction_Name)
    : EDev(TRaw{},
           AFunction_Name +
               ": The MCS result objects (TMCS_Result, TMCS_Mark_Object, TMCS_Mark_Criterion) cannot be created from "
               "XML yet.",
           iEC_EMCS_Results_Object_Not_Creatable_From_XML) {}
EMCS_Results_Object_Not_Creatable_From_XML::~EMCS_Results_Object_Not_Creatable_From_XML() = default;
