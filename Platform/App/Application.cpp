/*
 * Keeps the application made last reachable, and the exit request as a process-wide flag
 * independent of any instance.
 */
#include "Platform/App/Application.h"

#include <atomic>

#include "Platform/Core/Log.h"

namespace platform {

namespace {
Application* current = nullptr;
std::atomic<bool> exitRequested{false};
}

Application::Application() {
    current = this;
}

Application::~Application() {
    // An older instance must not clear a newer one's pointer.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

void Application::requestExit() {
    // exchange gives the previous value, so repeated requests log once.
    if (!exitRequested.exchange(true)) log("Application: exit requested");
}

bool Application::isExitRequested() {
    return exitRequested.load();
}

void Application::clearExitRequest() {
    exitRequested.store(false);
}

} // namespace platform
