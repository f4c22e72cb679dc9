// The coded-error family: every failure of the library's own checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lumden/error_codes.h"
#include "lumden/exception.h"

// Root of the coded errors: a message and the numeric code hosts read.
// Each class builds its message first and sets its code last, so a subclass's
// code replaces its parent's.
class LUMDEN_API ECoded_Error : public Exception {
 public:
  explicit ECoded_Error(std::string AMessage, int ACode = iEC_ECoded_Error);
  ~ECoded_Error() override;

  int32_t iError_Code;
};

// Parent of the errors meant for users (French messages, translated).
class LUMDEN_API ELUMDEN : public ECoded_Error {
 public:
  ~ELUMDEN() override;

 protected:
  ELUMDEN(std::string AMessage, int ACode) : ECoded_Error(std::move(AMessage), ACode) {}
};

// Parent of the errors that reveal a misuse by the caller (English messages).
class LUMDEN_API EDev : public ECoded_Error {
 public:
  // "Dev. error - %s", code 3328.
  explicit EDev(const std::string& AMessage);
  // "%s: %s" of the function name and the message, code 4095.
  EDev(const std::string& AFunction_Name, const std::string& AMessage);
  ~EDev() override;

 protected:
  struct TRaw {};
  EDev(TRaw, std::string AMessage, int ACode) : ECoded_Error(std::move(AMessage), ACode) {}
};

class LUMDEN_API EFile_Missing : public ECoded_Error {
 public:
  explicit EFile_Missing(const std::string& APath);
  ~EFile_Missing() override;
};

class LUMDEN_API EFile_Not_Copied : public ECoded_Error {
 public:
  EFile_Not_Copied(const std::string& ASource, const std::string& ADestination);
  ~EFile_Not_Copied() override;
};

class LUMDEN_API EDll_Not_Loaded : public ECoded_Error {
 public:
  explicit EDll_Not_Loaded(const std::string& APath);
  // The reason (the file missing, or no library) in place of the path.
  EDll_Not_Loaded(const std::string& APath, const std::string& AReason);
  ~EDll_Not_Loaded() override;
};

class LUMDEN_API EDll_Function_Not_Found : public ECoded_Error {
 public:
  EDll_Function_Not_Found(const std::string& ALibrary_Name, const std::string& AFunction_Name);
  ~EDll_Function_Not_Found() override;
};

class LUMDEN_API EVarRec_Conversion : public ECoded_Error {
 public:
  EVarRec_Conversion(const std::vector<int>& AExpected_Kinds, int AKind_Found);
  ~EVarRec_Conversion() override;
};

class LUMDEN_API EInvalid_Filename : public ECoded_Error {
 public:
  explicit EInvalid_Filename(const std::string& AFile_Name);
  ~EInvalid_Filename() override;
};

// What a user gave a date for: an attribute (a date value) or a field (a
// user's expiration date, a log's bounds...).
enum TDate_Holder : uint8_t { dhAttribute, dhField };

// A date-time outside years 1 to 9999 given to be stored or compared with
// stored dates: refused before the statement runs, so nothing is written.
// NaN and the infinities are no date (NULL), never this error.
class LUMDEN_API EDate_Out_Of_Range : public ECoded_Error {
 public:
  // AName: the statement's parameter that was to take the value (a caller
  // that binds dates itself); the message gives the value as a number.
  EDate_Out_Of_Range(double AValue, const std::string& AName);
  // A date a user gave: the message names the attribute (AName, its name) or
  // the field (AName, its French label, translated here) and says whether
  // the date lies before the range's first day or after its last, each shown
  // as a date.
  EDate_Out_Of_Range(double AValue, TDate_Holder AHolder, const std::string& AName);
  ~EDate_Out_Of_Range() override;
};

class LUMDEN_API EDelete_Function : public EDev {
 public:
  EDelete_Function(int ATD_Function, int ATD_Received);
  ~EDelete_Function() override;
};

class LUMDEN_API EEmpty_Reference : public EDev {
 public:
  EEmpty_Reference(const std::string& AFunction_Name, const std::string& AVariable_Name);
  ~EEmpty_Reference() override;
};

class LUMDEN_API EAttribute_List : public EDev {
 public:
  EAttribute_List(int AID_Attribute, const std::string& AAttribute_Name);
  ~EAttribute_List() override;
};

class LUMDEN_API EOT_Type_Not_Handled : public EDev {
 public:
  explicit EOT_Type_Not_Handled(int AOT_Kind);
  ~EOT_Type_Not_Handled() override;
};

class LUMDEN_API ETD_Not_Handled : public EDev {
 public:
  ETD_Not_Handled(const std::string& AFunction_Name, int ATD);
  ~ETD_Not_Handled() override;
};

class LUMDEN_API ENil_Input_Value : public EDev {
 public:
  ENil_Input_Value(const std::string& AFunction_Name, const std::string& AInput_Name);
  ~ENil_Input_Value() override;
};

class LUMDEN_API ETagged_Attribute_Not_Found : public ELUMDEN {
 public:
  explicit ETagged_Attribute_Not_Found(uint8_t ATag);
  ~ETagged_Attribute_Not_Found() override;
};

class LUMDEN_API EAttribute_Not_Found : public ECoded_Error {
 public:
  explicit EAttribute_Not_Found(int AID_Attribute);
  ~EAttribute_Not_Found() override;
};
