// The derived lists, special references and tables of a structure cache,
// built from its loaded lists.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/objects/object_lists.h"
#include "structure/metamodel/metamodel_functions.h"
#include "structure/metamodel/object_types.h"
#include "structure/cache/structure_cache.h"
#include "lumden/type_codes.h"

namespace {
// Rebuilds the series list from every series type of each table type in OL_Table_Type, ordered by
// identifier. The tagged-attribute list is only emptied here; Attach_Attributes refills it later
// in the same pass, so this step has to run before that one.
void Build_Series(TStructure_Cache& C) {
  C.OL_Attribute_Tagged->Clear();
  C.OL_Series_Type->Clear();
  for (TObject* pObject : *C.OL_Table_Type)
    if (auto* pTable_Type = dynamic_cast<TS_Table_Type*>(pObject))
      for (TObject* pSeries : *pTable_Type->Get_OL_Series_Type()) C.OL_Series_Type->Add(pSeries);
  C.OL_Series_Type->Sort(Compare_ID_Asc);
}

// Index 0 is already the front and -1 means absent, so only a positive index moves; for example,
// an object at index 3 goes to index 0.
void Move_To_Front(TObjectList& AList, TObject* AObject) {
  const int i = AList.IndexOf(AObject);
  if (i > 0) AList.Move(i, 0);
}

// Sorts object types into the standard (split by visibility), listing and associative lists, and
// records the special types: source, information, users, portal, and the task, task-notification
// and library tags. All references are reset first so that a rebuild keeps no type from an earlier
// pass; when several types match, the last one in OL_Object_Type wins.
void Build_Object_Types(TStructure_Cache& C) {
  for (TObjectList* pList : {C.OL_OT_Standard.get(), C.OL_OT_Standard_Visible.get(), C.OL_OT_Standard_Invisible.get(),
                             C.OL_OT_Associative.get(), C.OL_OT_Listing.get()})
    pList->Clear();
  C.pOT_Source = C.pOT_Information = C.pOT_User = C.pOT_Portal = nullptr;
  C.pOT_Task = C.pOT_Task_Notification_Type = C.pOT_Library = nullptr;

  // Collects every parent identifier first, so that bParent below needs one lookup per type: a
  // type is a parent when any type names it as ID_Parent.
  std::unordered_set<int32_t> setParents;
  for (TObject* pObject : *C.OL_Object_Type)
    if (auto* p = dynamic_cast<TS_Object_Type*>(pObject)) setParents.insert(p->ID_Parent);

  for (TObject* pObject : *C.OL_Object_Type) {
    auto* p = dynamic_cast<TS_Object_Type*>(pObject);
    if (!p) continue;
    // These lists are emptied here and refilled by Attach_Attributes, so each pass of
    // Build_Structure_Variables starts from empty lists.
    p->OL_Attribute->Clear();
    p->OL_Tab->Clear();
    p->bParent = setParents.count(p->ID) > 0;
    // Users and portal kinds count as standard types too, and tags are checked only within these
    // three kinds, so a task-tagged listing type never becomes pOT_Task.
    switch (p->iType) {
      case iOT_Kind_Standard:
      case iOT_Kind_Users:
      case iOT_Kind_Portal:
        C.OL_OT_Standard->Add(p);
        (p->bVisible ? C.OL_OT_Standard_Visible : C.OL_OT_Standard_Invisible)->Add(p);
        if (p->iType == iOT_Kind_Portal) C.pOT_Portal = p;
        if (p->iType == iOT_Kind_Users) C.pOT_User = p;
        if (p->iTag == ottTask) C.pOT_Task = p;
        if (p->iTag == ottTask_Notification_Type) C.pOT_Task_Notification_Type = p;
        if (p->iTag == ottLibrary) C.pOT_Library = p;
        break;
      case iOT_Kind_Source: C.pOT_Source = p; break;
      case iOT_Kind_Information: C.pOT_Information = p; break;
      case iOT_Kind_Listing: C.OL_OT_Listing->Add(p); break;
      case iOT_Kind_Associative: C.OL_OT_Associative->Add(p); break;
      default: break;
    }
  }
  // OL_OT_Standard_Invisible is not tree-sorted here and keeps the order of OL_Object_Type.
  for (TObjectList* pList :
       {C.OL_OT_Standard.get(), C.OL_OT_Standard_Visible.get(), C.OL_OT_Listing.get(), C.OL_OT_Associative.get()})
    Sort_Tree_OL(pList);
  // Done after the tree sort, so the portal type ends up first in both standard lists whatever its
  // place in the tree.
  if (C.pOT_Portal) {
    Move_To_Front(*C.OL_OT_Standard, C.pOT_Portal);
    Move_To_Front(*C.OL_OT_Standard_Visible, C.pOT_Portal);
  }
}

// The far end of a link attribute: the link type's destination for forward
// links (4, 121), its source for the others.
int32_t Far_End(const TS_Attribute& A, const TS_Link_Type& L) {
  return A.TD == iTD_Enumeration || A.TD == iTD_Forward ? L.ID_OT_Destination : L.ID_OT_Source;
}

// True when the attribute's object type is cached and, for a non-inherited link attribute, its
// link type and the object type at the link's far end are cached too. Inherited attributes and
// those with link type 0 need only their own object type.
bool Own_Links_Cached(const TStructure_Cache& C, const TS_Attribute& A) {
  if (!C.Find_Object_Type(A.ID_OT)) return false;
  if (A.bInherited || A.ID_Link_Type == 0) return true;
  const TS_Link_Type* pLink_Type = C.Find_Link_Type(A.ID_Link_Type);
  return pLink_Type && C.Find_Object_Type(Far_End(A, *pLink_Type));
}

// Frees the attributes the predicate refuses, keeping the list's order.
template <class TPredicate>
void Drop_Attributes(TStructure_Cache& C, TPredicate AKeep) {
  TObjectList& List = *C.OL_Attribute;
  // Walks backwards so that Delete(i) never shifts an index not yet visited; entries that are not
  // TS_Attribute are deleted as well.
  for (int i = List.Count() - 1; i >= 0; --i) {
    auto* p = dynamic_cast<TS_Attribute*>(List.Items(i));
    if (!p || !AKeep(*p)) List.Delete(i);
  }
}

void Filter_Attributes(TStructure_Cache& C) {
  // An attribute stays when its own object type and links are cached and its
  // parent chain reaches a root through attributes that stay. A chain that
  // loops reaches no root.
  std::unordered_map<int32_t, TS_Attribute*> mapByID;
  std::unordered_map<int32_t, bool> mapKept;
  for (TObject* pObject : *C.OL_Attribute)
    if (auto* p = dynamic_cast<TS_Attribute*>(pObject)) mapByID.emplace(p->ID, p);
  // Walks from AStart up the parent chain, memoising verdicts in mapKept. Example: attribute 7 has
  // parent 3, and 3 has ID_Parent 0; 7 and 3 pass their checks and 3 ends at a root, so both are
  // recorded true. If 3's parent were 7 instead, the second visit to 7 fails setSeen and both
  // become false. A parent missing from mapByID also ends the walk with false.
  auto Kept = [&](TS_Attribute* AStart) {
    std::vector<TS_Attribute*> vChain;
    std::unordered_set<int32_t> setSeen;
    bool bKept = false;
    for (TS_Attribute* p = AStart;;) {
      // A verdict already reached ends the walk and is copied onto the whole chain walked so far.
      if (auto It = mapKept.find(p->ID); It != mapKept.end()) {
        bKept = It->second;
        break;
      }
      if (!setSeen.insert(p->ID).second || !Own_Links_Cached(C, *p)) break;
      vChain.push_back(p);
      if (p->ID_Parent <= 0) {
        bKept = true;
        break;
      }
      auto It = mapByID.find(p->ID_Parent);
      if (It == mapByID.end()) break;
      p = It->second;
    }
    for (TS_Attribute* p : vChain) mapKept[p->ID] = bKept;
    // Records AStart even when it failed its own check and so never entered vChain.
    mapKept[AStart->ID] = bKept;
    return bKept;
  };
  // Every attribute gets a verdict before any deletion, so the predicate's lookup in mapKept finds
  // one for each.
  for (auto& [iID, p] : mapByID) Kept(p);
  Drop_Attributes(C, [&](const TS_Attribute& A) { return mapKept[A.ID]; });
}

// Depends on Filter_Attributes having kept only attributes whose object type is found, since the
// lookup result here is used without a null check.
void Attach_Attributes(TStructure_Cache& C) {
  for (TObject* pObject : *C.OL_Attribute) {
    auto* p = dynamic_cast<TS_Attribute*>(pObject);
    if (!p) continue;
    TS_Object_Type* pObject_Type = C.Find_Object_Type(p->ID_OT);
    // bParent_Inheritage starts false in each pass; Build_Inherited_Table sets it on the link
    // attributes that carry inherited ones.
    p->iIcon = pObject_Type->iIcon;
    p->bParent_Inheritage = false;
    pObject_Type->OL_Attribute->Add(p);
    if (p->TD == iTD_Tab) pObject_Type->OL_Tab->Add(p);
    if (p->iTag != atNone) C.OL_Attribute_Tagged->Add(p);
  }
  for (TObject* pObject : *C.OL_Object_Type)
    if (auto* p = dynamic_cast<TS_Object_Type*>(pObject)) {
      Sort_Tree_OL(p->OL_Attribute.get());
      p->OL_Tab->Sort(Compare_Order_Asc);
    }
}

// Builds one row per non-inherited attribute whose link type is cached, seen from that attribute's
// side. A backward attribute swaps source and destination and takes the _Inv filtering, transpose
// and multiplicity. Associativity needs both the link type's flag and an associative destination
// type.
void Build_Link_Table(TStructure_Cache& C) {
  auto& Table = C.Link_Attributes;
  Table.Clear();
  std::unordered_map<int32_t, std::vector<size_t>> mapBy_Link_Type;
  for (TObject* pObject : *C.OL_Attribute) {
    auto* p = dynamic_cast<TS_Attribute*>(pObject);
    if (!p || p->bInherited || p->ID_Link_Type == 0) continue;
    const TS_Link_Type* L = C.Find_Link_Type(p->ID_Link_Type);
    if (!L) continue;
    TLink_Attribute_Row Row;
    Row.ID_Attribute = p->ID;
    Row.ID_Link_Type = p->ID_Link_Type;
    Row.bInverse = p->TD == iTD_Backward;
    Row.ID_OT_Source = Row.bInverse ? L->ID_OT_Destination : L->ID_OT_Source;
    Row.ID_OT_Destination = Row.bInverse ? L->ID_OT_Source : L->ID_OT_Destination;
    Row.ID_Object_Filtering = Row.bInverse ? L->ID_Object_Filtering_Inv : L->ID_Object_Filtering;
    Row.bTranspose = Row.bInverse ? L->bTranspose_Inv : L->bTranspose;
    Row.bMultiplicity = Row.bInverse ? L->bMultiplicity_Inv : L->bMultiplicity;
    const TS_Object_Type* pDestination = C.Find_Object_Type(Row.ID_OT_Destination);
    Row.bAssociativity = L->bAssociativity && pDestination && pDestination->iType == iOT_Kind_Associative;
    mapBy_Link_Type[Row.ID_Link_Type].push_back(Table.vRows.size());
    Table.Add(Row);
  }
  // The first other row of the same link type is the opposite attribute.
  for (size_t i = 0; i < Table.vRows.size(); ++i) {
    const std::vector<size_t>& vSame = mapBy_Link_Type[Table.vRows[i].ID_Link_Type];
    // Example: rows 2 and 5 share a link type. For i=2, vSame[0] is 2, so row 5 takes row 2's
    // multiplicity; for i=5, row 2 takes row 5's. A link type with only one row has no opposite
    // row, and that row is left unchanged.
    const size_t* pOther = vSame[0] != i ? &vSame[0] : (vSame.size() > 1 ? &vSame[1] : nullptr);
    if (pOther) Table.vRows[*pOther].iMultiplicity_Opposite = Table.vRows[i].bMultiplicity ? 1 : 0;
  }
}

// Removes an attribute from every derived list, then frees it.
void Drop_Attribute(TStructure_Cache& C, TS_Attribute* A) {
  if (TS_Object_Type* pObject_Type = C.Find_Object_Type(A->ID_OT)) {
    pObject_Type->OL_Attribute->Remove(A);
    pObject_Type->OL_Tab->Remove(A);
  }
  C.OL_Attribute_Tagged->Remove(A);
  C.OL_Attribute->Remove(A);
}

// Walks backwards because Drop_Attribute removes entries from OL_Attribute during the walk. An
// inherited attribute survives only if its source attribute exists and its object type has a link
// attribute of the same link type, forward first, then backward. Survivors copy the source's unit
// and unit list.
void Build_Inherited_Table(TStructure_Cache& C) {
  auto& Table = C.Inherited_Attributes;
  Table.Clear();
  std::vector<TInherited_Attribute_Row> vRows;
  for (int i = C.OL_Attribute->Count() - 1; i >= 0; --i) {
    auto* p = dynamic_cast<TS_Attribute*>(C.OL_Attribute->Items(i));
    if (!p || !p->bInherited) continue;
    TS_Attribute* pSource = C.Find_Attribute(p->ID_Attribute_Inheritage);
    TS_Object_Type* pObject_Type = C.Find_Object_Type(p->ID_OT);
    TS_Attribute* pLink = nullptr;
    if (pObject_Type) {
      pLink = Get_Attribute_From_ID_LT(pObject_Type->OL_Attribute.get(), p->ID_Link_Type, iTD_Forward);
      if (!pLink) pLink = Get_Attribute_From_ID_LT(pObject_Type->OL_Attribute.get(), p->ID_Link_Type, iTD_Backward);
    }
    if (!pSource || !pLink) {
      Drop_Attribute(C, p);
      continue;
    }
    p->ID_Unit = pSource->ID_Unit;
    p->SL_ID_Unit->Clear();
    p->SL_ID_Unit->AddStrings(*pSource->SL_ID_Unit);
    pLink->Set_Parent_Inheritage(true);
    // Rows are collected from the last attribute to the first; adding them in reverse restores the
    // ascending-identifier order set before filtering.
    vRows.push_back({p->ID, pLink->ID, pSource->ID});
  }
  // Kept by identifier, as the walk met them from the last.
  for (auto It = vRows.rbegin(); It != vRows.rend(); ++It) Table.Add(*It);
}

// False when an associative object type lacks its left or right attribute:
// it was removed, and the derived lists must be built again.
bool Build_Associative_Table(TStructure_Cache& C) {
  auto& Table = C.Associative_Attributes;
  Table.Clear();
  // Makes one row per associative link row whose destination type is cached. Among that type's
  // attributes, a non-inherited attribute of an associative link type is the left attribute when
  // it shares the incoming link type; otherwise it is the right attribute, and the last such one
  // wins. Tab and group attributes are skipped, and all others are listed.
  for (const TLink_Attribute_Row& Link : C.Link_Attributes.vRows) {
    if (!Link.bAssociativity) continue;
    TS_Object_Type* pAssociative = C.Find_Object_Type(Link.ID_OT_Destination);
    if (!pAssociative) continue;
    TAssociative_Attribute_Row Row;
    Row.ID_Attribute = Link.ID_Attribute;
    Row.ID_OT_Associative = pAssociative->ID;
    Row.ID_OT_Left = Link.ID_OT_Source;
    int32_t iLeft_Link_Type = 0;
    for (TObject* pObject : *pAssociative->OL_Attribute) {
      auto* p = dynamic_cast<TS_Attribute*>(pObject);
      if (!p) continue;
      const TS_Link_Type* L = p->bInherited ? nullptr : C.Find_Link_Type(p->ID_Link_Type);
      if (L && L->bAssociativity) {
        if (p->ID_Link_Type == Link.ID_Link_Type) {
          Row.ID_Left_Attribute = p->ID;
          iLeft_Link_Type = p->ID_Link_Type;
        } else {
          Row.ID_Right_Attribute = p->ID;
          if (const TLink_Attribute_Row* pRight = C.Link_Attributes.Find(p->ID)) Row.ID_OT_Right = pRight->ID_OT_Destination;
          Row.OL_Attribute->Add(p);
        }
        continue;
      }
      if (p->TD == iTD_Tab || p->TD == iTD_Group) continue;
      Row.OL_Attribute->Add(p);
    }
    // Attributes inherited through the left link type are not shown with the association.
    for (int i = Row.OL_Attribute->Count() - 1; i >= 0; --i) {
      auto* p = dynamic_cast<TS_Attribute*>(Row.OL_Attribute->Items(i));
      if (p && p->bInherited && iLeft_Link_Type != 0 && p->ID_Link_Type == iLeft_Link_Type) Row.OL_Attribute->Delete(i);
    }
    // On a missing side, the whole table is discarded and the type is removed from every
    // object-type list. The next pass then rebuilds without it, and Filter_Attributes drops that
    // type's attributes.
    if (Row.ID_Left_Attribute == 0 || Row.ID_Right_Attribute == 0) {
      Table.Clear();
      for (TObjectList* pList : {C.OL_OT_Standard.get(), C.OL_OT_Standard_Visible.get(),
                                 C.OL_OT_Standard_Invisible.get(), C.OL_OT_Associative.get(), C.OL_OT_Listing.get()})
        pList->Remove(pAssociative);
      C.OL_Object_Type->Remove(pAssociative);
      return false;
    }
    Table.Add(std::move(Row));
  }
  return true;
}

// Runs the Finish hook of each section that exists and has one.
void Finish_Sections(TStructure_Cache& C) {
  // The order of the later layers' parts: attribute sets, models, logs, extractions.
  for (TStructure_Point iPoint : {spAttribute_Sets, spModels, spLogs, spExtractions, spExportations, spChoice_Guides})
    if (const TStructure_Section* pSection = Structure_Section_At(iPoint); pSection && pSection->Finish)
      pSection->Finish(C);
}
}  // namespace

void Build_Structure_Variables(TStructure_Cache& C) {
  // Each pass that fails removes one associative object type, so this ends.
  for (;;) {
    Build_Series(C);
    Build_Object_Types(C);
    // Sorting by identifier before filtering gives every later step an ascending order, which
    // Build_Inherited_Table's reversal relies on.
    C.OL_Attribute->Sort(Compare_ID_Asc);
    Filter_Attributes(C);
    Attach_Attributes(C);
    Build_Link_Table(C);
    Build_Inherited_Table(C);
    if (Build_Associative_Table(C)) break;
  }
  Finish_Sections(C);
}

void Initialize_Structure_Variables() {
  TStructure_Cache& C = Structure_Cache();
  // Does nothing until the cache has been loaded.
  if (C.bLoaded) Build_Structure_Variables(C);
}
