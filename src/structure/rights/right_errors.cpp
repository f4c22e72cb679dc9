/*
 * Three rights exceptions, each built from a translated message that names the item, looked up by
 * its ID, together with its own error code. The attribute and type names come from the structure
 * cache's lookups. The object's name is read from the database.
 */
#include "foundation/login/translation.h"
#include "platform/text/format.h"
#include "structure/rights/rights.h"
#include "structure/cache/structure_cache.h"

EAttribute_Not_Writable::EAttribute_Not_Writable(int32_t AID_Attribute)
    : ELUMDEN(Fmt(Tr("Vous n'avez pas suffisament de droits pour modifier la Caractéristique \"%s\"."),
                  Get_Attribute_Name(AID_Attribute)),
              iEC_EAttribute_Not_Writable) {}
EAttribute_Not_Writable::~EAttribute_Not_Writable() = default;

EObject_Type_Not_Writable::EObject_Type_Not_Writable(int32_t AID_Object_Type)
    : ELUMDEN(Fmt(Tr("Vous n'avez pas suffisament de droits pour modifier le Type d'Entités \"%s\"."),
                  Get_OT_Name(AID_Object_Type)),
              iEC_EObject_Type_Not_Writable) {}
EObject_Type_Not_Writable::~EObject_Type_Not_Writable() = default;

// Read_Object_Name returns an empty string when no Entite row matches, and the message then quotes
// an empty name.
EObject_Not_Writable::EObject_Not_Writable(int32_t AID_Object)
    : ELUMDEN(Fmt(Tr("Vous n'avez pas suffisament de droits pour modifier l'Entité \"%s\"."),
                  Read_Object_Name(AID_Object)),
              iEC_EObject_Not_Writable) {}
EObject_Not_Writable::~EObject_Not_Writable() = default;
