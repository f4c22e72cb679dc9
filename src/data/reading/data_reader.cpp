// The exported batch readers: the object sets that hosts give are checked
// here (registered temporary tables, integer identifiers) before the reader runs.
#include <memory>

#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "data/reading/value_reader.h"
#include "platform/text/string_list.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"
#include "lumden/type_codes.h"

namespace {
// Items that are not attributes are dropped. A null list gives no attributes, and Read_Values then
// returns an empty list.
std::vector<TS_Attribute*> Attributes_Of(TObjectList* AOL_Attribute) {
  std::vector<TS_Attribute*> Attributes;
  if (AOL_Attribute)
    for (TObject* pObject : *AOL_Attribute)
      if (auto* pAttribute = dynamic_cast<TS_Attribute*>(pObject)) Attributes.push_back(pAttribute);
  return Attributes;
}

// A one-item condition puts the identifier straight into the statements.
TValue_Objects One_Object(int32_t AID_Object) {
  TValue_Objects Objects;
  Objects.bCondition = true;
  Objects.Condition = {AID_Object};
  return Objects;
}
}  // namespace

// A table and a condition both restrict the objects. The identifier list is read only when neither
// is given, so with either one ASL_ID_Object is ignored.
TObjectList* Create_OL_Data(TObjectList* AOL_Attribute, TStringList* ASL_ID_Object, bool AInherited,
                            TAssociativity_Reading_Mode AMode, const std::string& AObject_Table,
                            const std::string& AObject_Condition) {
  const char* const sFunction = "Create_OL_Data";
  TValue_Objects Objects;
  if (!AObject_Table.empty()) {
    Check_Object_Table(AObject_Table, sFunction);
    Objects.sTable = AObject_Table;
  }
  if (!Trim(AObject_Condition).empty()) {
    Objects.bCondition = true;
    Objects.Condition = Parse_Object_Condition(AObject_Condition, sFunction);
  }
  if (Objects.sTable.empty() && !Objects.bCondition) Objects.IDs = Read_ID_List(ASL_ID_Object, sFunction);
  return Read_Values(Attributes_Of(AOL_Attribute), Objects, AInherited, AMode).release();
}

TObjectList* Create_OL_Data_From_Object(TObjectList* AOL_Attribute, int32_t AID_Object, bool AInherited,
                                        TAssociativity_Reading_Mode AMode) {
  // A non-positive object gives an empty owning list without any read.
  if (AID_Object < 1) return new TObjectList(true);
  return Read_Values(Attributes_Of(AOL_Attribute), One_Object(AID_Object), AInherited, AMode).release();
}

TObjectList* Create_OL_Data_From_Attribute_And_Object(int32_t AID_Attribute, int32_t AID_Object) {
  if (AID_Object <= 0) return new TObjectList(true);
  TS_Attribute* pAttribute = Get_Attribute(AID_Attribute, true);
  // A backward attribute is read with its associative objects (armAll). armLeft_Link leaves them
  // out.
  const TAssociativity_Reading_Mode iMode = pAttribute->TD == iTD_Backward ? armAll : armLeft_Link;
  return Read_Values({pAttribute}, One_Object(AID_Object), true, iMode).release();
}

TObjectList* Create_OL_Data_From_Attribute(int32_t AID_Attribute, TStringList* ASL_ID_Object,
                                           TAssociativity_Reading_Mode AMode) {
  TS_Attribute* pAttribute = Get_Attribute(AID_Attribute, true);
  // An empty list gives an empty result, while a null list stands for every object of the
  // attribute's type.
  if (ASL_ID_Object && ASL_ID_Object->Empty()) return new TObjectList(true);
  TScoped_Object_Table Table;
  const int32_t iRows = ASL_ID_Object ? Fill_Object_Table_From_Preselection(Table.sName, ASL_ID_Object)
                                      : Fill_Object_Table_From_OT(Table.sName, pAttribute->ID_OT, true, false, nullptr);
  // An empty set skips the read.
  if (iRows == 0) return new TObjectList(true);
  TValue_Objects Objects;
  Objects.sTable = Table.sName;
  // Inherited attributes are not read on this path (false).
  return Read_Values({pAttribute}, Objects, false, AMode).release();
}
