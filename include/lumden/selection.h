// The multi-criteria selection: the marks of the preselected objects of a
// requirement list against its weighted fuzzy criteria, their aggregation per
// object and the optimistic order. A results object holds one run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumden/base_objects.h"
#include "lumden/coded_error.h"
#include "lumden/export.h"
#include "lumden/log_action_context.h"
#include "lumden/object_list.h"
#include "lumden/requirement_lists.h"

// The plain arrays of the results.
using TArr_Integer = std::vector<int32_t>;
using TArr_String = std::vector<std::string>;
using TArr2_Double = std::vector<std::vector<double>>;
using TArr3_Double = std::vector<std::vector<std::vector<double>>>;
using TArr3_String = std::vector<std::vector<std::vector<std::string>>>;
using TArr3_Boolean = std::vector<std::vector<std::vector<bool>>>;
using TArr3_Integer = std::vector<std::vector<std::vector<int32_t>>>;

enum TSMC_Etat_Note : uint8_t {
  enNon_Calculee,
  enNon_Preselectionnee,
  enNon_Selectionnee,
  enNon_Renseignee,
  enSelectionnee
};
enum TSMC_Etat_Note_Comparaison : uint8_t { encNon_Calculee, encNon_Renseignee, encCalculee };
using TArr_SMC_Etat_Note = std::vector<TSMC_Etat_Note>;

// A mark: [pessimistic, optimistic] in [0, 1] and a comparison interval (type code -183).
class LUMDEN_API TSMC_Note : public TTree_Object {
 public:
  TSMC_Note();
  TSMC_Note(const TSMC_Note& ANote);
  // The tree-object attributes, both intervals (NaN when absent) and both states.
  TSMC_Note(const TXML_Node& ANode, const std::string& ADir_Files);
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;

  virtual double Get_Note_Min();
  virtual double Get_Note_Max();
  virtual TSMC_Etat_Note Get_Etat_Note();
  virtual double Get_Note_Comparaison_Min();
  virtual double Get_Note_Comparaison_Max();
  virtual TSMC_Etat_Note_Comparaison Get_Etat_Note_Comparaison();
  // Uncertain marks follow the treatment; then unselected marks are [0, 0]
  // and uncertain ones [0, 1].
  void Apply_Empty_Data_Treatment(TEmpty_Data_Treatment ATreatment);

  double fMin = 0.0;
  double fMax = 1.0;
  TSMC_Etat_Note iState = enNon_Calculee;
  double fMin_Comparison = 0.0;
  double fMax_Comparison = 1.0;
  TSMC_Etat_Note_Comparaison iState_Comparison = encNon_Calculee;
};

// The marks of one object for one list (type code -184).
class LUMDEN_API TSMC_Note_E : public TSMC_Note {
 public:
  TSMC_Note_E();
  TSMC_Note_E(const TSMC_Note_E& ANote);
  // Always raises EMCS_Results_Object_Not_Creatable_From_XML (3353).
  TSMC_Note_E(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TSMC_Note_E() override;
  // The mark, then one element per entry of its marks.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;

  virtual int32_t Get_ID_CdC();
  // Borrowed: the criterion marks in criterion order, then the sub-lists' marks.
  virtual TObjectList* Get_OL_Notes();

  int32_t ID_RL = 0;
  std::unique_ptr<TObjectList> OL_Mark;
  // Position of the sub-list in the parent list's sub-lists (-1 for an object's own marks).
  int32_t iSub_RL_Position = -1;
};

// The mark of one object on one criterion (type code -185).
class LUMDEN_API TSMC_Note_Critere : public TSMC_Note {
 public:
  TSMC_Note_Critere();
  TSMC_Note_Critere(const TSMC_Note_Critere& ANote);
  // Always raises EMCS_Results_Object_Not_Creatable_From_XML (3353).
  TSMC_Note_Critere(const TXML_Node& ANode, const std::string& ADir_Files);
  TID_Object* Copy() override;

  virtual int32_t Get_ID_Critere();

  int32_t ID_Criterion = 0;
  // Position of the criterion in the list's criteria: weights are found by it,
  // since unsaved criteria share identifier 0. -1 for the recursion mark.
  int32_t iCriterion_Position = -1;
};

struct TSMC_Table_Holder;

// One selection run of a requirement list (type code -186). The list must
// outlive its results.
class LUMDEN_API TSMC_Resultats : public TID_Object {
 public:
  // The list's preselection goes into a temporary object table.
  explicit TSMC_Resultats(TMCS_Requirement_List* AList);
  TSMC_Resultats(const TSMC_Resultats& AResults);
  // Always raises EMCS_Results_Object_Not_Creatable_From_XML (3353).
  TSMC_Resultats(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TSMC_Resultats() override;
  // Below complete verbosity: one element per sorted selected object, with
  // the chained value text of each criterion mark.
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;

  virtual TObjectList* Get_OL_Notes_E();
  virtual TObjectList* Get_OL_Notes_E_Triees();
  virtual int32_t Get_ID_Critere_Preselection();
  // Marks every preselected object; the number selected.
  virtual int32_t MultiSelect(bool ALog_Action, TLog_Action_Context AContext);
  virtual int32_t Get_Index_PE(int32_t AID_Attribute, int32_t ATD_PE);
  virtual void Ordonner_par_Tri_Optimiste();
  virtual std::vector<double> Creer_Instance_arr_Notes_Min(int32_t AID_E, int32_t ANbre_Colonnes_Supplementaires);
  virtual std::vector<double> Creer_Instance_arr_Notes_Max(int32_t AID_E, int32_t ANbre_Colonnes_Supplementaires);
  virtual std::vector<std::string> Creer_Instance_arr_Valeurs_Chainees(int32_t AID_E,
                                                                      int32_t ANbre_Colonnes_Supplementaires);
  virtual TArr_SMC_Etat_Note Creer_Instance_arr_Etats_Notes(int32_t AID_E, int32_t ANbre_Colonnes_Supplementaires);
  virtual TObjectList* Get_rOL_Criteres();
  virtual TObjectList* Get_OL_Sub_RL();
  // Borrowed: the results of the link criteria and sub-lists.
  virtual TObjectList* Get_OL_SMC_Resultats_Enfants();
  // Borrowed: the child results whose preselection criterion is the given one; nullptr when none.
  virtual TSMC_Resultats* Get_SMC_Resultat_Lie(int32_t AID_Critere_Preselection);
  // A new list, not owning, that the caller frees: the marks, in the child
  // results of that preselection criterion, of the objects the object links
  // to through the attribute. Empty when any of the three is unknown.
  virtual TObjectList* Creer_Instance_OL_SMC_Notes_E_Liees(int32_t AID_E, int32_t AID_Attribute,
                                                           int32_t AID_Critere_PreSelection);
  virtual int32_t Get_Index_Notes_E(int32_t AID_E);
  // Borrowed; nullptr for an object not preselected, or left out by the recursion's filter.
  virtual TSMC_Note_E* Get_SMC_Note_E(int32_t AID_E);

  // The values read, one array per attribute kind: [attribute][object][value],
  // the attribute at its position in the kind's read array, the object at its
  // position in Arr_ID_Object_Preselected, its values in reading order.
  int32_t ID_Criterion_Preselection = 0;
  TArr_Integer Arr_ID_Object_Preselected;
  TArr_String arr_Name_Object_Preselected;
  TArr_Integer arr_ID_Att_Dec_Read;
  TArr3_Double arr3_Dec_Min, arr3_Dec_Max;  // a single value (kind 50) has its minimum as maximum
  TArr_Integer Arr_ID_Att_Date_Read;
  TArr3_Double Arr3_Date;
  TArr_Integer Arr_ID_Att_String_Read;
  TArr3_String Arr3_String;
  TArr_Integer Arr_ID_Att_Boolean_Read;
  TArr3_Boolean Arr3_Boolean;
  TArr_Integer Arr_ID_Att_Lnk_Read;
  TArr3_Integer Arr3_ID_Obj_Lkd;  // [attribute][object][k]: the linked objects' identifiers
  TArr_Integer Arr_ID_Att_Table_Read;
  TArr2_Double Arr2_Table;  // [attribute][object] ordinate read on the curve
  // For each child results, its preselection criterion; same order as the children.
  TArr_Integer Arr_ID_Criterion_Preselection;
  std::unique_ptr<TObjectList> OL_MCS_Result_Children;  // owning TSMC_Resultats
  // For each criterion position, the index of its child results (-1: none).
  std::vector<int32_t> arr_Child_Of_Criterion;
  std::unique_ptr<TObjectList> OL_Attribute;  // not owning, same order as the criteria
  TObjectList* rOL_Criterion = nullptr;
  std::unique_ptr<TObjectList> OL_Mark_Obj;         // owning TSMC_Note_E, in identifier order
  std::unique_ptr<TObjectList> OL_Mark_Obj_Sorted;  // not owning
  std::string sTable;
  // Built from a root criterion on an attribute: the selection recurses along its links.
  std::unique_ptr<TMCS_Criterion> Criterion_Recursive;
  bool bComplete_OT = false;
  TStringList* rSL_ID_Preselected = nullptr;
  int32_t ID_RL = 0;
  int32_t ID_OT = 0;
  TAggregation_Function iAggregation = faAucune;
  TObjectList* rOL_Sub_RL = nullptr;

  // Shared by the copies and sub-lists that use the same table: dropped once, by its last holder.
  std::shared_ptr<TSMC_Table_Holder> Table;
  // Per object, whether the recursion's filter kept it in the sorted list (empty: every object).
  std::vector<uint8_t> arr_Kept;
};

// 3353: the results and their marks have no XML reader.
class LUMDEN_API EMCS_Results_Object_Not_Creatable_From_XML : public EDev {
 public:
  explicit EMCS_Results_Object_Not_Creatable_From_XML(const std::string& AFunction_Name);
  ~EMCS_Results_Object_Not_Creatable_From_XML() override;
};

// Exported. The results of the list with its preselection; the caller owns them.
// A whole object type (a complete root criterion, or one that recurses along
// an attribute) is preselected as far as the active user can read it; the
// identifiers a root criterion lists are taken as they are, whatever the
// user's right on them (the host lists readable ones). Link criteria follow
// only the links towards objects one of the user's groups holds a right row on.
LUMDEN_EXPORT TSMC_Resultats* Creer_Instance_SMC_Resultats(TMCS_Requirement_List* AList);
