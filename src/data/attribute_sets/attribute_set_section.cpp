// Attribute sets in the structure cache, and what the structure layer asks of
// them (the cascades of deletions, business groups' sets).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/attribute_sets/attribute_sets.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/objects/object_lists.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/xml/xml_factory.h"
#include "structure/cache/structure_cache.h"
#include "structure/upward_calls.h"
#include "structure/users/users.h"

namespace {
// The cached lists of the kinds that the cache keeps.
TObjectList* List_Of_Kind(TStructure_Cache& ACache, TAttribute_Set_Type AType) {
  // Only these five kinds have a cached list. Any other kind gives nullptr, which
  // Read_Attribute_Sets takes to mean the aside list.
  switch (AType) {
    case astBusiness_View: return ACache.OL_Business_View.get();
    case astStandard: return ACache.OL_Attribute_Set.get();
    case astDuplication_Settings: return ACache.OL_Duplication_Settings.get();
    case astDeletion_Settings: return ACache.OL_Deletion_Settings.get();
    case astAdvanced_Creation: return ACache.OL_Advanced_Creation.get();
    default: return nullptr;
  }
}

// Applied inputs and outputs are read only for a user who holds the models function right. Passing
// the cache being built gives names and icons before that cache is in place.
void Read_Attribute_Sets(TStructure_Build& ABuild) {
  TAttribute_Set_Types Types = Set_Type_Bit(astBusiness_View) | Set_Type_Bit(astStandard) |
                               Set_Type_Bit(astDuplication_Settings) | Set_Type_Bit(astDeletion_Settings) |
                               Set_Type_Bit(astExportation) | Set_Type_Bit(astAdvanced_Creation);
  if (User_Holds_Function_Right(ABuild.ID_User, fruModels)) Types |= Set_Type_Bit(astApplied_IO);
  std::unique_ptr<TObjectList> Sets = Create_OL_Attribute_Set(Types, 0, ABuild.ID_User, &ABuild.Cache);
  // Ownership moves to the cache's lists, so the temporary list is destroyed at return without
  // deleting the sets.
  Sets->Set_OwnsObjects(false);
  for (TObject* p : *Sets) {
    auto* pSet = static_cast<TS_Attribute_Set*>(p);
    if (TObjectList* pList = List_Of_Kind(ABuild.Cache, pSet->iType))
      pList->Add(pSet);
    else
      // Applied inputs and outputs, exportations: for the models' and the exportations' points.
      ABuild.OL_Aside_Attribute_Set->Add(pSet);
  }
}

// Levels by parent level, then key, so that the order is the same on every load.
int Compare_Parent_Then_ID(TObject* A, TObject* B) {
  if (int c = Compare_ID_Parent_Asc(A, B)) return c;
  return Compare_ID_Asc(A, B);
}

// Runs as the section's finish. Every kind it loops over has a list in List_Of_Kind, so pList is
// never null here.
void Finish_Attribute_Sets(TStructure_Cache& ACache) {
  for (TAttribute_Set_Type iType :
       {astBusiness_View, astStandard, astDuplication_Settings, astDeletion_Settings, astAdvanced_Creation}) {
    TObjectList* pList = List_Of_Kind(ACache, iType);
    // Binary searches by key rely on this order.
    pList->Sort(Compare_ID_Asc);
    // Levels are sorted by parent first, then by key, through Compare_Parent_Then_ID.
    for (TObject* p : *pList) static_cast<TS_Attribute_Set*>(p)->OL_Level->Sort(Compare_Parent_Then_ID);
  }
}

// Throws EDev naming AFunction when the object is not an attribute set, so each upward entry below
// fails loudly on a wrong object.
TS_Attribute_Set& As_Set(TID_Object& AObject, const char* AFunction) {
  auto* p = dynamic_cast<TS_Attribute_Set*>(&AObject);
  if (!p) throw EDev(AFunction, "The object is not an attribute set.");
  return *p;
}

void Fill_Structure_Upward_Calls() {
  TStructure_Upward_Calls& Calls = Structure_Upward_Calls();
  Calls.Delete_Attribute_Sets = Delete_Attribute_Sets;
  Calls.Delete_Attribute_Set_Levels = Delete_Attribute_Set_Levels;
  // The caller owns the new set, whose type is already set to the users group kind.
  Calls.Create_Users_Group_Attribute_Set = []() -> TID_Object* {
    auto* p = new TS_Attribute_Set();
    p->iType = astUsers_Group;
    return p;
  };
  Calls.Get_Attribute_Set_ID_OT = [](TID_Object& ASet) { return As_Set(ASet, "Get_ID_OT").Get_ID_OT(); };
  Calls.Set_Attribute_Set_ID_OT = [](TID_Object& ASet, int32_t AID_OT) { As_Set(ASet, "Set_ID_OT").Set_ID_OT(AID_OT); };
  Calls.Attribute_Set_Has_Attribute = [](TID_Object& ASet, int32_t AID_Attribute) {
    for (TObject* p : *As_Set(ASet, "Detect_Attribute_Linked").OL_Level)
      if (static_cast<TS_Attribute_Set_Level*>(p)->ID_Attribute == AID_Attribute) return true;
    return false;
  };
  Calls.Get_Relevancy = [](TID_Object& ASet, int32_t AID_OT) {
    return As_Set(ASet, "Get_Relevancy").Get_Relevancy(AID_OT, true);
  };
  // The group is set before Write, so that the row is written with it.
  Calls.Write_Attribute_Set = [](TID_Object& ASet, int32_t AID_Users_Group) {
    TS_Attribute_Set& Set = As_Set(ASet, "Write_Attribute_Set");
    Set.Set_ID_Users_Group(AID_Users_Group);
    Set.Write();
  };
  // Loads the users groups' sets as the active user sees them, since AID_User defaults to 0. The
  // list stops owning first, so that each entry's Attribute_Set becomes the only owner of its set.
  Calls.Create_OL_Users_Group_Attribute_Set = [] {
    std::vector<TUsers_Group_Attribute_Set> vSets;
    std::unique_ptr<TObjectList> Sets = Create_OL_Attribute_Set(Set_Type_Bit(astUsers_Group), 0);
    Sets->Set_OwnsObjects(false);
    for (TObject* p : *Sets) {
      auto* pSet = static_cast<TS_Attribute_Set*>(p);
      TUsers_Group_Attribute_Set Entry;
      Entry.ID_Users_Group = pSet->ID_Users_Group;
      Entry.Attribute_Set.reset(pSet);
      vSets.push_back(std::move(Entry));
    }
    return vSets;
  };
  Calls.Delete_Users_Group_Attribute_Sets = Delete_Users_Group_Attribute_Sets;
}
}  // namespace

// Registers the XML factories and the level comparator first, then the section with its single
// read step and its finish, and then fills the upward entries.
void Register_Attribute_Sets() {
  Register_XML_Class("TS_Attribute_Set", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TS_Attribute_Set(ANode, ADir_Files);
  });
  Register_XML_Class("TS_Attribute_Set_Level",
                     [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
                       return new TS_Attribute_Set_Level(ANode, ADir_Files);
                     });
  Register_Sort_Comparator(iSort_Attribute_Set_Level, Compare_Level_Col);
  TStructure_Section Section;
  Section.sName = "attribute sets";
  Section.iPoint = spAttribute_Sets;
  Section.Steps = {Read_Attribute_Sets};
  Section.Finish = Finish_Attribute_Sets;
  Register_Structure_Section(std::move(Section));
  Fill_Structure_Upward_Calls();
}
