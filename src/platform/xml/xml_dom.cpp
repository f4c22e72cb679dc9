// The DOM over libxml2: nodes, documents and their saving, and XPath
// selections (the parse is in xml_parse.cpp).
#include "platform/xml/xml_dom.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string_view>

#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_libxml.h"

EXML_DOM_Error::~EXML_DOM_Error() = default;

namespace {

// The pointer is only valid while AText lives and stays unchanged.
const xmlChar* X(const std::string& AText) { return reinterpret_cast<const xmlChar*>(AText.c_str()); }
// A null libxml2 string reads as empty.
std::string S(const xmlChar* AText) { return AText ? std::string(reinterpret_cast<const char*>(AText)) : std::string(); }

// Owns a libxml2 string.
std::string Take(xmlChar* AText) {
  std::string sResult = S(AText);
  xmlFree(AText);
  return sResult;
}

// Used as the XPath error handler so that a bad expression yields no nodes instead of printing
// messages.
void Ignore_Error(void*, xmlErrorPtr) {}

// Splits "p:name" into prefix and local name.
void Split_QName(const std::string& AName, std::string& APrefix, std::string& ALocal) {
  // Splits at the first colon only; a name without a colon has an empty prefix.
  size_t iColon = AName.find(':');
  if (iColon == std::string::npos) {
    APrefix.clear();
    ALocal = AName;
  } else {
    APrefix = AName.substr(0, iColon);
    ALocal = AName.substr(iColon + 1);
  }
}

// Whether "prefix:name" (or the plain name without prefix) is AName, without
// building the qualified name.
bool Is_Qualified_Name(const xmlChar* AName, const xmlNs* ANs, std::string_view AQName) {
  // Example: an attribute with local name "type" and prefix "xsi" matches "xsi:type" because the
  // size is 3+1+4=8, it starts with "xsi", has ':' at 3 and ends with "type". A node without a
  // namespace, or whose namespace has no prefix, matches only its bare local name.
  const std::string_view sLocal(reinterpret_cast<const char*>(AName));
  if (!ANs || !ANs->prefix) return AQName == sLocal;
  const std::string_view sPrefix(reinterpret_cast<const char*>(ANs->prefix));
  return AQName.size() == sPrefix.size() + 1 + sLocal.size() && AQName.starts_with(sPrefix) &&
         AQName[sPrefix.size()] == ':' && AQName.ends_with(sLocal);
}

xmlAttr* Find_Attribute(xmlNode* ANode, const std::string& AName) {
  // Matches by the name as written with its prefix, not by namespace URI, and returns the first
  // match in attribute order.
  if (!ANode || ANode->type != XML_ELEMENT_NODE) return nullptr;
  for (xmlAttr* Attr = ANode->properties; Attr; Attr = Attr->next)
    if (Is_Qualified_Name(Attr->name, Attr->ns, AName)) return Attr;
  return nullptr;
}

void Check_Name(const std::string& AName) {
  // xmlValidateQName returns 0 for a valid name; the empty name is refused explicitly.
  if (AName.empty() || xmlValidateQName(X(AName), 0) != 0)
    throw EXML_DOM_Error("Invalid XML name: \"" + AName + "\"");
}

// Makes elements and attributes of a subtree that use one namespace
// declaration use another.
void Repoint_Ns(xmlNode* ANode, xmlNs* AFrom, xmlNs* ATo) {
  // Only elements and their attributes point at namespace declarations, so the recursion stops at
  // other nodes.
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
  // Holding a pointer to the link lets a declaration be cut out of the singly linked nsDef list
  // without tracking the previous entry.
  xmlNs** Link = &AChild->nsDef;
  while (*Link) {
    xmlNs* Def = *Link;
    // The search starts at the parent so that the child's own declarations are not found.
    xmlNs* Outer = AChild->parent ? xmlSearchNs(AChild->doc, AChild->parent, Def->prefix) : nullptr;
    // Only a declaration binding the same prefix to the same URI is redundant. One with the same
    // prefix and a different URI shadows the outer one and is kept.
    if (Outer && xmlStrEqual(Outer->href, Def->href)) {
      *Link = Def->next;
      // Order matters: unlink, repoint every user to the outer declaration, then free; freeing
      // earlier would leave ns pointers dangling in the subtree.
      Def->next = nullptr;
      Repoint_Ns(AChild, Def, Outer);
      xmlFreeNs(Def);
    } else {
      Link = &Def->next;
    }
  }
  if (AChild->ns == nullptr && AChild->parent) {
    xmlNs* Default = xmlSearchNs(AChild->doc, AChild->parent, nullptr);
    // Declares xmlns="" on the child so that, when read back, it does not fall into the parent's
    // non-empty default namespace.
    if (Default && Default->href && Default->href[0] != 0) xmlNewNs(AChild, BAD_CAST "", nullptr);
  }
}

// Walks the parent chain from ANode, ANode itself included.
bool Is_Ancestor_Or_Self(xmlNode* AAncestor, xmlNode* ANode) {
  for (xmlNode* Node = ANode; Node; Node = Node->parent)
    if (Node == AAncestor) return true;
  return false;
}

// The node kinds a TXML_Node may wrap; Select and Parent skip every other kind.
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
  // An absent document, a document without a libxml2 tree, or an empty expression gives an empty
  // vector.
  if (!ADocument || !ADocument->Handle() || AXPath.empty()) return vResult;
  xmlXPathContextPtr Ctxt = xmlXPathNewContext(ADocument->Handle());
  if (!Ctxt) return vResult;
  // With errors silenced, a malformed expression leaves Found null and the result empty.
  Ctxt->error = Ignore_Error;
  Ctxt->userData = nullptr;
  // Relative paths are evaluated from this node.
  Ctxt->node = AContext;
  // The prefixes come from the document's selection namespaces and are registered anew for every
  // evaluation.
  for (const auto& [sPrefix, sURI] : APrefixes) xmlXPathRegisterNs(Ctxt, X(sPrefix), X(sURI));
  xmlXPathObjectPtr Found = xmlXPathEvalExpression(X(AXPath), Ctxt);
  // Results that are not node sets (numbers, strings, booleans) yield no nodes.
  if (Found && Found->type == XPATH_NODESET && Found->nodesetval) {
    for (int i = 0; i < Found->nodesetval->nodeNr; ++i) {
      xmlNode* Node = Found->nodesetval->nodeTab[i];
      if (!Node || !Handle_Kind(Node)) continue;
      vResult.emplace_back(ADocument, Node);
      // With AFirst_Only, only the first node of the set that a handle can stand for is kept.
      if (AFirst_Only) break;
    }
  }
  xmlXPathFreeObject(Found);
  xmlXPathFreeContext(Ctxt);
  return vResult;
}

// Reads "xmlns:p='uri' xmlns='uri'" into (prefix, URI) pairs.
bool Parse_Selection_Namespaces(const std::string& AText, std::vector<std::pair<std::string, std::string>>& APairs) {
  // Accepts only a blank-separated sequence of xmlns declarations, for example "xmlns:w='urn:a'
  // xmlns:x=\"urn:b\"", which gives (w, urn:a) and (x, urn:b). Any other token, an invalid prefix,
  // a missing '=' or an unclosed quote returns false.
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
    // The URI runs to the next matching quote; no escape is recognised inside it.
    size_t iEnd = AText.find(cQuote, i);
    if (iEnd == std::string::npos) return false;
    std::string sURI = AText.substr(i, iEnd - i);
    i = iEnd + 1;
    // A default declaration is parsed for syntax but not stored, so it adds nothing to the
    // selection prefixes.
    if (!sPrefix.empty()) APairs.emplace_back(sPrefix, sURI);
  }
}

// Marks the holders of retired nodes.
const char kRetired_Holder = 0;

}  // namespace

// ---------------------------------------------------------------- TXML_Node

TXML_Node::TXML_Node(IXML_Document ADocument, xmlNode* ANode)
    : FDocument(ANode ? std::move(ADocument) : nullptr), FNode(ANode) {}

bool TXML_Node::Is_Element() const { return FNode && FNode->type == XML_ELEMENT_NODE; }

// Elements and attributes give their prefixed name. A processing instruction and any other kind
// give libxml2's name field.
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

// The local name for elements and attributes; other kinds have no local part and answer like
// Node_Name.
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

// For an element, xmlNodeGetContent joins the text of all its descendants.
std::string TXML_Node::Text() const {
  if (!FNode) return {};
  return Take(xmlNodeGetContent(FNode));
}

namespace {
// The text as the document keeps it: what XML 1.0 cannot carry replaced and
// counted, so that no save writes a file no reader takes and no NUL cuts it.
const std::string& Carried(const std::string& AText, std::string& AStore, int64_t& ACount) {
  // When the text fits, the input itself is returned and nothing is copied. Otherwise the result
  // lives in AStore, which the caller must keep alive while using it.
  if (XML_Can_Carry(AText)) return AText;
  size_t iReplaced = 0;
  AStore = XML_Carried_Text(AText, &iReplaced);
  // The count accumulates on the document across every text and attribute set.
  ACount += static_cast<int64_t>(iReplaced);
  return AStore;
}
}  // namespace

void TXML_Node::Set_Text(const std::string& AText_Given) const {
  if (!FNode) throw EXML_DOM_Error("Set_Text on an absent node");
  std::string sStore;
  // The absent-node check comes first because FDocument is null for an absent node.
  const std::string& AText = Carried(AText_Given, sStore, FDocument->iUnfit_Texts_Replaced);
  if (FNode->type == XML_ATTRIBUTE_NODE) {
    // An attribute's value is set through its owner element with the same namespace and local
    // name.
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
  // An empty text leaves the element without children.
  if (!AText.empty()) xmlAddChild(FNode, xmlNewDocTextLen(FNode->doc, X(AText), static_cast<int>(AText.size())));
}

std::string TXML_Node::XML() const {
  if (!FNode) return {};
  // Nodes other than elements are dumped where they stand.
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
  // Freeing the scratch document frees the copy with it.
  xmlFreeDoc(Scratch);
  return sResult;
}

bool TXML_Node::Has_Attribute(const std::string& AName) const { return Find_Attribute(FNode, AName) != nullptr; }

std::string TXML_Node::Get_Attribute(const std::string& AName) const {
  xmlAttr* Attr = Find_Attribute(FNode, AName);
  if (!Attr) return {};
  return Take(xmlNodeGetContent(reinterpret_cast<xmlNode*>(Attr)));
}

// The name is checked and the value converted before the old attribute is retired, so a failing
// name leaves the element unchanged.
void TXML_Node::Set_Attribute(const std::string& AName, const std::string& AValue_Given) const {
  if (!Is_Element()) throw EXML_DOM_Error("Set_Attribute needs an element: \"" + AName + "\"");
  Check_Name(AName);
  std::string sStore;
  const std::string& AValue = Carried(AValue_Given, sStore, FDocument->iUnfit_Texts_Replaced);
  // Retiring the old attribute first keeps only one attribute of that name on the element.
  if (xmlAttr* Old = Find_Attribute(FNode, AName)) FDocument->Retire(reinterpret_cast<xmlNode*>(Old));
  // Most names have no prefix: no split for them.
  if (AName.find(':') == std::string::npos) {
    xmlNewProp(FNode, X(AName), X(AValue));
    return;
  }
  std::string sPrefix, sLocal;
  Split_QName(AName, sPrefix, sLocal);
  // The prefix is resolved against the declarations in scope at this element. With no such
  // declaration, the attribute is stored under the literal name with its colon and no namespace.
  xmlNs* Ns = sPrefix.empty() ? nullptr : xmlSearchNs(FNode->doc, FNode, X(sPrefix));
  if (Ns)
    xmlNewNsProp(FNode, Ns, X(sLocal), X(AValue));
  else
    xmlNewProp(FNode, X(AName), X(AValue));
}

// Returns false when no attribute of that name exists. A removed attribute is retired, not freed,
// so handles on it remain valid.
bool TXML_Node::Remove_Attribute(const std::string& AName) const {
  xmlAttr* Attr = Find_Attribute(FNode, AName);
  if (!Attr) return false;
  FDocument->Retire(reinterpret_cast<xmlNode*>(Attr));
  return true;
}

std::vector<std::string> TXML_Node::Attribute_Names() const {
  std::vector<std::string> vResult;
  if (!Is_Element()) return vResult;
  // Names come in the element's attribute order, with their prefixes.
  for (xmlAttr* Attr = FNode->properties; Attr; Attr = Attr->next) vResult.push_back(Qualified_Name(Attr->name, Attr->ns));
  return vResult;
}

TXML_Node TXML_Node::Parent() const {
  // Nodes still in the nursery or retired read as parentless. The document node is not a handle
  // kind, so the document element has no parent either.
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
  // Refuses to append this node or any of its ancestors to it, since that would form a cycle in
  // the tree.
  if (Is_Ancestor_Or_Self(AChild.FNode, FNode)) throw EXML_DOM_Error("Append_Child: a node cannot contain itself");
  // Unlinking first moves the element out of its old place, whether that is the nursery, a retired
  // holder or another parent.
  xmlUnlinkNode(AChild.FNode);
  xmlAddChild(FNode, AChild.FNode);
  // Runs after linking so that the namespace search sees the new ancestors.
  Fit_Namespaces(AChild.FNode);
  return AChild;
}

TXML_Node TXML_Node::Append_New_Element(const std::string& AName, const std::string& ANamespace_URI) const {
  return Append_New(AName, ANamespace_URI.empty() ? nullptr : X(ANamespace_URI));
}

TXML_Node TXML_Node::Append_New_Element_In_Own_Namespace(const std::string& AName) const {
  // The new element takes this element's namespace URI; its prefix is whatever AName carries.
  return Append_New(AName, FNode && FNode->ns ? FNode->ns->href : nullptr);
}

TXML_Node TXML_Node::Append_New(const std::string& AName, const unsigned char* ANamespace_URI) const {
  if (!Is_Element()) throw EXML_DOM_Error("Append_Child needs an element as parent");
  Check_Name(AName);
  // An empty URI counts as no namespace.
  const bool bNamespace = ANamespace_URI && ANamespace_URI[0] != 0;
  std::string sPrefix, sLocal;
  Split_QName(AName, sPrefix, sLocal);
  if (!sPrefix.empty() && !bNamespace) throw EXML_DOM_Error("The prefixed name \"" + AName + "\" needs a namespace");
  xmlNode* Node = xmlNewDocNode(FNode->doc, nullptr, X(sLocal), nullptr);
  // The node is linked before its namespace is set, so the search below can find the ancestors'
  // declarations.
  xmlAddChild(FNode, Node);
  // What Fit_Namespaces leaves after appending an element that declares its
  // own namespace, without making the declaration first.
  const xmlChar* pPrefix = sPrefix.empty() ? nullptr : X(sPrefix);
  if (bNamespace) {
    xmlNs* Outer = xmlSearchNs(FNode->doc, FNode, pPrefix);
    // An ancestor's declaration is reused when its prefix maps to the same URI; otherwise the new
    // element declares the namespace itself.
    xmlSetNs(Node, Outer && xmlStrEqual(Outer->href, ANamespace_URI) ? Outer : xmlNewNs(Node, ANamespace_URI, pPrefix));
  } else {
    // Without a namespace, Fit_Namespaces may add xmlns="" to escape an inherited default.
    Fit_Namespaces(Node);
  }
  return TXML_Node(FDocument, Node);
}

TXML_Node TXML_Node::Select_Single_Node(const std::string& AXPath) const {
  if (!FNode) return {};
  // The context is this node, so relative paths start here.
  auto vFound = Select(FDocument, FNode, FDocument->FSelection_Prefixes, AXPath, true);
  return vFound.empty() ? TXML_Node() : vFound.front();
}

std::vector<TXML_Node> TXML_Node::Select_Nodes(const std::string& AXPath) const {
  if (!FNode) return {};
  return Select(FDocument, FNode, FDocument->FSelection_Prefixes, AXPath, false);
}

// ------------------------------------------------------------- TXML_Document

TXML_Document::TXML_Document() { FDoc = xmlNewDoc(BAD_CAST "1.0"); }

IXML_Document TXML_Document::Create() { return IXML_Document(new TXML_Document()); }

TXML_Document::~TXML_Document() { Replace_Doc(nullptr); }

// The nursery is made on first use, and each retired node gets a holder of its own.
void TXML_Document::Retire(xmlNode* ANode) {
  // Detached nodes wait, each under its own holder so that no text merges,
  // until the content is replaced: handles on them stay valid.
  xmlUnlinkNode(ANode);
  xmlNode* Holder = xmlNewDocNode(FDoc, nullptr, BAD_CAST "retired", nullptr);
  // The address of kRetired_Holder, not its value, marks the holder, so Parent can recognise it.
  Holder->_private = const_cast<char*>(&kRetired_Holder);
  xmlAddChild(Nursery(), Holder);
  xmlAddChild(Holder, ANode);
}

xmlNode* TXML_Document::Nursery() {
  // The nursery is never linked into the document tree, so saving, XML() and selections from the
  // document do not see it.
  if (!FNursery) FNursery = xmlNewDocNode(FDoc, nullptr, BAD_CAST "nursery", nullptr);
  return FNursery;
}

void TXML_Document::Replace_Doc(xmlDoc* ADoc) {
  // The nursery lies outside the tree and is freed on its own. Every retired or unattached node
  // goes with it, and handles on them no longer point at live nodes.
  if (FNursery) xmlFreeNode(FNursery);
  FNursery = nullptr;
  if (FDoc) xmlFreeDoc(FDoc);
  FDoc = ADoc;
}

void TXML_Document::Set_Selection_Namespaces(const std::string& AValue) {
  std::vector<std::pair<std::string, std::string>> vPairs;
  // Parsing comes first and the setting is stored only on success, so a bad value leaves the
  // previous prefixes in force.
  if (!Parse_Selection_Namespaces(AValue, vPairs))
    throw EXML_DOM_Error("Invalid selection namespaces: \"" + AValue + "\"");
  sSelection_Namespaces = AValue;
  FSelection_Prefixes = std::move(vPairs);
}

TXML_Node TXML_Document::Document_Element() {
  // Without a libxml2 document, the result is an absent node.
  return TXML_Node(shared_from_this(), FDoc ? xmlDocGetRootElement(FDoc) : nullptr);
}

void TXML_Document::Set_Document_Element(const TXML_Node& AElement) {
  if (!AElement.Is_Element() || AElement.Handle()->doc != FDoc)
    throw EXML_DOM_Error("Set_Document_Element needs an element of this document");
  xmlNode* Node = AElement.Handle();
  // Setting the current root again changes nothing.
  if (Node == xmlDocGetRootElement(FDoc)) return;
  xmlUnlinkNode(Node);
  xmlNode* Old = xmlDocSetRootElement(FDoc, Node);
  // The displaced root is retired rather than freed, so handles on it stay valid.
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
  // The element declares its own namespace. When it is appended, Fit_Namespaces drops the
  // declaration if an ancestor already makes the same one.
  if (!ANamespace_URI.empty()) {
    xmlNs* Ns = xmlNewNs(Node, X(ANamespace_URI), sPrefix.empty() ? nullptr : X(sPrefix));
    xmlSetNs(Node, Ns);
  }
  // The new element waits in the nursery, outside the tree, until it is appended or set as the
  // document element.
  xmlAddChild(Nursery(), Node);
  return TXML_Node(shared_from_this(), Node);
}

std::string TXML_Document::XML() const {
  // The declaration is written only when bHas_Declaration is set. Each top-level node follows,
  // each ended by CRLF.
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
  // Save writes kSaved_Declaration whatever bHas_Declaration says. A failure to open or to close
  // the file raises EOSError.
  Out.Write(kSaved_Declaration);
  if (FDoc) Out.Write_Nodes(FDoc->children, true);
  if (!Out.Close()) throw EOSError("The XML document could not be saved to \"" + APath + "\"");
}

TXML_Node TXML_Document::Select_Single_Node(const std::string& AXPath) {
  // The context is the document node itself, so paths are evaluated from the top of the tree.
  auto vFound = Select(shared_from_this(), reinterpret_cast<xmlNode*>(FDoc), FSelection_Prefixes, AXPath, true);
  return vFound.empty() ? TXML_Node() : vFound.front();
}

std::vector<TXML_Node> TXML_Document::Select_Nodes(const std::string& AXPath) {
  return Select(shared_from_this(), reinterpret_cast<xmlNode*>(FDoc), FSelection_Prefixes, AXPath, false);
}

