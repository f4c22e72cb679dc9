// The manager's Read: the objects resolved into one set, the values of every
// attribute read through the batch value reader (a fixed number of
// statements), grouped per attribute, the sources, the linked objects' names
// and the child's read over the linked objects.
#include <algorithm>
#include <optional>
#include <unordered_set>

#include "data/data_manager/data_manager.h"
#include "data/objects/object_sql.h"
#include "data/reading/value_reader.h"
#include "data/values/link_ids.h"
#include "foundation/database/db_session.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/attributes.h"
#include "lumden/object_tree.h"
#include "lumden/sources.h"
#include "lumden/type_codes.h"
#include "platform/object_cast.h"
#include "structure/cache/structure_cache.h"

namespace {
std::vector<int32_t> To_IDs(const TStringList& AList, const char* AFunction_Name) {
  return Read_ID_List(&AList, AFunction_Name);
}

std::unique_ptr<TStringList> To_String_List(const std::vector<int32_t>& AIDs) {
  auto List = std::make_unique<TStringList>();
  for (int32_t iID : AIDs) List->Add(std::to_string(iID));
  return List;
}

// The condition of a statement on the column: the single object, or the
// objects of the table.
std::string Object_Condition(const std::string& AColumn, const std::string& ATable, int32_t AID_Single) {
  if (ATable.empty()) return AColumn + " = " + std::to_string(AID_Single);
  return AColumn + " IN (SELECT ID_Entite FROM " + ATable + ")";
}
}  // namespace

void TData_Manager::Read_Sources(const std::string& ATable, int32_t AID_Single) {
  const std::vector<int32_t> Attributes = To_IDs(*SL_ID_Attribute_For_Sources, "Read");
  if (Attributes.empty()) return;
  auto Query = Create_Query(2);
  Query->Set_SQL("SELECT ID_MD_Source, ID_S_Object_Source, ID_S_Object, ID_S_Attribute FROM MD_Source WHERE " +
                 Object_Condition("ID_S_Object", ATable, AID_Single) + " AND ID_S_Attribute" +
                 In_Condition(Attributes, "Read") + " ORDER BY ID_S_Attribute, ID_S_Object");
  for (Query->Open(); !Query->Eof(); Query->Next()) OL_Source->Add(new TMD_Source(*Query));
  Sort_OL(OL_Source.get(), 20);
}

void TData_Manager::Read() {
  Check_Not_Read("Read");
  if (OL_Attribute->Count() == 0 && SL_ID_Attribute_For_Sources->Count() == 0) return;

  // The objects: one object, or a table (the caller's, or one of this call's own).
  std::optional<TScoped_Object_Table> Own_Table;
  std::string sTable;
  int32_t iSingle = 0;
  switch (iQCT_Preselection) {
    case qctUndefined:
      return;
    case qctObject_Type:
      if (ID_OT < 1) throw EDM_No_OT_Defined("Read");
      Own_Table.emplace();
      Fill_Object_Table_From_OT(Own_Table->sName, ID_OT, true, false, nullptr);
      sTable = Own_Table->sName;
      break;
    case qctSingle_Object:
      if (ID_Object < 1) throw EDM_No_Object_Defined("Read");
      iSingle = ID_Object;
      break;
    case qctMany_Objects: {
      // Read as integers before any statement.
      const std::vector<int32_t> IDs = To_IDs(*SL_ID_Object, "Read");
      if (IDs.empty()) return;
      if (IDs.size() == 1) {
        ID_Object = IDs[0];
        iSingle = ID_Object;
        break;
      }
      Own_Table.emplace();
      if (Fill_Object_Table_From_Preselection(Own_Table->sName, To_String_List(IDs).get()) == 0) return;
      sTable = Own_Table->sName;
      break;
    }
    case qctTable:
      // A name reaches SQL only when it is a temporary table of this session.
      Check_Object_Table(sTable_Preselection, "Read");
      sTable = sTable_Preselection;
      break;
  }

  if (Sources_Wanted()) Read_Sources(sTable, iSingle);
  // Values of the source objects: the attributes of the source type, read
  // over the source objects apart from the preselection, so that a source
  // object already there is read once and the caller's table is not touched.
  std::vector<int32_t> Source_Objects;
  if ((DMQs & (1u << dmqData_Source)) && OL_Source->Count() > 0) {
    std::unordered_set<int32_t> Seen;
    for (TObject* p : *OL_Source) {
      const int32_t iID = static_cast<TMD_Source*>(p)->Get_ID_Object_Source();
      if (iID > 0 && Seen.insert(iID).second) Source_Objects.push_back(iID);
    }
    if (!Source_Objects.empty()) {
      const TDM_Querys Saved = DMQs;
      DMQs = static_cast<TDM_Querys>(DMQs | (1u << dmqData));
      Add_To_Attributes(Get_ID_OT_Source(), {}, false, false);
      DMQs = Saved;
    }
  }

  // The attributes in ascending order, each with its result list.
  OL_Attribute->Sort([](TObject* A, TObject* B) {
    const int32_t a = static_cast<TS_Attribute*>(A)->ID, b = static_cast<TS_Attribute*>(B)->ID;
    return a < b ? -1 : a > b ? 1 : 0;
  });
  std::vector<TS_Attribute*> Attributes;
  Arr_ID_Attribute.clear();
  OL2_Data.clear();
  for (TObject* p : *OL_Attribute) {
    auto* pAttribute = static_cast<TS_Attribute*>(p);
    Attributes.push_back(pAttribute);
    Arr_ID_Attribute.push_back(pAttribute->ID);
    OL2_Data.push_back(std::make_unique<TObjectList>(true));
  }

  // Every value in one pass of the value reader; the associative objects
  // are filled below, after the child has read.
  TValue_Objects Objects;
  if (sTable.empty()) Objects.IDs = {iSingle};
  else Objects.sTable = sTable;
  std::unique_ptr<TObjectList> Values = Read_Values(Attributes, Objects, false, armLeft_Link);
  if (!Source_Objects.empty()) {
    TValue_Objects Sources;
    Sources.IDs = Source_Objects;
    std::unique_ptr<TObjectList> Source_Values = Read_Values(Attributes, Sources, false, armLeft_Link);
    // A source object of the preselection has its values read already.
    std::unordered_set<uint64_t> Had;
    for (TObject* p : *Values) {
      auto* pValue = static_cast<TD_Data*>(p);
      Had.insert((static_cast<uint64_t>(static_cast<uint32_t>(pValue->ID_Object)) << 32) |
                 static_cast<uint32_t>(pValue->ID_Attribute));
    }
    Source_Values->Set_OwnsObjects(false);
    Values->Capacity(Values->Count() + Source_Values->Count());
    for (TObject* p : *Source_Values) {
      auto* pValue = static_cast<TD_Data*>(p);
      if (Had.count((static_cast<uint64_t>(static_cast<uint32_t>(pValue->ID_Object)) << 32) |
                    static_cast<uint32_t>(pValue->ID_Attribute)))
        delete pValue;
      else
        Values->Add(pValue);
    }
    Source_Values->Clear();
  }

  // Grouped per attribute; the reader's order (object, attribute, key) is
  // kept within each list.
  std::vector<TD_Data_Link_Ass*> Associative_Values;
  std::vector<int32_t> Linked;
  std::unordered_set<int32_t> Linked_Seen;
  Values->Set_OwnsObjects(false);
  {
    int iLast = -1;
    int32_t iLast_Attribute = 0;
    for (TObject* p : *Values) {
      std::unique_ptr<TD_Data> Value(static_cast<TD_Data*>(p));
      if (iLast < 0 || Value->ID_Attribute != iLast_Attribute) {
        iLast_Attribute = Value->ID_Attribute;
        iLast = Index_Of_Attribute(iLast_Attribute);
      }
      if (iLast < 0) continue;
      if (auto* pLink = Cast_To<TD_Data_Link>(Value.get())) {
        TStringList& SL_ID = *pLink->Get_SL_ID_Object_Lkd();
        for (int i = 0; i < SL_ID.Count(); ++i) {
          const int32_t iID = Linked_ID(SL_ID, i);
          if (Linked_Seen.insert(iID).second) Linked.push_back(iID);
        }
        if (auto* pAssociative = Cast_To<TD_Data_Link_Ass>(pLink)) Associative_Values.push_back(pAssociative);
      }
      OL2_Data[static_cast<size_t>(iLast)]->Add(Value.release());
    }
    Values->Clear();
  }
  for (auto& List : OL2_Data) Sort_Values_By_Object(List.get());

  // The linked objects travel in an object table: the names come from it and
  // the child reads over it.
  if (!Linked.empty() && (DM_Child || bRead_Links_Names)) {
    std::optional<TScoped_Object_Table> Linked_Table;
    std::string sLinked;
    if (sTable.empty()) {
      Linked_Table.emplace();
      sLinked = Linked_Table->sName;
    } else {
      // The preselection's table, as the child's preselection: emptied first.
      sLinked = sTable;
      Clear_Table(sLinked, Get_Main_Connection(), nullptr, true);
    }
    std::sort(Linked.begin(), Linked.end());
    Fill_Object_Table_From_Preselection(sLinked, To_String_List(Linked).get());
    if (bRead_Links_Names) {
      auto Query = Create_Query(2);
      Query->Set_SQL("SELECT Entite.ID_Entite, Entite.Nom FROM Entite INNER JOIN " + sLinked + " ON " + sLinked +
                     ".ID_Entite = Entite.ID_Entite ORDER BY Entite.ID_Entite");
      for (Query->Open(); !Query->Eof(); Query->Next()) {
        auto* pNamed = new TNamed_Object();
        pNamed->ID = Query->Fields(0).AsInteger();
        pNamed->sName = Query->Fields(1).AsString();
        OL_Object_Linked->Add(pNamed);
      }
    }
    if (DM_Child) {
      DM_Child->iQCT_Preselection = qctTable;
      DM_Child->sTable_Preselection = sLinked;
      DM_Child->Read();
    }
  }
  if (iARM != armLeft_Link && !Associative_Values.empty()) Read_Associative_Objects(Associative_Values, iARM);
  bRead = true;
}
