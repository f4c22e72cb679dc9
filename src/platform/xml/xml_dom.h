// The public declarations, which hosts include as "lumden/xml_dom.h", and the
// library's own streamed saving.
#pragma once

#include <memory>
#include <string>

#include "lumden/xml_dom.h"

// Saves a document as TXML_Document::Save does (the same bytes) while one of
// its elements, the container, is being filled: Flush writes the children
// appended to the container since the last flush and frees them, so a large
// document is never held whole. The container is empty at the start and the
// rest of the document no longer changes; handles on flushed children must not
// be used. The file is written at the path from the start; a save that is not
// finished removes it. Raises EOSError.
class TXML_Streamed_Save {
 public:
  TXML_Streamed_Save(IXML_Document ADocument, const TXML_Node& AContainer, const std::string& APath);
  ~TXML_Streamed_Save();
  TXML_Streamed_Save(const TXML_Streamed_Save&) = delete;
  TXML_Streamed_Save& operator=(const TXML_Streamed_Save&) = delete;

  void Flush();
  void Finish();

 private:
  struct TState;
  std::unique_ptr<TState> FState;
};
