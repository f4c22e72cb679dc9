// The public declarations, which hosts include as "lumden/xml_dom.h", and the
// library's own streamed saving.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lumden/xml_dom.h"

// Saves a document as TXML_Document::Save does (the same bytes) while one of
// its elements, the container, is being filled: Flush writes the children
// appended to the container since the last flush and frees them, so a large
// document is never held whole. The container is empty at the start and the
// rest of the document no longer changes; handles on flushed children must not
// be used. The file is written at the path from the start; a save that is not
// finished removes it. Raises EOSError.
//
// Children can also be written without nodes, as text of the same bytes:
// Start_Element opens an element (in the container's namespace, which must
// then be the default one there) as the last child of the open one, or of the
// container; Attribute adds to it before anything is written inside it;
// End_Element closes it ("<a/>" when empty). Write_Children writes the
// children of a node of any document (one whose namespace is the container's
// default one) at that place and frees them, as Flush does for the container.
// A misuse raises EXML_DOM_Error.
class TXML_Streamed_Save {
 public:
  TXML_Streamed_Save(IXML_Document ADocument, const TXML_Node& AContainer, const std::string& APath);
  ~TXML_Streamed_Save();
  TXML_Streamed_Save(const TXML_Streamed_Save&) = delete;
  TXML_Streamed_Save& operator=(const TXML_Streamed_Save&) = delete;

  void Flush();
  void Finish();

  void Start_Element(std::string_view AName);
  void Attribute(std::string_view AName, std::string_view AValue);
  void End_Element();
  void Write_Children(const TXML_Node& AParent);
  // The namespace URI of the container ("" when none).
  const std::string& Namespace_URI() const;
  // How many units of streamed attribute values XML 1.0 could not carry:
  // each is written U+FFFD, as the DOM's setters keep it.
  int64_t Unfit_Texts_Replaced() const;

 private:
  struct TState;
  std::unique_ptr<TState> FState;
};
