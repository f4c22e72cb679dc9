/*
 * Constructors and destructors of the errors raised when opening the databases, authenticating a
 * user or reaching the workflow service. Each builds a message from text passed through Tr,
 * sometimes completed by a cause, a formatted value or a caught failure's message. It hands that
 * message, with a named iEC_ code, to its base: EKORVAL_EXML, ELUMDEN, EConnection,
 * EConnection_With_Cause, EDev or EWF. Every EConnection subclass inherits the fixed "Connexion
 * impossible." line placed before its own text. Destructors are defaulted out of line.
 */
#include "foundation/database/connection_errors.h"

#include "foundation/login/translation.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"

namespace {
// The fixed text, then a line break and the database's message when there is one.
std::string With_Cause(const std::string& AText, const std::string& ACause) {
  // The text alone is returned on an empty cause, so no trailing line break appears;
  // With_Cause("A", "B") gives A, a line break, then B.
  return ACause.empty() ? AText : AText + sLineBreak + ACause;
}
}  // namespace

EKORVAL_EXML::~EKORVAL_EXML() = default;

EKORVAL_EXML_Missing::EKORVAL_EXML_Missing()
    : EKORVAL_EXML(Tr("Le fichier KORVAL.exml n'existe pas. Paramétrez la connexion grâce au Module d'Administration "
                      "pour le créer."),
                   iEC_EKORVAL_EXML_Missing) {}
EKORVAL_EXML_Missing::~EKORVAL_EXML_Missing() = default;

EKORVAL_DB::EKORVAL_DB(const std::string& ADatabase_Error)
    : EKORVAL_EXML(With_Cause(Tr("La connexion à la base de Données KORVAL a échoué."), ADatabase_Error), iEC_EKORVAL_DB) {}
EKORVAL_DB::~EKORVAL_DB() = default;

// Only the format goes through Tr; Fmt then places ADatabase where the translated text has %s, so
// the database name itself is never translated.
EDB_Busy::EDB_Busy(const std::string& ADatabase)
    : ELUMDEN(Fmt(Tr("La base de données \"%s\" est occupée par un autre programme : l'opération a été "
                     "abandonnée. Réessayez plus tard."),
                  ADatabase),
              iEC_EDB_Busy) {}
EDB_Busy::~EDB_Busy() = default;

EKORVAL_Dir_Archived_Files_Not_Found::EKORVAL_Dir_Archived_Files_Not_Found()
    : EKORVAL_EXML(Tr("Le répertoire des fichiers n'a pas été trouvé."), iEC_EKORVAL_Dir_Archived_Files_Not_Found) {}
EKORVAL_Dir_Archived_Files_Not_Found::~EKORVAL_Dir_Archived_Files_Not_Found() = default;

EKORVAL_Customer_Resources::EKORVAL_Customer_Resources()
    : EKORVAL_EXML(Tr("Le répertoire des Ressources Client n'a pas été trouvé."), iEC_EKORVAL_Customer_Resources) {}
EKORVAL_Customer_Resources::~EKORVAL_Customer_Resources() = default;

EKORVAL_DB_Archived_Files::EKORVAL_DB_Archived_Files(const std::string& ADatabase_Error)
    : EKORVAL_EXML(Tr("La connexion à la base de données des fichiers a échoué.") + sLineBreak + ADatabase_Error,
                   iEC_EKORVAL_DB_Archived_Files) {}
EKORVAL_DB_Archived_Files::~EKORVAL_DB_Archived_Files() = default;

EKORVAL_Workflow_DB::EKORVAL_Workflow_DB(const std::string& ADatabase_Error)
    : EKORVAL_EXML(With_Cause(Tr("La connexion à la base de Données des Workflows a échoué."), ADatabase_Error), iEC_EKORVAL_Workflow_DB) {}
EKORVAL_Workflow_DB::~EKORVAL_Workflow_DB() = default;

// The one-argument form delegates with iEC_EConnection, so every plain connection error carries
// that code. Subclasses choose theirs through the second constructor, and both routes put
// "Connexion impossible." and a line break before AMessage.
EConnection::EConnection(const std::string& AMessage) : EConnection(AMessage, iEC_EConnection) {}
EConnection::EConnection(const std::string& AMessage, int ACode)
    : ELUMDEN(Tr("Connexion impossible.") + sLineBreak + AMessage, ACode) {}
EConnection::~EConnection() = default;

ENo_LDAP_Connection_Defined::ENo_LDAP_Connection_Defined()
    : EConnection(Tr("Aucune connexion à un annuaire d'entreprise n'a été configurée."), iEC_ENo_LDAP_Connection_Defined) {}
ENo_LDAP_Connection_Defined::~ENo_LDAP_Connection_Defined() = default;

ENo_LDAP_Connected::ENo_LDAP_Connected(const std::string& ALines)
    : EConnection(With_Cause(Tr("Les tentatives de connexion aux annuaires définis ont toutes échoué."), ALines), iEC_ENo_LDAP_Connected) {}
ENo_LDAP_Connected::~ENo_LDAP_Connected() = default;

// From here on, each login error only supplies its own sentence and code. These constructors take
// no argument, so the message never names the login or user involved.
EOT_User_Not_Found::EOT_User_Not_Found()
    : EConnection(Tr("Aucun Type d'Entités n'a pu être trouvé qui soit associé aux Utilisateurs."),
                  iEC_EOT_User_Not_Found) {}
EOT_User_Not_Found::~EOT_User_Not_Found() = default;

EEmpty_Login::EEmpty_Login()
    : EConnection(Tr("Le login n'est pas renseigné."),
                  iEC_EEmpty_Login) {}
EEmpty_Login::~EEmpty_Login() = default;

EBind_Not_Correct::EBind_Not_Correct()
    : EConnection(Tr("Le login ou mot de passe est incorrect."),
                  iEC_EBind_Not_Correct) {}
EBind_Not_Correct::~EBind_Not_Correct() = default;

E_No_Session_Opened::E_No_Session_Opened()
    : EConnection(Tr("Aucune session n'est actuellement ouverte, l'authentification via Active "
                    "Directory est impossible."),
                  iEC_E_No_Session_Opened) {}
E_No_Session_Opened::~E_No_Session_Opened() = default;

EUser_With_No_UG::EUser_With_No_UG()
    : EConnection(Tr("Vous ne disposez pas des droits d'accès nécessaires. Contactez votre "
                    "administrateur KORVAL."),
                  iEC_EUser_With_No_UG) {}
EUser_With_No_UG::~EUser_With_No_UG() = default;

EAccount_Expired::EAccount_Expired()
    : EConnection(Tr("Votre compte a expiré."),
                  iEC_EAccount_Expired) {}
EAccount_Expired::~EAccount_Expired() = default;

EPassword_Expired::EPassword_Expired()
    : EConnection(Tr("La date de validité de votre mot de passe a été atteinte, vous devez le "
                    "modifier."),
                  iEC_EPassword_Expired) {}
EPassword_Expired::~EPassword_Expired() = default;

EManual_Connection_Only::EManual_Connection_Only()
    : EConnection(Tr("Les paramètres de connexion n'autorisent pas l'authentification automatique "
                    "d'un utilisateur."),
                  iEC_EManual_Connection_Only) {}
EManual_Connection_Only::~EManual_Connection_Only() = default;

ENo_Default_Login_Defined::ENo_Default_Login_Defined()
    : EConnection(Tr("Les paramètres de connexion autorisent la connexion d'un utilisateur par défaut "
                    "mais aucun n'a été défini."),
                  iEC_ENo_Default_Login_Defined) {}
ENo_Default_Login_Defined::~ENo_Default_Login_Defined() = default;


// EConnection_With_Cause receives two codes from the constructors below: the subclass's own iEC_
// code and the real code of the failure that led to it.
EConnection_With_Cause::~EConnection_With_Cause() = default;

// The caught failure's message comes first, then the explanation that manual connection is not
// allowed. AReal_Code is forwarded beside iEC_EManual_Connection_Prohibited, so the original
// failure's code is not lost.
EManual_Connection_Prohibited::EManual_Connection_Prohibited(int32_t AReal_Code, const std::string& AReal_Message)
    : EConnection_With_Cause(AReal_Message + sLineBreak +
                                 Tr("La connexion automatique a échoué et les paramètres de connexion n'autorisent "
                                    "pas la connexion manuelle d'un utilisateur."),
                             iEC_EManual_Connection_Prohibited, AReal_Code) {}
EManual_Connection_Prohibited::~EManual_Connection_Prohibited() = default;

// This is the opposite order from the class above: the fixed text about the tries comes first, and
// the last failure's message follows after a line break.
EMax_Number_Of_Tries_Reached::EMax_Number_Of_Tries_Reached(int32_t AReal_Code, const std::string& AReal_Message)
    : EConnection_With_Cause(Tr("Le nombre maximum de tentatives de connexion a été atteint. Le programme va se "
                                "terminer.") +
                                 sLineBreak + AReal_Message,
                             iEC_EMax_Number_Of_Tries_Reached, AReal_Code) {}
EMax_Number_Of_Tries_Reached::~EMax_Number_Of_Tries_Reached() = default;

// The password errors derive from ELUMDEN directly rather than from EConnection, so their messages
// lack the "Connexion impossible." line.
EPassword_Not_Correctly_Confirmed::EPassword_Not_Correctly_Confirmed()
    : ELUMDEN(Tr("Le mot de passe \"confirmé\" est différent du nouveau mot de passe."), iEC_EPassword_Not_Correctly_Confirmed) {}
EPassword_Not_Correctly_Confirmed::~EPassword_Not_Correctly_Confirmed() = default;

EPassword_Policy_Not_Respected::EPassword_Policy_Not_Respected()
    : ELUMDEN(Tr("Le mot de passe ne respecte pas les contraintes imposées."), iEC_EPassword_Policy_Not_Respected) {}
EPassword_Policy_Not_Respected::~EPassword_Policy_Not_Respected() = default;

EPassword_Not_Changed::EPassword_Not_Changed()
    : ELUMDEN(Tr("Le nouveau mot de passe doit être différent de l'ancien."), iEC_EPassword_Not_Changed) {}
EPassword_Not_Changed::~EPassword_Not_Changed() = default;

// The EDev errors take TRaw{} and a text not passed through Tr, so they stay in English. Their
// texts report calls made in the wrong state rather than a user's input.
EUser_Already_Connected::EUser_Already_Connected()
    : EDev(TRaw{},
           "Dev. error - You are trying to connect a user to the LUMDEN while it already has an active User. See "
           "the LUMDEN documentation for more information.",
           iEC_EUser_Already_Connected) {}
EUser_Already_Connected::~EUser_Already_Connected() = default;

// Fmt writes AID_User at %d, so a user ID of 42 gives "(ID=42)" at the end of the message.
EUser_Not_Existing::EUser_Not_Existing(int32_t AID_User)
    : EDev(TRaw{}, Fmt("Dev. error - You are trying to connect an unexisting user (ID=%d).", AID_User), iEC_EUser_Not_Existing) {}
EUser_Not_Existing::~EUser_Not_Existing() = default;

ENo_User_Connected::ENo_User_Connected()
    : EDev(TRaw{}, "Dev. error - The LUMDEN has no active user, please connect one.", iEC_ENo_User_Connected) {}
ENo_User_Connected::~ENo_User_Connected() = default;

EWF::~EWF() = default;

EWF_Connection::EWF_Connection(const std::string& ACause)
    : EWF(Tr("La connexion au service de Workflow n'a pu être établie.") + sLineBreak + ACause, iEC_EWF_Connection) {}
EWF_Connection::~EWF_Connection() = default;

// No argument is taken: the message is fixed and lists the supported database systems, so it does
// not name the system actually in use.
EWF_Not_Compatible_With_SGBD::EWF_Not_Compatible_With_SGBD()
    : EWF(Tr("Le module de workflow n'est compatible qu'avec des systèmes de bases de données SQLServer et Oracle. "
             "Access n'est pas géré."),
          iEC_EWF_Not_Compatible_With_SGBD) {}
EWF_Not_Compatible_With_SGBD::~EWF_Not_Compatible_With_SGBD() = default;
