/*
 * Checks the image encoder and decoder against each other and against damaged or foreign files.
 * Pixels supplies a 4 x 3 picture and FileOf encodes it in a numbered format; the tests decode the
 * result, or cut and splice it first. BmpHeader, built from Le16 and Le32, supplies headers the
 * encoder would not write. The header and sample-file tests place their input in a
 * BytesBeforeAGuardPage, so that a read past the end stops the process. A refusal has to return
 * false and, where the tests look, leave no pixels and give a reason.
 */
#include "platform/gfx/image.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace platform::gfx;

namespace
{
// 4 x 3 pixels: a red, green, blue and grey row, half transparent in the last column
std::vector<uint8_t> Pixels()
{
    // One solid colour a row, as blue, green, red: red on top, then green, then blue. The fourth
    // byte is not used.
    const uint8_t rows[3][4] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}};
    std::vector<uint8_t> bgra;
    for (const auto& row : rows)
    {
        for (int x = 0; x < 4; x++)
        {
            // Three bytes come from the row and the alpha from the column, so a row's alphas are
            // 255, 255, 255, 128.
            bgra.insert(bgra.end(), row, row + 3);
            bgra.push_back(x == 3 ? 128 : 255);
        }
    }
    // 3 rows of 4 pixels of 4 bytes make 48 bytes; a row is 16, the stride the tests hand to
    // EncodeImage.
    return bgra;
}

// Bytes that end where an unreadable page begins: a decoder that reads one byte past them
// stops the test process, in any build (not only under the address checks).
class BytesBeforeAGuardPage
{
public:
    explicit BytesBeforeAGuardPage(const std::string& content)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        // Rounds the content up to whole pages, then adds one page for the guard. With pages of
        // 4096 bytes, 54 bytes of content give used = 4096 and length = 8192. Empty content gives
        // used = 0, and the mapping is the guard page alone.
        const size_t used = (content.size() + page - 1) / page * page;
        this->length = used + page;
        this->base = static_cast<uint8_t*>(mmap(nullptr, this->length, PROT_READ | PROT_WRITE,
                                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        // mmap reports failure as MAP_FAILED, not as null. Turning it into null lets the
        // destructor skip munmap and lets the tests detect the failure through Data().
        if (MAP_FAILED == this->base)
        {
            this->base = nullptr;
            return;
        }
        // mprotect needs an address on a page boundary, which used guarantees as a multiple of the
        // page size.
        mprotect(this->base + used, page, PROT_NONE);
        // Moves the content up against the guard: 54 bytes start at offset 4042, and the byte
        // after the last one is at 4096, which cannot be read. The start can therefore be at an
        // odd address.
        this->bytes = this->base + used - content.size();
        memcpy(this->bytes, content.data(), content.size());
    }
    ~BytesBeforeAGuardPage()
    {
        if (this->base)
        {
            munmap(this->base, this->length);
        }
    }
    // The object owns its mapping; a copy would unmap the same pages a second time.
    BytesBeforeAGuardPage(const BytesBeforeAGuardPage&) = delete;
    BytesBeforeAGuardPage& operator=(const BytesBeforeAGuardPage&) = delete;

    const uint8_t* Data() const { return this->bytes; }

private:
    uint8_t* base = nullptr;
    uint8_t* bytes = nullptr;
    size_t length = 0;
};

std::string FileOf(int format)
{
    const std::vector<uint8_t> pixels = Pixels();
    std::vector<uint8_t> file;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT can stand only in functions that return void. After a
    // failure the caller still gets whatever is in file.
    EXPECT_TRUE(EncodeImage(format, 4, 3, pixels.data(), 16, file, error)) << error;
    return std::string(file.begin(), file.end());
}

// Lowest byte first, whatever the machine's own order: Le32(58) is 3a 00 00 00.
std::string Le32(uint32_t v)
{
    return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}

// Bits above the low 16 are dropped.
std::string Le16(uint32_t v)
{
    return std::string{char(v & 0xff), char((v >> 8) & 0xff)};
}

// a BMP file header and 40-byte information header of a 1 x 1 picture (pixels from byte 54)
std::string BmpHeader(uint32_t bits, uint32_t compression)
{
    // The file size of 58 is the 54 header bytes and one row of pixels: 3 bytes at 24 bits, padded
    // to 4. The pixels themselves are not appended. Offsets the cases below rely on: pixel start
    // at 10, information header size at 14, width at 18, bits at 28 and compression at 30.
    return "BM" + Le32(58) + Le32(0) + Le32(54) + Le32(40) + Le32(1) + Le32(1) + Le16(1) + Le16(bits) +
           Le32(compression) + Le32(4) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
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
        // Compares alpha too, so the half transparent last column has to survive in these three
        // formats.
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
    // The stride is 64 because a row has 16 pixels of 4 bytes.
    ASSERT_TRUE(EncodeImage(1, 16, 16, pixels.data(), 64, file, error)) << error;
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), image, error)) << error;
    EXPECT_TRUE(image.isJpeg);
    EXPECT_FALSE(image.hasAlpha);
    for (int c = 0; c < 3; c++)
    {
        // The picture is one colour, so its first pixel stands for it. Red, written as 230, may
        // come back as 222 to 238; alpha is left out.
        EXPECT_NEAR(pixels[c], image.bgra[c], 8) << "channel " << c;
    }
}

TEST(Image, TruncatedOrForeignBytesAreRefused)
{
    const std::vector<uint8_t> pixels = Pixels();
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(EncodeImage(3, 4, 3, pixels.data(), 16, png, error));
    // In turn: nothing, the 8-byte signature alone, half the file, and the file without its
    // 12-byte end chunk and the last byte before that.
    for (size_t cut : {size_t(0), size_t(8), png.size() / 2, png.size() - 13})
    {
        SCOPED_TRACE(cut);
        // At a cut of 0 the vector is empty, and data() may then be null, with a size of 0.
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
        // The same image was filled by the successful decode above, so the refusal has to clear
        // the old pixels, not just add none.
        EXPECT_TRUE(image.bgra.empty());
    }
    // 27 bytes of a TGA header that announces 9982 x 2558 pixels (found by the texture fuzzer)
    const uint8_t tga[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xfe, 0x26, 0xfe, 0x09, 0x20, 0x08,
                           0x09, 0x08, 0x07, 0xff, 0x09, 0x08, 0x07, 0x12, 0xff};
    DecodedImage image;
    std::string error;
    // A TGA holds its width in bytes 12 and 13, low byte first: fe 26 is 0x26fe, or 9982. The
    // height fe 09 is 0x09fe, or 2558. At the 32 bits a pixel of byte 16 that asks for about 102
    // million bytes.
    EXPECT_FALSE(DecodeImage(tga, sizeof(tga), image, error));
    EXPECT_NE(std::string::npos, error.find("cut short")) << error;
    // and 17 bytes, short of the 18 of a TGA header, that announce 8959 x 2312 pixels
    const uint8_t header[] = {0, 0, 2, 0, 0, 'G', 'I', 'F', '8', 0xfe, 0x09, 0x20, 0xff, 0x22, 0x08, 0x09, 0x08};
    // Both sizes are complete here (ff 22 is 8959, 08 09 is 2312); what is missing is the last
    // header byte, the descriptor.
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
    // The header is 11 bytes and a pixel is three, without alpha: 47 in all.
    EXPECT_EQ(11u + 4 * 3 * 3, file.size());
    ASSERT_TRUE(EncodeImage(8, 4, 3, pixels.data(), 16, file, error));
    // Here a channel takes four bytes: 12 + 144 = 156. The vector still held the 47 bytes from
    // before, so the exact size also shows that it was replaced and not appended to.
    EXPECT_EQ(12u + 4 * 3 * 3 * 4, file.size());
    EXPECT_FALSE(EncodeImage(4, 4, 3, pixels.data(), 16, file, error));
    EXPECT_FALSE(EncodeImage(9, 4, 3, pixels.data(), 16, file, error));
}

TEST(Image, OddAndCutShortHeadersAreRefusedWithAReasonWithoutAReadPastTheirBytes)
{
    const std::string bmp = FileOf(0);
    // The run-length case below writes its own header for 4 x 4 pixels of 32 bits. Its packet byte
    // 0x8f means 0x0f + 1 = 16 equal pixels, the whole picture, but three of the colour's four
    // bytes follow.
    const std::string tga = FileOf(2);
    // The signature takes 8 bytes and the image header chunk 25, so the next chunk's length and
    // type are bytes 33 to 40. The oversized case replaces just those eight; its length 0x32000012
    // is 838860818. The end chunk is the last 12 bytes.
    const std::string png = FileOf(3);
    const std::string jpeg = FileOf(1);
    // Cut at 32 or 33 bytes, this header ends inside the compression field, which takes bytes 30
    // to 33.
    const std::string bmpHeader = BmpHeader(24, 0);
    // The reason is looked for as a part of the error text, so it may be shorter than the message.
    // Literals with zero bytes inside are given with their length, since a conversion from a plain
    // literal would stop at the first zero. The OS/2 case has 24 bytes where its two headers need
    // 14 + 12 = 26.
    const struct
    {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        // BMP: the information header is read past the file header's 14 bytes (the decoder
        // refuses some odd headers itself)
        {"BMP of 32 bytes, the compression half there (found by the texture fuzzer)", bmpHeader.substr(0, 32),
         "BMP file cut short in its header"},
        {"BMP of 33 bytes", bmpHeader.substr(0, 33), "BMP file cut short in its header"},
        {"BMP of 18 bytes", bmpHeader.substr(0, 18), "not an image file"},
        {"BMP cut in its pixels", bmp.substr(0, bmp.size() - 3), "cut short"},
        {"BMP header of an unknown size", bmpHeader.substr(0, 14) + Le32(41) + bmpHeader.substr(18) + "xxxx",
         "not an image file"},
        {"BMP of run-length compression", BmpHeader(8, 1) + std::string(1024 + 8, '\0'), "not an image file"},
        {"BMP of bit fields without their masks", BmpHeader(32, 3) + Le32(0), "not an image file"},
        {"BMP whose pixels start inside its header", bmpHeader.substr(0, 10) + Le32(20) + bmpHeader.substr(14) + "xxxx",
         "cut short"},
        {"OS/2 BMP cut in its header", "BM" + Le32(30) + Le32(0) + Le32(26) + Le32(12) + Le16(1) + Le16(1) + Le16(1),
         "cut short"},
        // PNG and JPEG: the decoder reads their chunks and segments within the bytes
        {"PNG signature alone", png.substr(0, 8), "not an image file"},
        {"PNG cut in its image header", png.substr(0, 20), "not an image file"},
        {"PNG cut before its end chunk", png.substr(0, png.size() - 12), "cut short in a chunk"},
        // a chunk that announces 800 megabytes: the decoder would set them aside (found by the
        // texture fuzzer, slowly)
        {"PNG of a chunk longer than the file",
         png.substr(0, 33) + std::string("\x32\0\0\x12IDAT", 8) + png.substr(41), "cut short in a chunk"},
        {"JPEG start alone", jpeg.substr(0, 2), "not an image file"},
        {"JPEG cut in its headers", jpeg.substr(0, 30), "not an image file"},
        // TGA: the header is 18 bytes
        {"TGA cut in its pixels", tga.substr(0, tga.size() - 3), "cut short"},
        {"TGA of 17 bytes", tga.substr(0, 17), "cut short"},
        {"run-length TGA whose packets end early",
         std::string("\0\0\x0a\0\0\0\0\0\0\0\0\0\x04\0\x04\0\x20\x08", 18) + "\x8f" + "\x01\x02\x03",
         "cut short"},
        // the formats the game's files never come in
        {"binary PGM of 16-bit samples without pixels (found by the texture fuzzer)", "P5151\t5157\t5157",
         "format not read here"},
        {"PPM as the engine writes it", FileOf(5), "format not read here"},
        {"GIF header", std::string("GIF89a\x04\0\x03\0\0\0\0", 13), "format not read here"},
        {"PSD header", std::string("8BPS\0\x01", 6) + std::string(20, '\0'), "format not read here"},
        {"HDR as the engine writes it", FileOf(7), "format not read here"},
        {"PIC header", std::string("\x53\x80\xF6\x34", 4) + std::string(100, '\0'), "format not read here"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const BytesBeforeAGuardPage guarded(c.bytes);
        // Null means that the pages could not be mapped, which says nothing about the decoder.
        ASSERT_NE(nullptr, guarded.Data());
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(DecodeImage(guarded.Data(), c.bytes.size(), image, error));
        EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
        EXPECT_TRUE(image.bgra.empty());
    }
}

TEST(Image, TheImageFilesOfTheSampleAndTheWrittenFormatsStillLoadFromTheirBytesAlone)
{
    // the backdrop's picture the sample's menu texture is made from, and the fuzzer's seeds
    for (const char* name : {"docs/cottage.png", "fuzz/texture/seeds/small.bmp", "fuzz/texture/seeds/small.png",
                             "fuzz/texture/seeds/small.tga"})
    {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(BRINHOLT_SOURCE_DIR) + "/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be opened gives empty bytes; stopping here keeps that apart from a
        // decoder failure.
        ASSERT_FALSE(bytes.empty());
        const BytesBeforeAGuardPage guarded(bytes);
        DecodedImage image;
        std::string error;
        EXPECT_TRUE(DecodeImage(guarded.Data(), bytes.size(), image, error)) << error;
        EXPECT_GT(image.width, 0);
    }
    // 5 and 7 are missing because the test above expects their files to be refused. Just the size
    // is compared, as JPEG, format 1, does not keep colours exactly.
    for (int format : {0, 1, 2, 3, 6})
    {
        SCOPED_TRACE(format);
        const std::string bytes = FileOf(format);
        const BytesBeforeAGuardPage guarded(bytes);
        DecodedImage image;
        std::string error;
        EXPECT_TRUE(DecodeImage(guarded.Data(), bytes.size(), image, error)) << error;
        EXPECT_EQ(4, image.width);
        EXPECT_EQ(3, image.height);
    }
}
