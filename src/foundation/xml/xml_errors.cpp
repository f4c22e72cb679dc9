/*
 * Builds the XML exception messages: each subclass formats its translated text and passes it, with
 * the offending XML and its own error code, to EXML_LUMDEN, which appends an XML excerpt before
 * handing the message on to ELUMDEN.
 */
#include "foundation/xml/xml_errors.h"

#include "foundation/login/translation.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
// With no XML the message stands alone; otherwise a line break and at most the first 200
// characters of the XML follow, so a long document cannot swamp the message.
std::string With_XML(const std::string& AMessage, const std::string& AXML) {
  if (AXML.empty()) return AMessage;
  return AMessage + sLineBreak + Fmt("XML : %s", Copy_Chars(AXML, 0, 200));
}
}  // namespace

// Without an explicit code, the general code iEC_EXML_LUMDEN is used.
EXML_LUMDEN::EXML_LUMDEN(const std::string& AMessage, const std::string& AXML) : EXML_LUMDEN(AMessage, AXML, iEC_EXML_LUMDEN) {}
EXML_LUMDEN::EXML_LUMDEN(const std::string& AMessage, const std::string& AXML, int ACode)
    : ELUMDEN(With_XML(AMessage, AXML), ACode) {}
EXML_LUMDEN::~EXML_LUMDEN() = default;

EXML_TD_Not_Handled::EXML_TD_Not_Handled(int32_t ATD, const std::string& AXML)
    : EXML_LUMDEN(Fmt(Tr("Le Type de Donnée \"%d\" n'est pas géré par les fonctions de création XML."), ATD), AXML,
                  iEC_EXML_TD_Not_Handled) {}
EXML_TD_Not_Handled::~EXML_TD_Not_Handled() = default;

EXML_Wrong_TD::EXML_Wrong_TD(int32_t ATD_Found, int32_t ATD_Expected, const std::string& AXML)
    : EXML_LUMDEN(Fmt(Tr("Le Type de Données de la Balise xml (%d) ne correspond pas au Type de Données attendu (%d)."),
                      ATD_Found, ATD_Expected),
                  AXML, iEC_EXML_Wrong_TD) {}
EXML_Wrong_TD::~EXML_Wrong_TD() = default;

EXML_Path_Refused::EXML_Path_Refused(const std::string& APath, const std::string& ADir_Files, const std::string& AXML)
    : EXML_LUMDEN(Fmt(Tr("Le chemin de fichier \"%s\" sort du dossier des fichiers \"%s\"."), APath, ADir_Files), AXML,
                  iEC_EXML_Path_Refused) {}
EXML_Path_Refused::~EXML_Path_Refused() = default;
