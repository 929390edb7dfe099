#pragma once
// A console that keeps every printed line, without its line feed.
#include <string>
#include <vector>

#include "ui/console.h"

namespace gametest
{
class RecordingConsole : public UI::Console
{
public:
    void Print(const zString& text) override
    {
        std::string line = text.Get();
        if (!line.empty() && '\n' == line.back())
        {
            line.pop_back();
        }
        this->lines.push_back(line);
    }
    std::vector<std::string> lines;
};
}
