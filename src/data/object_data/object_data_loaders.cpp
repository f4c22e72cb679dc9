// Loading object data: the values of a list of objects read in one batch and
// distributed to each object by (object, attribute), the names of linked
// objects in one read, and the loaders from a path or an attribute.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/object_data/object_data_texts.h"
#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "data/reading/value_reader.h"
#include "data/values/link_ids.h"
#include "data/values/object_attribute_key.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/startup/preferences.h"
#include "lumden/attributes.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "platform/text/string_list.h"
#include "structure/cache/structure_cache.h"

namespace {

// The distinct attributes of the list that are neither groups nor tabs, by identifier.
std::vector<TS_Attribute*> Attributes_Used(TObjectList* AOL_Attribute) {
  std::vector<TS_Attribute*> Attributes;
  if (!AOL_Attribute) return Attributes;
  for (TObject* pObject : *AOL_Attribute)
    if (auto* p = dynamic_cast<TS_Attribute*>(pObject); p && p->TD != iTD_Group && p->TD != iTD_Tab)
      Attributes.push_back(p);
  std::stable_sort(Attributes.begin(), Attributes.end(),
                   [](TS_Attribute* A, TS_Attribute* B) { return A->ID < B->ID; });
  Attributes.erase(std::unique(Attributes.begin(), Attributes.end(),
                               [](TS_Attribute* A, TS_Attribute* B) { return A->ID == B->ID; }),
                   Attributes.end());
  return Attributes;
}

// Where each (object, attribute) pair's values are in a result sorted by
// object, attribute and key: one pass.
class TValue_Ranges {
 public:
  explicit TValue_Ranges(const TObjectList& AValues) : Values(AValues) {
    Ranges.reserve(static_cast<size_t>(AValues.Count()));
    for (int i = 0; i < AValues.Count(); ++i) {
      auto* p = static_cast<TD_Data*>(AValues.Items(i));
      auto [It, bNew] = Ranges.emplace(Key_Of(*p), std::pair<int, int>{i, i + 1});
      if (!bNew) It->second.second = i + 1;
    }
  }
  // Calls ATake for each value of the pair and its place in the result, in key order.
  template <class TTake>
  void For_Each(int32_t AObject, int32_t AAttribute, TTake ATake) const {
    auto It = Ranges.find({AObject, AAttribute});
    if (It == Ranges.end()) return;
    for (int i = It->second.first; i < It->second.second; ++i) ATake(static_cast<TD_Data*>(Values.Items(i)), i);
  }

 private:
  const TObjectList& Values;
  std::unordered_map<TObject_Attribute_Key, std::pair<int, int>> Ranges;
};

// How an attribute of the array finds its values in the result.
struct TAttribute_Plan {
  TS_Attribute* pAttribute;
  bool bInherited;
  int32_t iLink, iSource;  // for an inherited attribute
};

// The names of the readable objects among the identifiers, in one read
// through a temporary object table.
TLinked_Names Read_Linked_Names(const std::vector<int32_t>& AIDs) {
  TLinked_Names Names;
  if (AIDs.empty()) return Names;
  TStringList SL_ID;
  for (int32_t iID : AIDs) SL_ID.Add(std::to_string(iID));
  std::unique_ptr<TObjectList> Objects(Create_OL_Object_From_Preselection(&SL_ID, 0, iTD_Object));
  Names.reserve(static_cast<size_t>(Objects->Count()));
  for (TObject* pObject : *Objects)
    if (auto* p = dynamic_cast<TS_Object*>(pObject)) Names.emplace(p->ID, p->Get_Name());
  return Names;
}

// The object data of the list, in its order.
std::vector<TS_Object_Data*> Object_Data_Of(TObjectList& AOL_Object_Data) {
  std::vector<TS_Object_Data*> Objects;
  Objects.reserve(static_cast<size_t>(AOL_Object_Data.Count()));
  for (TObject* pObject : AOL_Object_Data)
    if (auto* p = dynamic_cast<TS_Object_Data*>(pObject)) Objects.push_back(p);
  return Objects;
}

// The objects whose values are read: their table, or their identifiers once
// each (up to 951 in the statements themselves, more in a table of the
// reader's own).
TValue_Objects Objects_To_Read(const std::vector<TS_Object_Data*>& AObjects, const std::string& AObject_Table) {
  TValue_Objects Set;
  if (!AObject_Table.empty()) {
    Set.sTable = AObject_Table;
  } else {
    std::unordered_set<int32_t> Seen;
    for (TS_Object_Data* p : AObjects)
      if (Seen.insert(p->ID).second) Set.IDs.push_back(p->ID);
  }
  return Set;
}

std::vector<TAttribute_Plan> Plans_Of(const std::vector<TS_Attribute*>& AAttributes) {
  std::vector<TAttribute_Plan> Plans;
  Plans.reserve(AAttributes.size());
  for (TS_Attribute* p : AAttributes) {
    TAttribute_Plan Plan{p, Get_Attribute_Inherited(p->ID), 0, 0};
    if (Plan.bInherited) {
      Plan.iLink = Get_Attribute_ID_Attribute_Lnk_Inheritage(p->ID);
      Plan.iSource = Get_Attribute_ID_Attribute_Inheritage(p->ID);
    }
    Plans.push_back(Plan);
  }
  return Plans;
}

// Each object takes its own values out of the result; a value that a second
// object takes (an inherited one, an object listed twice) is copied. Linked
// identifiers are noted for the names. The values taken belong to their
// objects; the rest is freed with this, however the distribution ends.
class TValue_Distribution {
 public:
  TValue_Distribution(TObjectList& AValues, const TValue_Ranges& ARanges, bool ARead_Names)
      : Values(AValues), Ranges(ARanges), bRead_Names(ARead_Names), Moved(static_cast<size_t>(AValues.Count()), 0) {
    Values.Set_OwnsObjects(false);
  }
  ~TValue_Distribution() {
    for (int i = 0; i < Values.Count(); ++i)
      if (!Moved[static_cast<size_t>(i)]) delete Values.Items(i);
    Values.Clear();
  }
  TValue_Distribution(const TValue_Distribution&) = delete;
  TValue_Distribution& operator=(const TValue_Distribution&) = delete;

  // The values of every planned attribute that the object takes.
  void Distribute(TS_Object_Data& AObject, const std::vector<TAttribute_Plan>& APlans) {
    for (size_t i = 0; i < APlans.size(); ++i) {
      const TAttribute_Plan& Plan = APlans[i];
      const int iIndex = static_cast<int>(i);
      if (Plan.bInherited)
        Take_Inherited(AObject, iIndex, Plan);
      else
        Ranges.For_Each(AObject.ID, Plan.pAttribute->ID,
                        [&](TD_Data* p, int APlace) { Take(AObject, iIndex, p, APlace); });
    }
  }
  // The identifiers linked by the values taken, each once, in the order met.
  const std::vector<int32_t>& Linked() const { return vLinked; }

 private:
  void Take(TS_Object_Data& AObject, int AIndex, TD_Data* AValue, int APlace) {
    char& bMoved = Moved[static_cast<size_t>(APlace)];
    TD_Data* pTaken = bMoved ? static_cast<TD_Data*>(AValue->Copy()) : AValue;
    bMoved = 1;
    AObject.OL_Data->Add(pTaken);
    AObject.arr_OL_Data[AIndex]->Add(pTaken);
    if (!bRead_Names) return;
    if (auto* pLink = dynamic_cast<TD_Data_Link*>(pTaken)) {
      TStringList& IDs = *pLink->Get_SL_ID_Object_Lkd();
      for (int i = 0; i < IDs.Count(); ++i)
        if (const int32_t iID = Linked_ID(IDs, i); Linked_Seen.insert(iID).second) vLinked.push_back(iID);
    }
  }
  // The source attribute's values of the objects this one is linked to
  // through the link attribute, each once.
  void Take_Inherited(TS_Object_Data& AObject, int AIndex, const TAttribute_Plan& APlan) {
    Taken.clear();
    Ranges.For_Each(AObject.ID, APlan.iLink, [&](TD_Data* pValue, int) {
      auto* pLink = dynamic_cast<TD_Data_Link*>(pValue);
      if (!pLink) return;
      TStringList& IDs = *pLink->Get_SL_ID_Object_Lkd();
      for (int k = 0; k < IDs.Count(); ++k)
        Ranges.For_Each(Linked_ID(IDs, k), APlan.iSource, [&](TD_Data* p, int APlace) {
          if (Taken.insert(p).second) Take(AObject, AIndex, p, APlace);
        });
    });
  }

  TObjectList& Values;
  const TValue_Ranges& Ranges;
  const bool bRead_Names;
  // By place in the result: taken by an object.
  std::vector<char> Moved;
  std::vector<int32_t> vLinked;
  std::unordered_set<int32_t> Linked_Seen;
  std::unordered_set<TD_Data*> Taken;
};

// The names of the linked objects in one read, then each object's display texts.
void Build_Display_Texts(const std::vector<TS_Object_Data*>& AObjects, const std::vector<TAttribute_Plan>& APlans,
                         const std::vector<int32_t>& ALinked) {
  const TLinked_Names Names = Read_Linked_Names(ALinked);
  const int32_t iMax = Get_Nb_Max_Data_Displayed();
  for (TS_Object_Data* pObject : AObjects)
    for (size_t i = 0; i < APlans.size(); ++i)
      Build_Data_Texts(*pObject, static_cast<int>(i), APlans[i].pAttribute->TD, &Names, iMax);
}
}  // namespace

TS_Object_Data* Create_Object_Data(TS_Object* AObject) {
  auto Object_Data = std::make_unique<TS_Object_Data>();
  if (AObject) Object_Data->Copy_From(AObject);
  return Object_Data.release();
}

void Update_Object_Data(TS_Object_Data* AObject_Data, TObjectList* AOL_Attribute, bool ARead_Names,
                        TAssociativity_Reading_Mode AMode) {
  TObjectList One(false);
  if (AObject_Data) One.Add(AObject_Data);
  Update_OL_Object_Data(&One, AOL_Attribute, ARead_Names, AMode, "");
}

void Update_OL_Object_Data(TObjectList* AOL_Object_Data, TObjectList* AOL_Attribute, bool ARead_Names,
                           TAssociativity_Reading_Mode AMode, const std::string& AObject_Table) {
  const char* const sFunction = "Update_OL_Object_Data";
  if (!AOL_Object_Data || AOL_Object_Data->Empty()) return;
  if (!AObject_Table.empty()) Check_Object_Table(AObject_Table, sFunction);
  const std::vector<TS_Object_Data*> Objects = Object_Data_Of(*AOL_Object_Data);
  const std::vector<TS_Attribute*> Attributes = Attributes_Used(AOL_Attribute);
  TObjectList Attribute_List(false);
  for (TS_Attribute* p : Attributes) Attribute_List.Add(p);
  for (TS_Object_Data* p : Objects) p->Reinitialize(&Attribute_List, false);
  if (Attributes.empty() || Objects.empty()) return;

  std::unique_ptr<TObjectList> Values = Read_Values(Attributes, Objects_To_Read(Objects, AObject_Table), true, AMode);
  const TValue_Ranges Ranges(*Values);
  const std::vector<TAttribute_Plan> Plans = Plans_Of(Attributes);
  TValue_Distribution Distribution(*Values, Ranges, ARead_Names);
  for (TS_Object_Data* pObject : Objects) Distribution.Distribute(*pObject, Plans);
  if (ARead_Names) Build_Display_Texts(Objects, Plans, Distribution.Linked());
}

TObjectList* Create_OL_Object_Data_From_Path(TPath* APath, TObjectList* AOL_Attribute, bool /*AUnused*/,
                                             TAssociativity_Reading_Mode AMode, int32_t APath_Mode) {
  if (!APath || APath->arr_ID.empty()) return new TObjectList(true);
  const std::vector<int32_t>& Path = APath->arr_ID;
  TScoped_Object_Table Table;
  TStringList SL_Path;
  for (int32_t iID : Path) SL_Path.Add(std::to_string(iID));
  if (APath_Mode == 0) {
    Fill_Object_Table_From_Parent(Table.sName, Path.front(), true, true, nullptr, 0);
  } else if (APath_Mode == 1) {
    Fill_Object_Table_From_Preselection(Table.sName, &SL_Path);
  } else {
    if (Path.size() == 1)
      Fill_Object_Table_From_Parent(Table.sName, Path.front(), false, true, nullptr, 0);
    else
      Fill_Object_Table_From_Parent(Table.sName, 0, false, true, &SL_Path, 0);
    Fill_Object_Table_From_Single_Object(Table.sName, Path.front(), false);
  }
  std::unique_ptr<TObjectList> List(Create_OL_Object_From_Table(Table.sName, false, iSort_Parent_Asc, iTD_Object_Data));
  Update_OL_Object_Data(List.get(), AOL_Attribute, false, AMode, Table.sName);
  return List.release();
}

TObjectList* Create_OL_Object_Data_From_Attribute(int32_t AID_Attribute, TStringList* ASL_ID_Object,
                                                  bool AOnly_With_Data) {
  TS_Attribute* pAttribute = Get_Attribute(AID_Attribute, true);
  TScoped_Object_Table Table;
  int32_t iRows = 0;
  if (ASL_ID_Object)
    iRows = Fill_Object_Table_From_Preselection(Table.sName, ASL_ID_Object);
  else if (AOnly_With_Data)
    iRows = Fill_Object_Table_From_Attribute(Table.sName, AID_Attribute, pAttribute->TD);
  else
    iRows = Fill_Object_Table_From_OT(Table.sName, pAttribute->ID_OT, true, false, nullptr);
  if (iRows == 0) return new TObjectList(true);
  std::unique_ptr<TObjectList> List(Create_OL_Object_From_Table(Table.sName, false, iSort_ID_Asc, iTD_Object_Data));
  TObjectList Attributes(false);
  Attributes.Add(pAttribute);
  Update_OL_Object_Data(List.get(), &Attributes, false, armLeft_Link, Table.sName);
  if (ASL_ID_Object && AOnly_With_Data)
    for (int i = List->Count() - 1; i >= 0; --i)
      if (List->As<TS_Object_Data>(i)->Get_Data_Count() == 0) List->Delete(i);
  return List.release();
}
