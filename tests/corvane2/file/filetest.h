#pragma once
// A kernel (and with it a file server) for each test, a private folder behind the assign
// "tst:", and small helpers to read files through the file server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "file/zdirectory.h"
#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "support/testenv.h"

namespace filetest
{
class FileTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        kerneltest::KernelTest::SetUp();
        this->dir = testenv::MakeTempDir("files");
        this->fs()->SetAssign("tst", this->dir.c_str());
    }

    zFileServer2* fs() const { return zFileServer2::Instance(); }
    // the native path of a name below the test folder
    std::string Path(const std::string& name) const { return this->dir + "/" + name; }

    std::string dir;
};

// The whole file through the file server; "<missing>" when it does not open.
inline std::string ReadAll(const char* name, const char* mode = "rb")
{
    zFile* file = zFileServer2::Instance()->NewFileObject();
    std::string text = "<missing>";
    if (file->Open(name, mode))
    {
        text.assign(static_cast<size_t>(file->GetSize()), '\0');
        text.resize(static_cast<size_t>(file->Read(text.data(), file->GetSize())));
        file->Close();
    }
    file->Release();
    return text;
}

// Every line GetS returns with a buffer of bufSize bytes, until it returns false.
inline std::vector<std::string> Lines(zFile* file, int bufSize)
{
    std::vector<std::string> lines;
    std::vector<char> buf(static_cast<size_t>(bufSize), '#');
    while (file->GetS(buf.data(), bufSize) && lines.size() < 100)
    {
        lines.push_back(buf.data());
    }
    return lines;
}

// The full names the walk of an open directory yields, "/" behind folders.
inline std::vector<std::string> Walk(zDirectory* dir)
{
    std::vector<std::string> names;
    if (!dir->IsEmpty())
    {
        do
        {
            names.push_back(std::string(dir->GetEntryName().Get()) +
                            (dir->GetEntryType() == zDirectory::DIRECTORY ? "/" : ""));
        } while (dir->SetToNextEntry());
    }
    return names;
}
}
