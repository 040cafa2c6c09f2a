/*
 * Builds the nodes that a script lays over a dialog and hands them to RTSDialogCanvas, which shows
 * them until they are cleared. Each Add action checks its params, makes a sprite, movie clip or
 * label, places it and calls addDisplayNode() with the script's name for it. The two picture
 * actions share addHeld(), so their params must agree from index 2 on; the text action has its own
 * layout and sets the label up directly.
 */
#include "Engine/Triggers/RTSTriggerCanvasActions.h"

#include <string>

#include "Engine/Effect/QVEffects.h"
#include "Engine/Triggers/RTSTriggerActionParams.h"
#include "Engine/UI/RTSDialogCanvas.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Files/FileUtils.h"

namespace Quarvel {

namespace {

// A holder of the picture's size with the picture as its child, placed as the script says.
void addHeld(platform::Node* picture, const RTSTriggerActionParams& params, const std::string& key) {
    // Expects x and y at index 2 and 3, the scales at 4 and 5 and the rotation at 6. Position,
    // scale and rotation go to the holder, so the picture keeps whatever transform it came with.
    platform::Node* holder = platform::Node::create();
    holder->setContentSize(picture->getContentSize());
    holder->addChild(picture);
    holder->setScale(params.number(4), params.number(5));
    holder->setPosition(params.number(2), params.number(3));
    holder->setRotation(params.number(6));
    RTSDialogCanvas::shared()->addDisplayNode(holder, key);
}

// Numbers outside 1 to 4 are not an error; they give white.
platform::Color3B textColour(int colour) {
    switch (colour) {
        case 1: return platform::Color3B(51, 255, 102);
        case 2: return platform::Color3B(0, 153, 255);
        case 3: return platform::Color3B(255, 204, 0);
        case 4: return platform::Color3B(255, 102, 0);
        default: return platform::Color3B(255, 255, 255);
    }
}

} // namespace

void RTSTriggerActionAddImageFileToCanvas::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("AddImageFileToCanvas", member, "ttfffff");
    if (!params.isValid()) return;
    // The folder is added here, so a script writes "arrow.png" for "images/arrow.png".
    const std::string name = "images/" + params.text(1);
    QVTextureController* textures = QVTextureController::shared();
    // The picture may be a file of its own or a frame of a loaded sheet. Either will do, and the
    // frame is asked for only when there is no file. The test comes before the sprite is made, so
    // a missing picture leaves no empty node on the canvas.
    if (!platform::FileUtils::shared().isFileExist(name) && !textures->getSpriteFrame(name)) {
        RTSTriggerActionParams::logSkipped("AddImageFileToCanvas", "no image or sprite frame \"" + name + "\"");
        return;
    }
    platform::Sprite* sprite = platform::Sprite::create();
    textures->setTexture(sprite, name);
    addHeld(sprite, params, params.text(0));
}

void RTSTriggerActionAddImageToCanvas::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("AddImageToCanvas", member, "tifffff");
    if (!params.isValid()) return;
    platform::Node* clip = QVEffects::shared()->createMovieClip(params.integer(1), 1);
    // An effect without a clip ends here, since addHeld() reads the picture's size and would fail
    // on null.
    if (!clip) {
        RTSTriggerActionParams::logSkipped("AddImageToCanvas", "no movie clip of effect " + params.text(1));
        return;
    }
    addHeld(clip, params, params.text(0));
}

void RTSTriggerActionAddTextToCanvas::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("AddTextToCanvas", member, "ttffiii");
    if (!params.isValid()) return;
    // Read once because the colour number decides two things: the colour itself and the font size,
    // 30 for number 3 and 20 for the others.
    const int colour = params.integer(5);
    const std::string text = QVLanguage::shared()->get(params.text(1), nullptr, "game");
    platform::Label* label = platform::Label::createWithSystemFont(
        text, "Helvetica-Bold", colour == 3 ? 30.0f : 20.0f, platform::Size::ZERO, platform::TextHAlignment::LEFT,
        platform::TextVAlignment::CENTER);
    float anchorX = 0;
    switch (params.integer(6)) {
        case 1: label->setHorizontalAlignment(platform::TextHAlignment::LEFT); anchorX = 0; break;
        case 2: label->setHorizontalAlignment(platform::TextHAlignment::CENTER); anchorX = 0.5f; break;
        case 3: label->setHorizontalAlignment(platform::TextHAlignment::RIGHT); anchorX = 1; break;
        default: label->setHorizontalAlignment(platform::TextHAlignment::CENTER); anchorX = 0; break;
    }
    // The anchor decides which part of the text sits on x. A text 100 wide at x 50 with alignment
    // 3 has anchor 1 and ends at 50, so before any rotation it covers -50 to 50. Vertically the
    // text is centred on y.
    label->setAnchorPoint(platform::Vec2(anchorX, 0.5f));
    label->setPosition(params.number(2), params.number(3));
    label->setColor(textColour(colour));
    label->setRotation(params.number(4));
    RTSDialogCanvas::shared()->addDisplayNode(label, params.text(0));
}

void RTSTriggerActionClearCanvas::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!member) return;
    RTSDialogCanvas::shared()->clearDisplayNodes();
}

} // namespace Quarvel
