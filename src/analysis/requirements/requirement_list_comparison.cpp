// The comparison list built from one object's values, and the attributes on
// which an object can be compared.
#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/requirements/requirement_lists.h"
#include "data/objects/objects.h"
#include "data/reading/value_reader.h"
#include "foundation/login/translation.h"
#include "lumden/data_values.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"

namespace {
// 1.01 x the larger distance from the value's ends to the range over all objects.
double Fuzziness(double AMin, double AMax, int32_t AID_Attribute) {
  // Example: over all objects the attribute spans 0 to 100, and the value is 20 to 30. The
  // distances are 20 and 70, giving 70.7, so the fuzziness reaches past the farthest end of the
  // range.
  const double m = Get_Attribute_Min_Value(AID_Attribute);
  const double M = Get_Attribute_Max_Value(AID_Attribute);
  return 1.01 * std::max(std::fabs(AMin - m), std::fabs(M - AMax));
}

// The criterion for the object's value of the attribute; nullptr when none.
TMCS_Criterion* Criterion_For(TS_Attribute& AAttribute, TD_Data* AData) {
  // The unique_ptr frees the criterion on every early nullptr return. Only the final release hands
  // it to the caller.
  auto pCriterion = std::make_unique<TMCS_Criterion>();
  pCriterion->ID_Attribute = AAttribute.ID;
  switch (AAttribute.TD) {
    case iTD_Boolean: {
      pCriterion->iCriterion_Type = tcPE_Booleen;
      auto* p = dynamic_cast<TD_Data_Boolean*>(AData);
      // An attribute with no boolean data gives an undefined boolean criterion rather than no
      // criterion.
      pCriterion->iBoolean_Criterion_Type = !p ? tcbIndefini : p->bValue ? tcbVrai : tcbFaux;
      break;
    }
    case iTD_Enumeration:
    case iTD_Forward:
    case iTD_Backward: {
      // Link attributes without link data give no criterion. Otherwise the criterion asks for at
      // least one link, to a child criterion holding the destination type and the ids of the
      // linked objects.
      auto* p = dynamic_cast<TD_Data_Link*>(AData);
      if (!p) return nullptr;
      pCriterion->iCriterion_Type = tcPE_Lien;
      pCriterion->iLink_Criterion_Type = tclAu_Moins_Un;
      auto pLinked = std::make_unique<TMCS_Criterion>();
      pLinked->iCriterion_Type = tcTE_Lie;
      pLinked->ID_OT = Get_Attribute_ID_OT_Destination(AAttribute.ID);
      pLinked->Set_SL_IDs(p->Get_SL_ID_Object_Lkd());
      pCriterion->Add_Criterion(pLinked.release());
      break;
    }
    case iTD_Single: {
      auto* p = dynamic_cast<TD_Data_Decimal*>(AData);
      if (!p) return nullptr;
      pCriterion->iCriterion_Type = tcPE_Numerique;
      pCriterion->iNumerical_Criterion_Type = nctEqual_To;
      pCriterion->fLB_Value = p->fMin;
      pCriterion->ID_S_Unit_LB = AAttribute.ID_Unit;
      // A single value is both ends of the span, so the fuzziness depends only on its distance to
      // the farther range end.
      pCriterion->fLB_Fuzziness = Fuzziness(p->fMin, p->fMin, AAttribute.ID);
      break;
    }
    case iTD_Interval:
    case iTD_Interval_Mean: {
      auto* p = dynamic_cast<TD_Data_Decimal*>(AData);
      if (!p) return nullptr;
      pCriterion->iCriterion_Type = tcPE_Numerique;
      pCriterion->iNumerical_Criterion_Type = nctRange_Max;
      pCriterion->fLB_Value = p->fMin;
      pCriterion->fUB_Value = p->fMax;
      // An interval becomes an inclusive range with the same unit and the same fuzziness at both
      // bounds.
      pCriterion->iLB_Type = pCriterion->iUB_Type = tbInclusif;
      pCriterion->ID_S_Unit_LB = pCriterion->ID_S_Unit_UB = AAttribute.ID_Unit;
      pCriterion->fLB_Fuzziness = pCriterion->fUB_Fuzziness = Fuzziness(p->fMin, p->fMax, AAttribute.ID);
      break;
    }
    case iTD_Date_Only:
    case iTD_Date_Time: {
      auto* p = dynamic_cast<TD_Data_Date*>(AData);
      if (!p) return nullptr;
      // Dates take no unit. The date's numeric value is used as an equal-to bound.
      const double d = p->Get_Value();
      pCriterion->iCriterion_Type = tcPE_Numerique;
      pCriterion->iNumerical_Criterion_Type = nctEqual_To;
      pCriterion->fLB_Value = d;
      pCriterion->fLB_Fuzziness = Fuzziness(d, d, AAttribute.ID);
      break;
    }
    default: return nullptr;
  }
  return pCriterion.release();
}
}  // namespace

// Builds and writes a requirement list whose criteria match the given object's values on the
// listed attributes. It returns 0 when no listed attribute is known.
int32_t Write_New_RL_Comparison(int32_t AID_Object, TStringList* ASL_ID_Attribute) {
  auto Attributes = std::make_unique<TObjectList>(false);
  if (ASL_ID_Attribute)
    for (int i = 0; i < ASL_ID_Attribute->Count(); ++i) {
      int32_t iID = 0;
      try {
        // std::stoi throws on text with no leading number, and such entries are skipped. Ids that
        // Get_Attribute does not find are dropped too.
        iID = std::stoi(ASL_ID_Attribute->Strings(i));
      } catch (...) {
        continue;  // not an identifier: an unknown attribute
      }
      if (TS_Attribute* p = Get_Attribute(iID, false)) Attributes->Add(p);
    }
  if (Attributes->Empty()) return 0;
  std::unique_ptr<TMCS_Requirement_List> pList(Create_Requirement_List(0));
  std::unique_ptr<TS_Object> pObject(Create_Object(AID_Object, iTD_Object, otNone));
  std::unique_ptr<TObjectList> Values(Create_OL_Data_From_Object(Attributes.get(), AID_Object, false, armLeft_Link));
  // The object's name is shortened by Copy_Chars before "..." is appended.
  pList->sName = Fmt(Tr("Comparaison avec l'Entité %s"), Copy_Chars(pObject->sName, 0, 10) + "...");
  pList->Set_ID_OT(pObject->Get_ID_OT());
  // This relies on Create_Requirement_List giving the list a root criterion.
  pList->Criterion_Preselection->bComplete_Object_Type = true;
  // The weight is divided by the number of attributes, including those later skipped for lack of a
  // criterion. With 4 attributes and one skipped, the others get 0.25 each, and Write's
  // Adjust_Weights rescales the selection criteria among them to 1/3.
  const double fWeight = 1.0 / Attributes->Count();
  for (TObject* pAttribute_Object : *Attributes) {
    auto* pAttribute = static_cast<TS_Attribute*>(pAttribute_Object);
    TMCS_Criterion* pCriterion =
        Criterion_For(*pAttribute, Get_Data(Values.get(), pAttribute->ID, AID_Object, true));
    if (!pCriterion) continue;
    pCriterion->Set_ID_OT(pObject->Get_ID_OT());
    pCriterion->fWeight = fWeight;
    pList->Criterion_Preselection->Add_Criterion(pCriterion);
  }
  pList->Write();
  // The id is the one the row received during Write.
  return pList->ID;
}

// Returns an empty list, never nullptr, when the type is unknown. The caller owns the returned
// list.
TObjectList* Create_OL_Comparable_Attribute(int32_t AID_OT, int32_t AID_Object) {
  auto Result = std::make_unique<TObjectList>(false);
  TS_Object_Type* pType = Get_OT(AID_OT);
  if (!pType) return Result.release();
  auto Candidates = std::make_unique<TObjectList>(false);
  for (TObject* pObject : *pType->Get_OL_Attribute()) {
    auto* p = dynamic_cast<TS_Attribute*>(pObject);
    // Inherited, list-valued, string, table, text, group and associative attributes are never
    // offered for comparison.
    if (!p || p->bInherited || p->bList || p->TD == iTD_String || p->TD == iTD_Table || p->TD == iTD_Text ||
        p->TD == iTD_Group ||
        Get_Attribute_Associativity(p->ID))
      continue;
    Candidates->Add(p);
  }
  // Values for all candidates are read in one call. Only attributes for which the object has data
  // are returned.
  std::unique_ptr<TObjectList> Values(Create_OL_Data_From_Object(Candidates.get(), AID_Object, false, armLeft_Link));
  for (TObject* pObject : *Candidates) {
    auto* p = static_cast<TS_Attribute*>(pObject);
    if (Get_Data(Values.get(), p->ID, AID_Object, true)) Result->Add(p);
  }
  return Result.release();
}
