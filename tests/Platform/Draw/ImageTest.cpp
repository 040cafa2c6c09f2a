#include "Platform/Draw/Image.h"

#include "Platform/Files/FileUtils.h"
#include "support/TempFolder.h"

using platform::Image;

class ImageTest : public testsupport::PlatformTest {};

TEST_F(ImageTest, DecodesRgbAndRgbaPictures) {
    struct Case {
        const char* file;
        int width, height, bytesPerPixel;
        uint8_t first[4];
    };
    const Case cases[] = {
        {"images/png/pack_rgb.png", 30, 20, 3, {1, 2, 3, 0}},
        {"images/png/pack_rgba.png", 12, 8, 4, {9, 8, 7, 6}},
    };
    for (const Case& c : cases) {
        Image* image = new Image();
        ASSERT_TRUE(image->initWithImageFile(c.file)) << c.file;
        EXPECT_EQ(image->getWidth(), c.width) << c.file;
        EXPECT_EQ(image->getHeight(), c.height) << c.file;
        EXPECT_EQ(image->getBytesPerPixel(), c.bytesPerPixel) << c.file;
        ASSERT_EQ(image->getDataLen(), size_t(c.width * c.height * c.bytesPerPixel));
        for (int i = 0; i < c.bytesPerPixel; ++i) EXPECT_EQ(image->getData()[i], c.first[i]) << c.file;
        image->release();
    }
}

TEST_F(ImageTest, RefusesWhatIsNotAPicture) {
    Image* image = new Image();
    EXPECT_FALSE(image->initWithImageFile("images/png/absent.png"));
    EXPECT_FALSE(image->initWithImageData({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}));
    bool ok = false;
    std::vector<uint8_t> bytes = platform::FileUtils::shared().getDataFromFile("images/png/pack_rgb.png", &ok);
    ASSERT_TRUE(ok);
    bytes.resize(bytes.size() / 2);   // cut inside the pixel data
    EXPECT_FALSE(Image::isValidImage(bytes));
    EXPECT_EQ(image->getDataLen(), 0u);
    EXPECT_FALSE(image->initWithRawData(nullptr, 0, 4, 4, 2));
    const uint8_t few[3] = {1, 2, 3};
    EXPECT_FALSE(image->initWithRawData(few, sizeof few, 2, 2, 3));

    // A failed decode does not keep the picture loaded before it.
    ASSERT_TRUE(image->initWithImageFile("images/png/pack_rgb.png"));
    EXPECT_FALSE(image->initWithImageData(bytes));
    EXPECT_EQ(image->getWidth(), 0);
    EXPECT_EQ(image->getDataLen(), 0u);
    image->release();
}

TEST_F(ImageTest, SavedPictureReadsBackTheSamePixels) {
    const uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 9};
    Image* image = new Image();
    ASSERT_TRUE(image->initWithRawData(pixels, sizeof pixels, 2, 2, 4));
    const std::string path = writablePath() + "saved.png";
    ASSERT_TRUE(image->saveToFile(path));
    Image* back = new Image();
    ASSERT_TRUE(back->initWithImageFile(path));
    ASSERT_EQ(back->getDataLen(), sizeof pixels);
    EXPECT_TRUE(std::equal(pixels, pixels + sizeof pixels, back->getData()));
    image->release();
    back->release();
}
