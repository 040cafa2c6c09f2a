/*
 * Builds a dialog frame out of separate pictures and fits them to a width and height.
 * createElements makes the layers, pieces, rail, title parts and buttons once, and layoutElements
 * then places them from the node's content size. Setting the content size runs the layout, so a
 * resize moves the existing pieces and makes no new ones. The layout works in dependency order:
 * corner and end pieces are placed first, and the fillers between them are scaled from the
 * positions and sizes read back. A piece whose picture could not be made stays null and counts as
 * zero in these sums.
 */
#include "View/UI/v2/QVSimpleDialogFrameElement.h"

#include "Platform/Core/Ref.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "View/UI/v2/QVUIv2Factory.h"

namespace Quarvel {

namespace {

// The content layer sits this far in from the frame's lower-left corner.
constexpr float kContentX = 35;
constexpr float kContentY = 31;
// The rail along the bottom is made of 30-point pieces.
constexpr int kRailStep = 30;
// Shared by both title bars, and used again in the layout to centre them.
constexpr float kTitleWidth = 420;

// One picture of the frame; cap is read for stretchable pieces and ignored for the others.
struct PieceInfo {
    const char* image;
    bool stretchable;
    platform::Rect cap;
};

// Indexed by the Piece enum, so the order here must follow it. The two last entries are PIECE_BG1
// and PIECE_BG2, which share a picture.
const PieceInfo kPieces[QVSimpleDialogFrameElement::PIECE_COUNT] = {
    {"v2_win2_frame_add_right.png", false, {}},
    {"v2_win2_frame_1.png", false, {}},
    {"v2_win2_frame_2.png", false, {}},
    {"v2_win2_frame_3.png", true, platform::Rect(38, 0, 23, 25)},
    {"v2_win2_frame_4.png", false, {}},
    {"v2_win2_frame_5.png", true, platform::Rect(10, 0, 29, 22)},
    {"v2_win2_frame_6.png", false, {}},
    {"v2_win2_frame_7.png", false, {}},
    {"v2_win2_frame_8.png", false, {}},
    {"v2_win2_frame_9.png", false, {}},
    {"v2_win2_frame_10.png", true, platform::Rect(40, 0, 39, 46)},
    {"v2_win2_frame_11.png", false, {}},
    {"v2_win2_frame_12.png", true, platform::Rect(15, 0, 24, 47)},
    {"v2_win2_frame_13.png", false, {}},
    {"v2_win2_frame_14.png", true, platform::Rect(12, 0, 35, 25)},
    {"v2_win2_frame_15.png", false, {}},
    {"v2_win2_frame_16.png", true, platform::Rect(16, 0, 36, 22)},
    {"v2_win2_frame_17.png", false, {}},
    {"v2_win2_frame_bg.png", false, {}},
    {"v2_win2_frame_bg.png", false, {}},
};

// Turns a gap to be filled into a scale factor, by being the length that scale 1 stands for: a gap
// of 367 over 10 gives 36.7.
float ratio(float value, float by) {
    return value / by;
}

} // namespace

// The order counts: createElements reads the flags to show or hide the buttons, and setContentSize
// comes last because it triggers the layout, which needs the pieces.
QVSimpleDialogFrameElement* QVSimpleDialogFrameElement::create(int width, int height, int flags) {
    auto* frame = platform::autoreleased(new QVSimpleDialogFrameElement());
    frame->setFrameFlags(flags);
    frame->createElements(width, height);
    frame->setContentSize(platform::Size(static_cast<float>(width), static_cast<float>(height)));
    return frame;
}

// Before createElements has run, the layout returns at once and just the size is stored.
void QVSimpleDialogFrameElement::setContentSize(const platform::Size& size) {
    platform::Node::setContentSize(size);
    layoutElements();
}

void QVSimpleDialogFrameElement::createElements(int width, int height) {
    if (background_) return;
    QVUIv2Factory* factory = QVUIv2Factory::shared();
    // Children are added in the order background, content, frontground, so the title and buttons
    // come after the content.
    for (platform::Node** layer : {&background_, &content_, &frontground_}) {
        *layer = platform::Node::create();
        addChild(*layer);
    }
    content_->setPosition(kContentX, kContentY);

    for (int i = 0; i < PIECE_COUNT; ++i) {
        // The two backgrounds are left to the loop after the rail, which makes them later children
        // of the layer than the other pieces and the rail.
        if (i == PIECE_BG1 || i == PIECE_BG2) continue;
        const PieceInfo& info = kPieces[i];
        platform::Node* piece = info.stretchable
                                    ? static_cast<platform::Node*>(factory->getScale9Sprite(info.image, info.cap))
                                    : factory->getSprite(info.image);
        // The slot stays null when there is no picture; layoutElements copes with that.
        if (!piece) continue;
        piece->setAnchorPoint(platform::Vec2(0, 0));
        background_->addChild(piece);
        pieces_[i] = piece;
    }
    // The y of piece 11 is fixed, so the rail can be placed before the first layout.
    const int inner = width - 70;
    // Whole steps that fit in the inner width are counted, and half the remainder shifts the start
    // to centre them. Width 420 gives inner 350, 11 copies and a remainder of 20, so the first
    // copy is at 70 and the last at 370. Width 70 or less gives no copies.
    const int count = inner > 0 ? inner / kRailStep : 0;
    const int first = (inner > 0 ? inner % kRailStep : 0) / 2 + 60;
    // The 11 repeats the y that layoutElements gives PIECE_11; change the two together.
    const float railY = 11 + 20;
    for (int i = 0; i < count; ++i) {
        platform::Sprite* copy = factory->getSprite("v2_win2_frame_18.png");
        if (!copy) break;
        copy->setAnchorPoint(platform::Vec2(0, 0));
        copy->setPosition(static_cast<float>(first + i * kRailStep), railY);
        background_->addChild(copy);
        rail_.push_back(copy);
    }
    for (int i : {PIECE_BG1, PIECE_BG2}) {
        platform::Sprite* piece = factory->getSprite(kPieces[i].image);
        if (!piece) continue;
        piece->setAnchorPoint(platform::Vec2(0, 0));
        background_->addChild(piece);
        pieces_[i] = piece;
    }

    titleBar1_ = factory->getScale9Sprite("v2_win2_frame_title.png", platform::Rect(122, 0, 32, 33));
    if (titleBar1_) {
        titleBar1_->setAnchorPoint(platform::Vec2(0, 0));
        titleBar1_->setPreferredSize(platform::Size(kTitleWidth, 33));
        frontground_->addChild(titleBar1_);
    }
    titleBar2_ = factory->getScale9Sprite("v2_win2_frame_title_2.png", platform::Rect(85, 0, 26, 49));
    if (titleBar2_) {
        titleBar2_->setAnchorPoint(platform::Vec2(0, 0));
        titleBar2_->setPreferredSize(platform::Size(kTitleWidth, 49));
        frontground_->addChild(titleBar2_);
    }
    // The placeholder does not outlast a layout, which either replaces it with title_ or hides the
    // label.
    titleText_ = factory->createText(QV_UI2_FONT_LARGE, "Title");
    titleText_->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    frontground_->addChild(titleText_);
    returnButton_ = getButtonReturn();
    // Flag 2 shows the return button and flag 1 the close button, so 3 shows both. The buttons are
    // created and added in either case and merely hidden without their flag.
    returnButton_->setVisible((frameFlags_ & 2) != 0);
    frontground_->addChild(returnButton_);
    closeButton_ = getButtonClose();
    closeButton_->setVisible((frameFlags_ & 1) != 0);
    frontground_->addChild(closeButton_);
    (void)height;
}

// Steps below read back positions and sizes set by earlier ones, so moving a line can make it use
// values from the previous layout.
void QVSimpleDialogFrameElement::layoutElements() {
    if (!background_) return;
    const float W = getContentSize().width;
    const float H = getContentSize().height;
    auto node = [this](int k) { return pieces_[k]; };
    // Reading a missing piece gives 0, so its neighbours close up instead of the layout failing.
    auto w = [&](int k) { return node(k) ? node(k)->getContentSize().width : 0.0f; };
    auto h = [&](int k) { return node(k) ? node(k)->getContentSize().height : 0.0f; };
    auto x = [&](int k) { return node(k) ? node(k)->getPositionX() : 0.0f; };
    auto y = [&](int k) { return node(k) ? node(k)->getPositionY() : 0.0f; };
    auto place = [&](int k, float px, float py) {
        if (node(k)) node(k)->setPosition(px, py);
    };
    auto stretch = [&](int k, float pw, float ph) {
        // The cast makes this a no-op for plain sprites and null slots; those fillers are scaled
        // instead.
        if (auto* sprite = dynamic_cast<platform::Scale9Sprite*>(node(k))) sprite->setPreferredSize(platform::Size(pw, ph));
    };
    auto scaleX = [&](int k, float s) {
        if (node(k)) node(k)->setScaleX(s);
    };
    auto scaleY = [&](int k, float s) {
        if (node(k)) node(k)->setScaleY(s);
    };

    // Bottom edge: PIECE_10 covers 19 to 175, PIECE_12 ends 3 short of the right side, and
    // PIECE_11 fills the gap from 175. At W = 680 the gap is 680 - 19 - 156 - 3 - 135 = 367. The
    // constants recur in several lines and must change together.
    stretch(PIECE_10, 156, 46);
    place(PIECE_10, 19, 0);
    stretch(PIECE_12, 135, 46);
    place(PIECE_12, W - 3 - 135, 0);
    place(PIECE_11, 175, 11);
    scaleX(PIECE_11, ratio(W - 19 - 156 - 3 - 135, 10));
    place(PIECE_1, 0, H - h(PIECE_1));
    // A frame wider than 680 gets the long top-right piece; exactly 680 still gets the short one.
    // It is stretched before it is placed because its width sets its x.
    stretch(PIECE_5, W > 680 ? 223 : 122, 22);
    place(PIECE_5, W - w(PIECE_5), H - h(PIECE_5) - 11);
    place(PIECE_ADD, x(PIECE_5) + w(PIECE_5) - 10, y(PIECE_5) - h(PIECE_ADD));
    stretch(PIECE_3, 244, h(PIECE_3));
    // The middle of the top edge is centred first: at W = 680 it starts at 218. PIECE_2 and
    // PIECE_4 then fill what is left on either side of it, up to the corner pieces.
    place(PIECE_3, (W - 244) / 2, H - h(PIECE_3) - 8);
    place(PIECE_2, w(PIECE_1), H - h(PIECE_2) - 11);
    scaleX(PIECE_2, ratio(x(PIECE_3) - w(PIECE_1), 20));
    place(PIECE_4, x(PIECE_3) + w(PIECE_3), H - h(PIECE_4) - 11);
    scaleX(PIECE_4, ratio(W - w(PIECE_3) - x(PIECE_3) - w(PIECE_5), 20));
    place(PIECE_6, 0, H - h(PIECE_1) - h(PIECE_6));
    // Left side: PIECE_7 stands on PIECE_10 and is scaled to reach up to PIECE_6, which is why
    // PIECE_6 is placed before it.
    place(PIECE_7, 0, h(PIECE_10));
    scaleY(PIECE_7, ratio(y(PIECE_6) - h(PIECE_10), 51));
    place(PIECE_9, W - w(PIECE_9), h(PIECE_12));
    place(PIECE_8, W - w(PIECE_8), h(PIECE_12) + h(PIECE_9));
    // The 11 matches the distance kept above PIECE_5 at the top edge, so PIECE_8 ends at the
    // underside of PIECE_5.
    scaleY(PIECE_8, ratio(H - h(PIECE_12) - h(PIECE_5) - h(PIECE_9) - 11, 50));
    place(PIECE_BG1, x(PIECE_7) + w(PIECE_7), y(PIECE_7));
    scaleX(PIECE_BG1, ratio(w(PIECE_1) - w(PIECE_6), 32));
    scaleY(PIECE_BG1, ratio(H - h(PIECE_1) - h(PIECE_10), 28));
    // The main background starts where the top-left corner piece ends and runs to PIECE_8, upwards
    // to PIECE_2; PIECE_BG1 covers the narrow strip to its left.
    place(PIECE_BG2, w(PIECE_1), h(PIECE_10));
    scaleX(PIECE_BG2, ratio(x(PIECE_8) - w(PIECE_1), 32));
    scaleY(PIECE_BG2, ratio(y(PIECE_2) - h(PIECE_10), 28));
    place(PIECE_13, 17, 5);
    stretch(PIECE_14, 150, 25);
    place(PIECE_14, x(PIECE_13) + w(PIECE_13), 5);
    place(PIECE_15, W - w(PIECE_15) + 5, 5);
    stretch(PIECE_16, 149, 22);
    place(PIECE_16, x(PIECE_15) - 149, 5);
    place(PIECE_17, x(PIECE_14) + w(PIECE_14), 5);
    // Second row at the bottom: two pieces are set from each end, and PIECE_17 fills the middle.
    // Its own x, set just above, is the start of the gap.
    scaleX(PIECE_17, ratio(x(PIECE_16) - x(PIECE_17), 20));

    if (titleBar1_) titleBar1_->setPosition((W - kTitleWidth) / 2, H - titleBar1_->getContentSize().height - 2);
    const float bar2H = titleBar2_ ? titleBar2_->getContentSize().height : 0;
    if (titleBar2_) titleBar2_->setPosition((W - kTitleWidth) / 2, H - bar2H - 5);
    // An empty title swaps in the plain bar and hides the label; otherwise the second bar and the
    // label show. The title is therefore picked up at a layout, not when title_ changes.
    const bool titled = !title_.empty();
    if (titleText_) {
        if (titled) {
            QVUIv2Factory::shared()->setText(titleText_, title_);
            titleText_->setPosition(W / 2, H - bar2H - 4);
        }
        titleText_->setVisible(titled);
    }
    if (titleBar1_) titleBar1_->setVisible(!titled);
    if (titleBar2_) titleBar2_->setVisible(titled);
    if (closeButton_) {
        const platform::Size& size = closeButton_->getContentSize();
        closeButton_->setPosition(W - size.width + 10, H - size.height + 10);
    }
    if (returnButton_) {
        const platform::Size& size = returnButton_->getContentSize();
        returnButton_->setPosition(-10, H - size.height + 10);
    }
    // The origin equals the content layer's position, while the size leaves out the side pieces,
    // the top-left corner's height and 15 more.
    contentRect_ = platform::Rect(kContentX, kContentY, W - w(PIECE_6) - w(PIECE_8), H - h(PIECE_1) - 15);
    size_ = platform::Size(W, H);
}

} // namespace Quarvel
