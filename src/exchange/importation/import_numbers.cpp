// The numbers of a root's decimal and date values checked before anything of
// the root is written. The value's XML reading takes a text that is no number
// for an absent number, and an absent minimum or date tells Write_Data to
// delete the stored value: an importation refuses such a text instead.
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "exchange/importation/importation.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_errors.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/object_tree.h"
#include "lumden/structure_cache.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"

namespace {
// The object an element's values belong to, as the document names it.
struct TNamed_Object_Ref {
  int32_t iID = 0;
  std::string sName;
};

int32_t Integer_Attribute(const TXML_Node& ANode, const char* AName) {
  int32_t i = 0;
  return TryStrToInt(ANode.Get_Attribute(AName), i) ? i : 0;
}

bool Is_Class(const char* AClass, const char* AName) { return AClass && std::strcmp(AClass, AName) == 0; }

// ANumbers: the attributes of the value's element that hold its numbers.
void Check_Numbers(const TXML_Node& ANode, const TNamed_Object_Ref& AObject,
                   std::initializer_list<const char*> ANumbers) {
  for (const char* sNumber : ANumbers) {
    if (XML_Attribute_Float_Reads(ANode, sNumber)) continue;
    const int32_t iID_Attribute = Integer_Attribute(ANode, "ID_Att");
    const std::string sObject_Name =
        AObject.sName.empty() && AObject.iID > 0 ? Get_Object_Name(AObject.iID) : AObject.sName;
    throw EXML_LUMDEN(Fmt(Tr("Le nombre \"%s\" (%s) de la Caractéristique \"%s\" (ID=%d) de l'Entité \"%s\" "
                             "(ID=%d) ne peut être lu."),
                          ANode.Get_Attribute(sNumber), sNumber, Get_Attribute_Name(iID_Attribute), iID_Attribute,
                          sObject_Name, AObject.iID),
                      ANode.XML());
  }
}
}  // namespace

void Check_Value_Numbers(const TXML_Node& ARoot, int32_t AID_Object) {
  // Walked with a stack of its own: a document's depth is the sender's choice.
  std::vector<std::pair<TXML_Node, TNamed_Object_Ref>> Pending;
  if (ARoot.Base_Name() == "Data") {
    // A value of a data root names its object, or takes the caller's.
    const std::vector<TXML_Node> Values = ARoot.Child_Elements();
    for (auto It = Values.rbegin(); It != Values.rend(); ++It) {
      const int32_t iID = Integer_Attribute(*It, "ID_Obj");
      Pending.emplace_back(*It, TNamed_Object_Ref{iID > 0 ? iID : AID_Object, ""});
    }
  } else {
    Pending.emplace_back(ARoot, TNamed_Object_Ref{AID_Object, ""});
  }
  while (!Pending.empty()) {
    auto [Node, Object] = std::move(Pending.back());
    Pending.pop_back();
    const char* sClass = XML_Class_Of(Node);
    if (Is_Class(sClass, "TS_Object_Data")) {
      // The root object without an identifier takes the caller's, as its import does.
      const int32_t iID = Integer_Attribute(Node, "ID");
      if (iID > 0 || Node != ARoot) Object.iID = iID;
      Object.sName = Node.Get_Attribute("sName");
    } else if (Is_Class(sClass, "TD_Data_Decimal")) {
      Check_Numbers(Node, Object, {"fMin", "fMax", "fMean"});
    } else if (Is_Class(sClass, "TD_Data_Date")) {
      Check_Numbers(Node, Object, {"fVal"});
    }
    // Children pushed last first, so that the first number refused is the document's first.
    const std::vector<TXML_Node> Children = Node.Child_Elements();
    for (auto It = Children.rbegin(); It != Children.rend(); ++It) Pending.emplace_back(*It, Object);
  }
}
