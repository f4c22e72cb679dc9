// The streamed save of a large element (TXML_Streamed_Save): the document's
// text around the container, and the children flushed from the tree or
// written as text with the escaping of the save.
#include <libxml/tree.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_dom.h"
#include "platform/xml/xml_libxml.h"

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
    if (u >= 0x80) return xmlValidateNCName(BAD_CAST std::string(AName).c_str(), 0) == 0;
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
