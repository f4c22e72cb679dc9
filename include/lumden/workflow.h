// The workflow client: the server's deployable processes, the tasks waiting
// for the active user, its web addresses, the designer client's start file
// and new designer projects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumden/connection_errors.h"
#include "lumden/export.h"
#include "lumden/object.h"
#include "lumden/object_list.h"

struct DataSet;
struct Process;

// A deployable process of the workflow server: its description and its
// initial data set, both owned.
class LUMDEN_API TWF_Process : public TObject {
 public:
  // Keeps a copy of the process, no data set yet.
  explicit TWF_Process(const Process& AProcess);
  ~TWF_Process() override;
  TWF_Process(const TWF_Process&) = delete;
  TWF_Process& operator=(const TWF_Process&) = delete;

  virtual std::string Get_ID();
  virtual std::string Get_Name();
  virtual std::string Get_Version();
  virtual std::string Get_Description();

  std::unique_ptr<DataSet> DS;
  std::unique_ptr<Process> Prcss;
};

// 290: an object type names a process that the server does not have.
class LUMDEN_API EWF_Process_Not_Existing : public EWF {
 public:
  EWF_Process_Not_Existing(const std::string& AOT_Name, const std::string& AProcess_Name);
  ~EWF_Process_Not_Existing() override;
};

// 307: a process's data set lacks a variable the library sets.
class LUMDEN_API EWF_Process_DataSetElement_Not_Found : public EWF {
 public:
  explicit EWF_Process_DataSetElement_Not_Found(const std::string& AName);
  ~EWF_Process_DataSetElement_Not_Found() override;
};

// The designer client's start file rewritten for the configured server
// ("codebase"), with the argument (when not empty) added under
// "application-desc", written to the user's private temporary folder; its
// path. EFile_Missing (1) when the installation has no template.
LUMDEN_EXPORT std::string Write_File_Marvidor_JNLP_Updated(const std::string& AArgument);
// The configured workflow address with the application's suffix appended
// as it stands ("tessbe/", "quillon/", "pastrel/"); the bare suffix without
// an address.
LUMDEN_EXPORT std::string Get_URL_Tessbe();
LUMDEN_EXPORT std::string Get_URL_Quillon();
LUMDEN_EXPORT std::string Get_URL_Pastrel();
// The workflow address cut before its last ":" and joined with "1099".
LUMDEN_EXPORT std::string Get_URL_Process_Deployment();
// Unpacks the installation's new-project archive into the folder; the folder.
LUMDEN_EXPORT std::string Create_New_Workflow_Project(const std::string& ADir_Destination);
// The index in Get_OL_WF_Process() of the first process of that name
// (without regard to case), -1 when none.
LUMDEN_EXPORT int32_t Get_WF_Process_Index(const std::string& AName);
// The session's deployable processes (TWF_Process), owned by the library.
LUMDEN_EXPORT TObjectList* Get_OL_WF_Process();

// --- tasks: the steps of a process instance waiting for the active user

struct Task;

enum TWF_Task_Type : uint8_t { wfttUndefined = 0, wfttValidation = 1, wfttYesNo = 2, wfttForm = 3, wfttMessage = 4 };

// A task of the workflow server for one object, turned into a form: the
// attributes the user fills (real attributes of the object and parameters of
// the process) and their values. The task owns OL_Attribute and OL_Data; the
// form and hidden lists borrow from them.
class LUMDEN_API TWF_Task : public TObject {
 public:
  // Takes the task's identifier and label; builds the form when asked
  // (Initialize), else the type stays wfttUndefined.
  TWF_Task(int32_t AID_OT, int32_t AID_Object, const Task& ATask, bool AInitialize);
  ~TWF_Task() override;
  TWF_Task(const TWF_Task&) = delete;
  TWF_Task& operator=(const TWF_Task&) = delete;

  // Reads the task's data set from the server and builds the form and its
  // values (the stored values of the real attributes). 292-296 for an
  // attribute element the form cannot hold, 299-301 for a parameter whose
  // value is not of its letter's kind; errors of the server and the reader
  // pass unchanged; without an open session EWF_Connection (289).
  virtual void Initialize();
  virtual std::string Get_ID();
  virtual std::string Get_Name();
  virtual TWF_Task_Type Get_Type();
  // The text of a message task ("" when the server sent none);
  // EWF_Task_Is_Not_A_Message (3343) for any other type.
  virtual std::string Get_Message();
  // Borrowed: the attributes and values the user fills.
  virtual TObjectList* Get_OL_Attribute_Form();
  virtual TObjectList* Get_OL_Data_Form();
  // Writes the values of real attributes (the caller keeps the list and its
  // values) with tracking and model applications, then locks and submits the
  // task with every value not marked for deletion and the hidden attributes'
  // stored values; the write's result text, with "ID_Obj=<object>" appended
  // when it does not name it. A failed lock or submission raises
  // EWF_Task_Submission (297), the task unlocked again and the values kept
  // written. A value of an attribute outside the form, or of a class its
  // attribute's type does not take, raises EDev before anything is written.
  // The data set travels as XML 1.0: a name or value holding a character it
  // cannot carry (a control character other than tab, line feed and carriage
  // return, U+FFFE, U+FFFF, bytes that are not UTF-8 such as a lone
  // surrogate) raises EWF_Task_Submission (297) naming the element and the
  // character, before anything is written or sent.
  virtual std::string Submit(TObjectList* AOL_Data);
  // A validation: nothing written, an empty data set submitted.
  virtual std::string Submit();
  // A yes or no: the form's one attribute given the boolean value.
  virtual std::string Submit(bool AValue);

  int32_t ID_OT;
  int32_t ID_Object;
  std::unique_ptr<TObjectList> OL_Attribute;
  std::unique_ptr<TObjectList> OL_Data;
  std::unique_ptr<TObjectList> OL_Attribute_Form;
  std::unique_ptr<TObjectList> OL_Data_Form;
  std::unique_ptr<TObjectList> OL_Attribute_Hidden;
  std::unique_ptr<TObjectList> OL_Data_Hidden;
  std::string sName;
  std::string sID;
  TWF_Task_Type iType;

 private:
  // The element name each parameter came with, by its position in the data
  // set (a parameter's pseudo-attribute is minus that position); a
  // parameter goes back to the server under that name.
  std::vector<std::string> vElement_Names;
};

// 292: an attribute element whose identifier is not an integer.
class LUMDEN_API EWF_Invalid_Attribute_Identifier : public EWF {
 public:
  EWF_Invalid_Attribute_Identifier(const std::string& AElement, const std::string& ATask, const std::string& AText);
  ~EWF_Invalid_Attribute_Identifier() override;
};

// 293: an attribute element naming an attribute of another object type.
class LUMDEN_API EWF_Attribute_Not_Belonging_To_OT : public EWF {
 public:
  EWF_Attribute_Not_Belonging_To_OT(const std::string& AElement, const std::string& ATask,
                                    const std::string& AAttribute, const std::string& AOT);
  ~EWF_Attribute_Not_Belonging_To_OT() override;
};

// 294-296: an attribute element naming an inherited, list or associative attribute.
class LUMDEN_API EWF_Attribute_Inherited_Not_Handled : public EWF {
 public:
  EWF_Attribute_Inherited_Not_Handled(const std::string& AElement, const std::string& ATask,
                                      const std::string& AAttribute);
  ~EWF_Attribute_Inherited_Not_Handled() override;
};
class LUMDEN_API EWF_Attribute_List_Not_Handled : public EWF {
 public:
  EWF_Attribute_List_Not_Handled(const std::string& AElement, const std::string& ATask, const std::string& AAttribute);
  ~EWF_Attribute_List_Not_Handled() override;
};
class LUMDEN_API EWF_Attribute_Associative_Not_Handled : public EWF {
 public:
  EWF_Attribute_Associative_Not_Handled(const std::string& AElement, const std::string& ATask,
                                        const std::string& AAttribute);
  ~EWF_Attribute_Associative_Not_Handled() override;
};

// 297: the server refused the task's lock or submission, or the data set
// holds a text that XML 1.0 cannot carry; the cause follows.
class LUMDEN_API EWF_Task_Submission : public EWF {
 public:
  EWF_Task_Submission(const std::string& ATask, const std::string& ACause);
  ~EWF_Task_Submission() override;
};

// 299-301: a parameter's value is not of the kind its first letter says.
class LUMDEN_API EWF_Param_Is_Not_String : public EWF {
 public:
  explicit EWF_Param_Is_Not_String(const std::string& AParameter);
  ~EWF_Param_Is_Not_String() override;
};
class LUMDEN_API EWF_Param_Is_Not_Boolean : public EWF {
 public:
  explicit EWF_Param_Is_Not_Boolean(const std::string& AParameter);
  ~EWF_Param_Is_Not_Boolean() override;
};
class LUMDEN_API EWF_Param_Is_Not_Float : public EWF {
 public:
  explicit EWF_Param_Is_Not_Float(const std::string& AParameter);
  ~EWF_Param_Is_Not_Float() override;
};

// 3343: Get_Message on a task that is no message task.
class LUMDEN_API EWF_Task_Is_Not_A_Message : public EDev {
 public:
  explicit EWF_Task_Is_Not_A_Message(const std::string& AFunction_Name);
  ~EWF_Task_Is_Not_A_Message() override;
};

// Exported. A new list (TWF_Task, not initialised) of the server's active
// tasks assigned to the active user for the object, in the server's order;
// the caller owns it. Empty, without a request, when no session is open, no
// user is active or the object is a folder.
LUMDEN_EXPORT TObjectList* Create_OL_WF_Task_Filtered(int32_t AID_OT, int32_t AID_Object);
// Exported. A new initialised task for the server's task of that identifier;
// the caller frees it. EWF_Connection (289) when no session is open.
LUMDEN_EXPORT TWF_Task* Create_WF_Task(int32_t AID_OT, int32_t AID_Object, const std::string& AID_Task);
