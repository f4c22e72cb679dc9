/*
 * Turns XML elements into objects and object lists back into XML. Create_Object_From_XML_Node
 * picks a class name from the "TD" attribute or from the tag, and Build looks that name up in the
 * constructor map of Foundation_State's registry, which Register_XML_Class fills; list tags
 * recurse through Fill_OL_From_XML. The text and file entry points create a document, load it and
 * pass on its document element.
 */
#include "foundation/xml/xml_factory.h"

#include <algorithm>
#include <iterator>

#include "foundation/helpers/coded_error.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_vocabulary.h"
#include "platform/exception.h"
#include "platform/sys_utils.h"

namespace {
constexpr char sNamespace_KORVAL[] = "http://www.korval.fr/KORVAL";

// A missing map entry, an entry holding an empty constructor and a constructor returning nullptr
// all raise EXML_TD_Not_Handled with the element's XML, so callers see one error for every kind
// that cannot be built.
std::unique_ptr<TObject> Build(const char* AClass_Name, int32_t ATD, const TXML_Node& ANode,
                               const std::string& ADir_Files) {
  const auto& Constructors = Foundation_State().Registry->XML_Constructors;
  auto It = Constructors.find(std::string_view(AClass_Name));
  if (It == Constructors.end() || !It->second) throw EXML_TD_Not_Handled(ATD, ANode.XML());
  std::unique_ptr<TObject> Object(It->second(ANode, ADir_Files));
  if (!Object) throw EXML_TD_Not_Handled(ATD, ANode.XML());
  return Object;
}
}  // namespace

void Register_XML_Class(std::string_view AClass_Name, TXML_Constructor AConstructor) {
  // Only names from the vocabulary tables are accepted. A non-null constructor replaces any
  // earlier one for the name; nullptr erases the entry, and erasing a name never registered does
  // nothing.
  std::vector<std::string> vNames = XML_Class_Names();
  if (std::find(vNames.begin(), vNames.end(), AClass_Name) == vNames.end())
    throw EDev("Register_XML_Class", "the class \"" + std::string(AClass_Name) + "\" has no XML tag or type code.");
  auto& Constructors = Foundation_State().Registry->XML_Constructors;
  if (AConstructor)
    Constructors[std::string(AClass_Name)] = AConstructor;
  else if (auto It = Constructors.find(AClass_Name); It != Constructors.end())
    Constructors.erase(It);
}

bool Is_XML_Class_Registered(std::string_view AClass_Name) {
  const auto& Constructors = Foundation_State().Registry->XML_Constructors;
  auto It = Constructors.find(AClass_Name);
  return It != Constructors.end() && It->second;
}

const char* XML_Class_Of(const TXML_Node& ANode) {
  if (!ANode) return nullptr;
  // With no "TD" attribute the code stays 0 and is looked up like any other; a "TD" that is not an
  // integer gives nullptr here instead of raising.
  int32_t iTD = 0;
  if (ANode.Has_Attribute("TD") && !TryStrToInt(ANode.Get_Attribute("TD"), iTD)) return nullptr;
  if (const char* sClass = Find_XML_Class_Of_TD(iTD)) return sClass;
  const TXML_Reader_Row* Row = Find_XML_Reader_Row(ANode.Node_Name());
  return Row ? Row->sClass : nullptr;
}

std::unique_ptr<TObject> Create_Object_From_XML_Node(const TXML_Node& ANode, const std::string& ADir_Files) {
  if (!ANode) return nullptr;
  // Only EConvertError, such as StrToInt failing on a non-integer "TD", is rewrapped below;
  // EXML_TD_Not_Handled and every other exception pass through unchanged.
  try {
    int32_t iTD = Get_XML_Attribute_Int(ANode, "TD", 0);
    if (const char* sClass = Find_XML_Class_Of_TD(iTD)) return Build(sClass, iTD, ANode, ADir_Files);
    std::string sTag = ANode.Node_Name();
    if (const TXML_Reader_Row* Row = Find_XML_Reader_Row(sTag)) {
      std::unique_ptr<TObject> Object = Build(Row->sClass, Row->iTD, ANode, ADir_Files);
      // Only a class found through the tag gets the tag's type code set after construction; a
      // class found through "TD" is left as its constructor made it.
      if (auto* p = dynamic_cast<TID_Object*>(Object.get())) p->Set_TD(Row->iTD);
      return Object;
    }
    if (Is_XML_List_Tag(sTag)) {
      // The list is created with true and receives every child element, with no tag filter.
      auto List = std::make_unique<TObjectList>(true);
      Fill_OL_From_XML(List.get(), ANode, ADir_Files, "");
      return List;
    }
    throw EXML_TD_Not_Handled(iTD, ANode.XML());
  } catch (const EConvertError& E) {
    // An attribute that does not read as its type: a fault of the document.
    throw EXML_LUMDEN(E.Message(), ANode.XML());
  }
}

void Fill_OL_From_XML(TObjectList* AList, const TXML_Node& ANode, const std::string& ADir_Files,
                      const std::string& ATag_Filter) {
  if (!AList) throw ENil_Input_Value("Fill_OL_From_XML", "AList");
  if (!ANode) return;
  for (const TXML_Node& Child : ANode.Child_Elements()) {
    if (!ATag_Filter.empty() && Child.Node_Name() != ATag_Filter) continue;
    std::unique_ptr<TObject> Object = Create_Object_From_XML_Node(Child, ADir_Files);
    // release hands ownership to the list only after Add is reached; if a later child raises, the
    // items added so far stay in the list.
    if (Object) AList->Add(Object.release());
  }
}

void Fill_XML_From_OL(TObjectList* AList, TXML_Verbosity AVerbosity, const IXML_Document& ADocument,
                      TXML_Node& AList_Node, const std::string& AList_Name, const TXML_Node& AParent, bool AUse_RPath,
                      const std::string& ADir_Files) {
  if (!ADocument) throw ENil_Input_Value("Fill_XML_From_OL", "ADocument");
  TXML_Node Parent = AParent ? AParent : ADocument->Document_Element();
  // With no name the caller's parent comes back as AList_Node; with a name an empty node does, so
  // no empty list element is written.
  if (!AList || AList->Empty()) {
    AList_Node = AList_Name.empty() ? Parent : TXML_Node();
    return;
  }
  AList_Node = AList_Name.empty() ? Parent : Add_XML_Child(ADocument, Parent, AList_Name, XML_Parent_Namespace);
  // Items that are not TID_Object are skipped, since only they can write themselves.
  for (TObject* Object : *AList)
    if (auto* p = dynamic_cast<TID_Object*>(Object))
      p->Add_XML_Node(ADocument, AList_Node, AVerbosity, ADir_Files, AUse_RPath, "");
}

TObject* Create_Object_From_XML(const std::string& AXML, const std::string& ADir_Files) {
  IXML_Document Document;
  Create_XML_Document("", Get_Namespace_KORVAL(), Document);
  // A text that does not load gives nullptr rather than an exception; a built object is released
  // to the caller, who then owns it.
  if (!Document->Load_XML(AXML)) return nullptr;
  return Create_Object_From_XML_Node(Document->Document_Element(), ADir_Files).release();
}

TObject* Create_Object_From_XML_File(const std::string& AFile_Name) {
  if (!FileExists(AFile_Name)) throw EFile_Missing(AFile_Name);
  std::string sDir = ExtractFilePath(AFile_Name);
  // The file's directory, ending in a delimiter when not empty, becomes ADir_Files for every
  // object read; a bare file name gives an empty directory.
  if (!sDir.empty()) sDir = IncludeTrailingPathDelimiter(sDir);
  // Loaded from the file rather than from its bytes as text, so that the
  // encoding the file declares is honoured.
  IXML_Document Document;
  Create_XML_Document("", Get_Namespace_KORVAL(), Document);
  if (!Document->Load(AFile_Name)) return nullptr;
  return Create_Object_From_XML_Node(Document->Document_Element(), sDir).release();
}

std::string Get_Namespace_KORVAL() { return sNamespace_KORVAL; }

std::string OLToXML(TObjectList* AList, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                    const std::string& AList_Name) {
  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TXML_Node List_Node;
  // The document has no namespace and a root named "XML"; with an empty AList_Name the objects go
  // straight under that root, so the returned text is the whole "<XML>...</XML>" element, while a
  // name returns only that child. An empty list with a name gives "".
  Fill_XML_From_OL(AList, AVerbosity, Document, List_Node, AList_Name, TXML_Node(), AUse_RPath, ADir_Files);
  return List_Node ? List_Node.XML() : std::string();
}
