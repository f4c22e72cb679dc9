// The importation's own errors.
#include "foundation/login/translation.h"
#include "lumden/error_codes.h"
#include "lumden/importation.h"
#include "lumden/structure_cache.h"
#include "platform/text/format.h"

// Raised when the object's stored type differs from the type the import defined. The message names
// the stored type first and the defined type second, each with its identifier. The error carries
// iEC_EImport_Object_OT_Mismatch as its code.
EImport_Object_OT_Mismatch::EImport_Object_OT_Mismatch(const std::string& AObject_Name, int32_t AID_OT_Defined,
                                                       int32_t AID_OT_DB)
    : ECoded_Error(Fmt(Tr("L'Entité \"%s\" appartient au Type d'Entités \"%s\" (ID=%d) et non au Type d'Entités "
                          "\"%s\" (ID=%d) que vous avez défini."),
                       AObject_Name, Get_OT_Name(AID_OT_DB), AID_OT_DB, Get_OT_Name(AID_OT_Defined), AID_OT_Defined),
                   iEC_EImport_Object_OT_Mismatch) {}
EImport_Object_OT_Mismatch::~EImport_Object_OT_Mismatch() = default;

// Raised for an object that has no type, so it cannot be created. The message names only the
// object.
EImport_Object_OT_Undefined::EImport_Object_OT_Undefined(const std::string& AObject_Name)
    : ECoded_Error(
          Fmt(Tr("L'Entité \"%s\" n'a pas de Type d'Entités défini, il est impossible de la créer."), AObject_Name),
          iEC_EImport_Object_OT_Undefined) {}
EImport_Object_OT_Undefined::~EImport_Object_OT_Undefined() = default;

// Raised when an object's creation gave no result and no cause is known.
EImport_Object_Not_Written::EImport_Object_Not_Written(const std::string& AObject_Name)
    : ECoded_Error(Fmt(Tr("L'Entité \"%s\" n'a pas pu être créée pour une raison inconnue."), AObject_Name),
                   iEC_EImport_Object_Not_Written) {}
EImport_Object_Not_Written::~EImport_Object_Not_Written() = default;

// A developer error, with its message left untranslated. The message is the function name followed
// by a fixed text, e.g. "Move_And_Update_Object: An Equivalence could not be found."
EEquivalence_Not_Found::EEquivalence_Not_Found(const std::string& AFunction_Name)
    : EDev(TRaw{}, Fmt("%s: %s", AFunction_Name, "An Equivalence could not be found."), iEC_EEquivalence_Not_Found) {}
EEquivalence_Not_Found::~EEquivalence_Not_Found() = default;
