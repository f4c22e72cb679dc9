// The XML form of marks and results. They are written only: reading any of
// them raises 3353 (a bare mark reads its own attributes).
#include <limits>

#include "analysis/selection/selection_internal.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/sys_utils.h"

namespace {
// Writes the object's node through TSMC_Note's own writer, because TSMC_Note_E's override calls
// this helper and would recurse. Then it adds one child node per mark of OL_Mark, in list order.
TXML_Node Add_Object_Mark(TSMC_Note_E& E, const IXML_Document& ADocument, const TXML_Node& AParent,
                          TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                          const std::vector<std::string>* AValues) {
  TXML_Node Element = E.TSMC_Note::Add_XML_Node(ADocument, AParent, AVerbosity, ADir_Files, AUse_RPath, "");
  for (int k = 0; k < E.OL_Mark->Count(); ++k) {
    auto* p = static_cast<TSMC_Note*>(E.OL_Mark->Items(k));
    TXML_Node Mark = p->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "");
    // Only the criteria's marks carry their values' text.
    if (AValues != nullptr && dynamic_cast<TSMC_Note_Critere*>(p) != nullptr && static_cast<size_t>(k) < AValues->size())
      Set_XML_Attribute_Str(ADocument, Mark, "sVal", false, (*AValues)[static_cast<size_t>(k)]);
  }
  return Element;
}
}  // namespace

// A missing float attribute reads as NaN, and a state number outside its enum's range reads as not
// computed.
TSMC_Note::TSMC_Note(const TXML_Node& ANode, const std::string& ADir_Files) : TTree_Object(ANode, ADir_Files) {
  TD = iTD_Note;
  fMin = Get_XML_Attribute_Float(ANode, "fMin", NaN);
  fMax = Get_XML_Attribute_Float(ANode, "fMax", NaN);
  fMin_Comparison = Get_XML_Attribute_Float(ANode, "fComp_Min", NaN);
  fMax_Comparison = Get_XML_Attribute_Float(ANode, "fComp_Max", NaN);
  const int32_t iRead_State = Get_XML_Attribute_Int(ANode, "iState", 0);
  const int32_t iRead_Comparison = Get_XML_Attribute_Int(ANode, "iState_Comp", 0);
  iState = iRead_State >= enNon_Calculee && iRead_State <= enSelectionnee ? static_cast<TSMC_Etat_Note>(iRead_State)
                                                                           : enNon_Calculee;
  iState_Comparison = iRead_Comparison >= encNon_Calculee && iRead_Comparison <= encCalculee
                          ? static_cast<TSMC_Etat_Note_Comparaison>(iRead_Comparison)
                          : encNon_Calculee;
}

// The attribute names match those the constructor reads, so a bare mark reads back what it wrote.
TXML_Node TSMC_Note::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                  TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                  const std::string& AName) {
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Float(ADocument, Element, "fMin", false, fMin);
  Set_XML_Attribute_Float(ADocument, Element, "fMax", false, fMax);
  Set_XML_Attribute_Int(ADocument, Element, "iState", false, iState);
  Set_XML_Attribute_Float(ADocument, Element, "fComp_Min", false, fMin_Comparison);
  Set_XML_Attribute_Float(ADocument, Element, "fComp_Max", false, fMax_Comparison);
  Set_XML_Attribute_Int(ADocument, Element, "iState_Comp", false, iState_Comparison);
  return Element;
}

// Delegates to the default constructor before throwing, so an object mark is never built from XML.
TSMC_Note_E::TSMC_Note_E(const TXML_Node&, const std::string&) : TSMC_Note_E() {
  throw EMCS_Results_Object_Not_Creatable_From_XML("TMCS_Mark_Object.Create");
}

TXML_Node TSMC_Note_E::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                    TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                    const std::string&) {
  return Add_Object_Mark(*this, ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, nullptr);
}

TSMC_Note_Critere::TSMC_Note_Critere(const TXML_Node&, const std::string&) : TSMC_Note_Critere() {
  throw EMCS_Results_Object_Not_Creatable_From_XML("TMCS_Mark_Criterion.Create");
}

// At complete verbosity only the base node is written, without marks. Otherwise only selected
// objects are written, in OL_Mark_Obj_Sorted order.
TXML_Node TSMC_Resultats::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                       TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                       const std::string& AName) {
  TXML_Node Element = TID_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  if (AVerbosity == xmlvComplete) return Element;
  for (TObject* p : *OL_Mark_Obj_Sorted) {
    auto* pE = static_cast<TSMC_Note_E*>(p);
    if (pE->iState != enSelectionnee) continue;
    // The object's values as text, aligned with its marks' positions in Add_Object_Mark.
    const std::vector<std::string> Values = Creer_Instance_arr_Valeurs_Chainees(pE->ID, 0);
    Add_Object_Mark(*pE, ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, &Values);
  }
  return Element;
}
