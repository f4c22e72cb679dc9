/*
 * Maps a type code to its display label. A fixed table pairs each code with a French text wrapped
 * in Tr_Noop, and TDToStr looks the code up there. The matching text is passed through Tr, which
 * gives the label in the form that is asked for. A code that has no row in the table yields an
 * empty label.
 */
#include "foundation/objects/type_names.h"

#include "foundation/login/translation.h"
#include "lumden/type_codes.h"

namespace {
// One row of the label table: the type code, and the untranslated text that TDToStr hands to Tr.
struct TType_Label {
  int32_t iTD;
  const char* sLabel;
};

// French resource texts, translated when asked for.
constexpr TType_Label gLabels[] = {
    {iTD_Boolean, Tr_Noop("Booléen")},
    {iTD_String, Tr_Noop("Texte court")},
    {iTD_Enumeration, Tr_Noop("Enumération")},
    {iTD_Table, Tr_Noop("Tableau")},
    {iTD_Text, Tr_Noop("Texte long")},
    {iTD_Link, Tr_Noop("Lien")},
    {iTD_Group, Tr_Noop("Groupe")},
    {iTD_Single, Tr_Noop("Valeur unique")},
    {iTD_Interval, Tr_Noop("Intervalle")},
    {iTD_Interval_Mean, Tr_Noop("Intervalle+valeur moyenne")},
    {iTD_Series, Tr_Noop("Série")},
    {iTD_Cell, Tr_Noop("Valeur de cellule")},
    {iTD_Graphic, Tr_Noop("Graphique")},
    {iTD_Date_Only, Tr_Noop("Date")},
    {iTD_Date_Time, Tr_Noop("Date et heure")},
    {iTD_File, Tr_Noop("Fichier")},
    {iTD_Email, Tr_Noop("Email")},
    {iTD_URL, Tr_Noop("URL")},
    {iTD_Forward, Tr_Noop("Lien ->")},
    {iTD_Backward, Tr_Noop("Lien <-")},
    {iTD_Both_Ways, Tr_Noop("Lien <->")},
    {iTD_Archived_File, Tr_Noop("Fichier (archive)")},
    {iTD_Object_Associative, Tr_Noop("Entité associative")},
    {iTD_Object_Type, Tr_Noop("Type d'Entités")},
    {iTD_Tab, Tr_Noop("Onglet")},
    {iTD_Object, Tr_Noop("Entité")},
    {iTD_Attribute, Tr_Noop("Caractéristique")},
    {iTD_Unit, Tr_Noop("Unité")},
    {iTD_Link_Type, Tr_Noop("Type de Liens")},
    {iTD_Source, Tr_Noop("Source")},
    {iTD_Table_Type, Tr_Noop("Type de Tableau")},
    {iTD_User, Tr_Noop("Utilisateur")},
    {iTD_Users_Group, Tr_Noop("Groupe d'Utilisateurs")},
    {iTD_File_Type, Tr_Noop("Type de Fichiers")},
    {iTD_Model, Tr_Noop("Modèle")},
    {iTD_Model_Application, Tr_Noop("Application de Modèle")},
    {iTD_Extraction_Model, Tr_Noop("Modèle d'Extraction")},
    {iTD_Requirement_List, Tr_Noop("Cahier des Charges")},
    {iTD_Choice_Guide, Tr_Noop("Guide de Choix")},
    {iTD_Choice_Guide_Question, Tr_Noop("Question de Guide de Choix")},
    {iTD_Choice_Guide_Answer, Tr_Noop("Réponse de Guide de Choix")},
    {iTD_Attribute_Set, Tr_Noop("Ensemble de Caractéristiques")},
    {iTD_Attribute_Set_Level, Tr_Noop("\"Niveau\" d'un Ensemble de Caractéristiques")},
    {iTD_Language, Tr_Noop("Langue")},
    {iTD_Translation_Object_Type, Tr_Noop("Traduction d'un Type d'Entités")},
    {iTD_Translation_Attribute, Tr_Noop("Traduction d'une Caractéristique")},
    {iTD_Translation_Business_View, Tr_Noop("Traduction d'une Vue Métier")},
    {iTD_Translation_Choice_Guide, Tr_Noop("Traduction d'un Guide de Choix")},
    {iTD_Translation_Question, Tr_Noop("Traduction d'une Question")},
    {iTD_Translation_Answer, Tr_Noop("Traduction d'une Réponse")},
    {iTD_Equivalences_Object_Integer, Tr_Noop("Ensemble d'Equivalences Entité/Entier")},
    {iTD_Equivalences_Object_String, Tr_Noop("Ensemble d'Equivalences Entité/Chaine")},
    {iTD_Equivalences_Attribute_Integer, Tr_Noop("Ensemble d'Equivalences Caractéristique/Entier")},
    {iTD_Equivalences_Attribute_String, Tr_Noop("Ensemble d'Equivalences Caractéristique/Chaine")},
    {iTD_Log, Tr_Noop("Log d'Utilisation")},
    {iTD_Action, Tr_Noop("Action d'un Log d'Utilisation")},
    {iTD_Exportation, Tr_Noop("Exportation")},
    {iTD_Conversion, Tr_Noop("Conversion")},
    {iTD_Tracking, Tr_Noop("Traçabilité")},
    {iTD_Information, Tr_Noop("Information")},
    {iTD_Series_Type, Tr_Noop("Type de Séries")},
    {iTD_Users_Group_User, Tr_Noop("Association Utilisateur / Groupe d'Utilisateurs")},
    {iTD_Function_Right, Tr_Noop("Droit sur une Fonctionnalité")},
    {iTD_Right_Object, Tr_Noop("Droit sur une Entité")},
    {iTD_Right_Object_Type, Tr_Noop("Droit sur un Type d'Entités")},
    {iTD_Right_Attribute, Tr_Noop("Droit sur une Caractéristique")},
    {iTD_IO, Tr_Noop("Entrée / Sortie")},
    {iTD_Applied_IO, Tr_Noop("Entrée / Sortie Appliquée")},
    {iTD_Tag, Tr_Noop("Balise")},
    {iTD_Criterion, Tr_Noop("Critère")},
};
}  // namespace

// A linear scan in table order that returns the first row whose code matches ATD; only the text of
// that row is passed through Tr.
std::string TDToStr(int32_t ATD) {
  for (const TType_Label& Row : gLabels)
    if (Row.iTD == ATD) return Tr(Row.sLabel);
  // Any code with no row yields the empty string, not an error.
  return "";
}
