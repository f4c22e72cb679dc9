// Objects and lists read from and written as XML, and the library's XML
// namespace.
#pragma once

#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/xml_errors.h"

// Exported. Objects and lists returned belong to the caller.

// The object or list of the text's document element; nullptr when the text
// does not parse.
LUMDEN_EXPORT TObject* Create_Object_From_XML(const std::string& AXML, const std::string& ADir_Files);
// The same from a file (EFile_Missing when absent), with the file's folder as
// files folder.
LUMDEN_EXPORT TObject* Create_Object_From_XML_File(const std::string& AFile_Name);
// The namespace URI of the library's XML documents.
LUMDEN_EXPORT std::string Get_Namespace_KORVAL();
// The XML text of the list element (of the root "XML" when no name is given);
// empty when nothing was written.
LUMDEN_EXPORT std::string OLToXML(TObjectList* AList, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                                  bool AUse_RPath, const std::string& AList_Name);
