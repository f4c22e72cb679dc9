// File paths kept in XML elements, absolute or relative to a files folder.
#pragma once

#include <string>

#include "foundation/xml/xml_errors.h"
#include "platform/xml/xml_dom.h"

// With ARelative writes ARelative_Path under ARel_Name, else ADir_Files +
// ARelative_Path under AAbs_Name; nothing when the relative path is empty.
// While a TXML_Files_Beside_Document lives for ADir_Files, the relative path
// is written from the document's folder instead.
void Set_XML_Path_Attribute(const IXML_Document& ADocument, const TXML_Node& AElement, bool ARelative,
                            const std::string& AAbs_Name, const std::string& ARel_Name,
                            const std::string& ARelative_Path, const std::string& ADir_Files);
class TXML_Writer;
void Set_XML_Path_Attribute(TXML_Writer& AOut, bool ARelative, const std::string& AAbs_Name,
                            const std::string& ARel_Name, const std::string& ARelative_Path,
                            const std::string& ADir_Files);

// The absolute path when the element has one, else ADir_Files + the relative
// path when there is one, else empty. The library later copies or archives
// the file named, so unless the caller trusts the document (ATrusted) the path
// must stay inside the files folder: an absolute path is taken only when it
// lies under ADir_Files, a relative one only without ".." steps and, when a
// files folder is given, only when that folder ends with a delimiter; either
// must still lie in the folder once the links of both are resolved;
// otherwise EXML_Path_Refused (1539).
void Get_XML_Path_Attribute(const TXML_Node& ANode, const std::string& ADir_Files, const std::string& ARel_Name,
                            std::string& APath, const std::string& AAbs_Name, bool ATrusted = false);

// The part of APath (a path Get_XML_Path_Attribute gave for ADir_Files) below
// that folder, its steps joined by "/".
std::string XML_Path_Below(const std::string& APath, const std::string& ADir_Files);

// Whether ADir + ARelative_Path names something inside ADir: the path is
// relative, has no ".." step and stays inside once links are resolved.
bool XML_Path_Stays_Inside(const std::string& ARelative_Path, const std::string& ADir);

// Appends to the node's text, after "|", the path (from the document's
// folder as above) or (unless relative) ADir_Files + the path.
void Add_XML_Path_To_Text(const TXML_Node& ANode, bool ARelative, const std::string& ADir_Files,
                          const std::string& APath);

// While it lives, relative paths written for files of AFiles_Folder, a folder
// inside ADocument_Folder, are written from ADocument_Folder: a document saved
// in ADocument_Folder, its files kept in a folder of their own beside it,
// reads them with its own folder as files folder. One at a time.
class TXML_Files_Beside_Document {
 public:
  TXML_Files_Beside_Document(const std::string& ADocument_Folder, const std::string& AFiles_Folder);
  ~TXML_Files_Beside_Document();
  TXML_Files_Beside_Document(const TXML_Files_Beside_Document&) = delete;
  TXML_Files_Beside_Document& operator=(const TXML_Files_Beside_Document&) = delete;
};
