// The installation's connection and authentication settings: the enciphered
// configuration file "Administration/Configuration/KORVAL.exml".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/connection_settings.h"
#include "lumden/export.h"
#include "lumden/object_list.h"

enum TA_Authentification_Type : uint8_t { atKORVAL = 0, atLDAP = 1 };
enum TA_Automated_Connection_Type : uint8_t { actManual = 0, actDefault_User = 1, actWindows_Login = 2 };
enum TA_LDAP_Authentification_Type : uint8_t { latLogin = 0, latLogin_And_Users_Groups = 1 };

// The whole configuration file. Destroying it destroys its connections.
class LUMDEN_API TA_KORVAL_Connection_Settings : public TObject {
 public:
  // The defaults of a new installation.
  TA_KORVAL_Connection_Settings();
  // The set read from the file's "TCS" element (absent values read as 0, empty or false).
  explicit TA_KORVAL_Connection_Settings(const TXML_Node& ANode);
  ~TA_KORVAL_Connection_Settings() override;
  TA_KORVAL_Connection_Settings(const TA_KORVAL_Connection_Settings&) = delete;
  TA_KORVAL_Connection_Settings& operator=(const TA_KORVAL_Connection_Settings&) = delete;

  virtual TA_Connection_Settings* Get_Connection_Settings_DB();
  virtual TA_Connection_Settings* Get_Connection_Settings_Archived_Files();
  virtual TA_Connection_Settings* Get_Connection_Settings_Workflow();
  // Stored with a trailing delimiter, and completed with the installation directory.
  virtual void Set_Dir_Customer_Resources(const std::string& ADir);
  virtual std::string Get_Dir_Customer_Resources();
  virtual void Set_Authentification_Type(TA_Authentification_Type AType);
  virtual TA_Authentification_Type Get_Authentification_Type();
  virtual void Set_Automated_Connection_Type(TA_Automated_Connection_Type AType);
  virtual TA_Automated_Connection_Type Get_Automated_Connection_Type();
  virtual void Set_Default_Login(const std::string& ALogin);
  virtual std::string Get_Default_Login();
  virtual void Set_Password_Default_Login(const std::string& APassword);
  virtual std::string Get_Password_Default_Login();
  virtual void Set_Prohibit_Manual_Connection(bool AProhibit);
  virtual bool Get_Prohibit_Manual_Connection();
  virtual void Set_Strong_Password(bool AStrong);
  virtual bool Get_Strong_Password();
  virtual void Set_Display_Users_List(bool ADisplay);
  virtual bool Get_Display_Users_List();
  virtual TObjectList* Get_OL_LDAP_Connection_Settings();
  virtual void Set_Code_Language(const std::string& ACode);
  virtual std::string Get_Code_Language();
  virtual void Set_URL_Indexing_Engine(const std::string& AURL);
  virtual std::string Get_URL_Indexing_Engine();
  virtual void Set_URL_Workflow(const std::string& AURL);
  virtual std::string Get_URL_Workflow();
  virtual void Set_LDAP_Authentification_Type(TA_LDAP_Authentification_Type AType);
  virtual TA_LDAP_Authentification_Type Get_LDAP_Authentification_Type();
  virtual void Set_Action(TDB_Action AAction);
  // Its own action, else dbaModif when the main database, the archived files
  // or a directory server has a pending change.
  virtual TDB_Action Get_Action();
  // Every configured connection, in order; raises the first failure's coded error.
  virtual void Test_Connections();
  // Enciphers the set into the configuration file (replacing it whole or not at all).
  virtual void Write();
  // The credential that the workflow client gives the workflow server with
  // each user's login (enciphered in the file with the workflow address;
  // empty by default). It never reaches a log or a message.
  virtual void Set_WF_Application_Credential(const std::string& ACredential);
  virtual std::string Get_WF_Application_Credential();

  // The customer-resources folder made absolute.
  const std::string& Get_Dir_CR_Completed() const { return sDir_CR_Completed; }
  // The set as the plain XML text that the file enciphers.
  std::string To_Plain_XML();

 private:
  std::string sDir_CR_Completed;

 public:
  std::unique_ptr<TA_Connection_Settings> Connection_Settings_DB;
  std::unique_ptr<TA_Connection_Settings> Connection_Settings_Archived_Files;
  std::unique_ptr<TA_Connection_Settings> Connection_Settings_Workflow;
  std::unique_ptr<TObjectList> OL_LDAP_Connection_Settings;  // owning list of TA_CS_LDAP
  std::string sDir_CR;
  TA_Authentification_Type iAuthentification_Type;
  TA_Automated_Connection_Type iAutomated_Connection_Type;
  std::string sDefault_Login;
  std::string sPassword_Default_Login;
  bool bProhibit_Manual_Connection;
  bool bStrong_Password;
  bool bDisplay_Users_List;
  TA_LDAP_Authentification_Type iLDAP_Authentification_Type;
  std::string sCode_Language;
  std::string sURL_Indexing_Engine;
  std::string sURL_Workflow;
  TDB_Action iAction;
  std::string sWF_Application_Credential;
};

// The settings read from the configuration file (the caller owns them); when
// the file is missing, the defaults when asked, else EKORVAL_EXML_Missing (269).
// A file that does not decipher or parse raises EKORVAL_EXML (268).
LUMDEN_EXPORT TA_KORVAL_Connection_Settings* Create_KORVAL_Connection_Settings(bool ACreate_If_Missing);

// The language code of the session's settings, "fr" without settings or code.
LUMDEN_EXPORT std::string Get_Default_Language_Code();
