// The public declarations of the workflow client (lumden/workflow.h) with
// the remotable types that TWF_Process holds.
#pragma once

#include "lumden/workflow.h"
#include "workflow/bindings/ws_types.h"

// The element of that name (without regard to case); raises
// EWF_Process_DataSetElement_Not_Found (307) when the data set has none.
DataSetElement& Find_DataSet_Element(DataSet* ADataSet, const std::string& AName);

// The order of the process list: name ascending without regard to case,
// then version descending; versions compare as numbers when both are.
int Compare_WF_Process(TObject* A, TObject* B);
