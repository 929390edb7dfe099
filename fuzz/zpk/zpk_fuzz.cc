// "ZPK0" archives: mounted by the archive file server, then every directory the archive adds
// is listed and every file it holds is opened, measured and read (whole, from the middle and
// from a place counted back from its end), as the engine's file users do. Each read of an
// archived file is a positioned read of the archive itself (zFile::ReadAt), which no reader
// calls on an archived file: such a file has no descriptor of its own.
#include <vector>

#include "fuzzinput.h"

#include "file/zdirectory.h"
#include "file/zfile.h"
#include "file/zzpkfileserver.h"

namespace
{
void ReadFile(const zString& name)
{
    zFile* file = zFileServer2::Instance()->NewFileObject();
    if (file->Open(name, "rb"))
    {
        const int size = file->GetSize();
        std::vector<uint8_t> bytes(size_t(size > 0 ? size : 0) + 1);
        const int n = file->Read(bytes.data(), int(bytes.size()));
        fuzz::Consume(bytes.data(), size_t(n > 0 ? n : 0));
        file->Seek(size / 2, zFile::START);
        file->Read(bytes.data(), int(bytes.size()));
        file->Eof();
        file->Tell();
        file->Seek(-(size / 3), zFile::END);
        file->Read(bytes.data(), size / 3 + 1);
        file->Close();
    }
    file->Release();
}

void Walk(const zString& folder, int depth)
{
    if (depth > 20)
    {
        return;
    }
    zDirectory* dir = zFileServer2::Instance()->NewDirectoryObject();
    if (dir->Open(folder))
    {
        if (!dir->IsEmpty())
        {
            do
            {
                const zString name = dir->GetEntryName();
                if (zDirectory::DIRECTORY == dir->GetEntryType())
                {
                    Walk(name, depth + 1);
                }
                else
                {
                    zFileServer2::Instance()->GetFileSize(name);
                    ReadFile(name);
                }
            } while (dir->SetToNextEntry());
        }
        dir->Close();
    }
    delete dir;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteInput(data, size, "archive.zpk");
    // the kernel of the previous input: mounting the same archive path again replaces the
    // archive it mounted (a stop makes the kernel anew, as the archive may be left half made)
    fuzz::Engine engine(fuzz::Engine::Shared, "zzpkfileserver");
    return fuzz::Run([&] {
        if (zZpkFileServer::Instance()->ParseArchive(path.c_str()))
        {
            std::string folder = fuzz::Folder();
            folder.pop_back();
            Walk(folder.c_str(), 0);
        }
    });
}
