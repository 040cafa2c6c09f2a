#pragma once

#include <string>

namespace testsupport {

// Puts the process back to the state of a fresh start: the engine stand-in (director and
// its scheduler, clock, settings store, files, logs, notifications, input, HTTP client,
// Java bridge, vendor SDKs), every singleton of the layers the test binary links, and
// their seams as the game's start-up fills them. The test runner calls it before and
// after every test (see TestMain.cpp), so no test sees what another one left behind,
// whatever the order they run in.
//
// A new singleton is one line in its layer's list (see Classes/App/QVGameSingletons.h);
// a new seam is one line in TestReset.cpp.
void resetProcessState();

// The writable folder of the test that is running: fresh for each test, removed after it.
const std::string& testWritablePath();

// Removes the last writable folder once every test has run.
void removeTestWritableFolder();

} // namespace testsupport
