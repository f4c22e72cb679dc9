/*
 * Maps action types and contexts to translated labels by their numeric value. An index past its
 * table, or an entry left blank, gives an empty text without a translation.
 */
#include "data/log/action_log.h"

#include <array>
#include <cstddef>

#include "foundation/login/translation.h"

namespace {
// Indexed by the type's value: 0 is "Ajout", 11 "Recherche textuelle".
constexpr std::array<const char*, 12> gType_Labels = {
    "Ajout",
    "Modification",
    "Suppression",
    "Ouverture",
    "Fermeture",
    "Navigation",
    "Sélection",
    "Export de données",
    "Export documentaire",
    "Traitement statistique",
    "Superposition de courbes",
    "Recherche textuelle",
};

// An empty label is a context shown without text.
constexpr std::array<const char*, 23> gContext_Labels = {
    "",
    "Arbre des Entités",
    "Vue métier",
    "Vue tableau",
    "Formulaire en lecture",
    "Formulaire en écriture",
    "Portail",
    "Tableau détaillé de la Sélection",
    "Panneau de la Recherche Textuelle",
    "KORVAL Win",
    "Modification de données",
    "Renommage",
    "Transformation en dossier (ou vice-versa)",
    "Déplacement",
    "Panneau de la Sélection",
    "Interface des Guides de Choix",
    "Application de Modèles",
    "Historique de navigation",
    "Développement externe",
    "Administration",
    "KORVAL Web",
    "",
    "",
};

// For example, context 0 or 21, both blank, and any index from 23 on all return an empty string.
template <size_t N>
std::string Label(const std::array<const char*, N>& ALabels, size_t AIndex) {
  if (AIndex >= N || *ALabels[AIndex] == '\0') return "";
  return Tr(ALabels[AIndex]);
}
}  // namespace

std::string LATToStr(TLog_Action_Type AType) { return Label(gType_Labels, AType); }
std::string LACToStr(TLog_Action_Context AContext) { return Label(gContext_Labels, AContext); }
