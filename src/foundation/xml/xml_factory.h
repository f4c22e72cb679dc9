// The object factory: objects and lists read from XML elements, and lists
// written as XML. Every subsystem registers the XML constructors of its
// classes (by the class names of the vocabulary tables) when the library
// loads; a kind whose class is not registered is refused like an unknown tag.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/objects/base_objects.h"
#include "foundation/startup/session_state.h"
#include "foundation/xml/xml_errors.h"
#include "lumden/xml_factory.h"
#include "platform/object_list.h"
#include "platform/xml/xml_dom.h"

// Registers (or, with nullptr, removes) the XML constructor of a class named
// by the vocabulary tables; EDev for a name the tables do not know.
void Register_XML_Class(std::string_view AClass_Name, TXML_Constructor AConstructor);
bool Is_XML_Class_Registered(std::string_view AClass_Name);

// The object (or, for a list tag, the owning list) that the element stands
// for; nullptr for an absent element. The "TD" attribute chooses the class
// when its code is one read first; otherwise the tag does, and the object gets
// the tag's type code. Raises EXML_TD_Not_Handled (1537) for an unknown
// element or a class not registered, EXML_LUMDEN (1536) for an attribute that
// does not read as its type.
std::unique_ptr<TObject> Create_Object_From_XML_Node(const TXML_Node& ANode, const std::string& ADir_Files);

// The name of the class that Create_Object_From_XML_Node builds for the
// element, chosen the same way; nullptr for an absent element, a list tag,
// an unknown element or a "TD" that is not an integer.
const char* XML_Class_Of(const TXML_Node& ANode);

// Appends one object per child element of ANode, in document order (only the
// children named ATag_Filter when it is not empty).
void Fill_OL_From_XML(TObjectList* AList, const TXML_Node& ANode, const std::string& ADir_Files,
                      const std::string& ATag_Filter);

// Writes the objects of the list under a new child of AParent named
// AList_Name (or under AParent itself when no name is given; the document
// element when AParent is empty). AList_Node receives the node written under,
// or none when the list is empty or absent and a name was given.
void Fill_XML_From_OL(TObjectList* AList, TXML_Verbosity AVerbosity, const IXML_Document& ADocument,
                      TXML_Node& AList_Node, const std::string& AList_Name, const TXML_Node& AParent, bool AUse_RPath,
                      const std::string& ADir_Files);

