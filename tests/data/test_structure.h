// A structure cache built in memory and put in place, for the suites whose
// values need their attributes (codes, units, formats, link types) without
// going through a load.
#pragma once

#include <memory>
#include <string>

#include "foundation/objects/object_lists.h"
#include "structure/metamodel/attributes.h"
#include "structure/units/conversions.h"
#include "structure/units/file_types.h"
#include "structure/metamodel/link_types.h"
#include "structure/metamodel/object_types.h"
#include "lumden/table_types.h"
#include "structure/cache/structure_cache.h"
#include "structure/units/units.h"

// Builds an in-memory structure cache entry by entry. Install() sorts it, builds the derived
// tables and hands the cache over, so every builder must be called before Install().
class TTest_Structure {
 public:
  TTest_Structure() : Cache(std::make_unique<TStructure_Cache>()) {}

  // Each builder creates one entry with action dbaNone, appends it to its cache list and returns
  // it, or nothing for Conversion, so callers can fill other fields.
  TS_Object_Type* Object_Type(int32_t AID, const std::string& AName, int32_t AKind = 0) {
    auto* p = new TS_Object_Type();
    p->ID = AID;
    p->sName = AName;
    p->iType = AKind;
    p->iAction = dbaNone;
    Cache->OL_Object_Type->Add(p);
    return p;
  }
  TS_Attribute* Attribute(int32_t AID, int32_t AID_OT, int32_t ATD, const std::string& AName,
                          int32_t AID_Link_Type = 0) {
    auto* p = new TS_Attribute();
    p->ID = AID;
    p->ID_OT = AID_OT;
    p->TD = ATD;
    p->sName = AName;
    p->ID_Link_Type = AID_Link_Type;
    p->iAction = dbaNone;
    Cache->OL_Attribute->Add(p);
    return p;
  }
  TS_Link_Type* Link_Type(int32_t AID, int32_t AID_OT_Source, int32_t AID_OT_Destination, bool AMultiplicity,
                          bool AMultiplicity_Inv, bool AAssociativity = false) {
    auto* p = new TS_Link_Type();
    p->ID = AID;
    p->ID_OT_Source = AID_OT_Source;
    p->ID_OT_Destination = AID_OT_Destination;
    p->bMultiplicity = AMultiplicity;
    p->bMultiplicity_Inv = AMultiplicity_Inv;
    p->bAssociativity = AAssociativity;
    p->iAction = dbaNone;
    Cache->OL_Link_Type->Add(p);
    return p;
  }
  TS_Unit* Unit(int32_t AID, const std::string& AName) {
    auto* p = new TS_Unit();
    p->ID = AID;
    p->sName = AName;
    p->iAction = dbaNone;
    Cache->OL_Unit->Add(p);
    return p;
  }
  // fDest = fA * fSrc + fB.
  void Conversion(int32_t AID, int32_t ASrc, int32_t ADest, double AA, double AB) {
    auto* p = new TS_Conversion();
    p->ID = AID;
    p->ID_Unit_Src = ASrc;
    p->ID_Unit_Dest = ADest;
    p->fA = AA;
    p->fB = AB;
    p->iAction = dbaNone;
    Cache->OL_Conversion->Add(p);
  }
  TS_File_Type* File_Type(int32_t AID, const std::string& AName) {
    auto* p = new TS_File_Type();
    p->ID = AID;
    p->sName = AName;
    p->iAction = dbaNone;
    Cache->OL_File_Type->Add(p);
    return p;
  }
  TS_Table_Type* Table_Type(int32_t AID, const std::string& AName, TGrapher AGrapher = gNone) {
    auto* p = new TS_Table_Type();
    p->ID = AID;
    p->sName = AName;
    p->iGrapher = AGrapher;
    p->iAction = dbaNone;
    Cache->OL_Table_Type->Add(p);
    return p;
  }
  // A series type of the table type, in the table type's list order.
  TS_Series_Type* Series_Type(TS_Table_Type* ATable_Type, int32_t AID, const std::string& AName, int32_t AOrder,
                              bool AMultiple = false, bool ANumerical = false) {
    auto* p = new TS_Series_Type();
    p->ID = AID;
    p->sName = AName;
    p->iOrder = AOrder;
    p->ID_Table_Type = ATable_Type->ID;
    p->bMultiple = AMultiple;
    p->bNumerical = ANumerical;
    p->iAction = dbaNone;
    // Series types go in the table type's own list, not a cache list, so Install does not sort
    // them and they keep the order of the calls.
    ATable_Type->Get_OL_Series_Type()->Add(p);
    return p;
  }
  // Builds the derived tables and puts the cache in place (once).
  void Install() {
    for (TObjectList* pList : {Cache->OL_Object_Type.get(), Cache->OL_Attribute.get(), Cache->OL_Link_Type.get(),
                               Cache->OL_Unit.get(), Cache->OL_Conversion.get(), Cache->OL_File_Type.get(),
                               Cache->OL_Table_Type.get()})
      pList->Sort(Compare_ID_Asc);
    // The cache is marked loaded before the derived tables are built and before it is put in
    // place.
    Cache->bLoaded = true;
    Build_Structure_Variables(*Cache);
    Install_Structure_Cache(std::move(Cache));
  }

 private:
  // Owned here until Install() hands it to the structure layer.
  std::unique_ptr<TStructure_Cache> Cache;
};
