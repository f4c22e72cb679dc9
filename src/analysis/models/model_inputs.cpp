// The inputs of a run: the values of the object read once through a data
// manager, then one input item per applied input by its kind and its model
// input's nature.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/models/model_execution.h"
#include "foundation/helpers/file_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/objects/var_rec_helpers.h"
#include "lumden/data_values.h"
#include "lumden/link_values.h"
#include "lumden/login.h"
#include "lumden/object_data.h"
#include "lumden/object_tree.h"
#include "lumden/paths.h"
#include "lumden/startup.h"
#include "lumden/structure_cache.h"
#include "lumden/type_codes.h"
#include "platform/text/format.h"

namespace {
// A set takes part only when the applied IO names a model IO (ID_IO > 0) and holds a set object
// whose ID is positive.
bool Has_Set(const TMA_Applied_IO& AApplied) {
  return AApplied.ID_IO > 0 && AApplied.Attribute_Set && AApplied.Attribute_Set->ID > 0;
}

// For the data-and-sources kind, the source queries are added to the manager before the set, and
// the set itself is added with sources asked for. This runs for outputs as well as inputs, so the
// one Read also fetches the stored values that outputs will replace.
void Add_Set(TModel_Run& ARun, TMA_Applied_IO& AApplied) {
  if (!Has_Set(AApplied)) return;
  const bool bSources = AApplied.iApplied_IO_Type == aiotData_And_Sources;
  if (bSources) {
    ARun.Manager->Add_To_DMQs(dmqSource);
    ARun.Manager->Add_To_DMQs(dmqData_Source);
  }
  ARun.Manager->Add_To_Attributes(AApplied.Attribute_Set.get(), true, bSources, 0);
}

// The text of an integer default, or nothing when it is not one.
bool Default_As_Integer(const std::string& AText, int32_t& AValue) {
  // The whole text must be consumed and must fit in 32 bits: "12" gives 12, "12.5" stops at '.'
  // and fails, and "3000000000" is out of range. Empty or non-numeric text makes stoll throw,
  // which here means false.
  try {
    size_t iEnd = 0;
    const long long i = std::stoll(AText, &iEnd, 10);
    if (iEnd != AText.size() || i < INT32_MIN || i > INT32_MAX) return false;
    AValue = static_cast<int32_t>(i);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The linked object IDs of one link value, joined by "<v>".
std::string Linked_IDs(TD_Data_Link& ALink) {
  return Join_Strings(ALink.Get_SL_ID_Object_Lkd(), "<v>");
}

// Looks up each linked ID in OL_Object_Lkd, so Read_Run_Values must already have run. IDs with no
// named object, and values that are not links, are skipped. The names of all values are joined by
// "|".
std::string Linked_Names(TModel_Run& ARun, const TObjectList& AValues) {
  std::vector<std::string> Names;
  for (TObject* p : AValues) {
    auto* pLink = dynamic_cast<TD_Data_Link*>(p);
    if (!pLink) continue;
    TStringList* pIDs = pLink->Get_SL_ID_Object_Lkd();
    for (int i = 0; i < pIDs->Count(); ++i) {
      const int32_t iID = std::atoi(pIDs->Strings(i).c_str());
      for (TObject* q : *ARun.OL_Object_Lkd)
        if (auto* pNamed = static_cast<TNamed_Object*>(q); pNamed->ID == iID) {
          Names.push_back(pNamed->sName);
          break;
        }
    }
  }
  return Join_Str(Names, "|");
}

// A decimal gives its midpoint for an interval (min 2, max 6 gives 4), its mean for an interval
// mean, and otherwise its minimum. A date gives its serial value, and anything else gives NaN.
double Number_Of(TD_Data& AValue, int32_t ATD) {
  if (auto* pDecimal = dynamic_cast<TD_Data_Decimal*>(&AValue)) {
    if (ATD == iTD_Interval) return (pDecimal->fMin + pDecimal->fMax) / 2;
    if (ATD == iTD_Interval_Mean) return pDecimal->fMean;
    return pDecimal->fMin;
  }
  if (auto* pDate = dynamic_cast<TD_Data_Date*>(&AValue)) return pDate->fValue;
  return NaN;
}

// The deviation is the sample form, dividing by n - 1: 2, 4, 6 has a mean of 4 and squares summing
// to 8, so the result is sqrt(8 / 2) = 2. An unknown function falls back to the sum.
double Aggregate(const TArr_Double& ANumbers, TData_Aggregation_Function AFunction) {
  const double n = static_cast<double>(ANumbers.size());
  double fSum = 0;
  for (double f : ANumbers) fSum += f;
  switch (AFunction) {
    case dafProduct: return Get_Product(ANumbers);
    case dafMean_Value: return fSum / n;
    case dafStd_Dev: {
      const double fMean = fSum / n;
      double fSquares = 0;
      for (double f : ANumbers) fSquares += (f - fMean) * (f - fMean);
      return std::sqrt(fSquares / (n - 1));  // one value: 0 / 0, no deviation
    }
    case dafMin_Value: return *std::min_element(ANumbers.begin(), ANumbers.end());
    case DafMax_Value: return *std::max_element(ANumbers.begin(), ANumbers.end());
    default: return fSum;
  }
}

// Without a set, the default is sent as text, or parsed to a number (NaN if it does not parse) for
// a non-text model input. The XML kinds serialise the object as filled from the manager for this
// set. Other kinds use the values at the set's deepest level.
TVarRec Data_Input(TModel_Run& ARun, TMA_Applied_IO& AApplied, TMA_IO& AIO) {
  TS_Attribute_Set* pSet = AApplied.Attribute_Set.get();
  if (!pSet || pSet->ID <= 0) {
    if (AIO.iIO_Nature == ionText) return Str_To_VarRec(AApplied.sDefault_Value);
    return Float_To_VarRec(Str_To_Float_Def(AApplied.sDefault_Value, NaN));
  }
  if (AApplied.iAggregation_Function == dafXML_Flow || AApplied.iAggregation_Function == dafXML_File) {
    TS_Object_Data Object;
    Object.ID = ARun.ID_Object;
    ARun.Manager->Update_Object(&Object, pSet);
    const std::string sXML = Object.ToXML(xmlvComplete, "", false, "");
    if (AApplied.iAggregation_Function == dafXML_Flow) return Str_To_VarRec(sXML);
    // The file is named after the applied IO, so two XML-file inputs of one run do not overwrite
    // each other: applied IO 7 writes Inputs_7.xml.
    const std::string sPath = Get_Dir_KORVAL_Temp(false) + Fmt("Inputs_%d.xml", AApplied.ID);
    Save_Str_To_File(sXML, sPath, TEncoding::UTF8);
    return Str_To_VarRec(sPath);
  }
  TObjectList Values(false);
  ARun.Manager->Update_OL_Data(&Values, pSet, dftDeepest, 0, false);
  // With no stored value, the default goes as text, even for a numeric attribute.
  if (Values.Empty()) return Str_To_VarRec(AApplied.sDefault_Value);
  // The first value's attribute decides the data type for all the values; if that attribute is not
  // found, the type is 0.
  TS_Attribute* pAttribute = Get_Attribute(static_cast<TD_Data*>(Values.Items(0))->ID_Attribute, false);
  const int32_t iTD = pAttribute ? pAttribute->TD : 0;
  if (!TD_In(iTD, Arr_TD_Numerical_Date)) {
    if (TD_In(iTD, Arr_TD_Link) && ARun.Excel_Model()) return Str_To_VarRec(Linked_Names(ARun, Values));
    std::vector<std::string> Texts;
    for (TObject* p : Values) {
      auto* pValue = static_cast<TD_Data*>(p);
      if (auto* pLink = dynamic_cast<TD_Data_Link*>(pValue); pLink && TD_In(iTD, Arr_TD_Link))
        Texts.push_back(Linked_IDs(*pLink));
      else
        Texts.push_back(pValue->ToString(false, false, nullptr));
    }
    return Str_To_VarRec(Join_Str(Texts, "|", true));
  }
  TArr_Double Numbers;
  for (TObject* p : Values) Numbers.push_back(Number_Of(*static_cast<TD_Data*>(p), iTD));
  return Float_To_VarRec(Aggregate(Numbers, AApplied.iAggregation_Function));
}
}  // namespace

// A single-object manager preselected on the run's object, with the data query as bit 1u <<
// dmqData. It is read once, and its linked objects are listed afterwards. Build_Inputs,
// Linked_Names and the output steps all rely on Manager and OL_Object_Lkd being set here.
void Read_Run_Values(TModel_Run& ARun) {
  ARun.Manager.reset(Create_Data_Manager(armLeft_Link, true, 1u << dmqData, qctSingle_Object));
  ARun.Manager->Add_To_Preselection(ARun.ID_Object);
  for (TObjectList* pList : {ARun.Application.OL_Applied_Input.get(), ARun.Application.OL_Applied_Output.get()})
    for (TObject* p : *pList) Add_Set(ARun, *static_cast<TMA_Applied_IO*>(p));
  ARun.Manager->Read();
  ARun.OL_Object_Lkd.reset(ARun.Manager->Create_OL_Object_Lkd());
}

// Inputs and Input_IOs grow together, so index i in both refers to the same applied input. The
// program runner depends on this pairing, and its entry is nullptr when the model input is gone.
void Build_Inputs(TModel_Run& ARun) {
  for (TObject* p : *ARun.Application.OL_Applied_Input) {
    auto* pApplied = static_cast<TMA_Applied_IO*>(p);
    if (pApplied->ID_IO <= 0) continue;
    TMA_IO* pIO = Model_IO_Of(ARun.Model.OL_Input.get(), *pApplied);
    // An applied input whose model input is gone still takes its place, as a plain input.
    TMA_IO Missing;
    ARun.Inputs.push_back(Input_Item(ARun, *pApplied, pIO ? *pIO : Missing));
    ARun.Input_IOs.push_back(pIO);
  }
}

TVarRec Input_Item(TModel_Run& ARun, TMA_Applied_IO& AApplied, TMA_IO& AIO) {
  const bool bText = AIO.iIO_Nature == ionText;
  switch (AApplied.iApplied_IO_Type) {
    // Only a numeric model input with a whole integer default is sent as an integer: "42" becomes
    // 42, while "4.2" goes as the text "4.2".
    case aiotConst: {
      int32_t i = 0;
      if (AIO.iIO_Nature == ionNumerical && Default_As_Integer(AApplied.sDefault_Value, i)) return Int_To_VarRec(i);
      return Str_To_VarRec(AApplied.sDefault_Value);
    }
    case aiotObject_Type:
      if (bText) return Str_To_VarRec(ARun.ID_OT > 0 ? Get_OT_Name(ARun.ID_OT) : "");
      return Int_To_VarRec(ARun.ID_OT);
    case aiotObject:
      if (bText) return Str_To_VarRec(ARun.ID_Object > 0 ? Get_Object_Name(ARun.ID_Object) : "");
      return Int_To_VarRec(ARun.ID_Object);
    case aiotData:
    case aiotData_And_Sources: return Data_Input(ARun, AApplied, AIO);
    case aiotEquivalence_Set: return Int_To_VarRec(AApplied.ID_Equivalence_Set);
    case aiotActive_User:
      if (bText) return Str_To_VarRec(Get_Active_User_Name());
      return Int_To_VarRec(Get_Active_User_ID());
    case aiotKORVAL_Path: return Str_To_VarRec(Get_Dir_KORVAL());
    case aiotMA: return Int_To_VarRec(AApplied.ID_Model_Application);
    case aiotOUT: {
      // The host's progress interface, empty when it registered none.
      std::shared_ptr<IOut> Out;
      Get_LUMDEN_Out_Object(Out);
      return TVarRec(std::move(Out));
    }
    // Unknown kinds still fill their position with the integer 0.
    default: return Int_To_VarRec(0);
  }
}
