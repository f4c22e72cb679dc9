// The object-data class: its constructors, its value list and per-attribute
// arrays, texts and statuses.
#include "lumden/object_data.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "data/reading/value_reader.h"
#include "data/sources/sources.h"
#include "data/values/data_values.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_writer.h"
#include "lumden/attributes.h"
#include "lumden/object_errors.h"
#include "lumden/structure_cache.h"
#include "lumden/write_data.h"
#include "platform/database/ado_query.h"
#include "platform/object_cast.h"

namespace {

// The copy owns its items. Items that are not TID_Object are skipped, so the copy can be shorter
// than the original.
std::unique_ptr<TObjectList> Copy_Of(const TObjectList& AList) {
  auto Copy = std::make_unique<TObjectList>(true);
  Copy->Capacity(AList.Count());
  for (TObject* pObject : AList)
    if (auto* pItem = dynamic_cast<TID_Object*>(pObject)) Copy->Add(pItem->Copy());
  return Copy;
}

// The child element of that local name, none when absent.
TXML_Node Child_Named(const TXML_Node& ANode, const std::string& AName) {
  // Matches on the local name, so a prefixed element still matches. The first match wins.
  for (const TXML_Node& Child : ANode.Child_Elements())
    if (Child.Base_Name() == AName) return Child;
  return {};
}

// Any index outside the list, including the -1 that Attribute_Index returns for an unknown
// attribute, reads as an empty string.
std::string Line_At(const TStringList& AList, int AIndex) {
  return AIndex >= 0 && AIndex < AList.Count() ? AList[AIndex] : std::string();
}
// Writes outside the list are ignored, so texts for unknown attributes are dropped silently.
void Set_Line(TStringList& AList, int AIndex, const std::string& AText) {
  if (AIndex >= 0 && AIndex < AList.Count()) AList.Set_String(AIndex, AText);
}
}  // namespace

// The value and source lists own their items. The per-attribute arrays start uninitialized, so
// index-based calls throw until Reinitialize runs.
TS_Object_Data::TS_Object_Data()
    : SL_Long_Text(std::make_unique<TStringList>()), SL_Short_Text(std::make_unique<TStringList>()),
      SL_Complete_Text(std::make_unique<TStringList>()), bArray_Sorted(false), bArr_Attribute_Initialized(false),
      OL_Data(std::make_unique<TObjectList>(true)), OL_Source(std::make_unique<TObjectList>(true)) {}

TS_Object_Data::TS_Object_Data(const TADOQuery& AQuery) : TS_Object_Data() { Fill_From_Query(AQuery); }

// Values and sources are deep-copied and the texts are copied. The Copies map then lets each new
// sub-list point at the copies instead of at the original's values.
TS_Object_Data::TS_Object_Data(const TS_Object_Data& AObject_Data)
    : TS_Object(AObject_Data), SL_Long_Text(std::make_unique<TStringList>()),
      SL_Short_Text(std::make_unique<TStringList>()), SL_Complete_Text(std::make_unique<TStringList>()),
      arr_Status(AObject_Data.arr_Status), bArray_Sorted(AObject_Data.bArray_Sorted),
      bArr_Attribute_Initialized(AObject_Data.bArr_Attribute_Initialized),
      Arr_ID_Attribute(AObject_Data.Arr_ID_Attribute), OL_Data(std::make_unique<TObjectList>(true)),
      OL_Source(Copy_Of(*AObject_Data.OL_Source)) {
  // Each copied value beside its original, for the sub-lists below.
  std::unordered_map<const TObject*, TObject*> Copies;
  OL_Data->Capacity(AObject_Data.OL_Data->Count());
  for (TObject* pObject : *AObject_Data.OL_Data)
    if (auto* pItem = dynamic_cast<TID_Object*>(pObject)) {
      TID_Object* pCopy = pItem->Copy();
      OL_Data->Add(pCopy);
      Copies.emplace(pObject, pCopy);
    }
  SL_Long_Text->Assign(*AObject_Data.SL_Long_Text);
  SL_Short_Text->Assign(*AObject_Data.SL_Short_Text);
  SL_Complete_Text->Assign(*AObject_Data.SL_Complete_Text);
  // Statuses are padded with dbaNone or cut so that there is one per attribute.
  arr_Status.resize(Arr_ID_Attribute.size(), dbaNone);
  Build_Attribute_Index();
  // When the original had no per-attribute arrays, the copy gets no sub-lists either and stays
  // uninitialized.
  if (!bArr_Attribute_Initialized) return;
  // Each sub-list takes the copies of the values its original held
  // (inherited values belong to other objects: they are not found by object).
  for (size_t i = 0; i < Arr_ID_Attribute.size(); ++i) {
    // The sub-list does not own its items; OL_Data owns them.
    auto Sub_List = std::make_unique<TObjectList>(false);
    if (i < AObject_Data.arr_OL_Data.size())
      for (TObject* pValue : *AObject_Data.arr_OL_Data[i])
        if (auto It = Copies.find(pValue); It != Copies.end()) Sub_List->Add(It->second);
    arr_OL_Data.push_back(std::move(Sub_List));
  }
}

// Values come from the "Data" child and sources from the "Srcs" child. Each one is then stamped
// with this object's ID, and the per-attribute arrays stay uninitialized.
TS_Object_Data::TS_Object_Data(const TXML_Node& ANode, const std::string& ADir_Files)
    : TS_Object(ANode, ADir_Files), SL_Long_Text(std::make_unique<TStringList>()),
      SL_Short_Text(std::make_unique<TStringList>()), SL_Complete_Text(std::make_unique<TStringList>()),
      bArray_Sorted(false), bArr_Attribute_Initialized(false), OL_Data(std::make_unique<TObjectList>(true)),
      OL_Source(std::make_unique<TObjectList>(true)) {
  if (TXML_Node Data = Child_Named(ANode, "Data")) Fill_OL_From_XML(OL_Data.get(), Data, ADir_Files, "");
  if (TXML_Node Sources = Child_Named(ANode, "Srcs")) Fill_OL_From_XML(OL_Source.get(), Sources, ADir_Files, "");
  for (TObject* pObject : *OL_Data)
    if (auto* pValue = dynamic_cast<TD_Data*>(pObject)) pValue->Set_ID_Object(ID);
  for (TObject* pObject : *OL_Source)
    if (auto* pSource = dynamic_cast<TVACBOA*>(pObject)) pSource->Set_ID_Object(ID);
}

TS_Object_Data::~TS_Object_Data() {
  // The sub-lists point into the value list: they go first.
  arr_OL_Data.clear();
}

// The qualified call bypasses virtual dispatch, so a subclass's Write_XML is not used from here.
TXML_Node TS_Object_Data::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                       TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                       const std::string& AName) {
  TXML_DOM_Writer Out(ADocument, ANode_Parent);
  TS_Object_Data::Write_XML(Out, AVerbosity, ADir_Files, AUse_RPath, AName);
  return Out.Element();
}

namespace {
// The list's objects under an element of that name, or straight under the
// current element when the name is empty; nothing for an empty list.
void Write_XML_List(TXML_Writer& AOut, TObjectList& AList, const char* AList_Name, TXML_Verbosity AVerbosity,
                    const std::string& ADir_Files, bool AUse_RPath) {
  // An empty list writes nothing, not even its wrapping element.
  if (AList.Empty()) return;
  if (AList_Name[0] != 0) AOut.Open_Element(AList_Name);
  for (TObject* pObject : AList)
    if (pObject) AOut.Object(*pObject, AVerbosity, ADir_Files, AUse_RPath, "");
  if (AList_Name[0] != 0) AOut.Close_Element();
}
}  // namespace

void TS_Object_Data::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                               bool AUse_RPath, const std::string& AName) {
  TS_Object::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  // In the business view the values sit directly under the object element, and the sources are
  // left out.
  const bool bBusiness_View = AVerbosity == xmlvBusiness_View;
  Write_XML_List(AOut, *OL_Data, bBusiness_View ? "" : "Data", AVerbosity, ADir_Files, AUse_RPath);
  if (!bBusiness_View) Write_XML_List(AOut, *OL_Source, "Srcs", AVerbosity, ADir_Files, AUse_RPath);
}

// Only the object's own values are renumbered. Values of inherited attributes keep their linked
// object's ID.
void TS_Object_Data::Set_ID(int32_t AID) {
  TS_Object::Set_ID(AID);
  for (TD_Data* pValue : Own_Values()) pValue->Set_ID_Object(AID);
}

TID_Object* TS_Object_Data::Copy() { return new TS_Object_Data(*this); }

// Only the object's own values are stamped with this ID and passed to the global write, through a
// list that does not own them.
void TS_Object_Data::Write_Data() {
  TObjectList Own(false);
  for (TD_Data* pValue : Own_Values()) {
    pValue->Set_ID_Object(ID);
    Own.Add(pValue);
  }
  std::string sMessage;
  ::Write_Data(sMessage, &Own, nullptr, true, true);
}

// Drops every value, rebuilds the attribute array from AOL_Attribute and leaves one empty text
// line and one dbaNone status per attribute. For example, attributes 7, a group 3, and 5 give [7,
// 3, 5], but with AFormat_OL they give [5, 7], because groups and tabs are skipped and the IDs are
// sorted. bArray_Sorted records which of the two was done.
void TS_Object_Data::Reinitialize(TObjectList* AOL_Attribute, bool AFormat_OL) {
  // The sub-lists point into the value list: emptied first.
  for (auto& Sub_List : arr_OL_Data) Sub_List->Clear();
  OL_Data->Clear();
  Arr_ID_Attribute.clear();
  bArray_Sorted = AFormat_OL;
  if (AOL_Attribute)
    for (TObject* pObject : *AOL_Attribute) {
      auto* pAttribute = Cast_To<TS_Attribute>(pObject);
      if (!pAttribute) continue;
      if (AFormat_OL && (pAttribute->TD == iTD_Group || pAttribute->TD == iTD_Tab)) continue;
      Arr_ID_Attribute.push_back(pAttribute->ID);
    }
  if (AFormat_OL) std::sort(Arr_ID_Attribute.begin(), Arr_ID_Attribute.end());
  const size_t iCount = Arr_ID_Attribute.size();
  arr_Status.assign(iCount, dbaNone);
  // Lists already there are emptied and kept: a list reloaded often makes none.
  arr_OL_Data.resize(std::min(arr_OL_Data.size(), iCount));
  while (arr_OL_Data.size() < iCount) arr_OL_Data.push_back(std::make_unique<TObjectList>(false));
  for (TStringList* pTexts : {SL_Long_Text.get(), SL_Short_Text.get(), SL_Complete_Text.get()}) {
    // Text lists that already have the right length are blanked in place; the others are rebuilt.
    if (pTexts->Count() != static_cast<int>(iCount)) {
      pTexts->Clear();
      for (size_t i = 0; i < iCount; ++i) pTexts->Add("");
    } else {
      for (int i = 0; i < pTexts->Count(); ++i)
        if (!pTexts->Strings(i).empty()) pTexts->Set_String(i, "");
    }
  }
  Build_Attribute_Index();
  bArr_Attribute_Initialized = true;
}

TObjectList* TS_Object_Data::Get_OL_Data() { return OL_Data.get(); }

int32_t TS_Object_Data::Get_Data_Count() { return OL_Data->Count(); }

// Returns the list that does not own its values, or nullptr for an attribute not in the array.
// Throws before Reinitialize.
TObjectList* TS_Object_Data::Get_OL_Sub_Data(int32_t AID_Attribute) {
  const int iIndex = Attribute_Index(AID_Attribute, "Get_OL_Sub_Data");
  return iIndex < 0 ? nullptr : arr_OL_Data[iIndex].get();
}

// Before initialization, the whole value list is searched by attribute and object ID. After it,
// the first value of the attribute's sub-list is returned.
TD_Data* TS_Object_Data::Get_Data(int32_t AID_Attribute) {
  if (!bArr_Attribute_Initialized) return ::Get_Data(OL_Data.get(), AID_Attribute, ID, false);
  const int iIndex = Attribute_Index(AID_Attribute, "Get_Data");
  if (iIndex < 0 || arr_OL_Data[iIndex]->Empty()) return nullptr;
  return static_cast<TD_Data*>(arr_OL_Data[iIndex]->First());
}

// An attribute not in the array is ignored.
void TS_Object_Data::Set_Data_Text(int32_t AID_Attribute, const std::string& AShort_Text, const std::string& ALong_Text,
                                   const std::string& AComplete_Text) {
  const int iIndex = Attribute_Index(AID_Attribute, "Set_Data_Text");
  if (iIndex < 0) return;
  Set_Line(*SL_Short_Text, iIndex, AShort_Text);
  Set_Line(*SL_Long_Text, iIndex, ALong_Text);
  Set_Line(*SL_Complete_Text, iIndex, AComplete_Text);
}

std::string TS_Object_Data::Get_Data_Short_Text(int32_t AID_Attribute) {
  return Line_At(*SL_Short_Text, Attribute_Index(AID_Attribute, "Get_Short_Data_Text"));
}

std::string TS_Object_Data::Get_Data_Long_Text(int32_t AID_Attribute) {
  return Line_At(*SL_Long_Text, Attribute_Index(AID_Attribute, "Get_Data_Long_Text"));
}

std::string TS_Object_Data::Get_Data_Complete_Text(int32_t AID_Attribute) {
  return Line_At(*SL_Complete_Text, Attribute_Index(AID_Attribute, "Get_Data_Complete_Text"));
}

// Statuses compare long texts with the reference. For example, own "A" with reference "" gives
// dbaAdd, own "" with reference "B" gives dbaDel, and two different non-empty texts give dbaModif.
// A null reference resets every status to none.
void TS_Object_Data::Define_Statutes(TS_Object_Data* AObject_Reference) {
  if (!bArr_Attribute_Initialized) throw EObject_Data_Not_Initialized("Define_Statutes");
  if (!AObject_Reference) {
    std::fill(arr_Status.begin(), arr_Status.end(), dbaNone);
    return;
  }
  // The texts are compared index by index: both arrays must name the same
  // attributes in the same order.
  if (AObject_Reference->Arr_ID_Attribute != Arr_ID_Attribute ||
      AObject_Reference->SL_Long_Text->Count() != SL_Long_Text->Count())
    throw EDev("Define_Statutes", "the reference does not hold the same attributes.");
  for (size_t i = 0; i < arr_Status.size(); ++i) {
    const std::string sOwn = Line_At(*SL_Long_Text, static_cast<int>(i));
    const std::string sReference = Line_At(*AObject_Reference->SL_Long_Text, static_cast<int>(i));
    if (sOwn == sReference)
      arr_Status[i] = dbaNone;
    else if (sReference.empty())
      arr_Status[i] = dbaAdd;
    else if (sOwn.empty())
      arr_Status[i] = dbaDel;
    else
      arr_Status[i] = dbaModif;
  }
}

TDB_Action TS_Object_Data::Get_Status(int32_t AID_Attribute) {
  const int iIndex = Attribute_Index(AID_Attribute, "Get_Status");
  return iIndex < 0 || iIndex >= static_cast<int>(arr_Status.size()) ? dbaNone : arr_Status[iIndex];
}

TObjectList* TS_Object_Data::Get_OL_Source() { return OL_Source.get(); }

// Null is ignored. With ACopy false, AData itself goes into the owning list. A value whose
// attribute is not in the array goes only into the main list.
void TS_Object_Data::Add_Data(TD_Data* AData, bool ACopy) {
  if (!AData) return;
  TD_Data* pValue = ACopy ? static_cast<TD_Data*>(AData->Copy()) : AData;
  OL_Data->Add(pValue);
  if (!bArr_Attribute_Initialized) return;
  const int iIndex = Attribute_Index(pValue->ID_Attribute, "Add_Data");
  if (iIndex >= 0) arr_OL_Data[iIndex]->Add(pValue);
}

// The value leaves its sub-list before the main list.
void TS_Object_Data::Remove_Data(TD_Data* AData) {
  if (!AData) return;
  if (bArr_Attribute_Initialized) {
    const int iIndex = Attribute_Index(AData->ID_Attribute, "Remove_Data");
    if (iIndex >= 0) arr_OL_Data[iIndex]->Remove(AData);
  }
  OL_Data->Remove(AData);
}

// Binary search over (id, index) pairs sorted by id. If the array was edited in place, the size
// check or the id check below triggers a rebuild. For example, [9, 4, 9] gives (4,1), (9,0),
// (9,2), so 9 is found at index 0.
int TS_Object_Data::Attribute_Index(int32_t AID_Attribute, const char* AFunction_Name) {
  if (!bArr_Attribute_Initialized) throw EObject_Data_Not_Initialized(AFunction_Name);
  // The index follows the array: rebuilt when the array was changed directly.
  if (Attribute_Order.size() != Arr_ID_Attribute.size()) Build_Attribute_Index();
  auto Find = [&] {
    auto It = std::lower_bound(Attribute_Order.begin(), Attribute_Order.end(),
                               std::pair<int32_t, int32_t>{AID_Attribute, 0});
    return It == Attribute_Order.end() || It->first != AID_Attribute ? -1 : It->second;
  };
  int iIndex = Find();
  if (iIndex >= 0 && Arr_ID_Attribute[static_cast<size_t>(iIndex)] != AID_Attribute) {
    Build_Attribute_Index();
    iIndex = Find();
  }
  // An index past the sub-lists counts as missing.
  return iIndex < static_cast<int>(arr_OL_Data.size()) ? iIndex : -1;
}

// Before initialization no attribute is known to be inherited, so every value counts as the
// object's own.
std::vector<TD_Data*> TS_Object_Data::Own_Values() {
  // Values of inherited attributes belong to the linked objects: they keep
  // their object.
  std::unordered_set<const TObject*> Inherited;
  if (bArr_Attribute_Initialized)
    for (size_t i = 0; i < Arr_ID_Attribute.size() && i < arr_OL_Data.size(); ++i)
      if (Get_Attribute_Inherited(Arr_ID_Attribute[i]))
        for (TObject* pValue : *arr_OL_Data[i]) Inherited.insert(pValue);
  std::vector<TD_Data*> Values;
  Values.reserve(static_cast<size_t>(OL_Data->Count()));
  for (TObject* pObject : *OL_Data)
    if (auto* pValue = dynamic_cast<TD_Data*>(pObject); pValue && !Inherited.count(pValue)) Values.push_back(pValue);
  return Values;
}

void TS_Object_Data::Build_Attribute_Index() {
  Attribute_Order.clear();
  Attribute_Order.reserve(Arr_ID_Attribute.size());
  for (size_t i = 0; i < Arr_ID_Attribute.size(); ++i)
    Attribute_Order.emplace_back(Arr_ID_Attribute[i], static_cast<int32_t>(i));
  // Stable on the index: an attribute listed twice is found at its first place.
  std::sort(Attribute_Order.begin(), Attribute_Order.end());
}
