/*
 * Defines the object exception classes. Each constructor builds a translated message, often
 * formatted with a name or identifier, and passes it with its own error code to ELUMDEN. The two
 * developer errors instead pass an untranslated English text to EDev. Helpers choose between
 * message wordings by whether a name is given, and one factory returns a heap-allocated
 * parent-modified error.
 */
#include "data/objects/objects.h"
#include "foundation/login/translation.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"

namespace {
std::string Not_Found_Message(const std::string& AName) {
  // A name made only of blanks counts as absent and gives the message without quotes.
  const std::string sName = Trim(AName);
  if (sName.empty())
    return Tr("L'Entité est inexistante. Elle a peut-être été supprimée par un autre utilisateur.");
  return Fmt(Tr("L'Entité \"%s\" est inexistante. Elle a peut-être été supprimée par un autre utilisateur."), sName);
}

// With AID_Object 42 and an empty name the text shows "(ID=42)" with no quoted name; when a name
// is given, both appear.
std::string Not_Found_Message(int32_t AID_Object, const std::string& AName) {
  const std::string sName = Trim(AName);
  if (sName.empty())
    return Fmt(Tr("L'Entité (ID=%d) est inexistante. Elle a peut-être été supprimée par un autre utilisateur."),
               AID_Object);
  return Fmt(Tr("L'Entité \"%s\" (ID=%d) est inexistante. Elle a peut-être été supprimée par un autre utilisateur."),
             sName, AID_Object);
}

// No trim here. An empty name gives the plural wording about at least one object, which the
// default EObject_User constructor uses; a name gives the wording that also forbids turning the
// object into a folder.
std::string User_Message(const std::string& AName) {
  if (AName.empty())
    return Tr("Au moins une Entité à supprimer est une personne utilisatrice de KORVAL. Il n'est pas possible de "
              "supprimer cette Entité.");
  return Fmt(Tr("\"%s\" est une personne utilisatrice de KORVAL. Il n'est pas possible de supprimer cette Entité ou "
                "de la transformer en dossier."),
             AName);
}

std::string Creation_Message(const std::string& AObject_Name, const std::string& AMessage) {
  std::string s = Fmt(Tr("La création de l'Entité \"%s\" a échoué."), AObject_Name);
  // The detail follows on its own line after CR LF; an empty detail leaves the first sentence
  // alone.
  if (!AMessage.empty()) s += "\r\n" + AMessage;
  return s;
}
}  // namespace

EObject_Empty_Name::EObject_Empty_Name() : ELUMDEN(Tr("Le nom de l'Entité est vide !"), iEC_EObject_Empty_Name) {}
EObject_Empty_Name::~EObject_Empty_Name() = default;

EObject_Creation::EObject_Creation(const std::string& AObject_Name, const std::string& AMessage)
    : ELUMDEN(Creation_Message(AObject_Name, AMessage), iEC_EObject_Creation) {}
EObject_Creation::~EObject_Creation() = default;

EObject_Parent_Not_Found::EObject_Parent_Not_Found() : ELUMDEN(Tr("L'Entité mère n'a pû être trouvée."), iEC_EObject_Parent_Not_Found) {}
EObject_Parent_Not_Found::~EObject_Parent_Not_Found() = default;

// Takes the name Get_Object_Name gives for the identifier and delegates to the name constructor.
EObject_Parent_Modified::EObject_Parent_Modified(int32_t AID_Object)
    : EObject_Parent_Modified(Get_Object_Name(AID_Object)) {}
EObject_Parent_Modified::EObject_Parent_Modified(const std::string& AObject_Name)
    : ELUMDEN(Fmt(Tr("L'Entité mère de \"%s\" a été modifiée."), AObject_Name), iEC_EObject_Parent_Modified) {}
EObject_Parent_Modified::~EObject_Parent_Modified() = default;

EObject_Sibling_Not_Found::EObject_Sibling_Not_Found() : ELUMDEN(Tr("L'Entité soeur n'existe pas."), iEC_EObject_Sibling_Not_Found) {}
EObject_Sibling_Not_Found::~EObject_Sibling_Not_Found() = default;

// Both forms share iEC_EObject_Not_Found; only the message shows whether an identifier was known.
EObject_Not_Found::EObject_Not_Found(const std::string& AName) : ELUMDEN(Not_Found_Message(AName), iEC_EObject_Not_Found) {}
EObject_Not_Found::EObject_Not_Found(int32_t AID_Object, const std::string& AName)
    : ELUMDEN(Not_Found_Message(AID_Object, AName), iEC_EObject_Not_Found) {}
EObject_Not_Found::~EObject_Not_Found() = default;

EObject_User::EObject_User() : ELUMDEN(User_Message(""), iEC_EObject_User) {}
EObject_User::EObject_User(const std::string& AObject_Name) : ELUMDEN(User_Message(AObject_Name), iEC_EObject_User) {}
EObject_User::~EObject_User() = default;

// The forbidden tokens enter through Fmt, not through Tr, so they appear unchanged whatever text
// the translation gives.
EObject_Name_Incorrect::EObject_Name_Incorrect(const std::string& AName)
    : ELUMDEN(Fmt(Tr("\"%s\" : le nom de l'Entité contient des caractères interdits (\";\" ,\"%s\", \"%s\", \"%s\" ou "
                     "\"%s\")."),
                  AName, "||", "|", "<v>", "<br>"),
              iEC_EObject_Name_Incorrect) {}
EObject_Name_Incorrect::~EObject_Name_Incorrect() = default;

EObject_Name_Already_Used::EObject_Name_Already_Used(const std::string& AName)
    : ELUMDEN(Fmt(Tr("\"%s\" : le nom est déjà utilisé et le Type d'Entités requiert des noms différents pour chacune "
                     "de ses Entités."),
                  AName),
              iEC_EObject_Name_Already_Used) {}
EObject_Name_Already_Used::~EObject_Name_Already_Used() = default;

EObject_Type_Not_Found::EObject_Type_Not_Found(int32_t AID_Object_Type)
    : ELUMDEN(Fmt(Tr("Le Type d'Entités (ID=%d) n'a pas pu être trouvé."), AID_Object_Type), iEC_EObject_Type_Not_Found) {}
EObject_Type_Not_Found::~EObject_Type_Not_Found() = default;

// Without a name the message covers objects of the tree; with one it names the single object.
EObjects_Not_Deletable::EObjects_Not_Deletable()
    : ELUMDEN(Tr("Vous n'avez pas les droits nécessaires pour supprimer certaines des Entités de l'arborescence. La "
                 "suppression est annulée."),
              iEC_EObjects_Not_Deletable) {}
EObjects_Not_Deletable::EObjects_Not_Deletable(const std::string& AObject_Name)
    : ELUMDEN(Fmt(Tr("Vous n'avez pas les droits nécessaire pour supprimer l'Entité \"%s\". La suppression est "
                     "annulée."),
                  AObject_Name),
              iEC_EObjects_Not_Deletable) {}
EObjects_Not_Deletable::~EObjects_Not_Deletable() = default;

// Built in English without Tr, with the calling function's name in front of the text.
EObject_Data_Not_Initialized::EObject_Data_Not_Initialized(const std::string& AFunction_Name)
    : EDev(TRaw{},
           AFunction_Name + ": This method of TObject_Data cannot be called before calling the \"Reinitialize\" "
                            "method.",
           iEC_EObject_Data_Not_Initialized) {}
EObject_Data_Not_Initialized::~EObject_Data_Not_Initialized() = default;

// Raised for Delete_Objects when its objects belong to more than one object type.
EDelete_Objects_Many_OTs::EDelete_Objects_Many_OTs()
    : EDev(TRaw{}, "Delete_Objects: This function cannot be called with Objects belonging to different Object Types.",
           iEC_EDelete_Objects_Many_OTs) {}
EDelete_Objects_Many_OTs::~EDelete_Objects_Many_OTs() = default;

// The caller owns the returned exception and must delete it or throw it.
EObject_Parent_Modified* Creer_Instance_Erreur_Parente_Modifiee(int32_t AID_Object) {
  return new EObject_Parent_Modified(AID_Object);
}
