// The XML vocabulary of the library: element names (tags) of type codes for
// writing, tags and list tags for reading, and the type codes read from the
// "TD" attribute before the tag, each with the class that the object factory
// builds (the class's own subsystem registers its constructor).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TXML_Writer_Row {
  int32_t iTD;
  const char* sTag;
};

struct TXML_Reader_Row {
  const char* sTag;
  int32_t iTD;  // given to the object built, after construction
  const char* sClass;
};

struct TXML_TD_Row {
  int32_t iTD;  // kept by the object built
  const char* sClass;
};

// The element name of a type code; "XML" for a code without a tag. Installed
// as the XML-name callback of the base objects at start-up.
std::string TD_To_XML_Tag(int32_t ATD);

std::span<const TXML_Writer_Row> XML_Writer_Table();
std::span<const TXML_Reader_Row> XML_Reader_Table();
std::span<const char* const> XML_List_Tags();
std::span<const TXML_TD_Row> XML_TD_Table();

// The reader row of a tag, compared without regard to case; nullptr when none.
const TXML_Reader_Row* Find_XML_Reader_Row(std::string_view ATag);
// Whether an element of this name stands for a list (without regard to case).
bool Is_XML_List_Tag(std::string_view ATag);
// The class built for a type code read from "TD"; nullptr when the code is
// not read first (the tag then decides).
const char* Find_XML_Class_Of_TD(int32_t ATD);
// Every class that the tables name, once each, in table order.
std::vector<std::string> XML_Class_Names();
