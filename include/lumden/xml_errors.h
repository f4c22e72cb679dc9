// The errors of XML exchange: unknown kinds, wrong kinds and refused paths.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/coded_error.h"

// Code 1536: the message, then (when an XML text is given) a line break and
// "XML : " with the first 200 characters of the text.
class LUMDEN_API EXML_LUMDEN : public ELUMDEN {
 public:
  explicit EXML_LUMDEN(const std::string& AMessage, const std::string& AXML = "");
  ~EXML_LUMDEN() override;

 protected:
  EXML_LUMDEN(const std::string& AMessage, const std::string& AXML, int ACode);
};

// Code 1537: no class of the library is built from this element.
class LUMDEN_API EXML_TD_Not_Handled : public EXML_LUMDEN {
 public:
  EXML_TD_Not_Handled(int32_t ATD, const std::string& AXML);
  ~EXML_TD_Not_Handled() override;
};

// Code 1538: the element's type code is not the one its class expects.
class LUMDEN_API EXML_Wrong_TD : public EXML_LUMDEN {
 public:
  EXML_Wrong_TD(int32_t ATD_Found, int32_t ATD_Expected, const std::string& AXML);
  ~EXML_Wrong_TD() override;
};

// Code 1539: a file path read from a document that the caller does not trust
// leaves the files folder (a ".." step, or an absolute path elsewhere).
class LUMDEN_API EXML_Path_Refused : public EXML_LUMDEN {
 public:
  EXML_Path_Refused(const std::string& APath, const std::string& ADir_Files, const std::string& AXML);
  ~EXML_Path_Refused() override;
};
