/*
 * Wraps the DOM for the rest of the layer: documents are created or loaded with fixed parse
 * settings, parse and schema failures become EXML_Parse, and children are added within the
 * parent's document. Attribute writing runs through one Put_* template per type, which holds the
 * rule for leaving an attribute out and its text, and is fed either a DOM element through
 * Write_Attribute or a TXML_Writer. Readers give the default for a missing attribute or an absent
 * node; floats go through Float_Text and Read_Float_Text so non-finite values read back.
 */
#include "foundation/xml/xml_helpers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_writer.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {

std::string Float_Text(double AValue) {
  // NaN and the infinities get the fixed texts that Read_Non_Finite reads back; every other value
  // goes through std::to_chars, e.g. 1e21 gives "1e+21".
  if (std::isnan(AValue)) return "NAN";
  if (std::isinf(AValue)) return AValue > 0 ? "INF" : "-INF";
  char sBuffer[64];
  auto [pEnd, Error] = std::to_chars(sBuffer, sBuffer + sizeof(sBuffer), AValue);
  // Should to_chars fail, the end pointer is taken as the buffer start, so the text is empty.
  return std::string(sBuffer, Error == std::errc() ? pEnd : sBuffer);
}

// The texts Float_Text writes for values that are not finite, whatever their case.
bool Read_Non_Finite(const std::string& AText, double& AValue) {
  constexpr double fInf = std::numeric_limits<double>::infinity();
  static const std::pair<const char*, double> Texts[] = {
      {"NAN", std::numeric_limits<double>::quiet_NaN()}, {"INF", fInf}, {"+INF", fInf}, {"-INF", -fInf}};
  // Surrounding blanks and case are ignored, so " -inf " reads as negative infinity; a sign is
  // accepted only on INF, so "-NAN" is not read here.
  const std::string sText = UpperCase(Trim(AText));
  for (const auto& [sNon_Finite, fValue] : Texts)
    if (sText == sNon_Finite) {
      AValue = fValue;
      return true;
    }
  return false;
}

// A float attribute's text: in the process format, as the non-finite texts
// above, or with either decimal mark; false when it is none of them.
bool Read_Float_Text(const std::string& AText, double& AValue) {
  // The process-format reader goes first, then the fixed non-finite texts, then Str_To_Float_Def
  // with NaN as its fallback; a NaN from that last step counts as failure, which is why "NAN"
  // itself must be caught by the step before.
  if (TryStrToFloat(AText, AValue) || Read_Non_Finite(AText, AValue)) return true;
  AValue = Str_To_Float_Def(AText, std::numeric_limits<double>::quiet_NaN());
  return !std::isnan(AValue);
}

// Every writer: the old attribute of that name goes first, so an element
// never holds two of one name.
void Write_Attribute(const char* AFunction, const TXML_Node& AElement, const std::string& AName,
                     const std::string& AValue) {
  if (!AElement) throw ENil_Input_Value(AFunction, "AElement");
  AElement.Set_Attribute(AName, AValue);
}

// An absent node counts as having no attribute, so every getter returns its default for it instead
// of raising.
bool Has_Attribute(const TXML_Node& ANode, const std::string& AName) { return ANode && ANode.Has_Attribute(AName); }

}  // namespace

EXML_Parse::EXML_Parse(const TXML_Parse_Error& AParse_Error)
    : ECoded_Error(std::string()),
      sSrcText(Trim(AParse_Error.sSrc_Text)),
      sURL(Trim(AParse_Error.sURL)),
      sReason(Trim(AParse_Error.sReason)),
      iXML_ErrorCode(AParse_Error.iError_Code),
      iLine(AParse_Error.iLine),
      iLinePos(AParse_Error.iLine_Pos),
      iFilePos(AParse_Error.iFile_Pos) {
  // The base gets an empty message because the text needs the trimmed members initialised above;
  // it is set at the end and the code overwritten with iEC_EXML_Parse. Parts appear only when
  // known: line and position for a positive line, file position with the URL only when there is a
  // URL, and at most 200 characters of source text.
  std::string sMessage = Fmt(Tr("Le document XML est non conforme.\r\nRaison : %s"), sReason);
  if (iLine > 0) sMessage += sLineBreak + Fmt(Tr("Ligne : %d\r\nPosition : %d"), iLine, iLinePos);
  if (!sURL.empty()) sMessage += sLineBreak + Fmt(Tr("Position dans le fichier : %d\r\nURL : %s"), iFilePos, sURL);
  if (!sSrcText.empty()) sMessage += sLineBreak + Fmt(Tr("XML : %s"), Copy_Chars(sSrcText, 0, 200));
  Set_Message(sMessage);
  iError_Code = iEC_EXML_Parse;
}
EXML_Parse::~EXML_Parse() = default;

void Create_XML_Document(const std::string& ARoot_Name, const std::string& ANamespace, IXML_Document& AXML_Doc) {
  AXML_Doc = TXML_Document::Create();
  AXML_Doc->Set_Async(false);
  AXML_Doc->Set_Validate_On_Parse(true);
  AXML_Doc->Set_Document_Element(AXML_Doc->Create_Element(ARoot_Name.empty() ? "XML" : ARoot_Name, ANamespace));
  if (!ANamespace.empty()) Set_Selection_Namespace(AXML_Doc, ANamespace, "");
}

void Load_XML_File(const std::string& AFile_Name, const std::string& ANamespace, bool AAsync,
                   IXML_Document& AXML_Doc, bool AValidate_On_Parse) {
  AXML_Doc = TXML_Document::Create();
  AXML_Doc->Set_Async(AAsync);
  AXML_Doc->Set_Validate_On_Parse(AValidate_On_Parse);
  // The selection namespace is set before the existence check, so a missing file raises after the
  // caller's document has already been replaced by a new, unloaded one.
  if (!ANamespace.empty()) Set_Selection_Namespace(AXML_Doc, ANamespace, "");
  if (!FileExists(AFile_Name)) throw EFile_Missing(AFile_Name);
  AXML_Doc->Load(AFile_Name);
}

void Set_Selection_Namespace(const IXML_Document& AXML_Doc, const std::string& ANamespace_URI,
                             const std::string& APrefix) {
  if (!AXML_Doc) throw ENil_Input_Value("Set_Selection_Namespace", "AXML_Doc");
  if (APrefix.empty())
    AXML_Doc->Set_Selection_Namespaces(Fmt("xmlns='%s'", ANamespace_URI));
  else
    AXML_Doc->Set_Selection_Namespaces(Fmt("xmlns:%s='%s'", APrefix, ANamespace_URI));
}

void Check_XML_Parse_Error(const IXML_Document& AXML_Doc) {
  if (!AXML_Doc) throw ENil_Input_Value("Check_XML_Parse_Error", "AXML_Doc");
  // Any non-zero parse error code counts as a failed load; the whole error record goes into the
  // exception.
  if (AXML_Doc->Parse_Error().iError_Code != 0) throw EXML_Parse(AXML_Doc->Parse_Error());
}

void Load_XML_With_Schema(const std::string& AXML, const std::string& ASchema_File, const std::string& ANamespace) {
  IXML_Document Doc = TXML_Document::Create();
  Doc->Set_Async(false);
  Doc->Set_Validate_On_Parse(true);
  if (!ASchema_File.empty()) {
    IXML_Document Schema;
    Load_XML_File(ASchema_File, "", false, Schema, true);
    // A schema file that does not parse reports its own position.
    Check_XML_Parse_Error(Schema);
    IXML_Schema_Collection Schemas = TXML_Schema_Collection::Create();
    try {
      // A schema the collection refuses is reported through the same EXML_Parse as a malformed
      // document, so callers catch one type.
      Schemas->Add(ANamespace, Schema);
    } catch (const EXML_Schema_Error& E) {
      throw EXML_Parse(E.Parse_Error());
    }
    // The schemas are attached before Load_XML because validation happens while parsing; with no
    // schema file the text is only checked for being well formed.
    Doc->Set_Schemas(Schemas);
  }
  Doc->Load_XML(AXML);
  Check_XML_Parse_Error(Doc);
}

void Add_XML_Child(const IXML_Document& AXML_Doc, const TXML_Node& AParent, const std::string& AName,
                   TXML_Node& AElement, const std::string& ANamespace) {
  AElement = Add_XML_Child(AXML_Doc, AParent, AName, ANamespace);
}

TXML_Node Add_XML_Child(const IXML_Document& AXML_Doc, const TXML_Node& AParent, const std::string& AName,
                        const std::string& ANamespace) {
  if (!AParent) throw ENil_Input_Value("Add_XML_Child", "AParent");
  // The element belongs to the parent's document, whichever document is given.
  if (AParent.Owner_Document()) {
    if (ANamespace == XML_Parent_Namespace) return AParent.Append_New_Element_In_Own_Namespace(AName);
    return AParent.Append_New_Element(AName, ANamespace);
  }
  // Only a parent with no owner document reaches AXML_Doc; the sentinel XML_Parent_Namespace is
  // turned into the parent's URI here, not by the node.
  std::string sNamespace = ANamespace == XML_Parent_Namespace ? AParent.Namespace_URI() : ANamespace;
  TXML_Node Element = AXML_Doc->Create_Element(AName, sNamespace);
  return AParent.Append_Child(Element);
}

std::string Prefixed_Name(const std::string& AName, const std::string& APrefix) {
  // e.g. ("Item", "k") gives "k:Item", while ("Item", "") or ("", "k") returns the name unchanged.
  if (!AName.empty() && !APrefix.empty()) return Fmt("%s:%s", APrefix, AName);
  return AName;
}

TXML_Node Select_XML_Node(const TXML_Node& ANode, const std::string& AName, const std::string& APrefix) {
  if (!ANode) return {};
  TXML_Node Found = ANode.Select_Single_Node(Prefixed_Name(AName, APrefix));
  // The plain name is retried only when a prefix was given, so an element stored without that
  // prefix is still found.
  if (!Found && !APrefix.empty()) Found = ANode.Select_Single_Node(AName);
  return Found;
}

namespace {
// Each attribute's text and when it is left out, for both kinds of writer.
template <class TPut>
void Put_Str(bool AWrite_Always, std::string_view AValue, TPut APut) {
  // Each Put_* rule skips its type's default: "" for text, 0 for integers, false for booleans, any
  // non-finite value for floats (a float of 0.0 is still written); AWrite_Always turns the skip
  // off.
  if (AValue.empty() && !AWrite_Always) return;
  APut(AValue);
}
template <class TPut>
void Put_Int(bool AWrite_Always, int32_t AValue, TPut APut) {
  if (AValue == 0 && !AWrite_Always) return;
  // 16 bytes hold the longest int32 text, "-2147483648" at 11 characters, so to_chars always has
  // room here.
  char sBuffer[16];
  const auto Result = std::to_chars(sBuffer, sBuffer + sizeof(sBuffer), AValue);
  APut(std::string_view(sBuffer, static_cast<size_t>(Result.ptr - sBuffer)));
}
template <class TPut>
void Put_Bool(bool AWrite_Always, bool AValue, TPut APut) {
  if (!AValue && !AWrite_Always) return;
  APut(std::string_view(AValue ? "true" : "false"));
}
template <class TPut>
void Put_Float(bool AWrite_Always, double AValue, TPut APut) {
  if (!std::isfinite(AValue) && !AWrite_Always) return;
  APut(std::string_view(Float_Text(AValue)));
}
}  // namespace

// The document argument is not used; the element alone decides where the attribute goes, and each
// wrapper passes its own name so an absent element is reported as that function's error.
void Set_XML_Attribute_Str(const IXML_Document&, const TXML_Node& AElement, const std::string& AName,
                           bool AWrite_Always, const std::string& AValue) {
  Put_Str(AWrite_Always, AValue,
          [&](std::string_view s) { Write_Attribute("Set_XML_Attribute_Str", AElement, AName, std::string(s)); });
}

void Set_XML_Attribute_Int(const IXML_Document&, const TXML_Node& AElement, const std::string& AName,
                           bool AWrite_Always, int32_t AValue) {
  Put_Int(AWrite_Always, AValue,
          [&](std::string_view s) { Write_Attribute("Set_XML_Attribute_Int", AElement, AName, std::string(s)); });
}

void Set_XML_Attribute_Bool(const IXML_Document&, const TXML_Node& AElement, const std::string& AName,
                            bool AWrite_Always, bool AValue) {
  Put_Bool(AWrite_Always, AValue,
           [&](std::string_view s) { Write_Attribute("Set_XML_Attribute_Bool", AElement, AName, std::string(s)); });
}

void Set_XML_Attribute_Float(const IXML_Document&, const TXML_Node& AElement, const std::string& AName,
                             bool AWrite_Always, double AValue) {
  Put_Float(AWrite_Always, AValue,
            [&](std::string_view s) { Write_Attribute("Set_XML_Attribute_Float", AElement, AName, std::string(s)); });
}

// Same skip rules and texts as the DOM overloads, so both kinds of writer produce the same
// attribute for the same value.
void Set_XML_Attribute_Str(TXML_Writer& AOut, std::string_view AName, bool AWrite_Always, std::string_view AValue) {
  Put_Str(AWrite_Always, AValue, [&](std::string_view s) { AOut.Attribute(AName, s); });
}

void Set_XML_Attribute_Int(TXML_Writer& AOut, std::string_view AName, bool AWrite_Always, int32_t AValue) {
  Put_Int(AWrite_Always, AValue, [&](std::string_view s) { AOut.Attribute(AName, s); });
}

void Set_XML_Attribute_Bool(TXML_Writer& AOut, std::string_view AName, bool AWrite_Always, bool AValue) {
  Put_Bool(AWrite_Always, AValue, [&](std::string_view s) { AOut.Attribute(AName, s); });
}

void Set_XML_Attribute_Float(TXML_Writer& AOut, std::string_view AName, bool AWrite_Always, double AValue) {
  Put_Float(AWrite_Always, AValue, [&](std::string_view s) { AOut.Attribute(AName, s); });
}

std::string Get_XML_Attribute_Str(const TXML_Node& ANode, const std::string& AName, const std::string& ADefault) {
  if (!Has_Attribute(ANode, AName)) return ADefault;
  return ANode.Get_Attribute(AName);
}

int32_t Get_XML_Attribute_Int(const TXML_Node& ANode, const std::string& AName, int32_t ADefault) {
  if (!Has_Attribute(ANode, AName)) return ADefault;
  // A present attribute never falls back to ADefault: its text is converted whatever it holds.
  return StrToInt(ANode.Get_Attribute(AName));
}

bool Get_XML_Attribute_Bool(const TXML_Node& ANode, const std::string& AName, bool ADefault) {
  if (!Has_Attribute(ANode, AName)) return ADefault;
  return StrToBool(ANode.Get_Attribute(AName));
}

double Get_XML_Attribute_Float(const TXML_Node& ANode, const std::string& AName, double ADefault) {
  if (!Has_Attribute(ANode, AName)) return ADefault;
  // fValue is read only when Read_Float_Text succeeded; a text such as "abc" returns ADefault.
  double fValue;
  return Read_Float_Text(ANode.Get_Attribute(AName), fValue) ? fValue : ADefault;
}

bool XML_Attribute_Float_Reads(const TXML_Node& ANode, const std::string& AName) {
  if (!Has_Attribute(ANode, AName)) return true;
  const std::string sText = ANode.Get_Attribute(AName);
  double fValue;
  // A blank text is accepted before any parsing, so "  " gives true here although
  // Get_XML_Attribute_Float returns the default for it.
  return Trim(sText).empty() || Read_Float_Text(sText, fValue);
}

void Set_XML_Text(const TXML_Node& ANode, const std::string& AText, bool AAppend, const std::string& ASeparator) {
  if (!ANode) throw ENil_Input_Value("Set_XML_Text", "ANode");
  // With AAppend the old text is joined through Add_Str, e.g. "a" then "b" with "; " gives "a; b";
  // without it the old text is replaced.
  ANode.Set_Text(AAppend ? Add_Str(ANode.Text(), AText, ASeparator) : AText);
}
