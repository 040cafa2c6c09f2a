#include "Foundation/QVConfigs.h"

#include "Foundation/QVData.h"
#include "Foundation/QVMD5.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVConfigs* s_configs = nullptr;
}

QVConfigs* QVConfigs::shared() {
    if (!s_configs) s_configs = new QVConfigs();
    return s_configs;
}

void QVConfigs::purge() {
    platform::releaseAndNull(s_configs);
}

QVConfigs::~QVConfigs() {
    platform::releaseAndNull(flags_);
}

int QVConfigs::getInteger(const char* name) const {
    return flags_ ? flags_->getInteger(name) : 0;
}

void QVConfigs::setFlags(QVData* flags) {
    platform::assignRetained(flags_, flags);
}

std::string QVConfigs::getConfigHash(int time) const {
    if (savedText_.empty()) return "";
    QVMD5 md5;
    md5.update(savedText_ + std::to_string(time));
    std::string digest = md5.toString();
    platform::log("cfgh:%s", digest.c_str());
    return digest;
}

} // namespace Quarvel
