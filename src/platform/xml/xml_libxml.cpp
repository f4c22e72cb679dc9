/*
 * Shared helpers over libxml2: finding a reported line and column in the raw input, trimming
 * messages, qualifying names, and writing nodes out. Dump writes one node into a buffer in memory.
 * TSave_File sends nodes through libxml2's IO callback into a FILE and remembers the first failed
 * write, so later writes are skipped and Close reports the failure. Both mark the node's document
 * as UTF-8 first, so text beyond ASCII stays unescaped.
 */
#include "platform/xml/xml_libxml.h"

#include <libxml/xmlsave.h>

#include <algorithm>
#include <cstdint>

// Length in bytes of the UTF-8 sequence that starts with this byte.
size_t UTF8_Length(unsigned char AByte) {
  if (AByte < 0x80) return 1;
  if ((AByte & 0xE0) == 0xC0) return 2;
  if ((AByte & 0xF0) == 0xE0) return 3;
  if ((AByte & 0xF8) == 0xF0) return 4;
  // A continuation byte or an invalid lead byte counts as one byte, so a scan always moves
  // forward.
  return 1;
}

// Fills the line text and byte offset of a 1-based line and character
// column from the input itself.
void Locate(const std::string& AInput, TXML_Parse_Error& AError) {
  if (AError.iLine <= 0) return;
  size_t iStart = 0;
  // Skips iLine - 1 line breaks; a line past the end of the input leaves the error without text or
  // offset.
  for (int i = 1; i < AError.iLine; ++i) {
    size_t iNext = AInput.find('\n', iStart);
    if (iNext == std::string::npos) return;
    iStart = iNext + 1;
  }
  size_t iEnd = AInput.find('\n', iStart);
  if (iEnd == std::string::npos) iEnd = AInput.size();
  std::string sLine = AInput.substr(iStart, iEnd - iStart);
  // The \r of a CRLF line is not part of the shown text.
  if (!sLine.empty() && sLine.back() == '\r') sLine.pop_back();
  AError.sSrc_Text = sLine;
  size_t iOffset = 0;
  // Columns count characters, not bytes: for iLine_Pos 3 on a line starting "éa", the offset grows
  // by 2 for é and then by 1 for a, giving 3.
  for (int i = 1; i < AError.iLine_Pos && iOffset < sLine.size(); ++i)
    iOffset += UTF8_Length(static_cast<unsigned char>(sLine[iOffset]));
  // The offset can run past a truncated last sequence, so it is clamped to the input size.
  AError.iFile_Pos = static_cast<int32_t>(std::min(iStart + iOffset, AInput.size()));
}

std::string Trim_Right(std::string AText) {
  while (!AText.empty() && (AText.back() == '\n' || AText.back() == '\r' || AText.back() == ' ')) AText.pop_back();
  return AText;
}

std::string Qualified_Name(const xmlChar* AName, const xmlNs* ANs) {
  if (ANs && ANs->prefix) return XML_Text(ANs->prefix) + ":" + XML_Text(AName);
  return XML_Text(AName);
}

namespace {
// No XML declaration is written with each node; callers write kSaved_Declaration themselves.
constexpr int kSave_Options = XML_SAVE_NO_DECL | XML_SAVE_AS_XML;

// Attribute values escape every non-ASCII character of a document without
// encoding; ours are all UTF-8 in memory.
void Mark_UTF8(xmlNode* ANode) {
  // An encoding the document already declares is kept.
  if (ANode->doc && !ANode->doc->encoding) ANode->doc->encoding = xmlStrdup(BAD_CAST "UTF-8");
}

}  // namespace

std::string Dump(xmlNode* ANode) {
  Mark_UTF8(ANode);
  xmlBufferPtr Buffer = xmlBufferCreate();
  xmlSaveCtxtPtr Save = xmlSaveToBuffer(Buffer, "UTF-8", kSave_Options);
  xmlSaveTree(Save, ANode);
  xmlSaveClose(Save);
  // The length is taken from the buffer, so the copy does not depend on a terminator.
  std::string sResult(reinterpret_cast<const char*>(xmlBufferContent(Buffer)), xmlBufferLength(Buffer));
  xmlBufferFree(Buffer);
  return sResult;
}

// Callback for xmlSaveToIO: returning -1 makes libxml2 fail the save, and once bFailed is set
// every later call is refused without touching the file.
int TSave_File::Write(void* AContext, const char* ABuffer, int ALength) {
  auto* Self = static_cast<TSave_File*>(AContext);
  if (Self->bFailed || std::fwrite(ABuffer, 1, static_cast<size_t>(ALength), Self->File) != static_cast<size_t>(ALength)) {
    Self->bFailed = true;
    return -1;
  }
  return ALength;
}

void TSave_File::Write(std::string_view AText) {
  if (!bFailed && std::fwrite(AText.data(), 1, AText.size(), File) != AText.size()) bFailed = true;
}

void TSave_File::Write_Nodes(xmlNode* AFirst, bool AWith_Line_Breaks) {
  if (!AFirst || bFailed) return;
  Mark_UTF8(AFirst);
  for (xmlNode* Node = AFirst; Node && !bFailed; Node = Node->next) {
    // Each sibling gets its own save context, because xmlSaveTree writes one node and its subtree,
    // not the siblings after it.
    xmlSaveCtxtPtr Save = xmlSaveToIO(Write, nullptr, this, "UTF-8", kSave_Options);
    if (!Save) {
      bFailed = true;
      return;
    }
    xmlSaveTree(Save, Node);
    // Closing flushes the context's buffer, so a failed write may only show up here.
    if (xmlSaveClose(Save) < 0) bFailed = true;
    // The breaks between top-level nodes match the text the streamed save builds around its
    // container.
    if (AWith_Line_Breaks) Write("\r\n");
  }
}

bool TSave_File::Close() {
  // File is cleared even when fclose fails, so a caller that checks File never closes it twice.
  const bool bClosed = std::fclose(File) == 0;
  File = nullptr;
  return bClosed && !bFailed;
}
