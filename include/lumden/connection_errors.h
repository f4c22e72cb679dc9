// Errors of the configuration file, of the connection tests, of the directory servers and of login.
#pragma once

#include <string>

#include "lumden/coded_error.h"

// 268: the configuration file cannot be used (the message says why).
class LUMDEN_API EKORVAL_EXML : public ELUMDEN {
 public:
  explicit EKORVAL_EXML(const std::string& AMessage) : ELUMDEN(AMessage, 268) {}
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

// 3336: a call that needs the active user came before any login.
class LUMDEN_API ENo_User_Connected : public EDev {
 public:
  ENo_User_Connected();
  ~ENo_User_Connected() override;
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
