// Business views: an attribute set of kind astBusiness_View shown as one tree
// of objects, its top-level objects those of the view's object type, each
// level the objects linked through its attribute from the level above.
#pragma once

#include <cstdint>

#include "lumden/attribute_sets.h"
#include "lumden/export.h"
#include "lumden/object_data.h"
#include "lumden/object_list.h"

class TADOQuery;

// Type code -54: an object as a business view shows it. ID_Parent is the
// object it is shown under (for a linked object, the object it is linked from).
class LUMDEN_API TBV_Object : public TS_Object_Data {
 public:
  // The object data's defaults, both identifiers 0.
  TBV_Object();
  // The deep copy of the object data, with both identifiers.
  TBV_Object(const TBV_Object& AObject);
  // The object of the current row (the object column order).
  explicit TBV_Object(const TADOQuery& AQuery);
  ~TBV_Object() override;

  TID_Object* Copy() override;
  // The object's hint; below the top, "Caractéristique lien utilisée : %s."
  // with the level's attribute first.
  std::string Get_Hint() override;
  virtual int32_t Get_ID_Attribute_Set();
  virtual int32_t Get_ID_Attribute_Set_Level();

  int32_t ID_Attribute_Set_Level;  // 0 for a top-level object
  int32_t ID_Attribute_Set;
};

// A new owning list of TBV_Object: without parent the readable objects of the
// view's type (roots only unless AAll_Levels) with the values their child
// levels follow; with a parent at the top, its readable children; then, with a
// parent or AAll_Levels, the objects linked from each node through each child
// level, sorted by name per node and level. A linked object the user cannot
// read gives no node. The caller owns the list.
LUMDEN_EXPORT TObjectList* Create_OL_BV_Object_Children(TBV_Object* AParent, TS_Attribute_Set* AView,
                                                        bool AAll_Levels);
// Takes from the list the object's values of its child levels' attributes;
// a value the list lacks is removed. True when any value changed.
LUMDEN_EXPORT bool Update_BV_Object(TBV_Object* AObject, TObjectList* AOL_Data);
// A new node for the object (its identifier, right, name, icon, type and
// parent) at that level of that view; the caller owns it.
LUMDEN_EXPORT TBV_Object* Create_BV_Object(TS_Object* AObject, int32_t AID_Level, int32_t AID_View);
// A new owning list of TPath: every path by which the object is reached in
// the cached view, each once, its tree path first when the object is of the
// view's type. The caller owns it.
LUMDEN_EXPORT TObjectList* Create_OL_Path_From_Business_View(int32_t AID_View, int32_t AID_Object);
