/*
 * Keeps an accessor function rather than a pointer, so every shared() call asks for the current
 * academy.
 */
#include "Foundation/IQVAcademy.h"

namespace Quarvel {

namespace {
IQVAcademy* (*installed)() = nullptr;
}

IQVAcademy* IQVAcademy::shared() {
    static IQVAcademy none;
    return installed ? installed() : &none;
}

void IQVAcademy::install(IQVAcademy* (*academy)()) { installed = academy; }

} // namespace Quarvel
