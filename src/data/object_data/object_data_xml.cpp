#include "data/object_data/object_data_xml.h"

#include <typeinfo>

#include "lumden/archived_files.h"
#include "lumden/data_files.h"
#include "lumden/data_values.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "lumden/objects.h"
#include "lumden/sources.h"

namespace {
using TWrite = void (*)(TXML_Writer&, TObject&, TXML_Verbosity, const std::string&, bool, const std::string&);

template <class T>
void Write_As(TXML_Writer& AOut, TObject& AObject, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
              bool AUse_RPath, const std::string& AName) {
  static_cast<T&>(AObject).Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
}

struct TEntry {
  const std::type_info* Type;
  TWrite Write;
};

// A class that keeps its parent's Add_XML_Node is written as its parent.
// The most frequent first. Classes are compared by their type information
// itself: a class seen otherwise (another copy of its type information) is
// only built as nodes, with the same bytes.
const TEntry kEntries[] = {
    {&typeid(TD_Data_String), &Write_As<TD_Data_String>},
    {&typeid(TD_Data_Decimal), &Write_As<TD_Data_Decimal>},
    {&typeid(TD_Data_Boolean), &Write_As<TD_Data_Boolean>},
    {&typeid(TD_Data_Date), &Write_As<TD_Data_Date>},
    {&typeid(TD_Data_Text), &Write_As<TD_Data_String>},
    {&typeid(TD_Data_URL), &Write_As<TD_Data_URL>},
    {&typeid(TD_Data_Link), &Write_As<TD_Data_Link>},
    {&typeid(TD_Data_Link_Ass), &Write_As<TD_Data_Link>},
    {&typeid(TS_Object_Data), &Write_As<TS_Object_Data>},
    {&typeid(TS_Object_Associative), &Write_As<TS_Object_Data>},
    {&typeid(TS_Object), &Write_As<TS_Object>},
    {&typeid(TD_Data_File), &Write_As<TD_Data_File>},
    {&typeid(TD_Archived_File), &Write_As<TD_Archived_File>},
    {&typeid(TMD_Source), &Write_As<TMD_Source>},
    {&typeid(TVACBOA), &Write_As<TVACBOA>},
};
}  // namespace

bool Write_Data_XML_Streamed(TXML_Writer& AOut, TObject& AObject, TXML_Verbosity AVerbosity,
                             const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) {
  const std::type_info* pType = &typeid(AObject);
  for (const TEntry& Entry : kEntries)
    if (Entry.Type == pType) {
      Entry.Write(AOut, AObject, AVerbosity, ADir_Files, AUse_RPath, AName);
      AOut.Close_Element();
      return true;
    }
  return false;
}
