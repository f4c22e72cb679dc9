// The errors of office automation (codes 48-68): the spreadsheet and word
// processor applications, their workbooks, documents and macros.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/coded_error.h"

// Parent of the office errors; no code of its own.
class LUMDEN_API EOLE : public ECoded_Error {
 public:
  ~EOLE() override;

 protected:
  EOLE(std::string AMessage, int ACode) : ECoded_Error(std::move(AMessage), ACode) {}
};

// Code 48: "Application Excel", then a line break and the message when there is one.
class LUMDEN_API EExcel : public EOLE {
 public:
  explicit EExcel(const std::string& AMessage = "");
  ~EExcel() override;

 protected:
  EExcel(const std::string& AMessage, int ACode);
};

// Code 49: the application could not be started (the automation message follows).
class LUMDEN_API EXLS_Not_Openable : public EExcel {
 public:
  explicit EXLS_Not_Openable(const std::string& AMessage = "");
  ~EXLS_Not_Openable() override;
};

// Code 50: no worksheet of that name (or number) in the active workbook.
class LUMDEN_API EXLS_WS_Not_Found : public EExcel {
 public:
  EXLS_WS_Not_Found(const std::string& AName, const std::string& AMessage);
  EXLS_WS_Not_Found(int32_t ANumber, const std::string& AMessage);
  ~EXLS_WS_Not_Found() override;
};

// Code 51.
class LUMDEN_API EXLS_Macro_Not_Executed : public EExcel {
 public:
  EXLS_Macro_Not_Executed(const std::string& AMacro_Name, const std::string& AMessage);
  ~EXLS_Macro_Not_Executed() override;
};

// Code 52: with the path the workbook was to be saved at.
class LUMDEN_API EXLS_No_WB_To_Save : public EExcel {
 public:
  explicit EXLS_No_WB_To_Save(const std::string& APath);
  ~EXLS_No_WB_To_Save() override;
};

// Code 53.
class LUMDEN_API EXLS_No_WB_To_Close : public EExcel {
 public:
  EXLS_No_WB_To_Close();
  ~EXLS_No_WB_To_Close() override;
};

// Code 64: "Application word", then a line break and the message when there is one.
class LUMDEN_API EWord : public EOLE {
 public:
  explicit EWord(const std::string& AMessage = "");
  ~EWord() override;

 protected:
  EWord(const std::string& AMessage, int ACode);
};

// Code 66.
class LUMDEN_API EWord_Macro_Not_Executed : public EWord {
 public:
  EWord_Macro_Not_Executed(const std::string& AMacro_Name, const std::string& AMessage);
  ~EWord_Macro_Not_Executed() override;
};

// Code 67 (the same number as EMacro_Nb_Inputs_Not_Handled).
class LUMDEN_API EWord_No_Document_To_Save : public EWord {
 public:
  explicit EWord_No_Document_To_Save(const std::string& APath);
  ~EWord_No_Document_To_Save() override;
};

// Code 67: more inputs than the macro functions pass (13).
class LUMDEN_API EMacro_Nb_Inputs_Not_Handled : public EOLE {
 public:
  explicit EMacro_Nb_Inputs_Not_Handled(int32_t ANb_Sent);
  ~EMacro_Nb_Inputs_Not_Handled() override;
};

// Code 68.
class LUMDEN_API EWord_No_Document_To_Close : public EWord {
 public:
  EWord_No_Document_To_Close();
  ~EWord_No_Document_To_Close() override;
};

// The most inputs a macro is run with.
inline constexpr int32_t Office_Macro_Max_Inputs = 13;
