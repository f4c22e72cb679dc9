// Running one model application inside the library: the run's working state,
// and the steps that read its inputs, call its model and handle its outputs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumden/data_manager.h"
#include "lumden/models.h"
#include "lumden/var_rec.h"
#include "platform/object_list.h"

// Everything a run works with; freed whatever happens when the run ends.
struct TModel_Run {
  TMA_Model_Application& Application;
  TMA_Model& Model;
  int32_t ID_Object = 0;
  int32_t ID_OT = 0;
  // Reads every input and output attribute set of the application at once.
  std::unique_ptr<TData_Manager> Manager;
  // The linked objects' names the manager read (owning).
  std::unique_ptr<TObjectList> OL_Object_Lkd;
  // One input per applied input with a model input, and its model input.
  TVarRecs Inputs;
  std::vector<TMA_IO*> Input_IOs;
  // What the model answered: one item per applied output.
  TVarRecs Outputs;
  // The values to write (owned) and the stored values they replace (the manager's).
  TObjectList Values{true};
  TObjectList Stored{false};
  std::string sResult;

  TModel_Run(TMA_Model_Application& AApplication, TMA_Model& AModel) : Application(AApplication), Model(AModel) {}
  bool Excel_Model() const { return Model.iModel_Type == mtExcel; }
};

// The model file: a stored absolute path itself when that file exists (else
// EFile_Missing); otherwise the models folder + the relative path, which
// raises EFile_Missing when it leaves the folder, or when AMust_Exist and the
// file is missing.
std::string Model_File_Path(const TMA_Model& AModel, bool AMust_Exist);

// The borrowed model IO of an applied IO; nullptr when none.
TMA_IO* Model_IO_Of(TObjectList* AOL_IO, const TMA_Applied_IO& AApplied);

// Reading: the manager configured with every attribute set and read.
void Read_Run_Values(TModel_Run& ARun);
// The inputs, one per applied input with a model input.
void Build_Inputs(TModel_Run& ARun);
TVarRec Input_Item(TModel_Run& ARun, TMA_Applied_IO& AApplied, TMA_IO& AIO);

// The runners: each sets the outputs; false when no output is to be handled.
bool Run_Library_Model(TModel_Run& ARun);
bool Run_Program_Model(TModel_Run& ARun);
bool Run_Workbook_Model(TModel_Run& ARun);

// The outputs handled in order: values collected, items appended, renaming,
// XML imported.
void Handle_Outputs(TModel_Run& ARun);

// Appends "ID_Obj=<object>" unless "ID_Obj" occurs in the result (any case).
void Add_ID_Obj_Unless_There(TModel_Run& ARun);

// The layer's load: the data layer's call that runs the applications of an event.
void Load_Model_Execution();
