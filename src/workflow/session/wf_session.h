// The session with the workflow server: opened at login, closed when the
// user goes, and the probe of the connection test.
#pragma once

#include <cstdint>
#include <string>

// With a configured workflow address: binds the three services, opens a
// session for the active user with the application credential and loads the
// deployable processes with their initial data sets. Any failure closes what
// was opened and raises EWF_Connection (289) with the cause's message
// (never the credential or an envelope). Without an address, nothing.
void Open_WF_Session();
// Calls close on an open session (its failure is not the caller's), frees
// the processes and clears the session and bindings.
void Close_WF_Session();
// Probes SessionWS, TaskWS and ProcessWS under the address, in that order;
// the first failure is raised as the transport's exception.
void Check_WF_Services(const std::string& AURL_Workflow);

// The three services' addresses under a workflow address.
std::string WF_Service_URL(const std::string& AURL_Workflow, const char* AService);

// Starts the processes of the object's type (a type not positive is read
// from the object) with the object's identifier, then pauses. Nothing
// without a session or without processes. EWF_Process_Not_Existing (290),
// EWF_Process_DataSetElement_Not_Found (307).
void Start_WF_Processes_Of_Object(int32_t AID_Object_Type, int32_t AID_Object);
// For an object (ATD -3) and a server with the system kill process: starts it
// with the object's identifier and the administrator's login. 307.
void Start_WF_Kill_Object_Instances(int32_t ATD, int32_t AID);
