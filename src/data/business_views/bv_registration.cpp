// Kind -54: business-view objects, loaded from object rows.
#include <memory>

#include "data/business_views/business_views.h"
#include "data/objects/object_kinds.h"

// Registers two factories for the kind: one builds an empty business-view object and one builds it
// from a query row.
void Register_Business_Views() {
  Register_Object_Kind(iTD_BV_Object, {[] { return std::make_unique<TBV_Object>(); },
                                       [](const TADOQuery& AQuery) -> std::unique_ptr<TS_Object> {
                                         return std::make_unique<TBV_Object>(AQuery);
                                       }});
}
