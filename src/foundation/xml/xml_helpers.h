// XML document helpers: creating and loading documents, schema validation,
// parse errors as coded errors, child elements and typed attributes.
//
// Writers leave out an attribute that holds its type's default (empty, 0,
// false, NaN) unless asked to write it; readers give a default for a missing
// attribute. Together they make the compact XML form of objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/helpers/coded_error.h"
#include "lumden/xml_helpers.h"
#include "platform/xml/xml_dom.h"

// The namespace argument of Add_XML_Child that stands for the parent's own.
inline constexpr char XML_Parent_Namespace[] = "[Parent]";

// A new document (synchronous, validate-on-parse on) whose document element
// is ARoot_Name ("XML" when empty) in ANamespace; with a namespace, plain
// names of the selection namespaces are bound to it.
void Create_XML_Document(const std::string& ARoot_Name, const std::string& ANamespace, IXML_Document& AXML_Doc);

// A new document with the two settings, loaded from the file; the caller
// checks the result with Check_XML_Parse_Error. Raises EFile_Missing.
void Load_XML_File(const std::string& AFile_Name, const std::string& ANamespace, bool AAsync,
                   IXML_Document& AXML_Doc, bool AValidate_On_Parse = true);

// "SelectionNamespaces" becomes "xmlns:prefix='uri'", or "xmlns='uri'".
void Set_Selection_Namespace(const IXML_Document& AXML_Doc, const std::string& ANamespace_URI,
                             const std::string& APrefix = "");

// Raises EXML_Parse when the document's last load failed.
void Check_XML_Parse_Error(const IXML_Document& AXML_Doc);

// Checks that the text is well formed and, with a schema file, valid against
// it under the namespace; raises EXML_Parse (or EFile_Missing for the schema).
void Load_XML_With_Schema(const std::string& AXML, const std::string& ASchema_File, const std::string& ANamespace);

// A new element appended as the last child of AParent; ANamespace
// XML_Parent_Namespace ("[Parent]") is the parent's namespace URI.
void Add_XML_Child(const IXML_Document& AXML_Doc, const TXML_Node& AParent, const std::string& AName,
                   TXML_Node& AElement, const std::string& ANamespace = "");
TXML_Node Add_XML_Child(const IXML_Document& AXML_Doc, const TXML_Node& AParent, const std::string& AName,
                        const std::string& ANamespace);

// "prefix:name" when both are given, else the name.
std::string Prefixed_Name(const std::string& AName, const std::string& APrefix);

// The first node selected by the prefixed name, else (with a prefix) by the
// plain name; none for an absent node or a selection that fails.
TXML_Node Select_XML_Node(const TXML_Node& ANode, const std::string& AName, const std::string& APrefix = "");

void Set_XML_Attribute_Str(const IXML_Document& AXML_Doc, const TXML_Node& AElement, const std::string& AName,
                           bool AWrite_Always, const std::string& AValue);
void Set_XML_Attribute_Int(const IXML_Document& AXML_Doc, const TXML_Node& AElement, const std::string& AName,
                           bool AWrite_Always, int32_t AValue);
// Written "true" or "false".
void Set_XML_Attribute_Bool(const IXML_Document& AXML_Doc, const TXML_Node& AElement, const std::string& AName,
                            bool AWrite_Always, bool AValue);
// Written with "." and the shortest digits that read back the same double,
// whatever the process decimal separator; left out when NaN or infinite
// unless asked (then "NAN", "INF" or "-INF").
void Set_XML_Attribute_Float(const IXML_Document& AXML_Doc, const TXML_Node& AElement, const std::string& AName,
                             bool AWrite_Always, double AValue);

// The same through a writer, on its current element.
class TXML_Writer;
void Set_XML_Attribute_Str(TXML_Writer& AOut, std::string_view AName, bool AWrite_Always, std::string_view AValue);
void Set_XML_Attribute_Int(TXML_Writer& AOut, std::string_view AName, bool AWrite_Always, int32_t AValue);
void Set_XML_Attribute_Bool(TXML_Writer& AOut, std::string_view AName, bool AWrite_Always, bool AValue);
void Set_XML_Attribute_Float(TXML_Writer& AOut, std::string_view AName, bool AWrite_Always, double AValue);

std::string Get_XML_Attribute_Str(const TXML_Node& ANode, const std::string& AName, const std::string& ADefault);
// Raise EConvertError on a text that is not an integer or a boolean.
int32_t Get_XML_Attribute_Int(const TXML_Node& ANode, const std::string& AName, int32_t ADefault);
bool Get_XML_Attribute_Bool(const TXML_Node& ANode, const std::string& AName, bool ADefault);
// Either decimal mark; never raises (bad text gives the default).
double Get_XML_Attribute_Float(const TXML_Node& ANode, const std::string& AName, double ADefault);
// Whether Get_XML_Attribute_Float reads a number from the attribute's text
// rather than falling back to its default: true for an absent attribute and
// a blank text (no number given), false for a text such as "abc", "0x10" or
// one out of a double's range ("1e999", "1e-400").
bool XML_Attribute_Float_Reads(const TXML_Node& ANode, const std::string& AName);

// The node's text becomes AText, or with AAppend gets AText added after
// ASeparator (the separator only between two non-empty texts).
void Set_XML_Text(const TXML_Node& ANode, const std::string& AText, bool AAppend = false,
                  const std::string& ASeparator = "");
