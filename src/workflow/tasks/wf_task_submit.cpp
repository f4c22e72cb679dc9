// Submitting a filled task: the real values written to the knowledge base
// first, then the task locked and its data set submitted.
#include <memory>

#include "foundation/helpers/text_helpers.h"
#include "foundation/login/translation.h"
#include "foundation/startup/preferences.h"
#include "lumden/attributes.h"
#include "lumden/data_reader.h"
#include "lumden/workflow.h"
#include "lumden/write_data.h"
#include "platform/text/format.h"
#include "platform/xml/xml_chars.h"
#include "workflow/tasks/wf_task_elements.h"
#include "workflow/workflow_state.h"

namespace {
// nullptr when the attribute is not in the task's form.
TS_Attribute* Form_Attribute(const TObjectList& AForm, int32_t AID) {
  for (TObject* p : AForm)
    if (static_cast<TS_Attribute*>(p)->ID == AID) return static_cast<TS_Attribute*>(p);
  return nullptr;
}

// E.g. ("ID_Attribute", 42) gives "ID_Attribute_42", which Classify_WF_Element reads back as
// attribute 42.
std::string Attribute_Element_Name(const char* APrefix, int32_t AID) { return Fmt("%s_%d", APrefix, AID); }

// The data set goes to the server as XML 1.0: a name or a value it cannot
// carry would make the request ill-formed, so it is refused, naming the
// element and the character, before anything is written or sent.
void Check_XML_Carries(const DataSet& AData_Set, const std::string& ATask) {
  for (const DataSetElement& Element : AData_Set.dataSetElements)
    for (const std::string* pText : {&Element.name_, &Element.value}) {
      size_t iLength = 0;
      // npos when the text is fit. The first unfit character of any name or value raises.
      const size_t iAt = XML_Unfit_Position(*pText, 0, iLength);
      if (iAt == std::string::npos) continue;
      throw EWF_Task_Submission(
          ATask, Fmt(Tr("L'élément \"%s\" porte un caractère que XML 1.0 ne peut porter (%s) : il n'est pas envoyé."),
                     XML_Carried_Text(Element.name_), XML_Unfit_Name(*pText, iAt)));
    }
}
}  // namespace

// Each item must be a value of a form attribute. Values of real attributes (positive ID) are also
// written to the knowledge base, deletions included, but deletions are not sent. Stored hidden
// values are sent again. Returns the write's result with an ID_Obj entry.
std::string TWF_Task::Submit(TObjectList* AOL_Data) {
  TWorkflow_State& State = Workflow_State();
  if (State.sWF_Session_ID.empty() || !State.TaskWS_Service)
    throw EWF_Connection(Tr("Aucune session de workflow n'est ouverte."));

  DataSet Data_Set;
  TObjectList To_Write(false);
  if (AOL_Data) {
    for (TObject* p : *AOL_Data) {
      auto* pData = dynamic_cast<TD_Data*>(p);
      if (!pData) throw EDev("Submit", "the list holds an object that is not a value");
      TS_Attribute* pAttribute = Form_Attribute(*OL_Attribute_Form, pData->ID_Attribute);
      if (!pAttribute)
        throw EDev("Submit", Fmt("the attribute %d of a value is not an attribute of the task's form",
                                 pData->ID_Attribute));
      // The value is bound to the task's object whatever it carried.
      pData->ID_Object = ID_Object;
      if (pAttribute->ID > 0) To_Write.Add(pData);
      if (pData->Get_Action() == dbaDel) continue;
      // For a pseudo-attribute, ID -3 gives position 3. at() raises out_of_range past the names.
      // The position is computed for real IDs too but used only for pseudo ones.
      const size_t iPosition = static_cast<size_t>(-static_cast<int64_t>(pAttribute->ID));
      const std::string sName = pAttribute->ID > 0 ? Attribute_Element_Name("ID_Attribute", pAttribute->ID)
                                                   : vElement_Names.at(iPosition);
      Data_Set.dataSetElements.push_back(WF_Element_Of(sName, pAttribute->TD, *pData));
    }
  }
  // Only hidden attributes with a stored value are sent. The value is the one Initialize read.
  for (TObject* p : *OL_Attribute_Hidden) {
    auto* pAttribute = static_cast<TS_Attribute*>(p);
    if (TD_Data* pStored = Get_Data(OL_Data_Hidden.get(), pAttribute->ID, ID_Object, false))
      Data_Set.dataSetElements.push_back(
          WF_Element_Of(Attribute_Element_Name("ID_Attribute_Hidden", pAttribute->ID), pAttribute->TD, *pStored));
  }

  // Done before Write_Data, so a refused character leaves the knowledge base untouched.
  Check_XML_Carries(Data_Set, sName);
  std::string sResult;
  if (!To_Write.Empty()) Write_Data(sResult, &To_Write, nullptr, true, true);
  // Guarantees the result names the object, e.g. adding "ID_Obj=15" joined by "|".
  if (sResult.find("ID_Obj") == std::string::npos)
    sResult = Add_Str(sResult, Fmt("%s%s=%s", "", "ID_Obj", std::to_string(ID_Object)), "|");

  // Unlock is tried only when the lock itself succeeded.
  bool bLocked = false;
  try {
    State.TaskWS_Service->lock(State.sWF_Session_ID, sID);
    bLocked = true;
    State.TaskWS_Service->submit(State.sWF_Session_ID, sID, Data_Set);
  } catch (const Exception& E) {
    const std::string sCause = E.Message();
    // A task left locked would be closed to every other user.
    if (bLocked) {
      try {
        State.TaskWS_Service->unlock(State.sWF_Session_ID, sID);
      } catch (const Exception&) {
        // The submission's own failure is what the caller must hear of.
      }
    }
    throw EWF_Task_Submission(sName, sCause);
  }
  // The pause comes only after a successful submission.
  State.Sleep(Get_WF_Sleep_Duration());
  return sResult;
}

// An empty list: only the hidden values are sent and nothing is written.
std::string TWF_Task::Submit() {
  TObjectList None(false);
  return Submit(&None);
}

// The answer goes to the first form attribute. The owning list frees the value when Submit returns
// or throws.
std::string TWF_Task::Submit(bool AValue) {
  if (OL_Attribute_Form->Empty()) throw EDev("Submit", "the task has no attribute to answer yes or no to");
  TObjectList Values(true);
  auto* pValue = new TD_Data_Boolean();
  Values.Add(pValue);
  pValue->ID_Attribute = static_cast<TID_Object*>(OL_Attribute_Form->First())->ID;
  pValue->ID_Object = ID_Object;
  pValue->Set_Value(AValue);
  return Submit(&Values);
}
