// Choice guides in the structure cache (loaded by Load_Choice_Guides only)
// and in the deletion of an object type.
#include <memory>
#include <utility>

#include "analysis/choice_guides/choice_guide_internals.h"
#include "lumden/type_codes.h"
#include "structure/cache/structure_cache.h"
#include "structure/upward_calls.h"

namespace {
// Reads every guide into the fresh cache; its question and answer lists
// borrow the items, which the cache sorts once the read succeeded.
void Read_Choice_Guides(TStructure_Build& ABuild) {
  std::unique_ptr<TObjectList> Guides(Create_OL_Choice_Guide());
  for (TObject* p : *Guides)
    for (TObject* q : *static_cast<TCG_Choice_Guide*>(p)->OL_Question) {
      ABuild.Cache.OL_Question->Add(q);
      for (TObject* a : *static_cast<TCG_Question*>(q)->OL_Answer) ABuild.Cache.OL_Answer->Add(a);
    }
  ABuild.Cache.OL_Choice_Guide = std::move(Guides);
}

void Clear_Choice_Guides(TStructure_Cache& ACache) {
  ACache.OL_Question->Clear();
  ACache.OL_Answer->Clear();
  ACache.OL_Choice_Guide->Clear();
}
}  // namespace

void Register_Choice_Guides() {
  TStructure_Section Section;
  Section.sName = "choice guides";
  Section.iPoint = spChoice_Guides;
  Section.Steps = {Read_Choice_Guides};
  Section.Clear = Clear_Choice_Guides;
  Register_Structure_Section(std::move(Section));
  // After the cascade has deleted the object type's requirement lists.
  Structure_Upward_Calls().Delete_Choice_Guides = [](int32_t ATD, int32_t AID) {
    if (ATD == iTD_Object_Type) Delete_Choice_Guides(iTD_Object_Type, AID);
  };
}
