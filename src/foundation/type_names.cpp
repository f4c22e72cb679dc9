/*
 * Gives the display label of a type code. A fixed table pairs each code with a French resource
 * text, and TDToStr returns the text of the first matching row, passed through Tr so that the
 * caller gets it in the current language. A code absent from the table gives an empty string.
 */
#include "foundation/type_names.h"

#include "foundation/translation.h"

namespace {
// One row of the table: a type code and its untranslated label.
struct TType_Label {
  int32_t iTD;
  const char* sLabel;
};

// French resource texts, translated when asked for.
constexpr TType_Label gLabels[] = {
    {1, "Booléen"},
    {3, "Texte court"},
    {4, "Enumération"},
    {6, "Tableau"},
    {9, "Texte long"},
    {12, "Lien"},
    {13, "Groupe"},
    {50, "Valeur unique"},
    {51, "Intervalle"},
    {52, "Intervalle+valeur moyenne"},
    {61, "Série"},
    {62, "Valeur de cellule"},
    {63, "Graphique"},
    {80, "Date"},
    {81, "Date et heure"},
    {100, "Fichier"},
    {110, "Email"},
    {111, "URL"},
    {121, "Lien ->"},
    {122, "Lien <-"},
    {123, "Lien <->"},
    {1004, "Fichier (archive)"},
    {1200, "Entité associative"},
    {-1, "Type d'Entités"},
    {-2, "Onglet"},
    {-3, "Entité"},
    {-4, "Caractéristique"},
    {-6, "Unité"},
    {-8, "Type de Liens"},
    {-9, "Source"},
    {-10, "Type de Tableau"},
    {-11, "Utilisateur"},
    {-12, "Groupe d'Utilisateurs"},
    {-14, "Type de Fichiers"},
    {-15, "Modèle"},
    {-16, "Application de Modèle"},
    {-17, "Modèle d'Extraction"},
    {-18, "Cahier des Charges"},
    {-19, "Guide de Choix"},
    {-20, "Question de Guide de Choix"},
    {-21, "Réponse de Guide de Choix"},
    {-29, "Ensemble de Caractéristiques"},
    {-30, "\"Niveau\" d'un Ensemble de Caractéristiques"},
    {-31, "Langue"},
    {-33, "Traduction d'un Type d'Entités"},
    {-34, "Traduction d'une Caractéristique"},
    {-35, "Traduction d'une Vue Métier"},
    {-36, "Traduction d'un Guide de Choix"},
    {-37, "Traduction d'une Question"},
    {-38, "Traduction d'une Réponse"},
    {-40, "Ensemble d'Equivalences Entité/Entier"},
    {-41, "Ensemble d'Equivalences Entité/Chaine"},
    {-42, "Ensemble d'Equivalences Caractéristique/Entier"},
    {-43, "Ensemble d'Equivalences Caractéristique/Chaine"},
    {-55, "Log d'Utilisation"},
    {-56, "Action d'un Log d'Utilisation"},
    {-57, "Exportation"},
    {-61, "Conversion"},
    {-91, "Traçabilité"},
    {-92, "Information"},
    {-101, "Type de Séries"},
    {-111, "Association Utilisateur / Groupe d'Utilisateurs"},
    {-131, "Droit sur une Fonctionnalité"},
    {-132, "Droit sur une Entité"},
    {-133, "Droit sur un Type d'Entités"},
    {-135, "Droit sur une Caractéristique"},
    {-151, "Entrée / Sortie"},
    {-161, "Entrée / Sortie Appliquée"},
    {-171, "Balise"},
    {-181, "Critère"},
};
}  // namespace

// A linear scan in table order, so if a code appeared twice the first row would win. A code with
// no row, such as 2 or 0, returns "" without calling Tr.
std::string TDToStr(int32_t ATD) {
  for (const TType_Label& Row : gLabels)
    if (Row.iTD == ATD) return Tr(Row.sLabel);
  return "";
}
