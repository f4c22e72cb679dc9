// The task object and the errors of the tasks' family.
#include <memory>

#include "foundation/login/translation.h"
#include "lumden/data_values.h"
#include "lumden/object_lists.h"
#include "lumden/workflow.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"
#include "workflow/bindings/ws_types.h"

// Keeps the Task's label as the name and its taskId as the identifier. OL_Attribute and OL_Data
// are built as owning lists (true) and the four form and hidden lists as borrowing ones (false).
// Without AInitialize all six stay empty and the type stays wfttUndefined until Initialize is
// called.
TWF_Task::TWF_Task(int32_t AID_OT, int32_t AID_Object, const Task& ATask, bool AInitialize)
    : ID_OT(AID_OT),
      ID_Object(AID_Object),
      OL_Attribute(std::make_unique<TObjectList>(true)),
      OL_Data(std::make_unique<TObjectList>(true)),
      OL_Attribute_Form(std::make_unique<TObjectList>(false)),
      OL_Data_Form(std::make_unique<TObjectList>(false)),
      OL_Attribute_Hidden(std::make_unique<TObjectList>(false)),
      OL_Data_Hidden(std::make_unique<TObjectList>(false)),
      sName(ATask.label_),
      sID(ATask.taskId),
      iType(wfttUndefined) {
  // Initialize raises EWF_Connection when no session is open, so the constructor can throw.
  if (AInitialize) Initialize();
}

TWF_Task::~TWF_Task() {
  // The borrowing lists go first, so none of them outlives what it points at.
  OL_Data_Hidden.reset();
  OL_Attribute_Hidden.reset();
  OL_Data_Form.reset();
  OL_Attribute_Form.reset();
  OL_Data.reset();
  // The two owning lists go last, values before attributes, after every borrowing list that
  // pointed into them is gone.
  OL_Attribute.reset();
}

std::string TWF_Task::Get_ID() { return sID; }
std::string TWF_Task::Get_Name() { return sName; }
TWF_Task_Type TWF_Task::Get_Type() { return iType; }
// The pointer belongs to the task and is borrowed. Initialize replaces the lists and frees the old
// ones, so a pointer taken before a later Initialize dangles.
TObjectList* TWF_Task::Get_OL_Attribute_Form() { return OL_Attribute_Form.get(); }
TObjectList* TWF_Task::Get_OL_Data_Form() { return OL_Data_Form.get(); }

// Only a message task has a value to return. Type_Of_Form gives that type only when the form holds
// exactly one pseudo-attribute, a string named "Msg", so First() below is that attribute.
std::string TWF_Task::Get_Message() {
  // Raised as EDev, a developer error, rather than as a workflow error shown to the user.
  if (iType != wfttMessage) throw EWF_Task_Is_Not_A_Message("Get_Message");
  // The message's own value: a null "Msg" has none, whatever hidden values follow.
  const int32_t iID_Message = static_cast<TID_Object*>(OL_Attribute_Form->First())->ID;
  // The search covers OL_Data, which holds every value, hidden ones included. It stops at the
  // first value whose attribute is the message's.
  for (TObject* p : *OL_Data) {
    auto* pData = static_cast<TD_Data*>(p);
    if (pData->ID_Attribute != iID_Message) continue;
    auto* pText = dynamic_cast<TD_Data_String*>(pData);
    // A value of another class under that attribute gives an empty text rather than an error.
    return pText ? pText->Get_Value() : std::string();
  }
  // Reached when the "Msg" element was null. In that case Parameter_Value produced no value, so
  // none carries the message's ID.
  return "";
}

// --- errors

EWF_Invalid_Attribute_Identifier::EWF_Invalid_Attribute_Identifier(const std::string& AElement,
                                                                   const std::string& ATask,
                                                                   const std::string& AText)
    : EWF(Fmt(Tr("\"%s\" : cet élément de la tâche \"%s\" n'est pas correctement formaté (\"%s\" n'est pas un "
                 "entier)."),
              AElement, ATask, AText),
          iEC_EWF_Invalid_Attribute_Identifier) {}
EWF_Invalid_Attribute_Identifier::~EWF_Invalid_Attribute_Identifier() = default;

// AOT is the entity type's name, not its identifier; Checked_Attribute passes Get_OT_Name of the
// task's type. Like its siblings, it formats the translated template with Fmt and passes its own
// error code to EWF.
EWF_Attribute_Not_Belonging_To_OT::EWF_Attribute_Not_Belonging_To_OT(const std::string& AElement,
                                                                     const std::string& ATask,
                                                                     const std::string& AAttribute,
                                                                     const std::string& AOT)
    : EWF(Fmt(Tr("\"%s\": cet élément de la tâche \"%s\" tente d'utiliser la Caractéristique \"%s\" qui "
                 "n'appartient pas au Type d'Entités \"%s\"."),
              AElement, ATask, AAttribute, AOT),
          iEC_EWF_Attribute_Not_Belonging_To_OT) {}
EWF_Attribute_Not_Belonging_To_OT::~EWF_Attribute_Not_Belonging_To_OT() = default;

// Raised by Checked_Attribute when the cached attribute is inherited. That check comes after the
// type check and before the list and associative checks.
EWF_Attribute_Inherited_Not_Handled::EWF_Attribute_Inherited_Not_Handled(const std::string& AElement,
                                                                         const std::string& ATask,
                                                                         const std::string& AAttribute)
    : EWF(Fmt(Tr("\"%s\": cet élément de la tâche \"%s\" fait référence à la Caractéristique \"%s\", non autorisée "
                 "car héritée."),
              AElement, ATask, AAttribute),
          iEC_EWF_Attribute_Inherited_Not_Handled) {}
EWF_Attribute_Inherited_Not_Handled::~EWF_Attribute_Inherited_Not_Handled() = default;

EWF_Attribute_List_Not_Handled::EWF_Attribute_List_Not_Handled(const std::string& AElement, const std::string& ATask,
                                                               const std::string& AAttribute)
    : EWF(Fmt(Tr("\"%s\": cet élément de la tâche \"%s\" fait référence à la Caractéristique \"%s\", non autorisée "
                 "car de type liste."),
              AElement, ATask, AAttribute),
          iEC_EWF_Attribute_List_Not_Handled) {}
EWF_Attribute_List_Not_Handled::~EWF_Attribute_List_Not_Handled() = default;

// Raised last among the attribute checks, from Get_Attribute_Associativity rather than from the
// copy's own flags.
EWF_Attribute_Associative_Not_Handled::EWF_Attribute_Associative_Not_Handled(const std::string& AElement,
                                                                             const std::string& ATask,
                                                                             const std::string& AAttribute)
    : EWF(Fmt(Tr("\"%s\": cet élément de la tâche \"%s\" fait référence à la Caractéristique \"%s\", non autorisée "
                 "car associative."),
              AElement, ATask, AAttribute),
          iEC_EWF_Attribute_Associative_Not_Handled) {}
EWF_Attribute_Associative_Not_Handled::~EWF_Attribute_Associative_Not_Handled() = default;

// The translated sentence names the task. The cause follows on its own line, untranslated and
// unchanged; Submit passes the transport exception's message here.
EWF_Task_Submission::EWF_Task_Submission(const std::string& ATask, const std::string& ACause)
    : EWF(Fmt(Tr("Une erreur s'est produite lors de la tentative de soumission de la tâche \"%s\". Vérifiez le "
                 "paramétrage de votre Workflow."),
              ATask) +
              sLineBreak + ACause,
          iEC_EWF_Task_Submission) {}
EWF_Task_Submission::~EWF_Task_Submission() = default;

// AParameter is the element's full name, letter included, as Read_WF_Text passes AElement.name_.
EWF_Param_Is_Not_String::EWF_Param_Is_Not_String(const std::string& AParameter)
    : EWF(Fmt(Tr("Le paramètre \"%s\" n'est pas de type \"texte\" alors qu'il débute par la lettre \"s\" (convention "
                 "indiquant un texte)."),
              AParameter),
          iEC_EWF_Param_Is_Not_String) {}
EWF_Param_Is_Not_String::~EWF_Param_Is_Not_String() = default;

// Raised by Read_WF_Boolean when no reading of the value fits its wire type.
EWF_Param_Is_Not_Boolean::EWF_Param_Is_Not_Boolean(const std::string& AParameter)
    : EWF(Fmt(Tr("Le paramètre \"%s\" n'est pas de type \"booléen\" alors qu'il débute par la lettre \"b\" "
                 "(convention indiquant un booléen)."),
              AParameter),
          iEC_EWF_Param_Is_Not_Boolean) {}
EWF_Param_Is_Not_Boolean::~EWF_Param_Is_Not_Boolean() = default;

// Raised by Read_WF_Number when neither the wire form nor the installation's form reads the value.
EWF_Param_Is_Not_Float::EWF_Param_Is_Not_Float(const std::string& AParameter)
    : EWF(Fmt(Tr("Le paramètre \"%s\" n'est pas de type \"numérique\" alors qu'il débute par la lettre \"f\" "
                 "(convention indiquant une valeur numérique)."),
              AParameter),
          iEC_EWF_Param_Is_Not_Float) {}
EWF_Param_Is_Not_Float::~EWF_Param_Is_Not_Float() = default;

// The text is passed with TRaw and stays untranslated, prefixed by the calling function's name,
// e.g. "Get_Message: This task is not a message task.".
EWF_Task_Is_Not_A_Message::EWF_Task_Is_Not_A_Message(const std::string& AFunction_Name)
    : EDev(TRaw{}, AFunction_Name + ": This task is not a message task.", iEC_EWF_Task_Is_Not_A_Message) {}
EWF_Task_Is_Not_A_Message::~EWF_Task_Is_Not_A_Message() = default;
