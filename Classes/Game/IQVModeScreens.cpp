/*
 * Keeps one replaceable pointer to the installed screens, and answers with a static do-nothing
 * object while that pointer is null.
 */
#include "Game/IQVModeScreens.h"

namespace Quarvel {

namespace {

IQVModeScreens*& installed() {
    static IQVModeScreens* screens = nullptr;
    return screens;
}

} // namespace

IQVModeScreens* IQVModeScreens::shared() {
    static IQVModeScreens none;
    IQVModeScreens* screens = installed();
    return screens ? screens : &none;
}

void IQVModeScreens::install(IQVModeScreens* screens) {
    installed() = screens;
}

} // namespace Quarvel
