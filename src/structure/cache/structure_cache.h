// The structure cache inside the library: the cache object, the one that is
// in place, the sections that later layers register to load their own lists
// with it, and the accessors that are not exported.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lumden/object_lists.h"
#include "lumden/structure_cache.h"
#include "platform/object_cast.h"
#include "platform/object_list.h"

// One row per link attribute (not inherited, with a link type), its columns
// as seen from the attribute.
struct TLink_Attribute_Row {
  int32_t ID_Attribute = 0;
  int32_t ID_Link_Type = 0;
  bool bInverse = false;  // type code 122
  int32_t ID_OT_Source = 0;
  int32_t ID_OT_Destination = 0;
  int32_t ID_Object_Filtering = 0;
  bool bTranspose = false;
  bool bMultiplicity = false;
  bool bAssociativity = false;
  // Of the opposite direction: 0 single, 1 multiple, 2 not known yet.
  int32_t iMultiplicity_Opposite = 2;
};

struct TInherited_Attribute_Row {
  int32_t ID_Attribute = 0;
  int32_t ID_Attribute_Lnk = 0;  // the link attribute it is inherited through
  int32_t ID_Attribute_Source = 0;
};

struct TAssociative_Attribute_Row {
  int32_t ID_Attribute = 0;
  int32_t ID_Left_Attribute = 0;
  int32_t ID_Right_Attribute = 0;
  int32_t ID_OT_Associative = 0;
  int32_t ID_OT_Left = 0;
  int32_t ID_OT_Right = 0;
  // Not owning: the attributes shown with the association.
  std::unique_ptr<TObjectList> OL_Attribute = std::make_unique<TObjectList>(false);
};

// A table of rows looked up by attribute identifier.
template <class TRow>
struct TAttribute_Table {
  std::vector<TRow> vRows;
  std::unordered_map<int32_t, size_t> mapIndex;

  void Clear() {
    vRows.clear();
    mapIndex.clear();
  }
  // The first row of an identifier wins, as a scan from the start would find.
  TRow& Add(TRow ARow) {
    mapIndex.emplace(ARow.ID_Attribute, vRows.size());
    vRows.push_back(std::move(ARow));
    return vRows.back();
  }
  TRow* Find(int32_t AID_Attribute) {
    auto It = mapIndex.find(AID_Attribute);
    return It == mapIndex.end() ? nullptr : &vRows[It->second];
  }
};

// One loaded structure. Every list, special reference and derived table
// belongs to the cache it was built in; a load builds a new cache and puts it
// in place whole.
class TStructure_Cache {
 public:
  TStructure_Cache();
  ~TStructure_Cache();
  TStructure_Cache(const TStructure_Cache&) = delete;
  TStructure_Cache& operator=(const TStructure_Cache&) = delete;

  // Owning lists, by identifier unless said otherwise.
  std::unique_ptr<TObjectList> OL_Object_Type;
  std::unique_ptr<TObjectList> OL_Attribute;  // attributes, tabs and groups
  std::unique_ptr<TObjectList> OL_Link_Type;
  std::unique_ptr<TObjectList> OL_Unit;
  std::unique_ptr<TObjectList> OL_Conversion;
  std::unique_ptr<TObjectList> OL_File_Type;
  std::unique_ptr<TObjectList> OL_Table_Type;
  // Filled by the sections of later layers; empty until they exist.
  std::unique_ptr<TObjectList> OL_Attribute_Set;  // standard sets
  std::unique_ptr<TObjectList> OL_Business_View;
  std::unique_ptr<TObjectList> OL_Duplication_Settings;
  std::unique_ptr<TObjectList> OL_Deletion_Settings;
  std::unique_ptr<TObjectList> OL_Advanced_Creation;
  std::unique_ptr<TObjectList> OL_Model;
  std::unique_ptr<TObjectList> OL_Model_Application;
  std::unique_ptr<TObjectList> OL_Extraction;
  std::unique_ptr<TObjectList> OL_Log;  // by name
  std::unique_ptr<TObjectList> OL_Exportation;
  std::unique_ptr<TObjectList> OL_Choice_Guide;

  // Derived lists, not owning.
  std::unique_ptr<TObjectList> OL_OT_Standard;
  std::unique_ptr<TObjectList> OL_OT_Standard_Visible;
  std::unique_ptr<TObjectList> OL_OT_Standard_Invisible;
  std::unique_ptr<TObjectList> OL_OT_Associative;
  std::unique_ptr<TObjectList> OL_OT_Listing;
  std::unique_ptr<TObjectList> OL_Attribute_Tagged;
  std::unique_ptr<TObjectList> OL_Series_Type;
  std::unique_ptr<TObjectList> OL_Question;  // of every choice guide
  std::unique_ptr<TObjectList> OL_Answer;    // of every question

  // Special object types, borrowed from OL_Object_Type; nullptr when absent.
  TS_Object_Type* pOT_Source = nullptr;
  TS_Object_Type* pOT_Information = nullptr;
  TS_Object_Type* pOT_User = nullptr;
  TS_Object_Type* pOT_Portal = nullptr;
  TS_Object_Type* pOT_Task = nullptr;
  TS_Object_Type* pOT_Task_Notification_Type = nullptr;
  TS_Object_Type* pOT_Library = nullptr;

  bool bLoaded = false;
  bool bChoice_Guides_Loaded = false;
  // Some active usage log records data modifications, structure
  // modifications, usage actions.
  bool bAny_Log_Data_Modif = false;
  bool bAny_Log_Structure_Modif = false;
  bool bAny_Log_Usage_Actions = false;

  TAttribute_Table<TLink_Attribute_Row> Link_Attributes;
  TAttribute_Table<TInherited_Attribute_Row> Inherited_Attributes;
  TAttribute_Table<TAssociative_Attribute_Row> Associative_Attributes;

  // Lookups in this cache's own lists (borrowed; nullptr when missing).
  TS_Object_Type* Find_Object_Type(int32_t AID) const;
  TS_Attribute* Find_Attribute(int32_t AID) const;  // binary search
  TS_Link_Type* Find_Link_Type(int32_t AID) const;  // binary search
};

// The cache in place: never nullptr (an empty one until a load succeeds).
TStructure_Cache& Structure_Cache();
// The object of class TClass with identifier AID in one of the cache's lists;
// nullptr for an identifier that is not positive, absent or of another class.
template <class TClass>
TClass* Find_In(TObjectList* AList, int32_t AID, bool ASorted_By_ID = false) {
  return AID > 0 ? Cast_To<TClass>(Get_Object_In_OL(AList, AID, ASorted_By_ID)) : nullptr;
}

// Puts a new cache in place, freeing the previous one, and lends its lists to
// the structure state's slots.
void Install_Structure_Cache(std::unique_ptr<TStructure_Cache> ACache);

// Builds the derived lists and tables of the cache (whether or not it is in place).
void Build_Structure_Variables(TStructure_Cache& ACache);

// --- sections: the lists of later layers, loaded with the structure

// Where a section loads in the order of Load_Structure. Each point keeps its
// progress amounts whether a section is registered there or not.
enum TStructure_Point : int32_t {
  spExtractions = 0,    // 2 steps, with the extraction function right
  spAttribute_Sets = 1, // 1 step
  spModels = 2,         // 4 steps, with the models function right
  spLogs = 3,           // 1 step
  spExportations = 4,   // 2 steps
  spChoice_Guides = 5,  // by Load_Choice_Guides only
};
inline constexpr int iNb_Structure_Points = 6;

// What a section's steps work with during a load.
struct TStructure_Build {
  TStructure_Cache& Cache;  // the cache being built, not yet in place
  int32_t ID_User;
  // Attribute sets of the kinds kept for later points (applied inputs and
  // outputs, exportations); those left at the end are freed.
  std::unique_ptr<TObjectList> OL_Aside_Attribute_Set = std::make_unique<TObjectList>(true);
  // Any other object a point keeps for a later one; freed at the end.
  std::unique_ptr<TObjectList> OL_Aside = std::make_unique<TObjectList>(true);
};

struct TStructure_Section {
  std::string sName;
  TStructure_Point iPoint = spLogs;
  // Its steps, one per progress step of its point (fewer leaves the rest
  // without work). Each fills lists of the cache being built.
  std::vector<std::function<void(TStructure_Build&)>> Steps;
  // Its part of the derived lists (after the cache's own), or empty.
  std::function<void(TStructure_Cache&)> Finish;
  // Empties its lists of a cache (a reload of choice guides), or empty.
  std::function<void(TStructure_Cache&)> Clear;
};

// Registers a section (replacing one of the same name), at the registering
// layer's load: the structure state's reset forgets them.
void Register_Structure_Section(TStructure_Section ASection);
void Unregister_Structure_Section(const std::string& AName);
// The section registered at the point, nullptr when none.
const TStructure_Section* Structure_Section_At(TStructure_Point APoint);

// --- accessors that are not exported

TS_Attribute_Set* Get_Advanced_Creation_Settings(int32_t AID);
bool Get_Any_Log_Data_Modif();
bool Get_Any_Log_Structure_Modif();
bool Get_Any_Log_Usage_Actions();
