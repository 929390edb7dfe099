#pragma once
// A font file no machine has installed: a copy of the installed "DejaVu Sans" file whose
// family name is rewritten, in place and at the same length, to "Brinholt Zq".
#include <string>

#include "platform/gfx/fontface.h"
#include "support/testenv.h"

namespace fonttest
{
const char* const PrivateFamily = "Brinholt Zq";

inline void ReplaceAll(std::string& bytes, const std::string& from, const std::string& to)
{
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
    {
        bytes.replace(at, from.size(), to);
    }
}

inline std::string Utf16be(const std::string& ascii)
{
    std::string out;
    for (char c : ascii)
    {
        out.push_back('\0');
        out.push_back(c);
    }
    return out;
}

// the path of the new file in dir, named fileName; empty when DejaVu Sans is not installed
inline std::string MakePrivateFontFile(const std::string& dir, const std::string& fileName)
{
    platform::gfx::FaceRequest request;
    request.family = "DejaVu Sans";
    request.height = 16;
    auto face = platform::gfx::FontFace::Open(request);
    if (!face || face->IsSubstitute())
    {
        return std::string();
    }
    std::string bytes = testenv::ReadFile(face->GetPath());
    ReplaceAll(bytes, "DejaVu Sans", PrivateFamily);
    ReplaceAll(bytes, Utf16be("DejaVu Sans"), Utf16be(PrivateFamily));
    const std::string path = dir + "/" + fileName;
    return testenv::WriteFile(path, bytes) ? path : std::string();
}
}
