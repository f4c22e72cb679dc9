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
// Replaces the five HTML-special characters, so a name can neither open a tag nor close an
// attribute's quotes. For example, a<b"c becomes a&lt;b&quot;c.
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

// An attribute counts as a date when its type code is date-only or date-time.
bool Is_Date_Attribute(int32_t AID_Attribute) {
  const int32_t iTD = Get_Attribute_TD(AID_Attribute);
  return iTD == iTD_Date_Only || iTD == iTD_Date_Time;
}

// The value text of a bound: a date in the configured format, else the number.
std::string Value_Text(const TMCS_Criterion& ACriterion, double AValue) {
  return Is_Date_Attribute(ACriterion.ID_Attribute) ? DateToStr2(AValue) : Float_To_Str(AValue);
}

// An inclusive bound adds "=", turning ">" into ">=". Any other bound type adds nothing.
std::string Equal_Sign(TBound_Type AType) { return AType == tbInclusif ? "=" : ""; }

// Ends each line with CRLF, the last line included. An empty vector gives an empty string.
std::string Lines_Text(const std::vector<std::string>& ALines) {
  std::string s;
  for (const std::string& sLine : ALines) s += sLine + "\r\n";
  return s;
}

// The names of the preselected objects, joined with "; ".
std::string Preselected_Names(const TMCS_Criterion& ACriterion, bool AHTML) {
  // Each entry of SL_IDs must be the text of an integer, because std::stoi parses it into the
  // object ID whose name is shown.
  std::string s;
  for (int i = 0; i < ACriterion.SL_IDs->Count(); ++i) {
    if (i) s += "; ";
    s += Shown(Get_Object_Name(std::stoi(ACriterion.SL_IDs->Strings(i))), AHTML);
  }
  return s;
}

// NaN means the bound has no tolerance. Otherwise the text is, for example, "+/- 0.5".
std::string Tolerance(double AFuzziness) {
  return std::isnan(AFuzziness) ? Tr("pas de tolérance") : Fmt(Tr("+/- %s"), Float_To_Str(AFuzziness));
}

// Any value other than true or false, tcbVide included, reads as "non définie".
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
  // A deleted criterion, or one whose attribute is not found, ends up with an empty name.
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
  // Formats a value followed by its unit name, escaped when needed. A unit ID of 0 or below adds
  // no unit.
  auto V = [&](double AValue, int32_t AID_Unit) {
    std::string s = Value_Text(C, AValue);
    const std::string sUnit = AID_Unit > 0 ? Get_Unit_Name(AID_Unit) : "";
    if (!sUnit.empty()) s += " " + Shown(sUnit, bHTML);
    return s;
  };
  switch (C.iCriterion_Type) {
    case tcPE_Numerique: {
      int32_t iUnit_LB = C.ID_S_Unit_LB, iUnit_UB = C.ID_S_Unit_UB;
      // When neither bound has its own unit, both use the attribute's unit.
      if (iUnit_LB == 0 && iUnit_UB == 0) iUnit_LB = iUnit_UB = pAttribute->ID_Unit;
      switch (C.iNumerical_Criterion_Type) {
        // With an inclusive lower bound of 5 and the unit mm, the label reads "Longueur >=5 mm".
        case nctLower_Bound: C.sName = A + " >" + Equal_Sign(C.iLB_Type) + V(C.fLB_Value, iUnit_LB); break;
        case nctUpper_Bound: C.sName = A + " <" + Equal_Sign(C.iUB_Type) + V(C.fUB_Value, iUnit_UB); break;
        case nctEqual_To: C.sName = A + "=" + V(C.fLB_Value, iUnit_LB); break;
        case nctRange_Max:
        case nctRange_Min:
          // The lower value is written without a unit, so the unit appears once, after the upper
          // value.
          C.sName = V(C.fLB_Value, 0) + "<" + Equal_Sign(C.iLB_Type) + A + "<" + Equal_Sign(C.iUB_Type) + V(C.fUB_Value, iUnit_UB);
          break;
        // nctEmpty, like tcVide and tcPE_Booleen with tcbVide, leaves sName as it already was.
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
        // The popup gets the IDs of the first child criterion, joined with ";". Without children
        // it gets an empty argument.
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
  // The optimisation text is appended to the label that was just built.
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
  // The label is written into sName. AHTML_Link decides both the HTML form and whether the popup
  // link is added.
  Build_Label(*this, AHTML_Link, AHTML_Link);
  return "";
}

namespace {
// The form a criterion's text is written in, and the names its complete
// sentences share (in that form).
struct TCriterion_Text {
  // A reference to the criterion being written. It must outlive this value, which lasts for one
  // Get_Expression_Litteraire call.
  TMCS_Criterion& Criterion;
  // The current indentation, passed to children and grown by one step at each level.
  const std::string& sShift;
  bool bHTML;
  bool bHTML_Link;
  // Filled only by Complete_Text, already escaped when the form is HTML.
  std::string sAttribute;
  std::string sObject_Type;

  // A tag of the HTML form; nothing in the plain text.
  std::string Tag(const char* ATag) const { return bHTML ? std::string(ATag) : std::string(); }
  // A list item of the HTML form around the text.
  std::string Item(const std::string& AText) const { return Tag("<li>") + AText + Tag("</li>"); }
  // The text of each child criterion, shifted once more, inside a list of its own.
  void Add_Children(bool AComplete_Version, std::vector<std::string>& ALines) const {
    // One level of indentation more: "&nbsp" in HTML, two spaces in plain text.
    const std::string sGrown = sShift + (bHTML ? "&nbsp" : "  ");
    ALines.push_back(Tag("<ul>"));
    // Each child renders itself recursively with AComplete_Version, so a whole subtree comes out
    // in the same form.
    for (TObject* p : *Criterion.Get_OL_Criteres_Enfants(false))
      ALines.push_back(static_cast<TMCS_Criterion*>(p)->Get_Expression_Litteraire(sGrown, bHTML, AComplete_Version,
                                                                                  bHTML_Link));
    ALines.push_back(Tag("</ul>"));
  }
};

// Enumeration criteria are written with the same sentences as link criteria.
bool Is_Link_Criterion(const TMCS_Criterion& C) {
  return C.iCriterion_Type == tcPE_Lien || C.iCriterion_Type == tcPE_Enumeration;
}

// The short form: the label, then the children of a link criterion.
std::string Short_Text(const TCriterion_Text& AText) {
  TMCS_Criterion& C = AText.Criterion;
  std::vector<std::string> Lines;
  // The label is rebuilt here, so the short text always reflects the criterion's current fields.
  Build_Label(C, AText.bHTML, AText.bHTML_Link);
  Lines.push_back(AText.Item(C.Get_Name()));
  // Only link and enumeration criteria list their children in the short form, and the children are
  // written in short form too.
  if (Is_Link_Criterion(C) && !C.OL_Criterion->Empty()) AText.Add_Children(false, Lines);
  return Lines_Text(Lines);
}

// The root criterion: which objects the selection is about.
void Add_Selection_Heading(const TCriterion_Text& AText, std::vector<std::string>& ALines) {
  TMCS_Criterion& C = AText.Criterion;
  const std::string& sShift = AText.sShift;
  // A whole object type gives a single bold heading. A preselection gives the type followed by the
  // names of the chosen objects, then a second line introducing the criteria.
  if (C.bComplete_Object_Type) {
    ALines.push_back(AText.Tag("<b>") + sShift +
                     Fmt(Tr("La Sélection porte sur les \"%s\" qui répondent au(x) critère(s) suivant(s) : "),
                         AText.sObject_Type) +
                     AText.Tag("</b>"));
  } else {
    ALines.push_back(sShift + AText.Tag("<b>") + Fmt(Tr("La Sélection porte sur les \"%s\" : "), AText.sObject_Type) +
                     Preselected_Names(C, AText.bHTML) + AText.Tag("</b>"));
    ALines.push_back(sShift + Tr("Les Entités doivent répondre au(x) critère(s) suivant(s) : "));
  }
}

// Tr_Noop only marks the words for translation; callers pass the result through Tr. Any type other
// than tbExclusif, inclusive included, reads "or equal to".
const char* Lower_Bound_Words(TBound_Type AType) {
  return AType == tbExclusif ? Tr_Noop("supérieure à") : Tr_Noop("supérieure ou égale à");
}
const char* Upper_Bound_Words(TBound_Type AType) {
  return AType == tbExclusif ? Tr_Noop("inférieure à") : Tr_Noop("inférieure ou égale à");
}

// The sentence of a numerical criterion's bounds, empty without any.
std::string Bounds_Sentence(const TCriterion_Text& AText) {
  const TMCS_Criterion& C = AText.Criterion;
  const bool bHTML = AText.bHTML;
  const std::string& A = AText.sAttribute;
  const std::string& T = AText.sObject_Type;
  const std::string sAttribute_Unit = Shown(Get_Unit_Name(Get_Attribute_ID_Unit(C.ID_Attribute)), bHTML);
  // When neither bound has its own unit, both values show the attribute's unit.
  const bool bOwn_Unit = C.ID_S_Unit_LB == 0 && C.ID_S_Unit_UB == 0;
  auto Unit_Text = [&](int32_t AID_Unit) {
    if (bOwn_Unit) return sAttribute_Unit;
    return AID_Unit > 0 ? " " + Shown(Get_Unit_Name(AID_Unit), bHTML) : std::string();
  };
  const std::string sLB = Value_Text(C, C.fLB_Value) + " " + Unit_Text(C.ID_S_Unit_LB);
  const std::string sUB = Value_Text(C, C.fUB_Value) + " " + Unit_Text(C.ID_S_Unit_UB);
  // Fills in, in order: attribute, object type, comparison words, value with unit, tolerance. For
  // example, an exclusive lower bound of 10 kg with no tolerance reads "... doit être supérieure à
  // 10 kg (pas de tolérance)."
  const char* sOne = Tr_Noop("La Caractéristique \"%s\" des \"%s\" doit être %s %s (%s).");
  switch (C.iNumerical_Criterion_Type) {
    case nctLower_Bound:
      // A one-sided bound whose type is tbVide gives no sentence.
      if (C.iLB_Type == tbVide) return "";
      return Fmt(Tr(sOne), A, T, Tr(Lower_Bound_Words(C.iLB_Type)), sLB, Tolerance(C.fLB_Fuzziness));
    case nctUpper_Bound:
      if (C.iUB_Type == tbVide) return "";
      return Fmt(Tr(sOne), A, T, Tr(Upper_Bound_Words(C.iUB_Type)), sUB, Tolerance(C.fUB_Fuzziness));
    case nctEqual_To: return Fmt(Tr(sOne), A, T, Tr("égale à"), sLB, Tolerance(C.fLB_Fuzziness));
    case nctRange_Max:
    case nctRange_Min:
      // A range is written upper bound first, then lower bound, each with its own tolerance.
      return Fmt(Tr("La Caractéristique \"%s\" des \"%s\" doit être %s %s (%s) et %s %s (%s)."), A, T,
                 Tr(Upper_Bound_Words(C.iUB_Type)), sUB, Tolerance(C.fUB_Fuzziness), Tr(Lower_Bound_Words(C.iLB_Type)),
                 sLB, Tolerance(C.fLB_Fuzziness));
    case nctEmpty: break;
  }
  return "";
}

// What the optimisation asks, after the bounds' sentence.
std::string Optimization_After_Bounds(const TMCS_Criterion& C) {
  // Written as a follow-on sentence that refers back to the attribute with "Elle".
  switch (C.iOptimization_Criterion_Type) {
    case tcoMinimiser: return Tr("Elle doit être la plus faible possible.");
    case tcoMaximiser: return Tr("Elle doit être la plus élevée possible.");
    case tcoApprocher: return Fmt(Tr("Elle doit tendre vers la valeur cible %s."), Float_To_Str(C.fOptimization_Value));
    case tcoVide: break;
  }
  return "";
}

// What the optimisation asks of a criterion without bounds: the whole sentence.
std::string Optimization_Sentence(const TCriterion_Text& AText) {
  const TMCS_Criterion& C = AText.Criterion;
  const std::string& A = AText.sAttribute;
  const std::string& T = AText.sObject_Type;
  // Used when there are no bounds, so the attribute and the type must be named in full.
  switch (C.iOptimization_Criterion_Type) {
    case tcoMinimiser: return Fmt(Tr("La Caractéristique \"%s\" des \"%s\" doit être la plus faible possible."), A, T);
    case tcoMaximiser: return Fmt(Tr("La Caractéristique \"%s\" des \"%s\" doit être la plus élevée possible."), A, T);
    case tcoApprocher:
      return Fmt(Tr("La Caractéristique \"%s\" des \"%s\" doit tendre vers la valeur cible %s."), A, T,
                 Float_To_Str(C.fOptimization_Value));
    case tcoVide: break;
  }
  return "";
}

// A numerical criterion: its bounds and what its optimisation asks, one item.
void Add_Numerical_Sentence(const TCriterion_Text& AText, std::vector<std::string>& ALines) {
  // A criterion with bounds gets the bounds sentence followed by the optimisation. Without bounds,
  // it gets only the optimisation sentence, which is empty when there is no optimisation.
  const std::string sSentence = AText.Criterion.iNumerical_Criterion_Type != nctEmpty
                                    ? Bounds_Sentence(AText) + Optimization_After_Bounds(AText.Criterion)
                                    : Optimization_Sentence(AText);
  ALines.push_back(AText.Item(sSentence));
}

void Add_Text_Sentence(const TCriterion_Text& AText, std::vector<std::string>& ALines) {
  ALines.push_back(AText.Item(
      Fmt(Tr("Le texte attribué à la Caractéristique \"%s\" des \"%s\" doit contenir le(s) mot(s) suivant(s) : %s"),
          AText.sAttribute, AText.sObject_Type, "\"" + Shown(AText.Criterion.sSearched_Value, AText.bHTML) + "\"")));
}

void Add_Boolean_Sentence(const TCriterion_Text& AText, std::vector<std::string>& ALines) {
  const TMCS_Criterion& C = AText.Criterion;
  // A boolean criterion with no value chosen writes nothing.
  if (C.iBoolean_Criterion_Type == tcbVide) return;
  ALines.push_back(AText.Item(Fmt(Tr("La Caractéristique \"%s\" des \"%s\" doit être %s."), AText.sAttribute,
                                  AText.sObject_Type, Boolean_Word(C.iBoolean_Criterion_Type))));
}

// 0 at least one, 1 all, 2 exactly one; -1 for none of those.
int Link_Quantifier(const TMCS_Criterion& C) {
  const TLink_Criterion_Type iType = C.iLink_Criterion_Type;
  if (iType == tclAu_Moins_Un || iType == tclAu_Moins_Un_Exclusif) return 0;
  if (iType == tclTous || iType == tclTous_Exclusif) return 1;
  if (iType == tclUn_Seul || iType == tclUn_Seul_Exclusif) return 2;
  return -1;
}

// A link criterion: how its objects are linked (to a whole type, or to the
// objects its list criterion names), then its children.
void Add_Link_Sentences(const TCriterion_Text& AText, std::vector<std::string>& ALines) {
  TMCS_Criterion& C = AText.Criterion;
  const std::string& A = AText.sAttribute;
  const std::string& T = AText.sObject_Type;
  const std::string sDestination = Shown(Get_OT_Name(Get_Attribute_ID_OT_Destination(C.ID_Attribute)), AText.bHTML);
  // The first child, when present, is the criterion that lists the linked objects.
  TMCS_Criterion* pList = C.OL_Criterion->Empty() ? nullptr : C.OL_Criterion->As<TMCS_Criterion>(0);
  const int iQuantifier = Link_Quantifier(C);
  // With no list criterion, or one covering the whole destination type, the general sentence is
  // used. A quantifier of -1 writes no sentence but still lists the children.
  if (!pList || pList->bComplete_Object_Type) {
    static const char* const Sentences[] = {
        Tr_Noop("Les \"%s\" doivent être lié(es) à au moins un(e) seul(e) des \"%s\" via la caractéristique \"%s\" et "
        "doivent répondre au(x) critère(s) suivant(s) : "),
        Tr_Noop("Les \"%s\" doivent être lié(es) à tout(es) les \"%s\" via la caractéristique \"%s\" et doivent répondre "
        "au(x) critère(s) suivant(s) : "),
        Tr_Noop("Les \"%s\" doivent être lié(es) à un(e) seul(e) des \"%s\" via la caractéristique \"%s\" et doivent "
        "répondre au(x) critère(s) suivant(s) : ")};
    if (iQuantifier >= 0) ALines.push_back(AText.Item(Fmt(Tr(Sentences[iQuantifier]), T, sDestination, A)));
  } else {
    static const char* const Sentences[] = {
        Tr_Noop("Les \"%s\" suivant(es) doivent être lié(es) à au moins un(e) seul(e) des \"%s\" via la caractéristique "
        "\"%s\" : "),
        Tr_Noop("Les \"%s\" suivant(es) doivent être lié(es) à tout(es) les \"%s\" via la caractéristique \"%s\" : "),
        Tr_Noop("Les \"%s\" suivant(es) doivent être lié(es) à un(e) seul(e) des \"%s\" via la caractéristique \"%s\" : ")};
    std::string sLine = AText.Tag("<li>");
    if (iQuantifier >= 0) sLine += Fmt(Tr(Sentences[iQuantifier]), T, sDestination, A);
    // The list criterion's complete text supplies the object names. Its trailing line ends are
    // trimmed so the names continue on the sentence's line.
    std::string sNames = pList->Get_Expression_Litteraire("", AText.bHTML, true, AText.bHTML_Link);
    while (!sNames.empty() && (sNames.back() == '\n' || sNames.back() == '\r')) sNames.pop_back();
    ALines.push_back(sLine + sNames);
    if (!pList->OL_Criterion->Empty())
      ALines.push_back(AText.sShift + Tr("Les Entités doivent répondre au(x) critère(s) suivant(s) : ") +
                       AText.Tag("</li>"));
  }
  if (!C.OL_Criterion->Empty()) AText.Add_Children(true, ALines);
}

// The complete form: the sentences of the criterion's kind.
std::string Complete_Text(TCriterion_Text& AText) {
  TMCS_Criterion& C = AText.Criterion;
  // Criteria that do not take part in the selection have no complete text.
  if (!C.bSelection_Criterion) return "";
  // Both names are computed once here and shared by every sentence of this criterion.
  AText.sAttribute = Shown(Get_Attribute_Name(C.ID_Attribute), AText.bHTML);
  AText.sObject_Type = Shown(Get_OT_Name(C.ID_OT), AText.bHTML);
  std::vector<std::string> Lines;
  switch (C.iCriterion_Type) {
    case tcVide: break;
    case tcPremier: Add_Selection_Heading(AText, Lines); break;
    case tcPE_Numerique: Add_Numerical_Sentence(AText, Lines); break;
    case tcPE_Texte: Add_Text_Sentence(AText, Lines); break;
    case tcPE_Booleen: Add_Boolean_Sentence(AText, Lines); break;
    case tcPE_Enumeration:
    case tcPE_Lien: Add_Link_Sentences(AText, Lines); break;
    case tcTE_Lie:
      // A linked criterion with a preselection writes only the object names, with no list item
      // around them. Add_Link_Sentences relies on this text.
      if (!C.bComplete_Object_Type) Lines.push_back(Preselected_Names(C, AText.bHTML));
      break;
  }
  return Lines_Text(Lines);
}
}  // namespace

std::string TMCS_Criterion::Get_Expression_Litteraire(const std::string& AShift, bool AHTML_Version,
                                                      bool AComplete_Version, bool AHTML_Link) {
  // The names start empty; only the complete form fills them.
  TCriterion_Text Text{*this, AShift, AHTML_Version, AHTML_Link, {}, {}};
  return AComplete_Version ? Complete_Text(Text) : Short_Text(Text);
}

std::string TMCS_Requirement_List::Get_Expression_Litteraire(const std::string& ADecalage, bool AHtml,
                                                             bool AVersion_Longue, bool ALien_HTML) {
  auto Tag = [AHtml](const char* ATag) { return AHtml ? std::string(ATag) : std::string(); };
  std::vector<std::string> Lines;
  std::string sShift = ADecalage;
  // The long form opens with the root criterion's complete text, which is the selection heading.
  // The short form opens with the list's name.
  if (AVersion_Longue) {
    if (Criterion_Preselection) Lines.push_back(Criterion_Preselection->Get_Expression_Litteraire(sShift, AHtml, true, ALien_HTML));
  } else {
    std::string sHeading = Get_Name();
    if (sHeading.empty()) {
      // An unnamed list is named after its aggregation: geometric mean reads "ET", maximum mark
      // reads "OU", and any other function reads "OU avec préférence".
      const char* sConnector = iAggregation_Function == faMoy_Geometrique ? Tr_Noop("ET")
                               : iAggregation_Function == faNote_Max      ? Tr_Noop("OU")
                                                                          : Tr_Noop("OU avec préférence");
      sHeading = Tr("Groupe") + " " + Tr(sConnector);
    } else {
      sHeading = Shown(sHeading, AHtml);
    }
    // In HTML the heading becomes a clickable block whose id is "gc_" followed by the list ID, for
    // example "gc_42".
    if (AHtml)
      sHeading = std::string("<div id=") + '"' + "gc_" + std::to_string(ID) + '"' + " class=" + '"' + "sp_nom_gc" + '"' +
                 " onclick=" + '"' + "selectionGC(this);" + '"' + "><b>" + sHeading + "</b></div>";
    Lines.push_back(sHeading);
  }
  // HTML nests the content in a list; plain text indents it by two more spaces instead.
  if (AHtml)
    Lines.push_back("<ul>");
  else
    sShift += "  ";
  Lines.push_back("<div>");
  // Only the root's children are written here; the root itself appears only in the long form's
  // heading.
  if (Criterion_Preselection)
    for (TObject* p : *Criterion_Preselection->Get_OL_Criteres_Enfants(true))
      Lines.push_back(static_cast<TMCS_Criterion*>(p)->Get_Expression_Litteraire(sShift, AHtml, AVersion_Longue, ALien_HTML));
  Lines.push_back("</div>");
  // Each sub-list follows an empty line. In the long form it is introduced with this list's object
  // type, and its own text is nested at the indentation already grown.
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
