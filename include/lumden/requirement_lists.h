// Requirement lists: what a user looks for among the objects of one object
// type, as a tree of weighted criteria under a root criterion (which holds the
// preselection), with sub-lists of their own aggregation. Selection, choice
// guides, exportations and extractions start from one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/date_time.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"
#include "lumden/type_codes.h"

class TADOQuery;

enum TRequirement_List_Type : uint8_t { rltStandard, rltChoice_Guide, rltQuestion, rltAnswer, rltExportation };
enum TAggregation_Function : uint8_t { faAucune, faMoy_Geometrique, faMoy_Arithmetique, faNote_Max };
enum TCriterion_Type : uint8_t {
  tcVide, tcPremier, tcPE_Numerique, tcPE_Texte, tcPE_Enumeration, tcPE_Booleen, tcPE_Lien, tcTE_Lie
};
enum TLink_Criterion_Type : uint8_t {
  tclVide, tclAu_Moins_Un, tclAu_Moins_Un_Exclusif, tclTous, tclTous_Exclusif, tclUn_Seul, tclUn_Seul_Exclusif,
  tclAucun
};
enum TBoolean_Criterion_Type : uint8_t { tcbVrai, tcbFaux, tcbIndefini, tcbVide };
enum TNumerical_Criterion_Type : uint8_t {
  nctEmpty, nctLower_Bound, nctUpper_Bound, nctEqual_To, nctRange_Max, nctRange_Min
};
enum TBound_Type : uint8_t { tbVide, tbExclusif, tbInclusif };
enum TOptimization_Criterion_Type : uint8_t { tcoVide, tcoMinimiser, tcoMaximiser, tcoApprocher };
enum TEmpty_Data_Treatment : uint8_t { edtUncertain, edtSelected, edtUnselected };
enum TRecursivity_Type : uint8_t { rtPreselection, rtSelection, rtBoth };

// A criterion (type code -181). The root criterion of a list (tcPremier)
// holds the preselection and the list's criteria; a link or enumeration
// criterion holds one tcTE_Lie child standing for the linked type.
class LUMDEN_API TMCS_Criterion : public TTree_Object {
 public:
  TMCS_Criterion();
  TMCS_Criterion(const TMCS_Criterion& ACriterion);
  // The current row of a criterion query (the 30 columns of MCS_Criterion);
  // nothing read at the end of the data.
  explicit TMCS_Criterion(const TADOQuery& AQuery);
  // "sPreselection" items are parsed as integers: EDev for one that is not.
  TMCS_Criterion(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TMCS_Criterion() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  // A root criterion never takes dbaDel itself; dbaDel reaches the children
  // (those never written are dropped), dbaAdd too.
  void Set_Action(TDB_Action AAction) override;
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;
  std::string Get_Hint() override;
  bool Get_Parent() override;
  int32_t Get_Icon() override;

  // Puts the short label into sName (read it with Get_Name); returns "".
  virtual std::string Build_Name(bool AHTML_Link);
  virtual void Set_ID_RL(int32_t AID_RL);
  virtual int32_t Get_ID_RL();
  virtual void Set_ID_OT(int32_t AID_OT);
  virtual int32_t Get_ID_OT();
  virtual void Set_ID_Attribute(int32_t AID_Attribute);
  virtual int32_t Get_ID_Attribute();
  virtual void Set_Criterion_Type(TCriterion_Type AType);
  virtual TCriterion_Type Get_Criterion_Type();
  virtual void Set_Link_Criterion_Type(TLink_Criterion_Type AType);
  virtual TLink_Criterion_Type Get_Link_Criterion_Type();
  virtual void Set_Boolean_Criterion_Type(TBoolean_Criterion_Type AType);
  virtual TBoolean_Criterion_Type Get_Boolean_Criterion_Type();
  virtual void Set_Numerical_Criterion_Type(TNumerical_Criterion_Type AType);
  virtual TNumerical_Criterion_Type Get_Numerical_Criterion_Type();
  virtual void Set_Optimization_Criterion_Type(TOptimization_Criterion_Type AType);
  virtual TOptimization_Criterion_Type Get_Optimization_Criterion_Type();
  virtual void Set_Optimization_Value(double AValue);
  virtual double Get_Optimization_Value();
  virtual void Set_ID_Unit_Optimization(int32_t AID_Unit);
  virtual int32_t Get_ID_Unit_Optimization();
  virtual void Set_LB_Type(TBound_Type AType);
  virtual TBound_Type Get_LB_Type();
  virtual void Set_LB_Value(double AValue);
  virtual double Get_LB_Value();
  virtual void Set_LB_Fuzziness(double AValue);
  virtual double Get_LB_Fuzziness();
  virtual void Set_ID_Unit_LB(int32_t AID_Unit);
  virtual int32_t Get_ID_Unit_LB();
  virtual void Set_UB_Type(TBound_Type AType);
  virtual TBound_Type Get_UB_Type();
  virtual void Set_UB_Value(double AValue);
  virtual double Get_UB_Value();
  virtual void Set_UB_Fuzziness(double AValue);
  virtual double Get_UB_Fuzziness();
  virtual void Set_ID_Unit_UB(int32_t AID_Unit);
  virtual int32_t Get_ID_Unit_UB();
  virtual void Set_Series_X_Value(double AValue);
  virtual double Get_Series_X_Value();
  virtual void Set_Searched_Value(const std::string& AValue);
  virtual std::string Get_Searched_Value();
  virtual void Set_Weight(double AWeight);
  virtual double Get_Weight();
  // Takes ownership of the list (the former one is freed).
  virtual void Set_OL_Criteres_Enfants(TObjectList* AList);
  // Borrowed. On a link criterion with children and without AAvec_TE_Lien,
  // the children of its linked-type criterion.
  virtual TObjectList* Get_OL_Criteres_Enfants(bool AAvec_TE_Lien);
  virtual void Set_ID_Series_Type_X(int32_t AID);
  virtual int32_t Get_ID_Series_Type_X();
  virtual void Set_ID_Series_Type_Y(int32_t AID);
  virtual int32_t Get_ID_Series_Type_Y();
  virtual void Set_Complete_Object_Type(bool AComplete);
  virtual bool Get_Complete_Object_Type();
  virtual void Set_Selection_Criterion(bool ASelection);
  virtual bool Get_Selection_Criterion();
  virtual TEmpty_Data_Treatment Get_iEmpty_Data_Treatment();
  virtual void Set_iEmpty_Data_Treatment(TEmpty_Data_Treatment ATreatment);
  // nullptr: the whole object type. Otherwise the identifiers are copied,
  // parsed as integers and kept in numeric order without duplicates; EDev
  // for an item that is not an integer, with nothing changed.
  virtual void Set_SL_IDs(TStringList* ASL_IDs);
  // Borrowed.
  virtual TStringList* Get_SL_IDs();
  virtual void Set_Recursivity_Type(TRecursivity_Type AType);
  virtual TRecursivity_Type Get_Recursivity_Type();
  // Appends the child and takes ownership (no weight change).
  virtual void Add_Criterion(TMCS_Criterion* ACriterion);
  virtual bool Get_Visible();
  virtual void Set_Visible(bool AVisible);
  // Applies the pending actions of the tree and the preselection in one
  // nested transaction; memory follows at the outermost commit.
  virtual void Write();
  virtual void Adjust_Weights();
  virtual std::string Get_Expression_Litteraire(const std::string& AShift, bool AHTML_Version, bool AComplete_Version,
                                                bool AHTML_Link);

  int32_t ID_RL = -1;
  int32_t ID_OT = -1;
  int32_t ID_Attribute = 0;
  bool bSelection_Criterion = true;
  bool bVisible = true;
  double fWeight = 1.0;
  TEmpty_Data_Treatment iEmpty_Data_Treatment = edtUncertain;
  bool bComplete_Object_Type = true;
  TRecursivity_Type iRecursivity_Type = rtSelection;
  TCriterion_Type iCriterion_Type = tcVide;
  TLink_Criterion_Type iLink_Criterion_Type = tclAu_Moins_Un;
  TBoolean_Criterion_Type iBoolean_Criterion_Type = tcbIndefini;
  TNumerical_Criterion_Type iNumerical_Criterion_Type = nctEmpty;
  TOptimization_Criterion_Type iOptimization_Criterion_Type = tcoVide;
  double fOptimization_Value;
  int32_t ID_S_Unit_Optimization = 0;
  TBound_Type iLB_Type = tbVide;
  double fLB_Value;
  double fLB_Fuzziness = 0.0;
  int32_t ID_S_Unit_LB = 0;
  TBound_Type iUB_Type = tbVide;
  double fUB_Value;
  double fUB_Fuzziness = 0.0;
  int32_t ID_S_Unit_UB = 0;
  int32_t ID_S_Series_Type_X = -1;
  int32_t ID_S_Series_Type_Y = -1;
  double fSeries_X_Value;
  std::string sSearched_Value;
  std::unique_ptr<TObjectList> OL_Criterion;  // owning list of TMCS_Criterion
  std::unique_ptr<TStringList> SL_IDs;
};

// A requirement list (type code -18).
class LUMDEN_API TMCS_Requirement_List : public TTree_Object {
 public:
  // Without root criterion: callers set one before writing or describing.
  TMCS_Requirement_List();
  TMCS_Requirement_List(const TMCS_Requirement_List& AList);
  // The current row of a list query (the 13 columns of MCS_Requirement_List).
  explicit TMCS_Requirement_List(const TADOQuery& AQuery);
  TMCS_Requirement_List(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TMCS_Requirement_List() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TDB_Action Get_Action() override;
  TID_Object* Copy() override;
  int32_t Get_Icon() override;

  virtual void Set_ID_OT(int32_t AID_OT);
  virtual int32_t Get_ID_OT();
  virtual void Set_Aggregation_Function(TAggregation_Function AFunction);
  virtual TAggregation_Function Get_Aggregation_Function();
  virtual TDateTime Get_Creation_Date();
  virtual void Set_Weight(double AWeight);
  virtual double Get_Weight();
  virtual void Set_Requirement_List_Type(TRequirement_List_Type AType);
  virtual TRequirement_List_Type Get_Requirement_List_Type();
  virtual void Set_ID_Requirement_List_Owner(int32_t AID);
  // Takes ownership (the former root criterion is freed).
  virtual void Set_Preselection_Criterion(TMCS_Criterion* ACriterion);
  // Borrowed; nullptr when the list has none.
  virtual TMCS_Criterion* Get_Preselection_Criterion();
  // Borrowed: the root criterion's children (linked-type levels skipped).
  virtual TObjectList* Get_OL_Criterion();
  // Takes ownership; the weights are brought back to a sum of 1.
  virtual void Add_Criterion(TMCS_Criterion* ACriterion);
  virtual void Add_Sub_RL(TMCS_Requirement_List* ASub_RL);
  // Borrowed, owning list of TMCS_Requirement_List.
  virtual TObjectList* Get_OL_Sub_RL();
  virtual void Set_ID_Choice_Guide(int32_t AID);
  virtual int32_t Get_ID_Choice_Guide();
  virtual void Set_ID_Question(int32_t AID);
  virtual int32_t Get_ID_Question();
  virtual void Set_ID_Answer(int32_t AID);
  virtual int32_t Get_ID_Answer();
  virtual void Set_ID_Exportation(int32_t AID);
  virtual int32_t Get_ID_Exportation();
  // Normalises the weights, then applies the pending actions of the list, its
  // criteria and its sub-lists in one nested transaction.
  virtual void Write();
  virtual std::string Get_Expression_Litteraire(const std::string& ADecalage, bool AHtml, bool AVersion_Longue,
                                                bool ALien_HTML);
  virtual void Adjust_Weights();

  int32_t ID_OT = 0;
  int32_t ID_RL_Owner = 0;
  TRequirement_List_Type iRequirement_List_Type = rltStandard;
  int32_t ID_Choice_Guide = 0;
  int32_t ID_Question = 0;
  int32_t ID_Answer = 0;
  int32_t ID_Exportation = 0;
  TAggregation_Function iAggregation_Function = faMoy_Geometrique;
  TDateTime fCreation_Date;
  double fWeight = 1.0;
  std::unique_ptr<TMCS_Criterion> Criterion_Preselection;
  std::unique_ptr<TObjectList> OL_Sub_RL;  // owning list of TMCS_Requirement_List
};

// The standard lists of the object type, without their criteria; the caller owns the list.
LUMDEN_EXPORT TObjectList* Create_OL_Requirement_List_From_OT(int32_t AID_OT);
// The stored list with its sub-lists, criteria and preselections, or a new
// empty one with a new root criterion; the caller owns it.
LUMDEN_EXPORT TMCS_Requirement_List* Create_Requirement_List(int32_t AID_RL);
// The stored criterion (without children) or a new empty one; the caller owns it.
LUMDEN_EXPORT TMCS_Criterion* Create_Criterion(int32_t AID_Criterion);
// Writes a new list comparing the objects with this one on the attributes;
// its identifier, 0 when none of the attributes is known.
LUMDEN_EXPORT int32_t Write_New_RL_Comparison(int32_t AID_Object, TStringList* ASL_ID_Attribute);
// ATD: -21 answer, -20 question, -19 choice guide, -18 list, -1 object type;
// another code raises EDelete_Function (3333).
LUMDEN_EXPORT void Delete_Requirement_List(int32_t AID, int32_t ATD, bool AWith_Sub_RL, bool AAs_Owner);
LUMDEN_EXPORT void Delete_Criterion(int32_t AID, bool ARecursive, TCriterion_Type ACriterion_Type);
// Borrowed results (nullptr when absent).
LUMDEN_EXPORT TMCS_Criterion* Get_Criterion(TObjectList* AOL_Criterion, int32_t AID);
LUMDEN_EXPORT TMCS_Requirement_List* Get_RL(TMCS_Requirement_List* ARL, int32_t AID);
LUMDEN_EXPORT std::string Get_RL_Name(int32_t AID);
LUMDEN_EXPORT int32_t Get_RL_ID_OT(int32_t AID);
LUMDEN_EXPORT TMCS_Criterion* Get_Criterion_From_Kinship_and_Attribute(TMCS_Requirement_List* ARL,
                                                                        int32_t AID_Attribute, int32_t AID_Parent);
// A new non-owning list of the attributes on which the object can be compared; the caller frees the list.
LUMDEN_EXPORT TObjectList* Create_OL_Comparable_Attribute(int32_t AID_OT, int32_t AID_Object);
LUMDEN_EXPORT void Fill_Last_Criteria(TObjectList* AOL_Criterion, TObjectList* AOL_To_Fill);
// Borrowed: the last criterion of the list not pending deletion, down through
// link criteria; nullptr for a nil or empty list.
LUMDEN_EXPORT TMCS_Criterion* Get_Last_Criterion(TObjectList* AOL_Criterion);
