#include "platform/gfx/image.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform::gfx;

namespace
{
// 4 x 3 pixels: a red, green, blue and grey row, half transparent in the last column
std::vector<uint8_t> Pixels()
{
    const uint8_t rows[3][4] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}};
    std::vector<uint8_t> bgra;
    for (const auto& row : rows)
    {
        for (int x = 0; x < 4; x++)
        {
            bgra.insert(bgra.end(), row, row + 3);
            bgra.push_back(x == 3 ? 128 : 255);
        }
    }
    return bgra;
}
}

TEST(Image, LosslessFormatsDecodeToThePixelsTheyWereWrittenFrom)
{
    const std::vector<uint8_t> pixels = Pixels();
    for (int format : {0, 2, 3})
    {
        SCOPED_TRACE(format);
        std::vector<uint8_t> file;
        std::string error;
        ASSERT_TRUE(EncodeImage(format, 4, 3, pixels.data(), 16, file, error)) << error;
        DecodedImage image;
        ASSERT_TRUE(DecodeImage(file.data(), file.size(), image, error)) << error;
        EXPECT_EQ(4, image.width);
        EXPECT_EQ(3, image.height);
        EXPECT_FALSE(image.isJpeg);
        EXPECT_EQ(pixels, image.bgra);
    }
}

TEST(Image, JpegKeepsTheColoursCloselyAndIsRecognised)
{
    // one colour over whole 8x8 blocks, so chroma subsampling keeps it
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16 * 16; i++)
    {
        pixels.insert(pixels.end(), {20, 30, 230, 255});
    }
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(EncodeImage(1, 16, 16, pixels.data(), 64, file, error)) << error;
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), image, error)) << error;
    EXPECT_TRUE(image.isJpeg);
    EXPECT_FALSE(image.hasAlpha);
    for (int c = 0; c < 3; c++)
    {
        EXPECT_NEAR(pixels[c], image.bgra[c], 8) << "channel " << c;
    }
}

TEST(Image, TruncatedOrForeignBytesAreRefused)
{
    const std::vector<uint8_t> pixels = Pixels();
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(EncodeImage(3, 4, 3, pixels.data(), 16, png, error));
    for (size_t cut : {size_t(0), size_t(8), png.size() / 2, png.size() - 13})
    {
        SCOPED_TRACE(cut);
        const std::vector<uint8_t> part(png.begin(), png.begin() + long(cut));
        DecodedImage image;
        EXPECT_FALSE(DecodeImage(part.data(), part.size(), image, error));
        EXPECT_TRUE(image.bgra.empty());
    }
    const std::string text = "not an image at all";
    DecodedImage image;
    EXPECT_FALSE(DecodeImage(reinterpret_cast<const uint8_t*>(text.data()), text.size(), image, error));
}

TEST(Image, BmpAndTgaFilesCutShortAreRefusedNotFilledWithZeros)
{
    // the decoder itself would hand out such files whole, the missing pixels black
    const std::vector<uint8_t> pixels = Pixels();
    for (int format : {0, 2})
    {
        SCOPED_TRACE(format);
        std::vector<uint8_t> file;
        std::string error;
        ASSERT_TRUE(EncodeImage(format, 4, 3, pixels.data(), 16, file, error)) << error;
        DecodedImage image;
        ASSERT_TRUE(DecodeImage(file.data(), file.size(), image, error)) << error;
        file.resize(file.size() - 3);
        EXPECT_FALSE(DecodeImage(file.data(), file.size(), image, error));
        EXPECT_TRUE(image.bgra.empty());
    }
    // 27 bytes of a TGA header that announces 9982 x 2558 pixels (found by the texture fuzzer)
    const uint8_t tga[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xfe, 0x26, 0xfe, 0x09, 0x20, 0x08,
                           0x09, 0x08, 0x07, 0xff, 0x09, 0x08, 0x07, 0x12, 0xff};
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(tga, sizeof(tga), image, error));
    EXPECT_NE(std::string::npos, error.find("cut short")) << error;
    // and 17 bytes, short of the 18 of a TGA header, that announce 8959 x 2312 pixels
    const uint8_t header[] = {0, 0, 2, 0, 0, 'G', 'I', 'F', '8', 0xfe, 0x09, 0x20, 0xff, 0x22, 0x08, 0x09, 0x08};
    EXPECT_FALSE(DecodeImage(header, sizeof(header), image, error));
    EXPECT_TRUE(image.bgra.empty());
}

TEST(Image, PortablePixmapsCarryTheirSizeAndOtherFormatsAreRefused)
{
    const std::vector<uint8_t> pixels = Pixels();
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(EncodeImage(5, 4, 3, pixels.data(), 16, file, error));
    EXPECT_EQ("P6\n4 3\n255\n", std::string(file.begin(), file.begin() + 11));
    EXPECT_EQ(11u + 4 * 3 * 3, file.size());
    ASSERT_TRUE(EncodeImage(8, 4, 3, pixels.data(), 16, file, error));
    EXPECT_EQ(12u + 4 * 3 * 3 * 4, file.size());
    EXPECT_FALSE(EncodeImage(4, 4, 3, pixels.data(), 16, file, error));
    EXPECT_FALSE(EncodeImage(9, 4, 3, pixels.data(), 16, file, error));
}
