/*
 * Lookup falls back to a default player, so shared() never returns null and callers need no check.
 */
#include "Foundation/IQVLoginUser.h"

namespace Quarvel {

namespace {

IQVLoginUser*& installed() {
    static IQVLoginUser* user = nullptr;
    return user;
}

} // namespace

IQVLoginUser* IQVLoginUser::shared() {
    static IQVLoginUser nobody;
    IQVLoginUser* user = installed();
    return user ? user : &nobody;
}

void IQVLoginUser::install(IQVLoginUser* user) {
    installed() = user;
}

} // namespace Quarvel
