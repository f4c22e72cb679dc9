/*
 * Builds the search's keyword error, with a translated default message or the caller's own, always
 * under iEC_ESearch_No_Keywords.
 */
#include "exchange/search/text_search.h"
#include "foundation/login/translation.h"

ESearch_No_Keywords::ESearch_No_Keywords()
    : ELUMDEN(Tr("La recherche ne peut s'effectuer avec si peu d'informations."), iEC_ESearch_No_Keywords) {}
ESearch_No_Keywords::ESearch_No_Keywords(const std::string& AMessage) : ELUMDEN(AMessage, iEC_ESearch_No_Keywords) {}
ESearch_No_Keywords::~ESearch_No_Keywords() = default;
