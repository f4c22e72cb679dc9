// The value readers: one statement per attribute joined to the preselection's
// table, each row binned to its object by binary search, the values kept per
// attribute, object and value in reading order.
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "analysis/selection/selection_internal.h"
#include "data/values/value_kinds.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "foundation/objects/type_code_sets.h"
#include "lumden/login.h"
#include "lumden/attributes.h"
#include "lumden/structure_cache.h"
#include "platform/sys_utils.h"

namespace {
template <class T>
using TRows = std::vector<std::pair<int32_t, T>>;

// Rows (object position, value) in reading order, put into one array per
// object with the reading order kept (each value as AGet gives it); each
// array gets its room at once.
template <class T, class TGet>
auto Bin(TRows<T>& ARows, size_t AObjects, TGet AGet) {
  using TValue = std::decay_t<std::invoke_result_t<TGet, T&>>;
  std::vector<uint32_t> Counts(AObjects, 0);
  for (const auto& R : ARows) ++Counts[R.first];
  std::vector<std::vector<TValue>> Out(AObjects);
  for (size_t i = 0; i < AObjects; ++i)
    if (Counts[i] > 0) Out[i].reserve(Counts[i]);
  for (auto& R : ARows) Out[R.first].push_back(AGet(R.second));
  return Out;
}
template <class T>
std::vector<std::vector<T>> Bin(TRows<T>& ARows, size_t AObjects) {
  return Bin(ARows, AObjects, [](const T& AValue) { return AValue; });
}

template <class T, class TRead>
void Read_Rows(TSMC_Resultats& AR, const std::string& ASQL, const std::vector<std::pair<std::string, int32_t>>& AParams,
               TRead ARead, TRows<T>& ARows) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  for (const auto& [sName, iValue] : AParams) Set_Param_Integer(*Query, sName, iValue, false);
  for (Query->Open(); !Query->Eof(); Query->Next()) {
    const int32_t i = SMC_Index_Of(AR, Query->Fields(0).AsInteger());
    if (i >= 0) ARows.emplace_back(i, ARead(*Query));
  }
}

// The position of the attribute in a read array; when new, AAppend reads its
// values into the kind's arrays first (nothing is appended when it fails).
template <class TAppend>
int32_t Read_Once(std::vector<int32_t>& AIDs, int32_t AID, TAppend AAppend) {
  for (size_t i = 0; i < AIDs.size(); ++i)
    if (AIDs[i] == AID) return static_cast<int32_t>(i);
  AAppend();
  AIDs.push_back(AID);
  return static_cast<int32_t>(AIDs.size()) - 1;
}

std::string Simple_SQL(const std::string& AColumns, const std::string& AValue_Table, const std::string& ATable) {
  return "SELECT " + AValue_Table + ".ID_Entite," + AColumns + " FROM (" + AValue_Table + " INNER JOIN " + ATable +
         " ON " + AValue_Table + ".ID_Entite = " + ATable + ".ID_Entite) WHERE " + AValue_Table +
         ".ID_Propriete_Entite = :pID_Propriete_Entite ";
}

// Links towards (or from) objects the user can read: the right is tested on
// the far end, so each link counts once whatever the user's groups (and a
// link stored twice once too).
std::string Link_SQL(const std::string& ATable, bool AReverse) {
  const std::string sNear = AReverse ? "Lien.ID_Entite_Destination" : "Lien.ID_Entite_Source";
  const std::string sFar = AReverse ? "Lien.ID_Entite_Source" : "Lien.ID_Entite_Destination";
  return "SELECT DISTINCT " + sNear + "," + sFar + " FROM Lien INNER JOIN " + ATable + " ON " + ATable + ".ID_Entite = " +
         sNear +
         " WHERE Lien.ID_Type_Lien = :pID_Link_Type AND EXISTS (SELECT * FROM RM_Right_Object INNER JOIN "
         "RM_Users_Group_User ON RM_Right_Object.ID_RM_Users_Group = RM_Users_Group_User.ID_RM_Users_Group "
         "WHERE RM_Right_Object.ID_S_Object = " +
         sFar + " AND RM_Users_Group_User.ID_RM_User = :pID_User) ORDER BY " + sNear + "," + sFar;
}
}  // namespace

char SMC_Reader_Kind(int32_t ATD) {
  if (ATD == iTD_Boolean) return 'b';
  // Files are read by their name.
  if (TD_In(ATD, Arr_TD_String) || ATD == iTD_File) return 's';
  if (TD_In(ATD, Arr_TD_Link_Attribute)) return 'l';
  if (TD_In(ATD, Arr_TD_Numerical_Attribute)) return 'n';
  if (TD_In(ATD, Arr_TD_Date)) return 'd';
  return 0;
}

int32_t SMC_Read_Values(TSMC_Resultats& R, int32_t AID_Attribute, int32_t ATD) {
  const size_t iObjects = R.Arr_ID_Object_Preselected.size();
  const std::vector<std::pair<std::string, int32_t>> Attribute{{"pID_Propriete_Entite", AID_Attribute}};
  const std::string sValue_Table = Value_Table_Of(ATD);
  switch (SMC_Reader_Kind(ATD)) {
    case 'b':
      return Read_Once(R.Arr_ID_Att_Boolean_Read, AID_Attribute, [&] {
        TRows<bool> Rows;
        Read_Rows(R, Simple_SQL(sValue_Table + ".Valeur", sValue_Table, R.sTable), Attribute,
                  [](const TADOQuery& Q) { return Q.Fields(1).AsFloat() != 0; }, Rows);
        R.Arr3_Boolean.push_back(Bin(Rows, iObjects));
      });
    case 'd':
      return Read_Once(R.Arr_ID_Att_Date_Read, AID_Attribute, [&] {
        TRows<double> Rows;
        Read_Rows(R, Simple_SQL(sValue_Table + ".Valeur", sValue_Table, R.sTable), Attribute,
                  [](const TADOQuery& Q) { return Q.Fields(1).IsNull() ? NaN : Q.Fields(1).AsDateTime(); }, Rows);
        R.Arr3_Date.push_back(Bin(Rows, iObjects));
      });
    case 'n':
      return Read_Once(R.arr_ID_Att_Dec_Read, AID_Attribute, [&] {
        TRows<TSMC_Interval> Rows;
        const bool bSingle = ATD == iTD_Single;
        // A NULL number is no number; a NULL maximum follows the minimum.
        Read_Rows(R, Simple_SQL(bSingle ? "Valeur_Min" : "Valeur_Min,Valeur_Max", sValue_Table, R.sTable),
                  Attribute,
                  [bSingle](const TADOQuery& Q) {
                    const double fMin = Q.Fields(1).IsNull() ? NaN : Q.Fields(1).AsFloat();
                    const double fMax = bSingle || Q.Fields(2).IsNull() ? fMin : Q.Fields(2).AsFloat();
                    return TSMC_Interval{fMin, fMax};
                  },
                  Rows);
        auto Mins = Bin(Rows, iObjects, [](const TSMC_Interval& V) { return V.fMin; });
        auto Maxs = Bin(Rows, iObjects, [](const TSMC_Interval& V) { return V.fMax; });
        R.arr3_Dec_Min.push_back(std::move(Mins));
        R.arr3_Dec_Max.push_back(std::move(Maxs));
      });
    case 's':
      return Read_Once(R.Arr_ID_Att_String_Read, AID_Attribute, [&] {
        const std::string sColumn = ATD == iTD_File ? "Nom" : "Valeur";
        TRows<std::string> Rows;
        Read_Rows(R, Simple_SQL(sValue_Table + "." + sColumn, sValue_Table, R.sTable), Attribute,
                  [](const TADOQuery& Q) { return Field_Trimmed(Q.Fields(1)); }, Rows);
        R.Arr3_String.push_back(Bin(Rows, iObjects, [](std::string& AText) { return std::move(AText); }));
      });
    case 'l':
      return Read_Once(R.Arr_ID_Att_Lnk_Read, AID_Attribute, [&] {
        TS_Attribute* pAttribute = Get_Attribute(AID_Attribute, false);
        const std::vector<std::pair<std::string, int32_t>> Params{
            {"pID_Link_Type", pAttribute != nullptr ? pAttribute->Get_ID_Link_Type() : 0},
            {"pID_User", Get_Active_User_ID()}};
        TRows<int32_t> Rows;
        const auto Far = [](const TADOQuery& Q) { return static_cast<int32_t>(Q.Fields(1).AsInteger()); };
        if (ATD != iTD_Backward) Read_Rows(R, Link_SQL(R.sTable, false), Params, Far, Rows);
        if (ATD == iTD_Backward || ATD == iTD_Both_Ways) Read_Rows(R, Link_SQL(R.sTable, true), Params, Far, Rows);
        R.Arr3_ID_Obj_Lkd.push_back(Bin(Rows, iObjects));
      });
    default: return -1;
  }
}
