#pragma once

#include <vector>

#include "Platform/Scene/Node.h"
#include "View/UI/v2/IQVDialogFrameElement.h"

namespace platform {
class Label;
class Scale9Sprite;
}

namespace Quarvel {

// The window frame of the code-built dialogs, assembled from picture pieces that stretch
// with the frame's size, with a title bar (plain when there is no title) and the close
// and return buttons overhanging the top corners.
class QVSimpleDialogFrameElement : public platform::Node, public IQVDialogFrameElement {
public:
    // The pieces of the frame; the numbers are those of their pictures.
    enum Piece {
        PIECE_ADD = 0,
        PIECE_1, PIECE_2, PIECE_3, PIECE_4, PIECE_5, PIECE_6, PIECE_7, PIECE_8, PIECE_9,
        PIECE_10, PIECE_11, PIECE_12, PIECE_13, PIECE_14, PIECE_15, PIECE_16, PIECE_17,
        PIECE_BG1, PIECE_BG2,
        PIECE_COUNT
    };

    static QVSimpleDialogFrameElement* create(int width, int height, int flags);

    void setContentSize(const platform::Size& size) override;
    void createElements(int width, int height) override;
    void layoutElements() override;

    platform::Node* getPiece(int piece) const { return pieces_[piece]; }
    const std::vector<platform::Node*>& getRail() const { return rail_; }   // the copies of piece 18
    platform::Scale9Sprite* getTitleBar1() const { return titleBar1_; }
    platform::Scale9Sprite* getTitleBar2() const { return titleBar2_; }
    platform::Label* getTitleText() const { return titleText_; }

private:
    QVSimpleDialogFrameElement() { pieces_.assign(PIECE_COUNT, nullptr); }

    std::vector<platform::Node*> pieces_;   // children of the background layer, or null
    std::vector<platform::Node*> rail_;
    platform::Scale9Sprite* titleBar1_ = nullptr;   // children of the frontground layer
    platform::Scale9Sprite* titleBar2_ = nullptr;
    platform::Label* titleText_ = nullptr;
};

} // namespace Quarvel
