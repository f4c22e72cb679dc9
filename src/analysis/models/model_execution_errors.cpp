// The errors of model runs.
#include "foundation/login/translation.h"
#include "lumden/models.h"
#include "platform/text/format.h"

// The base of the model-run errors: any message with the code iEC_EMA, while the subclasses below
// pass their own code through EMA's two-argument constructor.
EMA::EMA(const std::string& AMessage) : ELUMDEN(AMessage, iEC_EMA) {}
EMA::~EMA() = default;

// Built on ELUMDEN directly rather than on EMA, with a fixed translated text and its own code.
EEquivalence_Set_Not_Found::EEquivalence_Set_Not_Found()
    : ELUMDEN(Tr("Le set d'équivalences requis n'a pas pu être trouvé."), iEC_EEquivalence_Set_Not_Found) {}
EEquivalence_Set_Not_Found::~EEquivalence_Set_Not_Found() = default;

EMA_Excel_Closed::EMA_Excel_Closed()
    : EMA(Tr("KORVAL ne parvient plus à accéder à Excel. Il a probablement été fermé \"malencontreusement\"."),
          iEC_EMA_Excel_Closed) {}
EMA_Excel_Closed::~EMA_Excel_Closed() = default;

namespace {
// Keeps the code of a coded error, so a model that throws an ECoded_Error reaches the caller with
// that code; any other exception maps to iEC_EMA_Dll_Exception.
int Code_Of(const std::exception& AError) {
  if (auto* p = dynamic_cast<const ECoded_Error*>(&AError)) return p->iError_Code;
  return iEC_EMA_Dll_Exception;
}
}  // namespace

// Carries the caught exception's what() text unchanged as an EMA; for example, a
// std::runtime_error from a model function arrives with the code iEC_EMA_Dll_Exception.
EMA_Dll_Exception::EMA_Dll_Exception(const std::exception& AError) : EMA(AError.what(), Code_Of(AError)) {}
EMA_Dll_Exception::~EMA_Dll_Exception() = default;

EMA_Group_Visible_No_Link_Attribute_Defined::EMA_Group_Visible_No_Link_Attribute_Defined(
    const std::string& AApplication_Name)
    : EMA(Fmt(Tr("Aucune Caractéristique Lien n'a été définie pour l'Application de Modèle \"%s\" permettant de "
                 "définir les Groupes visibles ou non."),
              AApplication_Name),
          iEC_EMA_Group_Visible_No_Link_Attribute_Defined) {}
EMA_Group_Visible_No_Link_Attribute_Defined::~EMA_Group_Visible_No_Link_Attribute_Defined() = default;

EMA_Group_Visible_Attribute_Not_Link::EMA_Group_Visible_Attribute_Not_Link(const std::string& AAttribute_Name,
                                                                           const std::string& AApplication_Name)
    : EMA(Fmt(Tr("La Caractéristique \"%s\" définie pour l'Application de Modèle \"%s\" permettant de définir les "
                 "Groupes visibles ou non n'est pas de type \"Lien\"."),
              AAttribute_Name, AApplication_Name),
          iEC_EMA_Group_Visible_Attribute_Not_Link) {}
EMA_Group_Visible_Attribute_Not_Link::~EMA_Group_Visible_Attribute_Not_Link() = default;

// A developer error: TRaw and the untranslated format give text such as
// "Execute_Model_Applications: The Object Type is not defined (Event=3)" for an event whose value
// is 3.
EMA_Object_Type_Undefined::EMA_Object_Type_Undefined(const std::string& AFunction_Name, int32_t AEvent)
    : EDev(TRaw{}, Fmt("%s: %s", AFunction_Name, Fmt("The Object Type is not defined (Event=%d)", AEvent)),
           iEC_EMA_Object_Type_Undefined) {}
EMA_Object_Type_Undefined::~EMA_Object_Type_Undefined() = default;
