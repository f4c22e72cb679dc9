// XML documents, nodes and schema collections: the library's DOM over libxml2.
//
// A document is always held through a shared pointer (IXML_Document); node
// handles keep their document alive, so a node taken from a document stays
// usable after the caller has dropped the document itself. Loading new content
// into a document invalidates the node handles of its previous content.
//
// Parsing never reaches the network or the file system on behalf of the text:
// documents with a DTD are refused unless the document allows them, entities
// are never substituted from outside, and libxml2's expansion limits stay on.
// A schema may include or import only local files of its own file's folder
// (links resolved); any other address makes it fail to compile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lumden/exception.h"
#include "lumden/export.h"

struct _xmlDoc;
struct _xmlNode;
struct _xmlSchema;

class TXML_Document;
class TXML_Schema_Collection;
using IXML_Document = std::shared_ptr<TXML_Document>;
using IXML_Schema_Collection = std::shared_ptr<TXML_Schema_Collection>;

// A misuse of the DOM (an invalid element name, appending a node of another
// document...). Plain platform exception, without a code.
class LUMDEN_API EXML_DOM_Error : public Exception {
 public:
  using Exception::Exception;
  ~EXML_DOM_Error() override;
};

// Why the last load of a document failed; iError_Code 0 means it did not.
// Lines and positions count from 1 (0 when unknown); iFile_Pos is the byte
// offset of the error in the input; sSrc_Text is the input line in error.
struct LUMDEN_API TXML_Parse_Error {
  int32_t iError_Code = 0;
  std::string sReason;
  int32_t iLine = 0;
  int32_t iLine_Pos = 0;
  int32_t iFile_Pos = 0;
  std::string sSrc_Text;
  std::string sURL;
};

// A schema collection could not take a schema (schema that does not compile,
// or whose target namespace is not the one it was added under).
class LUMDEN_API EXML_Schema_Error : public Exception {
 public:
  explicit EXML_Schema_Error(TXML_Parse_Error AError);
  ~EXML_Schema_Error() override;
  const TXML_Parse_Error& Parse_Error() const noexcept { return FError; }

 private:
  TXML_Parse_Error FError;
};

// A handle on one node of a document; the empty handle stands for "no node".
// Like a pointer, a const handle still lets the node be changed.
// Attribute operations apply to elements; on other nodes readers see no
// attribute and writers raise EXML_DOM_Error.
class LUMDEN_API TXML_Node {
 public:
  TXML_Node() = default;
  TXML_Node(IXML_Document ADocument, _xmlNode* ANode);

  explicit operator bool() const noexcept { return FNode != nullptr; }
  bool operator==(const TXML_Node& AOther) const noexcept { return FNode == AOther.FNode; }
  _xmlNode* Handle() const noexcept { return FNode; }
  const IXML_Document& Owner_Document() const noexcept { return FDocument; }

  bool Is_Element() const;
  // Qualified name ("p:Obj"), "#text", "#comment"...; local name; namespace
  // URI (empty when none); prefix (empty when none).
  std::string Node_Name() const;
  std::string Base_Name() const;
  std::string Namespace_URI() const;
  std::string Prefix() const;

  // The text of the node and all its descendants; setting it replaces the
  // node's children by one text node (kept as given, escaped on output).
  // Setters of texts and attributes keep what XML 1.0 can carry: each other
  // character, and each byte that is not UTF-8, becomes U+FFFD (nothing is
  // cut), and the document counts them.
  std::string Text() const;
  void Set_Text(const std::string& AText) const;

  // The node's own markup, with the namespace declarations it needs.
  std::string XML() const;

  // Attributes by qualified name.
  bool Has_Attribute(const std::string& AName) const;
  std::string Get_Attribute(const std::string& AName) const;  // empty when absent
  void Set_Attribute(const std::string& AName, const std::string& AValue) const;
  bool Remove_Attribute(const std::string& AName) const;
  std::vector<std::string> Attribute_Names() const;

  TXML_Node Parent() const;
  std::vector<TXML_Node> Child_Elements() const;
  // Moves AChild (an element of the same document) to the end of this
  // element's children and returns it.
  TXML_Node Append_Child(const TXML_Node& AChild) const;
  // The same as Append_Child(Create_Element(AName, ANamespace_URI)) of the
  // owner document, the new element taking the declaration of its ancestors
  // when they make it; AIn_Own_Namespace puts it in this element's namespace
  // instead (none when this element has none).
  TXML_Node Append_New_Element(const std::string& AName, const std::string& ANamespace_URI) const;
  TXML_Node Append_New_Element_In_Own_Namespace(const std::string& AName) const;

  // The first node selected by the XPath expression from this node, with the
  // document's selection namespaces; an invalid expression selects nothing.
  TXML_Node Select_Single_Node(const std::string& AXPath) const;
  std::vector<TXML_Node> Select_Nodes(const std::string& AXPath) const;

 private:
  TXML_Node Append_New(const std::string& AName, const unsigned char* ANamespace_URI) const;
  IXML_Document FDocument;
  _xmlNode* FNode = nullptr;
};

// XSD schemas by target namespace, shared by the documents that validate
// against them.
class LUMDEN_API TXML_Schema_Collection {
 public:
  static IXML_Schema_Collection Create();
  ~TXML_Schema_Collection();
  TXML_Schema_Collection(const TXML_Schema_Collection&) = delete;
  TXML_Schema_Collection& operator=(const TXML_Schema_Collection&) = delete;

  // Compiles the schema document under its namespace (replacing any schema of
  // that namespace); raises EXML_Schema_Error when it does not compile, refers
  // to a schema outside its folder, or its target namespace differs.
  void Add(const std::string& ANamespace_URI, const IXML_Document& ASchema);
  int Count() const noexcept { return static_cast<int>(FItems.size()); }
  // The schema for a namespace, or the first one when none matches (so that
  // validation reports the foreign root); nullptr when empty.
  _xmlSchema* Schema_For(const std::string& ANamespace_URI) const;

 private:
  TXML_Schema_Collection() = default;
  struct TItem {
    std::string sNamespace;
    IXML_Document Document;  // the compiled schema keeps pointers into it
    _xmlSchema* Schema;
  };
  std::vector<TItem> FItems;
};

class LUMDEN_API TXML_Document : public std::enable_shared_from_this<TXML_Document> {
 public:
  static IXML_Document Create();
  ~TXML_Document();
  TXML_Document(const TXML_Document&) = delete;
  TXML_Document& operator=(const TXML_Document&) = delete;

  // Stored for callers that set it; parsing is always synchronous.
  bool Async() const noexcept { return bAsync; }
  void Set_Async(bool AValue) noexcept { bAsync = AValue; }
  // With a schema collection, loads validate against it when this is on.
  bool Validate_On_Parse() const noexcept { return bValidate_On_Parse; }
  void Set_Validate_On_Parse(bool AValue) noexcept { bValidate_On_Parse = AValue; }
  // Documents with a document type declaration are refused unless this is
  // turned off; even then external entities and DTDs are never loaded.
  bool Prohibit_DTD() const noexcept { return bProhibit_DTD; }
  void Set_Prohibit_DTD(bool AValue) noexcept { bProhibit_DTD = AValue; }

  // "xmlns:p='uri' xmlns:q=\"uri2\"": prefixes usable in selections. A
  // default declaration "xmlns='uri'" is kept but, as in XPath 1.0, plain
  // names still select elements without namespace. Raises EXML_DOM_Error on a
  // text that is not a list of declarations.
  const std::string& Selection_Namespaces() const noexcept { return sSelection_Namespaces; }
  void Set_Selection_Namespaces(const std::string& AValue);

  const IXML_Schema_Collection& Schemas() const noexcept { return FSchemas; }
  void Set_Schemas(IXML_Schema_Collection ASchemas) { FSchemas = std::move(ASchemas); }

  TXML_Node Document_Element();
  // Replaces the document element (the old one is freed).
  void Set_Document_Element(const TXML_Node& AElement);
  // A new element of this document, not yet in the tree; AName may carry a
  // prefix, which then needs a namespace.
  TXML_Node Create_Element(const std::string& AName, const std::string& ANamespace_URI = "");

  // Replace the content by the parsed text or file; false on failure, with
  // Parse_Error() telling why (the document is then empty).
  bool Load_XML(const std::string& AText);
  bool Load(const std::string& APath);
  // Load_XML for the importation's documents, whose texts (what the
  // exportation wrote) may pass libxml2's default limit of 10,000,000 bytes
  // for one text: they are read up to its huge limit (1,000,000,000 bytes),
  // entities still unexpanded and the network still off. A DTD is refused
  // whatever Prohibit_DTD says, and so is an element nested deeper than
  // AMax_Depth (at least 1) levels, the document element being level 1.
  bool Load_Large_XML(const std::string& AText, int32_t AMax_Depth);
  const TXML_Parse_Error& Parse_Error() const noexcept { return FParse_Error; }

  // The document as text: the declaration when the loaded text had one, then
  // each top-level node followed by a line break.
  std::string XML() const;
  // Writes the document in UTF-8 with its declaration; raises EOSError.
  void Save(const std::string& APath) const;

  TXML_Node Select_Single_Node(const std::string& AXPath);
  std::vector<TXML_Node> Select_Nodes(const std::string& AXPath);

  _xmlDoc* Handle() const noexcept { return FDoc; }
  // How many characters (and bytes) its setters have replaced by U+FFFD.
  int64_t Unfit_Texts_Replaced() const noexcept { return iUnfit_Texts_Replaced; }

 private:
  TXML_Document();
  // AMax_Depth 0: libxml2's default limits; above 0, Load_Large_XML's.
  bool Parse(const std::string& AInput, const std::string& AURL, bool AFrom_Text, int32_t AMax_Depth = 0);
  void Replace_Doc(_xmlDoc* ADoc);
  void Retire(_xmlNode* ANode);
  _xmlNode* Nursery();
  friend class TXML_Node;

  _xmlDoc* FDoc = nullptr;
  // Parent of the elements created but not yet attached and of the nodes
  // taken out of the tree; freed with the content.
  _xmlNode* FNursery = nullptr;
  bool bAsync = false;
  bool bValidate_On_Parse = true;
  bool bProhibit_DTD = true;
  bool bHas_Declaration = false;
  std::string sSelection_Namespaces;
  std::vector<std::pair<std::string, std::string>> FSelection_Prefixes;  // prefix, URI
  IXML_Schema_Collection FSchemas;
  TXML_Parse_Error FParse_Error;
  int64_t iUnfit_Texts_Replaced = 0;
};
