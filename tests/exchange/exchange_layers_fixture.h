// The object suites' database with every layer up to exchange loaded as the
// library loads them (analysis too, whose entries the exchange runs call),
// and the XML names of the value kinds registered.
#pragma once

#include "data/object_fixture.h"
#include "foundation/xml/xml_factory.h"

class Exchange_Layers_On_Database : public Object_Tree_On_Database {
 protected:
  void Load_Layers() override { Load_Layers_Up_To<tlExchange>({.bXML_Tags = true}); }
};
