// Process-wide state of the foundation: one instance, cleared when the library loads.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class TObject;
class TID_Object;
class TXML_Node;

// Callbacks through which base objects translate names and choose XML element
// names; start-up installs them, and all are empty when the library loads.
using TCallback_Set_Name = bool (*)(int32_t ATD, int32_t AID, const std::string& AName);
using TCallback_Get_Name = std::string (*)(int32_t ATD, int32_t AID);
using TCallback_XML_Name = std::string (*)(int32_t ATD);

// Builds a new object (the caller owns it) from its XML element; ADir_Files is
// the folder that relative file paths of the element are read against.
using TXML_Constructor = TID_Object* (*)(const TXML_Node& ANode, const std::string& ADir_Files);
// A list order: <0, 0 or >0 as A sorts before, with or after B. Must be a
// strict weak ordering (NaN after every number, see Compare_Float_NaN_Last).
using TSort_Comparator = int (*)(TObject* A, TObject* B);

// What each subsystem registers when the library loads: the XML constructor
// of each class (by class name) for the object factory, and the comparator of
// each sort code. They describe the library's code, not the session, so
// Reset_Foundation_State keeps them.
struct TClass_Registry {
  std::map<std::string, TXML_Constructor, std::less<>> XML_Constructors;
  std::map<int32_t, TSort_Comparator> Sort_Comparators;
};

inline TClass_Registry& Class_Registry() {
  static TClass_Registry gRegistry;
  return gRegistry;
}

struct TFoundation_State {
  bool bExpert_Mode = false;
  TCallback_Set_Name Callback_Set_Name = nullptr;
  TCallback_Get_Name Callback_Get_Name = nullptr;
  TCallback_XML_Name Callback_XML_Name = nullptr;
  // Temporary identifiers of objects not yet written: -1, -2, -3...
  int32_t iNext_Temporary_ID = -1;
  TClass_Registry* Registry = &Class_Registry();
};

TFoundation_State& Foundation_State();
// Back to the values at load.
void Reset_Foundation_State();
