// The workflow client: the server's deployable processes, its web addresses,
// the designer client's start file and new designer projects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
