#include "foundation/objects/type_names.h"

#include "foundation/login/translation.h"

namespace {
struct TType_Label {
  int32_t iTD;
  const char* sLabel;
};

// French resource texts, translated when asked for.
constexpr TType_Label gLabels[] = {
    {1, Tr_Noop("Booléen")},
    {3, Tr_Noop("Texte court")},
    {4, Tr_Noop("Enumération")},
    {6, Tr_Noop("Tableau")},
    {9, Tr_Noop("Texte long")},
    {12, Tr_Noop("Lien")},
    {13, Tr_Noop("Groupe")},
    {50, Tr_Noop("Valeur unique")},
    {51, Tr_Noop("Intervalle")},
    {52, Tr_Noop("Intervalle+valeur moyenne")},
    {61, Tr_Noop("Série")},
    {62, Tr_Noop("Valeur de cellule")},
    {63, Tr_Noop("Graphique")},
    {80, Tr_Noop("Date")},
    {81, Tr_Noop("Date et heure")},
    {100, Tr_Noop("Fichier")},
    {110, Tr_Noop("Email")},
    {111, Tr_Noop("URL")},
    {121, Tr_Noop("Lien ->")},
    {122, Tr_Noop("Lien <-")},
    {123, Tr_Noop("Lien <->")},
    {1004, Tr_Noop("Fichier (archive)")},
    {1200, Tr_Noop("Entité associative")},
    {-1, Tr_Noop("Type d'Entités")},
    {-2, Tr_Noop("Onglet")},
    {-3, Tr_Noop("Entité")},
    {-4, Tr_Noop("Caractéristique")},
    {-6, Tr_Noop("Unité")},
    {-8, Tr_Noop("Type de Liens")},
    {-9, Tr_Noop("Source")},
    {-10, Tr_Noop("Type de Tableau")},
    {-11, Tr_Noop("Utilisateur")},
    {-12, Tr_Noop("Groupe d'Utilisateurs")},
    {-14, Tr_Noop("Type de Fichiers")},
    {-15, Tr_Noop("Modèle")},
    {-16, Tr_Noop("Application de Modèle")},
    {-17, Tr_Noop("Modèle d'Extraction")},
    {-18, Tr_Noop("Cahier des Charges")},
    {-19, Tr_Noop("Guide de Choix")},
    {-20, Tr_Noop("Question de Guide de Choix")},
    {-21, Tr_Noop("Réponse de Guide de Choix")},
    {-29, Tr_Noop("Ensemble de Caractéristiques")},
    {-30, Tr_Noop("\"Niveau\" d'un Ensemble de Caractéristiques")},
    {-31, Tr_Noop("Langue")},
    {-33, Tr_Noop("Traduction d'un Type d'Entités")},
    {-34, Tr_Noop("Traduction d'une Caractéristique")},
    {-35, Tr_Noop("Traduction d'une Vue Métier")},
    {-36, Tr_Noop("Traduction d'un Guide de Choix")},
    {-37, Tr_Noop("Traduction d'une Question")},
    {-38, Tr_Noop("Traduction d'une Réponse")},
    {-40, Tr_Noop("Ensemble d'Equivalences Entité/Entier")},
    {-41, Tr_Noop("Ensemble d'Equivalences Entité/Chaine")},
    {-42, Tr_Noop("Ensemble d'Equivalences Caractéristique/Entier")},
    {-43, Tr_Noop("Ensemble d'Equivalences Caractéristique/Chaine")},
    {-55, Tr_Noop("Log d'Utilisation")},
    {-56, Tr_Noop("Action d'un Log d'Utilisation")},
    {-57, Tr_Noop("Exportation")},
    {-61, Tr_Noop("Conversion")},
    {-91, Tr_Noop("Traçabilité")},
    {-92, Tr_Noop("Information")},
    {-101, Tr_Noop("Type de Séries")},
    {-111, Tr_Noop("Association Utilisateur / Groupe d'Utilisateurs")},
    {-131, Tr_Noop("Droit sur une Fonctionnalité")},
    {-132, Tr_Noop("Droit sur une Entité")},
    {-133, Tr_Noop("Droit sur un Type d'Entités")},
    {-135, Tr_Noop("Droit sur une Caractéristique")},
    {-151, Tr_Noop("Entrée / Sortie")},
    {-161, Tr_Noop("Entrée / Sortie Appliquée")},
    {-171, Tr_Noop("Balise")},
    {-181, Tr_Noop("Critère")},
};
}  // namespace

std::string TDToStr(int32_t ATD) {
  for (const TType_Label& Row : gLabels)
    if (Row.iTD == ATD) return Tr(Row.sLabel);
  return "";
}
