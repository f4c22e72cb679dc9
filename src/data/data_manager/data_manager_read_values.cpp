// Read's values: every value of the manager's attributes for the objects and
// the source objects, from the batch value reader, then grouped per attribute.
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/data_manager/data_manager_read.h"
#include "data/reading/value_reader.h"
#include "data/values/link_ids.h"
#include "data/values/object_attribute_key.h"
#include "platform/object_cast.h"

namespace {
// The values of a list the reader made, handed over in its order; the list is
// left empty.
std::vector<std::unique_ptr<TD_Data>> Take_Values(TObjectList& AList) {
  std::vector<std::unique_ptr<TD_Data>> Values;
  Values.reserve(static_cast<size_t>(AList.Count()));
  AList.Set_OwnsObjects(false);
  for (TObject* p : AList) Values.emplace_back(static_cast<TD_Data*>(p));
  AList.Clear();
  return Values;
}

std::vector<std::unique_ptr<TD_Data>> Read_Values_Of(const TDM_Read_Work& AWork, const TValue_Objects& AObjects) {
  return Take_Values(*Read_Values(AWork.Attributes, AObjects, false, armLeft_Link));
}
}  // namespace

void Read_Every_Value(TDM_Read_Work& AWork) {
  TValue_Objects Objects;
  if (AWork.sTable.empty()) Objects.IDs = {AWork.iSingle};
  else Objects.sTable = AWork.sTable;
  // The associative objects are filled after the child has read.
  AWork.Values = Read_Values_Of(AWork, Objects);
  if (AWork.Source_Objects.empty()) return;
  TValue_Objects Sources;
  Sources.IDs = AWork.Source_Objects;
  std::vector<std::unique_ptr<TD_Data>> Source_Values = Read_Values_Of(AWork, Sources);
  // A source object among the objects has its values read already; those
  // read again are freed with Source_Values.
  std::unordered_set<TObject_Attribute_Key> Had;
  for (const auto& Value : AWork.Values) Had.insert(Key_Of(*Value));
  AWork.Values.reserve(AWork.Values.size() + Source_Values.size());
  for (auto& Value : Source_Values)
    if (!Had.count(Key_Of(*Value))) AWork.Values.push_back(std::move(Value));
}

void Group_Values(TDM_Read_Work& AWork) {
  TData_Manager& M = AWork.Manager;
  std::unordered_set<int32_t> Linked_Seen;
  // The reader's order keeps an attribute's values together for each object:
  // its list is looked up when the attribute changes.
  int iLast = -1;
  int32_t iLast_Attribute = 0;
  for (std::unique_ptr<TD_Data>& Value : AWork.Values) {
    if (iLast < 0 || Value->ID_Attribute != iLast_Attribute) {
      iLast_Attribute = Value->ID_Attribute;
      iLast = Index_Of_Attribute(M.Arr_ID_Attribute, iLast_Attribute);
    }
    if (iLast < 0) continue;
    if (auto* pLink = Cast_To<TD_Data_Link>(Value.get())) {
      TStringList& SL_ID = *pLink->Get_SL_ID_Object_Lkd();
      for (int i = 0; i < SL_ID.Count(); ++i) {
        const int32_t iID = Linked_ID(SL_ID, i);
        if (Linked_Seen.insert(iID).second) AWork.Linked.push_back(iID);
      }
      if (auto* pAssociative = Cast_To<TD_Data_Link_Ass>(pLink)) AWork.Associative_Values.push_back(pAssociative);
    }
    M.OL2_Data[static_cast<size_t>(iLast)]->Add(Value.release());
  }
  // What no attribute of the manager took is freed here.
  AWork.Values.clear();
  // Each list in the order (object, attribute, key): the source objects'
  // values came after the objects'.
  for (auto& List : M.OL2_Data) Sort_Values_By_Object(List.get());
}
