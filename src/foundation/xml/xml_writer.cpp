/*
 * Two writers share the TXML_Writer calls. The DOM writer keeps a current node: Open_Element moves
 * it down to a new child, and Close_Element moves it back to the parent. The stream writer passes
 * opens, attributes and closes straight to the streamed save. Objects go into the DOM through
 * their Add_XML_Node. In the stream, each object is first offered to the streamer; otherwise it is
 * built in a scratch document and its nodes are written out. Opens and closes must pair up for the
 * elements to nest.
 */
#include "foundation/xml/xml_writer.h"

#include <utility>

#include "foundation/xml/xml_helpers.h"

TXML_Writer::~TXML_Writer() = default;

// ------------------------------------------------------------ TXML_DOM_Writer

TXML_DOM_Writer::TXML_DOM_Writer(IXML_Document ADocument, TXML_Node ANode)
    : FDocument(std::move(ADocument)), FCurrent(std::move(ANode)) {}

// The new child becomes current. The first child opened is kept for Element(), so the caller can
// still reach it after closing back above it.
void TXML_DOM_Writer::Open_Element(const std::string& AName) {
  FCurrent = Add_XML_Child(FDocument, FCurrent, AName, XML_Parent_Namespace);
  if (!FElement) FElement = FCurrent;
}

void TXML_DOM_Writer::Attribute(std::string_view AName, std::string_view AValue) {
  if (!FCurrent) throw ENil_Input_Value("TXML_DOM_Writer::Attribute", "AElement");
  FCurrent.Set_Attribute(std::string(AName), std::string(AValue));
}

// Back to the parent, so the next Open_Element adds a sibling of the element just closed.
void TXML_DOM_Writer::Close_Element() { FCurrent = FCurrent.Parent(); }

void TXML_DOM_Writer::Object(TObject& AObject, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                             bool AUse_RPath, const std::string& AName) {
  if (auto* p = dynamic_cast<TID_Object*>(&AObject))
    p->Add_XML_Node(FDocument, FCurrent, AVerbosity, ADir_Files, AUse_RPath, AName);
}

// --------------------------------------------------------- TXML_Stream_Writer

TXML_Stream_Writer::TXML_Stream_Writer(TXML_Streamed_Save& ASave, TXML_Object_Streamer AStreamer)
    : FSave(ASave), FStreamer(AStreamer) {}

void TXML_Stream_Writer::Open_Element(const std::string& AName) { FSave.Start_Element(AName); }

void TXML_Stream_Writer::Attribute(std::string_view AName, std::string_view AValue) {
  FSave.Attribute(AName, AValue);
}

void TXML_Stream_Writer::Close_Element() { FSave.End_Element(); }

void TXML_Stream_Writer::Object(TObject& AObject, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                                bool AUse_RPath, const std::string& AName) {
  // Checked before the streamer is asked, so no object in this view reaches the save.
  if (AVerbosity == xmlvBusiness_View) throw EXML_DOM_Error("The business view is not written as a stream");
  if (FStreamer && FStreamer(*this, AObject, AVerbosity, ADir_Files, AUse_RPath, AName)) return;
  auto* pObject = dynamic_cast<TID_Object*>(&AObject);
  if (!pObject) return;
  // The scratch document is made on first need and reused by every later object. Its document
  // element is the parent under which each Add_XML_Node builds.
  if (!FScratch) {
    Create_XML_Document("Scratch", FSave.Namespace_URI(), FScratch);
    FScratch_Parent = FScratch->Document_Element();
  }
  pObject->Add_XML_Node(FScratch, FScratch_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // Only the children of the scratch parent are written, so the scratch element itself never
  // reaches the save.
  FSave.Write_Children(FScratch_Parent);
}

int64_t TXML_Stream_Writer::Unfit_Texts_Replaced() const {
  // Counts replacements made by the save and by the scratch document, if one was made.
  return FSave.Unfit_Texts_Replaced() + (FScratch ? FScratch->Unfit_Texts_Replaced() : 0);
}
