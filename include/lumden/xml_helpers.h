// The error of an XML text that is not well formed or not valid.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/coded_error.h"
#include "lumden/xml_dom.h"

// A text that is not well formed or not valid, code 96.
class LUMDEN_API EXML_Parse : public ECoded_Error {
 public:
  explicit EXML_Parse(const TXML_Parse_Error& AParse_Error);
  ~EXML_Parse() override;
  std::string sSrcText;  // the source line, trimmed
  std::string sURL;      // trimmed
  std::string sReason;   // trimmed
  int32_t iXML_ErrorCode;
  int32_t iLine;
  int32_t iLinePos;
  int32_t iFilePos;
};
