// Errors of the configuration file, of the connection tests, of the directory servers and of login.
#pragma once

#include <string>

#include "lumden/coded_error.h"

// 268: the configuration file cannot be used (the message says why).
class LUMDEN_API EKORVAL_EXML : public ELUMDEN {
 public:
  explicit EKORVAL_EXML(const std::string& AMessage) : ELUMDEN(AMessage, iEC_EKORVAL_EXML) {}
  ~EKORVAL_EXML() override;

 protected:
  EKORVAL_EXML(const std::string& AMessage, int ACode) : ELUMDEN(AMessage, ACode) {}
};

class LUMDEN_API EKORVAL_EXML_Missing : public EKORVAL_EXML {
 public:
  EKORVAL_EXML_Missing();
  ~EKORVAL_EXML_Missing() override;
};

class LUMDEN_API EKORVAL_DB : public EKORVAL_EXML {
 public:
  explicit EKORVAL_DB(const std::string& ADatabase_Error);
  ~EKORVAL_DB() override;
};

class LUMDEN_API EKORVAL_Dir_Archived_Files_Not_Found : public EKORVAL_EXML {
 public:
  EKORVAL_Dir_Archived_Files_Not_Found();
  ~EKORVAL_Dir_Archived_Files_Not_Found() override;
};

class LUMDEN_API EKORVAL_Customer_Resources : public EKORVAL_EXML {
 public:
  EKORVAL_Customer_Resources();
  ~EKORVAL_Customer_Resources() override;
};

class LUMDEN_API EKORVAL_DB_Archived_Files : public EKORVAL_EXML {
 public:
  explicit EKORVAL_DB_Archived_Files(const std::string& ADatabase_Error);
  ~EKORVAL_DB_Archived_Files() override;
};

class LUMDEN_API EKORVAL_Workflow_DB : public EKORVAL_EXML {
 public:
  explicit EKORVAL_Workflow_DB(const std::string& ADatabase_Error);
  ~EKORVAL_Workflow_DB() override;
};

// 308: other programs kept the database busy past a statement's wait (an
// embedded file whose lock other processes held for 30 s); the message names
// the database. The operation fails as for any other error: what it wrote in
// its transaction goes with the rollback.
class LUMDEN_API EDB_Busy : public ELUMDEN {
 public:
  explicit EDB_Busy(const std::string& ADatabase);
  ~EDB_Busy() override;
};

// 256: connection and login errors: "Connexion impossible." and a line break first.
class LUMDEN_API EConnection : public ELUMDEN {
 public:
  explicit EConnection(const std::string& AMessage);
  ~EConnection() override;

 protected:
  EConnection(const std::string& AMessage, int ACode);
};

class LUMDEN_API ENo_LDAP_Connection_Defined : public EConnection {
 public:
  ENo_LDAP_Connection_Defined();
  ~ENo_LDAP_Connection_Defined() override;
};

class LUMDEN_API ENo_LDAP_Connected : public EConnection {
 public:
  // The lines of the failed attempts, possibly none.
  explicit ENo_LDAP_Connected(const std::string& ALines);
  ~ENo_LDAP_Connected() override;
};

// Login errors (257-279): each a fixed French text after "Connexion impossible.".
class LUMDEN_API EOT_User_Not_Found : public EConnection {
 public:
  EOT_User_Not_Found();
  ~EOT_User_Not_Found() override;
};
class LUMDEN_API EEmpty_Login : public EConnection {
 public:
  EEmpty_Login();
  ~EEmpty_Login() override;
};
class LUMDEN_API EBind_Not_Correct : public EConnection {
 public:
  EBind_Not_Correct();
  ~EBind_Not_Correct() override;
};
class LUMDEN_API E_No_Session_Opened : public EConnection {
 public:
  E_No_Session_Opened();
  ~E_No_Session_Opened() override;
};
class LUMDEN_API EUser_With_No_UG : public EConnection {
 public:
  EUser_With_No_UG();
  ~EUser_With_No_UG() override;
};
class LUMDEN_API EAccount_Expired : public EConnection {
 public:
  EAccount_Expired();
  ~EAccount_Expired() override;
};
class LUMDEN_API EPassword_Expired : public EConnection {
 public:
  EPassword_Expired();
  ~EPassword_Expired() override;
};
class LUMDEN_API EManual_Connection_Only : public EConnection {
 public:
  EManual_Connection_Only();
  ~EManual_Connection_Only() override;
};
class LUMDEN_API ENo_Default_Login_Defined : public EConnection {
 public:
  ENo_Default_Login_Defined();
  ~ENo_Default_Login_Defined() override;
};

// A failed login wrapped in a verdict of its own; iReal_Error_Code keeps the
// failed login's code, whose message comes first (280) or last (282).
class LUMDEN_API EConnection_With_Cause : public EConnection {
 public:
  ~EConnection_With_Cause() override;
  int32_t iReal_Error_Code;

 protected:
  EConnection_With_Cause(const std::string& AMessage, int ACode, int32_t AReal_Code)
      : EConnection(AMessage, ACode), iReal_Error_Code(AReal_Code) {}
};

// 280: the automatic login failed and a typed one is not allowed.
class LUMDEN_API EManual_Connection_Prohibited : public EConnection_With_Cause {
 public:
  EManual_Connection_Prohibited(int32_t AReal_Code, const std::string& AReal_Message);
  ~EManual_Connection_Prohibited() override;
};

// 282: a failure from the third counted login attempt on.
class LUMDEN_API EMax_Number_Of_Tries_Reached : public EConnection_With_Cause {
 public:
  EMax_Number_Of_Tries_Reached(int32_t AReal_Code, const std::string& AReal_Message);
  ~EMax_Number_Of_Tries_Reached() override;
};

// Password changes of the active user (283-285).
class LUMDEN_API EPassword_Not_Correctly_Confirmed : public ELUMDEN {
 public:
  EPassword_Not_Correctly_Confirmed();
  ~EPassword_Not_Correctly_Confirmed() override;
};
class LUMDEN_API EPassword_Policy_Not_Respected : public ELUMDEN {
 public:
  EPassword_Policy_Not_Respected();
  ~EPassword_Policy_Not_Respected() override;
};
class LUMDEN_API EPassword_Not_Changed : public ELUMDEN {
 public:
  EPassword_Not_Changed();
  ~EPassword_Not_Changed() override;
};

// 3336: a call that needs the active user came before any login.
class LUMDEN_API ENo_User_Connected : public EDev {
 public:
  ENo_User_Connected();
  ~ENo_User_Connected() override;
};

// 3337: a user is activated while another one is active.
class LUMDEN_API EUser_Already_Connected : public EDev {
 public:
  EUser_Already_Connected();
  ~EUser_Already_Connected() override;
};

// 3338: the identifier names no user.
class LUMDEN_API EUser_Not_Existing : public EDev {
 public:
  explicit EUser_Not_Existing(int32_t AID_User);
  ~EUser_Not_Existing() override;
};

// Workflow errors raised by the connection test; the workflow client adds the others.
class LUMDEN_API EWF : public ELUMDEN {
 public:
  ~EWF() override;

 protected:
  EWF(const std::string& AMessage, int ACode) : ELUMDEN(AMessage, ACode) {}
};

class LUMDEN_API EWF_Connection : public EWF {
 public:
  explicit EWF_Connection(const std::string& ACause);
  ~EWF_Connection() override;
};

class LUMDEN_API EWF_Not_Compatible_With_SGBD : public EWF {
 public:
  EWF_Not_Compatible_With_SGBD();
  ~EWF_Not_Compatible_With_SGBD() override;
};
