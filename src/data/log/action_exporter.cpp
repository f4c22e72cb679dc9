// Reading the actions of one log through filters, and their text export.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "data/log/action_log.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/login/translation.h"
#include "platform/exception.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"
#include "platform/files/text_file.h"
#include "platform/text/ustring.h"

namespace {
// The same list is used in SELECT and in GROUP BY, so a column added here lands in both. Obj1 is
// the owner's entity.
constexpr const char* sAction_Columns =
    "MD_Action.ID_MD_Action, MD_Action.ID_MD_Log, MD_Action.iType, MD_Action.ID_S_Object_Owner, "
    "MD_Action.sSystem, MD_Action.TD_Object, MD_Action.ID_Object, MD_Action.iContext, MD_Action.fDate, "
    "MD_Action.sComments, Obj1.Nom";
// These columns are added only when the reader joins on the object, and then in both lists as
// well.
constexpr const char* sLinked_Object_Columns = ", Obj2.Nom, Obj2.ID_Type_Entite";

// One filter on a column: "= :p1" for one value, "IN (:p1,:p2)" for several,
// over generated parameter names only; the values are bound.
struct TFilter {
  const char* sColumn;
  const char* sPrefix;
  std::vector<int32_t> vValues;

  // With no values there is no condition, so the column is not filtered. With the prefix "pLAT"
  // and values {1, 4} the result is "AND MD_Action.iType IN (:pLAT1,:pLAT2) ".
  std::string Condition() const {
    if (vValues.empty()) return "";
    if (vValues.size() == 1) return Fmt("AND %s = :%s1 ", sColumn, sPrefix);
    std::string sNames;
    for (size_t i = 1; i <= vValues.size(); ++i) sNames += (i > 1 ? "," : "") + Fmt(":%s%d", sPrefix, i);
    return Fmt("AND %s IN (%s) ", sColumn, sNames);
  }
  // Parameter names are numbered from 1, as in Condition, so each name gets the value at the same
  // position.
  void Bind(TADOQuery& AQuery) const {
    for (size_t i = 0; i < vValues.size(); ++i)
      Set_Param_Integer(AQuery, Fmt("%s%d", sPrefix, i + 1), vValues[i], false);
  }
};

// The indexes of the set bits in ascending order; bits 0 and 3 give {0, 3}.
template <size_t N>
std::vector<int32_t> Members(const std::bitset<N>& ASet) {
  std::vector<int32_t> v;
  for (size_t i = 0; i < N; ++i)
    if (ASet.test(i)) v.push_back(static_cast<int32_t>(i));
  return v;
}

// A field holding the separator, a double quote or a line break is quoted,
// its quotes doubled, so that a reader of delimited text gets it back whole.
std::string Export_Field(const std::string& AField, const std::string& ASeparator) {
  const bool bQuote = (!ASeparator.empty() && AField.find(ASeparator) != std::string::npos) ||
                      AField.find_first_of("\"\r\n") != std::string::npos;
  if (!bQuote) return AField;
  return "\"" + String_Replace(AField, "\"", "\"\"") + "\"";
}

// Every line ends with CR LF, the last one included.
std::string Export_Line(const std::vector<std::string>& AFields, const std::string& ASeparator) {
  std::string sLine;
  for (size_t i = 0; i < AFields.size(); ++i) sLine += (i > 0 ? ASeparator : "") + Export_Field(AFields[i], ASeparator);
  return sLine + "\r\n";
}

// The statement of a reader: its conditions and their values.
class TAction_Statement {
 public:
  explicit TAction_Statement(const TMD_Action_Exportater& AReader)
      : rReader(AReader),
        Types{"MD_Action.iType", "pLAT", Members(AReader.LATs)},
        Contexts{"MD_Action.iContext", "pLAC", Members(AReader.LACs)},
        Codes{"MD_Action.TD_Object", "pTD", AReader.Arr_TD_Object} {}

  // Where and Bind test the same conditions, so every parameter named in the text gets a value.
  // Infinite dates add no bound, and a starting ID keeps only later actions.
  std::string Where() const {
    std::string s = "WHERE MD_Action.ID_MD_Log = :pID_Log ";
    if (std::isfinite(rReader.fDate_Start)) s += "AND MD_Action.fDate >= :pDate_Start ";
    if (std::isfinite(rReader.fDate_End)) s += "AND MD_Action.fDate <= :pDate_End ";
    if (rReader.ID_Action_Start > 0) s += "AND MD_Action.ID_MD_Action > :pID_Action_Start ";
    return s + Types.Condition() + Contexts.Condition() + Codes.Condition();
  }
  void Bind(TADOQuery& AQuery) const {
    Set_Param_Integer(AQuery, "pID_Log", rReader.ID_Log, false);
    if (std::isfinite(rReader.fDate_Start))
      Set_Param_DateTime(AQuery, "pDate_Start", rReader.fDate_Start, rReader.fDate_Start,
                         TDate_Subject{dhField, Tr_Noop("Date de début des actions du journal")});
    if (std::isfinite(rReader.fDate_End))
      Set_Param_DateTime(AQuery, "pDate_End", rReader.fDate_End, rReader.fDate_End,
                         TDate_Subject{dhField, Tr_Noop("Date de fin des actions du journal")});
    if (rReader.ID_Action_Start > 0) Set_Param_Integer(AQuery, "pID_Action_Start", rReader.ID_Action_Start, false);
    Types.Bind(AQuery);
    Contexts.Bind(AQuery);
    Codes.Bind(AQuery);
  }

 private:
  const TMD_Action_Exportater& rReader;
  TFilter Types;
  TFilter Contexts;
  TFilter Codes;
};
}  // namespace

// A statement is built only to give its text; nothing is bound.
std::string Action_Condition(const TMD_Action_Exportater& AReader) { return TAction_Statement(AReader).Where(); }

// Infinite dates and a starting ID of 0 leave the reading unbounded; nothing has been read yet.
TMD_Action_Exportater::TMD_Action_Exportater()
    : ID_Action_Last_Read(0),
      fDate_Start(-Infinity),
      fDate_End(Infinity),
      ID_Action_Start(0),
      ID_Log(0),
      bJoin_On_Object(false) {}

TMD_Action_Exportater::~TMD_Action_Exportater() = default;

// NaN clears the bound back to infinity.
void TMD_Action_Exportater::Set_Date_Start(TDateTime ADate) { fDate_Start = std::isnan(ADate) ? -Infinity : ADate; }
void TMD_Action_Exportater::Set_Date_End(TDateTime ADate) { fDate_End = std::isnan(ADate) ? Infinity : ADate; }
void TMD_Action_Exportater::Set_ID_Action_Start(int32_t AID_Action) { ID_Action_Start = AID_Action; }
void TMD_Action_Exportater::Set_ID_Log(int32_t AID_Log) { ID_Log = AID_Log; }
void TMD_Action_Exportater::Set_Join_On_Object(bool AJoin) { bJoin_On_Object = AJoin; }

// Duplicates are ignored, so each code appears once in the IN list.
void TMD_Action_Exportater::Add_TD_Object(int32_t ATD) {
  if (std::find(Arr_TD_Object.begin(), Arr_TD_Object.end(), ATD) == Arr_TD_Object.end())
    Arr_TD_Object.push_back(ATD);
}

void TMD_Action_Exportater::Add_Type(TLog_Action_Type AType) {
  // A value outside the bitset gives EDev instead of the bitset's own exception.
  if (AType >= LATs.size()) throw EDev("Add_Type", Fmt("%d is not an action type.", static_cast<int>(AType)));
  LATs.set(AType);
}

void TMD_Action_Exportater::Add_Context(TLog_Action_Context AContext) {
  if (AContext >= LACs.size()) throw EDev("Add_Context", Fmt("%d is not a context.", static_cast<int>(AContext)));
  LACs.set(AContext);
}

// The caller owns the list. Rows come in ascending action ID, so the last one read is the highest;
// an empty result leaves ID_Action_Last_Read as it was.
TObjectList* TMD_Action_Exportater::Create_OL_Action() {
  const TAction_Statement Statement(*this);
  std::string sColumns = sAction_Columns;
  std::string sFrom = "FROM MD_Action LEFT JOIN Entite Obj1 ON Obj1.ID_Entite = MD_Action.ID_S_Object_Owner ";
  if (bJoin_On_Object) {
    sColumns += sLinked_Object_Columns;
    sFrom += "LEFT JOIN Entite Obj2 ON Obj2.ID_Entite = MD_Action.ID_Object ";
  }
  auto Query = Create_Query();
  Query->Set_SQL("SELECT " + sColumns + " " + sFrom + Statement.Where() + "GROUP BY " + sColumns +
                 " ORDER BY MD_Action.ID_MD_Action");
  Statement.Bind(*Query);
  Query->Open();
  auto OL_Action = std::make_unique<TObjectList>(true);
  // Each action reads the linked object's columns only when they were selected.
  for (; !Query->Eof(); Query->Next()) OL_Action->Add(new TMD_Action(*Query, bJoin_On_Object));
  if (OL_Action->Count() > 0)
    ID_Action_Last_Read = static_cast<TMD_Action*>(OL_Action->Items(OL_Action->Count() - 1))->ID;
  return OL_Action.release();
}

// The filters are the same, without joins. A NULL object gives an empty string, so the list holds
// one line per action.
TStringList* TMD_Action_Exportater::Create_SL_ID_Object() {
  const TAction_Statement Statement(*this);
  auto Query = Create_Query();
  Query->Set_SQL("SELECT MD_Action.ID_MD_Action, MD_Action.ID_Object FROM MD_Action " + Statement.Where() +
                 "ORDER BY MD_Action.ID_MD_Action");
  Statement.Bind(*Query);
  Query->Open();
  auto SL_ID_Object = std::make_unique<TStringList>();
  for (; !Query->Eof(); Query->Next()) {
    SL_ID_Object->Add(Query->Fields(1).IsNull() ? std::string() : std::to_string(Query->Fields(1).AsInteger()));
    ID_Action_Last_Read = std::max(ID_Action_Last_Read, Query->Fields(0).AsInteger());
  }
  return SL_ID_Object.release();
}

// The actions are read through Create_OL_Action, which also moves ID_Action_Last_Read. A write
// failure throws with the system's error text.
void TMD_Action_Exportater::Export_As_TextFile(const std::string& APath_File, const std::string& ASeparator) {
  std::unique_ptr<TObjectList> OL_Action(Create_OL_Action());
  // One resource text, its labels separated by tabs, each becoming the separator.
  const std::string sHeader =
      Tr("Date \t Auteur \t Action \t Type d'Objet \t Nom \t Contexte \t Commentaires \t Autre");
  std::vector<std::string> vFields;
  for (size_t iStart = 0;;) {
    const size_t iTab = sHeader.find('\t', iStart);
    // Labels keep the spaces around the tabs: "Date \t Auteur" gives "Date " and " Auteur".
    vFields.push_back(sHeader.substr(iStart, iTab == std::string::npos ? std::string::npos : iTab - iStart));
    if (iTab == std::string::npos) break;
    iStart = iTab + 1;
  }
  std::string sText = Export_Line(vFields, ASeparator);
  for (int i = 0; i < OL_Action->Count(); ++i) {
    auto* pAction = static_cast<TMD_Action*>(OL_Action->Items(i));
    vFields.clear();
    // Eight columns, one for each label of the header.
    for (int32_t iColumn = 0; iColumn <= 7; ++iColumn) vFields.push_back(pAction->Get_Text(iColumn));
    sText += Export_Line(vFields, ASeparator);
  }
  if (!Write_File_Bytes(APath_File, Encode_Text(sText, TEncoding::UTF8, true)))
    throw EOSError(Fmt("Cannot create file \"%s\". %s", APath_File, std::strerror(errno)));
}

// Kept across readings, so the next reading can start after it.
int32_t TMD_Action_Exportater::Get_ID_Action_Last_Read() { return ID_Action_Last_Read; }

// The caller owns the reader.
TMD_Action_Exportater* Create_Action_Exporter() { return new TMD_Action_Exportater(); }
