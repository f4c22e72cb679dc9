// The descriptions of criteria and lists: the short label of a criterion, its
// sentence, and the text of a whole list, plain or as HTML fragments. In HTML
// every name and searched word is escaped; the plain text keeps them as they are.
#include <cmath>
#include <string>

#include "analysis/requirements/requirement_lists.h"
#include "data/objects/objects.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/login/translation.h"
#include "lumden/preferences.h"
#include "platform/text/format.h"
#include "structure/cache/structure_cache.h"

namespace {
std::string Escape_HTML(const std::string& AText) {
  std::string s;
  s.reserve(AText.size());
  for (char c : AText) {
    switch (c) {
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '&': s += "&amp;"; break;
      case '"': s += "&quot;"; break;
      case '\'': s += "&#39;"; break;
      default: s += c;
    }
  }
  return s;
}

// A name for the chosen form: escaped in HTML.
std::string Shown(const std::string& AText, bool AHTML) { return AHTML ? Escape_HTML(AText) : AText; }

bool Is_Date_Attribute(int32_t AID_Attribute) {
  const int32_t iTD = Get_Attribute_TD(AID_Attribute);
  return iTD == iTD_Date_Only || iTD == iTD_Date_Time;
}

// The value text of a bound: a date in the configured format, else the number.
std::string Value_Text(const TMCS_Criterion& ACriterion, double AValue) {
  return Is_Date_Attribute(ACriterion.ID_Attribute) ? DateToStr2(AValue) : Float_To_Str(AValue);
}

std::string Equal_Sign(TBound_Type AType) { return AType == tbInclusif ? "=" : ""; }

std::string Lines_Text(const std::vector<std::string>& ALines) {
  std::string s;
  for (const std::string& sLine : ALines) s += sLine + "\r\n";
  return s;
}

// The names of the preselected objects, joined with "; ".
std::string Preselected_Names(const TMCS_Criterion& ACriterion, bool AHTML) {
  std::string s;
  for (int i = 0; i < ACriterion.SL_IDs->Count(); ++i) {
    if (i) s += "; ";
    s += Shown(Get_Object_Name(std::stoi(ACriterion.SL_IDs->Strings(i))), AHTML);
  }
  return s;
}

std::string Tolerance(double AFuzziness) {
  return std::isnan(AFuzziness) ? Tr("pas de tolérance") : Fmt(Tr("+/- %s"), Float_To_Str(AFuzziness));
}

std::string Boolean_Word(TBoolean_Criterion_Type AType) {
  switch (AType) {
    case tcbVrai: return Tr("vraie");
    case tcbFaux: return Tr("fausse");
    default: return Tr("non définie");
  }
}
}  // namespace

namespace {
// The short label into the criterion's name; names escaped for HTML.
void Build_Label(TMCS_Criterion& C, bool bHTML, bool AHTML_Link) {
  TS_Attribute* pAttribute = Get_Attribute(C.ID_Attribute, false);
  if (!pAttribute || C.iAction == dbaDel) {
    C.sName = "";
    return;
  }
  const std::string A = Shown(pAttribute->Get_Name(), bHTML);
  if (!C.bSelection_Criterion) {
    C.sName = Tr("Comparaison") + " : " + A;
    return;
  }
  auto V = [&](double AValue, int32_t AID_Unit) {
    std::string s = Value_Text(C, AValue);
    const std::string sUnit = AID_Unit > 0 ? Get_Unit_Name(AID_Unit) : "";
    if (!sUnit.empty()) s += " " + Shown(sUnit, bHTML);
    return s;
  };
  switch (C.iCriterion_Type) {
    case tcPE_Numerique: {
      int32_t iUnit_LB = C.ID_S_Unit_LB, iUnit_UB = C.ID_S_Unit_UB;
      if (iUnit_LB == 0 && iUnit_UB == 0) iUnit_LB = iUnit_UB = pAttribute->ID_Unit;
      switch (C.iNumerical_Criterion_Type) {
        case nctLower_Bound: C.sName = A + " >" + Equal_Sign(C.iLB_Type) + V(C.fLB_Value, iUnit_LB); break;
        case nctUpper_Bound: C.sName = A + " <" + Equal_Sign(C.iUB_Type) + V(C.fUB_Value, iUnit_UB); break;
        case nctEqual_To: C.sName = A + "=" + V(C.fLB_Value, iUnit_LB); break;
        case nctRange_Max:
        case nctRange_Min:
          C.sName = V(C.fLB_Value, 0) + "<" + Equal_Sign(C.iLB_Type) + A + "<" + Equal_Sign(C.iUB_Type) + V(C.fUB_Value, iUnit_UB);
          break;
        case nctEmpty: break;
      }
      break;
    }
    case tcPE_Texte: C.sName = Fmt(Tr("\"%s\" doit contenir \"%s\""), A, Shown(C.sSearched_Value, bHTML)); break;
    case tcPE_Enumeration:
    case tcPE_Lien:
      C.sName = Fmt(Tr("\"%s\" doit être liée avec certaines Entités de \"%s\""),
                  Shown(Get_OT_Name(Get_Attribute_ID_OT_Source(C.ID_Attribute)), bHTML), A);
      if (AHTML_Link) {
        // The popup's argument carries only identifiers the library parsed.
        std::string sIDs;
        if (!C.OL_Criterion->Empty()) sIDs = C.OL_Criterion->As<TMCS_Criterion>(0)->SL_IDs->Delimited_Text(";");
        C.sName += std::string("&nbsp<a href=") + '"' + "javascript: Ouvrir_Popup_ListeLien(0, '" + sIDs + "');" + '"' +
                 ">(liste)</a><div id=" + '"' + "pop_0" + '"' + " class=" + '"' + "popup" + '"' + " onclick=" + '"' +
                 "this.style.display = 'none';" + '"' + "><h1>Liste complète :</h1><div id=" + '"' + "pop_c_0" + '"' +
                 "></div></div>";
      }
      break;
    case tcPE_Booleen:
      if (C.iBoolean_Criterion_Type != tcbVide) C.sName = Fmt(Tr("\"%s\" doit être %s"), A, Boolean_Word(C.iBoolean_Criterion_Type));
      break;
    case tcTE_Lie: C.sName = Fmt(Tr("\"%s\" doit être reliée à \"%s\""), A, Shown(Get_OT_Name(C.ID_OT), bHTML)); break;
    case tcVide: break;
    default: C.sName = Tr("Type de Critère non pris en compte"); break;
  }
  switch (C.iOptimization_Criterion_Type) {
    case tcoMinimiser: C.sName += Tr("Opti : Minimiser"); break;
    case tcoMaximiser: C.sName += Tr("Opti : Maximiser"); break;
    case tcoApprocher: C.sName += Fmt(Tr("Opti : Approcher la valeur %s"), Float_To_Str(C.fOptimization_Value)); break;
    case tcoVide: break;
  }
  return;
}
}  // namespace

std::string TMCS_Criterion::Build_Name(bool AHTML_Link) {
  Build_Label(*this, AHTML_Link, AHTML_Link);
  return "";
}

std::string TMCS_Criterion::Get_Expression_Litteraire(const std::string& AShift, bool AHTML_Version,
                                                      bool AComplete_Version, bool AHTML_Link) {
  const bool H = AHTML_Version;
  auto Tag = [H](const char* ATag) { return H ? std::string(ATag) : std::string(); };
  std::vector<std::string> Lines;
  const bool bLink = iCriterion_Type == tcPE_Lien || iCriterion_Type == tcPE_Enumeration;
  const std::string sGrown = AShift + (H ? "&nbsp" : "  ");
  if (!AComplete_Version) {
    Build_Label(*this, H, AHTML_Link);
    Lines.push_back(Tag("<li>") + Get_Name() + Tag("</li>"));
    if (bLink && !OL_Criterion->Empty()) {
      Lines.push_back(Tag("<ul>"));
      for (TObject* p : *Get_OL_Criteres_Enfants(false))
        Lines.push_back(static_cast<TMCS_Criterion*>(p)->Get_Expression_Litteraire(sGrown, H, false, AHTML_Link));
      Lines.push_back(Tag("</ul>"));
    }
    return Lines_Text(Lines);
  }
  if (!bSelection_Criterion) return "";
  const std::string A = Shown(Get_Attribute_Name(ID_Attribute), H);
  const std::string T = Shown(Get_OT_Name(ID_OT), H);
  switch (iCriterion_Type) {
    case tcVide: break;
    case tcPremier:
      if (bComplete_Object_Type) {
        Lines.push_back(Tag("<b>") + AShift +
                        Fmt(Tr("La Sélection porte sur les \"%s\" qui répondent au(x) critère(s) suivant(s) : "), T) +
                        Tag("</b>"));
      } else {
        Lines.push_back(AShift + Tag("<b>") + Fmt(Tr("La Sélection porte sur les \"%s\" : "), T) +
                        Preselected_Names(*this, H) + Tag("</b>"));
        Lines.push_back(AShift + Tr("Les Entités doivent répondre au(x) critère(s) suivant(s) : "));
      }
      break;
    case tcPE_Numerique: {
      const std::string sAttribute_Unit = Shown(Get_Unit_Name(Get_Attribute_ID_Unit(ID_Attribute)), H);
      const bool bOwn_Unit = ID_S_Unit_LB == 0 && ID_S_Unit_UB == 0;
      auto Unit_Text = [&](int32_t AID_Unit) {
        if (bOwn_Unit) return sAttribute_Unit;
        return AID_Unit > 0 ? " " + Shown(Get_Unit_Name(AID_Unit), H) : std::string();
      };
      const std::string sLB = Value_Text(*this, fLB_Value) + " " + Unit_Text(ID_S_Unit_LB);
      const std::string sUB = Value_Text(*this, fUB_Value) + " " + Unit_Text(ID_S_Unit_UB);
      const char* sOne = Tr_Noop("La Caractéristique \"%s\" des \"%s\" doit être %s %s (%s).");
      std::string sSentence;
      switch (iNumerical_Criterion_Type) {
        case nctLower_Bound:
          if (iLB_Type != tbVide)
            sSentence = Fmt(Tr(sOne), A, T, Tr(iLB_Type == tbExclusif ? Tr_Noop("supérieure à") : Tr_Noop("supérieure ou égale à")), sLB,
                            Tolerance(fLB_Fuzziness));
          break;
        case nctUpper_Bound:
          if (iUB_Type != tbVide)
            sSentence = Fmt(Tr(sOne), A, T, Tr(iUB_Type == tbExclusif ? Tr_Noop("inférieure à") : Tr_Noop("inférieure ou égale à")), sUB,
                            Tolerance(fUB_Fuzziness));
          break;
        case nctEqual_To: sSentence = Fmt(Tr(sOne), A, T, Tr("égale à"), sLB, Tolerance(fLB_Fuzziness)); break;
        case nctRange_Max:
        case nctRange_Min:
          sSentence = Fmt(Tr("La Caractéristique \"%s\" des \"%s\" doit être %s %s (%s) et %s %s (%s)."), A, T,
                          Tr(iUB_Type == tbExclusif ? Tr_Noop("inférieure à") : Tr_Noop("inférieure ou égale à")), sUB,
                          Tolerance(fUB_Fuzziness),
                          Tr(iLB_Type == tbExclusif ? Tr_Noop("supérieure à") : Tr_Noop("supérieure ou égale à")), sLB,
                          Tolerance(fLB_Fuzziness));
          break;
        case nctEmpty: break;
      }
      if (iNumerical_Criterion_Type != nctEmpty) {
        switch (iOptimization_Criterion_Type) {
          case tcoMinimiser: sSentence += Tr("Elle doit être la plus faible possible."); break;
          case tcoMaximiser: sSentence += Tr("Elle doit être la plus élevée possible."); break;
          case tcoApprocher:
            sSentence += Fmt(Tr("Elle doit tendre vers la valeur cible %s."), Float_To_Str(fOptimization_Value));
            break;
          case tcoVide: break;
        }
      } else {
        switch (iOptimization_Criterion_Type) {
          case tcoMinimiser:
            sSentence = Fmt(Tr("La Caractéristique \"%s\" des \"%s\" doit être la plus faible possible."), A, T);
            break;
          case tcoMaximiser:
            sSentence = Fmt(Tr("La Caractéristique \"%s\" des \"%s\" doit être la plus élevée possible."), A, T);
            break;
          case tcoApprocher:
            sSentence = Fmt(Tr("La Caractéristique \"%s\" des \"%s\" doit tendre vers la valeur cible %s."), A, T,
                            Float_To_Str(fOptimization_Value));
            break;
          case tcoVide: break;
        }
      }
      Lines.push_back(Tag("<li>") + sSentence + Tag("</li>"));
      break;
    }
    case tcPE_Texte:
      Lines.push_back(
          Tag("<li>") +
          Fmt(Tr("Le texte attribué à la Caractéristique \"%s\" des \"%s\" doit contenir le(s) mot(s) suivant(s) : %s"),
              A, T, "\"" + Shown(sSearched_Value, H) + "\"") +
          Tag("</li>"));
      break;
    case tcPE_Booleen:
      if (iBoolean_Criterion_Type != tcbVide)
        Lines.push_back(Tag("<li>") +
                        Fmt(Tr("La Caractéristique \"%s\" des \"%s\" doit être %s."), A, T,
                            Boolean_Word(iBoolean_Criterion_Type)) +
                        Tag("</li>"));
      break;
    case tcPE_Enumeration:
    case tcPE_Lien: {
      const std::string D = Shown(Get_OT_Name(Get_Attribute_ID_OT_Destination(ID_Attribute)), H);
      TMCS_Criterion* L = OL_Criterion->Empty() ? nullptr : OL_Criterion->As<TMCS_Criterion>(0);
      const int iQuantifier = iLink_Criterion_Type == tclAu_Moins_Un || iLink_Criterion_Type == tclAu_Moins_Un_Exclusif
                                  ? 0
                              : iLink_Criterion_Type == tclTous || iLink_Criterion_Type == tclTous_Exclusif ? 1
                              : iLink_Criterion_Type == tclUn_Seul || iLink_Criterion_Type == tclUn_Seul_Exclusif
                                  ? 2
                                  : -1;
      if (!L || L->bComplete_Object_Type) {
        static const char* const Sentences[] = {
            Tr_Noop("Les \"%s\" doivent être lié(es) à au moins un(e) seul(e) des \"%s\" via la caractéristique \"%s\" et "
            "doivent répondre au(x) critère(s) suivant(s) : "),
            Tr_Noop("Les \"%s\" doivent être lié(es) à tout(es) les \"%s\" via la caractéristique \"%s\" et doivent répondre "
            "au(x) critère(s) suivant(s) : "),
            Tr_Noop("Les \"%s\" doivent être lié(es) à un(e) seul(e) des \"%s\" via la caractéristique \"%s\" et doivent "
            "répondre au(x) critère(s) suivant(s) : ")};
        if (iQuantifier >= 0) Lines.push_back(Tag("<li>") + Fmt(Tr(Sentences[iQuantifier]), T, D, A) + Tag("</li>"));
      } else {
        static const char* const Sentences[] = {
            Tr_Noop("Les \"%s\" suivant(es) doivent être lié(es) à au moins un(e) seul(e) des \"%s\" via la caractéristique "
            "\"%s\" : "),
            Tr_Noop("Les \"%s\" suivant(es) doivent être lié(es) à tout(es) les \"%s\" via la caractéristique \"%s\" : "),
            Tr_Noop("Les \"%s\" suivant(es) doivent être lié(es) à un(e) seul(e) des \"%s\" via la caractéristique \"%s\" : ")};
        std::string sLine = Tag("<li>");
        if (iQuantifier >= 0) sLine += Fmt(Tr(Sentences[iQuantifier]), T, D, A);
        std::string sNames = L->Get_Expression_Litteraire("", H, true, AHTML_Link);
        while (!sNames.empty() && (sNames.back() == '\n' || sNames.back() == '\r')) sNames.pop_back();
        Lines.push_back(sLine + sNames);
        if (!L->OL_Criterion->Empty())
          Lines.push_back(AShift + Tr("Les Entités doivent répondre au(x) critère(s) suivant(s) : ") + Tag("</li>"));
      }
      if (!OL_Criterion->Empty()) {
        Lines.push_back(Tag("<ul>"));
        for (TObject* p : *Get_OL_Criteres_Enfants(false))
          Lines.push_back(static_cast<TMCS_Criterion*>(p)->Get_Expression_Litteraire(sGrown, H, true, AHTML_Link));
        Lines.push_back(Tag("</ul>"));
      }
      break;
    }
    case tcTE_Lie:
      if (!bComplete_Object_Type) Lines.push_back(Preselected_Names(*this, H));
      break;
  }
  return Lines_Text(Lines);
}

std::string TMCS_Requirement_List::Get_Expression_Litteraire(const std::string& ADecalage, bool AHtml,
                                                             bool AVersion_Longue, bool ALien_HTML) {
  auto Tag = [AHtml](const char* ATag) { return AHtml ? std::string(ATag) : std::string(); };
  std::vector<std::string> Lines;
  std::string sShift = ADecalage;
  if (AVersion_Longue) {
    if (Criterion_Preselection) Lines.push_back(Criterion_Preselection->Get_Expression_Litteraire(sShift, AHtml, true, ALien_HTML));
  } else {
    std::string sHeading = Get_Name();
    if (sHeading.empty()) {
      const char* sConnector = iAggregation_Function == faMoy_Geometrique ? Tr_Noop("ET")
                               : iAggregation_Function == faNote_Max      ? Tr_Noop("OU")
                                                                          : Tr_Noop("OU avec préférence");
      sHeading = Tr("Groupe") + " " + Tr(sConnector);
    } else {
      sHeading = Shown(sHeading, AHtml);
    }
    if (AHtml)
      sHeading = std::string("<div id=") + '"' + "gc_" + std::to_string(ID) + '"' + " class=" + '"' + "sp_nom_gc" + '"' +
                 " onclick=" + '"' + "selectionGC(this);" + '"' + "><b>" + sHeading + "</b></div>";
    Lines.push_back(sHeading);
  }
  if (AHtml)
    Lines.push_back("<ul>");
  else
    sShift += "  ";
  Lines.push_back("<div>");
  if (Criterion_Preselection)
    for (TObject* p : *Criterion_Preselection->Get_OL_Criteres_Enfants(true))
      Lines.push_back(static_cast<TMCS_Criterion*>(p)->Get_Expression_Litteraire(sShift, AHtml, AVersion_Longue, ALien_HTML));
  Lines.push_back("</div>");
  for (TObject* p : *OL_Sub_RL) {
    Lines.push_back("");
    if (AVersion_Longue)
      Lines.push_back(
          Tag("<b>") +
          Fmt(Tr("Les Entités du Type d'Entités \"%s\" doivent répondre au groupe de Critères ci-dessous : "),
              Shown(Get_OT_Name(ID_OT), AHtml)) +
          Tag("</b><ul>"));
    Lines.push_back(static_cast<TMCS_Requirement_List*>(p)->Get_Expression_Litteraire(sShift, AHtml, AVersion_Longue, ALien_HTML));
    if (AVersion_Longue) Lines.push_back(Tag("</ul>"));
  }
  if (AHtml) Lines.push_back("</ul>");
  return Lines_Text(Lines);
}
