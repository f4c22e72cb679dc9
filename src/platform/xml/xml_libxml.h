// What the DOM (xml_dom.cpp), its parse (xml_parse.cpp), its schemas
// (xml_schema.cpp) and its streamed save (xml_streamed_save.cpp) share over
// libxml2: the first error of a parse or a validation and where it stands in
// the input, qualified names, and nodes written as the library saves them.
// Not public.
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/xml/xml_dom.h"

// A libxml2 text as a string, empty for none.
inline std::string XML_Text(const xmlChar* AText) {
  return AText ? std::string(reinterpret_cast<const char*>(AText)) : std::string();
}

// The first error reported during one parse or validation; warnings are not
// failures. Each parse has its own collector, reached through the parser
// context, so nothing is shared between parses.
struct TError_Collector {
  bool bFailed = false;
  int iCode = 0;
  std::string sMessage;
  std::string sFile;
  int iLine = 0;
  int iColumn = 0;
  xmlNode* Node = nullptr;
  // The open elements, and how many may be open at once (0: no bound of ours).
  int iDepth = 0;
  int iMax_Depth = 0;

  void Record(const xmlError* AError) {
    if (bFailed || !AError || AError->level < XML_ERR_ERROR) return;
    Fail(AError->code, XML_Text(reinterpret_cast<const xmlChar*>(AError->message)), AError->line, AError->int2);
    sFile = XML_Text(reinterpret_cast<const xmlChar*>(AError->file));
    if (AError->node && (AError->domain == XML_FROM_SCHEMASV || AError->domain == XML_FROM_VALID))
      Node = static_cast<xmlNode*>(AError->node);
  }
  void Fail(int ACode, std::string AMessage, int ALine, int AColumn) {
    if (bFailed) return;
    bFailed = true;
    iCode = ACode != 0 ? ACode : XML_ERR_INTERNAL_ERROR;
    sMessage = std::move(AMessage);
    iLine = ALine;
    iColumn = AColumn;
  }
};

// Length in bytes of the UTF-8 sequence that starts with this byte.
size_t UTF8_Length(unsigned char AByte);
// Fills the line text and byte offset of a 1-based line and character
// column from the input itself.
void Locate(const std::string& AInput, TXML_Parse_Error& AError);
// A message without the line breaks and blanks libxml2 ends it with.
std::string Trim_Right(std::string AText);
// "prefix:name", or the name alone without a prefix.
std::string Qualified_Name(const xmlChar* AName, const xmlNs* ANs);

// Validates a parsed document against the collection's schema of its root's
// namespace (its first schema for any other namespace), nothing read from
// outside; the first failure goes to the collector, with the column of the
// element's start tag in the input when validation knows the element only.
void Validate_Parsed_Document(const TXML_Schema_Collection& ASchemas, xmlDoc* ADoc, const std::string& AInput,
                              TError_Collector& ACollector);

// Serialises one node in UTF-8, without escaping characters beyond ASCII.
std::string Dump(xmlNode* ANode);

// A file written through libxml2's saving, which fails for good at the first
// failed write.
struct TSave_File {
  FILE* File = nullptr;
  bool bFailed = false;

  static int Write(void* AContext, const char* ABuffer, int ALength);
  void Write(std::string_view AText);
  // Each node as Dump gives it, straight into the file.
  void Write_Nodes(xmlNode* AFirst, bool AWith_Line_Breaks);
  // Closes the file; false when any write failed.
  bool Close();
};

inline constexpr char kSaved_Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
