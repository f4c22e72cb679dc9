/*
 * Answers questions about the metamodel from the structure cache held in Structure_State and, for
 * usage counts, from the database. The Find_Cached functions look items up in the cache lists, and
 * the rest of the file builds on them. The hint builders join translated lines onto a base hint.
 * Get_Attribute_TD_Name labels an attribute from the attribute it inherits from and from its link
 * type, while the list helpers search or filter attribute lists.
 */
#include "structure/metamodel/metamodel_functions.h"

#include "foundation/helpers/coded_error.h"
#include "foundation/objects/object_lists.h"
#include "foundation/database/query_layer.h"
#include "foundation/login/translation.h"
#include "foundation/objects/type_names.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/link_types.h"
#include "structure/metamodel/object_types.h"
#include "structure/structure_state.h"
#include "structure/units/units.h"
#include "structure/upward_calls.h"
#include "lumden/type_codes.h"

namespace {
int32_t Count_Where(const std::string& ASQL, int32_t AID) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, "pID", AID, false);
  Query->Open();
  // No row counts as 0.
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}

// The object type at the other end of a link attribute, from the cache.
TS_Object_Type* Destination_Of(const TS_Attribute& A) {
  TS_Link_Type* pLink_Type = Find_Cached_Link_Type(A.ID_Link_Type);
  if (!pLink_Type) return nullptr;
  // A backward attribute points at the source end of its link type; every other link attribute
  // points at the destination end.
  return Find_Cached_Object_Type(A.TD == iTD_Backward ? pLink_Type->ID_OT_Source : pLink_Type->ID_OT_Destination);
}

// The link attribute of the same object type through which an inherited
// attribute is inherited (it shares the copy's link type), from the cache.
TS_Attribute* Inheritance_Link_Of(const TS_Attribute& A) {
  TObjectList* pList = Structure_State().rOL_Attribute;
  // The inheritance link is a link attribute of the same object type, not itself inherited, on the
  // copy's link type; the first such attribute in the cache wins.
  if (!pList || A.ID_Link_Type <= 0) return nullptr;
  for (TObject* pObject : *pList) {
    auto* p = dynamic_cast<TS_Attribute*>(pObject);
    if (p && !p->bInherited && p->ID_OT == A.ID_OT && p->ID_Link_Type == A.ID_Link_Type && TD_In(p->TD, Arr_TD_Link))
      return p;
  }
  return nullptr;
}

// The break comes before each line, so the first added line already starts below the base hint.
void Add_Line(std::string& AHint, const std::string& ALine) { AHint += std::string(sLineBreak) + ALine; }
}  // namespace

TS_Object_Type* Find_Cached_Object_Type(int32_t AID) {
  return Find_In<TS_Object_Type>(Structure_State().rOL_Object_Type, AID);
}
TS_Attribute* Find_Cached_Attribute(int32_t AID) {
  // The cache keeps its attributes sorted by identifier.
  return Find_In<TS_Attribute>(Structure_State().rOL_Attribute, AID, true);
}
TS_Link_Type* Find_Cached_Link_Type(int32_t AID) { return Find_In<TS_Link_Type>(Structure_State().rOL_Link_Type, AID); }

TS_Attribute* Get_Attribute_From_ID_LT(TObjectList* AList, int32_t AID_Link_Type, int32_t ATD) {
  if (!AList) return nullptr;
  for (TObject* pObject : *AList) {
    auto* p = dynamic_cast<TS_Attribute*>(pObject);
    // Inherited copies are skipped, so only an attribute defined on its own object type matches.
    if (p && !p->bInherited && p->ID_Link_Type == AID_Link_Type && p->TD == ATD) return p;
  }
  return nullptr;
}

std::string Attribute_Hint(TS_Attribute& A, const std::string& ABase_Hint) {
  std::string sHint = ABase_Hint;
  // An attribute not yet tied to an object type, or whose type is not cached, gets no object-type
  // line.
  if (TS_Object_Type* pObject_Type = A.ID_OT > 0 ? Find_Cached_Object_Type(A.ID_OT) : nullptr)
    Add_Line(sHint, Fmt(Tr("Type d'Entités : %s."), pObject_Type->Get_Name()));
  // The type line needs a stored attribute, one whose ID is above 0.
  if (A.ID > 0) Add_Line(sHint, Fmt(Tr("Type : \"%s\""), Get_Attribute_TD_Name(&A, nullptr, nullptr)));
  // Only one branch runs: an inherited attribute shows its inheritance link and source, never a
  // destination or a unit of its own.
  if (A.bInherited) {
    if (A.ID_Attribute_Inheritage > 0) {
      if (TS_Attribute* pLink = Inheritance_Link_Of(A))
        Add_Line(sHint, Fmt(Tr("Lien d'héritage : %s."), pLink->Get_Name()));
      if (TS_Attribute* pSource = Find_Cached_Attribute(A.ID_Attribute_Inheritage))
        Add_Line(sHint, Fmt(Tr("Caractéristique héritée : %s."), pSource->Get_Name()));
    }
  } else if (TD_In(A.TD, Arr_TD_Link)) {
    if (TS_Object_Type* pDestination = Destination_Of(A))
      Add_Line(sHint, Fmt(Tr("Type d'Entités de destination : %s."), pDestination->Get_Name()));
  } else if ((A.TD == iTD_Single || A.TD == iTD_Interval || A.TD == iTD_Interval_Mean || A.TD == iTD_Decimal) && A.ID_Unit > 0) {
    if (auto* pUnit = Find_In<TS_Unit>(Structure_State().rOL_Unit, A.ID_Unit))
      Add_Line(sHint, Fmt(Tr("Unité principale : %s."), pUnit->Get_Name()));
  }
  return sHint;
}

std::string Object_Type_Hint(TS_Object_Type& AObject_Type, const std::string& ABase_Hint) {
  std::string sHint = ABase_Hint;
  const auto& Count = Structure_Upward_Calls().Get_Object_Nb_Of_Type;
  // The count comes from an upward call that may be unset, and unsaved types with no positive ID
  // are skipped.
  if (AObject_Type.ID > 0 && Count) Add_Line(sHint, Fmt(Tr("%d Entité(s)."), Count(AObject_Type.ID)));
  if (!AObject_Type.sDescription.empty()) {
    // An empty line sets the description apart from the lines above.
    Add_Line(sHint, "");
    Add_Line(sHint, AObject_Type.sDescription);
  }
  return sHint;
}

std::string Get_Attribute_TD_Name(TS_Attribute* AAttribute, TObjectList* AOL_Attribute, TObjectList* AOL_Link_Type) {
  if (!AAttribute) return "";
  TS_Attribute* pReference = AAttribute;
  // An inherited attribute is labelled after the attribute it inherits from; the given list is
  // searched when one is passed, otherwise the cache.
  if (AAttribute->bInherited)
    pReference = AOL_Attribute ? Find_In<TS_Attribute>(AOL_Attribute, AAttribute->ID_Attribute_Inheritage)
                               : Find_Cached_Attribute(AAttribute->ID_Attribute_Inheritage);
  std::string sLabel;
  if (!pReference) {
    // The reference could not be found, so the label shows only the missing identifier.
    sLabel = Fmt(Tr("Inconnu (%d)"), AAttribute->ID_Attribute_Inheritage);
  } else {
    std::string sAssociativity, sMultiplicity;
    const int32_t iTD = pReference->TD;
    if (TD_In(iTD, Arr_TD_Link)) {
      TS_Link_Type* pLink_Type = AOL_Link_Type ? Find_In<TS_Link_Type>(AOL_Link_Type, pReference->ID_Link_Type)
                                               : Find_Cached_Link_Type(pReference->ID_Link_Type);
      if (pLink_Type) {
        // Forward attributes read the link type's multiplicity and backward ones the inverse;
        // other link codes show N if either flag is set, and 1 otherwise.
        if (iTD != iTD_Backward && pLink_Type->bMultiplicity)
          sMultiplicity = " N";
        else if (iTD != iTD_Forward && pLink_Type->bMultiplicity_Inv)
          sMultiplicity = " N";
        else
          sMultiplicity = " 1";
        if (pLink_Type->bAssociativity) sAssociativity = " -o-";
      }
    }
    // For example, an associative link attribute with multiplicity N that is a list reads "{" +
    // its code name + " -o- N}", with "#" in front if it is inherited.
    sLabel = TDToStr(iTD) + sAssociativity + sMultiplicity;
    if (pReference->bList) sLabel = "{" + sLabel + "}";
  }
  return AAttribute->bInherited ? "#" + sLabel : sLabel;
}

bool Get_Parent_Inheritage(TObjectList* AList, int32_t AID_Link_Type, TObjectList* AResult, bool AExtract) {
  if (!AList) return false;
  bool bFound = false;
  // Walks backwards so that Extract_At does not shift the items still to visit; matches therefore
  // reach AResult in reverse list order.
  for (int i = AList->Count() - 1; i >= 0; --i) {
    auto* p = AList->As<TS_Attribute>(i);
    if (!p || !p->bInherited || p->ID_Link_Type != AID_Link_Type) continue;
    // Without a result list the call is only an existence test and stops at the first match.
    if (!AResult) return true;
    bFound = true;
    // Extract_At removes the item from AList; it is then reachable through AResult.
    if (AExtract) AList->Extract_At(i);
    AResult->Add(p);
  }
  return bFound;
}

int32_t Get_Nb_Attribute_From_Unit(int32_t AID_Unit) {
  return Count_Where("SELECT COUNT(*) FROM PEntite_Unite WHERE ID_Unite = :pID", AID_Unit);
}
int32_t Get_Nb_Attributes_From_Table_Type(int32_t AID_Table_Type) {
  return Count_Where("SELECT COUNT(*) FROM Propriete_Entite WHERE ID_S_Table_Type = :pID", AID_Table_Type);
}
int32_t Get_Nb_Attributes_From_File_Type(int32_t AID_File_Type) {
  return Count_Where("SELECT COUNT(*) FROM Propriete_Entite WHERE ID_Type_Document = :pID", AID_File_Type);
}

TObjectList* Create_OL_Attribute_Filtered(int32_t AID_Parent, bool ARecursive, bool AWithout_Inherited) {
  // Identifiers below 1 are treated as a programming error, not as an empty result.
  if (AID_Parent < 1)
    throw EDev("Create_OL_Attribute_Filtered", "You cannot call this function with a null parent identifier.");
  TS_Attribute* pParent = Find_Cached_Attribute(AID_Parent);
  TS_Object_Type* pObject_Type = pParent ? Find_Cached_Object_Type(pParent->ID_OT) : nullptr;
  // An unknown parent has no children.
  if (!pObject_Type) return new TObjectList(false);
  TObjectList* pResult =
      Create_OL_Filtered_From_Parent(pObject_Type->Get_OL_Attribute(), AID_Parent, false, false, ARecursive);
  if (AWithout_Inherited)
    for (int i = pResult->Count() - 1; i >= 0; --i)
      if (auto* p = pResult->As<TS_Attribute>(i); p && p->bInherited) pResult->Delete(i);
  return pResult;
}
