/*
 * Packs images by splitting each page into a tree of free rectangles and copies their pixels into
 * the page buffer at once. pack() rejects duplicates and oversized images, asks insert() for a
 * leaf of exactly the image size plus margins, names that leaf, records the inner rectangle and
 * calls draw(). When no leaf fits, a new page becomes the current one. generate() comes after
 * packing and turns the pages into cached textures under fresh keys.
 */
#include "Foundation/RTSImagePacker.h"

#include "Platform/Core/Log.h"
#include "Platform/Draw/Image.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"

namespace Quarvel {

namespace {

// Texture keys stay unique across every packer of the process.
int s_textureCounter = 0;

// The zero rectangle doubles as the answer for "not packed", so pack() and getPage() test for it
// instead of a separate flag.
bool isEmptyRect(const platform::Rect& rect) {
    return rect == platform::Rect(0, 0, 0, 0);
}

} // namespace

RTSImagePacker::Node::~Node() {
    delete left;
    delete right;
}

RTSImagePacker::Page::~Page() {
    delete root;
    platform::releaseAndNull(image);
}

RTSImagePacker::RTSImagePacker(int pageWidth, int pageHeight, int margin)
    : pageWidth_(pageWidth), pageHeight_(pageHeight), margin_(margin) {}

// Takes the textures out of the shared cache while their keys are still known; a page that never
// went through generate() has an empty key and nothing to remove.
RTSImagePacker::~RTSImagePacker() {
    for (Page* page : pages_) {
        if (!page->textureKey.empty()) {
            platform::TextureCache::shared().removeTextureForKey(page->textureKey);
        }
        delete page;
    }
}

RTSImagePacker::Page* RTSImagePacker::newPage() {
    Page* page = new Page();
    page->root = new Node();
    page->root->rect = platform::Rect(0, 0, static_cast<float>(pageWidth_), static_cast<float>(pageHeight_));
    page->image = new platform::Image();
    // Four bytes per pixel, because draw() computes its target offsets with a fixed stride of 4.
    page->image->initWithRawData(nullptr, 0, pageWidth_, pageHeight_, 4);
    pages_.push_back(page);
    currentPage_ = page;
    return page;
}

// Finds or cuts out a free leaf of exactly the needed size, or answers null if this subtree has
// none. In an empty 2048 x 2048 page a request for 102 x 52 gives dw = 1946 and dh = 1996, so the
// first cut makes a 2048 x 52 strip at y = 0. In that strip dh is 0, so the second cut runs the
// other way and makes the 102 x 52 leaf.
RTSImagePacker::Node* RTSImagePacker::insert(Node* node, const platform::Rect& needed) {
    if (!node->name.empty()) return nullptr;
    if (node->left || node->right) {
        Node* found = node->left ? insert(node->left, needed) : nullptr;
        if (!found && node->right) found = insert(node->right, needed);
        return found;
    }
    const platform::Rect& r = node->rect;
    if (r.size.width == needed.size.width && r.size.height == needed.size.height) return node;
    if (r.size.width < needed.size.width || r.size.height < needed.size.height) return nullptr;

    // The leaf is split along the side with more room left, so the rest stays as one
    // large free rectangle.
    const int dw = static_cast<int>(r.size.width) - static_cast<int>(needed.size.width);
    const int dh = static_cast<int>(r.size.height) - static_cast<int>(needed.size.height);
    node->left = new Node();
    node->right = new Node();
    if (dh < dw) {
        node->left->rect = platform::Rect(r.origin.x, r.origin.y, needed.size.width, r.size.height);
        node->right->rect = platform::Rect(r.origin.x + needed.size.width, r.origin.y,
                                           r.size.width - needed.size.width, r.size.height);
    } else {
        node->left->rect = platform::Rect(r.origin.x, r.origin.y, r.size.width, needed.size.height);
        node->right->rect = platform::Rect(r.origin.x, r.origin.y + needed.size.height,
                                           r.size.width, r.size.height - needed.size.height);
    }
    // The left part now matches in one dimension and is large enough in the other, so this call
    // succeeds after at most one more cut.
    return insert(node->left, needed);
}

void RTSImagePacker::draw(Page* page, const platform::Image* image, int x, int y) {
    const int sourceBytes = image->getBytesPerPixel();
    const int width = image->getWidth();
    const int height = image->getHeight();
    const int pageWidth = page->image->getWidth();
    const int pageHeight = page->image->getHeight();
    const uint8_t* source = image->getData();
    uint8_t* target = page->image->getData();
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= pageHeight) continue;
        for (int column = 0; column < width; ++column) {
            const int tx = x + column;
            if (tx < 0 || tx >= pageWidth) continue;
            const uint8_t* from = source + (static_cast<size_t>(row) * width + column) * sourceBytes;
            uint8_t* to = target + (static_cast<size_t>(ty) * pageWidth + tx) * 4;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            // A source pixel that is not four bytes wide becomes fully opaque.
            to[3] = sourceBytes == 4 ? from[3] : 255;
        }
    }
}

platform::Rect RTSImagePacker::pack(const std::string& name, platform::Image* image) {
    const platform::Rect empty(0, 0, 0, 0);
    if (!image || image->getDataLen() == 0) return empty;
    if (!isEmptyRect(getRect(name))) {
        platform::log("[ImagePacker] Key with name \"%s\" is already in map", name.c_str());
        return empty;
    }
    // The margin is added on both sides: with a margin of 1 a 30 x 20 image reserves 32 x 22, and
    // the rectangle answered is the inner 30 x 20, one pixel in from the leaf's corner.
    const platform::Rect needed(0, 0, static_cast<float>(image->getWidth() + 2 * margin_),
                                static_cast<float>(image->getHeight() + 2 * margin_));
    // This check must precede the retry below: an image larger than an empty page would otherwise
    // open new pages without end.
    if (needed.size.width > pageWidth_ || needed.size.height > pageHeight_) {
        platform::log("[ImagePacker] Page size for \"%s\" to small", name.c_str());
        return empty;
    }
    if (!currentPage_) newPage();
    Node* node = insert(currentPage_->root, needed);
    if (!node) {
        // Earlier pages are never tried again: the new page always has room.
        newPage();
        return pack(name, image);
    }
    // The name marks the leaf as taken; without it insert() could hand the same space to a later
    // image.
    node->name = name;
    const float p = static_cast<float>(margin_);
    const platform::Rect placed(node->rect.origin.x + p, node->rect.origin.y + p,
                                node->rect.size.width - 2 * p, node->rect.size.height - 2 * p);
    currentPage_->rects[name] = placed;
    draw(currentPage_, image, static_cast<int>(placed.origin.x), static_cast<int>(placed.origin.y));
    return placed;
}

platform::Rect RTSImagePacker::getRect(const std::string& name) const {
    const Page* page = getPage(name);
    return page ? page->rects.at(name) : platform::Rect(0, 0, 0, 0);
}

RTSImagePacker::Page* RTSImagePacker::getPage(const std::string& name) const {
    for (Page* page : pages_) {
        auto it = page->rects.find(name);
        if (it != page->rects.end() && !isEmptyRect(it->second)) return page;
    }
    return nullptr;
}

void RTSImagePacker::generate() {
    for (Page* page : pages_) {
        if (page->rects.empty()) continue;
        // A page handed over before is handed over again with its new pixels.
        if (!page->textureKey.empty()) platform::TextureCache::shared().removeTextureForKey(page->textureKey);
        // The counter moves on with each page, so a repeated generate() changes the key and
        // callers must fetch it again.
        page->textureKey = "ImagePack" + std::to_string(s_textureCounter++);
        // The texture takes a copy of the page's pixels, so packing on into this page later
        // does not change what is on screen until the next generate().
        platform::Texture2D* texture = platform::Texture2D::createWithImage(page->image);
        if (texture) platform::TextureCache::shared().addTexture(texture, page->textureKey);
    }
}

} // namespace Quarvel
