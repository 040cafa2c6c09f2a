#pragma once

#include <map>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"

namespace platform {
class Image;
}

namespace Quarvel {

// Packs many small images into a few large texture pages, so that the pictures of many
// items can be drawn from one texture. Free space is kept as a tree of two-way splits;
// each page is drawn into its own pixel buffer and handed to the texture cache when the
// packing is done.
class RTSImagePacker {
public:
    // One node of a page's free-space tree: a leaf is free until it takes an image name.
    struct Node {
        platform::Rect rect;
        std::string name;
        Node* left = nullptr;
        Node* right = nullptr;
        ~Node();
    };

    // One texture page: its space tree, where each image went and the pixels drawn so far.
    struct Page {
        Node* root = nullptr;
        std::map<std::string, platform::Rect> rects;
        platform::Image* image = nullptr;   // retained; page width x height, RGBA
        std::string textureKey;             // empty until generate()
        ~Page();
    };

    RTSImagePacker(int pageWidth, int pageHeight, int margin);
    virtual ~RTSImagePacker();

    // Places the image on the current page (or a new one) and draws it there. Answers its
    // rectangle in the page, or the empty rectangle when the name is already packed or the
    // image cannot fit on any page.
    platform::Rect pack(const std::string& name, platform::Image* image);
    // The rectangle of the first page that holds the name, else the empty rectangle.
    platform::Rect getRect(const std::string& name) const;
    Page* getPage(const std::string& name) const;
    // Hands every page holding an image to the texture cache under "ImagePack" and a
    // process-wide counter.
    void generate();

    const std::vector<Page*>& getPages() const { return pages_; }
    int getPageWidth() const { return pageWidth_; }
    int getPageHeight() const { return pageHeight_; }
    int getMargin() const { return margin_; }

private:
    RTSImagePacker(const RTSImagePacker&) = delete;
    RTSImagePacker& operator=(const RTSImagePacker&) = delete;

    Page* newPage();
    static Node* insert(Node* node, const platform::Rect& needed);
    static void draw(Page* page, const platform::Image* image, int x, int y);

    int pageWidth_;
    int pageHeight_;
    int margin_;
    std::vector<Page*> pages_;   // owned, in creation order
    Page* currentPage_ = nullptr;
};

} // namespace Quarvel
