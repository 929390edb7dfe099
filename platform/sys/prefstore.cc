/*
 * Keeps a key's values in a map that mirrors one XML file. Open checks the names, makes the folder
 * and has Load fill the map; lookups then read only memory. SetValue changes the map first,
 * because Save writes out the whole map, and undoes the change when the save fails. Save goes
 * through a temporary file, so a failed write leaves the former file in place.
 */
#include "platform/sys/prefstore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tinyxml.h>

#include "platform/sys/sysfolders.h"
#include "platform/sys/xmltext.h"

namespace platform
{
namespace
{
const char* const RootName = "Preferences";
const char* const ValueName = "Value";

bool IsFolderName(const std::string& name)
{
    // Both names become single path components, so a slash or ".." here would lead outside the
    // config folder.
    return !name.empty() && (name != ".") && (name != "..") && (name.find('/') == std::string::npos);
}

bool ReadWholeFile(const std::string& path, std::string& text, bool& missing)
{
    missing = false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        // Only ENOENT means that there is no file yet; a file that exists but cannot be opened,
        // for instance for lack of permission, must not pass for an empty key.
        missing = (ENOENT == errno);
        return false;
    }
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
    {
        text.append(buffer, count);
    }
    // fread returns 0 at a read error as well as at the end of the file; only ferror tells a
    // cut-off text from a whole one.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}
}

PrefKey::PrefKey() :
    isOpen(false)
{
}

PrefKey::~PrefKey()
{
    this->Close();
}

std::string PrefKey::FilePath(const std::string& vendor, const std::string& application)
{
    return GetUserFolder(UserFolder::Config) + "/" + vendor + "/" + application + "/preferences.xml";
}

bool PrefKey::Open(const std::string& vendor, const std::string& application)
{
    // The former key is dropped before the names are checked, so a failed Open leaves the object
    // closed.
    this->Close();
    this->error.clear();
    if (!IsFolderName(vendor) || !IsFolderName(application))
    {
        this->error = "vendor and application names must be folder names without '/'";
        return false;
    }
    const std::string folder = GetUserFolder(UserFolder::Config) + "/" + vendor + "/" + application;
    if (!MakeFolders(folder))
    {
        this->error = "cannot create the folder '" + folder + "'";
        return false;
    }
    // Load reads from this path, so it is set first; isOpen follows only after a successful load,
    // which keeps SetValue from writing over a file that could not be understood.
    this->path = FilePath(vendor, application);
    if (!this->Load())
    {
        this->path.clear();
        this->values.clear();
        return false;
    }
    this->isOpen = true;
    return true;
}

void PrefKey::Close()
{
    this->isOpen = false;
    this->path.clear();
    this->values.clear();
}

bool PrefKey::IsOpen() const
{
    return this->isOpen;
}

const std::string& PrefKey::Error() const
{
    return this->error;
}

bool PrefKey::HasValue(const std::string& name) const
{
    return this->values.count(name) > 0;
}

bool PrefKey::GetValue(const std::string& name, std::string& value) const
{
    auto it = this->values.find(name);
    if (it == this->values.end())
    {
        return false;
    }
    value = it->second;
    return true;
}

bool PrefKey::SetValue(const std::string& name, const std::string& value)
{
    this->error.clear();
    if (!this->isOpen)
    {
        this->error = "the key is not open";
        return false;
    }
    auto it = this->values.find(name);
    const bool existed = (it != this->values.end());
    // A copy, since the assignment below overwrites the text that the iterator refers to.
    const std::string old = existed ? it->second : std::string();
    this->values[name] = value;
    if (!this->Save())
    {
        if (existed)
        {
            this->values[name] = old;
        }
        else
        {
            this->values.erase(name);
        }
        return false;
    }
    return true;
}

// The file's texts are 8-bit: it declares ISO-8859-1 and is parsed byte by byte.
bool PrefKey::Load()
{
    std::string text;
    bool missing = false;
    if (!ReadWholeFile(this->path, text, missing))
    {
        if (missing)
        {
            // Success with no values; the first SetValue creates the file.
            return true;
        }
        this->error = "cannot read '" + this->path + "': " + std::strerror(errno);
        return false;
    }
    TiXmlDocument doc;
    ParseXmlText(doc, text.data(), text.size(), TIXML_ENCODING_LEGACY);
    const TiXmlElement* root = doc.RootElement();
    // The root is tested for null before its name is read, as a document may hold no element.
    if (doc.Error() || !root || (root->ValueStr() != RootName))
    {
        this->error = "'" + this->path + "' is not a preference file";
        if (doc.Error())
        {
            this->error += std::string(": ") + doc.ErrorDesc();
        }
        return false;
    }
    for (const TiXmlElement* elm = root->FirstChildElement(ValueName); elm; elm = elm->NextSiblingElement(ValueName))
    {
        const char* name = elm->Attribute("name");
        const char* value = elm->Attribute("text");
        // Entries lacking either attribute are skipped, and since Save writes only the map, they
        // vanish from the file at the next SetValue. Of two entries with the same name the later
        // one wins.
        if (name && value)
        {
            this->values[name] = value;
        }
    }
    return true;
}

bool PrefKey::Save()
{
    TiXmlDocument doc;
    // LinkEndChild hands the node to the document, which deletes it, so nothing here is freed by
    // hand.
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "ISO-8859-1", ""));
    TiXmlElement* root = new TiXmlElement(RootName);
    doc.LinkEndChild(root);
    for (const auto& [name, value] : this->values)
    {
        TiXmlElement* elm = new TiXmlElement(ValueName);
        elm->SetAttribute("name", name);
        elm->SetAttribute("text", value);
        root->LinkEndChild(elm);
    }

    // Beside the real file, so that the rename stays within one file system and replaces the old
    // file in one step.
    const std::string tmpPath = this->path + ".tmp";
    FILE* file = std::fopen(tmpPath.c_str(), "wb");
    if (!file)
    {
        this->error = "cannot write '" + tmpPath + "': " + std::strerror(errno);
        return false;
    }
    const bool printed = doc.SaveFile(file);
    // Closed even when printing failed. fclose flushes what is still buffered, so a full disk may
    // show only here.
    const bool closed = (0 == std::fclose(file));
    // The tests stop at the first failure: the rename is reached only after a complete write and
    // close.
    if (!printed || !closed || (0 != std::rename(tmpPath.c_str(), this->path.c_str())))
    {
        this->error = "cannot write '" + this->path + "': " + std::strerror(errno);
        std::remove(tmpPath.c_str());
        return false;
    }
    return true;
}
}
