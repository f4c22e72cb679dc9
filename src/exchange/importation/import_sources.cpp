// The sources of an importation matched with the stored ones before the
// values are written.
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "data/sources/sources.h"
#include "exchange/importation/importation.h"
#include "lumden/object_data.h"
#include "lumden/sources.h"
#include "lumden/structure_cache.h"

void TImport::Reconcile_Sources() {
  // The stored sources of the gathered objects and attributes, the lowest key
  // answering for each pair.
  TObjectList Attributes(false);
  std::unordered_set<const TObject*> Seen_Attributes;
  for (TObject* p : *OL_Attribute_For_Sources)
    if (Seen_Attributes.insert(p).second) Attributes.Add(p);
  std::unique_ptr<TObjectList> Stored(Create_OL_Source(&Attributes, SL_ID_Object_For_Sources.get(), false));
  std::map<std::pair<int32_t, int32_t>, TMD_Source*> By_Pair;
  for (TObject* p : *Stored) {
    auto* pSource = static_cast<TMD_Source*>(p);
    auto [It, bNew] = By_Pair.emplace(std::make_pair(pSource->ID_Object, pSource->ID_Attribute), pSource);
    if (!bNew && pSource->ID < It->second->ID) It->second = pSource;
  }
  for (int i = OL_Source->Count() - 1; i >= 0; --i) {
    auto* pSource = static_cast<TMD_Source*>(OL_Source->Items(i));
    auto It = By_Pair.find({pSource->ID_Object, pSource->ID_Attribute});
    TMD_Source* pStored = It == By_Pair.end() ? nullptr : It->second;
    TObjectList* pTarget = OL_Data_Modified.get();
    if (pSource->ID <= 0) {
      if (pStored) {
        pSource->ID = pStored->ID;
        pSource->ID_Object_Source = pStored->ID_Object_Source;
        pSource->Set_Action(dbaNone);
      } else {
        pSource->Set_Action(dbaAdd);
        // Inside a transaction the source takes its keys at the commit; its
        // values need them now.
        const TSource_Keys Keys = Write_Source(*pSource);
        pSource->ID = Keys.ID;
        pSource->ID_Object_Source = Keys.ID_Object_Source;
        pTarget = OL_Data_New.get();
      }
    } else if (!pStored || pStored->ID != pSource->ID || pStored->ID_Object_Source != pSource->ID_Object_Source) {
      // A source that names another stored source is dropped with its values.
      OL_Source->Delete(i);
      continue;
    }
    TS_Object_Data* pObject_Source = pSource->Get_Object_Source();
    pObject_Source->ID = pSource->ID_Object_Source;
    for (TObject* p : *pObject_Source->OL_Data) {
      auto* pData = static_cast<TD_Data*>(p);
      pData->Set_ID_Object(pSource->ID_Object_Source);
      Add_To(pTarget, pData);
    }
    Check_Data(pObject_Source->OL_Data.get(), true);
  }
}
