#include "View/Core/QVLoading.h"

#include "View/Core/QVUILayers.h"

namespace Quarvel {

QVLoading* QVLoading::create() {
    return platform::createAutoreleased<QVLoading>();
}

void QVLoading::show(const std::string& message) {
    platform::Layer* layer = QVUILayers::shared()->loadingLayer();
    for (platform::Node* child : layer->getChildren()) {
        if (auto* loading = dynamic_cast<QVLoading*>(child)) {
            loading->message_ = message;
            return;
        }
    }
    QVLoading* loading = create();
    loading->message_ = message;
    layer->addChild(loading);
}

} // namespace Quarvel
