#pragma once

#include <string>

#include "View/Core/QVUIElement.h"

namespace platform {
class Label;
class Node;
}

namespace Quarvel {

// The busy overlay shown while a server request is slow: a message with a turning
// satellite in the loading layer. It claims every touch while shown, so nothing below it
// can be touched.
class QVLoading : public QVUIElement {
public:
    static QVLoading* shared();   // created on first use, kept
    static void purge();

    bool init() override;
    // Shows the overlay with the text (null: the "game" text of "msg_loading"); the text
    // is fixed when the overlay enters the scene.
    void show(const char* text);
    const std::string& getMessage() const { return message_; }

    void onEnter() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) override;

    platform::Label* getContentLabel() const { return m_txtContent; }
    platform::Node* getSatellite() const { return nodeSatellite; }

private:
    QVLoading() = default;

    std::string message_;
    std::string loadingText_;   // "msg_loading", looked up once
    bool loadingTextRead_ = false;
    platform::Label* m_txtContent = nullptr;
    platform::Node* nodeSatellite = nullptr;
};

} // namespace Quarvel
