#pragma once

#include "Engine/Triggers/IRTSTriggerAction.h"
#include "Engine/Triggers/RTSTriggerKeyword.h"

namespace Quarvel {

// The actions that explain a dialog: pictures, movie clips and texts laid over the open
// dialog on the dialog canvas, measured from the dialog's centre in its own units. They
// stay until the dialog leaves the screen or "ClearCanvas" runs. The name param is for
// the script's author only. A picture that cannot be found is logged and not drawn.

// "AddImageFileToCanvas" (name, file, x, y, scale x, scale y, rotation): "images/<file>".
class RTSTriggerActionAddImageFileToCanvas : public IRTSTriggerAction,
                                             public RTSTriggerKeyword<RTSTriggerActionAddImageFileToCanvas> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "AddImageToCanvas" (name, effect id, x, y, scale x, scale y, rotation): a movie clip of
// the effect that plays once.
class RTSTriggerActionAddImageToCanvas : public IRTSTriggerAction,
                                         public RTSTriggerKeyword<RTSTriggerActionAddImageToCanvas> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "AddTextToCanvas" (name, text key, x, y, rotation, colour, alignment): a text of the
// bundle "game"; colours 1 green, 2 blue, 3 gold (larger), 4 orange, else white;
// alignment 1 left, 2 centred, 3 right.
class RTSTriggerActionAddTextToCanvas : public IRTSTriggerAction,
                                        public RTSTriggerKeyword<RTSTriggerActionAddTextToCanvas> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "ClearCanvas" (any params): the canvas is emptied; the dialog stays open.
class RTSTriggerActionClearCanvas : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionClearCanvas> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

} // namespace Quarvel
