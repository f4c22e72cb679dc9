/*
 * Holds an object's data values and sources in owning lists, built empty, from a query row, as a
 * deep copy or from an XML node. The copy keeps the attribute identifiers and their statuses. Once
 * attributes are initialized, it also rebuilds one non-owning sub-list per attribute that points
 * into OL_Data, so OL_Data owns every value the sub-lists show.
 */
#include "lumden/object_data.h"

#include "data/values/data_values.h"
#include "foundation/xml/xml_factory.h"
#include "platform/database/ado_query.h"

namespace {
// Gives a new owning list with a copy of each TID_Object in AList; other entries are left out, and
// an empty list gives an empty copy.
std::unique_ptr<TObjectList> Copy_Of(const TObjectList& AList) {
  auto Copy = std::make_unique<TObjectList>(true);
  for (TObject* pObject : AList)
    if (auto* pItem = dynamic_cast<TID_Object*>(pObject)) Copy->Add(pItem->Copy());
  return Copy;
}

// The child element of that local name, none when absent.
TXML_Node Child_Named(const TXML_Node& ANode, const std::string& AName) {
  // Returns the first child whose base name matches, or the default node when none does; the
  // callers' if tests treat that default node as false.
  for (const TXML_Node& Child : ANode.Child_Elements())
    if (Child.Base_Name() == AName) return Child;
  return {};
}
}  // namespace

TS_Object_Data::TS_Object_Data()
    : SL_Long_Text(std::make_unique<TStringList>()), SL_Short_Text(std::make_unique<TStringList>()),
      SL_Complete_Text(std::make_unique<TStringList>()), bArray_Sorted(false), bArr_Attribute_Initialized(false),
      OL_Data(std::make_unique<TObjectList>(true)), OL_Source(std::make_unique<TObjectList>(true)) {}

TS_Object_Data::TS_Object_Data(const TADOQuery& AQuery) : TS_Object_Data() { Fill_From_Query(AQuery); }

TS_Object_Data::TS_Object_Data(const TS_Object_Data& AObject_Data)
    : TS_Object(AObject_Data), SL_Long_Text(std::make_unique<TStringList>()),
      SL_Short_Text(std::make_unique<TStringList>()), SL_Complete_Text(std::make_unique<TStringList>()),
      arr_Status(AObject_Data.arr_Status), bArray_Sorted(AObject_Data.bArray_Sorted),
      bArr_Attribute_Initialized(AObject_Data.bArr_Attribute_Initialized),
      Arr_ID_Attribute(AObject_Data.Arr_ID_Attribute), OL_Data(Copy_Of(*AObject_Data.OL_Data)),
      OL_Source(Copy_Of(*AObject_Data.OL_Source)) {
  SL_Long_Text->Assign(*AObject_Data.SL_Long_Text);
  SL_Short_Text->Assign(*AObject_Data.SL_Short_Text);
  SL_Complete_Text->Assign(*AObject_Data.SL_Complete_Text);
  // The status array is sized to the attribute count: with three attributes and one status, two
  // dbaNone entries are appended, and extra statuses are dropped.
  arr_Status.resize(Arr_ID_Attribute.size(), dbaNone);
  if (!bArr_Attribute_Initialized) return;
  // Each sub-list holds the copied values of its attribute for this object.
  for (int32_t iID_Attribute : Arr_ID_Attribute) {
    // The sub-list does not own its entries; the values stay owned by OL_Data, so a sub-list must
    // not outlive it.
    auto Sub_List = std::make_unique<TObjectList>(false);
    for (TObject* pObject : *OL_Data)
      if (auto* pValue = dynamic_cast<TD_Data*>(pObject);
          pValue && pValue->ID_Attribute == iID_Attribute && pValue->ID_Object == ID)
        Sub_List->Add(pValue);
    arr_OL_Data.push_back(std::move(Sub_List));
  }
}

TS_Object_Data::TS_Object_Data(const TXML_Node& ANode, const std::string& ADir_Files)
    : TS_Object(ANode, ADir_Files), SL_Long_Text(std::make_unique<TStringList>()),
      SL_Short_Text(std::make_unique<TStringList>()), SL_Complete_Text(std::make_unique<TStringList>()),
      bArray_Sorted(false), bArr_Attribute_Initialized(false), OL_Data(std::make_unique<TObjectList>(true)),
      OL_Source(std::make_unique<TObjectList>(true)) {
  if (TXML_Node Data = Child_Named(ANode, "Data")) Fill_OL_From_XML(OL_Data.get(), Data, ADir_Files, "");
  if (TXML_Node Sources = Child_Named(ANode, "Srcs")) Fill_OL_From_XML(OL_Source.get(), Sources, ADir_Files, "");
  // Each value read gets this object's identifier, which the copy constructor's sub-lists filter
  // on.
  for (TObject* pObject : *OL_Data)
    if (auto* pValue = dynamic_cast<TD_Data*>(pObject)) pValue->Set_ID_Object(ID);
}

TS_Object_Data::~TS_Object_Data() = default;
