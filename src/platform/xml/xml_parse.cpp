// Parsing a document with libxml2: texts and files, the parser's errors
// collected with where they stand, no document type declaration read, and
// the large parse with a bound of our own on the nesting.
#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/xml/xml_dom.h"
#include "platform/xml/xml_libxml.h"
#include "platform/xml/xml_resource_guard.h"

namespace {

// Parser errors come with the parser context as data (libxml2 passes its
// userData, which must stay the context for the SAX2 tree builder).
void Parser_Error(void* AData, xmlErrorPtr AError) {
  auto* Ctxt = static_cast<xmlParserCtxtPtr>(AData);
  if (Ctxt && Ctxt->_private) static_cast<TError_Collector*>(Ctxt->_private)->Record(AError);
}

// Refuses any document type declaration before its internal subset is read,
// so no entity of the text is ever declared.
void Refuse_DTD(void* AData, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* Ctxt = static_cast<xmlParserCtxtPtr>(AData);
  if (Ctxt->_private) {
    int iLine = Ctxt->input ? Ctxt->input->line : 0;
    int iColumn = Ctxt->input ? Ctxt->input->col : 0;
    static_cast<TError_Collector*>(Ctxt->_private)->Fail(XML_ERR_USER_STOP, "DTD is prohibited.", iLine, iColumn);
  }
  xmlStopParser(Ctxt);
}

// The tree builder's element handlers behind a bound of our own on the
// nesting: the huge parse lifts libxml2's (256 levels) along with its limit
// on texts.
void Bounded_Start_Element(void* AData, const xmlChar* ALocal_Name, const xmlChar* APrefix, const xmlChar* AURI,
                           int ANb_Namespaces, const xmlChar** ANamespaces, int ANb_Attributes, int ANb_Defaulted,
                           const xmlChar** AAttributes) {
  auto* Ctxt = static_cast<xmlParserCtxtPtr>(AData);
  auto* Collector = static_cast<TError_Collector*>(Ctxt->_private);
  if (++Collector->iDepth > Collector->iMax_Depth) {
    Collector->Fail(XML_ERR_INTERNAL_ERROR,
                    "Elements are nested deeper than " + std::to_string(Collector->iMax_Depth) + " levels.",
                    Ctxt->input ? Ctxt->input->line : 0, Ctxt->input ? Ctxt->input->col : 0);
    xmlStopParser(Ctxt);
    return;
  }
  xmlSAX2StartElementNs(AData, ALocal_Name, APrefix, AURI, ANb_Namespaces, ANamespaces, ANb_Attributes, ANb_Defaulted,
                        AAttributes);
}

void Bounded_End_Element(void* AData, const xmlChar* ALocal_Name, const xmlChar* APrefix, const xmlChar* AURI) {
  --static_cast<TError_Collector*>(static_cast<xmlParserCtxtPtr>(AData)->_private)->iDepth;
  xmlSAX2EndElementNs(AData, ALocal_Name, APrefix, AURI);
}

constexpr int kParse_Options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_BIG_LINES;

}  // namespace

bool TXML_Document::Load_XML(const std::string& AText) { return Parse(AText, std::string(), true); }

bool TXML_Document::Load_Large_XML(const std::string& AText, int32_t AMax_Depth) {
  return Parse(AText, std::string(), true, std::max(AMax_Depth, 1));
}

bool TXML_Document::Load(const std::string& APath) {
  std::ifstream File(APath, std::ios::binary);
  std::string sContent;
  if (File) sContent.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
  if (!File && !File.eof()) {
    Replace_Doc(xmlNewDoc(BAD_CAST "1.0"));
    bHas_Declaration = false;
    FParse_Error = TXML_Parse_Error();
    FParse_Error.iError_Code = XML_IO_LOAD_ERROR;
    FParse_Error.sReason = "The file cannot be read.";
    FParse_Error.sURL = APath;
    return false;
  }
  return Parse(sContent, APath, false);
}

bool TXML_Document::Parse(const std::string& AInput, const std::string& AURL, bool AFrom_Text, int32_t AMax_Depth) {
  FParse_Error = TXML_Parse_Error();
  FParse_Error.sURL = AURL;
  TError_Collector Collector;
  xmlDocPtr Doc = nullptr;

  xmlParserCtxtPtr Ctxt = AInput.size() > static_cast<size_t>(INT32_MAX) ? nullptr : xmlNewParserCtxt();
  if (AInput.size() > static_cast<size_t>(INT32_MAX)) {
    Collector.Fail(XML_ERR_NO_MEMORY, "The document is too large.", 0, 0);
  } else if (!Ctxt) {
    Collector.Fail(XML_ERR_NO_MEMORY, "The parser could not be created.", 0, 0);
  } else {
    Ctxt->_private = &Collector;
    Ctxt->sax->serror = Parser_Error;
    // The huge parse also relaxes libxml2's checks of entities: it never
    // reads a DTD, so none is declared.
    const bool bHuge = AMax_Depth > 0;
    Ctxt->sax->internalSubset = bProhibit_DTD || bHuge ? Refuse_DTD : xmlSAX2InternalSubset;
    if (bHuge) {
      Collector.iMax_Depth = AMax_Depth;
      Ctxt->sax->startElementNs = Bounded_Start_Element;
      Ctxt->sax->endElementNs = Bounded_End_Element;
    }
    // A text is already Unicode: its encoding declaration does not apply.
    int iOptions = kParse_Options | (AFrom_Text ? XML_PARSE_IGNORE_ENC : 0) | (bHuge ? XML_PARSE_HUGE : 0);
    TXML_Resource_Guard Nothing_Outside;
    Doc = xmlCtxtReadMemory(Ctxt, AInput.data(), static_cast<int>(AInput.size()),
                            AURL.empty() ? nullptr : AURL.c_str(), AFrom_Text ? "UTF-8" : nullptr, iOptions);
    if (!Doc && !Collector.bFailed) {
      const xmlError* Last = xmlCtxtGetLastError(Ctxt);
      if (Last && Last->code != 0) Collector.Record(Last);
      Collector.Fail(Last && Last->code ? Last->code : XML_ERR_DOCUMENT_EMPTY, "The document is empty.", 0, 0);
    }
    xmlFreeParserCtxt(Ctxt);
  }

  if (Doc && !Collector.bFailed && bValidate_On_Parse && FSchemas && FSchemas->Count() > 0)
    Validate_Parsed_Document(*FSchemas, Doc, AInput, Collector);

  if (Collector.bFailed) {
    if (Doc) xmlFreeDoc(Doc);
    Replace_Doc(xmlNewDoc(BAD_CAST "1.0"));
    bHas_Declaration = false;
    FParse_Error.iError_Code = Collector.iCode;
    FParse_Error.sReason = Trim_Right(Collector.sMessage);
    FParse_Error.iLine = std::max(Collector.iLine, 0);
    FParse_Error.iLine_Pos = std::max(Collector.iColumn, 0);
    Locate(AInput, FParse_Error);
    return false;
  }
  Replace_Doc(Doc);
  size_t iStart = AInput.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  bHas_Declaration = AInput.compare(iStart, 5, "<?xml") == 0;
  return true;
}
