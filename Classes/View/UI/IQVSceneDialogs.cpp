/*
 * Keeps one process-wide pointer to the installed dialogs and answers with a do-nothing base
 * object while that pointer is null.
 */
#include "View/UI/IQVSceneDialogs.h"

namespace Quarvel {

namespace {

IQVSceneDialogs*& installed() {
    static IQVSceneDialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

IQVSceneDialogs* IQVSceneDialogs::shared() {
    static IQVSceneDialogs none;
    IQVSceneDialogs* dialogs = installed();
    return dialogs ? dialogs : &none;
}

void IQVSceneDialogs::install(IQVSceneDialogs* dialogs) {
    installed() = dialogs;
}

} // namespace Quarvel
