#pragma once
// Whether a person can see the running program's windows. A service's
// window station, that of session 0 and one a program made for itself are
// invisible: no one could answer a box shown there, and the windows of the
// users' desktop cannot be found from there. The portable build answers
// from an in-memory setting (rtl/testing/system_doubles.h).
namespace rtl {

// True when the program's window station is the visible, interactive one
// (its UOI_FLAGS carry WSF_VISIBLE). A station whose flags cannot be read is
// taken for a visible one, as every program takes its station.
bool WindowStationVisible();

}  // namespace rtl
