// Where an object's XML element is written: under a node of a document, or
// straight into a file being saved, without nodes. The classes that write
// their element through a writer (their Write_XML) make their Add_XML_Node
// with the document's writer, so both give the same element.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lumden/base_objects.h"
#include "platform/xml/xml_dom.h"

class TXML_Writer {
 public:
  virtual ~TXML_Writer();
  // A new element, last child of the current one and in its namespace; it
  // becomes the current one until closed.
  virtual void Open_Element(const std::string& AName) = 0;
  // On the current element, before anything is written inside it.
  virtual void Attribute(std::string_view AName, std::string_view AValue) = 0;
  virtual void Close_Element() = 0;
  // The object's element (what its Add_XML_Node makes) under the current one;
  // nothing for an object that is not a TID_Object.
  virtual void Object(TObject& AObject, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                      const std::string& AName) = 0;
};

// Writes into a document, under the node given (attributes before any
// Open_Element go to that node itself).
class TXML_DOM_Writer final : public TXML_Writer {
 public:
  TXML_DOM_Writer(IXML_Document ADocument, TXML_Node ANode);
  void Open_Element(const std::string& AName) override;
  void Attribute(std::string_view AName, std::string_view AValue) override;
  void Close_Element() override;
  void Object(TObject& AObject, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
              const std::string& AName) override;
  // The first element opened (none before).
  const TXML_Node& Element() const noexcept { return FElement; }

 private:
  IXML_Document FDocument;
  TXML_Node FCurrent;
  TXML_Node FElement;
};

// Writes an object's element through the writer when the object's class has
// a writer path (the element left open, as Write_XML leaves it, then closed);
// false when it has none.
using TXML_Object_Streamer = bool (*)(TXML_Writer& AOut, TObject& AObject, TXML_Verbosity AVerbosity,
                                      const std::string& ADir_Files, bool AUse_RPath, const std::string& AName);

// Writes into a streamed save, inside its container. Objects go through the
// streamer; an object it does not take is built by its Add_XML_Node under a
// scratch element of the container's namespace, written, then freed. The
// business view, whose values share elements by attribute, is refused.
class TXML_Stream_Writer final : public TXML_Writer {
 public:
  TXML_Stream_Writer(TXML_Streamed_Save& ASave, TXML_Object_Streamer AStreamer);
  void Open_Element(const std::string& AName) override;
  void Attribute(std::string_view AName, std::string_view AValue) override;
  void Close_Element() override;
  void Object(TObject& AObject, TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
              const std::string& AName) override;
  // How many units of the texts written XML 1.0 could not carry (each was
  // written U+FFFD), streamed or built as nodes.
  int64_t Unfit_Texts_Replaced() const;

 private:
  TXML_Streamed_Save& FSave;
  TXML_Object_Streamer FStreamer;
  IXML_Document FScratch;
  TXML_Node FScratch_Parent;
};
