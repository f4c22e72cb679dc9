// Models and model applications inside the library: the public classes
// (lumden/models.h), their delete functions and the order of sort code 19.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/database/row_description.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/models.h"

// The rows of the four tables. Their columns keep the order the public row
// constructors document (hosts select them in that order).
const TRow_Description<TMA_Model>& Model_Row();
const TRow_Description<TMA_IO>& IO_Row();
const TRow_Description<TMA_Model_Application>& Model_Application_Row();
const TRow_Description<TMA_Applied_IO>& Applied_IO_Row();

// The rows of ATable whose AColumn is AID deleted, in their own nested transaction.
void Delete_By(const char* ATable, const char* AColumn, int32_t AID);
// Each in its own nested transaction; another type code raises EDelete_Function (3333).
void Delete_Models(int32_t AID, int32_t ATD);              // -15
void Delete_IOs(int32_t AID, int32_t ATD);                 // -151
void Delete_Applied_IOs(int32_t AID, int32_t ATD);         // -161
void Delete_Model_Applications(int32_t AID, int32_t ATD);  // -16 one, -1 every application of the object type

// 19: applied inputs and outputs with a model input or output first, by
// ascending order; then those without, by ascending identifier.
int Compare_Applied_IO(TObject* A, TObject* B);

// A file's path read from the element (the absolute attribute, else the
// relative one below ADir_Files; EXML_Path_Refused for one that leaves the
// folder), and its part below ADir_Files.
void Read_XML_File_Path(const TXML_Node& ANode, const std::string& ADir_Files, const std::string& AAbs_Name,
                        const std::string& ARel_Name, std::string& APath, std::string& ARPath);

// Appends the object of each child element named ATag; a "TD" of a class
// other than T would put a foreign object in the list (EXML_TD_Not_Handled).
template <class T>
void Read_XML_Children(TObjectList& AList, const TXML_Node& ANode, const std::string& ADir_Files,
                       const std::string& ATag) {
  for (const TXML_Node& Child : ANode.Child_Elements()) {
    if (Child.Node_Name() != ATag) continue;
    std::unique_ptr<TObject> Object = Create_Object_From_XML_Node(Child, ADir_Files);
    if (!dynamic_cast<T*>(Object.get())) throw EXML_TD_Not_Handled(Get_XML_Attribute_Int(Child, "TD", 0), Child.XML());
    AList.Add(Object.release());
  }
}

// The layer's load: sort code 19, the object type's cascade, the structure cache's section.
void Load_Models();
void Register_Model_Section();
