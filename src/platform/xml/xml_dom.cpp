#include "platform/xml/xml_dom.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/schemasInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_resource_guard.h"

EXML_DOM_Error::~EXML_DOM_Error() = default;

EXML_Schema_Error::EXML_Schema_Error(TXML_Parse_Error AError)
    : Exception(AError.sReason), FError(std::move(AError)) {}
EXML_Schema_Error::~EXML_Schema_Error() = default;

namespace {

const xmlChar* X(const std::string& AText) { return reinterpret_cast<const xmlChar*>(AText.c_str()); }
std::string S(const xmlChar* AText) { return AText ? std::string(reinterpret_cast<const char*>(AText)) : std::string(); }

// Owns a libxml2 string.
std::string Take(xmlChar* AText) {
  std::string sResult = S(AText);
  xmlFree(AText);
  return sResult;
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
    Fail(AError->code, S(reinterpret_cast<const xmlChar*>(AError->message)), AError->line, AError->int2);
    sFile = S(reinterpret_cast<const xmlChar*>(AError->file));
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

// Parser errors come with the parser context as data (libxml2 passes its
// userData, which must stay the context for the SAX2 tree builder).
void Parser_Error(void* AData, xmlErrorPtr AError) {
  auto* Ctxt = static_cast<xmlParserCtxtPtr>(AData);
  if (Ctxt && Ctxt->_private) static_cast<TError_Collector*>(Ctxt->_private)->Record(AError);
}

void Direct_Error(void* AData, xmlErrorPtr AError) { static_cast<TError_Collector*>(AData)->Record(AError); }

void Ignore_Error(void*, xmlErrorPtr) {}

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

// Length in bytes of the UTF-8 sequence that starts with this byte.
size_t UTF8_Length(unsigned char AByte) {
  if (AByte < 0x80) return 1;
  if ((AByte & 0xE0) == 0xC0) return 2;
  if ((AByte & 0xF0) == 0xE0) return 3;
  if ((AByte & 0xF8) == 0xF0) return 4;
  return 1;
}

// Fills the line text and byte offset of a 1-based line and character
// column from the input itself.
void Locate(const std::string& AInput, TXML_Parse_Error& AError) {
  if (AError.iLine <= 0) return;
  size_t iStart = 0;
  for (int i = 1; i < AError.iLine; ++i) {
    size_t iNext = AInput.find('\n', iStart);
    if (iNext == std::string::npos) return;
    iStart = iNext + 1;
  }
  size_t iEnd = AInput.find('\n', iStart);
  if (iEnd == std::string::npos) iEnd = AInput.size();
  std::string sLine = AInput.substr(iStart, iEnd - iStart);
  if (!sLine.empty() && sLine.back() == '\r') sLine.pop_back();
  AError.sSrc_Text = sLine;
  size_t iOffset = 0;
  for (int i = 1; i < AError.iLine_Pos && iOffset < sLine.size(); ++i)
    iOffset += UTF8_Length(static_cast<unsigned char>(sLine[iOffset]));
  AError.iFile_Pos = static_cast<int32_t>(std::min(iStart + iOffset, AInput.size()));
}

std::string Trim_Right(std::string AText) {
  while (!AText.empty() && (AText.back() == '\n' || AText.back() == '\r' || AText.back() == ' ')) AText.pop_back();
  return AText;
}

constexpr int kSave_Options = XML_SAVE_NO_DECL | XML_SAVE_AS_XML;

// Attribute values escape every non-ASCII character of a document without
// encoding; ours are all UTF-8 in memory.
void Mark_UTF8(xmlNode* ANode) {
  if (ANode->doc && !ANode->doc->encoding) ANode->doc->encoding = xmlStrdup(BAD_CAST "UTF-8");
}

// Serialises one node in UTF-8, without escaping characters beyond ASCII.
std::string Dump(xmlNode* ANode) {
  Mark_UTF8(ANode);
  xmlBufferPtr Buffer = xmlBufferCreate();
  xmlSaveCtxtPtr Save = xmlSaveToBuffer(Buffer, "UTF-8", kSave_Options);
  xmlSaveTree(Save, ANode);
  xmlSaveClose(Save);
  std::string sResult(reinterpret_cast<const char*>(xmlBufferContent(Buffer)), xmlBufferLength(Buffer));
  xmlBufferFree(Buffer);
  return sResult;
}

// A file written through libxml2's saving, which fails for good at the first
// failed write.
struct TSave_File {
  FILE* File = nullptr;
  bool bFailed = false;

  static int Write(void* AContext, const char* ABuffer, int ALength) {
    auto* Self = static_cast<TSave_File*>(AContext);
    if (Self->bFailed || std::fwrite(ABuffer, 1, static_cast<size_t>(ALength), Self->File) != static_cast<size_t>(ALength)) {
      Self->bFailed = true;
      return -1;
    }
    return ALength;
  }
  void Write(std::string_view AText) {
    if (!bFailed && std::fwrite(AText.data(), 1, AText.size(), File) != AText.size()) bFailed = true;
  }
  // Each node as Dump gives it, straight into the file.
  void Write_Nodes(xmlNode* AFirst, bool AWith_Line_Breaks) {
    if (!AFirst || bFailed) return;
    Mark_UTF8(AFirst);
    for (xmlNode* Node = AFirst; Node && !bFailed; Node = Node->next) {
      xmlSaveCtxtPtr Save = xmlSaveToIO(Write, nullptr, this, "UTF-8", kSave_Options);
      if (!Save) {
        bFailed = true;
        return;
      }
      xmlSaveTree(Save, Node);
      if (xmlSaveClose(Save) < 0) bFailed = true;
      if (AWith_Line_Breaks) Write("\r\n");
    }
  }
  // Closes the file; false when any write failed.
  bool Close() {
    const bool bClosed = std::fclose(File) == 0;
    File = nullptr;
    return bClosed && !bFailed;
  }
};

constexpr char kSaved_Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Splits "p:name" into prefix and local name.
void Split_QName(const std::string& AName, std::string& APrefix, std::string& ALocal) {
  size_t iColon = AName.find(':');
  if (iColon == std::string::npos) {
    APrefix.clear();
    ALocal = AName;
  } else {
    APrefix = AName.substr(0, iColon);
    ALocal = AName.substr(iColon + 1);
  }
}

std::string Qualified_Name(const xmlChar* AName, const xmlNs* ANs) {
  if (ANs && ANs->prefix) return S(ANs->prefix) + ":" + S(AName);
  return S(AName);
}

// Whether "prefix:name" (or the plain name without prefix) is AName, without
// building the qualified name.
bool Is_Qualified_Name(const xmlChar* AName, const xmlNs* ANs, std::string_view AQName) {
  const std::string_view sLocal(reinterpret_cast<const char*>(AName));
  if (!ANs || !ANs->prefix) return AQName == sLocal;
  const std::string_view sPrefix(reinterpret_cast<const char*>(ANs->prefix));
  return AQName.size() == sPrefix.size() + 1 + sLocal.size() && AQName.starts_with(sPrefix) &&
         AQName[sPrefix.size()] == ':' && AQName.ends_with(sLocal);
}

xmlAttr* Find_Attribute(xmlNode* ANode, const std::string& AName) {
  if (!ANode || ANode->type != XML_ELEMENT_NODE) return nullptr;
  for (xmlAttr* Attr = ANode->properties; Attr; Attr = Attr->next)
    if (Is_Qualified_Name(Attr->name, Attr->ns, AName)) return Attr;
  return nullptr;
}

void Check_Name(const std::string& AName) {
  if (AName.empty() || xmlValidateQName(X(AName), 0) != 0)
    throw EXML_DOM_Error("Invalid XML name: \"" + AName + "\"");
}

// Makes elements and attributes of a subtree that use one namespace
// declaration use another.
void Repoint_Ns(xmlNode* ANode, xmlNs* AFrom, xmlNs* ATo) {
  if (ANode->type != XML_ELEMENT_NODE) return;
  if (ANode->ns == AFrom) ANode->ns = ATo;
  for (xmlAttr* Attr = ANode->properties; Attr; Attr = Attr->next)
    if (Attr->ns == AFrom) Attr->ns = ATo;
  for (xmlNode* Child = ANode->children; Child; Child = Child->next) Repoint_Ns(Child, AFrom, ATo);
}

// After an append: drops the new child's declarations that its new
// ancestors already make, and keeps an element without namespace out of an
// inherited default namespace.
void Fit_Namespaces(xmlNode* AChild) {
  xmlNs** Link = &AChild->nsDef;
  while (*Link) {
    xmlNs* Def = *Link;
    xmlNs* Outer = AChild->parent ? xmlSearchNs(AChild->doc, AChild->parent, Def->prefix) : nullptr;
    if (Outer && xmlStrEqual(Outer->href, Def->href)) {
      *Link = Def->next;
      Def->next = nullptr;
      Repoint_Ns(AChild, Def, Outer);
      xmlFreeNs(Def);
    } else {
      Link = &Def->next;
    }
  }
  if (AChild->ns == nullptr && AChild->parent) {
    xmlNs* Default = xmlSearchNs(AChild->doc, AChild->parent, nullptr);
    if (Default && Default->href && Default->href[0] != 0) xmlNewNs(AChild, BAD_CAST "", nullptr);
  }
}

bool Is_Ancestor_Or_Self(xmlNode* AAncestor, xmlNode* ANode) {
  for (xmlNode* Node = ANode; Node; Node = Node->parent)
    if (Node == AAncestor) return true;
  return false;
}

bool Handle_Kind(xmlNode* ANode) {
  switch (ANode->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return true;
    default:
      return false;
  }
}

// Evaluates an expression from a context node; nodes that a handle cannot
// stand for (namespace nodes, the document node) are left out.
std::vector<TXML_Node> Select(const IXML_Document& ADocument, xmlNode* AContext,
                              const std::vector<std::pair<std::string, std::string>>& APrefixes,
                              const std::string& AXPath, bool AFirst_Only) {
  std::vector<TXML_Node> vResult;
  if (!ADocument || !ADocument->Handle() || AXPath.empty()) return vResult;
  xmlXPathContextPtr Ctxt = xmlXPathNewContext(ADocument->Handle());
  if (!Ctxt) return vResult;
  Ctxt->error = Ignore_Error;
  Ctxt->userData = nullptr;
  Ctxt->node = AContext;
  for (const auto& [sPrefix, sURI] : APrefixes) xmlXPathRegisterNs(Ctxt, X(sPrefix), X(sURI));
  xmlXPathObjectPtr Found = xmlXPathEvalExpression(X(AXPath), Ctxt);
  if (Found && Found->type == XPATH_NODESET && Found->nodesetval) {
    for (int i = 0; i < Found->nodesetval->nodeNr; ++i) {
      xmlNode* Node = Found->nodesetval->nodeTab[i];
      if (!Node || !Handle_Kind(Node)) continue;
      vResult.emplace_back(ADocument, Node);
      if (AFirst_Only) break;
    }
  }
  xmlXPathFreeObject(Found);
  xmlXPathFreeContext(Ctxt);
  return vResult;
}

// Reads "xmlns:p='uri' xmlns='uri'" into (prefix, URI) pairs.
bool Parse_Selection_Namespaces(const std::string& AText, std::vector<std::pair<std::string, std::string>>& APairs) {
  APairs.clear();
  size_t i = 0;
  auto Skip_Blanks = [&] {
    while (i < AText.size() && (AText[i] == ' ' || AText[i] == '\t' || AText[i] == '\r' || AText[i] == '\n')) ++i;
  };
  while (true) {
    Skip_Blanks();
    if (i >= AText.size()) return true;
    if (AText.compare(i, 5, "xmlns") != 0) return false;
    i += 5;
    std::string sPrefix;
    if (i < AText.size() && AText[i] == ':') {
      size_t iStart = ++i;
      while (i < AText.size() && AText[i] != '=' && AText[i] != ' ') ++i;
      sPrefix = AText.substr(iStart, i - iStart);
      if (sPrefix.empty() || xmlValidateNCName(X(sPrefix), 0) != 0) return false;
    }
    Skip_Blanks();
    if (i >= AText.size() || AText[i] != '=') return false;
    ++i;
    Skip_Blanks();
    if (i >= AText.size() || (AText[i] != '\'' && AText[i] != '"')) return false;
    char cQuote = AText[i++];
    size_t iEnd = AText.find(cQuote, i);
    if (iEnd == std::string::npos) return false;
    std::string sURI = AText.substr(i, iEnd - i);
    i = iEnd + 1;
    if (!sPrefix.empty()) APairs.emplace_back(sPrefix, sURI);
  }
}

// Marks the holders of retired nodes.
const char kRetired_Holder = 0;

constexpr int kParse_Options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_BIG_LINES;

}  // namespace

// ---------------------------------------------------------------- TXML_Node

TXML_Node::TXML_Node(IXML_Document ADocument, xmlNode* ANode)
    : FDocument(ANode ? std::move(ADocument) : nullptr), FNode(ANode) {}

bool TXML_Node::Is_Element() const { return FNode && FNode->type == XML_ELEMENT_NODE; }

std::string TXML_Node::Node_Name() const {
  if (!FNode) return {};
  switch (FNode->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
      return Qualified_Name(FNode->name, FNode->ns);
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    default:
      return S(FNode->name);
  }
}

std::string TXML_Node::Base_Name() const {
  if (!FNode) return {};
  if (FNode->type == XML_ELEMENT_NODE || FNode->type == XML_ATTRIBUTE_NODE) return S(FNode->name);
  return Node_Name();
}

std::string TXML_Node::Namespace_URI() const {
  if (!FNode || (FNode->type != XML_ELEMENT_NODE && FNode->type != XML_ATTRIBUTE_NODE) || !FNode->ns) return {};
  return S(FNode->ns->href);
}

std::string TXML_Node::Prefix() const {
  if (!FNode || (FNode->type != XML_ELEMENT_NODE && FNode->type != XML_ATTRIBUTE_NODE) || !FNode->ns) return {};
  return S(FNode->ns->prefix);
}

std::string TXML_Node::Text() const {
  if (!FNode) return {};
  return Take(xmlNodeGetContent(FNode));
}

namespace {
// The text as the document keeps it: what XML 1.0 cannot carry replaced and
// counted, so that no save writes a file no reader takes and no NUL cuts it.
const std::string& Carried(const std::string& AText, std::string& AStore, int64_t& ACount) {
  if (XML_Can_Carry(AText)) return AText;
  size_t iReplaced = 0;
  AStore = XML_Carried_Text(AText, &iReplaced);
  ACount += static_cast<int64_t>(iReplaced);
  return AStore;
}
}  // namespace

void TXML_Node::Set_Text(const std::string& AText_Given) const {
  if (!FNode) throw EXML_DOM_Error("Set_Text on an absent node");
  std::string sStore;
  const std::string& AText = Carried(AText_Given, sStore, FDocument->iUnfit_Texts_Replaced);
  if (FNode->type == XML_ATTRIBUTE_NODE) {
    xmlSetNsProp(FNode->parent, FNode->ns, FNode->name, X(AText));
    return;
  }
  if (FNode->type != XML_ELEMENT_NODE) {
    // Character data nodes hold their text themselves.
    xmlNodeSetContentLen(FNode, nullptr, 0);
    xmlNodeAddContentLen(FNode, X(AText), static_cast<int>(AText.size()));
    return;
  }
  while (FNode->children) FDocument->Retire(FNode->children);
  if (!AText.empty()) xmlAddChild(FNode, xmlNewDocTextLen(FNode->doc, X(AText), static_cast<int>(AText.size())));
}

std::string TXML_Node::XML() const {
  if (!FNode) return {};
  if (FNode->type != XML_ELEMENT_NODE) return Dump(FNode);
  // A copy outside the tree carries the declarations of the namespaces it
  // inherits, so the text reads back the same elements.
  xmlDocPtr Scratch = xmlNewDoc(BAD_CAST "1.0");
  xmlNode* Copy = xmlDocCopyNode(FNode, Scratch, 1);
  std::string sResult;
  if (Copy) {
    xmlDocSetRootElement(Scratch, Copy);
    sResult = Dump(Copy);
  }
  xmlFreeDoc(Scratch);
  return sResult;
}

bool TXML_Node::Has_Attribute(const std::string& AName) const { return Find_Attribute(FNode, AName) != nullptr; }

std::string TXML_Node::Get_Attribute(const std::string& AName) const {
  xmlAttr* Attr = Find_Attribute(FNode, AName);
  if (!Attr) return {};
  return Take(xmlNodeGetContent(reinterpret_cast<xmlNode*>(Attr)));
}

void TXML_Node::Set_Attribute(const std::string& AName, const std::string& AValue_Given) const {
  if (!Is_Element()) throw EXML_DOM_Error("Set_Attribute needs an element: \"" + AName + "\"");
  Check_Name(AName);
  std::string sStore;
  const std::string& AValue = Carried(AValue_Given, sStore, FDocument->iUnfit_Texts_Replaced);
  if (xmlAttr* Old = Find_Attribute(FNode, AName)) FDocument->Retire(reinterpret_cast<xmlNode*>(Old));
  // Most names have no prefix: no split for them.
  if (AName.find(':') == std::string::npos) {
    xmlNewProp(FNode, X(AName), X(AValue));
    return;
  }
  std::string sPrefix, sLocal;
  Split_QName(AName, sPrefix, sLocal);
  xmlNs* Ns = sPrefix.empty() ? nullptr : xmlSearchNs(FNode->doc, FNode, X(sPrefix));
  if (Ns)
    xmlNewNsProp(FNode, Ns, X(sLocal), X(AValue));
  else
    xmlNewProp(FNode, X(AName), X(AValue));
}

bool TXML_Node::Remove_Attribute(const std::string& AName) const {
  xmlAttr* Attr = Find_Attribute(FNode, AName);
  if (!Attr) return false;
  FDocument->Retire(reinterpret_cast<xmlNode*>(Attr));
  return true;
}

std::vector<std::string> TXML_Node::Attribute_Names() const {
  std::vector<std::string> vResult;
  if (!Is_Element()) return vResult;
  for (xmlAttr* Attr = FNode->properties; Attr; Attr = Attr->next) vResult.push_back(Qualified_Name(Attr->name, Attr->ns));
  return vResult;
}

TXML_Node TXML_Node::Parent() const {
  if (!FNode || !FNode->parent || !Handle_Kind(FNode->parent) || FNode->parent == FDocument->FNursery ||
      FNode->parent->_private == &kRetired_Holder)
    return {};
  return TXML_Node(FDocument, FNode->parent);
}

std::vector<TXML_Node> TXML_Node::Child_Elements() const {
  std::vector<TXML_Node> vResult;
  if (!Is_Element()) return vResult;
  for (xmlNode* Child = FNode->children; Child; Child = Child->next)
    if (Child->type == XML_ELEMENT_NODE) vResult.emplace_back(FDocument, Child);
  return vResult;
}

TXML_Node TXML_Node::Append_Child(const TXML_Node& AChild) const {
  if (!Is_Element()) throw EXML_DOM_Error("Append_Child needs an element as parent");
  if (!AChild.Is_Element()) throw EXML_DOM_Error("Append_Child appends elements only");
  if (AChild.FNode->doc != FNode->doc) throw EXML_DOM_Error("Append_Child: the node belongs to another document");
  if (Is_Ancestor_Or_Self(AChild.FNode, FNode)) throw EXML_DOM_Error("Append_Child: a node cannot contain itself");
  xmlUnlinkNode(AChild.FNode);
  xmlAddChild(FNode, AChild.FNode);
  Fit_Namespaces(AChild.FNode);
  return AChild;
}

TXML_Node TXML_Node::Append_New_Element(const std::string& AName, const std::string& ANamespace_URI) const {
  return Append_New(AName, ANamespace_URI.empty() ? nullptr : X(ANamespace_URI));
}

TXML_Node TXML_Node::Append_New_Element_In_Own_Namespace(const std::string& AName) const {
  return Append_New(AName, FNode && FNode->ns ? FNode->ns->href : nullptr);
}

TXML_Node TXML_Node::Append_New(const std::string& AName, const unsigned char* ANamespace_URI) const {
  if (!Is_Element()) throw EXML_DOM_Error("Append_Child needs an element as parent");
  Check_Name(AName);
  const bool bNamespace = ANamespace_URI && ANamespace_URI[0] != 0;
  std::string sPrefix, sLocal;
  Split_QName(AName, sPrefix, sLocal);
  if (!sPrefix.empty() && !bNamespace) throw EXML_DOM_Error("The prefixed name \"" + AName + "\" needs a namespace");
  xmlNode* Node = xmlNewDocNode(FNode->doc, nullptr, X(sLocal), nullptr);
  xmlAddChild(FNode, Node);
  // What Fit_Namespaces leaves after appending an element that declares its
  // own namespace, without making the declaration first.
  const xmlChar* pPrefix = sPrefix.empty() ? nullptr : X(sPrefix);
  if (bNamespace) {
    xmlNs* Outer = xmlSearchNs(FNode->doc, FNode, pPrefix);
    xmlSetNs(Node, Outer && xmlStrEqual(Outer->href, ANamespace_URI) ? Outer : xmlNewNs(Node, ANamespace_URI, pPrefix));
  } else {
    Fit_Namespaces(Node);
  }
  return TXML_Node(FDocument, Node);
}

TXML_Node TXML_Node::Select_Single_Node(const std::string& AXPath) const {
  if (!FNode) return {};
  auto vFound = Select(FDocument, FNode, FDocument->FSelection_Prefixes, AXPath, true);
  return vFound.empty() ? TXML_Node() : vFound.front();
}

std::vector<TXML_Node> TXML_Node::Select_Nodes(const std::string& AXPath) const {
  if (!FNode) return {};
  return Select(FDocument, FNode, FDocument->FSelection_Prefixes, AXPath, false);
}

// ---------------------------------------------------- TXML_Schema_Collection

IXML_Schema_Collection TXML_Schema_Collection::Create() {
  return IXML_Schema_Collection(new TXML_Schema_Collection());
}

TXML_Schema_Collection::~TXML_Schema_Collection() {
  for (auto& Item : FItems) xmlSchemaFree(Item.Schema);
}

void TXML_Schema_Collection::Add(const std::string& ANamespace_URI, const IXML_Document& ASchema) {
  TXML_Parse_Error Error;
  Error.sURL = ASchema ? ASchema->Parse_Error().sURL : std::string();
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
  if (const xmlChar* pURL = ASchema->Handle()->URL) {
    const std::filesystem::path Parent = std::filesystem::path(S(pURL)).parent_path();
    sFolder = Parent.empty() ? "." : Parent.string();
  }
  TXML_Resource_Guard Guard(sFolder);
  xmlSchemaParserCtxtPtr Parser = xmlSchemaNewDocParserCtxt(ASchema->Handle());
  xmlSchemaSetParserStructuredErrors(Parser, Direct_Error, &Collector);
  xmlSchemaPtr Schema = xmlSchemaParse(Parser);
  xmlSchemaFreeParserCtxt(Parser);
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
  std::string sTarget = S(Schema->targetNamespace);
  if (sTarget != ANamespace_URI) {
    xmlSchemaFree(Schema);
    Error.iError_Code = XML_SCHEMAP_SRC_IMPORT_3_1;
    Error.sReason = "The namespace '" + ANamespace_URI + "' is not the schema's target namespace '" + sTarget + "'.";
    throw EXML_Schema_Error(Error);
  }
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
  return FItems.empty() ? nullptr : FItems.front().Schema;
}

// ------------------------------------------------------------- TXML_Document

TXML_Document::TXML_Document() { FDoc = xmlNewDoc(BAD_CAST "1.0"); }

IXML_Document TXML_Document::Create() { return IXML_Document(new TXML_Document()); }

TXML_Document::~TXML_Document() { Replace_Doc(nullptr); }

void TXML_Document::Retire(xmlNode* ANode) {
  // Detached nodes wait, each under its own holder so that no text merges,
  // until the content is replaced: handles on them stay valid.
  xmlUnlinkNode(ANode);
  xmlNode* Holder = xmlNewDocNode(FDoc, nullptr, BAD_CAST "retired", nullptr);
  Holder->_private = const_cast<char*>(&kRetired_Holder);
  xmlAddChild(Nursery(), Holder);
  xmlAddChild(Holder, ANode);
}

xmlNode* TXML_Document::Nursery() {
  if (!FNursery) FNursery = xmlNewDocNode(FDoc, nullptr, BAD_CAST "nursery", nullptr);
  return FNursery;
}

void TXML_Document::Replace_Doc(xmlDoc* ADoc) {
  if (FNursery) xmlFreeNode(FNursery);
  FNursery = nullptr;
  if (FDoc) xmlFreeDoc(FDoc);
  FDoc = ADoc;
}

void TXML_Document::Set_Selection_Namespaces(const std::string& AValue) {
  std::vector<std::pair<std::string, std::string>> vPairs;
  if (!Parse_Selection_Namespaces(AValue, vPairs))
    throw EXML_DOM_Error("Invalid selection namespaces: \"" + AValue + "\"");
  sSelection_Namespaces = AValue;
  FSelection_Prefixes = std::move(vPairs);
}

TXML_Node TXML_Document::Document_Element() {
  return TXML_Node(shared_from_this(), FDoc ? xmlDocGetRootElement(FDoc) : nullptr);
}

void TXML_Document::Set_Document_Element(const TXML_Node& AElement) {
  if (!AElement.Is_Element() || AElement.Handle()->doc != FDoc)
    throw EXML_DOM_Error("Set_Document_Element needs an element of this document");
  xmlNode* Node = AElement.Handle();
  if (Node == xmlDocGetRootElement(FDoc)) return;
  xmlUnlinkNode(Node);
  xmlNode* Old = xmlDocSetRootElement(FDoc, Node);
  if (Old) Retire(Old);
}

TXML_Node TXML_Document::Create_Element(const std::string& AName, const std::string& ANamespace_URI) {
  Check_Name(AName);
  std::string sPrefix, sLocal;
  Split_QName(AName, sPrefix, sLocal);
  if (!sPrefix.empty() && ANamespace_URI.empty())
    throw EXML_DOM_Error("The prefixed name \"" + AName + "\" needs a namespace");
  if (!FDoc) FDoc = xmlNewDoc(BAD_CAST "1.0");
  xmlNode* Node = xmlNewDocNode(FDoc, nullptr, X(sLocal), nullptr);
  if (!ANamespace_URI.empty()) {
    xmlNs* Ns = xmlNewNs(Node, X(ANamespace_URI), sPrefix.empty() ? nullptr : X(sPrefix));
    xmlSetNs(Node, Ns);
  }
  xmlAddChild(Nursery(), Node);
  return TXML_Node(shared_from_this(), Node);
}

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

  if (Doc && !Collector.bFailed && bValidate_On_Parse && FSchemas && FSchemas->Count() > 0) {
    xmlNode* Root = xmlDocGetRootElement(Doc);
    std::string sNamespace = Root && Root->ns ? S(Root->ns->href) : std::string();
    TXML_Resource_Guard Nothing_Outside;
    xmlSchemaValidCtxtPtr Valid = xmlSchemaNewValidCtxt(FSchemas->Schema_For(sNamespace));
    xmlSchemaSetValidStructuredErrors(Valid, Direct_Error, &Collector);
    int iResult = xmlSchemaValidateDoc(Valid, Doc);
    xmlSchemaFreeValidCtxt(Valid);
    if (iResult != 0) Collector.Fail(iResult > 0 ? iResult : XML_ERR_INTERNAL_ERROR, "The document is not valid.", 0, 0);
    if (Collector.Node && Collector.iColumn <= 0) {
      // Validation knows the element, not the column: point at its start tag.
      Collector.iLine = static_cast<int>(xmlGetLineNo(Collector.Node));
      TXML_Parse_Error Where;
      Where.iLine = Collector.iLine;
      Locate(AInput, Where);
      std::string sTag = "<" + Qualified_Name(Collector.Node->name, Collector.Node->ns);
      size_t iAt = Where.sSrc_Text.find(sTag);
      if (iAt != std::string::npos) {
        int iChars = 0;
        for (size_t i = 0; i < iAt; i += UTF8_Length(static_cast<unsigned char>(Where.sSrc_Text[i]))) ++iChars;
        Collector.iColumn = iChars + 1;
      }
    }
  }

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

std::string TXML_Document::XML() const {
  std::string sResult = bHas_Declaration ? "<?xml version=\"1.0\"?>\r\n" : "";
  if (!FDoc) return sResult;
  for (xmlNode* Node = FDoc->children; Node; Node = Node->next) {
    sResult += Dump(Node);
    sResult += "\r\n";
  }
  return sResult;
}

void TXML_Document::Save(const std::string& APath) const {
  TSave_File Out{std::fopen(APath.c_str(), "wb")};
  if (!Out.File) throw EOSError("The XML document could not be saved to \"" + APath + "\"");
  Out.Write(kSaved_Declaration);
  if (FDoc) Out.Write_Nodes(FDoc->children, true);
  if (!Out.Close()) throw EOSError("The XML document could not be saved to \"" + APath + "\"");
}

TXML_Node TXML_Document::Select_Single_Node(const std::string& AXPath) {
  auto vFound = Select(shared_from_this(), reinterpret_cast<xmlNode*>(FDoc), FSelection_Prefixes, AXPath, true);
  return vFound.empty() ? TXML_Node() : vFound.front();
}

std::vector<TXML_Node> TXML_Document::Select_Nodes(const std::string& AXPath) {
  return Select(shared_from_this(), reinterpret_cast<xmlNode*>(FDoc), FSelection_Prefixes, AXPath, false);
}

// ------------------------------------------------------- TXML_Streamed_Save

namespace {
// A name the streamed elements may take: an XML name without prefix (ASCII
// by a table, beyond it by libxml2).
bool Is_Plain_Name(std::string_view AName) {
  // 1: may start a name; 2: may follow.
  static constexpr auto kKinds = [] {
    std::array<unsigned char, 128> a{};
    for (int c = 'A'; c <= 'Z'; ++c) a[c] = 3;
    for (int c = 'a'; c <= 'z'; ++c) a[c] = 3;
    a['_'] = 3;
    for (int c = '0'; c <= '9'; ++c) a[c] = 2;
    a['-'] = a['.'] = 2;
    return a;
  }();
  if (AName.empty()) return false;
  unsigned char cNeed = 1;
  for (const char c : AName) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) return xmlValidateNCName(X(std::string(AName)), 0) == 0;
    if ((kKinds[u] & cNeed) == 0) return false;
    cNeed = 2;
  }
  return true;
}

// Text of an attribute value as libxml2's save escapes it.
void Append_Escaped(std::string& AOut, std::string_view AValue) {
  size_t iStart = 0;
  for (size_t i = 0; i < AValue.size(); ++i) {
    const char* sEntity;
    switch (AValue[i]) {
      case '\n': sEntity = "&#10;"; break;
      case '\r': sEntity = "&#13;"; break;
      case '\t': sEntity = "&#9;"; break;
      case '"': sEntity = "&quot;"; break;
      case '<': sEntity = "&lt;"; break;
      case '>': sEntity = "&gt;"; break;
      case '&': sEntity = "&amp;"; break;
      default: continue;
    }
    AOut.append(AValue.substr(iStart, i - iStart));
    AOut.append(sEntity);
    iStart = i + 1;
  }
  AOut.append(AValue.substr(iStart));
}

// An attribute value as libxml2's save writes it in a UTF-8 document, each
// unit that XML 1.0 cannot carry written U+FFFD (as the DOM's setters keep
// it); returns how many were.
size_t Append_Attribute_Value(std::string& AOut, std::string_view AValue) {
  size_t iReplaced = 0, iFrom = 0, iLength = 0;
  for (;;) {
    const size_t iUnfit = XML_Unfit_Position(AValue, iFrom, iLength);
    if (iUnfit == std::string_view::npos) {
      Append_Escaped(AOut, AValue.substr(iFrom));
      return iReplaced;
    }
    Append_Escaped(AOut, AValue.substr(iFrom, iUnfit - iFrom));
    AOut.append("\xEF\xBF\xBD");
    ++iReplaced;
    iFrom = iUnfit + iLength;
  }
}

constexpr size_t kStream_Buffer = 1 << 16;
}  // namespace

struct TXML_Streamed_Save::TState {
  IXML_Document Document;
  xmlNode* Container = nullptr;
  std::string sPath;
  TSave_File Out;
  // The document's text before and after the container's children.
  std::string sBefore, sAfter;
  bool bWritten = false;
  bool bFinished = false;
  // Streamed elements: the text not yet in the file, the open elements'
  // names, whether the last one's start tag is still open.
  std::string sBuffer;
  std::vector<std::string> vOpen;
  bool bTag_Open = false;
  std::string sNamespace;
  bool bPlain_Children = false;
  int64_t iUnfit_Texts_Replaced = 0;

  [[noreturn]] void Fail() const { throw EOSError("The XML document could not be saved to \"" + sPath + "\""); }
  void Put(std::string_view AText) { sBuffer.append(AText); }
  void Drain() {
    if (sBuffer.empty()) return;
    Out.Write(sBuffer);
    sBuffer.clear();
    if (Out.bFailed) Fail();
  }
  // Before anything inside the container (or the open element) is written.
  void Begin_Content() {
    if (bFinished) throw EXML_DOM_Error("The streamed save is finished");
    if (!bWritten) Put(sBefore);
    bWritten = true;
    if (bTag_Open) Put(">");
    bTag_Open = false;
  }
  void Write_Children_Of(xmlNode* AParent) {
    if (!AParent->children) return;
    Begin_Content();
    Drain();
    Out.Write_Nodes(AParent->children, false);
    while (xmlNode* Child = AParent->children) {
      xmlUnlinkNode(Child);
      xmlFreeNode(Child);
    }
    if (Out.bFailed) Fail();
  }
};

TXML_Streamed_Save::TXML_Streamed_Save(IXML_Document ADocument, const TXML_Node& AContainer, const std::string& APath)
    : FState(std::make_unique<TState>()) {
  TState& S = *FState;
  S.Document = std::move(ADocument);
  S.sPath = APath;
  xmlNode* Container = AContainer.Handle();
  if (!S.Document || !AContainer.Is_Element() || Container->doc != S.Document->Handle() || Container->children)
    throw EXML_DOM_Error("A streamed save needs an empty element of its document");
  S.Container = Container;
  S.sBuffer.reserve(kStream_Buffer + 4096);
  // Children in the container's namespace carry no declaration when it is
  // the default one there (none when the container has no namespace).
  xmlNs* Default = xmlSearchNs(Container->doc, Container, nullptr);
  const bool bDefault = Default && Default->href && Default->href[0] != 0;
  S.sNamespace = Container->ns ? reinterpret_cast<const char*>(Container->ns->href) : "";
  S.bPlain_Children = Container->ns ? bDefault && xmlStrEqual(Default->href, Container->ns->href) : !bDefault;
  // The text around the children is the document's text with a marker as
  // the only child, cut at the marker.
  static constexpr char kMarker[] = "lumden streamed children";
  xmlNode* Marker = xmlNewDocComment(Container->doc, BAD_CAST kMarker);
  xmlAddChild(Container, Marker);
  std::string sText = kSaved_Declaration;
  for (xmlNode* Node = Container->doc->children; Node; Node = Node->next) sText += Dump(Node) + "\r\n";
  xmlUnlinkNode(Marker);
  xmlFreeNode(Marker);
  const std::string sMarker = std::string("<!--") + kMarker + "-->";
  const size_t iAt = sText.find(sMarker);
  if (iAt == std::string::npos || sText.find(sMarker, iAt + 1) != std::string::npos)
    throw EXML_DOM_Error("A streamed save could not place the container's children");
  S.sBefore = sText.substr(0, iAt);
  S.sAfter = sText.substr(iAt + sMarker.size());
  S.Out.File = std::fopen(APath.c_str(), "wb");
  if (!S.Out.File) S.Fail();
}

TXML_Streamed_Save::~TXML_Streamed_Save() {
  if (!FState || FState->bFinished) return;
  if (FState->Out.File) std::fclose(FState->Out.File);
  std::remove(FState->sPath.c_str());
}

void TXML_Streamed_Save::Flush() {
  TState& S = *FState;
  if (S.bFinished) return;
  if (!S.vOpen.empty()) throw EXML_DOM_Error("A streamed save cannot flush the container inside a streamed element");
  S.Write_Children_Of(S.Container);
}

void TXML_Streamed_Save::Finish() {
  TState& S = *FState;
  if (S.bFinished) return;
  if (!S.vOpen.empty()) throw EXML_DOM_Error("A streamed save cannot finish with a streamed element open");
  Flush();
  S.Drain();
  // Without children the container closes itself: the plain text then.
  if (S.bWritten) {
    S.Out.Write(S.sAfter);
  } else {
    S.Out.Write(kSaved_Declaration);
    S.Out.Write_Nodes(S.Container->doc->children, true);
  }
  const bool bClosed = S.Out.Close();
  S.bFinished = bClosed;
  if (!bClosed) S.Fail();
}

void TXML_Streamed_Save::Start_Element(std::string_view AName) {
  TState& S = *FState;
  if (!S.bPlain_Children)
    throw EXML_DOM_Error("Streamed elements need the container's namespace as the default one");
  if (!Is_Plain_Name(AName)) throw EXML_DOM_Error("Invalid XML name: \"" + std::string(AName) + "\"");
  S.Begin_Content();
  S.Put("<");
  S.Put(AName);
  S.vOpen.emplace_back(AName);
  S.bTag_Open = true;
}

void TXML_Streamed_Save::Attribute(std::string_view AName, std::string_view AValue) {
  TState& S = *FState;
  if (!S.bTag_Open) throw EXML_DOM_Error("An attribute needs a streamed element with nothing written inside");
  if (!Is_Plain_Name(AName)) throw EXML_DOM_Error("Invalid XML name: \"" + std::string(AName) + "\"");
  S.Put(" ");
  S.Put(AName);
  S.Put("=\"");
  S.iUnfit_Texts_Replaced += static_cast<int64_t>(Append_Attribute_Value(S.sBuffer, AValue));
  S.Put("\"");
}

void TXML_Streamed_Save::End_Element() {
  TState& S = *FState;
  if (S.vOpen.empty()) throw EXML_DOM_Error("No streamed element is open");
  if (S.bTag_Open) {
    S.Put("/>");
  } else {
    S.Put("</");
    S.Put(S.vOpen.back());
    S.Put(">");
  }
  S.vOpen.pop_back();
  S.bTag_Open = false;
  if (S.sBuffer.size() >= kStream_Buffer) S.Drain();
}

void TXML_Streamed_Save::Write_Children(const TXML_Node& AParent) {
  TState& S = *FState;
  if (!AParent.Is_Element() || AParent.Namespace_URI() != S.sNamespace || !S.bPlain_Children)
    throw EXML_DOM_Error("Streamed children need an element of the container's namespace");
  S.Write_Children_Of(AParent.Handle());
}

const std::string& TXML_Streamed_Save::Namespace_URI() const { return FState->sNamespace; }

int64_t TXML_Streamed_Save::Unfit_Texts_Replaced() const { return FState->iUnfit_Texts_Replaced; }
