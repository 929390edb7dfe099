#pragma once
// A kernel for the video tests, a texture that keeps its pixels in memory, and files in a
// private folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "gfx2/ztexture2.h"
#include "support/testenv.h"

namespace videotest
{
// A 2D texture in memory; rows are pitch bytes apart, the pitch wider than the row, and
// every byte starts as Fill, so a copy that ignores the pitch or overruns shows.
class MemoryTexture : public zTexture2
{
public:
    static constexpr uint8_t Fill = 0x5a;

    MemoryTexture(int w, int h)
    {
        this->SetType(TEXTURE_2D);
        this->SetFormat(A8R8G8B8);
        this->SetWidth(uint16_t(w));
        this->SetHeight(uint16_t(h));
        this->pitch = w * 4 + 12;
        this->pixels.assign(size_t(this->pitch * h), Fill);
    }
    bool Lock(int lockType, int mipLevel, zLockInfo& info) override
    {
        EXPECT_EQ(int(WriteOnly), lockType);
        EXPECT_EQ(0, mipLevel);
        info.surfPointer = this->pixels.data();
        info.surfPitch = this->pitch;
        this->locks++;
        return true;
    }
    void Unlock(int) override { this->unlocks++; }

    // B, G, R, A of a pixel
    const uint8_t* At(int x, int y) const { return &this->pixels[size_t(y * this->pitch + x * 4)]; }

    std::vector<uint8_t> pixels;
    int pitch = 0;
    int locks = 0;
    int unlocks = 0;
};

class VideoTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        this->dir = testenv::MakeTempDir("video");
    }
    // writes bytes into the private folder; the file's path
    std::string Put(const std::string& name, const std::string& bytes)
    {
        const std::string path = this->dir + "/" + name;
        EXPECT_TRUE(testenv::WriteFile(path, bytes));
        return path;
    }

    std::string dir;
};
}
