#pragma once

#include "Platform/Scene/Node.h"
#include "View/UI/v2/IQVDialogFrameElement.h"

namespace Quarvel {

// The bare frame of a code-built dialog: three empty layers, no buttons, no title.
class QVDialogFrameElement : public platform::Node, public IQVDialogFrameElement {
public:
    static QVDialogFrameElement* create(int width, int height, int flags);
    void createElements(int width, int height) override;

private:
    QVDialogFrameElement() = default;
};

} // namespace Quarvel
