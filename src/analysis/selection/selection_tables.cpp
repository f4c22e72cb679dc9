// The table criterion: each object's curve, from the two series of the
// criterion's table attribute, read at the criterion's abscissa.
#include <algorithm>
#include <limits>

#include "analysis/selection/selection_internal.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/number_helpers.h"

namespace {
// Marks a cell with no number, and an ordinate of Arr2_Table that no curve has filled.
constexpr double fNo_Number = std::numeric_limits<double>::quiet_NaN();

// One table cell: iObject is the object's position in the preselection (from SMC_Index_Of), iRow
// the cell's row order, bX whether its column is of the abscissa series type, and fValue the
// parsed number, or NaN when the text is not a number.
struct TCell {
  int32_t iObject, iRow;
  bool bX;
  double fValue;
};

// One statement for every preselected object: the cells of the attribute's
// tables in the abscissa and ordinate series.
std::vector<TCell> Read_Cells(TSMC_Resultats& R, const TMCS_Criterion& C) {
  // The join on R.sTable keeps only cells of that table's entities; cells of entities outside the
  // preselection are still dropped in the loop below.
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT Donnee_Valeur_Tableau.Valeur, Donnee_Valeur_Tableau.Ordre, Donnee_Tableau.ID_Entite, "
      "Donnee_Colonne.ID_S_Series_Type FROM ((Donnee_Valeur_Tableau INNER JOIN Donnee_Colonne ON "
      "Donnee_Colonne.ID_Donnee_Colonne = Donnee_Valeur_Tableau.ID_Donnee_Colonne) INNER JOIN Donnee_Tableau ON "
      "Donnee_Colonne.ID_Donnee_Tableau = Donnee_Tableau.ID_Donnee_Tableau) INNER JOIN " +
      R.sTable + " ON Donnee_Tableau.ID_Entite = " + R.sTable +
      ".ID_Entite WHERE Donnee_Tableau.ID_Propriete_Entite = :pID_Propriete_Entite AND "
      "(Donnee_Colonne.ID_S_Series_Type = :pID_Series_Type_X OR Donnee_Colonne.ID_S_Series_Type = "
      ":pID_Series_Type_Y)");
  Set_Param_Integer(*Query, "pID_Propriete_Entite", C.ID_Attribute, false);
  Set_Param_Integer(*Query, "pID_Series_Type_X", C.ID_S_Series_Type_X, false);
  Set_Param_Integer(*Query, "pID_Series_Type_Y", C.ID_S_Series_Type_Y, false);
  std::vector<TCell> Cells;
  for (Query->Open(); !Query->Eof(); Query->Next()) {
    const int32_t i = SMC_Index_Of(R, Query->Fields(2).AsInteger());
    const int32_t iRow = Query->Fields(1).IsNull() ? -1 : Query->Fields(1).AsInteger();
    // Cells of unpreselected objects (negative index) and cells without a row order are skipped.
    if (i < 0 || iRow < 0) continue;
    // Any series type other than the abscissa's counts as ordinate, so when the two types are
    // equal every cell goes to x.
    Cells.push_back({i, iRow, Query->Fields(3).AsInteger() == C.ID_S_Series_Type_X,
                     Str_To_Float_Def(Query->Fields(0).AsString(), fNo_Number)});
  }
  return Cells;
}
}  // namespace

// Returns the attribute's index in Arr_ID_Att_Table_Read, which is also its row in Arr2_Table; the
// two arrays grow together, so this index names both. Each object's recorded ordinate goes into
// that row.
int32_t SMC_Mark_Table(TSMC_Resultats& R, TMCS_Criterion& C, int32_t APosition) {
  const size_t n = R.Arr_ID_Object_Preselected.size();
  auto it = std::find(R.Arr_ID_Att_Table_Read.begin(), R.Arr_ID_Att_Table_Read.end(), C.ID_Attribute);
  if (it == R.Arr_ID_Att_Table_Read.end()) {
    R.Arr_ID_Att_Table_Read.push_back(C.ID_Attribute);
    R.Arr2_Table.emplace_back();
    it = R.Arr_ID_Att_Table_Read.end() - 1;
  }
  const size_t iIndex = static_cast<size_t>(it - R.Arr_ID_Att_Table_Read.begin());
  std::vector<double>& Ordinates = R.Arr2_Table[iIndex];
  // Reset on every call, so an attribute marked again starts from NaN for every object.
  Ordinates.assign(n, fNo_Number);

  TSMC_Bounds Bounds{};
  // With no bounds, every object gets a default mark, its ordinate stays NaN and no query runs.
  if (!SMC_Bounds_Of(C, Bounds)) {
    SMC_Add_Marks(R, C, APosition, [](size_t) { return TSMC_Mark{}; });
    return static_cast<int32_t>(iIndex);
  }
  // Each object's couples, indexed by row number.
  std::vector<TCell> Cells = Read_Cells(R, C);
  // The stable sort groups the cells by object while keeping their read order, so of two cells for
  // the same row and series the later read wins.
  std::stable_sort(Cells.begin(), Cells.end(), [](const TCell& A, const TCell& B) { return A.iObject < B.iObject; });
  // First holds prefix counts: with n = 3 and objects 0 and 2 holding 2 and 1 cells, the counts
  // [0,2,0,1] become [0,2,2,3], and object i's cells are Cells[First[i]] up to Cells[First[i+1]].
  std::vector<uint32_t> First(n + 1, 0);
  for (const TCell& Cell : Cells) ++First[static_cast<size_t>(Cell.iObject) + 1];
  for (size_t i = 0; i < n; ++i) First[i + 1] += First[i];
  std::vector<TSMC_Couple> Couples;
  SMC_Add_Marks(R, C, APosition, [&](size_t i) {
    // Couples is reused for every object, so it is cleared first.
    Couples.clear();
    for (uint32_t k = First[i]; k < First[i + 1]; ++k) {
      const TCell& Cell = Cells[k];
      // Grown on demand, with NaN couples in the gaps: a lone row 3 gives four couples, the first
      // three NaN.
      if (static_cast<size_t>(Cell.iRow) >= Couples.size()) Couples.resize(static_cast<size_t>(Cell.iRow) + 1, {fNo_Number, fNo_Number});
      (Cell.bX ? Couples[static_cast<size_t>(Cell.iRow)].x : Couples[static_cast<size_t>(Cell.iRow)].y) = Cell.fValue;
    }
    return SMC_Curve_Mark(Couples, C.fSeries_X_Value, Bounds, Ordinates[i]);
  });
  return static_cast<int32_t>(iIndex);
}
