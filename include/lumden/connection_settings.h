// The settings of one connection (database, folder or directory server).
#pragma once

#include <cstdint>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/db_type.h"
#include "lumden/export.h"

// One connection: sName holds the database name (or the Access file name).
class LUMDEN_API TA_Connection_Settings : public TNamed_Object {
 public:
  // Kind SQL Server, everything else empty; nothing pending.
  TA_Connection_Settings();
  TA_Connection_Settings(const TA_Connection_Settings& AObject);
  // The element's attributes; absent ones read as 0 or empty.
  TA_Connection_Settings(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TA_Connection_Settings() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual TDB_Type Get_DB_Type();
  // Also empties the path and the database name.
  virtual void Set_DB_Type(TDB_Type ADB_Type);
  virtual std::string Get_Path();
  // Trimmed; a folder gets its trailing delimiter; folders of the Access and
  // directory kinds are completed with the installation directory.
  virtual void Set_Path(const std::string& APath);
  virtual std::string Get_Login();
  virtual void Set_Login(const std::string& ALogin);
  virtual std::string Get_Password();
  virtual void Set_Password(const std::string& APassword);
  virtual int32_t Get_Port();
  virtual void Set_Port(int32_t APort);
  // The completed folder for the directory and LDAP kinds, else the connection string.
  virtual std::string Get_Connection_String();

  // The path made absolute (Access and directory kinds).
  const std::string& Get_Path_Completed() const { return sPath_Completed; }

 private:
  std::string sPath_Completed;

 public:
  TDB_Type iDB_Type;
  std::string sPath;
  std::string sLogin;
  std::string sPassword;
  int32_t iPort;
};

// One directory server.
class LUMDEN_API TA_CS_LDAP : public TA_Connection_Settings {
 public:
  TA_CS_LDAP();
  TA_CS_LDAP(const TA_CS_LDAP& AObject);
  TA_CS_LDAP(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TA_CS_LDAP() override;

  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  virtual void Set_Active_Directory(bool AActive_Directory);
  virtual bool Get_Active_Directory();
  virtual void Set_Root(const std::string& ARoot);
  virtual std::string Get_Root();
  virtual void Set_Field_Login(const std::string& AField);
  virtual std::string Get_Field_Login();
  virtual void Set_Field_Name(const std::string& AField);
  virtual std::string Get_Field_Name();
  virtual void Set_Field_Member_Of(const std::string& AField);
  virtual std::string Get_Field_Member_Of();
  virtual void Set_Field_EMail(const std::string& AField);
  virtual std::string Get_Field_EMail();

  bool bActive_Directory;
  std::string sDNS_Domain;
  std::string sField_Login;
  std::string sField_Name;
  std::string sField_Member_Of;
  std::string sField_EMail;
};

// New settings with their defaults; the caller owns them.
LUMDEN_EXPORT TA_Connection_Settings* Create_Connection_Settings();
LUMDEN_EXPORT TA_CS_LDAP* Create_CS_LDAP();
