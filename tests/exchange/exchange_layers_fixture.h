// The object suites' database with every layer up to exchange loaded as the
// library loads them (analysis too, whose entries the exchange runs call),
// and the XML names of the value kinds registered.
#pragma once

#include "analysis/analysis_subsystem.h"
#include "data/object_fixture.h"
#include "exchange/exchange_subsystem.h"
#include "foundation/xml/xml_factory.h"

class Exchange_Layers_On_Database : public Object_Tree_On_Database {
 protected:
  void Load_Layers() override {
    Clear_Subsystems();
    Register_Foundation_Subsystem();
    Register_Structure_Subsystem();
    Register_Data_Subsystem();
    Register_Analysis_Subsystem();
    Register_Exchange_Subsystem();
    LUMDEN_Load();
    Set_Callback_XML_Name(TD_To_XML_Tag);
  }
};
