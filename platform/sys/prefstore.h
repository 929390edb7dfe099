#pragma once
//------------------------------------------------------------------------------
//  Preference store: what stands in for a per-user registry key of text
//  values. One key per vendor and application, kept as an XML file
//      <config folder>/<vendor>/<application>/preferences.xml
//  ($XDG_CONFIG_HOME, else ~/.config). Every change is written to the file at
//  once (through a temporary file and a rename), as a registry write would be
//  durable at once. Values are 8-bit texts of any length and come back byte
//  for byte. One thread uses a key at a time.
//------------------------------------------------------------------------------
#include <map>
#include <string>

namespace platform
{
class PrefKey
{
public:
    PrefKey();
    ~PrefKey();
    PrefKey(const PrefKey&) = delete;
    PrefKey& operator=(const PrefKey&) = delete;

    // Opens the key of that vendor and application, creating its folder; a missing file is
    // an empty key. False (with error() saying why) when a name cannot be a folder name (empty,
    // ".", "..", or holding a slash), the folder cannot be made, or the file is not a
    // preference file: an unreadable file is never overwritten.
    bool Open(const std::string& vendor, const std::string& application);
    void Close();
    bool IsOpen() const;
    // why the last Open or SetValue failed
    const std::string& Error() const;

    bool HasValue(const std::string& name) const;
    // false, value untouched, when there is no such value
    bool GetValue(const std::string& name, std::string& value) const;
    // adds or replaces the value and writes the file; false when it cannot be written (the
    // value is then not kept)
    bool SetValue(const std::string& name, const std::string& value);

    // the file of a vendor's and application's key (the names are not checked)
    static std::string FilePath(const std::string& vendor, const std::string& application);

private:
    bool Load();
    bool Save();

    bool isOpen;
    std::string path;                           // the key's file while open
    std::string error;
    std::map<std::string, std::string> values;  // name -> text, in name order
};
}
