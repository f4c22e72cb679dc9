// Reading and looking up sources and tracking rows.
#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "data/sources/sources.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "platform/text/string_list.h"
#include "structure/metamodel/attributes.h"
#include "structure/cache/structure_cache.h"

namespace {
// The select list of MD_Source taken from Source_Row, with a trailing space so that "FROM" can be
// appended directly.
std::string Source_Columns() { return Source_Row().Select_List("MD_Source") + " "; }

// Appends one TMD_Source per row to AResult without clearing it, so both reads in Create_OL_Source
// add to the same list.
void Read_Source_Rows(const std::string& ASQL, TObjectList& AResult) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  for (Query->Open(); !Query->Eof(); Query->Next()) AResult.Add(new TMD_Source(*Query));
}

// The attributes split as the two reads need them.
struct TSource_Attributes {
  // The identifiers of the attributes that are not inherited, read directly on the preselected
  // objects.
  TStringList SL_Direct;
  TStringList SL_Copied;                         // the attributes the inherited ones copy
  std::vector<std::pair<int32_t, bool>> Links;   // link type and direction of their link attributes, once each

  // Both lists are sorted and ignore duplicates, so an attribute given twice yields one identifier
  // and one row in the attribute table.
  TSource_Attributes() {
    for (TStringList* pList : {&SL_Direct, &SL_Copied}) {
      pList->Set_Sorted(true);
      pList->Set_Duplicates(dupIgnore);
    }
  }
  // A direct attribute only adds its own identifier. An inherited one adds the link type and
  // direction of its inheritance link, and the attribute it copies, whose sources are read on the
  // linked objects.
  void Add(TS_Attribute& AAttribute) {
    if (!AAttribute.Get_Inherited()) {
      SL_Direct.Add(std::to_string(AAttribute.ID));
      return;
    }
    const int32_t iLink = Get_Attribute_ID_Attribute_Lnk_Inheritage(AAttribute.ID);
    if (iLink <= 0) return;  // its link is not in the structure: nothing leads to the linked objects
    const std::pair<int32_t, bool> Link{Get_Attribute_ID_LT(iLink), Get_Attribute_Inverse(iLink)};
    // A linear search keeps each (link type, direction) pair once, so each pair is passed to
    // Fill_Link_Table only once.
    if (std::find(Links.begin(), Links.end(), Link) == Links.end()) Links.push_back(Link);
    SL_Copied.Add(std::to_string(AAttribute.Get_ID_Attribute_Inheritage()));
  }
};
}  // namespace

// Returns a new list that the caller must free. It holds the sources of the objects on their
// direct attributes and, when AInherited is set, the sources found through inheritance links on
// the copied attributes. When AInherited is false, inherited attributes add nothing.
TObjectList* Create_OL_Source(TObjectList* AOL_Attribute, TStringList* ASL_ID_Object, bool AInherited) {
  auto Result = std::make_unique<TObjectList>(true);
  // A null or empty input still returns a new empty list, so the caller can always free the
  // result.
  if (!AOL_Attribute || AOL_Attribute->Empty() || !ASL_ID_Object || ASL_ID_Object->Count() == 0)
    return Result.release();
  TSource_Attributes Attributes;
  for (TObject* pObject : *AOL_Attribute)
    if (auto* pAttribute = dynamic_cast<TS_Attribute*>(pObject)) Attributes.Add(*pAttribute);

  TScoped_Object_Table Objects;
  const std::string& O = Objects.sName;
  Fill_Object_Table_From_Preselection(O, ASL_ID_Object);
  // The same attribute table serves both reads. The direct read must run before the table is
  // filled again with the copied attributes.
  const std::string A = Get_Temp_Attribute_Table_Name();
  if (Attributes.SL_Direct.Count() > 0) {
    Fill_Attribute_Table_From_SL(&Attributes.SL_Direct, true);
    Read_Source_Rows("SELECT " + Source_Columns() + "FROM ((MD_Source INNER JOIN " + O + " ON " + O +
                     ".ID_Entite=MD_Source.ID_S_Object) INNER JOIN " + A + " ON " + A +
                     ".ID_Propriete_Entite=MD_Source.ID_S_Attribute) ",
                 *Result);
  }
  if (AInherited && !Attributes.Links.empty()) {
    // The last argument is true only for i == 0. For example, with three pairs it is true, false,
    // false.
    for (size_t i = 0; i < Attributes.Links.size(); ++i)
      Fill_Link_Table(O, Attributes.Links[i].first, Attributes.Links[i].second, 0, i == 0);
    Fill_Attribute_Table_From_SL(&Attributes.SL_Copied, true);
    // This name is taken only after the link table has been filled for every pair.
    const std::string L = Get_Temp_Link_Table_Name();
    // Several objects linked to one object would each bring its sources again.
    Read_Source_Rows("SELECT DISTINCT " + Source_Columns() + "FROM ((MD_Source INNER JOIN " + L +
                     " ON " + L + ".ID_S_Object_Destination=MD_Source.ID_S_Object) INNER JOIN " + A + " ON " + A +
                     ".ID_Propriete_Entite=MD_Source.ID_S_Attribute) ORDER BY "
                     "MD_Source.ID_S_Object,MD_Source.ID_S_Attribute ",
                 *Result);
  }
  // Ownership of the list passes to the caller.
  return Result.release();
}

// Wraps Create_OL_Source for one object. An identifier of zero or less returns an empty list
// without querying.
TObjectList* Create_OL_Source_From_Object(TObjectList* AOL_Attribute, int32_t AID_Object, bool AInherited) {
  if (AID_Object <= 0) return new TObjectList(true);
  TStringList SL_ID_Object;
  SL_ID_Object.Add(std::to_string(AID_Object));
  return Create_OL_Source(AOL_Attribute, &SL_ID_Object, AInherited);
}

// Returns the stored source for the object and attribute if one exists, otherwise a newly written
// one. The caller owns the result. When either identifier is zero or less, an unwritten source
// carrying those identifiers is returned.
TMD_Source* Create_Source(int32_t AID_Object, int32_t AID_Attribute) {
  auto Source = std::make_unique<TMD_Source>();
  Source->ID_Object = AID_Object;
  Source->ID_Attribute = AID_Attribute;
  if (AID_Object <= 0 || AID_Attribute <= 0) return Source.release();
  TS_Attribute* pAttribute = Get_Attribute(AID_Attribute, true);
  // The list is built with false, as for the lists here that only point to objects held elsewhere.
  TObjectList OL_Attribute(false);
  OL_Attribute.Add(pAttribute);
  std::unique_ptr<TObjectList> Stored(
      Create_OL_Source_From_Object(&OL_Attribute, AID_Object, pAttribute->Get_Inherited()));
  // Of several stored sources the oldest is kept: adding yet another would
  // only split the history further.
  TMD_Source* pFound = nullptr;
  for (TObject* pObject : *Stored)
    if (auto* p = dynamic_cast<TMD_Source*>(pObject); p && (!pFound || p->ID < pFound->ID)) pFound = p;
  // Extract removes pFound from Stored, so it survives when Stored is destroyed.
  if (pFound) return static_cast<TMD_Source*>(Stored->Extract(pFound));
  Source->Write();
  return Source.release();
}

// Returns the tracking rows of one source in key order. A negative identifier gives an empty list,
// but zero is still queried.
TObjectList* Create_OL_Tracking_From_Source(int32_t AID_Source) {
  auto Result = std::make_unique<TObjectList>(true);
  if (AID_Source < 0) return Result.release();
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT ID_MD_Tracking, ID_MD_Source, ID_S_Object_User, iAction_Type, sComments, fModification_Date FROM "
      "MD_Tracking WHERE ID_MD_Source = :pID_MD_Source ORDER BY ID_MD_Tracking");
  Set_Param_Integer(*Query, "pID_MD_Source", AID_Source, false);
  for (Query->Open(); !Query->Eof(); Query->Next()) Result->Add(new TMD_Tracking(*Query));
  return Result.release();
}

// Returns the first match in list order, or nullptr when the list is null or nothing matches.
TMD_Source* Get_Source(TObjectList* AOL_Source, int32_t AID_Object, int32_t AID_Attribute) {
  if (!AOL_Source) return nullptr;
  for (TObject* pObject : *AOL_Source)
    if (auto* p = dynamic_cast<TMD_Source*>(pObject); p && p->ID_Object == AID_Object && p->ID_Attribute == AID_Attribute)
      return p;
  return nullptr;
}

TObjectList* Get_Source_OL_Data(TObjectList* AOL_Source, int32_t AID_Object, int32_t AID_Attribute) {
  TMD_Source* pSource = Get_Source(AOL_Source, AID_Object, AID_Attribute);
  // The returned list belongs to the source's object. It is nullptr when there is no matching
  // source or the source has no object.
  return pSource && pSource->Object_Source ? pSource->Object_Source->OL_Data.get() : nullptr;
}

// Builds a new list that points into AOL_Source. An identifier of 0 matches any value. With
// ASorted and an object given, AOL_Source must be ordered by sort code 20.
TObjectList* Create_OL_Source_Filtered(TObjectList* AOL_Source, int32_t AID_Attribute, int32_t AID_Object,
                                       bool ASorted) {
  auto Result = std::make_unique<TObjectList>(false);
  if (!AOL_Source) return Result.release();
  auto Matches = [&](TMD_Source& ASource) {
    return (AID_Attribute == 0 || ASource.ID_Attribute == AID_Attribute) &&
           (AID_Object == 0 || ASource.ID_Object == AID_Object);
  };
  // Sort code 20 orders by object first, so a contiguous run exists only when an object is given;
  // otherwise every entry is scanned.
  if (!ASorted || AID_Object == 0) {
    for (TObject* pObject : *AOL_Source)
      if (auto* p = dynamic_cast<TMD_Source*>(pObject); p && Matches(*p)) Result->Add(p);
    return Result.release();
  }
  // The run of the object (and attribute) in the order of sort code 20.
  TVACBOA Key;
  Key.ID_Object = AID_Object;
  // INT32_MIN stands below every attribute and key, so lower_bound lands on the first entry of the
  // run. For example, object 5 with attribute 0 gives the key (5, INT32_MIN, INT32_MIN).
  Key.ID_Attribute = AID_Attribute == 0 ? INT32_MIN : AID_Attribute;
  Key.ID = INT32_MIN;
  auto It = std::lower_bound(AOL_Source->begin(), AOL_Source->end(), &Key,
                             [](TObject* A, TObject* B) { return Compare_VACBOA_Object(A, B) < 0; });
  for (; It != AOL_Source->end(); ++It) {
    auto* p = dynamic_cast<TVACBOA*>(*It);
    // The first entry outside the run, or one that is not a TVACBOA, ends the scan.
    if (!p || p->ID_Object != AID_Object || (AID_Attribute != 0 && p->ID_Attribute != AID_Attribute)) break;
    // A TVACBOA entry that is not a source is skipped without ending the run.
    if (auto* pSource = dynamic_cast<TMD_Source*>(p)) Result->Add(pSource);
  }
  return Result.release();
}
