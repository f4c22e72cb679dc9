// Paths from the root of the tree down to an object, and trees of reverse
// paths for business-view navigation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"

// The identifiers from the root down to an object, the object last; a chain
// that ends in the trash starts with -1000.
class LUMDEN_API TPath : public TObject {
 public:
  TPath();
  ~TPath() override;
  // Borrowed: the path owns its array.
  virtual std::vector<int32_t>* Get_arr_ID();

  std::vector<int32_t> arr_ID;
};

// One node of a tree of reverse paths; owns its child nodes.
class LUMDEN_API TReverse_Path : public TID_Object {
 public:
  explicit TReverse_Path(int32_t AID);
  ~TReverse_Path() override;
  // Borrowed: the owning list of child TReverse_Path nodes.
  TObjectList* Get_OL_Reverse_Path();
  // A new owning list of TPath, one per leaf below this node in depth-first
  // list order, each from the leaf up to this node (leaf first); the caller owns it.
  TObjectList* Create_OL_Path();

  std::unique_ptr<TObjectList> OL_Reverse_Path;
};

// Exported. A new path of the object (no right check); the caller owns it.
// A chain of parents that loops back raises EDev.
LUMDEN_EXPORT TPath* Create_Path(int32_t AID_Object);
// Exported. The number of ancestors above the object (0 for a root), no
// right check.
LUMDEN_EXPORT int32_t Get_Object_Deepness(int32_t AID_Object);
// Exported. The names from the root down to the object joined by the
// separator; the objects are taken from the list by identifier when one is
// given, else loaded with the user's rights. The walk ends at an object that
// is missing or unreadable; a chain of parents that loops back raises EDev.
LUMDEN_EXPORT std::string Get_Object_sPath(int32_t AID_Object, const std::string& ASeparator, TObjectList* AOL_Object);
