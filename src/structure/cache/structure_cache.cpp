#include "platform/object_cast.h"
#include "structure/cache/structure_cache.h"

#include <map>
#include <utility>

#include "foundation/objects/object_lists.h"
#include "structure/structure_state.h"

namespace {
std::unique_ptr<TObjectList> Owning() { return std::make_unique<TObjectList>(true); }
std::unique_ptr<TObjectList> Borrowing() { return std::make_unique<TObjectList>(false); }


// One section per point, registered by the higher layers at their load.
std::map<TStructure_Point, TStructure_Section>& Sections() { return Structure_State().Sections; }
}  // namespace

TStructure_Cache::TStructure_Cache()
    : OL_Object_Type(Owning()),
      OL_Attribute(Owning()),
      OL_Link_Type(Owning()),
      OL_Unit(Owning()),
      OL_Conversion(Owning()),
      OL_File_Type(Owning()),
      OL_Table_Type(Owning()),
      OL_Attribute_Set(Owning()),
      OL_Business_View(Owning()),
      OL_Duplication_Settings(Owning()),
      OL_Deletion_Settings(Owning()),
      OL_Advanced_Creation(Owning()),
      OL_Model(Owning()),
      OL_Model_Application(Owning()),
      OL_Extraction(Owning()),
      OL_Log(Owning()),
      OL_Exportation(Owning()),
      OL_Choice_Guide(Owning()),
      OL_OT_Standard(Borrowing()),
      OL_OT_Standard_Visible(Borrowing()),
      OL_OT_Standard_Invisible(Borrowing()),
      OL_OT_Associative(Borrowing()),
      OL_OT_Listing(Borrowing()),
      OL_Attribute_Tagged(Borrowing()),
      OL_Series_Type(Borrowing()),
      OL_Question(Borrowing()),
      OL_Answer(Borrowing()) {}

TStructure_Cache::~TStructure_Cache() {
  // The borrowing lists and tables go before the objects they point at (the
  // members' reverse order); the sections free what their lists hold first.
  for (auto& [iPoint, Section] : Sections())
    if (Section.Clear) Section.Clear(*this);
}

// The cache sorts its object types by identifier itself, so a binary search finds what a scan would.
TS_Object_Type* TStructure_Cache::Find_Object_Type(int32_t AID) const {
  return Find_In<TS_Object_Type>(OL_Object_Type.get(), AID, true);
}
TS_Attribute* TStructure_Cache::Find_Attribute(int32_t AID) const {
  return Find_In<TS_Attribute>(OL_Attribute.get(), AID, true);
}
TS_Link_Type* TStructure_Cache::Find_Link_Type(int32_t AID) const {
  return Find_In<TS_Link_Type>(OL_Link_Type.get(), AID, true);
}

TStructure_Cache& Structure_Cache() { return *Structure_State().Cache; }

void Install_Structure_Cache(std::unique_ptr<TStructure_Cache> ACache) {
  TStructure_State& State = Structure_State();
  // Lend the new lists first: nothing may point into the cache being freed.
  State.rOL_Unit = ACache->OL_Unit.get();
  State.rOL_Conversion = ACache->OL_Conversion.get();
  State.rOL_Object_Type = ACache->OL_Object_Type.get();
  State.rOL_Attribute = ACache->OL_Attribute.get();
  State.rOL_Link_Type = ACache->OL_Link_Type.get();
  std::unique_ptr<TStructure_Cache> Previous = std::exchange(State.Cache, std::move(ACache));
  Previous.reset();
}

void Register_Structure_Section(TStructure_Section ASection) {
  const TStructure_Point iPoint = ASection.iPoint;
  Sections().insert_or_assign(iPoint, std::move(ASection));
}

void Unregister_Structure_Section(const std::string& AName) {
  auto& Map = Sections();
  for (auto It = Map.begin(); It != Map.end();)
    It = It->second.sName == AName ? Map.erase(It) : std::next(It);
}

const TStructure_Section* Structure_Section_At(TStructure_Point APoint) {
  auto It = Sections().find(APoint);
  return It == Sections().end() ? nullptr : &It->second;
}
