/*
 * Constructors and destructors of the connection and workflow errors. Each builds its message from
 * a text passed through Tr, sometimes followed by a line break and a cause from the caller, and
 * hands it with a fixed numeric code to its base. The EConnection family puts its own fixed line
 * before every message, so a subclass only supplies the detail. Destructors are defaulted out of
 * line, and the classes keep no state beyond what their bases store.
 */
#include "foundation/connection_errors.h"

#include "foundation/translation.h"
#include "platform/sys_utils.h"

namespace {
// The fixed text, then a line break and the database's message when there is one.
std::string With_Cause(const std::string& AText, const std::string& ACause) {
  // An empty cause adds nothing, so a connection that reported no message leaves no dangling line
  // break: for "X" and "" the result is "X", and for "X" and "Y" it is "X", a line break, then
  // "Y".
  return ACause.empty() ? AText : AText + sLineBreak + ACause;
}
}  // namespace

EKORVAL_EXML::~EKORVAL_EXML() = default;

EKORVAL_EXML_Missing::EKORVAL_EXML_Missing()
    : EKORVAL_EXML(Tr("Le fichier KORVAL.exml n'existe pas. Paramétrez la connexion grâce au Module d'Administration "
                      "pour le créer."),
                   269) {}
EKORVAL_EXML_Missing::~EKORVAL_EXML_Missing() = default;

EKORVAL_DB::EKORVAL_DB(const std::string& ADatabase_Error)
    : EKORVAL_EXML(With_Cause(Tr("La connexion à la base de Données KORVAL a échoué."), ADatabase_Error), 270) {}
EKORVAL_DB::~EKORVAL_DB() = default;

EKORVAL_Dir_Archived_Files_Not_Found::EKORVAL_Dir_Archived_Files_Not_Found()
    : EKORVAL_EXML(Tr("Le répertoire des fichiers n'a pas été trouvé."), 272) {}
EKORVAL_Dir_Archived_Files_Not_Found::~EKORVAL_Dir_Archived_Files_Not_Found() = default;

EKORVAL_Customer_Resources::EKORVAL_Customer_Resources()
    : EKORVAL_EXML(Tr("Le répertoire des Ressources Client n'a pas été trouvé."), 273) {}
EKORVAL_Customer_Resources::~EKORVAL_Customer_Resources() = default;

EKORVAL_DB_Archived_Files::EKORVAL_DB_Archived_Files(const std::string& ADatabase_Error)
    : EKORVAL_EXML(Tr("La connexion à la base de données des fichiers a échoué.") + sLineBreak + ADatabase_Error,
                   274) {}
EKORVAL_DB_Archived_Files::~EKORVAL_DB_Archived_Files() = default;

EKORVAL_Workflow_DB::EKORVAL_Workflow_DB(const std::string& ADatabase_Error)
    : EKORVAL_EXML(With_Cause(Tr("La connexion à la base de Données des Workflows a échoué."), ADatabase_Error), 298) {}
EKORVAL_Workflow_DB::~EKORVAL_Workflow_DB() = default;

// The one-argument form delegates, so every EConnection built without its own code carries 256.
// Subclasses pass their own code through the second constructor, and both routes put "Connexion
// impossible." and a line break before AMessage.
EConnection::EConnection(const std::string& AMessage) : EConnection(AMessage, 256) {}
EConnection::EConnection(const std::string& AMessage, int ACode)
    : ELUMDEN(Tr("Connexion impossible.") + sLineBreak + AMessage, ACode) {}
EConnection::~EConnection() = default;

ENo_LDAP_Connection_Defined::ENo_LDAP_Connection_Defined()
    : EConnection(Tr("Aucune connexion à un annuaire d'entreprise n'a été configurée."), 302) {}
ENo_LDAP_Connection_Defined::~ENo_LDAP_Connection_Defined() = default;

ENo_LDAP_Connected::ENo_LDAP_Connected(const std::string& ALines)
    : EConnection(With_Cause(Tr("Les tentatives de connexion aux annuaires définis ont toutes échoué."), ALines), 303) {}
ENo_LDAP_Connected::~ENo_LDAP_Connected() = default;

// This message goes to EDev with TRaw{} and is not passed through Tr, unlike the other messages
// here.
ENo_User_Connected::ENo_User_Connected()
    : EDev(TRaw{}, "Dev. error - The LUMDEN has no active user, please connect one.", 3336) {}
ENo_User_Connected::~ENo_User_Connected() = default;

EWF::~EWF() = default;

EWF_Connection::EWF_Connection(const std::string& ACause)
    : EWF(Tr("La connexion au service de Workflow n'a pu être établie.") + sLineBreak + ACause, 289) {}
EWF_Connection::~EWF_Connection() = default;

EWF_Not_Compatible_With_SGBD::EWF_Not_Compatible_With_SGBD()
    : EWF(Tr("Le module de workflow n'est compatible qu'avec des systèmes de bases de données SQLServer et Oracle. "
             "Access n'est pas géré."),
          305) {}
EWF_Not_Compatible_With_SGBD::~EWF_Not_Compatible_With_SGBD() = default;
