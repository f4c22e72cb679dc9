// Schema collections: a schema compiled with its includes and imports kept to
// its own folder, and a parsed document validated against the collection.
#include <libxml/schemasInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/xml/xml_dom.h"
#include "platform/xml/xml_libxml.h"
#include "platform/xml/xml_resource_guard.h"

// The message is the reason; the whole error, with its code, URL and line, is kept alongside it.
EXML_Schema_Error::EXML_Schema_Error(TXML_Parse_Error AError)
    : Exception(AError.sReason), FError(std::move(AError)) {}
EXML_Schema_Error::~EXML_Schema_Error() = default;


namespace {
// Schema compile and validation errors come with the collector itself as data, while parser errors
// come through the parser context.
void Direct_Error(void* AData, xmlErrorPtr AError) { static_cast<TError_Collector*>(AData)->Record(AError); }
}  // namespace

IXML_Schema_Collection TXML_Schema_Collection::Create() {
  return IXML_Schema_Collection(new TXML_Schema_Collection());
}

TXML_Schema_Collection::~TXML_Schema_Collection() {
  // The collection owns every compiled schema and frees them here.
  for (auto& Item : FItems) xmlSchemaFree(Item.Schema);
}

void TXML_Schema_Collection::Add(const std::string& ANamespace_URI, const IXML_Document& ASchema) {
  TXML_Parse_Error Error;
  // The URL is taken before any check, so every error thrown below names the schema's source.
  Error.sURL = ASchema ? ASchema->Parse_Error().sURL : std::string();
  // A schema document whose parse failed has no root, and its own parse reason is passed on
  // instead of the generic one.
  if (!ASchema || !ASchema->Handle() || !xmlDocGetRootElement(ASchema->Handle())) {
    Error.iError_Code = XML_SCHEMAP_NOROOT;
    Error.sReason = ASchema && ASchema->Parse_Error().iError_Code != 0 ? ASchema->Parse_Error().sReason
                                                                        : "The schema document is empty.";
    throw EXML_Schema_Error(Error);
  }
  TError_Collector Collector;
  // Included and imported schemas come only from the schema file's own folder
  // (a schema read from a text may include nothing).
  std::string sFolder;
  // A schema read from a text has no URL, so sFolder stays empty and the guard refuses every
  // include and import.
  if (const xmlChar* pURL = ASchema->Handle()->URL) {
    const std::filesystem::path Parent = std::filesystem::path(XML_Text(pURL)).parent_path();
    // A bare file name has an empty parent, which stands for the current folder.
    sFolder = Parent.empty() ? "." : Parent.string();
  }
  // The guard must outlive xmlSchemaParse, since includes and imports are loaded during it.
  TXML_Resource_Guard Guard(sFolder);
  xmlSchemaParserCtxtPtr Parser = xmlSchemaNewDocParserCtxt(ASchema->Handle());
  xmlSchemaSetParserStructuredErrors(Parser, Direct_Error, &Collector);
  xmlSchemaPtr Schema = xmlSchemaParse(Parser);
  xmlSchemaFreeParserCtxt(Parser);
  // A refused load is reported before any compile error it may have caused.
  if (!Guard.Refused().empty()) {
    xmlSchemaFree(Schema);
    Error.iError_Code = XML_IO_NETWORK_ATTEMPT;
    Error.sReason = "The schema refers to \"" + Guard.Refused() +
                    "\", which is not a file of the schema's own folder.";
    throw EXML_Schema_Error(Error);
  }
  if (!Schema || Collector.bFailed) {
    xmlSchemaFree(Schema);
    Error.iError_Code = Collector.bFailed ? Collector.iCode : XML_SCHEMAP_FAILED_BUILD_IMPORT;
    Error.sReason = Collector.bFailed ? Trim_Right(Collector.sMessage) : "The schema does not compile.";
    Error.iLine = Collector.iLine;
    throw EXML_Schema_Error(Error);
  }
  // A schema without a target namespace gives "", which matches only an empty ANamespace_URI.
  std::string sTarget = XML_Text(Schema->targetNamespace);
  if (sTarget != ANamespace_URI) {
    xmlSchemaFree(Schema);
    Error.iError_Code = XML_SCHEMAP_SRC_IMPORT_3_1;
    Error.sReason = "The namespace '" + ANamespace_URI + "' is not the schema's target namespace '" + sTarget + "'.";
    throw EXML_Schema_Error(Error);
  }
  // Adding a namespace that is already present replaces its schema and frees the old one, so each
  // namespace appears at most once.
  for (auto& Item : FItems)
    if (Item.sNamespace == ANamespace_URI) {
      xmlSchemaFree(Item.Schema);
      Item.Schema = Schema;
      Item.Document = ASchema;
      return;
    }
  FItems.push_back({ANamespace_URI, ASchema, Schema});
}

_xmlSchema* TXML_Schema_Collection::Schema_For(const std::string& ANamespace_URI) const {
  for (const auto& Item : FItems)
    if (Item.sNamespace == ANamespace_URI) return Item.Schema;
  // A namespace not in the collection falls back to the first schema added; the result is nullptr
  // only when the collection is empty.
  return FItems.empty() ? nullptr : FItems.front().Schema;
}

void Validate_Parsed_Document(const TXML_Schema_Collection& ASchemas, xmlDoc* ADoc, const std::string& AInput,
                              TError_Collector& ACollector) {
  xmlNode* Root = xmlDocGetRootElement(ADoc);
  // A root without a namespace looks up "", so it uses the schema added for "" when there is one.
  std::string sNamespace = Root && Root->ns ? XML_Text(Root->ns->href) : std::string();
  // Validation could ask for outside resources; a guard without a folder refuses them all.
  TXML_Resource_Guard Nothing_Outside;
  xmlSchemaValidCtxtPtr Valid = xmlSchemaNewValidCtxt(ASchemas.Schema_For(sNamespace));
  xmlSchemaSetValidStructuredErrors(Valid, Direct_Error, &ACollector);
  int iResult = xmlSchemaValidateDoc(Valid, ADoc);
  xmlSchemaFreeValidCtxt(Valid);
  // A positive result is libxml2's code for the problem and a negative one an internal failure;
  // Fail keeps any error already recorded.
  if (iResult != 0) ACollector.Fail(iResult > 0 ? iResult : XML_ERR_INTERNAL_ERROR, "The document is not valid.", 0, 0);
  // Node is set only for errors from schema or DTD validation.
  if (ACollector.Node && ACollector.iColumn <= 0) {
    // Validation knows the element, not the column: point at its start tag.
    ACollector.iLine = static_cast<int>(xmlGetLineNo(ACollector.Node));
    TXML_Parse_Error Where;
    Where.iLine = ACollector.iLine;
    Locate(AInput, Where);
    std::string sTag = "<" + Qualified_Name(ACollector.Node->name, ACollector.Node->ns);
    size_t iAt = Where.sSrc_Text.find(sTag);
    if (iAt != std::string::npos) {
      int iChars = 0;
      // Counts the characters before the tag: on the line "é<a:b", iAt is 2 and iChars is 1,
      // giving column 2.
      for (size_t i = 0; i < iAt; i += UTF8_Length(static_cast<unsigned char>(Where.sSrc_Text[i]))) ++iChars;
      ACollector.iColumn = iChars + 1;
    }
  }
}
