// Building a task's form from its data set: parameters become
// pseudo-attributes with their values, attribute elements copies of the
// object's real attributes with their stored values.
#include <charconv>
#include <memory>
#include <set>

#include "foundation/login/translation.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/attributes.h"
#include "lumden/data_reader.h"
#include "lumden/data_values.h"
#include "lumden/sort_codes.h"
#include "lumden/structure_cache.h"
#include "lumden/workflow.h"
#include "workflow/tasks/wf_task_elements.h"
#include "workflow/workflow_state.h"

namespace {
// The whole text must be an int32: "", "12a", "+5" and values out of range are refused.
bool Parse_Identifier(const std::string& AText, int32_t& AValue) {
  if (AText.empty()) return false;
  const char* pEnd = AText.data() + AText.size();
  auto [p, ec] = std::from_chars(AText.data(), pEnd, AValue);
  return ec == std::errc() && p == pEnd;
}

// The value of a parameter, nullptr when the element is null.
std::unique_ptr<TD_Data> Parameter_Value(TWF_Element_Kind AKind, const DataSetElement& AElement) {
  if (WF_Element_Is_Null(AElement)) return nullptr;
  switch (AKind) {
    case wekBoolean: {
      auto p = std::make_unique<TD_Data_Boolean>();
      p->Set_Value(Read_WF_Boolean(AElement));
      return p;
    }
    case wekNumber: {
      auto p = std::make_unique<TD_Data_Decimal>();
      // Given type 50 so the value matches its pseudo-attribute's type from WF_Parameter_TD.
      p->TD = iTD_Single;
      p->Set_Min(Read_WF_Number(AElement));
      return p;
    }
    default: {
      auto p = std::make_unique<TD_Data_String>();
      p->Set_Value(Read_WF_Text(AElement));
      return p;
    }
  }
}

// The cached attribute that an attribute element names, copied, once checked.
std::unique_ptr<TS_Attribute> Checked_Attribute(const TWF_Task& ATask, const DataSetElement& AElement,
                                                const std::string& AIdentifier) {
  // The checks run in order (identifier, entity type, inherited, list, associative), and the first
  // failing one raises. The copy is editable through Set_Right while the cached attribute is left
  // unchanged.
  int32_t iID = 0;
  if (!Parse_Identifier(AIdentifier, iID))
    throw EWF_Invalid_Attribute_Identifier(AElement.name_, ATask.sName, AIdentifier);
  TS_Attribute* pCached = Get_Attribute(iID, true);
  std::unique_ptr<TS_Attribute> pCopy(static_cast<TS_Attribute*>(pCached->Copy()));
  const std::string sAttribute = pCopy->Get_Name();
  if (pCopy->Get_ID_OT() != ATask.ID_OT)
    throw EWF_Attribute_Not_Belonging_To_OT(AElement.name_, ATask.sName, sAttribute, Get_OT_Name(ATask.ID_OT));
  if (pCopy->Get_Inherited()) throw EWF_Attribute_Inherited_Not_Handled(AElement.name_, ATask.sName, sAttribute);
  if (pCopy->Get_List()) throw EWF_Attribute_List_Not_Handled(AElement.name_, ATask.sName, sAttribute);
  if (Get_Attribute_Associativity(iID))
    throw EWF_Attribute_Associative_Not_Handled(AElement.name_, ATask.sName, sAttribute);
  pCopy->Set_Right(dbrModif);
  return pCopy;
}

// A linear scan by identifier.
bool Holds(const TObjectList& AList, int32_t AID) {
  for (TObject* p : AList)
    if (static_cast<TID_Object*>(p)->ID == AID) return true;
  return false;
}

// Empty form: validation. Two or more entries: form. A single pseudo-attribute (ID below 1) of
// type boolean: yes/no; of type string named "Msg": message. A single real attribute: form.
TWF_Task_Type Type_Of_Form(const TObjectList& AForm) {
  if (AForm.Empty()) return wfttValidation;
  if (AForm.Count() > 1) return wfttForm;
  auto* pOnly = static_cast<TS_Attribute*>(AForm.First());
  if (pOnly->ID < 1 && pOnly->TD == iTD_Boolean) return wfttYesNo;
  if (pOnly->ID < 1 && pOnly->TD == iTD_String && pOnly->sName == "Msg") return wfttMessage;
  return wfttForm;
}
}  // namespace

// Requires an open session and fetches the task's data set. All lists are built in locals and put
// in place only at the end, so an exception midway leaves the task's earlier lists as they were.
void TWF_Task::Initialize() {
  TWorkflow_State& State = Workflow_State();
  if (State.sWF_Session_ID.empty() || !State.TaskWS_Service)
    throw EWF_Connection(Tr("Aucune session de workflow n'est ouverte."));
  const DataSet Data_Set = State.TaskWS_Service->getDataSet(State.sWF_Session_ID, sID);

  // Built apart, put in place when the whole form is read.
  auto Attributes = std::make_unique<TObjectList>(true);
  auto Values = std::make_unique<TObjectList>(true);
  auto Attributes_Form = std::make_unique<TObjectList>(false);
  auto Values_Form = std::make_unique<TObjectList>(false);
  auto Attributes_Hidden = std::make_unique<TObjectList>(false);
  auto Values_Hidden = std::make_unique<TObjectList>(false);
  // Indexed by element position, so Submit can find a pseudo-attribute's original element name
  // again.
  std::vector<std::string> Names(Data_Set.dataSetElements.size());
  // Each real attribute once, for a single read of the object's stored values.
  TObjectList To_Read(false);

  for (size_t i = 0; i < Data_Set.dataSetElements.size(); ++i) {
    const DataSetElement& Element = Data_Set.dataSetElements[i];
    const TWF_Element_Name Name = Classify_WF_Element(Element.name_);
    switch (Name.iKind) {
      case wekIgnored:
        break;
      case wekBoolean:
      case wekNumber:
      case wekText: {
        std::unique_ptr<TD_Data> pValue = Parameter_Value(Name.iKind, Element);
        auto pPseudo = std::make_unique<TS_Attribute>();
        // The pseudo ID is minus the element's position, so element 0 gets 0 and element 3 gets
        // -3. Submit negates it back into vElement_Names.
        pPseudo->ID = -static_cast<int32_t>(i);
        pPseudo->sName = Name.sParameter;
        pPseudo->ID_Parent = -1;
        pPseudo->Set_Right(dbrModif);
        pPseudo->Set_TD(WF_Parameter_TD(Name.iKind));
        Names[i] = Element.name_;
        if (pValue) {
          pValue->ID_Attribute = pPseudo->ID;
          pValue->ID_Object = ID_Object;
          // The form list borrows the value and the owning list takes it on release.
          Values_Form->Add(pValue.get());
          Values->Add(pValue.release());
        }
        Attributes_Form->Add(pPseudo.get());
        Attributes->Add(pPseudo.release());
        break;
      }
      case wekAttribute:
      case wekAttribute_Hidden: {
        std::unique_ptr<TS_Attribute> pCopy = Checked_Attribute(*this, Element, Name.sIdentifier);
        (Name.iKind == wekAttribute ? *Attributes_Form : *Attributes_Hidden).Add(pCopy.get());
        // When two elements name the same attribute, each gets its own copy, but the stored value
        // is read only once.
        if (!Holds(To_Read, pCopy->ID)) To_Read.Add(pCopy.get());
        Attributes->Add(pCopy.release());
        break;
      }
    }
  }

  if (!To_Read.Empty()) {
    // The stored values are handed to Values, which owns them. Ownership is switched off so that
    // freeing Stored leaves them alive. A value whose attribute is in both form and hidden goes to
    // the form only.
    std::unique_ptr<TObjectList> Stored(Create_OL_Data_From_Object(&To_Read, ID_Object, false, armLeft_Link));
    Stored->Set_OwnsObjects(false);
    for (TObject* p : *Stored) {
      Values->Add(p);
      (Holds(*Attributes_Form, static_cast<TD_Data*>(p)->ID_Attribute) ? *Values_Form : *Values_Hidden).Add(p);
    }
  }
  Sort_OL(Values.get(), iSort_Data_Attribute_Object);
  Sort_OL(Attributes_Form.get(), iSort_ID_Asc);
  Sort_OL(Attributes_Hidden.get(), iSort_ID_Asc);

  // The borrowing lists are replaced first, so the old owning lists are freed only after nothing
  // points into them, as in the destructor.
  OL_Data_Hidden = std::move(Values_Hidden);
  OL_Attribute_Hidden = std::move(Attributes_Hidden);
  OL_Data_Form = std::move(Values_Form);
  OL_Attribute_Form = std::move(Attributes_Form);
  OL_Data = std::move(Values);
  OL_Attribute = std::move(Attributes);
  vElement_Names = std::move(Names);
  // The type comes from the final form list.
  iType = Type_Of_Form(*OL_Attribute_Form);
}
