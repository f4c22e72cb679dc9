// Table values, series and cells: their constructors, actions, texts and XML
// forms, and the errors of table values.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/data_tables.h"
#include "data/values/data_values.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/login/translation.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/error_codes.h"
#include "lumden/structure_cache.h"
#include "lumden/table_types.h"
#include "lumden/type_codes.h"
#include "platform/database/ado_query.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"
#include "structure/metamodel/attributes.h"

namespace {
// A column's text without its surrounding blanks, kept in place when it has none.
std::string Trimmed(std::string AText) {
  // Trim_View only looks at the text, so a new string is built only when blanks were found;
  // otherwise the moved-in text is returned as it is.
  const std::string_view sKept = Trim_View(AText);
  if (sKept.size() != AText.size()) AText = std::string(sKept);
  return AText;
}

// The cells of a series by position (the list itself is left as it is).
std::vector<TD_Data_Table_Value*> Cells_By_Order(TObjectList& ACells) {
  std::vector<TD_Data_Table_Value*> Cells;
  for (TObject* p : ACells) Cells.push_back(static_cast<TD_Data_Table_Value*>(p));
  // stable_sort sorts a copy of the pointers, so cells that share an order keep their list order.
  // For example, two cells added at order 2 stay in the order they were added.
  std::stable_sort(Cells.begin(), Cells.end(), [](TD_Data_Table_Value* A, TD_Data_Table_Value* B) {
    return A->Get_Order() < B->Get_Order();
  });
  return Cells;
}
}  // namespace

// --- TD_Data_Table_Value

TD_Data_Table_Value::TD_Data_Table_Value() : ID_Series(0), iOrder(-1) { TD = iTD_Cell; }
TD_Data_Table_Value::TD_Data_Table_Value(const TD_Data_Table_Value& AData) = default;

// A query past its last row leaves the default cell, with no series and order -1. The fields are
// read by position: series key, cell key, value, order. dbaNone marks the cell as matching its
// stored row.
TD_Data_Table_Value::TD_Data_Table_Value(const TADOQuery& AQuery) : TD_Data_Table_Value() {
  if (AQuery.Eof()) return;
  ID_Series = AQuery.Fields(0).AsInteger();
  ID = AQuery.Fields(1).AsInteger();
  sValue = Trimmed(AQuery.Fields(2).AsString());
  iOrder = AQuery.Fields(3).AsInteger();  // NULL reads as 0
  iAction = dbaNone;
}

// A cell freed before the outermost commit forgets what its write left to do.
TD_Data_Table_Value::~TD_Data_Table_Value() { DB_Forget_Commit_Effects(this); }

TID_Object* TD_Data_Table_Value::Copy() { return new TD_Data_Table_Value(*this); }
int32_t TD_Data_Table_Value::Get_Order() { return iOrder; }
void TD_Data_Table_Value::Set_Order(int32_t AOrder) { iOrder = AOrder; }
void TD_Data_Table_Value::Set_ID_Series(int32_t AID_Series) { ID_Series = AID_Series; }
int32_t TD_Data_Table_Value::Get_ID_Series() { return ID_Series; }
void TD_Data_Table_Value::Set_Value(const std::string& AValue) { sValue = AValue; }

// A text that parses as a number is given back through Float_To_Str, so two spellings of one
// number print alike. Any text that does not parse is returned as stored.
std::string TD_Data_Table_Value::Get_Value() {
  const double fValue = Str_To_Float_Def(sValue, NaN);
  return std::isnan(fValue) ? sValue : Float_To_Str(fValue);
}

// --- TD_Series

TD_Series::TD_Series() : ID_Series_Type(0), ID_Data_Table(0), OL_Table_Value(std::make_unique<TObjectList>(true)) {
  // The list owns its cells, so freeing the series frees them.
  TD = iTD_Series;
}

// Each cell is duplicated through Copy into the new owning list, so the copy and the source never
// share a cell.
TD_Series::TD_Series(const TD_Series& AData)
    : TNamed_Object(AData),
      ID_Series_Type(AData.ID_Series_Type),
      ID_Data_Table(AData.ID_Data_Table),
      OL_Table_Value(std::make_unique<TObjectList>(true)) {
  for (TObject* p : *AData.OL_Table_Value) OL_Table_Value->Add(static_cast<TD_Data_Table_Value*>(p)->Copy());
}

// The fields are read by position: series key, table key, series type, name, order.
TD_Series::TD_Series(const TADOQuery& AQuery) : TD_Series() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  ID_Data_Table = AQuery.Fields(1).AsInteger();
  ID_Series_Type = AQuery.Fields(2).AsInteger();  // NULL reads as 0
  sName = Trimmed(AQuery.Fields(3).AsString());
  iOrder = AQuery.Fields(4).AsInteger();
  iAction = dbaNone;
}

// "sVal" holds the cells joined by "|". The position of each item becomes its order, and empty
// items are skipped, so a gap stays in the orders. For example, "4||7" gives cells of order 0 and
// 2. Each cell takes the key that the base constructor read.
TD_Series::TD_Series(const TXML_Node& ANode, const std::string& ADir_Files)
    : TNamed_Object(ANode, ADir_Files),
      ID_Series_Type(Get_XML_Attribute_Int(ANode, "ID_ST", 0)),
      ID_Data_Table(0),
      OL_Table_Value(std::make_unique<TObjectList>(true)) {
  TD = iTD_Series;
  std::unique_ptr<TStringList> Items = Create_SL_From_Str(Get_XML_Attribute_Str(ANode, "sVal", ""), "|");
  for (int i = 0; i < Items->Count(); ++i) {
    if ((*Items)[i].empty()) continue;
    auto* pCell = new TD_Data_Table_Value();
    pCell->Set_Order(i);
    pCell->Set_ID_Series(ID);
    pCell->Set_Value((*Items)[i]);
    OL_Table_Value->Add(pCell);
  }
}

TD_Series::~TD_Series() { DB_Forget_Commit_Effects(this); }

// Cells are written in order. Each order missing before a cell becomes a " " item, so positions
// survive the round trip. For example, cells "a" at order 0 and "b" at order 3 give the items "a",
// " ", " ", "b".
TXML_Node TD_Series::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                  TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                  const std::string& AName) {
  TXML_Node Element = TNamed_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // The peers read this text as it stands: a "|" inside a cell is not escaped.
  std::vector<std::string> Items;
  int32_t iPrevious = -1;
  for (TD_Data_Table_Value* pCell : Cells_By_Order(*OL_Table_Value)) {
    for (int32_t i = iPrevious + 1; i < pCell->Get_Order(); ++i) Items.emplace_back(" ");
    Items.push_back(TTable_Access::Text(*pCell));
    // The max keeps iPrevious from moving back. A repeated order adds its cell but no gap items.
    iPrevious = std::max(iPrevious, pCell->Get_Order());
  }
  const std::string sText = Join_Str(Items, "|", true);
  // The business view writes the type's full name and puts the cells in the node text. Other views
  // write the type key, left out when 0, and put the cells in "sVal".
  if (AVerbosity == xmlvBusiness_View) {
    Set_XML_Attribute_Str(ADocument, Element, "sType", true, Get_Series_Type_Name_Complete(ID_Series_Type));
    Set_XML_Text(Element, sText);
  } else {
    if (ID_Series_Type != 0) Set_XML_Attribute_Int(ADocument, Element, "ID_ST", true, ID_Series_Type);
    Set_XML_Attribute_Str(ADocument, Element, "sVal", true, sText);
  }
  return Element;
}

// Each cell gets the action the base stored, not the argument itself.
void TD_Series::Set_Action(TDB_Action AAction) {
  TNamed_Object::Set_Action(AAction);
  for (TObject* p : *OL_Table_Value) static_cast<TD_Data_Table_Value*>(p)->Set_Action(iAction);
}

TID_Object* TD_Series::Copy() { return new TD_Series(*this); }

// The list is walked as it stands, not sorted. Each cell is prefixed by "<v>", with one bare "<v>"
// per skipped order. For example, type T, name N and cells "a" at 0 and "b" at 2 give
// "T<v>N<v>a<v><v>b".
std::string TD_Series::ToString() {
  std::string sText = Get_Series_Type_Name_Complete(ID_Series_Type) + "<v>" + sName;
  int32_t iPrevious = -1;
  for (TObject* p : *OL_Table_Value) {
    auto* pCell = static_cast<TD_Data_Table_Value*>(p);
    for (int32_t i = iPrevious + 1; i < pCell->Get_Order(); ++i) sText += "<v>";
    sText += "<v>" + TTable_Access::Text(*pCell);
    iPrevious = std::max(iPrevious, pCell->Get_Order());
  }
  return sText;
}

void TD_Series::Set_ID_Series_Type(int32_t AID_Series_Type) { ID_Series_Type = AID_Series_Type; }
int32_t TD_Series::Get_ID_Series_Type() { return ID_Series_Type; }
void TD_Series::Set_ID_Data_Table(int32_t AID_Data_Table) { ID_Data_Table = AID_Data_Table; }
int32_t TD_Series::Get_ID_Data_Table() { return ID_Data_Table; }
TObjectList* TD_Series::Get_OL_Table_Value() { return OL_Table_Value.get(); }

// --- TD_Data_Table

TD_Data_Table::TD_Data_Table() : OL_Series(std::make_unique<TObjectList>(true)) { TD = iTD_Table; }

// The attribute set and every series are duplicated, so the copy owns its own objects.
TD_Data_Table::TD_Data_Table(const TD_Data_Table& AData)
    : TD_Data(AData),
      AS_Import(AData.AS_Import ? static_cast<TS_Attribute_Set*>(AData.AS_Import->Copy()) : nullptr),
      OL_Series(std::make_unique<TObjectList>(true)) {
  for (TObject* p : *AData.OL_Series) OL_Series->Add(static_cast<TD_Series*>(p)->Copy());
}

// Only the table's own row is read here; Complete_Tables adds the series and their cells
// afterwards.
TD_Data_Table::TD_Data_Table(const TADOQuery& AQuery) : TD_Data_Table() {
  if (AQuery.Eof()) return;
  Read_Row_Base(AQuery);
}

TD_Data_Table::TD_Data_Table(const TXML_Node& ANode, const std::string& ADir_Files)
    : TD_Data(ANode, ADir_Files), OL_Series(std::make_unique<TObjectList>(true)) {
  TD = iTD_Table;
  // Entries under "Series" are first read into a temporary list. Anything that is not a series is
  // dropped, and the unique_ptr frees it.
  if (TXML_Node Series = Select_XML_Node(ANode, "Series", "tx")) {
    TObjectList Read(true);
    Fill_OL_From_XML(&Read, Series, ADir_Files, "");
    // Only series belong to a table.
    while (!Read.Empty()) {
      std::unique_ptr<TObject> Item(Read.Extract_At(0));
      if (dynamic_cast<TD_Series*>(Item.get())) OL_Series->Add(Item.release());
    }
    // After sorting by type order, series are renumbered within each run of one type. For example,
    // types A, A, B give orders 0, 1, 0.
    Sort_OL(OL_Series.get(), iSort_Series_Order);
    int32_t iLast_Type = 0, iOrder = 0;
    for (int i = 0; i < OL_Series->Count(); ++i) {
      auto* pSeries = static_cast<TD_Series*>(OL_Series->Items(i));
      // The i > 0 test makes the first series start at 0 even when its type equals the initial
      // iLast_Type of 0.
      iOrder = i > 0 && pSeries->Get_ID_Series_Type() == iLast_Type ? iOrder + 1 : 0;
      iLast_Type = pSeries->Get_ID_Series_Type();
      // Every series is tied to the table key that the base constructor read from the node.
      pSeries->Set_ID_Data_Table(ID);
      pSeries->Set_Order(iOrder);
    }
  }
  if (TXML_Node AS = Select_XML_Node(ANode, "AS", "tx")) AS_Import = std::make_unique<TS_Attribute_Set>(AS, ADir_Files);
}

TD_Data_Table::~TD_Data_Table() = default;

TXML_Node TD_Data_Table::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                      TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                      const std::string& AName) {
  TXML_Node Element = TD_Data::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  TXML_Node List;
  // In the business view the list name is empty; otherwise the series go under a "Series" node.
  // The import set follows as "AS".
  Fill_XML_From_OL(OL_Series.get(), AVerbosity, ADocument, List, AVerbosity == xmlvBusiness_View ? "" : "Series",
                   Element, AUse_RPath, ADir_Files);
  if (AS_Import) AS_Import->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "AS");
  return Element;
}

// As for a series, every series gets the action the base stored.
void TD_Data_Table::Set_Action(TDB_Action AAction) {
  TD_Data::Set_Action(AAction);
  for (TObject* p : *OL_Series) static_cast<TD_Series*>(p)->Set_Action(iAction);
}

TID_Object* TD_Data_Table::Copy() { return new TD_Data_Table(*this); }

std::string TD_Data_Table::ToString(bool AFormated, bool, TObjectList*) {
  // Without an attribute, names are shown, with no index row and no transposition.
  TS_Attribute* pAttribute = Get_Attribute(ID_Attribute, false);
  const bool bNames = !pAttribute || pAttribute->Get_Display_Series_Name();
  const bool bIndexes = pAttribute && pAttribute->Get_Display_Indexes();
  const bool bTranspose = pAttribute && pAttribute->Get_Transpose();
  // The series types in the table type's order; a series of a type the table
  // type does not list still shows, after them.
  std::vector<int32_t> Types;
  // Types lists the table type's series types first. Any other type found on a series is appended
  // in first-seen order.
  if (TS_Table_Type* pTable_Type = pAttribute ? Get_Table_Type(pAttribute->Get_ID_Table_Type()) : nullptr)
    for (TObject* p : *pTable_Type->Get_OL_Series_Type()) Types.push_back(static_cast<TS_Series_Type*>(p)->ID);
  for (TObject* p : *OL_Series) {
    const int32_t iType = static_cast<TD_Series*>(p)->Get_ID_Series_Type();
    if (std::find(Types.begin(), Types.end(), iType) == Types.end()) Types.push_back(iType);
  }

  // The leading columns hold the type, plus the name when unformatted or when names are shown.
  const int iLeading = !AFormated || bNames ? 2 : 1;
  int iCells = 0;
  for (TObject* p : *OL_Series)
    for (TObject* c : *static_cast<TD_Series*>(p)->Get_OL_Table_Value()) {
      auto* pCell = static_cast<TD_Data_Table_Value*>(c);
      // The width is the highest order plus one among cells not marked for deletion. For example,
      // orders 0 and 4 give 5 cell columns.
      if (pCell->iAction != dbaDel) iCells = std::max(iCells, pCell->Get_Order() + 1);
    }
  const int iHeader = AFormated && bIndexes ? 1 : 0;
  int iRows = OL_Series->Count() + iHeader;
  // When unformatted, every type with no series still gets a row of its own holding only its name.
  if (!AFormated)
    for (int32_t iType : Types)
      if (std::none_of(OL_Series->begin(), OL_Series->end(), [iType](TObject* p) {
            return static_cast<TD_Series*>(p)->Get_ID_Series_Type() == iType;
          }))
        ++iRows;
  const int iColumns = iLeading + iCells;
  // Every slot starts as " ", so gaps and missing names still take an item.
  std::vector<std::vector<std::string>> Grid(static_cast<size_t>(iRows),
                                             std::vector<std::string>(static_cast<size_t>(iColumns), " "));
  if (iHeader)
    for (int i = 0; i < iCells; ++i) Grid[0][static_cast<size_t>(iLeading + i)] = std::to_string(i + 1);
  size_t iRow = static_cast<size_t>(iHeader);
  for (int32_t iType : Types) {
    const std::string sType = Get_Series_Type_Name_Complete(iType);
    bool bAny = false;
    for (TObject* p : *OL_Series) {
      auto* pSeries = static_cast<TD_Series*>(p);
      if (pSeries->Get_ID_Series_Type() != iType) continue;
      bAny = true;
      std::vector<std::string>& Row = Grid[iRow++];
      Row[0] = sType;
      if (!AFormated || bNames) Row[1] = pSeries->sName;
      for (TObject* c : *pSeries->Get_OL_Table_Value()) {
        auto* pCell = static_cast<TD_Data_Table_Value*>(c);
        // Deleted cells, empty cells and negative orders are left out. Others go through
        // Get_Value, so numbers print in one form.
        if (pCell->iAction == dbaDel || TTable_Access::Text(*pCell).empty() || pCell->Get_Order() < 0) continue;
        Row[static_cast<size_t>(iLeading + pCell->Get_Order())] = pCell->Get_Value();
      }
    }
    if (!AFormated && !bAny) Grid[iRow++][0] = sType;
  }

  const std::string sItem_Separator = AFormated ? "\t" : "<v>";
  const std::string sLine_Separator = AFormated ? "\r\n" : "<br>";
  std::string sText;
  // Unformatted output is always transposed. Each grid column becomes a line: first the type
  // names, then the series names, then one line per cell position. For example, two series of one
  // cell each give "T1<v>T2", "N1<v>N2" and "a<v>b", joined by "<br>". ToFile turns these
  // separators into tabs and carriage returns.
  const bool bBy_Columns = !AFormated || bTranspose;
  const int iLines = bBy_Columns ? iColumns : iRows;
  const int iItems = bBy_Columns ? iRows : iColumns;
  for (int iLine = 0; iLine < iLines; ++iLine) {
    std::string sLine;
    for (int iItem = 0; iItem < iItems; ++iItem) {
      if (iItem > 0) sLine += sItem_Separator;
      sLine += bBy_Columns ? Grid[static_cast<size_t>(iItem)][static_cast<size_t>(iLine)]
                           : Grid[static_cast<size_t>(iLine)][static_cast<size_t>(iItem)];
    }
    sText = Add_Str(sText, sLine, sLine_Separator);
  }
  return sText;
}

TObjectList* TD_Data_Table::Get_OL_Series() { return OL_Series.get(); }

void TD_Data_Table::Set_AS_Import(TS_Attribute_Set* AAS_Import) {
  // A copy is stored, so the caller keeps the object it passed; null clears the set.
  AS_Import.reset(AAS_Import ? static_cast<TS_Attribute_Set*>(AAS_Import->Copy()) : nullptr);
}

// --- sort code 24

int Compare_Series_Order(TObject* A, TObject* B) {
  auto* pA = dynamic_cast<TD_Series*>(A);
  auto* pB = dynamic_cast<TD_Series*>(B);
  if (!pA || !pB) return (pA != nullptr) - (pB != nullptr);
  auto Type_Order = [](TD_Series* ASeries) {
    TS_Series_Type* pType = Get_Series_Type(ASeries->Get_ID_Series_Type());
    return pType ? pType->iOrder : 0;
  };
  const int32_t a = Type_Order(pA), b = Type_Order(pB);
  if (a != b) return a < b ? -1 : 1;
  if (pA->iOrder != pB->iOrder) return pA->iOrder < pB->iOrder ? -1 : 1;
  return 0;
}

// --- errors

namespace {
std::string Table_Message(const std::string& AMessage) {
  // The translated header and a CR LF come before the specific message.
  return Tr("La Donnée Tableau n'est pas valide.") + "\r\n" + AMessage;
}
}  // namespace

// Only this constructor keeps the message without the header and uses the generic table code. The
// one with a code adds the header, as every subclass here does.
ETable::ETable(const std::string& AMessage) : ELUMDEN(AMessage, iEC_ETable) {}
ETable::ETable(const std::string& AMessage, int ACode) : ELUMDEN(Table_Message(AMessage), ACode) {}
ETable::~ETable() = default;

ESeries_Type_Unknown::ESeries_Type_Unknown(const std::string& AName)
    : ETable(Fmt(Tr("Le Type de Séries \"%s\" n'a pas été reconnu."), AName), iEC_ESeries_Type_Unknown) {}
ESeries_Type_Unknown::ESeries_Type_Unknown(int32_t AID_Series_Type)
    : ETable(Fmt(Tr("Le Type de Séries (ID=%d) n'a pas été reconnu ou n'appartient pas au Type de Tableau."),
                 AID_Series_Type),
             iEC_ESeries_Type_Unknown) {}
ESeries_Type_Unknown::~ESeries_Type_Unknown() = default;

ESeries_Types_Unordered::ESeries_Types_Unordered()
    : ETable(Tr("Le classement des Séries ne respecte pas celui de leurs Types de Séries respectifs."),
             iEC_ESeries_Types_Unordered) {}
ESeries_Types_Unordered::~ESeries_Types_Unordered() = default;

EToo_Many_Series::EToo_Many_Series(const std::string& ASeries_Type_Name)
    : ETable(Fmt(Tr("Plusieurs Séries ont été trouvées pour le Type de Séries \"%s\" qui n'en accepte qu'une."),
                 ASeries_Type_Name),
             iEC_EToo_Many_Series) {}
EToo_Many_Series::~EToo_Many_Series() = default;

EAlpha_Value_Found::EAlpha_Value_Found(const std::string& AText, const std::string& ASeries_Type_Name)
    : ETable(Fmt(Tr("Une valeur non numérique (\"%s\") a été trouvée pour une Série dont le Type de Séries \"%s\" "
                    "n'en autorise pas."),
                 AText, ASeries_Type_Name),
             iEC_EAlpha_Value_Found) {}
EAlpha_Value_Found::~EAlpha_Value_Found() = default;

// The message names the table type that owns the series type and the table type that was expected.
ESeries_Type_Not_Belonging_To_Table_Type::ESeries_Type_Not_Belonging_To_Table_Type(int32_t AID_Table_Type,
                                                                                   int32_t AID_Series_Type)
    : ETable(Fmt(Tr("Le Type de Séries \"%s\" appartient au Type de Tableau \"%s\" et non au Type de Type de "
                    "Tableau \"%s\"."),
                 Get_Series_Type_Name(AID_Series_Type),
                 Get_Table_Type_Name(Get_Series_Type_ID_Table_Type(AID_Series_Type)),
                 Get_Table_Type_Name(AID_Table_Type)),
             iEC_ESeries_Type_Not_Belonging_To_Table_Type) {}
ESeries_Type_Not_Belonging_To_Table_Type::~ESeries_Type_Not_Belonging_To_Table_Type() = default;

// To_Excel raises this when the attribute has no table type or its grapher is not gExcel. The text
// is not translated.
EMethod_To_Excel_Not_Callable::EMethod_To_Excel_Not_Callable()
    : EDev(TRaw{},
           "Dev. error - D_Data_Table.To_Excel: The method ToExcel is not callable for Table Types not configured "
           "for Excel (gGraphe<>gExcel or wrong settings file).",
           iEC_EMethod_To_Excel_Not_Callable) {}
EMethod_To_Excel_Not_Callable::~EMethod_To_Excel_Not_Callable() = default;

// --- factories

TD_Series* Create_Series() { return new TD_Series(); }
// Both factories return new objects that the caller then owns.
TD_Data_Table_Value* Create_Table_Value() { return new TD_Data_Table_Value(); }
