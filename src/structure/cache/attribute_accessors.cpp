// The structure cache's accessors of attributes and of their derived tables.
#include <unordered_set>

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "lumden/type_codes.h"
#include "structure/cache/structure_cache.h"

namespace {
// Looks up the attribute in the cache in place and returns a borrowed pointer, or nullptr. Find_In
// turns any identifier that is not positive into nullptr, so 0 and negative identifiers are never
// found.
TS_Attribute* Find(int32_t AID) { return Structure_Cache().Find_Attribute(AID); }
// The three row lookups read the derived tables of the cache in place. They return pointers into a
// vector, which stay valid only until those tables are rebuilt or the cache is replaced.
TLink_Attribute_Row* Link_Row(int32_t AID) { return Structure_Cache().Link_Attributes.Find(AID); }
TInherited_Attribute_Row* Inherited_Row(int32_t AID) { return Structure_Cache().Inherited_Attributes.Find(AID); }
TAssociative_Attribute_Row* Associative_Row(int32_t AID) { return Structure_Cache().Associative_Attributes.Find(AID); }

// Asks the database directly, so it also sees attributes the cache left out because the user holds
// no right on them. An empty result counts as absent, and so does a count of 0.
bool Attribute_Row_Exists(int32_t AID) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT COUNT(*) FROM Propriete_Entite WHERE ID_Propriete_Entite = :pID");
  Set_Param_Integer(*Query, "pID", AID, false);
  Query->Open();
  return !Query->Eof() && Query->Fields(0).AsInteger() > 0;
}

// A column of a row or an attribute; 0, false or nullptr when there is none.
template <class TRow, class TValue>
TValue Attribute_Column(const TRow* ARow, TValue TRow::*AColumn) {
  return ARow ? ARow->*AColumn : TValue{};
}

// An AID_OT of 0 matches any object type. For example, a tag search with AID_OT 0 accepts an
// attribute of object type 7, while AID_OT 5 accepts only attributes whose ID_OT is 5.
bool Tag_Matches(const TS_Attribute& A, TAttribute_Tag ATag, int32_t AID_OT) {
  return A.iTag == ATag && (AID_OT == 0 || A.ID_OT == AID_OT);
}
}  // namespace

// Throws EAttribute_Not_Found only when ARaise is set; otherwise an uncached attribute yields
// nullptr.
TS_Attribute* Get_Attribute(int32_t AID, bool ARaise) {
  TS_Attribute* p = Find(AID);
  if (!p && ARaise) throw EAttribute_Not_Found(AID);
  return p;
}

// The cache is checked first and the database only on a miss with ACheck_DB set. So an attribute
// that exists but is hidden by rights counts as existing only when the database is asked.
bool Check_Attribute_Existence(int32_t AID, bool ARaise, bool ACheck_DB) {
  bool bExists = Find(AID) != nullptr;
  if (!bExists && ACheck_DB) bExists = Attribute_Row_Exists(AID);
  if (!bExists && ARaise) throw EAttribute_Not_Found(AID);
  return bExists;
}

// Returns 0 for an attribute that is not cached.
int32_t Get_Attribute_TD(int32_t AID) {
  TS_Attribute* p = Find(AID);
  return p ? p->TD : 0;
}
// The name and hint getters return an empty string for an attribute that is not cached.
std::string Get_Attribute_Name(int32_t AID) {
  TS_Attribute* p = Find(AID);
  return p ? p->Get_Name() : std::string();
}
std::string Get_Attribute_Hint(int32_t AID) {
  TS_Attribute* p = Find(AID);
  return p ? p->Get_Hint() : std::string();
}
// A missing attribute gives false or 0, the same as an attribute whose column holds false or 0, so
// these getters cannot tell the two apart.
bool Get_Attribute_List(int32_t AID) { return Attribute_Column(Find(AID), &TS_Attribute::bList); }
int32_t Get_Attribute_ID_File_Type(int32_t AID) { return Attribute_Column(Find(AID), &TS_Attribute::ID_File_Type); }
int32_t Get_Attribute_ID_Unit(int32_t AID) { return Attribute_Column(Find(AID), &TS_Attribute::ID_Unit); }
int32_t Get_Attribute_ID_Table_Type(int32_t AID) { return Attribute_Column(Find(AID), &TS_Attribute::ID_Table_Type); }
int32_t Get_Attribute_ID_Object_Information(int32_t AID) { return Attribute_Column(Find(AID), &TS_Attribute::ID_Object_Information); }
int32_t Get_Attribute_ID_OT(int32_t AID) { return Attribute_Column(Find(AID), &TS_Attribute::ID_OT); }

// Climbs ID_Parent to the topmost cached ancestor. For example, with 30 under 20 under 10 and 10
// having parent 0, the walk from 30 returns 10, because Find(0) is nullptr. An attribute with no
// cached parent returns its own ID, and an uncached AID returns 0.
int32_t Get_Attribute_ID_Tab(int32_t AID) {
  TS_Attribute* p = Find(AID);
  if (!p) return 0;
  // Stops at a parent that is not cached or that was met before (a loop).
  std::unordered_set<int32_t> setSeen{p->ID};
  // With the loop 10 → 20 → 10, starting at 10, the insert of 20 succeeds but the insert of 10
  // fails, so the walk returns 20.
  for (TS_Attribute* pParent = Find(p->ID_Parent); pParent && setSeen.insert(pParent->ID).second;
       pParent = Find(pParent->ID_Parent))
    p = pParent;
  return p->ID;
}

// Throws when the attribute is not cached and returns -1 when its object type is not cached.
// Otherwise the result is the attribute's position in that object type's attribute list.
int32_t Get_Attribute_Absolute_Order(int32_t AID) {
  TS_Attribute* p = Get_Attribute(AID, true);
  TS_Object_Type* pObject_Type = Structure_Cache().Find_Object_Type(p->ID_OT);
  return pObject_Type ? pObject_Type->OL_Attribute->IndexOf(p) : -1;
}

// A linear scan of every cached attribute that skips inherited ones and returns the first match in
// list order. It returns nullptr when nothing matches.
TS_Attribute* Get_Attribute_From_ID_Object_Information(int32_t AID_Object_Information) {
  for (TObject* pObject : *Structure_Cache().OL_Attribute)
    if (auto* p = dynamic_cast<TS_Attribute*>(pObject);
        p && !p->bInherited && p->ID_Object_Information == AID_Object_Information)
      return p;
  return nullptr;
}

// --- link attributes

int32_t Get_Attribute_ID_LT(int32_t AID) { return Attribute_Column(Link_Row(AID), &TLink_Attribute_Row::ID_Link_Type); }
// All the link getters return 0 or false for an attribute that has no row in Link_Attributes.
int32_t Get_Attribute_ID_OT_Source(int32_t AID) { return Attribute_Column(Link_Row(AID), &TLink_Attribute_Row::ID_OT_Source); }
int32_t Get_Attribute_ID_OT_Destination(int32_t AID) { return Attribute_Column(Link_Row(AID), &TLink_Attribute_Row::ID_OT_Destination); }
bool Get_Attribute_Inverse(int32_t AID) { return Attribute_Column(Link_Row(AID), &TLink_Attribute_Row::bInverse); }
int32_t Get_Attribute_ID_Object_Filtering(int32_t AID) { return Attribute_Column(Link_Row(AID), &TLink_Attribute_Row::ID_Object_Filtering); }
bool Get_Attribute_Transpose(int32_t AID) { return Attribute_Column(Link_Row(AID), &TLink_Attribute_Row::bTranspose); }
bool Get_Attribute_Multiplicity(int32_t AID) { return Attribute_Column(Link_Row(AID), &TLink_Attribute_Row::bMultiplicity); }
bool Get_Attribute_Associativity(int32_t AID) { return Attribute_Column(Link_Row(AID), &TLink_Attribute_Row::bAssociativity); }

// With no link row the answer is true. A cached value of 0 gives false and 1 gives true. Only the
// value 2 (not known yet) costs a database query, and its answer is written back so the next call
// for this attribute skips the query.
bool Get_Attribute_Multiplicity_Inverse_Link(int32_t AID) {
  TLink_Attribute_Row* p = Link_Row(AID);
  if (!p) return true;
  if (p->iMultiplicity_Opposite != 2) return p->iMultiplicity_Opposite == 1;
  // The opposite attribute is not cached (no right on it): the database says
  // whether a single-valued one exists.
  auto Query = Create_Query();
  // Counts non-inherited attributes of the same link type in the opposite direction (forward when
  // this one is inverse, backward otherwise) whose link type's chosen multiplicity column is NULL
  // or 0.
  Query->Set_SQL(
      "SELECT COUNT(*) FROM Propriete_Entite PE INNER JOIN S_Link_Type LT ON LT.ID_S_Link_Type = PE.ID_Type_Lien "
      "WHERE PE.ID_Type_Lien = :pID_LT AND PE.Type_Donnee = :pTD AND (PE.Heritee IS NULL OR PE.Heritee = 0) AND "
      "(" + std::string(p->bInverse ? "LT.bMultiplicity" : "LT.bMultiplicity_Inv") + " IS NULL OR " +
      (p->bInverse ? "LT.bMultiplicity" : "LT.bMultiplicity_Inv") + " = 0)");
  Set_Param_Integer(*Query, "pID_LT", p->ID_Link_Type, false);
  Set_Param_Integer(*Query, "pTD", p->bInverse ? iTD_Forward : iTD_Backward, false);
  Query->Open();
  // A count of 0, or no row at all, means multiple. A count of 3, for example, gives false, and
  // the row stores 0.
  const bool bMultiple = Query->Eof() || Query->Fields(0).AsInteger() == 0;
  // The row may be gone if the query's callbacks rebuilt the tables: look again.
  if (TLink_Attribute_Row* pRow = Link_Row(AID)) pRow->iMultiplicity_Opposite = bMultiple ? 1 : 0;
  return bMultiple;
}

// --- inherited attributes

bool Get_Attribute_Inherited(int32_t AID) { return Inherited_Row(AID) != nullptr; }
// The inherited getters return 0 when the attribute has no row in Inherited_Attributes.
int32_t Get_Attribute_ID_Attribute_Lnk_Inheritage(int32_t AID) { return Attribute_Column(Inherited_Row(AID), &TInherited_Attribute_Row::ID_Attribute_Lnk); }
int32_t Get_Attribute_ID_Attribute_Inheritage(int32_t AID) { return Attribute_Column(Inherited_Row(AID), &TInherited_Attribute_Row::ID_Attribute_Source); }

// --- associative attributes

int32_t Get_Ass_Attribute_ID_Left_Attribute(int32_t AID) { return Attribute_Column(Associative_Row(AID), &TAssociative_Attribute_Row::ID_Left_Attribute); }
// The associative getters return 0 when the attribute has no row in Associative_Attributes.
int32_t Get_Ass_Attribute_ID_Right_Attribute(int32_t AID) { return Attribute_Column(Associative_Row(AID), &TAssociative_Attribute_Row::ID_Right_Attribute); }
int32_t Get_Ass_Attribute_ID_OT_Associative(int32_t AID) { return Attribute_Column(Associative_Row(AID), &TAssociative_Attribute_Row::ID_OT_Associative); }
int32_t Get_Ass_Attribute_ID_OT_Left(int32_t AID) { return Attribute_Column(Associative_Row(AID), &TAssociative_Attribute_Row::ID_OT_Left); }
int32_t Get_Ass_Attribute_ID_OT_Right(int32_t AID) { return Attribute_Column(Associative_Row(AID), &TAssociative_Attribute_Row::ID_OT_Right); }
// Returns the row's non-owning list, or nullptr for an attribute that is not associative. The list
// belongs to the cache in place and is freed with it.
TObjectList* Get_OL_Associative_Attribute(int32_t AID) {
  TAssociative_Attribute_Row* p = Associative_Row(AID);
  return p ? p->OL_Attribute.get() : nullptr;
}
// Returns 0 when there is no associative row or the left attribute is 0. It also returns 0 when
// that left attribute has no link row.
int32_t Get_Ass_Attribute_ID_Left_Link_Type(int32_t AID) {
  const int32_t iLeft = Get_Ass_Attribute_ID_Left_Attribute(AID);
  return iLeft == 0 ? 0 : Get_Attribute_ID_LT(iLeft);
}
int32_t Get_Ass_Attribute_ID_Right_Link_Type(int32_t AID) {
  const int32_t iRight = Get_Ass_Attribute_ID_Right_Attribute(AID);
  return iRight == 0 ? 0 : Get_Attribute_ID_LT(iRight);
}

// --- tagged attributes

TS_Attribute* Get_Attribute_from_Tag(TAttribute_Tag ATag, bool ARaise, int32_t AID_OT) {
  // Scans only OL_Attribute_Tagged and returns the first match in that list's order.
  for (TObject* pObject : *Structure_Cache().OL_Attribute_Tagged)
    if (auto* p = dynamic_cast<TS_Attribute*>(pObject); p && Tag_Matches(*p, ATag, AID_OT)) return p;
  if (ARaise) throw ETagged_Attribute_Not_Found(ATag);
  return nullptr;
}
// Returns 0 when no attribute matches and ARaise is false.
int32_t Get_ID_Attribute_From_Tag(TAttribute_Tag ATag, bool ARaise, int32_t AID_OT) {
  TS_Attribute* p = Get_Attribute_from_Tag(ATag, ARaise, AID_OT);
  return p ? p->ID : 0;
}
// The caller owns the returned list. The list does not own its items, which stay valid only while
// the current cache is in place, and it is empty when nothing matches.
TObjectList* Create_OL_Attribute_From_Tag(TAttribute_Tag ATag, int32_t AID_OT) {
  auto* pList = new TObjectList(false);
  for (TObject* pObject : *Structure_Cache().OL_Attribute_Tagged)
    if (auto* p = dynamic_cast<TS_Attribute*>(pObject); p && Tag_Matches(*p, ATag, AID_OT)) pList->Add(p);
  return pList;
}
