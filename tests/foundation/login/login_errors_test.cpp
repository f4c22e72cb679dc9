// The error classes of connection and login: code, family and text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "foundation/database/connection_errors.h"

namespace {

// One row per error class: a factory, the expected code, whether the class belongs to the
// connection family, and its text without the family prefix.
struct TError_Case {
  std::function<ECoded_Error*()> New;
  int32_t iCode;
  bool bConnection;  // "Connexion impossible." and a line break first
  std::string sText;
};

TEST(Login_Errors, CodesFamiliesAndTexts) {
  // Codes 280 and 282 wrap another error: 280 puts the given cause before its own text and 282
  // after it. Code 303 appends its line after a CRLF, and EUser_Not_Existing writes the given ID
  // into its text.
  const TError_Case Cases[] = {
      {[] { return new EOT_User_Not_Found(); }, 257, true,
       "Aucun Type d'Entités n'a pu être trouvé qui soit associé aux Utilisateurs."},
      {[] { return new EEmpty_Login(); }, 258, true, "Le login n'est pas renseigné."},
      {[] { return new EBind_Not_Correct(); }, 259, true, "Le login ou mot de passe est incorrect."},
      {[] { return new E_No_Session_Opened(); }, 260, true,
       "Aucune session n'est actuellement ouverte, l'authentification via Active Directory est impossible."},
      {[] { return new EUser_With_No_UG(); }, 261, true,
       "Vous ne disposez pas des droits d'accès nécessaires. Contactez votre administrateur KORVAL."},
      {[] { return new EAccount_Expired(); }, 265, true, "Votre compte a expiré."},
      {[] { return new EPassword_Expired(); }, 266, true,
       "La date de validité de votre mot de passe a été atteinte, vous devez le modifier."},
      {[] { return new EManual_Connection_Only(); }, 278, true,
       "Les paramètres de connexion n'autorisent pas l'authentification automatique d'un utilisateur."},
      {[] { return new ENo_Default_Login_Defined(); }, 279, true,
       "Les paramètres de connexion autorisent la connexion d'un utilisateur par défaut mais aucun n'a été défini."},
      {[] { return new EManual_Connection_Prohibited(259, "cause"); }, 280, true,
       "cause\r\nLa connexion automatique a échoué et les paramètres de connexion n'autorisent pas la connexion "
       "manuelle d'un utilisateur."},
      {[] { return new EMax_Number_Of_Tries_Reached(259, "cause"); }, 282, true,
       "Le nombre maximum de tentatives de connexion a été atteint. Le programme va se terminer.\r\ncause"},
      {[] { return new EPassword_Not_Correctly_Confirmed(); }, 283, false,
       "Le mot de passe \"confirmé\" est différent du nouveau mot de passe."},
      {[] { return new EPassword_Policy_Not_Respected(); }, 284, false,
       "Le mot de passe ne respecte pas les contraintes imposées."},
      {[] { return new EPassword_Not_Changed(); }, 285, false,
       "Le nouveau mot de passe doit être différent de l'ancien."},
      {[] { return new ENo_LDAP_Connection_Defined(); }, 302, true,
       "Aucune connexion à un annuaire d'entreprise n'a été configurée."},
      {[] { return new ENo_LDAP_Connected("line"); }, 303, true,
       "Les tentatives de connexion aux annuaires définis ont toutes échoué.\r\nline"},
      {[] { return new ENo_User_Connected(); }, 3336, false,
       "Dev. error - The LUMDEN has no active user, please connect one."},
      {[] { return new EUser_Already_Connected(); }, 3337, false,
       "Dev. error - You are trying to connect a user to the LUMDEN while it already has an active User. See the "
       "LUMDEN documentation for more information."},
      {[] { return new EUser_Not_Existing(42); }, 3338, false,
       "Dev. error - You are trying to connect an unexisting user (ID=42)."},
  };
  for (const TError_Case& Case : Cases) {
    // Each error is owned here, so it is freed after its checks.
    std::unique_ptr<ECoded_Error> Error(Case.New());
    EXPECT_EQ(Error->iError_Code, Case.iCode);
    EXPECT_EQ(dynamic_cast<EConnection*>(Error.get()) != nullptr, Case.bConnection) << Case.iCode;
    // Connection errors begin with "Connexion impossible." and a CRLF; the others show only their
    // own text.
    EXPECT_EQ(Error->Message(), (Case.bConnection ? "Connexion impossible.\r\n" : "") + Case.sText) << Case.iCode;
    // Codes from 3336 up must be EDev and all lower codes the other family, so the two families
    // split the table at that code.
    EXPECT_EQ(dynamic_cast<EDev*>(Error.get()) != nullptr, Case.iCode >= 3336) << Case.iCode;
    EXPECT_EQ(dynamic_cast<ELUMDEN*>(Error.get()) != nullptr, Case.iCode < 3336) << Case.iCode;
  }
  // The wrapped code is kept apart from the class's own code: here 280 and 282 report 266 and 259.
  EXPECT_EQ(EManual_Connection_Prohibited(266, "").iReal_Error_Code, 266);
  EXPECT_EQ(EMax_Number_Of_Tries_Reached(259, "").iReal_Error_Code, 259);
}

}  // namespace
